// library/stock/tests/warehouse_test.cpp
#include "library/stock/warehouse.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/integer_sets.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QThread>

#include <functional>
#include <vector>

namespace {

class WarehouseTest : public DatabaseTest {
protected:
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    TORXModul<TDmORXMagazyn> record() { return TDmORXWDBase::Create<TDmORXMagazyn>(nullptr, &context()); }

    // A warehouse saved through the record.
    int save(const QString& name, int cenySp = 0) {
        auto m = record();
        m->UstawNazwe(name);
        m->UstawCenySp(cenySp);
        return m->Zapisz();
    }
    int count(const QString& from) { return scalar("select count(*) from " + from).toInt(); }
    // The code the call raised as EORXWDError; 0 when it raised nothing.
    static int codeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const EORXWDError& e) {
            return e.MacCode();
        }
        return 0;
    }
    // Every row a warehouse owns or that refers to it, so that a refused change can be seen to change nothing.
    QString snapshot() {
        return scalar(
            "select concat_ws('|', (select string_agg(MagId || ':' || Nazwa, ',' order by MagId) from Magazyn), "
            "(select count(*) from Istw), (select count(*) from NumMag), (select count(*) from Zasob), "
            "(select count(*) from Zmiana))");
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
};

using ThreadedWarehouseNameRace = WarehouseTest;

// ---- saving ----------------------------------------------------------------------------------------------------

TEST_F(WarehouseTest, NewWarehouseGetsOneStockRowPerGoodsItemAtItsPriceAndIsRegistered) {
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5), ('Chleb', 3.1), ('Stary', null)");
    const int first = save("  Sklep  ");
    EXPECT_EQ(scalar(QString("select Nazwa from Magazyn where MagId = %1").arg(first)), "Sklep");
    EXPECT_EQ(scalar(QString("select string_agg(t.Nazwa || '=' || coalesce(i.CenaMag::text, '-') || '/' || "
                             "i.StanMag || '/' || i.BlokadaMag || '/' || i.StanMin || '/' || i.StanMax, ',' "
                             "order by t.TowId) from Istw i join Towar t on t.TowId = i.TowId where i.MagId = %1")
                         .arg(first)),
              "Mleko=2.5000/0.0000/0.0000/0.0000/0.0000,Chleb=3.1000/0.0000/0.0000/0.0000/0.0000,"
              "Stary=-/0.0000/0.0000/0.0000/0.0000");
    EXPECT_EQ(count("Zasob"), 0);  // setting 0 keeps no row
    EXPECT_EQ(scalar("select string_agg(Akcja || ':' || Tabela || ':' || TabId || ':' || Tekst || ':' || "
                     "coalesce(SklepId::text, '-'), ',') from Zmiana"),
              QString("121:5:%1:Sklep:-").arg(first));

    // Asked again, and for a second warehouse and a new goods item: every pair once.
    DodajStanyMagazynu(&context(), first);
    const int second = save("Zaplecze", 2);
    exec("insert into Towar (Nazwa, CenaEw) values ('Ser', 9)");
    const int ser = scalar("select TowId from Towar where Nazwa = 'Ser'").toInt();
    DodajStanyTowaru(&context(), ser, 8.75, 1, 20);
    DodajStanyTowaru(&context(), ser, 8.75, 1, 20);
    EXPECT_EQ(count("Istw"), 8);
    EXPECT_EQ(count("(select MagId, TowId from Istw group by MagId, TowId having count(*) > 1) d"), 0);
    EXPECT_EQ(scalar(QString("select string_agg(MagId || '=' || CenaMag || '/' || StanMin || '/' || StanMax, ',' "
                             "order by MagId) from Istw where TowId = %1")
                         .arg(ser)),
              QString("%1=8.7500/1.0000/20.0000,%2=8.7500/1.0000/20.0000").arg(first).arg(second));
    EXPECT_EQ(scalar("select Tabela || '/' || Id || '/[' || Typ || ']/' || Sciezka from Zasob"),
              QString("1088/%1/[]/2").arg(second));
}

TEST_F(WarehouseTest, NameIsRequiredAndUniqueAndARefusedSaveWritesNothing) {
    const int sklep = save("Sklep");
    const int zaplecze = save("Zaplecze");
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5)");
    const QString before = snapshot();

    struct Case {
        const char* what;
        int id;  // -1 new
        QString name;
        int code;
    };
    const Case cases[] = {
        {"new, blanks only", -1, "   ", 2835},
        {"new, another's name in other letters", -1, " SKLEP ", 2836},
        {"rename to blanks", sklep, "", 2835},
        {"rename to another's name", sklep, "zaplecze", 2836},
    };
    for (const Case& c : cases) {
        auto m = record();
        if (c.id >= 0) m->Wczytaj(c.id);
        m->UstawNazwe(c.name);
        m->UstawCenySp(3);
        EXPECT_EQ(codeOf([&] { m->Zapisz(); }), c.code) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
        EXPECT_FALSE(db().GetCzyWTransakcji()) << c.what;
    }

    // Its own name, in other letters, is no clash.
    auto m = record();
    m->Wczytaj(zaplecze);
    m->UstawNazwe("ZAPLECZE");
    EXPECT_EQ(m->Zapisz(), zaplecze);
    EXPECT_EQ(scalar(QString("select Nazwa from Magazyn where MagId = %1").arg(zaplecze)), "ZAPLECZE");
    EXPECT_EQ(scalar("select Akcja || ':' || Tekst from Zmiana order by ZmId desc limit 1"), "123:ZAPLECZE");
}

TEST_F(WarehouseTest, SalesPriceSettingRowFollowsTheSetting) {
    struct Case {
        int from;
        int to;
        const char* row;    // Sciezka afterwards; "" no row
        bool rewritten;     // the row was written by the save
    };
    const Case cases[] = {
        {2, 0, "", true}, {0, 3, "3", true}, {2, 3, "3", true}, {2, 2, "2", false}, {0, 0, "", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const int id = save(QString("Magazyn %1").arg(++n), c.from);
        const QString where = QString(" from Zasob where Tabela = 1088 and Id = %1").arg(id);
        const QString rowBefore = scalar("select xmin::text" + where);

        auto m = record();
        m->Wczytaj(id);
        EXPECT_EQ(m->PobierzCenySp(), c.from);
        m->UstawCenySp(c.to);
        m->Zapisz();

        EXPECT_EQ(scalar("select Sciezka" + where), c.row) << c.from << "->" << c.to;
        if (!rowBefore.isEmpty() && QString(c.row) != "") {
            EXPECT_EQ(scalar("select xmin::text" + where) != rowBefore, c.rewritten) << c.from << "->" << c.to;
        }
        m->Wczytaj(id);
        EXPECT_EQ(m->PobierzCenySp(), c.to);
    }
    EXPECT_EQ(count("Zmiana where Akcja = 123 and Tabela = 5"), 5);
}

TEST_F(WarehouseTest, SettingTextReadsAsZeroUnlessOneToThree) {
    auto m = record();
    const std::pair<const char*, int> cases[] = {{" 2 ", 2}, {"3", 3}, {"4", 0}, {"", 0}, {"x", 0}, {"-1", 0}};
    for (const auto& [text, value] : cases) {
        m->Query.FieldByName("CenySp")->SetAsString(text);
        EXPECT_EQ(m->PobierzCenySp(), value) << text;
    }
    m->Query.FieldByName("CenySp")->SetNull();
    EXPECT_EQ(m->PobierzCenySp(), 0);
}

TEST_F(WarehouseTest, NewRecordHasAnEmptyNameAndChangeDescriptionCarriesTheNumber) {
    auto m = record();
    EXPECT_TRUE(m->CzyNowy());
    EXPECT_FALSE(m->Query.FieldByName("Nazwa")->GetIsNull());
    EXPECT_EQ(m->PobierzNazwe(), "");
    EXPECT_EQ(m->PobierzNumer(), -1);
    EXPECT_EQ(OpisZmianyMagazynu("X", 7), "[nr 7] X");
    EXPECT_EQ(OpisZmianyMagazynu("X", 0), "[nr 0] X");
    EXPECT_EQ(OpisZmianyMagazynu("X", -1), "X");
}

TEST_F(WarehouseTest, ShopsCopyIsShownUnderItsShopIdAndNeverSaved) {
    exec("insert into SklepMagazyn (SklepId, SklepMagId, Nazwa) values (40, 3, 'Sklep w Radomiu')");
    auto m = record();
    m->Kopiuj(40, 3, false);
    EXPECT_TRUE(m->CzyKopia());
    EXPECT_EQ(m->PobierzId(), 3);
    EXPECT_EQ(m->PobierzNazwe(), "Sklep w Radomiu");
    EXPECT_EQ(codeOf([&] { m->Zapisz(); }), 2033);

    m->Kopiuj(40, 3, true);
    EXPECT_TRUE(m->CzyNowy());
    m->Zapisz();
    EXPECT_EQ(scalar("select Nazwa from Magazyn"), "Sklep w Radomiu");
}

TEST_F(ThreadedWarehouseNameRace, SameNameSavedMeanwhileByAnotherSessionIsRefusedWith2836) {
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5)");
    save("Sklep");
    // Another session holds a warehouse of the name, not yet committed: the record's check cannot see it and
    // its insert waits for that session.
    exec("begin; insert into Magazyn (Nazwa) values ('Hurt')");

    auto m = record();
    m->UstawNazwe("Hurt");
    int code = 0;
    std::atomic<bool> finished{false};
    std::thread saver([&] {
        code = codeOf([&] { m->Zapisz(); });
        finished = true;
    });
    while (scalar("select count(*) from pg_locks where not granted") == "0" && !finished)
        std::this_thread::yield();
    exec("commit");
    saver.join();

    EXPECT_EQ(code, 2836);
    EXPECT_TRUE(m->CzyNowy());
    EXPECT_EQ(count("Magazyn where Nazwa = 'Hurt'"), 1);
    EXPECT_EQ(count("Istw"), 1);    // Sklep's row alone: nothing of the refused warehouse stays
    EXPECT_EQ(count("Zmiana"), 1);  // Sklep's registration alone
}

// ---- deleting --------------------------------------------------------------------------------------------------

TEST_F(WarehouseTest, DeleteIsRefusedWhileAnythingRefersToTheWarehouseAndChangesNothing) {
    struct Case {
        const char* what;
        const char* refer;  // %1 the warehouse id
        int code;
    };
    const Case cases[] = {
        {"a device, whatever its state", "insert into Kasa (MagId) values (%1)", 2805},
        {"a document, even cancelled", "insert into Dok (TypDok, Aktywny, Data, MagId) values (1, 0, '2026-01-02', %1)",
         2806},
        {"a shop record", "insert into Sklep (SklepId, MagId) values (40, %1)", 2993},
        {"a device and a document: the device is told",
         "insert into Dok (TypDok, Data, MagId) values (1, '2026-01-02', %1); insert into Kasa (MagId) values (%1)",
         2805},
    };
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5)");
    int n = 0;
    for (const Case& c : cases) {
        const int id = save(QString("Magazyn %1").arg(++n), 2);
        exec(QString("insert into NumMag (MagId, TypNumeru, Format, Licznik) values (%1, 1, 'PZ/#', 4)").arg(id));
        exec(QString(c.refer).arg(id));
        const QString before = snapshot();
        EXPECT_EQ(codeOf([&] { UsunMagazyn(db(), id); }), c.code) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
        EXPECT_FALSE(db().GetCzyWTransakcji());
        exec("delete from Kasa; delete from Dok; delete from Sklep");
    }
}

TEST_F(WarehouseTest, DeleteThroughTheListRemovesEveryRowOfTheWarehouseAndRegistersIt) {
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5), ('Chleb', 3)");
    const int keep = save("Sklep", 1);
    const int gone = save("Zaplecze", 3);
    exec(QString("insert into NumMag (MagId, TypNumeru, Format, Licznik) values (%1, 1, 'PZ/#', 4), (%2, 1, 'x', 1)")
             .arg(gone)
             .arg(keep));

    auto list = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, &context());
    list->UsunElement(gone);

    EXPECT_EQ(scalar("select string_agg(MagId::text, ',') from Magazyn"), QString::number(keep));
    for (const char* table : {"Istw", "NumMag"})
        EXPECT_EQ(count(QString("%1 where MagId = %2").arg(table).arg(gone)), 0) << table;
    EXPECT_EQ(count(QString("Zasob where Id = %1").arg(gone)), 0);
    EXPECT_EQ(count(QString("Istw where MagId = %1").arg(keep)), 2);  // the other warehouse keeps its rows
    EXPECT_EQ(count(QString("Zasob where Id = %1").arg(keep)), 1);
    EXPECT_EQ(scalar("select Akcja || ':' || Tabela || ':' || TabId || ':[' || coalesce(Tekst, '') || ']' from Zmiana "
                     "order by ZmId desc limit 1"),
              QString("122:5:%1:[]").arg(gone));
}

TEST_F(WarehouseTest, DeleteInsideTheCallersTransactionIsLeftToTheCaller) {
    const int id = save("Sklep");
    db().StartTransakcji();
    UsunMagazyn(db(), id);
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(count("Magazyn"), 1);
}

TEST_F(WarehouseTest, ListCloneTakesThePatternsNameAndSetting) {
    const int id = save("Sklep", 2);
    auto list = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, &context());
    auto pattern = record();
    pattern->Wczytaj(id);
    auto clone = list->UtworzElement(pattern.get());
    auto* m = dynamic_cast<TDmORXMagazyn*>(clone.get());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->CzyNowy());
    EXPECT_EQ(m->PobierzNazwe(), "Sklep");
    EXPECT_EQ(m->PobierzCenySp(), 2);
    EXPECT_EQ(codeOf([&] { m->Zapisz(); }), 2836);
}

TEST(WarehouseErrors, RefusalsSayWhatStopsTheSaveOrTheDelete) {
    struct Case {
        int code;
        const char* message;
        const char* description;
    };
    const Case cases[] = {
        {2835, "Brak nazwy magazynu", "Nie można zapisać magazynu z pustą nazwą"},
        {2836, "Nazwa magazynu wykorzystana", "Już jest w bazie magazyn o tej nazwie"},
        {2805, "Do usuwanego magazynu są przydzielone urządzenia kasowe",
         "Nie można usunąć magazynu, do którego są przypisane jakiekolwiek urządzenia kasowe, w tym również "
         "nieaktywne"},
        {2806, "Dla usuwanego magazynu znaleziono dokumenty",
         "Nie można usunąć magazynu, dla którego w bazie danych zostały zapisane jakiekolwiek dokumenty"},
        {2993, "Usuwany magazyn jest powiązany ze sklepem",
         "Nie można usunąć magazynu! Istnieje przypisanie magazynu widoczne w edycji sklepu na zakładce \"Sklep\", "
         "pole: \"Magazyn\""},
    };
    for (const Case& c : cases) {
        const EORXWDError e(c.code);
        EXPECT_EQ(e.MacMessage(), QString::fromUtf8(c.message)) << c.code;
        EXPECT_EQ(e.MacDescription(), QString::fromUtf8(c.description)) << c.code;
    }
}

// ---- opening balances ------------------------------------------------------------------------------------------

TEST_F(WarehouseTest, LastOpeningBalanceIsTheLatestActiveOne) {
    const int a = save("Sklep");
    const int b = save("Zaplecze");
    const int c = save("Hurt");
    exec(QString("insert into Dok (TypDok, Aktywny, Data, KolejnyWDniu, NrDok, MagId) values "
                 "(14, 1, '2026-03-01', 1, ' BO/1 ', %1), (14, 1, '2026-03-01', 2, ' BO/2 ', %1), "
                 "(14, 1, '2026-02-01', 9, 'BO/0', %1), (14, 0, '2026-04-01', 5, 'BO/X', %1), "
                 "(1, 1, '2026-05-01', 1, 'PZ/1', %1), (14, 1, '2026-03-01', 7, 'BO/7', %2)")
             .arg(a)
             .arg(b));
    const int expected = scalar("select DokId from Dok where NrDok = ' BO/2 '").toInt();

    auto m = record();
    m->Wczytaj(a);
    TDateTime data = 99;
    int kolejny = 99;
    QString nr = "?";
    EXPECT_EQ(PobierzOstatniBO(*m, data, kolejny, nr), expected);
    EXPECT_EQ(QDateFromDateTime(data), QDate(2026, 3, 1));
    EXPECT_EQ(kolejny, 2);
    EXPECT_EQ(nr, "BO/2");

    m->Wczytaj(c);
    EXPECT_EQ(PobierzOstatniBO(*m, data, kolejny, nr), -1);
    EXPECT_EQ(data, kNoDate);
    EXPECT_EQ(kolejny, -1);
    EXPECT_EQ(nr, "");

    // Over warehouses: the latest day, and the lowest and highest sequence within it.
    int od = 0;
    int doK = 0;
    EXPECT_TRUE(PobierzOstatniBOMagazynow(&context(), data, od, doK, nullptr));
    EXPECT_EQ(QDateFromDateTime(data), QDate(2026, 3, 1));
    EXPECT_EQ(std::make_pair(od, doK), std::make_pair(2, 7));

    TMacSetOfIntegers only(4, 4);
    only.Add(b);
    EXPECT_TRUE(PobierzOstatniBOMagazynow(&context(), data, od, doK, &only));
    EXPECT_EQ(std::make_pair(od, doK), std::make_pair(7, 7));

    only.Clear();
    only.Add(c);
    EXPECT_FALSE(PobierzOstatniBOMagazynow(&context(), data, od, doK, &only));
    EXPECT_EQ(data, kNoDate);
    EXPECT_EQ(std::make_pair(od, doK), std::make_pair(-1, -1));
}

}  // namespace
