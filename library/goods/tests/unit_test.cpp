// library/goods/tests/unit_test.cpp
#include "library/goods/unit.h"
#include "library/goods/unit_list.h"

#include "goods_context_test.h"
#include "library/base/errors/wd_error.h"
#include "platform/foundation/query.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class UnitTest : public GoodsContextTest {
protected:
    TORXModul<TDmORXJednostka> unit() { return TDmORXWDBase::Create<TDmORXJednostka>(nullptr, &context()); }
    static TMField& precision(TDmORXJednostka& u) { return *u.Query.FieldByName(QStringLiteral("Precyzja")); }
    // The code of the EORXWDError the action raises; 0 when it raises none.
    static int errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EORXWDError& e) {
            return e.MacCode();
        }
        return 0;
    }
    QString units() { return scalar("select string_agg(Nazwa || '/' || Precyzja, ',' order by JMId) from JM"); }
};

TEST_F(UnitTest, NewUnitIsStoredTrimmedAndRegistered) {
    auto u = unit();
    EXPECT_EQ(u->GetNazwa(), QString());
    EXPECT_EQ(precision(*u).GetAsInteger(), 0);
    u->SetNazwa(QStringLiteral("  kg "));
    u->SetPrecyzja(3);
    const int id = u->Zapisz();
    EXPECT_EQ(units(), "kg/3");
    EXPECT_EQ(changes(10), QString("141:%1:'kg'/3").arg(id));
    EXPECT_EQ(scalar("select count(*) from JM where CentrJMId is null"), "1");
}

TEST_F(UnitTest, NamesAreRefusedWhenBlankOrTakenInAnyLetterCase) {
    insertUnit("kg", "3");
    auto u = unit();
    u->SetNazwa(QStringLiteral("   "));
    EXPECT_EQ(errorOf([&] { u->Zapisz(); }), 2837);
    u->SetNazwa(QStringLiteral("KG"));
    EXPECT_EQ(errorOf([&] { u->Zapisz(); }), 2838);
    EXPECT_EQ(units(), "kg/3");
    EXPECT_EQ(u->GetNazwa(), "KG");  // the record keeps what the user entered
    EXPECT_EQ(changes(10), QString());
}

TEST_F(UnitTest, ATwinSavedAfterTheCheckIsRefusedByTheIndex) {
    addTwinBeforeInsert("JM", "Nazwa");
    auto u = unit();
    u->SetNazwa(QStringLiteral("szt"));
    EXPECT_EQ(errorOf([&] { u->Zapisz(); }), 2838);
    EXPECT_EQ(scalar("select count(*) from JM"), "0");  // the save's transaction took the twin with it
}

TEST_F(UnitTest, RenamingKeepsItsOwnNameAndRefusesAnother) {
    const int kg = insertUnit("kg", "3");
    insertUnit("szt", "0");
    auto u = unit();
    u->Wczytaj(kg);
    u->SetNazwa(QStringLiteral("KG"));
    EXPECT_EQ(u->Zapisz(), kg);
    u->SetNazwa(QStringLiteral("Szt"));
    EXPECT_EQ(errorOf([&] { u->Zapisz(); }), 2838);
    EXPECT_EQ(units(), "KG/3,szt/0");
    EXPECT_EQ(changes(10), QString("143:%1:'KG'/3").arg(kg));
}

// The stored code a saved precision becomes, and what it reads as.
struct PrecisionCase {
    std::optional<int> set;
    int stored;
    int places;
    int kind;
};
class UnitPrecision : public UnitTest, public testing::WithParamInterface<PrecisionCase> {};
TEST_P(UnitPrecision, RoundTripsThroughTheDatabase) {
    const PrecisionCase& c = GetParam();
    auto u = unit();
    u->SetNazwa(QStringLiteral("j"));
    if (c.set)
        precision(*u).SetAsInteger(*c.set);
    else
        precision(*u).SetNull();
    const int id = u->Zapisz();
    EXPECT_EQ(scalar("select Precyzja from JM").toInt(), c.stored);
    auto loaded = unit();
    loaded->Wczytaj(id);
    EXPECT_EQ(loaded->GetPrecyzja(), c.places);
    EXPECT_EQ(loaded->GetRodzajPrecyzji(), c.kind);
}
INSTANTIATE_TEST_SUITE_P(Codes, UnitPrecision,
                         testing::Values(PrecisionCase{0, 0, 0, 0}, PrecisionCase{3, 3, 3, 0},
                                         PrecisionCase{-1, -1, 1, 1}, PrecisionCase{-2, -2, 2, 2},
                                         PrecisionCase{std::nullopt, 0, 0, 0}, PrecisionCase{-5, 0, 0, 0},
                                         PrecisionCase{7, 3, 3, 0}));

TEST_F(UnitTest, PrecisionSettersKeepTheOtherHalf) {
    auto u = unit();
    precision(*u).SetAsInteger(-1);
    u->SetPrecyzja(2);
    EXPECT_EQ(precision(*u).GetAsInteger(), -1);
    u->SetRodzajPrecyzji(kPrecyzjaZwykla);
    EXPECT_EQ(precision(*u).GetAsInteger(), 1);
    u->SetRodzajPrecyzji(kPrecyzjaCwiartki);
    EXPECT_EQ(precision(*u).GetAsInteger(), -2);
    u->SetPrecyzja(9);
    EXPECT_EQ(precision(*u).GetAsInteger(), -2);
    u->SetRodzajPrecyzji(kPrecyzjaZwykla);
    u->SetPrecyzja(9);
    EXPECT_EQ(precision(*u).GetAsInteger(), 3);
}

TEST_F(UnitTest, UnitOfAnyGoodsItemIsNotDeleted) {
    const int used = insertUnit("kg", "3");
    const int weighedOnly = insertUnit("l", "2");
    exec(QString("insert into Towar (JMId, Aktywny) values (%1, 0)").arg(used));
    exec(QString("insert into KodWazony (Prefix, JMId) values (21, %1)").arg(weighedOnly));
    EXPECT_EQ(errorOf([&] { UsunJednostke(db(), used); }), 2810);
    EXPECT_FALSE(db().GetCzyWTransakcji());
    UsunJednostke(db(), weighedOnly);
    EXPECT_EQ(units(), "kg/3");
    EXPECT_EQ(changes(10), QString("142:%1:").arg(weighedOnly));
}

TEST_F(UnitTest, FindsByNameSkippingAnId) {
    const int kg = insertUnit("kg", "3");
    EXPECT_EQ(ZnajdzJednostke(&context(), QStringLiteral(" KG "), -1), kg);
    EXPECT_EQ(ZnajdzJednostke(&context(), QStringLiteral("kg"), kg), -1);
    EXPECT_EQ(ZnajdzJednostke(&context(), QStringLiteral("szt"), -1), -1);
    EXPECT_EQ(OpisZmianyJednostki(QStringLiteral("kg"), -2), "'kg'/-2");
}

// ---- the list ------------------------------------------------------------------------------------------------

class UnitListTest : public UnitTest {
protected:
    TORXModul<TDmORXListaJednostek> list(const char* sortField, bool ascending) {
        auto l = TDmORXWDBase::Create<TDmORXListaJednostek>(nullptr, false, &context());
        l->UstawPoleSortowania(QLatin1String(sortField));
        l->UstawSortowanieRosnace(ascending);
        l->Odswiez();
        return l;
    }
    static QString rows(TDmORXListaJednostek& l) {
        QStringList out;
        for (int i = 0; i < l.PobierzLiczbe(); ++i) {
            l.UstawPozycje(i);
            out << l.PobierzNazwe() + "=" + l.Query.FieldByName(QStringLiteral("Precyzja"))->GetDisplayText() + "/" +
                       QString::number(l.PobierzPrecyzje());
        }
        return out.join(';');
    }
};

TEST_F(UnitListTest, SortsByPrecisionThenNameAndShowsTheSmallestStep) {
    for (auto [name, code] : {std::pair{"szt", "0"}, {"kg", "3"}, {"pół", "-1"}, {"ćw", "-2"}, {"dm", "1"},
                              {"cm", "2"}, {"b", "0"}})
        insertUnit(QString::fromUtf8(name), code);
    EXPECT_EQ(rows(*list("precyzja", true)),
              QString::fromUtf8("ćw=0,250/2;pół=0,500/1;b=1,000/0;szt=1,000/0;dm=0,100/1;cm=0,010/2;kg=0,001/3"));
    EXPECT_EQ(rows(*list("Nazwa", false)).section(';', 0, 1), QString::fromUtf8("szt=1,000/0;pół=0,500/1"));
}

TEST_F(UnitListTest, SortFieldsAndStatement) {
    auto l = list("JMId", true);
    for (auto [given, written] : {std::pair{"jmid", "JMId"}, {"NAZWA", "Nazwa"}, {"precyzja", "Precyzja"}}) {
        QString field = QLatin1String(given);
        EXPECT_TRUE(l->CzyMoznaSortowacWg(field));
        EXPECT_EQ(field, QLatin1String(written));
    }
    QString other = QStringLiteral("CentrJMId");
    EXPECT_FALSE(l->CzyMoznaSortowacWg(other));
    l->UstawPoleSortowania(QStringLiteral("Nazwa"));
    l->UstawSortowanieRosnace(false);
    EXPECT_EQ(l->ZbudujSQL(), "select JMId, Nazwa, Precyzja\r\nfrom JM\r\norder by Nazwa desc, JMId asc");
}

TEST_F(UnitListTest, DeletesThroughTheListAndFillsRowsFromTheRecord) {
    const int kg = insertUnit("kg", "3");
    auto l = list("JMId", true);
    auto u = l->UtworzElement(nullptr);
    auto* jednostka = static_cast<TDmORXJednostka*>(u.get());
    jednostka->SetNazwa(QStringLiteral("szt"));
    precision(*jednostka).SetAsInteger(-2);
    l->WypelnijWiersz(jednostka);
    EXPECT_EQ(l->PobierzNazwe(), "szt");
    EXPECT_EQ(l->Query.FieldByName(QStringLiteral("Precyzja"))->GetAsInteger(), -2);
    l->UsunElement(kg);
    EXPECT_EQ(scalar("select count(*) from JM"), "0");
}

}  // namespace
