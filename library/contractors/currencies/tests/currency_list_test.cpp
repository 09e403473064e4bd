// library/contractors/currencies/tests/currency_list_test.cpp
#include "library/contractors/currencies/currency_list.h"

#include "library/base/tests/list_ids.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/tests/currency_fixture.h"

#include <vector>

namespace {

class CurrencyList : public CurrencyTest {
protected:
    TORXModul<TDmORXListaWalut> list(int filter = 0) {
        auto l = TDmORXWDBase::Create<TDmORXListaWalut>(nullptr, false, &context());
        l->FiltrAktywne = filter;
        return l;
    }
    static std::vector<int> ids(TDmORXListaElementow& l) { return IdyListy(l); }
    // The configured euro rate, or "-" when there is none.
    QString configuredEuro() {
        const QString v = scalar("select ParWartosc from Konfig where ParGrupa = 'KursyWalut' and ParNazwa = 'EURO'");
        return v.isEmpty() ? "-" : QString::number(v.toDouble(), 'f', 4);
    }
    void configureEuro(const QString& value) {
        exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('KursyWalut', 'EURO', '" + value +
             "'), ('KursyWalut', 'USD', '3.9')");
    }
    struct Euro {
        int id = 0;
        QString code, name;
        long double rate = 0, purchase = 0;
        bool active = false, isDefault = true;
    };
    Euro euro() {
        Euro e;
        ZnajdzLubDodajWaluteEuro(&context(), e.id, e.code, e.name, e.rate, e.purchase, e.active, e.isDefault);
        return e;
    }
};

// ---- the euro currency -------------------------------------------------------------------------------------------

TEST_F(CurrencyList, FirstRefreshCreatesTheEuroAndConfiguresItsRateTheSecondCreatesNothing) {
    auto l = list();
    l->Odswiez();
    EXPECT_EQ(scalar("select concat_ws('|', WalId, Kod, Nazwa, Kurs, KursZak, Spread, SpreadZak, Znaczenie, Aktywny, "
                     "UkrycNaKasie) from Waluta"),
              "1|EUR|Euro|4.0000|4.0000|0.0000|0.0000|2|1|0");
    EXPECT_EQ(configuredEuro(), "4.0000");
    l->Odswiez();
    EXPECT_EQ(ids(*l), std::vector<int>{1});
    EXPECT_EQ(scalar("select count(*) from Waluta"), "1");
    EXPECT_EQ(changes(), "185:15:1:EUR/4.0000/4.0000");
}

struct ConfiguredCase {
    const char* configured;
    double created;
    const char* afterwards;
};
class CurrencyListConfigured : public CurrencyList, public testing::WithParamInterface<ConfiguredCase> {};

TEST_P(CurrencyListConfigured, ANewEuroTakesTheConfiguredRateAtLeastOneTenThousandth) {
    configureEuro(GetParam().configured);
    const Euro e = euro();
    EXPECT_EQ(static_cast<double>(e.rate), GetParam().created);
    EXPECT_EQ(static_cast<double>(e.purchase), GetParam().created);
    EXPECT_TRUE(e.active);
    EXPECT_FALSE(e.isDefault);
    EXPECT_EQ(configuredEuro(), GetParam().afterwards);
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParNazwa = 'USD'"), "3.9");
}
INSTANTIATE_TEST_SUITE_P(Rates, CurrencyListConfigured,
                         testing::Values(ConfiguredCase{"4.35", 4.35, "4.3500"},
                                         ConfiguredCase{"0", 0.0001, "0.0001"},
                                         ConfiguredCase{"-2", 0.0001, "0.0001"}));

TEST_F(CurrencyList, AnExistingEuroIsPreferredActiveThenByCodeAndItsRateIsConfigured) {
    exec("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny) values "
         "('EURX', 'Stare', 4.1, null, 2, 1), ('EUR', 'Usunięte', 4.2, 4.0, 2, 0), ('EURA', 'Euro', 4.3, 4.25, 3, 1)");
    const Euro e = euro();
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.code, "EURA");
    EXPECT_EQ(static_cast<double>(e.purchase), 4.25);
    EXPECT_TRUE(e.isDefault);
    EXPECT_EQ(configuredEuro(), "4.3000");

    exec("update Waluta set Aktywny = 0; update Waluta set KursZak = null where WalId = 2");
    const Euro deleted = euro();
    EXPECT_EQ(deleted.id, 2);  // "EUR" < "EURA" < "EURX" among the deleted ones, none created
    EXPECT_FALSE(deleted.active);
    EXPECT_EQ(static_cast<double>(deleted.purchase), 4.2);  // no purchase rate: the sale rate
    EXPECT_EQ(scalar("select count(*) from Waluta"), "3");
}

TEST_F(CurrencyList, AEuroWithoutARateLeavesTheConfiguredRateAndGivesZero) {
    configureEuro("4.2");
    exec("insert into Waluta (Kod, Nazwa, Kurs, Znaczenie, Aktywny) values ('EUR', 'Euro', null, 2, 1)");
    const Euro e = euro();
    EXPECT_EQ(e.id, 1);
    EXPECT_EQ(static_cast<double>(e.rate), 0.0);
    EXPECT_EQ(configuredEuro(), "4.2000");
    EXPECT_EQ(scalar("select count(*) from Waluta"), "1");
}

TEST_F(CurrencyList, AEuroRenamedAwayIsReplacedOnTheNextRefresh) {
    list()->Odswiez();
    exec("update Waluta set Kod = 'XEU'");
    list()->Odswiez();
    EXPECT_EQ(scalar("select string_agg(WalId || ':' || Kod, ',' order by WalId) from Waluta"), "1:XEU,2:EUR");
}

// ---- the query ---------------------------------------------------------------------------------------------------

TEST_F(CurrencyList, OrderClausesEndWithTheIdAsTieBreakerExceptForTheIdItself) {
    auto l = list();
    EXPECT_TRUE(l->ZbudujSQL().endsWith("where Aktywny <> 0\r\norder by WalId asc\r\n"));
    l->UstawPoleSortowania("nazwa");
    l->UstawSortowanieRosnace(false);
    EXPECT_EQ(l->PoleSortowania, "Nazwa");
    EXPECT_TRUE(l->ZbudujSQL().endsWith("order by Nazwa desc, WalId asc\r\n"));
    l->UstawPoleSortowania("WalId");
    EXPECT_TRUE(l->ZbudujSQL().endsWith("order by WalId desc\r\n"));
    l->UstawPoleSortowania("UkrycNaKasie");  // refused: the order stays
    EXPECT_EQ(l->PoleSortowania, "WalId");
    QString znaczenie = "Znaczenie";
    EXPECT_FALSE(l->CzyMoznaSortowacWg(znaczenie));

    l->FiltrAktywne = 1;
    EXPECT_TRUE(l->ZbudujSQL().contains("\r\nwhere Aktywny = 0\r\n"));
    l->FiltrAktywne = 2;
    EXPECT_TRUE(l->ZbudujSQL().contains("\r\nwhere Aktywny = Aktywny\r\n"));
}

TEST_F(CurrencyList, RowsFollowTheActivityFilterAndSortWithTiesByAscendingId) {
    exec("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny) values "
         "('EUR', 'Euro', 4.3, 4.2, 2, 1), ('USD', 'Dolar', 3.9, 3.8, 2, 1), ('CAD', 'Dolar', 2.9, 2.8, 2, 1), "
         "('GBP', 'Funt', 5, 4.9, 2, 0)");
    auto l = list();
    l->UstawPoleSortowania("Nazwa");
    l->UstawSortowanieRosnace(false);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 2, 3}));
    l->UstawSortowanieRosnace(true);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{2, 3, 1}));
    l->FiltrAktywne = 1;
    l->Odswiez();
    EXPECT_EQ(ids(*l), std::vector<int>{4});
    l->FiltrAktywne = 2;
    l->UstawPoleSortowania("KursZak");
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(CurrencyList, TableNumbersShowOnlyWhileTheNewestRateOfTheSideIsTheCurrentOne) {
    exec("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny, UkrycNaKasie) values "
         "('EUR', 'Euro', 4.3, 4.2, 2, 1, 1), ('USD', 'Dolar', 3.9, null, 2, 1, 0)");
    exec("insert into KursWaluty (WalId, Data, Kurs, NrTabeli, KursZak, NrTabeliZak) values "
         "(1, '2026-03-01', 4.3, 'S1', 4.2, 'Z1'), (1, '2026-03-02', null, null, 4.25, 'Z2'), "
         "(2, '2026-03-01', 3.9, 'S3', null, null), (2, '2026-03-02', 3.95, 'S4', null, null)");
    auto l = list();
    l->Odswiez();
    auto show = [&](int row) {
        l->UstawPozycje(row);
        QStringList cells;
        for (const char* f : {"Kurs", "KursZak", "NrTabeli", "NrTabeliZak", "UkrycNaKasie"})
            cells << l->Query.FieldByName(f)->GetDisplayText();
        return cells.join('|');
    };
    EXPECT_EQ(show(0), FormatujKurs(true, 4.3) + "|" + FormatujKurs(true, 4.2) + "|S1||Tak");
    EXPECT_EQ(show(1), FormatujKurs(true, 3.9) + "||||Nie");
}

// ---- a foreign currency by code ----------------------------------------------------------------------------------

TEST_F(CurrencyList, AForeignCodeIsMatchedLiterallyActiveFirstAndNeverTheDefaultCurrency) {
    exec("insert into Waluta (Kod, Nazwa, Kurs, Znaczenie, Aktywny) values "
         "('EUR', 'Domowe', 1, 3, 1), ('Eur', 'Usunięte', 4.1, 2, 0), ('eur', ' Euro ', 4.3, 2, 1), "
         "('EUr', 'Drugie', 4.4, 2, 1), ('E\\R', 'Ukośnik', 1.5, 2, 1)");
    int id = 0;
    QString name;
    long double rate = 0;
    bool active = false;
    EXPECT_TRUE(ZnajdzWaluteObcaWgKodu(&context(), "EUR", id, name, rate, active));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, "Euro");
    EXPECT_EQ(static_cast<double>(rate), 4.3);
    EXPECT_TRUE(active);

    for (const char* code : {"E_R", "%", "EU%", "[E]UR", "E\\\\R"}) {
        EXPECT_FALSE(ZnajdzWaluteObcaWgKodu(&context(), code, id, name, rate, active)) << code;
        EXPECT_EQ(id, -1);
        EXPECT_EQ(static_cast<double>(rate), 4.0);
    }
    EXPECT_TRUE(ZnajdzWaluteObcaWgKodu(&context(), "E\\R", id, name, rate, active));
    EXPECT_EQ(id, 5);
}

}  // namespace
