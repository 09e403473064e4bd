// library/contractors/lists/tests/contractor_list_test.cpp
#include "library/contractors/lists/contractor_list.h"

#include "library/base/tests/list_ids.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/testing/database_test.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A test text inside an SQL literal of the fixture's own statements.
QString Literal(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")); }

class ContractorListTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        db().GetUprawnienia().Include(268);
    }
    void TearDown() override {
        context_.reset();
        QLocale::setDefault(QLocale::system());
        DatabaseTest::TearDown();
    }
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    TORXModul<TDmORXListaKontrahentow> list() {
        return TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, &context());
    }
    // The T-SQL text of a list, without its select list: from the FROM line on.
    static QString tsqlTail(TDmORXListaKontrahentow& l, bool* empty = nullptr) {
        bool pusta = false;
        const QString sql = l.ZbudujSQL(TORXSqlDialect(1), pusta);
        if (empty) *empty = pusta;
        return sql.mid(sql.indexOf(QStringLiteral("from Kontrahent K")));
    }
    static std::vector<int> ids(TDmORXListaElementow& l) { return IdyListy(l); }
    void contractor(int id, const char* name, const char* flags = "0, 0, 0", int active = 1, int person = 0) {
        exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa, Dostawca, Odbiorca, Producent, Aktywny, Osoba) "
                            "values (%1, '%2', %3, %4, %5)")
                 .arg(id)
                 .arg(Literal(name), QLatin1String(flags))
                 .arg(active)
                 .arg(person));
    }
    void note(int id, int meaning, const char* text) {
        exec(QStringLiteral("insert into KontrOpis (KontrId, Znaczenie, Tekst) values (%1, %2, '%3')")
                 .arg(id)
                 .arg(meaning)
                 .arg(Literal(text)));
    }

    TORXModul<TDmORXWDWykazy> context_;
};

TEST_F(ContractorListTest, APlainListHasOnlyTheStatusCategoriesAndOrder) {
    context().PobierzParametr(96, true)->SetAsInteger(0);
    auto l = list();
    // The payer and franchise categories start cleared, so the categories are spelt out; together they still
    // admit every contractor.
    const QString tail = tsqlTail(*l);
    EXPECT_TRUE(tail.startsWith(QStringLiteral("from Kontrahent K left outer join Sklep S on (K.KontrId = S.SklepId)\r\n"
                                               "where Aktywny <> 0\r\nand   ((Dostawca <> 0) or")))
        << tail.toStdString();
    EXPECT_TRUE(tail.endsWith(QStringLiteral("K.KontrId)))\r\norder by KontrId asc"))) << tail.toStdString();
    EXPECT_FALSE(tail.contains(QStringLiteral("Staly in")));
    EXPECT_FALSE(tail.contains(QStringLiteral("\r\nand (")));
    bool empty = true;
    const QString whole = l->ZbudujSQL(TORXSqlDialect(1), empty);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("select K.KontrId, K.Zmiana, K.Nazwa,"))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral(" (select 2) as Diff7,\r\n"))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral(
        " (Select top 1 Tekst From KontrOpis ko where KO.KontrId = K.KontrId and Znaczenie =117) as Gmina ,")));
    EXPECT_FALSE(whole.contains(QStringLiteral("NrSeryjnyCentraliBR")));
}

TEST_F(ContractorListTest, KindsGiveTheirCategoryClauses) {
    auto l = list();
    l->UstawRodzajListy(6);
    EXPECT_EQ(tsqlTail(*l),
              QStringLiteral("from Kontrahent K left outer join Sklep S on (K.KontrId = S.SklepId)\r\n"
                             "where Aktywny <> 0\r\n"
                             "and   (exists (select SklepId from Sklep where SklepId = K.KontrId))\r\n"
                             "order by KontrId asc"));
    l->UstawRodzajListy(0);
    const QString kind0 = tsqlTail(*l);
    EXPECT_TRUE(kind0.contains(QStringLiteral("and   ((Dostawca <> 0) or\r\n       (exists (select top 1 KontoId from "
                                              "KontoLoj where KontrId = K.KontrId and Aktywne <> 0)) or\r\n       "
                                              "(Odbiorca <> 0) or\r\n       (Producent <> 0) or\r\n       exists")))
        << kind0.toStdString();
    EXPECT_EQ(kind0.count(QStringLiteral(" or\r\n       ")), 7) << kind0.toStdString();
    EXPECT_TRUE(kind0.contains(QStringLiteral("Znaczenie = 125)")));
    EXPECT_TRUE(kind0.contains(QStringLiteral("Znaczenie = 126)))")));
    EXPECT_FALSE(kind0.contains(QStringLiteral("(exists (select top 1 KO.KontrId from KontrOpis KO where KO.KontrId = "
                                               "K.KontrId and KO.Znaczenie = 140")));
    l->UstawTylkoStali(true);
    EXPECT_TRUE(tsqlTail(*l).contains(QStringLiteral("and   Staly in (1)\r\n")));
    l->UstawTylkoStali(false);
    EXPECT_FALSE(tsqlTail(*l).contains(QStringLiteral("Staly in")));

    l->TypyPodatnika.Clear();
    l->TypyPodatnika.Add(3);
    EXPECT_TRUE(tsqlTail(*l).contains(QStringLiteral(
        "\r\nand (exists (select top 1 KO.KontrId from KontrOpis KO where KO.KontrId = K.KontrId and KO.Znaczenie = 144) "
        ") \r\n")));
    l->TypyPodatnika.Clear();
    EXPECT_FALSE(tsqlTail(*l).contains(QStringLiteral("\r\nand (")));
}

TEST_F(ContractorListTest, IdLimitsBreakLinesAndLongOnesStayOutOfTheText) {
    auto l = list();
    TMacSetOfIntegers set;
    for (int i = 1; i <= 17; ++i) set.Add(i);
    l->IdKontrahentow = &set;
    EXPECT_TRUE(tsqlTail(*l).contains(
        QStringLiteral("and   KontrId in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,\r\n"
                       "                  17)\r\n")))
        << tsqlTail(*l).toStdString();
    for (int i = 18; i <= 256; ++i) set.Add(i);
    EXPECT_FALSE(tsqlTail(*l).contains(QStringLiteral("KontrId in")));
    TMacSetOfIntegers none;
    l->IdKontrahentow = &none;
    bool empty = false;
    tsqlTail(*l, &empty);
    EXPECT_TRUE(empty);
    l->IdKontrahentow = nullptr;
}

TEST_F(ContractorListTest, ALongIdLimitDropsTheOtherRowsInMemory) {
    exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa) select g, 'K' || g from generate_series(1, 300) g"));
    TMacSetOfIntegers set;
    for (int i = 2; i <= 600; i += 2) set.Add(i);
    auto l = list();
    l->IdKontrahentow = &set;
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 150);
    l->UstawPozycje(0);
    EXPECT_EQ(l->PobierzId(), 2);
    TMacSetOfIntegers none;
    l->IdKontrahentow = &none;
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 0);
    l->IdKontrahentow = nullptr;
}

TEST_F(ContractorListTest, TheServerGivesTheSpecifiedRows) {
    contractor(1, "Sklep Aktywny");
    contractor(2, "Sklep Zamknięty", "0, 0, 0", 0);
    contractor(3, "Dostawca", "1, 0, 0");
    contractor(4, "Pracownik");
    contractor(5, "Osoba", "0, 0, 0", 1, 1);
    contractor(6, "Zwolniony", "0, 1, 0");
    contractor(7, "Inny");
    exec(QStringLiteral("insert into Sklep (SklepId, NrSklepu, Rola, NrSeryjny) values (1, 1, 0, 'S1'), (2, 2, 0, 'S2')"));
    note(4, 140, "1");
    note(6, 130, "2");

    auto l = list();
    l->UstawRodzajListy(6);
    l->UstawPoleSortowania(QStringLiteral("Nazwa"));
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1}));

    l->UstawRodzajListy(0);
    l->UstawPoleSortowania(QStringLiteral("KontrId"));
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 3, 5, 6, 7}));  // no employee, no inactive shop
    l->UstawRodzajListy(9);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{4}));

    // Only VAT exempt taxpayers.
    l->UstawRodzajListy(0);
    l->TypyPodatnika.Clear();
    l->TypyPodatnika.Add(1);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{6}));
    l->UstawWszystkieTypyPodatnika();

    // A user without the right sees companies and active VAT payers only, whatever the filter says.
    l->FiltrOsob = 0;
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{5}));
    db().GetUprawnienia().Exclude(268);
    EXPECT_FALSE(l->CzyFiltrOsobDostepny());
    EXPECT_EQ(l->PobierzFiltrOsob(), 1);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 3, 5, 6, 7}));
}

TEST_F(ContractorListTest, ACaretakerSeesOnlyTheShopsInCare) {
    for (int id : {1, 2, 3}) contractor(id, "Sklep");
    contractor(4, "Firma");
    exec(QStringLiteral("insert into Sklep (SklepId, NrSklepu) values (1, 1), (2, 2), (3, 3)"));
    context().UstawRoleSieci(true, 3, false, false);
    context().OgraniczenieDoSklepowOpiekuna = true;
    context().SklepyOpiekuna.Add(2);
    auto l = list();
    ASSERT_TRUE(l->TylkoSklepyOpiekuna);
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{2, 4}));
    context().OgraniczenieDoSklepowOpiekuna = false;
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1, 2, 3, 4}));
    context().OgraniczenieDoSklepowOpiekuna = true;
    context().SklepyOpiekuna.Clear();
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{4}));  // a caretaker without shops sees none
}

TEST_F(ContractorListTest, VatFreshnessReadsADamagedDateAsNoCheck) {
    contractor(1, "Świeży");
    contractor(2, "Stary");
    contractor(3, "Błędna data");
    contractor(4, "Brak");
    exec(QStringLiteral("insert into KontrOpis (KontrId, Znaczenie, Tekst) values "
                        "(1, 133, to_char(current_date - 3, 'YYYYMMDD')), (2, 133, '20200101'), (3, 133, '20241340')"));
    context().PobierzParametr(96, true)->SetAsInteger(1);
    auto l = list();
    bool empty = false;
    EXPECT_TRUE(l->ZbudujSQL(TORXSqlDialect(1), empty)
                    .contains(QStringLiteral("when dateadd(day, 7, try_cast(dbo.SetNumberOnly(KO.Tekst) as date)) >= "
                                             "cast(GETDATE() as date) then '1'")));
    l->Odswiez();
    std::vector<QString> diff;
    for (int i = 0; i < l->PobierzLiczbe(); ++i) {
        l->UstawPozycje(i);
        diff.push_back(l->Query.FieldByName(QStringLiteral("Diff7"))->GetAsString());
    }
    EXPECT_EQ(diff, (std::vector<QString>{"1", "0", "2", "2"}));
}

TEST_F(ContractorListTest, TypedFilterValuesAreTakenLiterally) {
    contractor(1, "O'Brien 50%_ sp.");
    contractor(2, "OXBrien 50%X");
    contractor(3, "O'Brien 50 sp.");
    auto l = list();
    auto* filter = TORXFiltrKontekstowy::DodajFiltr(l->FiltryKontekstowe, l->PolaTekstowe.get(), nullptr, nullptr);
    filter->Tekst.SetSekwencja(QStringLiteral("O'Brien 50%_"));
    l->Odswiez();
    EXPECT_EQ(ids(*l), (std::vector<int>{1}));
}

TEST_F(ContractorListTest, SortNamesAreTakenInTheirOwnFormOrRefused) {
    auto l = list();
    l->UstawPoleSortowania(QStringLiteral("nazwa"));
    EXPECT_EQ(l->PoleSortowania, QStringLiteral("Nazwa"));
    EXPECT_TRUE(tsqlTail(*l).endsWith(QStringLiteral("order by Nazwa asc, KontrId asc")));
    l->UstawPoleSortowania(QStringLiteral("KPWTekst7"));
    EXPECT_EQ(l->PoleSortowania, QStringLiteral("Nazwa"));
    l->ParametryWKolumnach.Add(7);
    l->UstawPoleSortowania(QStringLiteral(" kpwtekst 7 "));
    EXPECT_EQ(l->PoleSortowania, QStringLiteral("KPWTekst7"));
    EXPECT_TRUE(tsqlTail(*l).endsWith(QStringLiteral("order by KPWKolejnosc7 asc, KontrId asc")));
    l->UstawPoleSortowania(QStringLiteral("Adres"));
    l->UstawSortowanieRosnace(false);
    EXPECT_TRUE(tsqlTail(*l).endsWith(QStringLiteral("order by Miasto desc, Ulica desc, KontrId asc")));
    l->UstawPoleSortowania(QStringLiteral("NrSeryjnyCentraliBR"));
    EXPECT_EQ(l->PoleSortowania, QStringLiteral("Adres"));
    l->UstawPoleSortowania(QStringLiteral("Haslo; drop table Kontrahent"));
    EXPECT_EQ(l->PoleSortowania, QStringLiteral("Adres"));
}

TEST_F(ContractorListTest, ColumnsShowTheirWords) {
    exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa, Staly, Osoba, Dostawca, Odbiorca, Miasto, Ulica, "
                        "NrDomu, NrLokalu) values "
                        "(1, 'A', 7, -1, 1, 0, 'Gdańsk', 'Długa', '5', '2'),"
                        "(2, 'B', 1, 0, 0, 1, 'Gdańsk', null, '5', null)"));
    note(1, 136, "x");
    note(1, 137, "1");
    note(1, 130, "0");
    note(1, 144, "20240101");
    note(1, 127, "5");
    note(2, 137, "1");
    note(2, 130, "0");
    auto l = list();
    l->Odswiez();
    l->UstawPozycje(0);
    const char* first[][2] = {{"Staly", ""},          {"Osoba", "(osoba fizyczna)"}, {"Dostawca", "tak"},
                              {"Odbiorca", "nie"},    {"Adres", "Gdańsk, Długa 5/2"}, {"DomyslneZobowDost", ""},
                              {"DomyslneZobowOdb", ""}, {"PodatnikVat", "wykreslony"},  {"PodatnikUE", ""},
                              {"PodatnikNonUE", "czynny"}};
    for (const auto& c : first)
        EXPECT_EQ(l->Query.FieldByName(QLatin1String(c[0]))->GetDisplayText(), QString::fromUtf8(c[1])) << c[0];
    l->UstawPozycje(1);
    const char* second[][2] = {{"Staly", "stały"},
                               {"Osoba", "firma"},
                               {"Adres", "Gdańsk"},
                               {"DomyslneZobowOdb", "mechanizmem podzielonej płatności"},
                               {"PodatnikVat", "niezarejestrowany"}};
    for (const auto& c : second)
        EXPECT_EQ(l->Query.FieldByName(QLatin1String(c[0]))->GetDisplayText(), QString::fromUtf8(c[1])) << c[0];
}

TEST_F(ContractorListTest, FranchiseHeadOfficeCandidates) {
    exec(QStringLiteral("insert into Sklep (SklepId, Rola, NrSeryjny) values (1, 0, 'A1'), (2, 0, 'B''2'), (3, 1, 'C3'),"
                        " (4, 0, ''), (5, 0, 'E5')"));
    note(5, 125, "B'2");
    TMacSetOfIntegers shops;
    int current = 0;
    PobierzSklepyDlaCentraliBR(&context(), shops, current, QString());
    EXPECT_EQ(shops.Values(), (std::vector<int>{1, 2}));
    EXPECT_EQ(current, -1);
    PobierzSklepyDlaCentraliBR(&context(), shops, current, QStringLiteral("B'2"));
    EXPECT_EQ(shops.Values(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(current, 2);
}

}  // namespace
