// library/common/tests/enumeration_texts_test.cpp
#include "library/common/dictionaries/enumeration_texts.h"

#include "library/common/tests/language_file.h"
#include "platform/foundation/date_tools.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// One enumeration: its codes from `first` on, each read under a key ("=text" for a fixed text), and the code
// whose text every unlisted code gets.
struct Enumeration {
    const char* name;
    std::function<QString(int)> text;
    int first;
    std::vector<const char*> keys;
    const char* defaultKey;
};

const char* const kFixedSplitPayment = "=podzielona płatność";

const std::vector<Enumeration>& Enumerations()
{
    static const std::vector<Enumeration> all = {
        {"SupplierInvoiceKind", PobierzTekstRodzajuFakturyZakupu, 0,
         {"return_00084", "return_00085", "return_00086", "return_00087", "return_00088", "return_00089",
          "return_00090", kFixedSplitPayment},
         "return_00084"},
        {"PurchaseKind", PobierzTekstRodzajuZakupu, 0,
         {"return_00091", "return_00092", "return_00093", "return_00094", "return_00095"}, "return_00095"},
        {"SettlementKind", PobierzTekstRodzajuRozliczenia, 0, {"return_00098", "return_00099", "return_00100"},
         "return_00098"},
        {"PriceLevelText", PobierzTekstPoziomuCen, 1,
         {"return_00106", "return_00107", "return_00108", "return_00109", "return_00110", "return_00111",
          "return_00112"},
         "return_00106"},
        {"PriceLevelName", PobierzNazwePoziomuCen, 1,
         {"return_00113", "return_00114", "return_00115", "return_00116", "return_00117", "return_00118",
          "return_00119"},
         "return_00113"},
        {"SalesKind", PobierzTekstRodzajuSprzedazy, 0,
         {"return_00120", "return_00121", "return_00122", "return_00123", "return_00124", "NazwaRodreturn_00003",
          kFixedSplitPayment, "=faktura fiskalna"},
         "return_00120"},
        {"CustomerInvoiceKind", PobierzTekstRodzajuFakturyOdbiorcy, 0,
         {"return_00125", "return_00126", "return_00127", "NazwaRodreturn_00002", "NazwaRodreturn_00006"},
         "return_00125"},
        {"Purpose", PobierzTekstPrzeznaczenia, 0, {"return_00131", "return_00132"}, "return_00132"},
        {"IncomeDocumentShort", [](int k) { return PobierzTekstRodzajuDokPrzychodowego(k, true); }, 0,
         {"return_00138", "return_00140", "return_00142", "return_00144", "return_00146"}, "return_00138"},
        {"IncomeDocumentLong", [](int k) { return PobierzTekstRodzajuDokPrzychodowego(k, false); }, 0,
         {"return_00139", "return_00141", "return_00143", "return_00145", "return_00147"}, "return_00139"},
        {"ComplaintStatus", PobierzTekstStatusuReklamacji, 0,
         {"return_00148", "return_00149", "return_00150", "return_00151", "return_00152", "NazwaStareturn_00013",
          "return_00154"},
         "return_00148"},
        {"OrderStatus", PobierzTekstStatusuZamowienia, 0,
         {"return_00155", "return_00156", "return_00157", "return_00158", "return_00159", "return_00160",
          "NazwaStareturn_00014", "NazwaStareturn_00015", "=niepotwierdzone"},
         "return_00160"},
        {"ProductionPlanStatus", PobierzTekstStatusuPlanuProdukcji, 0,
         {"NazwaStareturn_00003", "NazwaStareturn_00004", "NazwaStareturn_00005", "NazwaStareturn_00007",
          "NazwaStareturn_00006", "NazwaStareturn_00016", "NazwaStareturn_00017"},
         "NazwaStareturn_00003"},
        {"PreparationStatus", PobierzTekstStatusuGotowosci, 0,
         {"NazwaStareturn_00018", "NazwaStareturn_00019", "NazwaStareturn_00020", "NazwaStareturn_00021"},
         "NazwaStareturn_00018"},
        {"CashOperationShort", [](int k) { return PobierzTekstOperacjiKasowej(k, true); }, 0,
         {"return_00163", "return_00165", "return_00167", "return_00169", "return_00171", "return_00173",
          "return_00175", "return_00177", "return_00179", "return_00181", "return_00183", "return_00185",
          "return_00187", "return_00189", "NazwaTypreturn", "NazwaTypreturn_00002", "NazwaTypreturn_00004",
          "NazwaTypreturn_00006", "NazwaTypreturn_00008", "NazwaTypreturn_00200", "NazwaTypreturn_00202",
          "NazwaTypreturn_00204"},
         "return_00163"},
        {"CashOperationLong", [](int k) { return PobierzTekstOperacjiKasowej(k, false); }, 0,
         {"return_00164", "return_00166", "return_00168", "return_00170", "return_00172", "return_00174",
          "return_00176", "return_00178", "return_00180", "return_00182", "return_00184", "return_00186",
          "return_00188", "return_00190", "NazwaTypreturn_00001", "NazwaTypreturn_00003", "NazwaTypreturn_00005",
          "NazwaTypreturn_00007", "NazwaTypreturn_00009", "NazwaTypreturn_00201", "NazwaTypreturn_00203",
          "NazwaTypreturn_00205"},
         "return_00164"},
        {"TransferKind", PobierzTekstRodzajuPrzelewu, 0,
         {"NazwaTypreturn_00015", "NazwaTypreturn_00016", "NazwaTypreturn_00017", "NazwaTypreturn_00018",
          "NazwaTypreturn_00019", "NazwaTypreturn_00020"},
         "NazwaTypreturn_00021"},
        {"OpenState", PobierzTekstStanuOtwarcia, 0, {"return_00191", "return_00192", "return_00193"},
         "return_00192"},
        {"Scope", PobierzTekstZakresu, 0, {"NazwaRodreturn", "NazwaRodreturn_00001"}, "NazwaRodreturn"},
        {"WarehousePriceName", [](int k) { return PobierzNazweCenMagazynowychWgRodzaju(k, QString()); }, 0,
         {"return_00194", "return_00195", "return_00196"}, "return_00194"},
    };
    return all;
}

QStringList AllKeys()
{
    QStringList keys;
    for (const Enumeration& e : Enumerations()) {
        for (const char* key : e.keys)
            if (key[0] != '=')
                keys << QString::fromLatin1(key);
        keys << QString::fromLatin1(e.defaultKey);
    }
    keys.removeDuplicates();
    return keys;
}

QString Expected(const char* key)
{
    return key[0] == '=' ? QString::fromUtf8(key + 1) : ScopedKeyLanguageFile::Marked(QString::fromLatin1(key));
}

void PrintTo(const Enumeration& e, std::ostream* os) { *os << e.name; }
class EnumerationText : public testing::TestWithParam<Enumeration> {};

TEST_P(EnumerationText, EveryCodeReadsItsKeyAndEveryOtherCodeTheDefault)
{
    const Enumeration& e = GetParam();
    ScopedKeyLanguageFile texts(AllKeys());
    const int last = e.first + static_cast<int>(e.keys.size()) - 1;
    for (int code = e.first; code <= last; ++code)
        EXPECT_EQ(e.text(code), Expected(e.keys[code - e.first])) << e.name << " code " << code;
    for (int code : {e.first - 1, -1, last + 1, last + 2, 100, INT_MIN, INT_MAX}) {
        if (code >= e.first && code <= last)
            continue;
        EXPECT_EQ(e.text(code), Expected(e.defaultKey)) << e.name << " code " << code;
    }
}

TEST_P(EnumerationText, NoCodeGivesAnEmptyText)
{
    const Enumeration& e = GetParam();
    for (int code = -30; code <= 300; ++code)
        EXPECT_FALSE(e.text(code).isEmpty()) << e.name << " code " << code;
}

INSTANTIATE_TEST_SUITE_P(Tables, EnumerationText, testing::ValuesIn(Enumerations()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnumerationText, SeventeenTablesServeTwentyTextLists)
{
    EXPECT_EQ(Enumerations().size(), 20u);  // price levels, income documents and cash operations give two each
}

// The Polish texts themselves, without a language file: the defaults and the texts worth reading twice.
struct PolishCase {
    const char* what;
    QString (*text)(int);
    int code;
    const char* polish;
};
QString IncomeShort(int k) { return PobierzTekstRodzajuDokPrzychodowego(k, true); }
QString IncomeLong(int k) { return PobierzTekstRodzajuDokPrzychodowego(k, false); }
QString CashShort(int k) { return PobierzTekstOperacjiKasowej(k, true); }
QString CashLong(int k) { return PobierzTekstOperacjiKasowej(k, false); }

void PrintTo(const PolishCase& c, std::ostream* os) { *os << c.what << " " << c.code; }
class EnumerationPolishText : public testing::TestWithParam<PolishCase> {};
TEST_P(EnumerationPolishText, IsTheDefaultWithoutALanguageFile)
{
    EXPECT_EQ(GetParam().text(GetParam().code), QString::fromUtf8(GetParam().polish))
        << GetParam().what << " code " << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EnumerationPolishText,
    testing::Values(
        PolishCase{"supplier invoice", PobierzTekstRodzajuFakturyZakupu, -1, "faktura VAT"},
        PolishCase{"supplier invoice", PobierzTekstRodzajuFakturyZakupu, 2, "faktura VAT MP (mały podatnik)"},
        PolishCase{"supplier invoice", PobierzTekstRodzajuFakturyZakupu, 7, "podzielona płatność"},
        PolishCase{"purchase", PobierzTekstRodzajuZakupu, 9, "inny"},
        PolishCase{"purchase", PobierzTekstRodzajuZakupu, 2, "środki trwałe"},
        PolishCase{"settlement", PobierzTekstRodzajuRozliczenia, 3, "zwyczajny"},
        PolishCase{"price level text", PobierzTekstPoziomuCen, 0, "ceny detaliczne"},
        PolishCase{"price level text", PobierzTekstPoziomuCen, 8, "ceny detaliczne"},
        PolishCase{"price level text", PobierzTekstPoziomuCen, 7, "ceny zakupu FIFO"},
        PolishCase{"price level name", PobierzNazwePoziomuCen, 0, "detaliczny"},
        PolishCase{"price level name", PobierzNazwePoziomuCen, 7, "FIFO"},
        PolishCase{"sales", PobierzTekstRodzajuSprzedazy, 7, "faktura fiskalna"},
        PolishCase{"sales", PobierzTekstRodzajuSprzedazy, 8, "faktura VAT"},
        PolishCase{"customer invoice", PobierzTekstRodzajuFakturyOdbiorcy, 3, "Faktura VAT do paragonu z NIP"},
        PolishCase{"purpose", PobierzTekstPrzeznaczenia, 0, "dla kontrahenta"},
        PolishCase{"purpose", PobierzTekstPrzeznaczenia, -4, "na potrzeby własne"},
        PolishCase{"income short", IncomeShort, 3, "oczywiste pomyłki w ewidencji"},
        PolishCase{"income long", IncomeLong, 3, "dok. przych. - oczywiste pomyłki w ewidencji"},
        PolishCase{"income short", IncomeShort, 4, "dok. przych. - fiskalne wydanie prezentu"},
        PolishCase{"income long", IncomeLong, 4, "dok. przych. - fiskalne wydanie prezentu"},
        PolishCase{"complaint", PobierzTekstStatusuReklamacji, 7, "przyjęta"},
        PolishCase{"order", PobierzTekstStatusuZamowienia, 9, "zrealizowane"},
        PolishCase{"order", PobierzTekstStatusuZamowienia, 100, "zrealizowane"},
        PolishCase{"order", PobierzTekstStatusuZamowienia, -1, "zrealizowane"},
        PolishCase{"order", PobierzTekstStatusuZamowienia, 0, "oczekuje"},
        PolishCase{"order", PobierzTekstStatusuZamowienia, 8, "niepotwierdzone"},
        PolishCase{"production plan", PobierzTekstStatusuPlanuProdukcji, 3, "Zakończony - towar wydany"},
        PolishCase{"preparation", PobierzTekstStatusuGotowosci, 2, "Zamknięty"},
        PolishCase{"cash long", CashLong, 3, "zerownie stanu gotówki na drukarce"},
        PolishCase{"cash short", CashShort, 22, "normalna"},
        PolishCase{"cash long", CashLong, 21, "wpłata za doładowanie energetyczne"},
        PolishCase{"transfer", PobierzTekstRodzajuPrzelewu, 6, "Nieznany"},
        PolishCase{"transfer", PobierzTekstRodzajuPrzelewu, -1, "Nieznany"},
        PolishCase{"transfer", PobierzTekstRodzajuPrzelewu, 1, "Własny"},
        PolishCase{"open state", PobierzTekstStanuOtwarcia, 1, "zamknięta"},
        PolishCase{"open state", PobierzTekstStanuOtwarcia, 3, "zamknięta"},
        PolishCase{"open state", PobierzTekstStanuOtwarcia, -1, "zamknięta"},
        PolishCase{"open state", PobierzTekstStanuOtwarcia, 2, "rozliczona"},
        PolishCase{"scope", PobierzTekstZakresu, 1, "Całościowy"},
        PolishCase{"scope", PobierzTekstZakresu, 0, "Cząstkowy"}));

TEST(EnumerationPredicate, AnswerForEveryCode)
{
    for (int code = -5; code <= 20; ++code) {
        const bool foreignPurchase = code >= 3 && code <= 5;
        EXPECT_EQ(CzyNabycieZagraniczne(code), foreignPurchase) << code;
        EXPECT_EQ(CzyNabycieKrajowe(code), !foreignPurchase) << code;
        EXPECT_EQ(CzyRozliczeniowy(code), code != 0 && code != 2) << code;
        const bool foreignSale = code == 2 || code == 3 || code == 5;
        EXPECT_EQ(CzySprzedazZagraniczna(code), foreignSale) << code;
        EXPECT_EQ(CzySprzedazKrajowa(code), !foreignSale) << code;
        EXPECT_EQ(CzyZwyklaSprzedazVat(code), code < 2 || code > 5) << code;
    }
    EXPECT_TRUE(CzyNabycieKrajowe(INT_MIN));
    EXPECT_TRUE(CzyZwyklaSprzedazVat(INT_MAX));
}

struct ReferenceCase {
    const char* text;
    bool valid;
    int id;
    const char* date;  // yyyymmdd, or "" for no date
    const char* tekst;
};
// Printed without its ';', which a test list would take as a separator.
void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << "reference " << QString::fromUtf8(c.text).replace(QLatin1Char(';'), QLatin1Char('|')).toStdString();
}
class DocumentReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(DocumentReference, FillsWhatReadsAndIsValidOnlyWhenComplete)
{
    const ReferenceCase& c = GetParam();
    int id = 99;
    TDateTime date = 99;
    QString tekst = QStringLiteral("old");
    EXPECT_EQ(RozbierzOdwolanieDoDokumentu(QString::fromUtf8(c.text), id, date, tekst), c.valid) << c.text;
    EXPECT_EQ(id, c.id) << c.text;
    const TDateTime expectedDate = c.date[0] ? TdtTools::FromString(QString::fromLatin1(c.date), 13) : 0;
    EXPECT_EQ(date, expectedDate) << c.text;
    EXPECT_EQ(tekst, QString::fromUtf8(c.tekst)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DocumentReference,
    testing::Values(ReferenceCase{"1234;20240305;FV 12/2024", true, 1234, "20240305", "FV 12/2024"},
                    ReferenceCase{" 17 ; 20240305143005 ; Zamówienie ;", true, 17, "20240305", "Zamówienie"},
                    ReferenceCase{"0;20240305;x", true, 0, "20240305", "x"},
                    ReferenceCase{"1234;05.03.2024;FV 12", false, 1234, "", "FV 12"},
                    ReferenceCase{"1234;;FV 12", false, 1234, "", "FV 12"},
                    ReferenceCase{"abc;20240305;FV 12", false, -1, "20240305", "FV 12"},
                    ReferenceCase{"-5;20240305;FV 12", false, -5, "20240305", "FV 12"},
                    ReferenceCase{"1234;20240305;  ", false, 1234, "20240305", ""},
                    ReferenceCase{"1234", false, 1234, "", ""},
                    ReferenceCase{"1234;20240305", false, 1234, "20240305", ""},
                    ReferenceCase{"", false, -1, "", ""}));

TEST(ReferenceThirdField, IsTakenOnlyWhenASemicolonClosesIt)
{
    const struct {
        const char* text;
        const char* third;
    } cases[] = {{"a;b;c;", "c"},     {"a;b;c", ""},        {"  a;b;c;d;  ", "c"}, {"a;b;;", ""},
                 {"a;b;", ""},        {"a;", ""},           {"abc", ""},           {"", ""},
                 {";;c;", "c"},       {"1;2; trzecie ;", " trzecie "}};
    for (const auto& c : cases)
        EXPECT_EQ(PobierzTrzeciePoleTekstu(QString::fromUtf8(c.text)), QString::fromUtf8(c.third)) << c.text;
}

TEST(WarehousePriceLevel, BatchAccountingComesBeforeFifo)
{
    EXPECT_EQ(PobierzRodzajCenyMagazynowej(true, 1), 2);
    EXPECT_EQ(PobierzRodzajCenyMagazynowej(true, 0), 2);
    EXPECT_EQ(PobierzRodzajCenyMagazynowej(false, 1), 1);
    EXPECT_EQ(PobierzRodzajCenyMagazynowej(false, -3), 1);
    EXPECT_EQ(PobierzRodzajCenyMagazynowej(false, 0), 0);
}

TEST(WarehousePriceLevel, OwnNamesForFifoAndBatchesOtherwiseTheFallback)
{
    const QString fallback = QStringLiteral("ceny magazynowe (moje)");
    EXPECT_EQ(PobierzNazweCenMagazynowychWgRodzaju(1, fallback), "ceny FIFO (wg kostfil.exe)");
    EXPECT_EQ(PobierzNazweCenMagazynowychWgRodzaju(2, fallback), "ceny zakupu wg partii");
    for (int source : {0, 3, -1})
        EXPECT_EQ(PobierzNazweCenMagazynowychWgRodzaju(source, fallback), fallback) << source;
    for (int source : {0, 3, -1})
        EXPECT_EQ(PobierzNazweCenMagazynowychWgRodzaju(source, QString()), "ceny magazynowe") << source;
}

}  // namespace
