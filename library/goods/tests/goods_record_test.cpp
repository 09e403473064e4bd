// library/goods/tests/goods_record_test.cpp
#include "library/goods/goods_record.h"

#include "library/base/errors/wd_error.h"
#include "library/contractors/lists/contractor_list.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <functional>
#include <vector>

namespace {

class GoodsRecordTest : public DatabaseTest {
public:
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    TMCfgParam& param(int number) { return *context().PobierzParametr(number, true); }

protected:
    TORXModul<TDmORXTowar> record() { return TDmORXWDBase::Create<TDmORXTowar>(nullptr, &context()); }
    // This database is shop 2 of a network of three.
    void makeShop() {
        context().UstawRoleSieci(false, 3, false, false);
        param(389).SetAsInteger(2);
    }
    int insertGoods(const QString& columns, const QString& values) {
        return scalar("insert into Towar (" + columns + ") values (" + values + ") returning TowId").toInt();
    }
    static TMField& field(TDmORXTowar& t, const char* name) { return *t.Query.FieldByName(QString::fromLatin1(name)); }
    static QString valueOf(TDmORXTowar& t, const char* name) {
        const TMField& f = field(t, name);
        return f.GetIsNull() ? QStringLiteral("NULL") : f.GetAsString();
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    TORXModul<TDmORXWDWykazy> context_;
};

// ---- load SQL ----------------------------------------------------------------------------------------------

TEST_F(GoodsRecordTest, LoadSqlKeepsTheOuterJoinFormOfEachDatabaseType) {
    auto t = record();
    db().SetTypBazy(1);
    t->PrzygotujWczytanie(42);
    EXPECT_EQ(t->Query.GetSQL(),
              "select T.*,\r\n"
              " (select top 1 Tekst from Notatki where TowId = 42 and Kolejnosc = 29) as NrDrukarek,\r\n"
              " (select top 1 Tekst from Notatki where TowId = 42 and Kolejnosc = 142) as Lokalizacja,\r\n"
              " P.OpakId, P.IleWOpak, P.Tandem\r\n"
              "from Towar T left outer join Powiazanie P on (T.TowId = P.TowId)\r\n"
              "where T.TowId = 42");

    db().SetTypBazy(0);
    context().UstawRoleSieci(true, 3, false, true);  // head-office control in force
    t->PrzygotujWczytanie(7);
    EXPECT_EQ(t->Query.GetSQL(),
              "select T.*,\r\n"
              " (select Tekst from Notatki\r\n  where TowId = 7 and Kolejnosc = 10) as KCStatus,\r\n"
              " (select Tekst from Notatki\r\n  where TowId = 7 and Kolejnosc = 11) as KCCenySp,\r\n"
              " (select top 1 Tekst from Notatki where TowId = 7 and Kolejnosc = 29) as NrDrukarek,\r\n"
              " (select top 1 Tekst from Notatki where TowId = 7 and Kolejnosc = 142) as Lokalizacja,\r\n"
              " P.OpakId, P.IleWOpak, P.Tandem\r\n"
              "from Towar T, Powiazanie P\r\n"
              "where T.TowId *= P.TowId\r\n"
              "and   T.TowId = 7");

    db().SetTypBazy(3);
    t->PrzygotujWczytanie(7);
    EXPECT_TRUE(t->Query.GetSQL().contains(
        "(select Tekst from Notatki where TowId = 7 and Kolejnosc = 29 limit 1) as NrDrukarek"))
        << t->Query.GetSQL().toStdString();
}

TEST_F(GoodsRecordTest, LoadsTheRowWithItsPackagingLinkAndNoteSlots) {
    context().UstawRoleSieci(true, 3, false, true);
    const int id = insertGoods("Nazwa, Kod, AsId, JMId, Stawka, Waga, CKU, NrDrukarki, Przeznaczenie",
                               "'Mleko', '590', 4, 2, 800, 1250, 'C1', 3, 1");
    exec(QString("insert into Powiazanie (TowId, OpakId, IleWOpak, Tandem) values (%1, 99, 6, 0)").arg(id));
    exec(QString("insert into Notatki (TowId, Kolejnosc, Tekst) values (%1, 29, '3,5'), (%1, 142, 'R2'), "
                 "(%1, 10, 'O;20240101;C;T;C'), (%1, 11, '2;1.5')")
             .arg(id));
    auto t = record();
    t->Wczytaj(id);
    EXPECT_FALSE(t->CzyNowy());
    EXPECT_EQ(t->GetNazwa(), "Mleko");
    EXPECT_EQ(t->GetKod(), "590");
    EXPECT_EQ(t->GetAsId(), 4);
    EXPECT_EQ(t->GetStawka(), 800);
    EXPECT_EQ(t->GetWaga(), 1250);
    EXPECT_EQ(t->GetOpakId(), 99);
    EXPECT_FALSE(t->GetTandem());
    EXPECT_DOUBLE_EQ(static_cast<double>(t->GetIleWOpak()), 6.0);
    EXPECT_EQ(t->GetLokalizacja(), "R2");
    EXPECT_EQ(valueOf(*t, "KCStatus"), "O;20240101;C;T;C");
    EXPECT_EQ(valueOf(*t, "KCCenySp"), "2;1.5");
    TMacSetOfIntegers printers;
    EXPECT_TRUE(t->GetDrukarkiKuchenne(printers));
    EXPECT_EQ(printers.Values(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(t->GetPrzeznaczenieUE());
    EXPECT_FALSE(t->GetPrzeznaczeniePozaUE());
    EXPECT_FALSE(t->CzyZmieniony());
}

TEST_F(GoodsRecordTest, ARowWithEveryNullableColumnNullLoads) {
    const int id = scalar("insert into Towar default values returning TowId").toInt();
    auto t = record();
    t->Wczytaj(id);
    EXPECT_EQ(t->GetAsId(), -1);
    EXPECT_EQ(t->GetArtId(), -1);
    EXPECT_EQ(t->GetJMId(), -1);
    EXPECT_EQ(t->GetKatId(), -1);
    EXPECT_EQ(t->GetProducent(), -1);
    EXPECT_EQ(t->GetKrajIdPochodzenia(), -1);
    EXPECT_EQ(t->GetOpakId(), -1);
    EXPECT_DOUBLE_EQ(static_cast<double>(t->GetIleWOpak()), 1.0);
    EXPECT_FALSE(t->GetTandem());
    EXPECT_FALSE(t->HasStawka());
    EXPECT_EQ(t->GetStawka(), 0);
    EXPECT_EQ(t->GetNazwa(), "");
    EXPECT_EQ(t->GetKodCN(), "");
    EXPECT_EQ(t->GetNrDrukarki(), 0);
    EXPECT_EQ(t->GetUkrycNaKasie(), 0);
    EXPECT_EQ(t->GetNowoscOd(), 0);
    EXPECT_EQ(t->GetNowoscPrzez(), 0);
    EXPECT_FALSE(t->HasMinCenaSp());
    EXPECT_FALSE(t->GetWysylacNaSklepInternetowy());
    EXPECT_EQ(t->GetZmiana(), 0);
    EXPECT_EQ(valueOf(*t, "KCStatus"), "NULL");  // no control in force: not even selected
    TMacSetOfIntegers printers;
    EXPECT_FALSE(t->GetDrukarkiKuchenne(printers));
    EXPECT_EQ(t->GetNazwaArtykulu(), "");
    EXPECT_EQ(t->GetPrecyzjaJednostki(), 3);
}

TEST_F(GoodsRecordTest, QuotesAndPolishLettersRoundTrip) {
    const QString name = QString::fromUtf8("Żółć 'gęś' \"Łąka\" ;--");
    const int id = scalar("insert into Towar (Nazwa) values ($$" + name + "$$) returning TowId").toInt();
    auto t = record();
    t->Wczytaj(id);
    EXPECT_EQ(t->GetNazwa(), name);
    t->SetOpis1(name);
    EXPECT_EQ(t->GetOpis1(), name);
    EXPECT_EQ(scalar(QString("select Nazwa from Towar where TowId = %1").arg(id)), name);
}

TEST_F(GoodsRecordTest, AFailedLoadLeavesANewRecord) {
    param(33).SetAsInteger(5);
    auto t = record();
    const int id = insertGoods("Nazwa", "'Chleb'");
    t->Wczytaj(id);
    int code = 0;
    try {
        t->Wczytaj(id + 1000);
    } catch (const EORXWDError& e) {
        code = e.MacCode();
    }
    EXPECT_EQ(code, 2001);
    EXPECT_TRUE(t->CzyNowy());
    EXPECT_EQ(t->GetNazwa(), "");
    EXPECT_EQ(t->GetAsId(), 5);
    EXPECT_TRUE(t->GetAktywny());
}

// ---- defaults of a new goods item ----------------------------------------------------------------------------

TEST_F(GoodsRecordTest, NewItemDefaultsFollowTheSystemParameters) {
    struct Case {
        const char* name;
        std::function<void(GoodsRecordTest&)> setup;
        std::vector<std::pair<const char*, QString>> expected;  // field, value ("NULL" for NULL)
    };
    const std::vector<Case> cases = {
        {"stock settings",
         [](GoodsRecordTest& f) {
             f.param(33).SetAsInteger(7);
             f.param(35).SetAsInteger(3);
             f.param(26).SetAsString(" 23 ");
         },
         {{"AsId", "7"}, {"JMId", "3"}, {"Stawka", "2300"}, {"ArtId", "NULL"}, {"KatId", "NULL"},
          {"Producent", "NULL"}, {"Aktywny", "1"}, {"Przeznaczenie", "3"}, {"TypTowaru", "0"},
          {"CenaOtwarta", "0"}, {"PoziomCen", "0"}, {"Rezerwa1", "0;1.0;"}, {"Rezerwa2", "0.0;0.0;0.0;0.0"},
          {"NrDrukarki", "NULL"}, {"MinCenaSp", "NULL"}, {"KrajIdPochodzenia", "NULL"}, {"CenaDet", "0"},
          {"Nazwa", ""}, {"Skrot", ""}, {"Opis4", ""}, {"SubsysKoduGlownego", "NULL"}, {"OpakId", "NULL"},
          {"NowoscOd", "NULL"}, {"NrDrukarek", "NULL"}, {"WysylacNaSklepInternetowy", "NULL"}}},
        {"a default rate that is no rate", [](GoodsRecordTest& f) { f.param(26).SetAsString("abc"); },
         {{"Stawka", "NULL"}}},
        {"fractional rates", [](GoodsRecordTest& f) {
             f.param(26).SetAsString("8,5");
             f.param(59).SetAsInteger(1);
         },
         {{"Stawka", "850"}}},
        {"open price kept", [](GoodsRecordTest& f) { f.param(5).SetAsInteger(2); }, {{"CenaOtwarta", "2"}}},
        {"unknown open price", [](GoodsRecordTest& f) { f.param(5).SetAsInteger(7); }, {{"CenaOtwarta", "0"}}},
        {"not sent to devices", [](GoodsRecordTest& f) { f.param(50).SetAsInteger(0); }, {{"PoziomCen", "1"}}},
        {"register discount", [](GoodsRecordTest& f) { f.param(27).SetAsExtended(0.05L); },
         {{"Rezerwa2", "0.0;0.05;0.0;0.0"}}},
        {"register discount clamped", [](GoodsRecordTest& f) { f.param(27).SetAsExtended(3); },
         {{"Rezerwa2", "0.0;0.9999;0.0;0.0"}}},
        {"margins over the purchase price", [](GoodsRecordTest& f) {
             f.param(4).SetAsInteger(1);
             f.param(1).SetAsInteger(1);
             f.param(2).SetAsInteger(0);
         },
         {{"Marza", "0"}, {"OpcjaMarzy", "1"}, {"OpcjaRabatu", "1"}, {"OpcjaNarzutu", "1"}}},
        {"discount and mark-up on the retail price", [](GoodsRecordTest& f) {
             f.param(4).SetAsInteger(0);
             f.param(1).SetAsInteger(0);
             f.param(2).SetAsInteger(0);
             f.param(3).SetAsInteger(5);
         },
         {{"OpcjaMarzy", "0"}, {"OpcjaRabatu", "0"}, {"OpcjaNarzutu", "1"}, {"HurtRabat", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context_.reset();
        c.setup(*this);
        auto t = record();
        EXPECT_TRUE(t->CzyNowy());
        for (const auto& [name, value] : c.expected) EXPECT_EQ(valueOf(*t, name), value) << name;
    }
}

TEST_F(GoodsRecordTest, ReplicationAtAShopTakesTheSendToDevicesDefaultOfReplicatedGoods) {
    TORXBazaDanych replication(6, QString(), 0);
    replication.UstawSerwer(db().GetSerwer(), db().GetPort());
    replication.PolaczBezOkna(db().GetNazwaBazy(), db().GetNazwaUzytkownika(), true);
    auto shop = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &replication, nullptr);
    shop->PobierzParametr(50, true)->SetAsInteger(1);
    shop->PobierzParametr(51, true)->SetAsInteger(0);
    {
        auto notShop = TDmORXWDBase::Create<TDmORXTowar>(nullptr, shop.get());
        EXPECT_EQ(valueOf(*notShop, "PoziomCen"), "0");  // parameter 50: sent
    }
    shop->UstawRoleSieci(false, 3, false, false);
    shop->PobierzParametr(389, true)->SetAsInteger(2);
    auto t = TDmORXWDBase::Create<TDmORXTowar>(nullptr, shop.get());
    EXPECT_EQ(valueOf(*t, "PoziomCen"), "1");  // parameter 51: not sent
    t.reset();
    shop.reset();
    replication.Odlacz();
}

// ---- accessors ------------------------------------------------------------------------------------------

TEST_F(GoodsRecordTest, AccessorsApplyTheirNullAndClampRules) {
    auto t = record();
    struct Case {
        const char* name;
        std::function<void(TDmORXTowar&)> write;
        const char* field;
        QString stored;
        std::function<bool(TDmORXTowar&)> read;
    };
    const QString long61 = QString(61, QLatin1Char('a'));
    const std::vector<Case> cases = {
        {"negative weight", [](TDmORXTowar& r) { r.SetWaga(-5); }, "Waga", "0",
         [](TDmORXTowar& r) { return r.GetWaga() == 0; }},
        {"negative assortment", [](TDmORXTowar& r) { r.SetAsId(-5); }, "AsId", "NULL",
         [](TDmORXTowar& r) { return r.GetAsId() == -1; }},
        {"negative unit kept", [](TDmORXTowar& r) { r.SetJMId(-5); }, "JMId", "-5",
         [](TDmORXTowar& r) { return r.GetJMId() == -5; }},
        {"61-character description", [&](TDmORXTowar& r) { r.SetOpis1(" " + long61 + " "); }, "Opis1",
         QString(60, QLatin1Char('a')), [](TDmORXTowar& r) { return r.GetOpis1().size() == 60; }},
        {"blank description", [](TDmORXTowar& r) { r.SetOpis2("   "); }, "Opis2", "",
         [](TDmORXTowar& r) { return r.GetOpis2().isEmpty(); }},
        {"statistical index", [](TDmORXTowar& r) { r.SetIndeks2(" 12,34 "); }, "Indeks2", "12.34", nullptr},
        {"shelf life too long", [](TDmORXTowar& r) { r.SetTermWazn(1500); }, "TermWazn", "999", nullptr},
        {"shelf life negative", [](TDmORXTowar& r) { r.SetTermWazn(-3); }, "TermWazn", "0", nullptr},
        {"novelty days 0", [](TDmORXTowar& r) { r.SetNowoscPrzez(0); }, "NowoscPrzez", "NULL",
         [](TDmORXTowar& r) { return r.GetNowoscPrzez() == 0; }},
        {"novelty date at midnight",
         [](TDmORXTowar& r) { r.SetNowoscOd(DateTimeFromQDate(QDate(2024, 3, 5)) + 0.75); }, "NowoscOd",
         "05.03.2024", [](TDmORXTowar& r) { return r.GetNowoscOd() == DateTimeFromQDate(QDate(2024, 3, 5)); }},
        {"minimum price 0", [](TDmORXTowar& r) { r.SetMinCenaSp(0); }, "MinCenaSp", "NULL",
         [](TDmORXTowar& r) { return !r.HasMinCenaSp(); }},
        {"printer above 10", [](TDmORXTowar& r) { r.SetNrDrukarki(15); }, "NrDrukarki", "10", nullptr},
        {"printer 0", [](TDmORXTowar& r) { r.SetNrDrukarki(0); }, "NrDrukarki", "NULL", nullptr},
        {"code trimmed", [](TDmORXTowar& r) { r.SetKod("  590123 "); }, "Kod", "590123", nullptr},
        {"CN code digits only", [](TDmORXTowar& r) { r.SetKodCN(" 0402 10-19 x"); }, "KodCN", "04021019", nullptr},
        {"country none", [](TDmORXTowar& r) { r.SetKrajIdPochodzenia(-2); }, "KrajIdPochodzenia", "NULL", nullptr},
        {"hide mode above 2", [](TDmORXTowar& r) { r.SetUkrycNaKasie(5); }, "UkrycNaKasie", "5",
         [](TDmORXTowar& r) { return r.GetUkrycNaKasie() == 2; }},
        {"batch subkind out of range", [](TDmORXTowar& r) { r.SetSledzPartii(9); }, "SledzPartii", "9",
         [](TDmORXTowar& r) { return r.GetSledzPartii() == 0; }},
        {"goods type out of range", [](TDmORXTowar& r) { r.SetTypTowaru(4); }, "TypTowaru", "4",
         [](TDmORXTowar& r) { return r.GetTypTowaru() == 0; }},
        {"batch profile ignored without batch accounting", [](TDmORXTowar& r) { r.SetObslugaPartii(50); },
         "ObslugaPartii", "NULL", [](TDmORXTowar& r) { return r.GetObslugaPartii() == 0; }},
        {"stored batch profile above 99",
         [](TDmORXTowar& r) { r.Query.FieldByName("ObslugaPartii")->SetAsInteger(150); }, "ObslugaPartii", "150",
         [](TDmORXTowar& r) { return r.GetObslugaPartii() == 99; }},
        {"destination outside the EU cleared", [](TDmORXTowar& r) { r.SetPrzeznaczeniePozaUE(false); },
         "Przeznaczenie", "1", [](TDmORXTowar& r) { return r.GetPrzeznaczenieUE() && !r.GetPrzeznaczeniePozaUE(); }},
        {"new packaging link", [](TDmORXTowar& r) { r.SetOpakId(7); }, "Tandem", "1",
         [](TDmORXTowar& r) { return r.GetOpakId() == 7 && r.GetTandem() && r.GetIleWOpak() == 1; }},
        {"packaging quantity at least 0.001", [](TDmORXTowar& r) { r.SetIleWOpak(-4); }, "IleWOpak", "0.001",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(*t);
        EXPECT_EQ(valueOf(*t, c.field), c.stored);
        if (c.read) {
            EXPECT_TRUE(c.read(*t));
        }
    }
}

TEST_F(GoodsRecordTest, RateNullIsKeptApartFromRateZero) {
    const int none = insertGoods("Nazwa", "'Bez stawki'");
    const int zero = insertGoods("Nazwa, Stawka", "'Zero', 0");
    auto t = record();
    t->Wczytaj(none);
    EXPECT_FALSE(t->HasStawka());
    EXPECT_EQ(t->GetStawka(), 0);
    t->Wczytaj(zero);
    EXPECT_TRUE(t->HasStawka());
    EXPECT_EQ(t->GetStawka(), 0);
}

TEST_F(GoodsRecordTest, KitchenPrintersKeepTheListAndTheFirstPrinter) {
    auto t = record();
    field(*t, "NrDrukarek").SetAsString("3,x,12,1");
    TMacSetOfIntegers printers;
    EXPECT_TRUE(t->GetDrukarkiKuchenne(printers));
    EXPECT_EQ(printers.Values(), (std::vector<int>{1, 3}));

    TMacSetOfIntegers chosen;
    chosen.Add(5);
    chosen.Add(2);
    t->SetDrukarkiKuchenne(chosen);
    EXPECT_EQ(valueOf(*t, "NrDrukarek"), "2,5");
    EXPECT_EQ(valueOf(*t, "NrDrukarki"), "2");
    t->DodajDrukarkeKuchenna(9);
    t->UsunDrukarkeKuchenna(2);
    EXPECT_EQ(valueOf(*t, "NrDrukarek"), "5,9");
    EXPECT_TRUE(t->CzyDrukarkaKuchenna(9));
    EXPECT_FALSE(t->CzyDrukarkaKuchenna(2));

    t->SetDrukarkiKuchenne(TMacSetOfIntegers());
    EXPECT_EQ(valueOf(*t, "NrDrukarek"), "");
    EXPECT_EQ(valueOf(*t, "NrDrukarki"), "NULL");
}

TEST_F(GoodsRecordTest, TandemQuantityIsHonouredOnlyWithContainerSales) {
    const int id = insertGoods("Nazwa", "'Piwo'");
    exec(QString("insert into Powiazanie (TowId, OpakId, IleWOpak, Tandem) values (%1, 3, 20, 1)").arg(id));
    auto t = record();
    t->Wczytaj(id);
    EXPECT_DOUBLE_EQ(static_cast<double>(t->GetIleWOpak()), 1.0);
    context_->PobierzParametr(82, true)->SetAsInteger(1);
    auto containers = record();
    containers->Wczytaj(id);
    EXPECT_DOUBLE_EQ(static_cast<double>(containers->GetIleWOpak()), 20.0);
}

TEST_F(GoodsRecordTest, LocksAreReadOnlyAtAShopForGoodsWithACentralCode) {
    const int central = insertGoods("Nazwa, CKU, BlokZmian, BlokCenSp, BlokDostawcow, BlokCenyZak",
                                    "'Centralny', 'C-1', 1, 1, 1, 0");
    const int local = insertGoods("Nazwa, BlokZmian", "'Lokalny', 1");
    {
        context().UstawRoleSieci(true, 3, false, false);  // head office
        auto t = record();
        t->Wczytaj(central);
        EXPECT_FALSE(t->GetBlokZmian());
        EXPECT_FALSE(t->GetBlokCenSp());
    }
    context_.reset();
    makeShop();
    auto t = record();
    t->Wczytaj(central);
    EXPECT_TRUE(t->GetBlokZmian());
    EXPECT_TRUE(t->GetBlokCenSp());
    EXPECT_TRUE(t->GetBlokDostawcow());
    EXPECT_FALSE(t->GetBlokCenyZak());
    t->Wczytaj(local);
    EXPECT_FALSE(t->GetBlokZmian());
}

TEST_F(GoodsRecordTest, HeadOfficeInstructionsAreReadOnceAndOnlyAtAShop) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values "
         "('PoleceniaZCentrali', 'SpecjalneBlokadyWSklepie', ' NWPR '), "
         "('PoleceniaZCentrali', 'WolnoDodawacKodyWazone', '0'), "
         "('PoleceniaZCentrali', 'NarzucacSklepomStraty', '1')");
    const int id = insertGoods("Nazwa, CKU", "'Centralny', 'C-1'");
    {
        auto t = record();  // not a shop: defaults, nothing read
        t->Wczytaj(id);
        EXPECT_EQ(t->GetSpecjalneBlokadyWSklepie(), "");
        EXPECT_TRUE(t->GetWolnoDodawacKodyWazone());
        EXPECT_FALSE(t->CzyStratyNarzucone());
    }
    context_.reset();
    makeShop();
    auto t = record();
    t->Wczytaj(id);
    EXPECT_EQ(t->GetSpecjalneBlokadyWSklepie(), "NWPR");
    EXPECT_FALSE(t->GetWolnoDodawacKodyWazone());
    EXPECT_TRUE(t->GetWolnoDodawacKodyEAN());
    EXPECT_TRUE(t->CzyStratyNarzucone());
    exec("update Konfig set ParWartosc = '' where ParNazwa = 'SpecjalneBlokadyWSklepie'");
    EXPECT_EQ(t->GetSpecjalneBlokadyWSklepie(), "NWPR");  // read once per record
}

TEST_F(GoodsRecordTest, NewGoodsPermissionsFollowRightsAndShopLocks) {
    db().GetUprawnienia().Include(78);
    EXPECT_TRUE(CzyWolnoDodawacPrase(&context(), ""));
    EXPECT_FALSE(CzyWolnoDodawacPrase(&context(), "X NWPR"));
    EXPECT_FALSE(CzyWolnoDodawacTowary(&context(), ""));  // no right 12
    db().GetUprawnienia().Include(12);
    EXPECT_TRUE(CzyWolnoDodawacTowary(&context(), "NWPR"));
    EXPECT_FALSE(CzyWolnoDodawacTowary(&context(), "NWTW"));
}

TEST_F(GoodsRecordTest, ArticleAndUnitNamesAnswerAReadFailureWithoutRaising) {
    exec("insert into Artykul (ArtId, ArtNazwa) values (5, 'Koszula')");
    const int unit = scalar("insert into JM (Nazwa, Precyzja) values ('kg', -2) returning JMId").toInt();
    const int id = insertGoods("Nazwa, ArtId, JMId", QString("'Koszula M', 5, %1").arg(unit));
    auto t = record();
    t->Wczytaj(id);
    EXPECT_EQ(t->GetNazwaArtykulu(), "Koszula");
    EXPECT_EQ(t->GetNazwaJednostki(), "kg");
    EXPECT_EQ(t->GetPrecyzjaJednostki(), 2);
    t->SetArtId(6);
    t->SetJMId(unit + 100);
    EXPECT_EQ(t->GetNazwaArtykulu(), QString::fromUtf8("<błąd odczytu>"));
    EXPECT_EQ(t->GetNazwaJednostki(), QString::fromUtf8("<błąd odczytu>"));
    EXPECT_EQ(t->GetPrecyzjaJednostki(), 3);
}

// ---- pending changes and companions -------------------------------------------------------------------------

TEST_F(GoodsRecordTest, PendingChangesCountTheRowAndTheOpenCompanions) {
    const int id = insertGoods("Nazwa", "'Cukier'");
    auto t = record();
    t->Wczytaj(id);
    EXPECT_FALSE(t->CzySaZmianyWBuforze());
    t->SetWaga(1000);
    EXPECT_TRUE(t->CzySaZmianyWBuforze());

    t->Wczytaj(id);
    t->QDodatki.SetOpenEmpty(true);
    t->QDodatki.Open();
    t->QDodatki.Append();
    t->QDodatki.FieldByName("DodTowId")->SetAsInteger(3);
    EXPECT_TRUE(t->CzySaZmianyWBuforze());  // a change of the add-ons alone
    t->QDodatki.CancelUpdates();
    EXPECT_FALSE(t->CzySaZmianyWBuforze());  // reverted
    t->QDodatki.Append();
    t->QDodatki.Close();
    EXPECT_FALSE(t->CzySaZmianyWBuforze());  // a closed companion does not count
    t->SkladnikiAkcyzyZmienione = true;
    EXPECT_TRUE(t->CzySaZmianyWBuforze());
}

TEST_F(GoodsRecordTest, ReloadingForgetsTheCompanionsOfTheItem) {
    const int id = insertGoods("Nazwa", "'Sól'");
    auto t = record();
    t->Wczytaj(id);
    t->Dostawcy = TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, &context());
    t->Dostawcy->OtworzPusta();
    t->Dostawcy->Query.Append();
    t->SkladnikiAkcyzyZmienione = true;
    t->QStany.SetOpenEmpty(true);
    t->QStany.Open();
    t->QStany.Append();
    ASSERT_TRUE(t->CzySaZmianyWBuforze());

    t->Wczytaj(id);
    EXPECT_EQ(t->Dostawcy, nullptr);
    EXPECT_FALSE(t->QStany.IsOpen());
    EXPECT_FALSE(t->SkladnikiAkcyzyZmienione);
    EXPECT_FALSE(t->CzySaZmianyWBuforze());
}

TEST_F(GoodsRecordTest, SavingIsRefusedUntilTheSaveIsThere) {
    auto t = record();
    int code = 0;
    try {
        t->Zapisz();
    } catch (const EORXWDError& e) {
        code = e.MacCode();
    }
    EXPECT_EQ(code, 2007);
    EXPECT_EQ(scalar("select count(*) from Towar"), "0");
}

}  // namespace
