// library/contractors/countries/tests/country_fixture.h
#pragma once

#include "library/base/errors/wd_error.h"
#include "library/contractors/countries/country.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <functional>

// A fresh database with the session's context and two currencies (PLN, EUR); the user holds right 1.
class CountryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        pln_ = scalar("insert into Waluta (Kod, Nazwa) values ('PLN', 'Złoty') returning WalId").toInt();
        eur_ = scalar("insert into Waluta (Kod, Nazwa) values ('EUR', 'Euro') returning WalId").toInt();
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        db().GetUprawnienia().Include(1);
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TDmORXWDWykazy& context() { return *context_; }
    TORXModul<TDmORXKraj> country(bool editable = true) {
        return TDmORXWDBase::Create<TDmORXKraj>(nullptr, context_.get(), editable);
    }
    TORXModul<TDmORXKraj> load(int id) {
        auto k = country();
        k->Wczytaj(id);
        return k;
    }
    int save(const QString& code, const QString& name, int walId, std::initializer_list<int> rates = {}) {
        auto k = country();
        k->SetKod(code);
        k->SetNazwa(name);
        k->SetWalId(walId);
        for (int r : rates) k->DodajStawke(r);
        return k->Zapisz();
    }
    // The stored rates of a country, highest first: "2300,800".
    QString storedRates(int id) {
        return scalar(QString("select coalesce(string_agg(Stawka::text, ',' order by Stawka desc), '') from KrajStawka "
                              "where KrajId = %1")
                          .arg(id));
    }
    // The physical identity of the rate rows: unchanged while no row was rewritten.
    QString rateRowIds(int id) {
        return scalar(QString("select coalesce(string_agg(ctid::text, ',' order by ctid), '') from KrajStawka "
                              "where KrajId = %1")
                          .arg(id));
    }
    // The registered changes: "action/table/id/text" in order.
    QString changes() {
        return scalar("select coalesce(string_agg(Akcja || '/' || Tabela || '/' || TabId || '/' || coalesce(Tekst, ''), "
                      "'|' order by ZmId), '') from Zmiana");
    }
    static void expectError(int code, const std::function<void()>& work) {
        try {
            work();
            ADD_FAILURE() << "no error " << code;
        } catch (const EORXWDError& e) {
            EXPECT_EQ(e.MacCode(), code);
        }
    }

    TemporaryConfigFolders config_;
    TORXModul<TDmORXWDWykazy> context_;
    int pln_ = -1;
    int eur_ = -1;
};
