// library/parameters/tests/system_module_fixture.h
#pragma once

#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

// The text the item's GetText handler gives, for the grid's list (`display`) or for the in-place editor.
inline QString Shown(TMCfgParam& item, bool display) {
    QString text = QStringLiteral("unset");
    item.OnGetText(item, text, display);
    return text;
}

// Every service factory slot emptied again, so a test's factories never reach the next test.
inline void EmptyServiceSlots() {
    for (int i = 0; i < kLiczbaUslugWspolnych; ++i) UstawFabrykeUslugi(static_cast<TORXUslugaWspolna>(i), {});
    UstawWyszukiwanieKontrahentaMakro({});
    UstawNajpozniejszyBilansOtwarcia({});
    UstawOstatniRozliczonyDzien({});
    UstawWyborDatyZmianyStawekVAT({});
    UstawPodsumowaniaWCenachSp({});
    UstawNazwyWojewodztw({});
    for (int i = 0; i < kLiczbaListWyboru; ++i) UstawFabrykeListy(static_cast<TORXListaWyboru>(i), {});
}

// A system data module on a connection that is not connected: making the module reads nothing from the
// database. Settings folders of its own; the module is made on first use, so a test may write the machine's
// registry first.
class ModuleWithoutDatabase : public testing::Test {
protected:
    explicit ModuleWithoutDatabase(int applicationType = 4) : connection_(applicationType, QString(), 0) {}
    ~ModuleWithoutDatabase() override {
        module_.reset();
        EmptyServiceSlots();
    }

    TDmORXWDWykazy& module() {
        if (!module_) module_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &connection_, nullptr);
        return *module_;
    }

    TemporaryConfigFolders folders_;
    TORXBazaDanych connection_;
    TORXModul<TDmORXWDWykazy> module_;
};

// A system data module on this test's own database (connection of application type 4).
class ModuleOnDatabase : public DatabaseTest {
protected:
    void TearDown() override {
        module_.reset();
        EmptyServiceSlots();
        DatabaseTest::TearDown();
    }

    TDmORXWDWykazy& module() {
        if (!module_) module_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *module_;
    }

    // One Konfig row.
    void store(const char* group, const char* name, const QString& value, int imposed = 0) {
        exec(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc, ParNarzucony) values ('%1', '%2', '%3', %4) "
                            "on conflict (ParGrupa, ParNazwa) do update set ParWartosc = excluded.ParWartosc, "
                            "ParNarzucony = excluded.ParNarzucony")
                 .arg(QLatin1String(group), QLatin1String(name), value)
                 .arg(imposed));
    }

    QString value(TMConfig* group, const char* name) { return group->ParamByName(QLatin1String(name)).GetValue(); }

    TemporaryConfigFolders folders_;
    TORXModul<TDmORXWDWykazy> module_;
};
