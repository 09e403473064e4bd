// library/contractors/excise/tests/excise_fixture.h
#pragma once

#include "library/base/errors/wd_error.h"
#include "library/contractors/excise/excise_group.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/number_tools.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <functional>

// A fresh database with the session's context; the user holds right 1.
class ExciseTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        db().GetUprawnienia().Include(1);
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TDmORXWDWykazy& context() { return *context_; }
    TORXModul<TDmORXGrupaAkcyzowa> group() { return TDmORXWDBase::Create<TDmORXGrupaAkcyzowa>(nullptr, context_.get()); }
    int save(const QString& code, const QString& name) {
        auto g = group();
        g->SetKod(code);
        g->SetNazwa(name);
        return g->Zapisz();
    }
    // This database is shop `number` of a network of three.
    void shop(int number) {
        context_->UstawRoleSieci(false, 3, false, false);
        context_->PobierzParametr(389, true)->SetAsInteger(number);
    }
    // Kod|Nazwa|AkcJM|DodJM|IleDodJMWAkcJM|OpcjeWzoru|PrefiksyCN|CentrGrAkcId, "-" for NULL.
    QString row(int id) {
        return scalar(QString("select concat_ws('|', Kod, Nazwa, coalesce(AkcJM, '-'), coalesce(DodJM, '-'), "
                              "coalesce(IleDodJMWAkcJM::text, '-'), OpcjeWzoru, coalesce(PrefiksyCN, '-'), "
                              "coalesce(CentrGrAkcId::text, '-')) from GrupaAkcyzowa where GrAkcId = %1")
                          .arg(id));
    }
    // The stored periods of a group in date order: "date as the server holds it=rate/percentage/minimum".
    QString stored(int id) {
        return scalar(QString("select string_agg(OdDaty::text || '=' || coalesce(StawkaAkc::text, '-') || '/' || "
                              "coalesce(ProcCenyMax::text, '-') || '/' || coalesce(MinStawkaAkc::text, '-'), '|' "
                              "order by OdDaty) from TabelaAkcyzowa where GrAkcId = %1")
                          .arg(id));
    }
    // The periods of a data set: "dd.mm.yyyy=rate" in row order.
    static QString texts(TMDataSet& periods) {
        QStringList parts;
        for (int i = 0; i < periods.GetCount(); ++i) {
            periods.SetPosition(i);
            parts << TdtTools::ToString(periods.FieldByName("OdDaty")->GetAsDateTime(), TdtTools::kFormDate) + "=" +
                         TxfTools::ToString(periods.FieldByName("StawkaAkc")->GetAsExtended(), 0, 4);
        }
        return parts.join('|');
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
};
