// library/users/tests/role_test.cpp
#include "library/users/roles/role.h"

#include "library/users/roles/role_list.h"
#include "library/users/tests/role_fixture.h"
#include "platform/database/connection.h"

#include <thread>

namespace {

TEST_F(RoleTest, FirstFreeIdFillsTheFirstGapAboveTheSmallestId) {
    struct Case {
        const char* ids;
        int expected;
    } cases[] = {{"1,2,3,4,5,6,7,8", 9}, {"1,2,3,4,5,6,7,8,9,11", 10}, {"2,3", 4}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        exec("delete from Rola");
        for (const QString& id : QString(c.ids).split(',', Qt::SkipEmptyParts)) role(id.toInt(), 0, "r" + id);
        EXPECT_EQ(PierwszyWolnyIdRoli(&context()), c.expected);
    }
}

TEST_F(RoleTest, NewRoleOnAnEmptyTableComesAfterTheBuiltInRolesNamedByTheirParameters) {
    const int id = save("  Kierownik  ");
    EXPECT_EQ(id, 9);
    EXPECT_EQ(scalar("select string_agg(RolaId || ':' || Typ || ':' || Nazwa || ':' || coalesce(Domyslna, -1) || ':' "
                     "|| coalesce(CentrRolaId, -1), ',' order by RolaId) from Rola"),
              "1:0:KASJER:1:1,2:0:NADZÓR:-1:2,3:0:MENADŻER:-1:3,4:0:SERWIS:-1:4,5:1:KASJER:1:5,6:1:NADZÓR:-1:6,"
              "7:1:MENADŻER:-1:7,8:1:SERWIS:-1:8,9:0:Kierownik:0:-1");
    EXPECT_EQ(scalar("select Akcja || ':' || Tabela || ':' || TabId || ':' || Tekst from Zmiana"), "280:27:9:Kierownik/0/1/0");
}

TEST_F(RoleTest, ABuiltInRowMissingAmongEightRolesIsMadeBeforeANewIdIsChosen) {
    builtIn();
    save("a");
    exec("delete from Rola where RolaId = 8");
    EXPECT_EQ(save("b"), 10);
    EXPECT_EQ(scalar("select Nazwa from Rola where RolaId = 8"), "SERWIS");
}

// The second session's insert runs in a thread of its own: it waits on the first session's uncommitted row.
class ThreadedRoleInsert : public RoleTest {};

TEST_F(ThreadedRoleInsert, TwoSessionsInsertingAtOnceEndWithTwoRoles) {
    builtIn();
    TORXBazaDanych other(4, QString(), 0);
    other.PolaczBezOkna(databaseName(), QString(), true);
    auto otherContext = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &other, nullptr);
    // The first session holds id 9 in its open transaction while the second chooses the same id.
    db().StartTransakcji();
    EXPECT_EQ(save("pierwsza"), 9);
    int second = -1;
    std::thread t([&] {
        auto r = TDmORXWDBase::Create<TDmORXRola>(nullptr, otherContext.get());
        r->SetNazwa("druga");
        second = r->Zapisz();
    });
    while (scalar("select count(*) from pg_stat_activity where datname = current_database() and "
                  "wait_event_type = 'Lock'") == "0")
        std::this_thread::yield();
    db().KoniecTransakcji();
    t.join();
    EXPECT_EQ(second, 10);
    EXPECT_EQ(scalar("select string_agg(Nazwa, ',' order by RolaId) from Rola where RolaId > 8"), "pierwsza,druga");
    otherContext.reset();
}

TEST_F(RoleTest, ARefreshStampsOnlyUsersWhoseCashierRoleChanges) {
    builtIn();
    user(1, 2, 6);
    user(2, 1, -1);
    user(3, 1, 3);
    exec("insert into Uprawnienie (UzId, Rodzaj) values (2, 58), (3, 58), (3, 59)");
    exec("update Uzytkownik set Zmiana = '2020-01-01'");
    UzupelnijRoleStandardowe(&context(), true);
    EXPECT_EQ(scalar("select string_agg(UzId || ':' || Rola || ':' || RolaKasjera || ':' || (Zmiana > '2021-01-01'), "
                     "',' order by UzId) from Uzytkownik"),
              "1:2:6:false,2:1:6:true,3:1:8:true");
}

TEST_F(RoleTest, TheFullSetUpDerivesUserRolesFromRightsAndStampsEveryUser) {
    user(1, 0, -1);
    user(2, 1, 5);
    user(3, 0, -1);
    exec("insert into Uprawnienie (UzId, Rodzaj) values (1, 72), (1, 73), (3, 73), (3, 59)");
    UzupelnijRoleStandardowe(&context(), true);
    EXPECT_EQ(scalar("select string_agg(UzId || ':' || Rola || ':' || RolaKasjera || ':' || (Zmiana > '2021-01-01'), "
                     "',' order by UzId) from Uzytkownik"),
              "1:4:5:true,2:1:5:true,3:3:7:true");
}

TEST_F(RoleTest, OneDefaultPerKind) {
    builtIn();
    const int a = save("a", 0, true);
    EXPECT_EQ(scalar("select string_agg(RolaId::text, ',' order by RolaId) from Rola where Domyslna = 1"),
              QString("5,%1").arg(a));
    const int b = save("b", 1, true);
    EXPECT_EQ(scalar("select string_agg(RolaId::text, ',' order by RolaId) from Rola where Domyslna = 1"),
              QString("%1,%2").arg(a).arg(b));
    auto r = loaded(1);
    r->SetDomyslna(true);
    r->Zapisz();
    EXPECT_EQ(scalar("select string_agg(RolaId::text, ',' order by RolaId) from Rola where Domyslna = 1"),
              QString("1,%1").arg(b));
    EXPECT_EQ(PobierzDomyslnaRole(&context(), 0), 1);
    EXPECT_EQ(PobierzDomyslnaRole(&context(), 1), b);
    exec("update Rola set Domyslna = 0");
    EXPECT_EQ(PobierzDomyslnaRole(&context(), 0), 1);
    EXPECT_EQ(PobierzDomyslnaRole(&context(), 1), 5);
}

TEST_F(RoleTest, RenamingABuiltInRoleRewritesItsParameterAndMarksTheChange) {
    builtIn();
    const int custom = save("Inna");
    auto r = loaded(3);
    r->SetNazwa("Kierownik");
    r->Zapisz();
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParGrupa = 'Wykazy' and ParNazwa = 'RolaUzytkownika3'"),
              "Kierownik");
    const QString marker = scalar("select ParWartosc from Konfig where ParGrupa = 'ZmianyKonfiguracji' and "
                                  "ParNazwa = 'Parametry'");
    EXPECT_FALSE(marker.isEmpty());
    exec("delete from Konfig");
    auto other = loaded(custom);
    other->SetNazwa("Druga");
    other->Zapisz();
    auto same = loaded(3);
    same->SetDomyslna(true);
    same->Zapisz();
    EXPECT_EQ(scalar("select count(*) from Konfig"), "0");
    EXPECT_EQ(scalar("select Nazwa from Rola where RolaId = " + QString::number(custom)), "Druga");
}

TEST_F(RoleTest, DeactivationMovesTheUsersToTheDefaultAndLeavesTheRoleStamp) {
    builtIn();
    const int cashier = save("Kasa", 1);
    user(1, 1, cashier);
    user(2, 1, 6);
    exec(QString("insert into UzNaSklep (Identyfikator, RolaKasjera) values ('n', %1)").arg(cashier));
    exec("update Rola set Zmiana = '2020-01-01'");
    DezaktywujRole(db(), cashier);
    EXPECT_EQ(scalar("select string_agg(RolaKasjera::text, ',' order by UzId) from Uzytkownik"), "5,6");
    EXPECT_EQ(scalar("select RolaKasjera from UzNaSklep"), "5");
    EXPECT_EQ(scalar("select Aktywna || ':' || Zmiana from Rola where RolaId = " + QString::number(cashier)),
              "0:2020-01-01 00:00:00");
    EXPECT_EQ(scalar("select Akcja || ':' || Tabela from Zmiana order by ZmId desc limit 1"), "282:27");
    AktywujRole(db(), cashier);
    EXPECT_EQ(scalar("select Aktywna from Rola where RolaId = " + QString::number(cashier)), "1");
    EXPECT_EQ(scalar("select Akcja from Zmiana order by ZmId desc limit 1"), "283");
}

TEST_F(RoleTest, NamesAreCheckedAmongActiveRolesOfTheKindWithoutLetterCase) {
    builtIn();
    const QString quoted = "O'Brien " + QString(247, QChar(u'ż'));
    const int id = save(quoted);
    EXPECT_EQ(loaded(id)->GetNazwa(), quoted);
    EXPECT_EQ(quoted.size(), 255);
    EXPECT_EQ(codeOf([&] { save("   "); }), 2958);
    EXPECT_EQ(codeOf([&] { save("o'brien " + QString(247, QChar(u'Ż'))); }), 2959);
    EXPECT_EQ(codeOf([&] { save(quoted, 1); }), 0);
    DezaktywujRole(db(), id);
    int again = -1;
    EXPECT_EQ(codeOf([&] { again = save(quoted); }), 0);
    EXPECT_EQ(ZnajdzRoleONazwie(&context(), quoted.toUpper(), 0, true, -1), again);
    EXPECT_EQ(ZnajdzRoleONazwie(&context(), quoted, 0, true, again), -1);
}

TEST_F(RoleTest, ListTextPerFilterAndSortRunsOnTheServer) {
    builtIn();
    save("zeta", 1);
    const int deleted = save("alfa", 1);
    DezaktywujRole(db(), deleted);
    auto list = TDmORXWDBase::Create<TDmORXListaRol>(nullptr, false, 1, &context());
    struct Case {
        int filter;
        const char* sort;
        bool ascending;
        const char* text;
        const char* names;
    } cases[] = {
        {0, "", true, "and Aktywna <> 0\r\norder by RolaId asc", "KASJER,NADZÓR,MENADŻER,SERWIS,zeta"},
        {1, "rolaid", false, "and Aktywna = 0\r\norder by RolaId desc", "alfa"},
        {2, "NAZWA", true, "order by Nazwa asc, RolaId asc", "alfa,KASJER,MENADŻER,NADZÓR,SERWIS,zeta"},
        {2, "Nazwa", false, "order by Nazwa desc, RolaId asc", "zeta,SERWIS,NADZÓR,MENADŻER,KASJER,alfa"},
        {0, "Domyslna", false, "and Aktywna <> 0\r\norder by RolaId asc", "KASJER,NADZÓR,MENADŻER,SERWIS,zeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list->FiltrAktywnosci = c.filter;
        list->PoleSortowania = c.sort;
        list->SortowanieRosnace = c.ascending;
        db().SetTypBazy(1);
        EXPECT_EQ(list->ZbudujSQL(),
                  QString("select RolaId, Nazwa, Domyslna, Aktywna\r\nfrom Rola\r\nwhere Typ = 1\r\n") + c.text);
        db().SetTypBazy(3);
        list->Odswiez();
        QStringList names;
        for (list->Query.First(); !list->Query.Eof(); list->Query.Next()) {
            QString name;
            list->PobierzNazweRoli(name);
            names << name;
        }
        EXPECT_EQ(names.join(','), c.names);
    }
    list->Query.First();  // role 5, the default cashier role
    EXPECT_EQ(list->Query.FieldByName("Domyslna")->GetDisplayText(), "TAK");
    list->Query.Next();  // role 6, Domyslna NULL
    EXPECT_EQ(list->Query.FieldByName("Domyslna")->GetDisplayText(), "NIE");
}

TEST_F(RoleTest, SavingTheActiveMarkRegistersItsChangeBeforeTheSave) {
    builtIn();
    const int id = save("Magazyn");
    exec("delete from Zmiana");
    auto r = loaded(id);
    r->SetAktywna(false);
    r->Zapisz();
    r->Wczytaj(id);
    r->Zapisz();
    EXPECT_EQ(scalar("select string_agg(Akcja || ':' || coalesce(Tekst, ''), ',' order by ZmId) from Zmiana"),
              "282:,281:Magazyn/0/0/0,281:Magazyn/0/0/0");
}

TEST_F(RoleTest, AStoreUsersRoleIsTheHeadOfficeCounterpartOrTheDefault) {
    builtIn();
    exec("insert into SklepUzytkownik (SklepId, SklepUzId, Rola, RolaKasjera) values (7, 3, 12, 14), (7, 4, 13, 6)");
    exec("insert into SklepRola (SklepId, SklepRolaId, CentrRolaId) values (7, 12, 20), (7, 14, 21), (7, 13, 0)");
    EXPECT_EQ(PobierzRoleCentralnaUzytkownikaSklepu(&context(), 7, 3, 0), 20);
    EXPECT_EQ(PobierzRoleCentralnaUzytkownikaSklepu(&context(), 7, 3, 1), 21);
    EXPECT_EQ(PobierzRoleCentralnaUzytkownikaSklepu(&context(), 7, 4, 0), 1);
    EXPECT_EQ(PobierzRoleCentralnaUzytkownikaSklepu(&context(), 7, 4, 1), 5);
    EXPECT_EQ(PobierzRoleCentralnaUzytkownikaSklepu(&context(), 8, 3, 1), 5);
}

TEST_F(RoleTest, RoleKindNamesAndChangeText) {
    EXPECT_EQ(NazwaTypuRoli(1), "Kasjera");
    EXPECT_EQ(NazwaTypuRoli(0), "Użytkownika");
    EXPECT_EQ(NazwaTypuRoli(7), "Użytkownika");
    EXPECT_EQ(OpisZmianyRoli("KASJER", 1, true, true), "KASJER/1/1/1");
}

}  // namespace
