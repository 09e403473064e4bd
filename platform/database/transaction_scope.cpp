// platform/database/transaction_scope.cpp
#include "platform/database/transaction_scope.h"

#include "platform/database/connection.h"
#include "platform/database/pg_link.h"

TORXZakresTransakcji::TORXZakresTransakcji(TORXPgLink& link) : link_(link) {
    link_.mutex_.lock();
    try {
        if (!link_.InTransaction()) {
            link_.Begin();
            own_ = true;
        }
    } catch (...) {
        link_.mutex_.unlock();
        throw;
    }
}

TORXZakresTransakcji::TORXZakresTransakcji(TORXBazaDanych& connection) : TORXZakresTransakcji(connection.GetLink()) {}

TORXZakresTransakcji::~TORXZakresTransakcji() {
    if (own_ && !ended_) link_.Rollback();
    link_.mutex_.unlock();
}

void TORXZakresTransakcji::Zatwierdz() {
    if (!own_ || ended_) return;
    ended_ = true;
    link_.Commit();
}
