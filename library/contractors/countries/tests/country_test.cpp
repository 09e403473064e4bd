// library/contractors/countries/tests/country_test.cpp
#include "library/contractors/countries/tests/country_fixture.h"

namespace {

TEST_F(CountryTest, ANewCountryIsActiveWithoutCurrencyOrRates) {
    auto k = country();
    EXPECT_TRUE(k->CzyNowy());
    EXPECT_EQ(k->GetWalId(), -1);
    EXPECT_TRUE(k->GetAktywny());
    EXPECT_EQ(k->GetLiczbaStawek(), 0);
    EXPECT_EQ(k->GetKod(), "");
}

TEST_F(CountryTest, SettersTrimAndCutToTheColumns) {
    auto k = country();
    k->SetKod("  ABCDEFGHI JKL ");
    k->SetNazwa(" " + QString(59, 'n') + " xxxxxxxxxx");
    k->SetZdjecieFlagi("  pl.png  ");
    EXPECT_EQ(k->GetKod(), "ABCDEFGHI");
    EXPECT_EQ(k->GetNazwa(), QString(59, 'n'));
    EXPECT_EQ(k->GetZdjecieFlagi(), "pl.png");
}

TEST_F(CountryTest, SavingInsertsTheRowItsRatesAndRegistersTheChange) {
    auto k = country();
    k->SetKod(" PL ");
    k->SetNazwa("Polska");
    k->SetWalId(pln_);
    k->SetZdjecieFlagi("pl.png");
    for (int r : {800, 2300, -1, 500}) k->DodajStawke(r);
    const int id = k->Zapisz();
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kod, Nazwa, WalId, Aktywny, ZdjecieFlagi) from Kraj where KrajId = %1")
                         .arg(id)),
              QString("PL|Polska|%1|1|pl.png").arg(pln_));
    EXPECT_EQ(storedRates(id), "2300,800,500,-1");
    EXPECT_EQ(changes(), QString("165/19/%1/PL/WalId=%2/Polska").arg(id).arg(pln_));

    auto loaded = load(id);
    ASSERT_EQ(loaded->GetLiczbaStawek(), 4);
    EXPECT_EQ(loaded->GetStawka(0), 2300);
    EXPECT_EQ(loaded->GetStawka(3), -1);
    EXPECT_FALSE(loaded->CzySaZmianyWBuforze());
}

TEST_F(CountryTest, EachCheckRefusesWithItsCodeAndWritesNothing) {
    const int de = save("DE", "Niemcy", eur_);
    exec(QString("update Kraj set Aktywny = 0 where KrajId = %1").arg(de));
    struct Case {
        const char* code;
        const char* name;
        int walId;  // -2: a currency id no currency has
        int error;
    };
    const Case cases[] = {
        {"PL", "   ", 0, 2934}, {"  ", "Polska", 0, 2935}, {"PL", "Polska", -1, 2937},
        {"de", "Deutschland", 0, 2936},  // a deleted country's code, in another letter case
        {"PL", "Polska", -2, 2938},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto k = country();
        k->SetKod(c.code);
        k->SetNazwa(QString::fromUtf8(c.name));
        k->SetWalId(c.walId == -1 ? -1 : c.walId == -2 ? 9999 : pln_);
        k->DodajStawke(2300);
        expectError(c.error, [&] { k->Zapisz(); });
        EXPECT_TRUE(k->CzySaZmianyWBuforze());
    }
    EXPECT_EQ(scalar("select count(*) from Kraj"), "1");
    EXPECT_EQ(scalar("select count(*) from KrajStawka"), "0");
    EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja <> 165"), "0");
}

TEST_F(CountryTest, AnExistingCountryKeepsItsOwnCode) {
    const int id = save("PL", "Polska", pln_);
    auto k = load(id);
    k->SetNazwa("Rzeczpospolita Polska");
    EXPECT_EQ(k->Zapisz(), id);
    EXPECT_EQ(scalar(QString("select Nazwa from Kraj where KrajId = %1").arg(id)), "Rzeczpospolita Polska");
    EXPECT_EQ(changes().section('|', 1), QString("166/19/%1/PL/WalId=%2/Rzeczpospolita Polska").arg(id).arg(pln_));
}

TEST_F(CountryTest, UnchangedRatesLeaveTheStoredRowsAlone) {
    const int id = save("PL", "Polska", pln_, {2300, 800});
    const QString rows = rateRowIds(id);

    auto untouched = load(id);
    untouched->SetNazwa("Polska ");
    untouched->Zapisz();
    EXPECT_EQ(rateRowIds(id), rows);

    // Added and removed again before the save: the set equals the stored one.
    auto addedThenRemoved = load(id);
    addedThenRemoved->DodajStawke(500);
    addedThenRemoved->UsunStawke(addedThenRemoved->Stawki().IndeksStawki(500));
    EXPECT_TRUE(addedThenRemoved->CzySaZmianyWBuforze());
    addedThenRemoved->Zapisz();
    EXPECT_EQ(rateRowIds(id), rows);

    auto changed = load(id);
    changed->UsunStawke(0);
    changed->DodajStawke(500);
    changed->Zapisz();
    EXPECT_EQ(storedRates(id), "800,500");
}

TEST_F(CountryTest, DeleteChecksInOrderAndChangeNothing) {
    const int id = save("PL", "Polska", pln_);
    exec(QString("insert into Kontrahent (KontrId, KontrKrajId) values (50, %1)").arg(id));
    exec(QString("insert into HarmWpis (Nazwa, KrajId) values ('Lato', %1)").arg(id));
    exec(QString("insert into Sklep (SklepId, KrajId) values (50, %1)").arg(id));
    for (const auto& [error, remove] : std::vector<std::pair<int, QString>>{
             {2939, "delete from Sklep"}, {2940, "delete from HarmWpis"}, {2962, "delete from Kontrahent"}}) {
        SCOPED_TRACE(error);
        expectError(error, [&] { UsunKraj(db(), id); });
        EXPECT_EQ(scalar(QString("select Aktywny from Kraj where KrajId = %1").arg(id)), "1");
        exec(remove);
    }
    EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja = 167"), "0");
}

TEST_F(CountryTest, DeleteAndRestoreFlipTheFlagAndRegisterTheirChanges) {
    const int id = save("PL", "Polska", pln_);
    UsunKraj(db(), id);
    UsunKraj(db(), id);  // a deleted country may be deleted again
    EXPECT_EQ(scalar(QString("select Aktywny from Kraj where KrajId = %1").arg(id)), "0");
    EXPECT_FALSE(load(id)->GetAktywny());
    PrzywrocKraj(db(), id);
    EXPECT_EQ(scalar(QString("select Aktywny from Kraj where KrajId = %1").arg(id)), "1");
    EXPECT_EQ(changes().section('|', 1), QString("167/19/%1/|167/19/%1/|168/19/%1/").arg(id));
}

TEST_F(CountryTest, LookupsByCodeAndNameFindDeletedCountriesAndGiveMinusOneOtherwise) {
    const int id = save("PL", "Polska", pln_);
    UsunKraj(db(), id);
    QString name = "x";
    EXPECT_EQ(ZnajdzKrajPoKodzie(&context(), "  pl ", name), id);
    EXPECT_EQ(name, "Polska");
    QString code;
    EXPECT_EQ(ZnajdzKrajPoNazwie(&context(), "Polska", code), id);
    EXPECT_EQ(code, "PL");
    // Outside text reaches the statement only as a bound value.
    EXPECT_EQ(ZnajdzKrajPoKodzie(&context(), "XX' or ''='", name), -1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(ZnajdzKrajPoNazwie(&context(), "Atlantyda", code), -1);
    EXPECT_EQ(code, "");
}

TEST_F(CountryTest, TheChangeDescriptionTrimsTheCodeOnly) {
    EXPECT_EQ(OpisKraju(7, " PL ", " Polska"), "PL/WalId=7/ Polska");
}

}  // namespace
