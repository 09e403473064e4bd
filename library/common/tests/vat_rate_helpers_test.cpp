// library/common/tests/vat_rate_helpers_test.cpp
#include "library/common/helpers/vat_rate_helpers.h"

#include "library/base/errors/wd_error.h"
#include "platform/foundation/data_set.h"
#include "platform/testing/database_test.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class VatRateTexts : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct ShownCase {
    int rate;
    bool withPercent;
    const char* text;
};

TEST_F(VatRateTexts, RatesAreShownHeldWithinTheRange) {
    const ShownCase cases[] = {
        {2300, false, "23"}, {550, false, "5,5"},  {5, false, "0,05"}, {2300, true, "23 %"},
        {0, false, "0"},     {0, true, "0 %"},     {-1, true, "ZW"},    {-5, false, "ZW"},
        {12000, false, "100"}, {10000, true, "100 %"},
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(StawkaVatNaTekst(c.rate, c.withPercent), QString::fromUtf8(c.text)) << c.rate;
}

// The rate a typed text gives, or 0 with the error code it raises.
struct TypedCase {
    const char* text;
    bool fractional;
    int rate;
    int error;
};

TEST_F(VatRateTexts, TypedTextsGiveTheRateOrError2401) {
    const TypedCase cases[] = {
        {" 23 % ", false, 2300, 0}, {"23%%", false, 2300, 0}, {"zw", false, -1, 0},
        {"Zwolniony", false, -1, 0}, {"ZW 23", true, -1, 0},   {"Z", false, 0, 2401},
        {"8,7", true, 870, 0},       {"8.7", true, 870, 0},      {"5,5", true, 550, 0},
        {"0", false, 0, 0},          {"100", false, 10000, 0},   {"100.1", true, 0, 2401},
        {"101", false, 0, 2401},     {"-1", false, 0, 2401},     {"-0.1", true, 0, 2401},
        {"", false, 0, 2401},        {"abc", false, 0, 2401},    {"1e5", false, 0, 2401},
    };
    for (const TypedCase& c : cases) {
        int rate = 0;
        int error = 0;
        try {
            rate = TekstNaStawkeVat(QString::fromUtf8(c.text), c.fractional);
        } catch (const EORXWDError& e) {
            error = e.MacCode();
            EXPECT_TRUE(e.GetTekstDodatkowy().isEmpty()) << c.text;
        }
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(rate, c.rate) << c.text;
    }
}

TEST(VatArithmetic, ZeroAndExemptLeaveAmountsAndGiveNoVat) {
    for (int rate : {-1, 0, -30}) {
        EXPECT_EQ(NettoNaBrutto(rate, 100), 100) << rate;
        EXPECT_EQ(BruttoNaNetto(rate, 100), 100) << rate;
        EXPECT_EQ(VatOdNetto(rate, 100), 0) << rate;
        EXPECT_EQ(VatOdBrutto(rate, 123), 0) << rate;
    }
    EXPECT_NEAR(static_cast<double>(NettoNaBrutto(2300, 100)), 123, 1e-12);
    EXPECT_NEAR(static_cast<double>(BruttoNaNetto(2300, 123)), 100, 1e-12);
    EXPECT_NEAR(static_cast<double>(VatOdNetto(2300, 100)), 23, 1e-12);
    EXPECT_NEAR(static_cast<double>(VatOdBrutto(2300, 123)), 23, 1e-12);
    EXPECT_EQ(StawkaVatDoObliczen(-1), 0);
    EXPECT_EQ(StawkaVatDoObliczen(-5), -5);
    EXPECT_EQ(StawkaVatDoObliczen(800), 800);
}

TEST(VatArithmetic, RepricingKeepsTheGrossPrice) {
    EXPECT_EQ(PrzeliczNettoDlaStawki(-1, 0, true, 10), 10);
    EXPECT_EQ(PrzeliczNettoDlaStawki(2300, 800, false, 10), 10);
    EXPECT_EQ(PrzeliczNettoDlaStawki(2300, 800, true, 0), 0);
    // 12.30 gross under 23 %, taken back under 8 %, not rounded.
    EXPECT_NEAR(static_cast<double>(PrzeliczNettoDlaStawki(2300, 800, true, 10)), 12.30 / 1.08, 1e-12);
    EXPECT_NEAR(static_cast<double>(NettoZZaokraglonymBrutto(2300, 0.8130L)), 1.00 / 1.23, 1e-12);
    EXPECT_NEAR(static_cast<double>(NettoZZaokraglonymBrutto(-1, 0.8151L)), 0.82, 1e-12);
}

struct LineCase {
    bool twoDecimals;
    bool grossBased;
    long double price;
    long double quantity;
    double net;
    double vat;
};

TEST(VatArithmetic, LineValuesTakeTheVatPerUnit) {
    const LineCase cases[] = {
        {true, true, 0.81L, 3, 2.43, 0.57},  // gross 1.00 a unit, 0.19 VAT in it
        {true, false, 0.81L, 3, 2.43, 0.57},  // 0.1863 VAT a unit rounds to 0.19
        {false, false, 0.81L, 3, 2.43, 0.5589},
        {false, true, 0.81L, 3, 2.43, 0.5589},  // gross 0.9963 a unit, 0.1863 VAT in it
    };
    for (const LineCase& c : cases) {
        long double net = -1;
        long double vat = -1;
        PoliczNettoIVat(net, vat, 2300, c.twoDecimals, c.grossBased, c.price, c.quantity);
        EXPECT_NEAR(static_cast<double>(net), c.net, 1e-9) << c.twoDecimals << c.grossBased;
        EXPECT_NEAR(static_cast<double>(vat), c.vat, 1e-9) << c.twoDecimals << c.grossBased;
    }
}

TEST(VatRateFields, CurrentAndPreviousRatesAreHeldWithinTheRange) {
    TMDataSet data;
    data.SetResult({{QStringLiteral("Stawka"), TMFieldType::ftInteger}},
                   {{QStringLiteral("20000")}, {std::nullopt}, {QStringLiteral("-5")}, {QStringLiteral("800")}});
    TMField& rate = *data.FieldByName(QStringLiteral("Stawka"));
    const int expected[] = {10000, 0, -1, 800};
    for (int row = 0; row < 4; ++row) {
        data.SetPosition(row);
        EXPECT_EQ(PobierzStawkeVat(rate), expected[row]) << row;
        EXPECT_EQ(PobierzPoprzedniaStawkeVat(rate), expected[row]) << row;
    }
    // An edited rate: the previous reading keeps the loaded value.
    data.SetPosition(0);
    rate.SetAsInteger(500);
    EXPECT_EQ(PobierzStawkeVat(rate), 500);
    EXPECT_EQ(PobierzPoprzedniaStawkeVat(rate), 10000);
}

std::vector<int> Rates(const TORXStawkiVat& set) {
    std::vector<int> out;
    for (int i = 0; i < set.GetIlosc(); ++i) out.push_back(set.GetStawka(i));
    return out;
}

TEST(VatRateSet, HandsRatesOutHighestFirstExemptLast) {
    TORXStawkiVat set;
    for (int rate : {800, 2300, -1, 500, 0}) set.Dodaj(rate);
    EXPECT_EQ(Rates(set), (std::vector<int>{2300, 800, 500, 0, -1}));
    EXPECT_EQ(set.IndeksStawki(2300), 0);
    EXPECT_EQ(set.IndeksStawki(700), -1);
    set.Usun(1);
    EXPECT_EQ(Rates(set), (std::vector<int>{2300, 500, 0, -1}));

    TORXStawkiVat held;
    held.Dodaj(12000);
    held.Dodaj(-7);
    held.Dodaj(2300);
    held.Dodaj(2300);
    EXPECT_EQ(Rates(held), (std::vector<int>{10000, 2300, -1}));
    EXPECT_TRUE(held.Zawiera(10000));
    EXPECT_FALSE(held.Zawiera(12000));

    TORXStawkiVat a;
    TORXStawkiVat b;
    EXPECT_TRUE(a.CzyRowne(b));
    for (int rate : {0, 800, 2300}) a.Dodaj(rate);
    for (int rate : {2300, 0, 800}) b.Dodaj(rate);
    EXPECT_TRUE(a.CzyRowne(b));
    b.Wyczysc();
    EXPECT_FALSE(a.CzyRowne(b));
    EXPECT_EQ(b.GetIlosc(), 0);
}

using VatRateTable = DatabaseTest;

TEST_F(VatRateTable, ReadsTheCompanyRatesBesideThoseHeld) {
    exec(QStringLiteral("insert into Vat (Stawka) values (2300), (800), (-1), (12000), (-5), (800)"));
    TORXStawkiVat set;
    set.Dodaj(500);
    set.Wczytaj(db());
    EXPECT_EQ(Rates(set), (std::vector<int>{2300, 800, 500, -1}));
}

TEST_F(VatRateTable, AFailedReadPassesOn) {
    TORXStawkiVat set;
    set.Dodaj(500);
    exec(QStringLiteral("drop table Vat"));
    EXPECT_ANY_THROW(set.Wczytaj(db()));
    EXPECT_EQ(Rates(set), (std::vector<int>{500}));
}

}  // namespace
