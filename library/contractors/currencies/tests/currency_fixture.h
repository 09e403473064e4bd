// library/contractors/currencies/tests/currency_fixture.h
#pragma once

#include "library/base/errors/wd_error.h"
#include "library/contractors/currencies/currency.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <functional>

// A session on the test's database with rights 1 and 42, and a second user's session on the same database.
class CurrencyTest : public DatabaseTest {
protected:
    TDmORXWDWykazy& context() {
        if (!context_) {
            db().GetUprawnienia() << 1 << 42;
            context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        }
        return *context_;
    }
    TDmORXWDWykazy& otherContext() {
        if (!otherContext_) {
            other_ = std::make_unique<TORXBazaDanych>(4, QString(), 0);
            other_->PolaczBezOkna(databaseName(), QString(), true);
            other_->GetUprawnienia() << 1 << 42;
            otherContext_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, other_.get(), nullptr);
        }
        return *otherContext_;
    }
    TORXModul<TDmORXWaluta> record(TDmORXWDWykazy* on = nullptr) {
        return TDmORXWDBase::Create<TDmORXWaluta>(nullptr, on ? on : &context());
    }
    TORXModul<TDmORXWaluta> loaded(int id, TDmORXWDWykazy* on = nullptr) {
        auto w = record(on);
        w->Wczytaj(id);
        return w;
    }
    // A currency saved through the record.
    int save(const QString& code, long double rate = 1, bool active = true) {
        auto w = record();
        w->SetKod(code);
        w->SetNazwa(code + " name");
        w->SetKurs(rate);
        w->SetAktywny(active);
        return w->Zapisz();
    }
    // The code the call raised as EORXWDError; 0 when it raised nothing.
    static int codeOf(const std::function<void()>& call, QString* extra = nullptr) {
        try {
            call();
        } catch (const EORXWDError& e) {
            if (extra) *extra = e.GetTekstDodatkowy();
            return e.MacCode();
        }
        return 0;
    }
    // The currencies the list window tests browse: EUR and USD active, GBP deleted.
    void insertListedCurrencies() {
        exec("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny) values "
             "('EUR', 'Euro', 4.3, 4.2, 2, 1), ('USD', 'Dolar', 3.9, 3.8, 2, 1), ('GBP', 'Funt', 5, 4.9, 2, 0)");
    }
    QString changes() {
        return scalar("select string_agg(Akcja || ':' || Tabela || ':' || TabId || ':' || coalesce(Tekst, ''), ',' "
                      "order by ZmId) from Zmiana");
    }
    void TearDown() override {
        context_.reset();
        otherContext_.reset();
        other_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
    std::unique_ptr<TORXBazaDanych> other_;
    TORXModul<TDmORXWDWykazy> otherContext_;
};
