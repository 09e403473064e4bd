// library/parameters/handlers/konfig_rows.h
#pragma once

#include "platform/database/connection.h"

#include <QString>

#include <mutex>

// Single rows of `Konfig` written by the session services: values and markers that programs running at the same
// time may write together, so a check followed by an insert would let both insert.

// Sets the value of the row, adding the row when there is none.
void WriteKonfigValue(TORXBazaDanych& connection, const QString& group, const QString& name, const QString& value);
// Adds the row unless the group already has one of that name (which then keeps its value).
void InsertKonfigRowIfMissing(TORXBazaDanych& connection, const QString& group, const QString& name,
                              const QString& value);

// Runs `body` in the caller's transaction, or in one of its own that a failure rolls back.
//
// Worker threads share the session's connection: the test for an open transaction, the body and the commit are
// one turn of the calling thread, so another thread's transaction of this kind can neither be taken for the
// caller's (its rollback would undo this body's rows after this call reported success) nor be committed
// half-done by this one.
template <class Body>
void InTransaction(TORXBazaDanych& connection, Body&& body) {
    std::lock_guard turn(connection.GetLink().StatementMutex());
    if (connection.GetCzyWTransakcji()) {
        body();
        return;
    }
    connection.StartTransakcji();
    try {
        body();
    } catch (...) {
        connection.WycofTransakcji();
        throw;
    }
    connection.KoniecTransakcji();
}
