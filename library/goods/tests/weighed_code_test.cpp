// library/goods/tests/weighed_code_test.cpp
#include "library/goods/unit.h"
#include "library/goods/weighed_code.h"
#include "library/goods/weighed_code_list.h"

#include "goods_context_test.h"
#include "library/base/errors/wd_error.h"
#include "platform/foundation/config.h"
#include "platform/foundation/query.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class WeighedCodeTest : public GoodsContextTest {
protected:
    TORXModul<TDmORXKodWazony> record() { return TDmORXWDBase::Create<TDmORXKodWazony>(nullptr, &context()); }
    void allowPrefix20() {
        exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('ParametryZewn', 'NietypowyKodWaga', '1')");
    }
    int insertDefinition(const QString& columns, const QString& values) {
        return scalar("insert into KodWazony (" + columns + ") values (" + values + ") returning KWId").toInt();
    }
    QString definitions() {
        return scalar("select string_agg(Prefix || '/' || coalesce(Nazwa, '-') || '/' || CzescStala || '/' || "
                      "WartoscWKodzie || '/' || DodKontrola || '/' || PrecyzjaWKodzie || '/' || JMId, ',' "
                      "order by KWId) from KodWazony");
    }
    QString marker() {
        return scalar("select count(*) from Konfig where ParGrupa = 'ZmianyKonfiguracji' and ParNazwa = 'Parametry'");
    }
    static int errorOf(const std::function<void()>& action, QString* extra = nullptr) {
        try {
            action();
        } catch (const EORXWDError& e) {
            if (extra) *extra = e.GetTekstDodatkowy();
            return e.MacCode();
        }
        return 0;
    }
};

// What a stored row reads as through the clamping getters.
struct ClampCase {
    int prefix;
    bool prefix20Allowed;
    std::optional<int> fixed;
    std::optional<int> packed;
    std::optional<int> precision;
    int readPrefix;
    int readFixed;
    int readPlu;
    bool readExtra;
    int readPrecision;
    const char* format;
};
class WeighedCodeClamps : public WeighedCodeTest, public testing::WithParamInterface<ClampCase> {};
TEST_P(WeighedCodeClamps, HoldEveryReadWithinRange) {
    const ClampCase& c = GetParam();
    if (c.prefix20Allowed) allowPrefix20();
    insertUnit("szt", "0");
    const int kg = insertUnit("kg", "3");
    auto sql = [](std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("null"); };
    const int id = insertDefinition("Prefix, CzescStala, DodKontrola, PrecyzjaWKodzie, WartoscWKodzie, JMId",
                                    QString("%1, %2, %3, %4, 5, null")
                                        .arg(c.prefix)
                                        .arg(sql(c.fixed), sql(c.packed), sql(c.precision)));
    auto r = record();
    r->Wczytaj(id);
    EXPECT_EQ(r->GetPrefix(), c.readPrefix);
    EXPECT_EQ(r->GetCzescStala(), c.readFixed);
    EXPECT_EQ(r->GetCyfryPLU(), c.readPlu);
    EXPECT_EQ(r->GetDodatkowaCyfraKontrolna(), c.readExtra);
    EXPECT_EQ(r->GetPrecyzjaWKodzie(), c.readPrecision);
    EXPECT_EQ(r->GetWartoscWKodzie(), 1);
    EXPECT_EQ(r->GetJMId(), kg);  // a NULL unit reads as the kg unit
    EXPECT_EQ(r->GetFormat(), QLatin1String(c.format));
}
INSTANTIATE_TEST_SUITE_P(
    Rows, WeighedCodeClamps,
    testing::Values(ClampCase{20, false, 5, 0, 2, 21, 5, 0, false, 2, "21SSSSS?????K"},
                    ClampCase{20, true, 5, 0, 2, 20, 5, 0, false, 2, "20SSSSS?????K"},
                    ClampCase{35, false, 4, 1, 3, 29, 4, 0, true, 3, "29SSSSK?????K"},
                    ClampCase{7, true, 0, 21, -4, 20, 1, 0, true, 0, "20SK????????K"},
                    ClampCase{22, false, 9, 21, 7, 22, 8, 2, true, 3, "22GGSSSSSSK?K"},
                    ClampCase{23, false, 2, 30, 1, 23, 2, 1, false, 1, "23GS????????K"},
                    ClampCase{24, false, 5, 11, 0, 24, 5, 1, true, 0, "24GSSSSK????K"},
                    ClampCase{25, false, std::nullopt, std::nullopt, std::nullopt, 25, 1, 0, false, 0,
                              "25S?????????K"}));

TEST_F(WeighedCodeTest, SettersClampAndKeepTheOtherHalfOfTheCheckColumn) {
    insertUnit("kg", "3");
    auto r = record();
    EXPECT_EQ(r->GetFormat(), "21SSSSK?????K");  // the defaults of a new definition
    EXPECT_EQ(r->GetPrecyzjaWKodzie(), 3);
    EXPECT_EQ(r->GetWartoscWKodzie(), 0);
    r->SetCyfryPLU(3);
    EXPECT_EQ(r->Query.FieldByName(QStringLiteral("DodKontrola"))->GetAsInteger(), 21);
    r->SetCzescStala(2);
    EXPECT_EQ(r->GetCyfryPLU(), 1);
    EXPECT_EQ(r->GetFormat(), "21GSK???????K");
    r->SetDodatkowaCyfraKontrolna(false);
    EXPECT_EQ(r->Query.FieldByName(QStringLiteral("DodKontrola"))->GetAsInteger(), 20);
    r->SetCzescStala(8);
    r->SetCyfryPLU(0);
    r->SetDodatkowaCyfraKontrolna(true);
    EXPECT_EQ(r->GetFormat(), "21SSSSSSSSK?K");
    r->SetPrefix(5);
    EXPECT_EQ(r->Query.FieldByName(QStringLiteral("Prefix"))->GetAsInteger(), 21);
    r->SetPrefix(40);
    r->SetPrecyzjaWKodzie(-1);
    r->SetWartoscWKodzie(7);
    r->SetNazwa(QStringLiteral("  waga  "));
    EXPECT_EQ(r->GetPrefix(), 29);
    EXPECT_EQ(r->GetPrecyzjaWKodzie(), 0);
    EXPECT_EQ(r->Query.FieldByName(QStringLiteral("WartoscWKodzie"))->GetAsInteger(), 1);
    EXPECT_EQ(r->GetNazwa(), "waga");
}

TEST_F(WeighedCodeTest, SaveWritesTheDefaultUnitStampsTheMarkerAndRegisters) {
    const int kg = insertUnit("KG", "3");
    auto r = record();
    r->SetNazwa(QStringLiteral(" Waga "));
    r->SetCyfryPLU(2);
    const int id = r->Zapisz();
    EXPECT_EQ(definitions(), QString("21/Waga/4/0/21/3/%1").arg(kg));
    EXPECT_EQ(marker(), "1");
    EXPECT_EQ(changes(8), QString("151:%1:21GGSSK?????K").arg(id));

    r->SetPrefix(27);
    r->SetWartoscWKodzie(1);
    EXPECT_EQ(r->Zapisz(), id);
    EXPECT_EQ(definitions(), QString("27/Waga/4/1/21/3/%1").arg(kg));
    EXPECT_EQ(changes(8), QString("151:%1:21GGSSK?????K|153:%1:27GGSSK?????K").arg(id));
}

TEST_F(WeighedCodeTest, ASecondDefinitionOfOnePrefixIsRefusedNamingTheFirst) {
    insertUnit("kg", "3");
    auto first = record();
    const int id = first->Zapisz();
    auto second = record();
    second->SetPrefix(21);
    QString extra;
    EXPECT_EQ(errorOf([&] { second->Zapisz(); }, &extra), 2866);
    EXPECT_EQ(extra, QString::number(id));
    first->SetNazwa(QStringLiteral("again"));
    EXPECT_EQ(first->Zapisz(), id);
    EXPECT_EQ(scalar("select count(*) from KodWazony"), "1");
}

TEST_F(WeighedCodeTest, ATwinSavedAfterTheCheckIsRefusedByTheIndex) {
    insertUnit("kg", "3");
    addTwinBeforeInsert("KodWazony", "Prefix");
    auto r = record();
    EXPECT_EQ(errorOf([&] { r->Zapisz(); }), 2866);
    EXPECT_EQ(scalar("select count(*) from KodWazony"), "0");
    EXPECT_EQ(changes(8), QString());
}

TEST_F(WeighedCodeTest, AMissingUnitFallsBackToTheDefault) {
    const int kg = insertUnit("kg", "3");
    const int gone = insertUnit("l", "2");
    const int id = insertDefinition("Prefix, CzescStala, DodKontrola, PrecyzjaWKodzie, WartoscWKodzie, JMId",
                                    QString("22, 5, 1, 3, 0, %1").arg(gone));
    UsunJednostke(db(), gone);  // a unit that only definitions use may go
    auto r = record();
    r->Wczytaj(id);
    EXPECT_EQ(r->GetJMId(), kg);
    r->Zapisz();
    EXPECT_EQ(scalar("select JMId from KodWazony").toInt(), kg);
    r->SetJMId(0);
    EXPECT_EQ(r->GetJMId(), kg);  // the first unit by name
}

// Units as (name, code); the default is the kg unit, else the first with decimals, else the first by name.
struct DefaultCase {
    std::vector<std::pair<const char*, int>> units;
    const char* expected;
};
class WeighedCodeDefaultUnit : public WeighedCodeTest, public testing::WithParamInterface<DefaultCase> {};
TEST_P(WeighedCodeDefaultUnit, IsChosenByName) {
    for (const auto& [name, code] : GetParam().units) insertUnit(QString::fromUtf8(name), QString::number(code));
    auto r = record();
    EXPECT_EQ(scalar("select Nazwa from JM where JMId = " + QString::number(r->GetJMId())),
              QString::fromUtf8(GetParam().expected));
    auto list = TDmORXWDBase::Create<TDmORXListaKodowWazonych>(nullptr, false, &context());
    EXPECT_EQ(list->NazwyJednostek().value(-1), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Units, WeighedCodeDefaultUnit,
                         testing::Values(DefaultCase{{{"szt", 0}, {"Kg", 0}, {"dm", 1}}, "Kg"},
                                         DefaultCase{{{"szt", 0}, {"a", 0}, {"pół", -1}, {"m", 3}, {"l", 2}}, "l"},
                                         DefaultCase{{{"szt", 0}, {"op", 0}, {"ćw", -2}}, "ćw"}));

TEST_F(WeighedCodeTest, WithoutAnyUnitTheDefaultUnitCannotBeFound) {
    auto r = record();
    EXPECT_EQ(errorOf([&] { r->Zapisz(); }), 2003);
    EXPECT_EQ(scalar("select count(*) from KodWazony"), "0");
    auto list = TDmORXWDBase::Create<TDmORXListaKodowWazonych>(nullptr, false, &context());
    EXPECT_TRUE(list->NazwyJednostek().isEmpty());
}

TEST_F(WeighedCodeTest, DeleteStampsTheMarkerAndRegisters) {
    const int id = insertDefinition("Prefix", "23");
    UsunKodWazony(db(), id);
    EXPECT_EQ(scalar("select count(*) from KodWazony"), "0");
    EXPECT_EQ(marker(), "1");
    EXPECT_EQ(changes(8), QString("152:%1:").arg(id));
    EXPECT_FALSE(db().GetCzyWTransakcji());
}

// ---- the list and the barcode settings ------------------------------------------------------------------------

class WeighedCodeListTest : public WeighedCodeTest {
protected:
    TORXModul<TDmORXListaKodowWazonych> list() {
        auto l = TDmORXWDBase::Create<TDmORXListaKodowWazonych>(nullptr, false, &context());
        l->Odswiez();
        return l;
    }
    TMCfgParam& param(int number) { return *context().PobierzParametr(number, true); }
    static QString text(TDmORXListaKodowWazonych& l, const char* field) {
        return l.Query.FieldByName(QLatin1String(field))->GetDisplayText();
    }
};

TEST_F(WeighedCodeListTest, SettingsAreHeldWithinWhatTheChecksAccept) {
    // Values as another program may have stored them, past the checks of the parameter window.
    for (auto [number, value] : {std::pair{6, "15"}, {7, "13"}, {12, "150"}, {76, "250"}, {10, "7"}, {17, "2"}})
        param(number).SetValue(QLatin1String(value));
    auto l = list();
    const TORXUstawieniaKodow& u = l->Ustawienia();
    EXPECT_EQ(u.MinKodKreskowy, 13);
    EXPECT_EQ(u.MaxKodKreskowy, 13);
    EXPECT_EQ(u.PrefixKoduWlasnego, 200);
    EXPECT_EQ(u.GKTPrefixKoduWlasnego, 209);
    EXPECT_EQ(u.JakTworzycKodWlasny, 0);
    EXPECT_EQ(u.TworzycWlasneWazone, 2);
    EXPECT_EQ(u.OstatniKodWazony, 9999999);  // the catalogue's eight nines
    EXPECT_EQ(u.PierwszyKodWlasny, 1001);
    EXPECT_TRUE(u.SprawdzacSumeKoduEAN);
    EXPECT_FALSE(u.SprawdzacSumeKoduUPCA);
}

TEST_F(WeighedCodeListTest, SettingsAreReadAgainOnlyAfterAParameterReload) {
    TDateTime clock = 45000.0;
    context().ZegarLokalny = [&clock] { return clock; };
    context().WczytajParametry();
    clock = 45000.1;
    auto l = list();
    EXPECT_EQ(l->Ustawienia().MaxKodKreskowy, 13);

    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Wykazy', 'MaxKodKreskowy', '20')");
    param(14).SetAsInteger(0);  // a change this workstation made in memory without a reload
    clock = 45000.2;
    l->WczytajUstawieniaKodow();
    EXPECT_EQ(l->Ustawienia().MaxKodKreskowy, 13);
    EXPECT_TRUE(l->Ustawienia().SprawdzacSumeKoduEAN);

    clock = 45000.3;
    context().WczytajParametry();
    l->WczytajUstawieniaKodow();
    EXPECT_EQ(l->Ustawienia().MaxKodKreskowy, 20);
}

TEST_F(WeighedCodeListTest, ListsAllowedPrefixesWithTheirColumnTexts) {
    const int kg = insertUnit("kg", "3");
    const int szt = insertUnit("szt", "0");
    insertDefinition("Prefix, Nazwa, CzescStala, DodKontrola, WartoscWKodzie, PrecyzjaWKodzie, JMId",
                     QString("22, 'b', 5, 0, 1, 0, %1").arg(szt));
    insertDefinition("Prefix, Nazwa, CzescStala, DodKontrola, WartoscWKodzie, PrecyzjaWKodzie, JMId",
                     "20, 'odd', 5, 1, 0, 3, null");
    insertDefinition("Prefix, Nazwa, CzescStala, DodKontrola, WartoscWKodzie, PrecyzjaWKodzie, JMId",
                     "21, 'a', 6, 21, 0, 2, 999");
    insertDefinition("Prefix, Nazwa", "23, 'nulls'");

    auto l = list();
    QStringList rows;
    for (int i = 0; i < l->PobierzLiczbe(); ++i) {
        l->UstawPozycje(i);
        QString name;
        l->PobierzNazweBiezacego(name);
        rows << QStringList{name, text(*l, "WartoscWKodzie"), text(*l, "DodKontrola"), text(*l, "PrecyzjaWKodzie"),
                            text(*l, "JMId")}
                    .join('|');
    }
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8("22SSSSS?????K|wartość|nie|1|szt"),
                                 QString::fromUtf8("21GGSSSSK???K|ilość / waga|tak|0,01|kg"),
                                 QString::fromUtf8("23S?????????K||||kg")}));
    EXPECT_EQ(l->PobierzJednostkeKoduWazonego(22), szt);
    EXPECT_EQ(l->PobierzJednostkeKoduWazonego(21), kg);  // unit 999 does not exist
    EXPECT_EQ(l->PobierzJednostkeKoduWazonego(28), kg);

    allowPrefix20();
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 4);
    EXPECT_TRUE(l->Znajdz(scalar("select KWId from KodWazony where Prefix = 20").toInt(), -1));
    EXPECT_EQ(l->PobierzFormatBiezacego(), "20SSSSSK????K");
}

TEST_F(WeighedCodeListTest, StatementFollowsTheSortFieldAndTheInstallation) {
    auto l = list();
    QString field = QStringLiteral("precyzjawkodzie");
    EXPECT_TRUE(l->CzyMoznaSortowacWg(field));
    EXPECT_EQ(field, "PrecyzjaWKodzie");
    field = QStringLiteral("JMId");
    EXPECT_FALSE(l->CzyMoznaSortowacWg(field));
    l->UstawPoleSortowania(QStringLiteral("Nazwa"));
    l->UstawSortowanieRosnace(false);
    EXPECT_EQ(l->ZbudujSQL(),
              "select KWId, Prefix, Nazwa, CzescStala, WartoscWKodzie, Dodkontrola, PrecyzjaWKodzie, JMId\r\n"
              "from KodWazony\r\nwhere Prefix >= 21\r\nand   Prefix <= 29\r\norder by Nazwa desc, KWId asc");
    allowPrefix20();
    l->UstawPoleSortowania(QStringLiteral("KWId"));
    EXPECT_EQ(l->ZbudujSQL().section("\r\n", 2, 4), "where Prefix >= 20\r\nand   Prefix <= 29\r\norder by KWId desc");
}

TEST_F(WeighedCodeListTest, RowsAreFilledThroughTheClampingGettersAndDeletedThroughTheList) {
    const int kg = insertUnit("kg", "3");
    const int id = insertDefinition("Prefix", "24");
    auto l = list();
    auto element = l->UtworzElement(nullptr);
    auto* r = static_cast<TDmORXKodWazony*>(element.get());
    r->Query.FieldByName(QStringLiteral("DodKontrola"))->SetAsInteger(27);
    r->SetCzescStala(1);
    l->WypelnijWiersz(r);
    EXPECT_EQ(l->Query.FieldByName(QStringLiteral("DodKontrola"))->GetAsInteger(), 1);
    EXPECT_EQ(l->Query.FieldByName(QStringLiteral("JMId"))->GetAsInteger(), kg);
    l->UsunElement(id);
    EXPECT_EQ(scalar("select count(*) from KodWazony"), "0");
    EXPECT_EQ(changes(8), QString("152:%1:").arg(id));
}

}  // namespace
