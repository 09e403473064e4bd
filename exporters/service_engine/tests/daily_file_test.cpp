// exporters/service_engine/tests/daily_file_test.cpp
#include "exporters/service_engine/daily_file.h"

#include "exporters/service_engine/text_helpers.h"
#include "platform/database/connection.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/number_tools.h"
#include "platform/testing/database_test.h"
#include "platform/testing/source_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// --- helpers without a database ---------------------------------------------------------------------------------

struct TextCase {
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.input; }

class FieldText : public testing::TestWithParam<TextCase> {};
TEST_P(FieldText, CannotSplitItsLine) {
    QString text = QString::fromUtf8(GetParam().input);
    ReplacePipes(text);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Texts, FieldText,
                         testing::Values(TextCase{"A|B", "A/B"}, TextCase{"Mąka\r\npszenna", "Mąka pszenna"},
                                         TextCase{"a\nb\rc||", "a b c//"}, TextCase{"Żółć", "Żółć"}));

class TaxNumber : public testing::TestWithParam<TextCase> {};
TEST_P(TaxNumber, KeepsDigitsReadsOAsZeroAndCutsToTen) {
    QString text = QString::fromUtf8(GetParam().input);
    NormalizeNip(text);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Numbers, TaxNumber,
                         testing::Values(TextCase{"PL 123-456-78-9O", "1234567890"}, TextCase{"o1o", "010"},
                                         TextCase{"123456789012345", "1234567890"}, TextCase{"brak", ""},
                                         TextCase{"", ""}));

class Ean : public testing::TestWithParam<TextCase> {};
TEST_P(Ean, DropsWildcardsAndPadsTo14) { EXPECT_EQ(EanOfCode(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected)); }
INSTANTIATE_TEST_SUITE_P(Codes, Ean,
                         testing::Values(TextCase{"590?12", "00000000059012"},
                                         TextCase{"12345678901234567", "12345678901234567"},
                                         TextCase{"5901234567890", "05901234567890"}, TextCase{"", "00000000000000"}));

TEST(UnitCode, FollowsTheOrderOfTheSubstrings) {
    const std::pair<const char*, int> cases[] = {{"Szt.", 1}, {"opak", 1}, {"KG", 2}, {"m2", 4}, {"litr", 1},
                                                 {"x", 1},    {"mb", 3},   {"m3", 5}, {"lt", 6},  {"kpl. kg", 1},
                                                 {"", 1}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KodJednostki(QString::fromUtf8(name)), code) << name;
}

TEST(VatCodeOfRate, IsTheWholePercentAndNeverNegative) {
    const std::pair<int, int> cases[] = {{2300, 23}, {850, 8}, {0, 0}, {-100, 0}, {-1, 0}};
    for (const auto& [rate, code] : cases)
        EXPECT_EQ(VatCode(rate), code) << rate;
}

TEST(FixedNumber, IsWrittenAsCsPrintfWrites) {
    EXPECT_EQ(FormatFixed(12.5L, 2), QStringLiteral("12.50"));
    EXPECT_EQ(FormatFixed(-3, 3), QStringLiteral("-3.000"));
    EXPECT_EQ(FormatFixed(11.0L / 3, 0), QStringLiteral("4"));
    EXPECT_EQ(FormatFixed(1234567.891L, 2), QStringLiteral("1234567.89"));
    EXPECT_EQ(FormatFixed(0, 3), QStringLiteral("0.000"));
}

// A locale whose decimal mark is a comma, made for the test (the machine may have none installed). False when
// it cannot be made here.
bool UseCommaLocale(QTemporaryDir& folder) {
    QProcess make;
    make.start(QStringLiteral("localedef"),
               {QStringLiteral("-i"), QStringLiteral("pl_PL"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                folder.filePath(QStringLiteral("pl_PL.UTF-8"))});
    if (!make.waitForFinished(60000) || make.exitCode() != 0)
        return false;
    qputenv("LOCPATH", folder.path().toLocal8Bit());
    if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        return false;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", 1.5);
    return QByteArray(buffer) == "1,50";
}

void RestoreCLocale() {
    std::setlocale(LC_ALL, "C");
    qunsetenv("LOCPATH");
}

TEST(FixedNumber, KeepsThePointInACommaLocale) {
    QTemporaryDir folder;
    if (!UseCommaLocale(folder)) {
        RestoreCLocale();
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    const QString written = FormatFixed(1.5L, 2);
    RestoreCLocale();
    EXPECT_EQ(written, QStringLiteral("1.50"));
}

// --- SQL texts of the store ---------------------------------------------------------------------------------------

TDateTime Day(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

TEST(StoreQueriesInTSql, PluLookupTakesEveryItemsFirstCodeAtOnce) {
    const TORXSqlDialect tsql(ORXDatabaseType::MsSql);
    EXPECT_EQ(TStoreDailyFileQueries().Plu(tsql), QStringLiteral("select TowId, PrefPLU from KodDod where Kolejnosc=1"));
}

TEST(StoreQueriesInTSql, SalesTakeTheFirstGoodsRowAndTheDaysActiveSales) {
    const TORXSqlDialect tsql(ORXDatabaseType::MsSql);
    EXPECT_EQ(TStoreDailyFileQueries().Sales(tsql, Day(2024, 3, 5)),
              QStringLiteral("select PD.TowId, (select top 1 T.Kod from Towar T where T.TowId = PD.TowId) as Kod, "
                             "PD.IloscPlus - PD.IloscMinus as Ilosc, (select top 1 T.CenaDet from Towar T where "
                             "T.TowId = PD.TowId) as CenaDet, PD.CenaPoRab, PD.Stawka, PD.Wartosc, PD.CenaMag, "
                             "D.TypDok from Dok D, PozDok PD where PD.DokId = D.DokId and D.TypDok in (20, 21, 8) "
                             "and D.Aktywny <> 0 and D.Data = '20240305' order by PD.TowId, D.DokId, PD.Kolejnosc"));
}

TEST(StoreQueriesInTSql, PerStoreModeLimitsDocumentsStockAndRegisters) {
    const TORXSqlDialect tsql(ORXDatabaseType::MsSql);
    const TStoreDailyFileQueries store(3);
    EXPECT_EQ(store.Purchases(tsql, Day(2024, 3, 5)),
              QStringLiteral("select T.TowId, T.Kod, (select top 1 K.NIP from Kontrahent K where K.KontrId = "
                             "DK.KontrId) as NIP, PD.IloscPlus - PD.IloscMinus as Ilosc, PD.CenaPoRab, PD.Wartosc, "
                             "PD.TypPoz, D.TypDok from Towar T, Dok D, DokKontr DK, PozDok PD where PD.DokId = "
                             "D.DokId and D.DokId = DK.DokId and T.TowId = PD.TowId and D.TypDok in (2, 4) and "
                             "D.Aktywny <> 0 and D.Data = '20240305' and D.MagId = 3 order by T.TowId, NIP, "
                             "D.DokId, PD.Kolejnosc"));
    EXPECT_EQ(store.Stock(tsql),
              QStringLiteral("select T.TowId, T.Kod, T.CenaEw, (select sum(I.StanMag) from Istw I where I.TowId = "
                             "T.TowId and I.MagId = 3) as StanMag from Towar T order by T.TowId"));
    const auto biz = store.Biz(tsql, Day(2024, 3, 5));
    EXPECT_EQ(biz[bizPurchases], QStringLiteral("select sum(D.Netto) as Netto from Dok D where D.Aktywny = 1 and "
                                                "D.TypDok in (2) and D.Data = '20240305' and D.MagId = 3"));
    EXPECT_EQ(biz[bizReceipts],
              QStringLiteral("select count(1) as Ile from Paragon P, Kasa K where P.Aktywny <> 0 and P.DataCzas >= "
                             "'20240305' and P.DataCzas < '20240306' and K.KasaId = P.KasaId and K.MagId = 3 and "
                             "P.TypPar = 0"));
    // The goods are never limited.
    EXPECT_EQ(store.Goods(tsql), TStoreDailyFileQueries().Goods(tsql));
}

TEST(StoreQueriesInPostgreSql, UseLimitAndTimestampLiterals) {
    const TORXSqlDialect pg(ORXDatabaseType::PostgreSQL);
    const QString sales = TStoreDailyFileQueries().Sales(pg, Day(2024, 3, 5));
    EXPECT_TRUE(sales.contains(QLatin1String("(select T.Kod from Towar T where T.TowId = PD.TowId limit 1)")));
    EXPECT_TRUE(sales.contains(QLatin1String("D.Data = timestamp '2024-03-05 00:00:00'")));
    EXPECT_TRUE(TStoreDailyFileQueries().Purchases(pg, Day(2024, 3, 5)).contains(QLatin1String("NIP nulls first")));
}

// --- the fixture's rows -----------------------------------------------------------------------------------------

// Each row carries, where the file shows a derived form, that form as worked out by hand from the rules.
struct UnitRow { int id; const char* name; int code; };
struct GroupRow { int id; const char* name; };
struct GoodsRow {
    int id; const char* kod; const char* nazwa; int jmId; int asId; int stawka; const char* cenaDet; const char* cenaEw;
    const char* indeks2;
    const char* ean; int vat; const char* plu; const char* nazwaInFile; const char* pkwiuInFile;
};
struct SupplierRow { int id; std::optional<const char*> nip; const char* normalised; };
struct DocumentRow {
    int id; int typ; int aktywny; int dayOffset; int magId; const char* netto; const char* razem; const char* nettoMag;
    int kontrId;  // 0: none
};
struct LineRow {
    int dokId; int kolejnosc; int towId; const char* plus; const char* minus; const char* cenaPoRab;
    const char* cenaMag; int stawka; const char* wartosc;
};
struct StockRow { int magId; int towId; const char* stan; };
struct PluRow { int towId; int kolejnosc; int prefPlu; };
struct RegisterRow { int id; int magId; };
struct ReceiptRow { int kasaId; int dayOffset; const char* time; int aktywny; int typPar; int iloscPoz; };

const QDate kDay(2024, 3, 5);

const UnitRow kUnits[] = {{1, "Szt.", 1}, {2, "KG", 2}, {3, "litr", 1}};
const GroupRow kGroups[] = {{1, "Nabiał|świeży"}, {2, "Sypkie"}};
const GoodsRow kGoods[] = {
    {1, "590?12", "Żółć|gęś", 1, 1, 2300, "10.00", "6.50", "10.51.11.0-ABCDEFGHIJKLMNOP", "00000000059012", 23, "123",
     "Żółć/gęś", "10.51.11.0-ABCDEFGHI"},
    {2, "12345678901234567", "Mąka\r\npszenna", 2, 2, 500, "3.20", "2.10", "", "12345678901234567", 5, "",
     "Mąka pszenna", ""},
    {3, "200", "Bez jednostki", 99, 1, -100, "4.00", "3.00", "", "00000000000200", 0, "", "Bez jednostki", ""},
    {4, "300", "Bez grupy", 1, 99, 800, "5.00", "2.00", "", "00000000000300", 8, "", "Bez grupy", ""},
    {5, "400", "Łódź", 3, 2, 2300, "8.00", "5.55", "11.22", "00000000000400", 23, "", "Łódź", "11.22"},
    {6, "500", "Zero", 1, 1, 2300, "1.00", "1.00", "", "00000000000500", 23, "", "Zero", ""},
    {7, "600", "Minus", 1, 1, 2300, "1.00", "1.00", "", "00000000000600", 23, "", "Minus", ""},
};
const SupplierRow kSuppliers[] = {
    {1, "PL 123-456-78-9O", "1234567890"}, {2, "1234567890", "1234567890"}, {3, "987-654-32-10", "9876543210"},
    {4, std::nullopt, ""}};
const DocumentRow kDocuments[] = {
    {1, 21, 1, 0, 1, "20.00", "24.60", "13.00", 0},   {2, 20, 1, 0, 2, "10.00", "12.30", "6.50", 0},
    {3, 8, 1, 0, 1, "9.50", "11.685", "6.50", 0},     {4, 21, 0, 0, 1, "50.00", "61.50", "30.00", 0},
    {5, 21, 1, -1, 1, "7.00", "8.61", "4.00", 0},     {6, 2, 1, 0, 1, "70.00", "86.10", "70.00", 1},
    {7, 4, 1, 0, 1, "12.80", "15.74", "12.80", 2},    {8, 2, 1, 0, 2, "31.50", "38.75", "31.50", 3},
    {9, 2, 1, 0, 1, "10.00", "12.30", "10.00", 4},
};
const LineRow kLines[] = {
    {1, 1, 1, "2", "0", "9.50", "6.50", 2300, "19.00"},   {1, 2, 3, "1.5", "0", "4.00", "3.00", -100, "6.00"},
    {2, 1, 1, "1", "0", "10.00", "6.50", 2300, "10.00"},  {2, 2, 2, "0.75", "0", "3.10", "2.10", 500, "2.33"},
    {2, 3, 2, "0", "0.25", "3.10", "2.10", 500, "-0.78"}, {3, 1, 1, "1", "0", "9.00", "6.50", 2300, "9.00"},
    {4, 1, 2, "9", "0", "3.00", "2.00", 500, "27.00"},    {5, 1, 5, "1", "0", "8.00", "5.55", 2300, "8.00"},
    {6, 1, 1, "10", "0", "6.40", "6.40", 2300, "64.00"},  {6, 2, 4, "3", "0", "2.00", "2.00", 800, "6.00"},
    {7, 1, 1, "2", "0", "6.40", "6.40", 2300, "-12.80"},  {8, 1, 1, "5", "0", "6.30", "6.30", 2300, "31.50"},
    {9, 1, 2, "4", "0", "2.50", "2.50", 500, "10.00"},
};
const StockRow kStock[] = {{1, 1, "5"}, {2, 1, "2"}, {1, 5, "7"},  {2, 5, "3"},
                           {1, 6, "0"}, {1, 7, "-2"}, {1, 2, "0.5"}, {2, 4, "4"}};
const PluRow kPlus[] = {{1, 1, 123}, {2, 1, 0}, {5, 2, 9}};
const RegisterRow kRegisters[] = {{1, 1}, {2, 2}};
const ReceiptRow kReceipts[] = {
    {1, 0, "00:00:00", 1, 0, 3}, {2, 0, "12:30:00", 1, 0, 2}, {1, 1, "00:00:00", 1, 0, 5},
    {1, 0, "18:00:00", 1, 1, 4}, {1, 0, "10:00:00", 0, 0, 6}, {1, -1, "23:59:59", 1, 0, 7},
};

QString Sql(const char* text) { return QStringLiteral("'%1'").arg(QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1String("''"))); }
QString SqlDay(int offset) { return QStringLiteral("'%1'").arg(kDay.addDays(offset).toString(Qt::ISODate)); }
long double Num(const char* text) { return TxfTools::FromDBField(QString::fromUtf8(text)); }

const GoodsRow* FindGoods(int id) {
    for (const GoodsRow& g : kGoods)
        if (g.id == id) return &g;
    return nullptr;
}
const DocumentRow& FindDocument(int id) {
    return *std::find_if(std::begin(kDocuments), std::end(kDocuments), [id](const DocumentRow& d) { return d.id == id; });
}

// --- the file as the rules make it from the rows above ------------------------------------------------------------

struct Expectation {
    TZgody flags{};
    int magId = -1;
    int todayOffset = 1;
    QString code;
    QString fileName;   // without folder
    QString folder;     // without a trailing "/"
    TDateTime start = 0, end = 0;
    QString version, osName;
};

QString Fixed(long double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    return QString::fromLatin1(buffer);
}
QString Clean(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('|'), QLatin1Char('/'));
}
QString Stamp(TDateTime value) {
    return QDateTimeFromDateTime(value).toString(QStringLiteral("yyyy-MM-dd:hh:mm:ss"));
}

QByteArray ExpectedFile(const Expectation& e) {
    const auto on = [&e](int flag) { return e.flags[flag] != 0; };
    const auto ofDay = [&e](const DocumentRow& d, std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), d.typ) != types.end() && d.aktywny != 0 && d.dayOffset == 0 &&
               (e.magId < 0 || d.magId == e.magId);
    };
    const auto linesOf = [&](std::initializer_list<int> types) {
        std::vector<LineRow> lines;
        for (const LineRow& l : kLines)
            if (ofDay(FindDocument(l.dokId), types)) lines.push_back(l);
        std::sort(lines.begin(), lines.end(), [](const LineRow& a, const LineRow& b) {
            return std::tie(a.towId, a.dokId, a.kolejnosc) < std::tie(b.towId, b.dokId, b.kolejnosc);
        });
        return lines;
    };

    // Goods of the day and goods in stock.
    std::map<int, bool> exported;
    for (const LineRow& l : linesOf({20, 21, 2, 8, 4}))
        if (FindGoods(l.towId)) exported[l.towId] = true;
    const bool stockRuns = e.todayOffset <= 7;
    std::map<int, long double> stock;
    for (const StockRow& s : kStock)
        if (e.magId < 0 || s.magId == e.magId) stock[s.towId] += Num(s.stan);
    int inStock = 0;
    if (stockRuns && on(zgIlwMag))
        for (const GoodsRow& g : kGoods)
            if (stock[g.id] > 0) exported[g.id] = true, ++inStock;

    QList<QPair<QString, bool>> lines;  // text, in UTF-8
    lines << qMakePair(QStringLiteral("TOW_N|ID_TOW|EAN|PLU|NAZWA|KOD_JM|ST_VAT|NR_GR|NAZWA_GR|PKWIU|"), false);
    for (const GoodsRow& g : kGoods) {
        const auto unit = std::find_if(std::begin(kUnits), std::end(kUnits), [&](const UnitRow& u) { return u.id == g.jmId; });
        const auto group = std::find_if(std::begin(kGroups), std::end(kGroups), [&](const GroupRow& a) { return a.id == g.asId; });
        if (!exported.count(g.id) || unit == std::end(kUnits) || group == std::end(kGroups)) continue;
        lines << qMakePair(QStringLiteral("TOW|%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                               .arg(QString::number(g.id), QString::fromUtf8(g.ean), QString::fromUtf8(g.plu),
                                    QString::fromUtf8(g.nazwaInFile), QString::number(unit->code),
                                    QString::number(g.vat), QString::number(g.asId), Clean(QString::fromUtf8(group->name)),
                                    QString::fromUtf8(g.pkwiuInFile)),
                           true);
    }

    lines << qMakePair(QStringLiteral("SPR_N|ID_TOW|EAN|ILOSC_S|CENA_S|WART_S_CZ|WART_S_CS|ILOSC_PAR|"), false);
    int sprCount = 0;
    const auto sales = linesOf({20, 21, 8});
    for (size_t i = 0; i < sales.size();) {
        const GoodsRow& g = *FindGoods(sales[i].towId);
        const long double fraction = std::max(0.0L, sales[i].stawka * 0.0001L);
        long double quantity = 0, atCost = 0, atSale = 0;
        int count = 0;
        for (; i < sales.size() && sales[i].towId == g.id; ++i, ++count) {
            long double q = Num(sales[i].plus) - Num(sales[i].minus);
            if (FindDocument(sales[i].dokId).typ == 8) q = -q;
            quantity += q;
            atSale += Num(sales[i].cenaPoRab) * (1 + fraction) * q;
            atCost += Num(sales[i].cenaMag) * q;
        }
        lines << qMakePair(QStringLiteral("SPR|%1|%2|%3|%4|%5|%6|%7|")
                               .arg(QString::number(g.id), QString::fromUtf8(g.ean), Fixed(quantity, 3),
                                    Fixed(on(zgCenySp) ? Num(g.cenaDet) * (1 + fraction) : 0, 2),
                                    Fixed(on(zgDzWartSprzwCenZak) ? atCost : 0, 2),
                                    Fixed(on(zgDzWartSprzwCenSprz) ? atSale : 0, 2), QString::number(count)),
                           false);
        ++sprCount;
    }

    lines << qMakePair(QStringLiteral("ZAK_N|NIP|ID_TOW|EAN|ILOSC_Z|CENA_Z|WART_Z_CZ|"), false);
    struct Purchase { LineRow line; const SupplierRow* supplier; };
    std::vector<Purchase> purchases;
    for (const LineRow& l : linesOf({2, 4})) {
        const DocumentRow& d = FindDocument(l.dokId);
        if (d.kontrId == 0 || !FindGoods(l.towId)) continue;
        purchases.push_back({l, &*std::find_if(std::begin(kSuppliers), std::end(kSuppliers),
                                               [&](const SupplierRow& s) { return s.id == d.kontrId; })});
    }
    // The statement's order: goods, tax number as stored (none first), document, line.
    std::stable_sort(purchases.begin(), purchases.end(), [](const Purchase& a, const Purchase& b) {
        if (a.line.towId != b.line.towId) return a.line.towId < b.line.towId;
        const QString na = a.supplier->nip ? QString::fromUtf8(*a.supplier->nip) : QString();
        const QString nb = b.supplier->nip ? QString::fromUtf8(*b.supplier->nip) : QString();
        if (a.supplier->nip.has_value() != b.supplier->nip.has_value()) return !a.supplier->nip.has_value();
        return na < nb;
    });
    std::vector<std::pair<std::pair<int, QString>, std::vector<LineRow>>> zak;
    for (const Purchase& p : purchases) {
        const auto key = std::make_pair(p.line.towId, QString::fromUtf8(p.supplier->normalised));
        auto it = std::find_if(zak.begin(), zak.end(), [&](const auto& z) { return z.first == key; });
        if (it == zak.end()) it = zak.insert(zak.end(), {key, {}});
        it->second.push_back(p.line);
    }
    for (const auto& [key, group] : zak) {
        long double quantity = 0, value = 0;
        for (const LineRow& l : group) {
            const long double q = Num(l.plus) - Num(l.minus);
            quantity += FindDocument(l.dokId).typ == 4 ? -q : q;
            value += Num(l.wartosc);
        }
        lines << qMakePair(QStringLiteral("ZAK|%1|%2|%3|%4|%5|%6|")
                               .arg(on(zgNIPKontrPar) ? key.second : QStringLiteral("9999999999"),
                                    QString::number(key.first), QString::fromUtf8(FindGoods(key.first)->ean),
                                    Fixed(quantity, 3), Fixed(Num(group.back().cenaPoRab), 2), Fixed(value, 2)),
                           false);
    }

    lines << qMakePair(QStringLiteral("MAG_N|ID_TOW|EAN|ILOSC_M|WART_M_CZ|"), false);
    if (stockRuns && (on(zgIlwMag) || on(zgWartwMag)))
        for (const GoodsRow& g : kGoods)
            if (stock[g.id] > 0)
                lines << qMakePair(QStringLiteral("MAG|%1|%2|%3|%4|")
                                       .arg(QString::number(g.id), QString::fromUtf8(g.ean),
                                            Fixed(on(zgIlwMag) ? stock[g.id] : 0, 3),
                                            Fixed(on(zgWartwMag) ? stock[g.id] * Num(g.cenaEw) : 0, 2)),
                                   false);

    long double purchasesValue = 0, gross = 0, atCost = 0, receipts = 0, receiptLines = 0;
    for (const DocumentRow& d : kDocuments) {
        if (d.aktywny == 1 && d.dayOffset == 0 && (e.magId < 0 || d.magId == e.magId)) {
            if (d.typ == 2) purchasesValue += Num(d.netto);
            if (d.typ == 4) purchasesValue -= Num(d.netto);
        }
        if (ofDay(d, {20, 21})) gross += Num(d.razem), atCost += Num(d.nettoMag);
        if (ofDay(d, {8})) gross -= Num(d.razem), atCost -= Num(d.nettoMag);
        if (ofDay(d, {21})) ++receipts;
    }
    receiptLines += linesOf({21}).size();
    for (const ReceiptRow& r : kReceipts) {
        const int mag = std::find_if(std::begin(kRegisters), std::end(kRegisters),
                                     [&](const RegisterRow& k) { return k.id == r.kasaId; })->magId;
        // From the day's midnight up to, not including, the next one.
        if (r.aktywny == 0 || r.dayOffset != 0 || (e.magId >= 0 && mag != e.magId)) continue;
        if (r.typPar == 0) ++receipts;
        receiptLines += r.iloscPoz;
    }
    const bool anyTotal = std::any_of(e.flags.begin() + zgDzWartZakwCenZak, e.flags.begin() + zgSrWartPar + 1,
                                      [](int f) { return f != 0; });
    lines << qMakePair(QStringLiteral("BIZ_N|WART_Z_CZ|WART_S_CZ|WART_S_CS|ILOSC_PAR|ILOSC_SRPLU|WART_SRPAR|"), false);
    if (anyTotal)
        lines << qMakePair(QStringLiteral("BIZ|%1|%2|%3|%4|%5|%6|")
                               .arg(Fixed(on(zgDzWartZakwCenZak) ? purchasesValue : 0, 3),
                                    Fixed(on(zgDzWartSprzwCenZak) ? atCost : 0, 3),
                                    Fixed(on(zgDzWartSprzwCenSprz) ? gross : 0, 3),
                                    QString::number(on(zgDzLPar) ? static_cast<int>(receipts) : 0),
                                    Fixed(on(zgSrLPLUnaPar) ? (receipts > 0 ? receiptLines / receipts : receiptLines) : 0, 0),
                                    Fixed(on(zgSrWartPar) && receipts > 0 ? gross / receipts : 0, 3)),
                           false);

    QString consents;
    for (int f : e.flags) consents += QString::number(f);
    QByteArray file = "INFO_N|NAZWA_PLIKU|KOD_SKLEPU|DATA_DANYCH|DATA_GENER_S|DATA_GENER_Z|WERSJA|KOD_ZRODLA|IL_TOW|"
                      "IL_ZAK|IL_SPR|IL_MAG|IL_BIZ|OS_NAME|SCIEZKA_EXP|DANE_EXP|\r\n";
    QString name = e.fileName;
    name.remove(QLatin1String(".DAT"));
    file += QStringLiteral("INFO|%1|%2|%3|%4|%5|%6|ORX|")
                .arg(name, e.code, kDay.toString(Qt::ISODate), Stamp(e.start), Stamp(e.end), e.version)
                .toUtf8() +
            QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|\r\n")
                .arg(QString::number(exported.size()), QString::number(zak.size()), QString::number(sprCount),
                     QString::number(inStock), QString::number(anyTotal ? 1 : 0), Clean(e.osName), e.folder, consents)
                .toUtf8();
    for (const auto& [text, utf8] : lines)
        file += (utf8 ? text.toUtf8() : ToCp1250(text)) + "\r\n";
    return file;
}

// --- the database tests -------------------------------------------------------------------------------------------

const TDateTime kStart = DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 6), QTime(6, 7, 8)));

class DailyFileTest : public DatabaseTest {
protected:
    TDailyFileWriter& Writer() {
        if (!writer_) {
            writer_ = std::make_unique<TDailyFileWriter>(db(), [this](const QString& line) { log_ << line; });
            // Every reading of the clock is a second after the one before.
            writer_->SetClock([this] { return kStart + ticks_++ / 86400.0; });
        }
        return *writer_;
    }

    TDailyFileSettings Settings(const TZgody& flags = AllFlags(), int magId = -1) const {
        TDailyFileSettings s;
        s.EksportDir = folder_.path() + QLatin1Char('/');
        s.KodSklepu = magId < 0 ? QStringLiteral("1234") : QStringLiteral("5001");
        s.Zgody = flags;
        s.MagId = magId;
        s.Wersja = QStringLiteral("1.2.3.4");
        return s;
    }

    static TZgody AllFlags() {
        TZgody flags;
        flags.fill(1);
        return flags;
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    void Seed() {
        for (const UnitRow& u : kUnits) exec(QStringLiteral("insert into JM (JMId, Nazwa) values (%1, %2)").arg(u.id).arg(Sql(u.name)));
        for (const GroupRow& a : kGroups) exec(QStringLiteral("insert into Asort (AsId, Nazwa) values (%1, %2)").arg(a.id).arg(Sql(a.name)));
        for (const GoodsRow& g : kGoods)
            exec(QStringLiteral("insert into Towar (TowId, Kod, Nazwa, JMId, AsId, Stawka, CenaDet, CenaEw, Indeks2) "
                                "values (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                     .arg(QString::number(g.id), Sql(g.kod), Sql(g.nazwa), QString::number(g.jmId), QString::number(g.asId),
                          QString::number(g.stawka), QString::fromUtf8(g.cenaDet), QString::fromUtf8(g.cenaEw), Sql(g.indeks2)));
        for (const SupplierRow& s : kSuppliers)
            exec(QStringLiteral("insert into Kontrahent (KontrId, NIP) values (%1, %2)")
                     .arg(QString::number(s.id), s.nip ? Sql(*s.nip) : QStringLiteral("null")));
        for (const DocumentRow& d : kDocuments) {
            exec(QStringLiteral("insert into Dok (DokId, TypDok, Aktywny, Data, MagId, Netto, Razem, NettoMag) "
                                "values (%1, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(QString::number(d.id), QString::number(d.typ), QString::number(d.aktywny), SqlDay(d.dayOffset),
                          QString::number(d.magId), QString::fromUtf8(d.netto), QString::fromUtf8(d.razem),
                          QString::fromUtf8(d.nettoMag)));
            if (d.kontrId) exec(QStringLiteral("insert into DokKontr (DokId, KontrId) values (%1, %2)").arg(d.id).arg(d.kontrId));
        }
        for (const LineRow& l : kLines)
            exec(QStringLiteral("insert into PozDok (DokId, Kolejnosc, TowId, IloscPlus, IloscMinus, CenaPoRab, CenaMag, "
                                "Stawka, Wartosc, TypPoz) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0)")
                     .arg(QString::number(l.dokId), QString::number(l.kolejnosc), QString::number(l.towId),
                          QString::fromUtf8(l.plus), QString::fromUtf8(l.minus), QString::fromUtf8(l.cenaPoRab),
                          QString::fromUtf8(l.cenaMag), QString::number(l.stawka), QString::fromUtf8(l.wartosc)));
        for (const StockRow& s : kStock)
            exec(QStringLiteral("insert into Istw (MagId, TowId, StanMag) values (%1, %2, %3)").arg(s.magId).arg(s.towId).arg(QString::fromUtf8(s.stan)));
        for (const PluRow& p : kPlus)
            exec(QStringLiteral("insert into KodDod (TowId, Kolejnosc, PrefPLU) values (%1, %2, %3)").arg(p.towId).arg(p.kolejnosc).arg(p.prefPlu));
        for (const RegisterRow& k : kRegisters)
            exec(QStringLiteral("insert into Kasa (KasaId, MagId) values (%1, %2)").arg(k.id).arg(k.magId));
        for (const ReceiptRow& r : kReceipts)
            exec(QStringLiteral("insert into Paragon (KasaId, DataCzas, Aktywny, TypPar, IloscPoz) values (%1, %2, %3, %4, %5)")
                     .arg(QString::number(r.kasaId),
                          QStringLiteral("'%1 %2'").arg(kDay.addDays(r.dayOffset).toString(Qt::ISODate), QString::fromUtf8(r.time)),
                          QString::number(r.aktywny), QString::number(r.typPar), QString::number(r.iloscPoz)));
    }

    Expectation Expect(const TDailyFileSettings& s, int todayOffset) const {
        Expectation e;
        e.flags = s.Zgody;
        e.magId = s.MagId;
        e.todayOffset = todayOffset;
        e.code = s.KodSklepu;
        e.fileName = QStringLiteral("PSHD_%1_HD0001_20240305_060708%2.DAT")
                         .arg(s.KodSklepu, s.MagId < 0 ? QString() : QStringLiteral("_Mag%1").arg(s.MagId));
        e.folder = folder_.path();
        e.start = kStart;
        e.end = kStart + 1 / 86400.0;
        e.version = s.Wersja;
        GetOsName(e.osName);
        return e;
    }

    QTemporaryDir folder_;
    QStringList log_;
    int ticks_ = 0;
    std::unique_ptr<TDailyFileWriter> writer_;
};

struct GoldenCase {
    const char* name;
    int flagOff;      // -1: all ten on
    int magId;        // -1: the whole store
    int todayOffset;  // days from the data day to the day of the build
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class DailyFileGolden : public DailyFileTest, public testing::WithParamInterface<GoldenCase> {};

TEST_P(DailyFileGolden, MatchesTheFileTheRulesMakeOfTheRows) {
    Seed();
    TZgody flags = AllFlags();
    if (GetParam().flagOff >= 0) flags[GetParam().flagOff] = 0;
    const TDailyFileSettings settings = Settings(flags, GetParam().magId);
    const Expectation expectation = Expect(settings, GetParam().todayOffset);

    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(GetParam().todayOffset)), settings);

    ASSERT_TRUE(result.Ok) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.Path, folder_.filePath(expectation.fileName));
    EXPECT_EQ(Files(), QStringList{expectation.fileName});
    const QByteArray written = Read(result.Path);
    const QByteArray expected = ExpectedFile(expectation);
    EXPECT_EQ(written.toStdString(), expected.toStdString());
    EXPECT_EQ(log_, QStringList{QStringLiteral("Wygenerowano plik raportu za dzień 05.03.2024")});
}

INSTANTIATE_TEST_SUITE_P(
    Flags, DailyFileGolden,
    testing::Values(GoldenCase{"AllFlags", -1, -1, 1}, GoldenCase{"NoSalePrice", zgCenySp, -1, 1},
                    GoldenCase{"NoStockQuantity", zgIlwMag, -1, 1}, GoldenCase{"NoStockValue", zgWartwMag, -1, 1},
                    GoldenCase{"NoPurchaseValue", zgDzWartZakwCenZak, -1, 1},
                    GoldenCase{"NoSalesAtCost", zgDzWartSprzwCenZak, -1, 1},
                    GoldenCase{"NoSalesAtSalePrices", zgDzWartSprzwCenSprz, -1, 1},
                    GoldenCase{"NoReceiptCount", zgDzLPar, -1, 1}, GoldenCase{"NoAverageLines", zgSrLPLUnaPar, -1, 1},
                    GoldenCase{"NoAverageReceipt", zgSrWartPar, -1, 1},
                    GoldenCase{"NoSupplierTaxNumber", zgNIPKontrPar, -1, 1},
                    GoldenCase{"PerStoreWarehouse1", -1, 1, 1}, GoldenCase{"PerStoreWarehouse2", -1, 2, 1},
                    GoldenCase{"SevenDaysBack", -1, -1, 7}, GoldenCase{"EightDaysBackHasNoStock", -1, -1, 8}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST_F(DailyFileTest, AnotherSourceOfDataKeepsNameAndFormat) {
    // A head office reads one shop's data into a file named without a warehouse: here the store's queries of
    // warehouse 2 stand in for that source.
    Seed();
    Writer().SetQueries(std::make_unique<TStoreDailyFileQueries>(2));
    const TDailyFileSettings settings = Settings();
    Expectation expectation = Expect(settings, 1);
    expectation.magId = 2;
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(QFileInfo(result.Path).fileName(), QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT"));
    EXPECT_EQ(Read(result.Path).toStdString(), ExpectedFile(expectation).toStdString());
}

// The file with every consent given, as bytes worked out by hand from the rows above (daily_file_all_consents.dat:
// TOW lines in UTF-8, every other line in code page 1250, CR LF after each). Only the machine's name and the
// export folder differ between runs; the literal file holds <OS_NAME> and <SCIEZKA_EXP> in their places. Both the
// writer and the model that derives what each flag changes must give these bytes, so a rule misread the same
// way in both is caught. Values worth a second look:
// - TOW: the "|" of a name or group becomes "/"; the PKWiU is cut to 20 characters; goods 3 (no unit row) and
//   4 (no group row) count in IL_TOW (5) without a TOW line.
// - SPR|1: sold 2 + 1, returned 1, and the return line counts among the lines (3). SPR|3: exempt rate, no VAT
//   on the price.
// - ZAK|1234567890|1: bought 10, returned 2 to the same supplier under another spelling of its number; the
//   second supplier apart; ZAK||2: a supplier without a tax number.
// - MAG: the four goods with stock above zero (IL_MAG 4).
// - BIZ: receipts are one kept as a document and two of the registers (the one at the next midnight is the
//   next day's).
TEST_F(DailyFileTest, AllConsentsFileIsTheLiteralFile) {
    QByteArray literal = Read(TestSourceDir() + QStringLiteral("/exporters/service_engine/tests/daily_file_all_consents.dat"));
    ASSERT_FALSE(literal.isEmpty());
    QString os;
    GetOsName(os);
    literal.replace("<OS_NAME>", os.toUtf8()).replace("<SCIEZKA_EXP>", folder_.path().toUtf8());

    Seed();
    const TDailyFileSettings settings = Settings();
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(Read(result.Path).toStdString(), literal.toStdString());
    EXPECT_EQ(ExpectedFile(Expect(settings, 1)).toStdString(), literal.toStdString());
}

TEST_F(DailyFileTest, EmptyDayGivesHeadersAndZeroTotals) {
    TDailyFileSettings settings = Settings();
    settings.EksportDir = folder_.path();
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings);
    ASSERT_TRUE(result.Ok);
    QString os;
    GetOsName(os);
    const QByteArray expected =
        "INFO_N|NAZWA_PLIKU|KOD_SKLEPU|DATA_DANYCH|DATA_GENER_S|DATA_GENER_Z|WERSJA|KOD_ZRODLA|IL_TOW|IL_ZAK|IL_SPR|"
        "IL_MAG|IL_BIZ|OS_NAME|SCIEZKA_EXP|DANE_EXP|\r\n"
        "INFO|PSHD_1234_HD0001_20240305_060708|1234|2024-03-05|2024-03-06:06:07:08|2024-03-06:06:07:09|1.2.3.4|ORX|0|0|"
        "0|0|1|" + os.toUtf8() + "|" + folder_.path().toUtf8() + "|1111111111|\r\n"
        "TOW_N|ID_TOW|EAN|PLU|NAZWA|KOD_JM|ST_VAT|NR_GR|NAZWA_GR|PKWIU|\r\n"
        "SPR_N|ID_TOW|EAN|ILOSC_S|CENA_S|WART_S_CZ|WART_S_CS|ILOSC_PAR|\r\n"
        "ZAK_N|NIP|ID_TOW|EAN|ILOSC_Z|CENA_Z|WART_Z_CZ|\r\n"
        "MAG_N|ID_TOW|EAN|ILOSC_M|WART_M_CZ|\r\n"
        "BIZ_N|WART_Z_CZ|WART_S_CZ|WART_S_CS|ILOSC_PAR|ILOSC_SRPLU|WART_SRPAR|\r\n"
        "BIZ|0.000|0.000|0.000|0|0|0.000|\r\n";
    EXPECT_EQ(Read(result.Path).toStdString(), expected.toStdString());
    EXPECT_EQ(QFileInfo(result.Path).fileName(), QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT"));
}

TEST_F(DailyFileTest, OnlyTheReceiptCountFlagLeavesTheOtherTotalsZero) {
    Seed();
    TZgody flags{};
    flags[zgDzLPar] = 1;
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), Settings(flags));
    ASSERT_TRUE(result.Ok);
    EXPECT_TRUE(Read(result.Path).endsWith("BIZ|0.000|0.000|0.000|3|0|0.000|\r\n"));
}

TEST_F(DailyFileTest, NumbersKeepThePointInACommaLocale) {
    Seed();
    const TDailyFileSettings settings = Settings();
    const QByteArray expected = ExpectedFile(Expect(settings, 1));
    QTemporaryDir locales;
    if (!UseCommaLocale(locales)) {
        RestoreCLocale();
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings);
    RestoreCLocale();
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(Read(result.Path).toStdString(), expected.toStdString());
}

TEST_F(DailyFileTest, ReceiptAtMidnightBelongsToOneDayOnly) {
    exec("insert into Kasa (KasaId, MagId) values (1, 1)");
    exec("insert into Paragon (KasaId, DataCzas, IloscPoz) values (1, '2024-03-05 00:00:00', 2), "
         "(1, '2024-03-06 00:00:00', 4)");
    QStringList totals;
    for (const QDate day : {QDate(2024, 3, 4), QDate(2024, 3, 5), QDate(2024, 3, 6)}) {
        const TDailyFileResult result = Writer().Build(DateTimeFromQDate(day), DateTimeFromQDate(day.addDays(1)), Settings());
        ASSERT_TRUE(result.Ok);
        totals << QString::fromLatin1(Read(result.Path).split('\n').at(7).trimmed());
    }
    EXPECT_EQ(totals, (QStringList{QStringLiteral("BIZ|0.000|0.000|0.000|0|0|0.000|"),
                                   QStringLiteral("BIZ|0.000|0.000|0.000|1|2|0.000|"),
                                   QStringLiteral("BIZ|0.000|0.000|0.000|1|4|0.000|")}));
}

struct FailureCase {
    const char* name;
    const char* sabotage;  // SQL that makes one statement of the build fail
    const char* logged;    // what the log names
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DailyFileFailure : public DailyFileTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DailyFileFailure, FailsTheBuildNamesTheQueryAndLeavesNoFile) {
    Seed();
    exec(QString::fromUtf8(GetParam().sabotage));
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), Settings());
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Path.isEmpty());
    EXPECT_TRUE(Files().isEmpty()) << Files().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(log_.size(), 2) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Błąd (%1): ").arg(QString::fromUtf8(GetParam().logged)))) << log_[0].toStdString();
    EXPECT_EQ(log_[1], QStringLiteral("Wygenerowanie pliku za dzień 05.03.2024 nie powiodło się"));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, DailyFileFailure,
    testing::Values(FailureCase{"Sales", "alter table PozDok rename column CenaMag to CenaMagX", "zapytanie o sprzedaż dnia"},
                    FailureCase{"Purchases", "alter table DokKontr rename to DokKontrX", "zapytanie o zakupy dnia"},
                    FailureCase{"Goods", "alter table Asort rename to AsortX", "zapytanie o towary"},
                    FailureCase{"Stock", "alter table Istw rename to IstwX", "zapytanie o stany magazynowe"},
                    FailureCase{"Plu", "alter table KodDod rename to KodDodX", "zapytanie o PLU towarów"},
                    FailureCase{"Receipts", "alter table Paragon rename column TypPar to TypParX",
                                "zapytanie sekcji BIZ „paragony kas”"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DailyFileTest, StockNotQueriedForAnOldDayIsNoFailure) {
    Seed();
    exec("alter table Istw rename to IstwX");
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(8)), Settings());
    EXPECT_TRUE(result.Ok) << log_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DailyFileTest, ChainCodeThatIsAPathIsRefusedAndNothingIsWritten) {
    QTemporaryDir parent;
    const QString exportDir = parent.filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(exportDir));
    for (const char* code : {"../x", "a/b", "..", "a\\b", "*", "k?d", "[1]", ""}) {
        log_.clear();
        TDailyFileSettings settings = Settings();
        settings.EksportDir = exportDir;
        settings.KodSklepu = QString::fromUtf8(code);
        EXPECT_FALSE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings).Ok) << code;
        ASSERT_EQ(log_.size(), 1) << code;
        EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Nieprawidłowy kod sieci „%1”").arg(EscapeForLog(QString::fromUtf8(code))))) << log_[0].toStdString();
    }
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("export")});
    EXPECT_TRUE(QDir(exportDir).isEmpty());
}

TEST_F(DailyFileTest, FileCarriesItsOwnNameOnlyWhenComplete) {
    QStringList seenWhileBuilding;
    Writer().SetProgress([&](int, const QString&) {
        if (seenWhileBuilding.isEmpty())
            seenWhileBuilding = QDir(folder_.path()).entryList({QStringLiteral("PSHD_*")}, QDir::Files);
    });
    const TDailyFileResult result = Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), Settings());
    ASSERT_TRUE(result.Ok);
    const QString name = QFileInfo(result.Path).fileName();
    EXPECT_EQ(seenWhileBuilding, QStringList{name + QString::fromLatin1(kBuildSuffix)});
    EXPECT_EQ(QDir(folder_.path()).entryList({QStringLiteral("PSHD_*")}, QDir::Files), QStringList{name});
}

TEST_F(DailyFileTest, ChainCodeTooLongForAFileNameSaysSo) {
    TDailyFileSettings settings = Settings();
    settings.KodSklepu = QString(250, QLatin1Char('k'));
    EXPECT_FALSE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings).Ok);
    ASSERT_EQ(log_.size(), 1);
    EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Nazwa pliku za dzień 05.03.2024 byłaby za długa dla systemu plików ("))) << log_[0].toStdString();
    EXPECT_TRUE(QDir(folder_.path()).entryList({QStringLiteral("PSHD_*")}, QDir::Files).isEmpty());
}

TEST_F(DailyFileTest, MissingFolderIsLoggedByTheServiceAndShownByAWindow) {
    TDailyFileSettings settings = Settings();
    settings.EksportDir = folder_.filePath(QStringLiteral("brak/"));
    EXPECT_FALSE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings).Ok);
    EXPECT_EQ(log_, QStringList{QStringLiteral("Nie znaleziono katalogu ") + folder_.filePath(QStringLiteral("brak"))});

    log_.clear();
    QStringList shown;
    Writer().SetAlert([&shown](const QString& text, const QString& caption) { shown << caption + QLatin1Char(':') + text; });
    EXPECT_FALSE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings).Ok);
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("UWAGA:Nie znaleziono katalogu ") + folder_.filePath(QStringLiteral("brak"))});
}

TEST_F(DailyFileTest, FileThatCannotBeOpenedIsLogged) {
    // A folder already stands where the file would be built.
    const QString path = folder_.filePath(QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT"));
    ASSERT_TRUE(QDir().mkpath(path + kBuildSuffix));
    EXPECT_FALSE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), Settings()).Ok);
    EXPECT_EQ(log_, QStringList{QStringLiteral("Błąd otwarcia pliku ") + path +
                                QStringLiteral("\nByć może plik jest używany przez inną aplikację.")});
}

TEST_F(DailyFileTest, ExistingFileOfTheSameNameIsEmptiedFirst) {
    const QString path = folder_.filePath(QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    ASSERT_TRUE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), Settings()).Ok);
    EXPECT_LT(Read(path).size(), 1000);
    EXPECT_TRUE(Read(path).startsWith("INFO_N|"));
    EXPECT_TRUE(Read(path).endsWith("BIZ|0.000|0.000|0.000|0|0|0.000|\r\n"));
}

TEST_F(DailyFileTest, HeadOfficeLogNamesTheShopAndProgressFollowsTheSteps) {
    TDailyFileSettings settings = Settings();
    settings.NazwaSklepu = QStringLiteral("Centrala");
    QStringList progress;
    Writer().SetProgress([&progress](int position, const QString& text) {
        progress << QStringLiteral("%1 %2").arg(position).arg(text.isNull() ? QStringLiteral("-") : text);
    });
    ASSERT_TRUE(Writer().Build(DateTimeFromQDate(kDay), DateTimeFromQDate(kDay.addDays(1)), settings).Ok);
    EXPECT_EQ(log_, QStringList{QStringLiteral("Wygenerowano plik raportu ze sklepu Centrala za dzień 05.03.2024")});
    EXPECT_EQ(progress, (QStringList{QStringLiteral("-1 Zbieranie informacji o sprzedaży"),
                                     QStringLiteral("10 Zbieranie informacji o zakupach"),
                                     QStringLiteral("20 Zbieranie informacji o towarach"),
                                     QStringLiteral("30 Zbieranie informacji o stanach magazynowych"),
                                     QStringLiteral("40 Sekcja TOW"), QStringLiteral("50 -"),
                                     QStringLiteral("60 Sekcja SPR"), QStringLiteral("70 Sekcja ZAK"),
                                     QStringLiteral("80 Sekcja MAG_N"), QStringLiteral("90 Sekcja BIZ"),
                                     QStringLiteral("100 -")}));
}

}  // namespace
