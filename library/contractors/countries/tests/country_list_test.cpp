// library/contractors/countries/tests/country_list_test.cpp
#include "library/contractors/countries/country_list.h"

#include "library/contractors/countries/tests/country_fixture.h"

#include <QStringList>

namespace {

class CountryList : public CountryTest {
protected:
    void SetUp() override {
        CountryTest::SetUp();
        a_ = save("PL", "Polska", pln_);
        b_ = save("AT", "Austria", eur_);
        c_ = save("DE", "Niemcy", eur_);
        d_ = save("XA", "Austria", pln_);
        UsunKraj(db(), c_);
        exec("insert into Kraj (Kod, Nazwa, Aktywny, WalId) values ('NU', 'Nieokreślony', null, 1)");
        list_ = TDmORXWDBase::Create<TDmORXListaKrajow>(nullptr, &context(), true, false);
    }
    void TearDown() override {
        list_.reset();
        CountryTest::TearDown();
    }
    // The codes of the rows in list order.
    QString codes() {
        list_->Odswiez();
        QStringList out;
        TKMQuery& q = list_->Query;
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName("Kod")->GetAsString();
        return out.join(',');
    }

    TORXModul<TDmORXListaKrajow> list_;
    int a_ = -1, b_ = -1, c_ = -1, d_ = -1;
};

TEST_F(CountryList, StatusFiltersLeaveOutRowsWithoutAStatus) {
    EXPECT_EQ(codes(), "PL,AT,XA");
    list_->FiltrAktywne = 1;
    EXPECT_EQ(codes(), "DE");
    list_->FiltrAktywne = 2;
    EXPECT_EQ(codes(), "PL,AT,DE,XA");
}

TEST_F(CountryList, SortChainsSettleTiesByCodeAndId) {
    list_->FiltrAktywne = 2;
    struct Case {
        const char* field;
        bool ascending;
        const char* codes;
    };
    const Case cases[] = {
        {"nazwa", false, "PL,DE,AT,XA"},   // names descending, the two Austrias by id ascending
        {"Kod", true, "AT,DE,PL,XA"},
        {"kodwaluty", true, "AT,DE,PL,XA"},  // EUR before PLN, then by code in the same direction
        {"KodWaluty", false, "XA,PL,DE,AT"},
        {"KrajId", false, "XA,DE,AT,PL"},
        {"WalId", true, "PL,AT,DE,XA"},      // not sortable: the list keeps its id order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        list_->UstawPoleSortowania(QString());
        list_->UstawPoleSortowania(c.field);
        list_->UstawSortowanieRosnace(c.ascending);
        EXPECT_EQ(codes(), c.codes);
    }
}

TEST_F(CountryList, TheStatementCarriesTheCurrencyCodeAndItsFilterWrapping) {
    const QString sql = list_->ZbudujSQL();
    EXPECT_TRUE(sql.startsWith("select KrajId, Nazwa, Kod, WalId, Aktywny, (select top 1 Kod from Waluta where WalId = "
                               "Kraj.WalId) as KodWaluty\r\nfrom Kraj\r\n where Aktywny <> 0\r\n"))
        << sql.toStdString();
    EXPECT_TRUE(sql.endsWith("order by KrajId asc"));
    list_->Odswiez();
    list_->Query.First();
    EXPECT_EQ(list_->Query.FieldByName("KodWaluty")->GetAsString(), "PLN");
}

TEST_F(CountryList, RowsAreFilledFromTheRecordWithTheCurrencyCode) {
    list_->Odswiez();
    ASSERT_TRUE(list_->Znajdz(b_, -1));
    auto k = load(b_);
    k->SetWalId(pln_);
    k->SetNazwa("Österreich");
    k->Zapisz();
    list_->WypelnijWiersz(k.get());
    EXPECT_EQ(list_->Query.FieldByName("KodWaluty")->GetAsString(), "PLN");
    EXPECT_EQ(list_->Query.FieldByName("Nazwa")->GetAsString(), "Österreich");
    EXPECT_TRUE(list_->GetAktywny());
    QString name;
    list_->PobierzNazweBiezacego(name);
    EXPECT_EQ(name, "Österreich");
}

TEST_F(CountryList, DeleteAndRestoreGoThroughTheRecordFunctions) {
    list_->UsunElement(a_);
    EXPECT_EQ(codes(), "AT,XA");
    list_->PrzywrocElement(a_);
    EXPECT_EQ(codes(), "PL,AT,XA");
    auto element = list_->UtworzElement(nullptr);
    EXPECT_NE(dynamic_cast<TDmORXKraj*>(element.get()), nullptr);
}

}  // namespace
