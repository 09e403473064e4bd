// library/stock/tests/warehouse_list_test.cpp
#include "library/stock/warehouse_list.h"

#include "library/base/errors/wd_error.h"
#include "library/base/tests/list_ids.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WarehouseListTest : public DatabaseTest {
protected:
    TDmORXWDWykazy& context() {
        if (!context_)
            context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    TORXModul<TDmORXListaMagazynow> list() {
        return TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, &context());
    }
    static std::vector<int> ids(TDmORXListaElementow& list) { return IdyListy(list); }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
};

TEST_F(WarehouseListTest, NewListIsOrderedById) {
    exec("insert into Magazyn (MagId, Nazwa) values (3, 'A'), (1, 'C'), (2, 'B')");
    auto l = list();
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 2, 3}));
}

struct SortCase {
    const char* field;
    bool ascending;
    std::vector<int> ids;
};

TEST_F(WarehouseListTest, SortsByNameEitherWayWithEqualNamesByAscendingId) {
    exec("insert into Magazyn (MagId, Nazwa) values (3, 'Zaplecze'), (1, 'Sklep'), (2, 'sklep'), (4, 'Hurt')");
    const SortCase cases[] = {
        {"Nazwa", true, {4, 1, 2, 3}},
        {"nazwa", false, {3, 1, 2, 4}},
        {"MAGID", false, {4, 3, 2, 1}},
        {"MagId", true, {1, 2, 3, 4}},
    };
    for (const SortCase& c : cases) {
        auto l = list();
        l->UstawPoleSortowania(QString::fromLatin1(c.field));
        l->UstawSortowanieRosnace(c.ascending);
        l->Odswiez();
        EXPECT_EQ(ids(*l), c.ids) << c.field << (c.ascending ? " asc" : " desc");
    }
}

TEST_F(WarehouseListTest, SortFieldIsStoredInItsOwnFormAndOtherFieldsKeepThePrevious) {
    auto l = list();
    l->UstawPoleSortowania("  nAZWA ");
    EXPECT_EQ(l->PoleSortowania, "Nazwa");
    l->UstawPoleSortowania("Adres");
    EXPECT_EQ(l->PoleSortowania, "Nazwa");
    l->UstawPoleSortowania("");
    EXPECT_EQ(l->PoleSortowania, "");
}

TEST_F(WarehouseListTest, NameIsTrimmedAndDeletingARowLeavesTheTable) {
    exec("insert into Magazyn (MagId, Nazwa) values (1, '  Sklep główny  '), (2, 'Zaplecze')");
    auto l = list();
    l->Odswiez();
    l->UstawPozycje(0);
    QString name;
    l->PobierzNazwe(name);
    EXPECT_EQ(name, QString::fromUtf8("Sklep główny"));

    l->UsunWiersz();
    EXPECT_EQ(ids(*l), (std::vector<int>{2}));
    EXPECT_EQ(scalar("select count(*) from Magazyn"), "2");
}

TEST_F(WarehouseListTest, EmptyTableHasNoRowsAndRowZeroRaises2003) {
    auto l = list();
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 0);
    EXPECT_EQ(l->PobierzPozycje(), -1);
    try {
        l->UstawPozycje(0);
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2003);
    }
}

TEST_F(WarehouseListTest, RestrictedUserSeesOnlyAssignedWarehousesThatExist) {
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'A'), (2, 'B'), (3, 'C')");
    context().PobierzParametr(58, true)->SetAsInteger(1);
    context().MagazynyUzytkownika.Add(3);
    context().MagazynyUzytkownika.Add(1);
    auto l = list();
    l->TylkoDostepne = true;
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 3}));

    context().MagazynyUzytkownika.Clear();
    context().MagazynyUzytkownika.Add(99);
    EXPECT_TRUE(l->ZbudujSQL().contains("where MagId in (-1)\r\n"));
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 0);

    l->TylkoDostepne = false;
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 3);
}

TEST_F(WarehouseListTest, RestrictionBreaksTheIdListBeforeEverySixteenthId) {
    QString values;
    for (int id = 1; id <= 17; ++id)
        values += QString("%1(%2, 'M%2')").arg(id > 1 ? "," : "").arg(id);
    exec("insert into Magazyn (MagId, Nazwa) values " + values);
    context().PobierzParametr(58, true)->SetAsInteger(1);
    for (int id = 1; id <= 17; ++id)
        context().MagazynyUzytkownika.Add(id);
    auto l = list();
    l->TylkoDostepne = true;
    const QString sql = l->ZbudujSQL();
    EXPECT_TRUE(sql.contains("in (\r\n 1, 2,")) << qPrintable(sql);
    EXPECT_TRUE(sql.contains(", 16,\r\n 17)")) << qPrintable(sql);
}

TEST_F(WarehouseListTest, FindByNameIgnoresBlanksAndCaseAndTakesTheLowestId) {
    exec("insert into Magazyn (MagId, Nazwa) values (5, 'Sklep'), (2, 'SKLEP'), (7, 'Zaplecze')");
    int id = -1;
    EXPECT_TRUE(ZnajdzMagazynWgNazwy(&context(), id, "  zaplecze ", false));
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(ZnajdzMagazynWgNazwy(&context(), id, "sklep", false));
    EXPECT_EQ(id, 2);

    id = 42;
    EXPECT_FALSE(ZnajdzMagazynWgNazwy(&context(), id, "   ", false));
    EXPECT_FALSE(ZnajdzMagazynWgNazwy(&context(), id, "Hurtownia", false));
    EXPECT_EQ(id, 42);
}

}  // namespace
