// library/common/tests/price_modifiers_test.cpp
#include "library/common/prices/price_modifiers.h"

#include "library/base/errors/wd_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// Test names from the cases' own names.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

constexpr long double kNone = std::numeric_limits<long double>::quiet_NaN();

// What one computation leaves: its result flag (when it has one), the value read back and, for price operations,
// the price it gave.
struct Outcome {
    bool ok = true;
    long double value = 0;
};

struct ValueCase {
    const char* name;
    std::function<Outcome()> run;
    bool ok;
    long double value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

template <typename M>
Outcome Set(M m, long double v) {
    const bool ok = m.UstawWartosc(v);
    return {ok, m.PobierzWartosc()};
}

template <typename M>
Outcome Switch(M m, long double v, bool toMarkup) {
    m.UstawWartosc(v);
    m.UstawTrybNarzutu(toMarkup);
    return {true, m.PobierzWartosc()};
}

template <typename M>
Outcome FromPrices(M m, long double finalPrice, long double basePrice) {
    const bool ok = m.PoliczZCen(finalPrice, basePrice);
    return {ok, m.PobierzWartosc()};
}

template <typename M>
Outcome Stored(M m, const char* text) {
    m.UstawWartosc(0.3L);  // replaced even by an unreadable text
    m.UstawZKonfiguracji(QString::fromUtf8(text));
    return {true, m.PobierzWartosc()};
}

template <typename M>
Outcome Price(M m, long double v, const std::function<long double(const M&)>& apply) {
    m.UstawWartosc(v);
    return {true, apply(m)};
}

Outcome NetMargin(qint16 rate, long double sale, long double purchase) {
    TORXMarzaNB m;
    const bool ok = m.PoliczZCen(rate, sale, purchase);
    return {ok, m.PobierzWartosc()};
}

// A tolerance with its fraction and amount, read by `read`.
Outcome Tolerance(long double margin, long double amount, long double (*read)(const TORXMarginesZmianyCen&)) {
    TORXMarginesZmianyCen m;
    m.UstawWartosc(margin);
    m.UstawKwote(amount);
    return {true, read(m)};
}

Outcome Fit(long double margin, long double amount, long double price, bool lower, bool upper, bool gross,
            qint16 rate) {
    TORXMarginesZmianyCen m;
    m.UstawWartosc(margin);
    m.UstawKwote(amount);
    const bool moved = m.DopasujCene(price, lower, gross, rate, upper, 10.00L);
    EXPECT_EQ(m.CzyCenaWMarginesie(lower, upper, gross, rate, price, 10.00L), true) << "a fitted price lies inside";
    return {moved, price};
}

class ModifierValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ModifierValue, IsRoundedClampedAndReported) {
    const ValueCase& c = GetParam();
    const Outcome o = c.run();
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierValue,
    testing::Values(
        ValueCase{"MarginClampsAboveRange", [] { return Set(TORXMarza(0), 1.5L); }, false, 0.9999L},
        ValueCase{"MarkupTakesOneAndAHalf", [] { return Set(TORXMarza(1), 1.5L); }, true, 1.5L},
        ValueCase{"RoundsToFourPlaces", [] { return Set(TORXMarza(1), 0.123456L); }, true, 0.1235L},
        ValueCase{"MarkupFloor", [] { return Set(TORXNarzutNocny(1), -1); }, false, -0.9999L},
        ValueCase{"MarginFloor", [] { return Set(TORXRabatHurtowy(0), -2e6L); }, false, -999999.9999L},
        ValueCase{"DiscountWithoutSurchargeFloor", [] { return Set(TORXRabatKontrahenta(false, false), -0.1L); },
                  false, 0},
        ValueCase{"DiscountWithSurcharge", [] { return Set(TORXRabatKontrahenta(true, false), -0.1L); }, true,
                  -0.1L},
        ValueCase{"QuantityDiscountCeiling", [] { return Set(TORXRabatIlosciowy(), 1); }, false, 0.9999L},
        ValueCase{"MeatLossFloor", [] { return Set(TORXStratyMiesa(), -0.01L); }, false, 0},
        ValueCase{"ToleranceCeiling", [] { return Set(TORXMarginesZmianyCen(), 1.2L); }, false, 1},
        ValueCase{"MarginToMarkup", [] { return Switch(TORXMarza(0), 0.2L, true); }, true, 0.25L},
        ValueCase{"MarkupToMargin", [] { return Switch(TORXMarza(1), 0.25L, false); }, true, 0.2L},
        ValueCase{"LargestMarkupToMargin", [] { return Switch(TORXMarza(1), 999999.9999L, false); }, true,
                  0.9999L},
        ValueCase{"SameKindKeepsValue", [] { return Switch(TORXMarza(1), 0.3L, true); }, true, 0.3L},
        ValueCase{"ZeroFinalPriceCountsAsOneGrosz", [] { return FromPrices(TORXMarza(0), 0, 5); }, false, -499},
        ValueCase{"ZeroBasePriceCountsAsOneGrosz", [] { return FromPrices(TORXMarza(1), 5, 0); }, false, 499},
        ValueCase{"SaleOverPurchaseAsMargin", [] { return FromPrices(TORXMarza(0), 12.50L, 10.00L); }, true, 0.2L},
        ValueCase{"SaleOverPurchaseAsMarkup", [] { return FromPrices(TORXMarza(1), 12.50L, 10.00L); }, true, 0.25L},
        ValueCase{"HugeMarkupClamped", [] { return FromPrices(TORXMarza(1), 1e9L, 0.01L); }, false, 999999.9999L},
        ValueCase{"WholesaleBelowRetail",
                  [] {
                      TORXRabatHurtowy m(0);
                      const bool ok = m.PoliczZCen(8.00L, 10.00L);
                      return Outcome{ok, m.PobierzWartosc()};
                  },
                  true, 0.2L},
        ValueCase{"NightOverRetail",
                  [] {
                      TORXNarzutNocny m(1);
                      const bool ok = m.PoliczZCen(11.00L, 10.00L);
                      return Outcome{ok, m.PobierzWartosc()};
                  },
                  true, 0.1L},
        ValueCase{"ContractorDiscountFromPrices",
                  [] {
                      TORXRabatKontrahenta m(false, false);
                      const bool ok = m.PoliczZCen(10.00L, 9.00L);
                      return Outcome{ok, m.PobierzWartosc()};
                  },
                  true, 0.1L},
        ValueCase{"StoredHundredthsOfPercent", [] { return Stored(TORXMarza(1), "1250"); }, true, 0.125L},
        ValueCase{"StoredUnreadableIsZero", [] { return Stored(TORXMarza(1), "abc"); }, true, 0},
        ValueCase{"StoredBeyondRangeClamped", [] { return Stored(TORXRabatIlosciowy(), "20000"); }, true, 0.9999L},
        ValueCase{"StoredNegativeKeepsItsSign", [] { return Stored(TORXRabatKontrahenta(true, true), "-500"); }, true,
                  -0.05L},
        ValueCase{"NetMargin", [] { return NetMargin(2300, 10.00L, 8.00L); }, true, 0.1626L},
        ValueCase{"NetMarginZeroSale", [] { return NetMargin(2300, 0, 8.00L); }, false, -800},
        ValueCase{"NetMarginExemptRate", [] { return NetMargin(-1, 10.00L, 8.00L); }, true, 0.2L},
        ValueCase{"SalePrice",
                  [] {
                      return Price<TORXMarza>(TORXMarza(0), 0.2L,
                                              [](const TORXMarza& m) { return m.CenaSprzedazy(8); });
                  },
                  true, 10},
        ValueCase{"WholesalePriceOfMarkup",
                  [] {
                      return Price<TORXRabatHurtowy>(TORXRabatHurtowy(1), 0.25L,
                                                     [](const TORXRabatHurtowy& m) { return m.CenaHurtowa(12.5L); });
                  },
                  true, 10},
        ValueCase{"NightPriceOfMargin",
                  [] {
                      return Price<TORXNarzutNocny>(TORXNarzutNocny(0), 0.2L,
                                                    [](const TORXNarzutNocny& m) { return m.CenaNocna(8); });
                  },
                  true, 10},
        ValueCase{"PriceBeforeDiscount",
                  [] {
                      return Price<TORXRabatKontrahenta>(
                          TORXRabatKontrahenta(false, false), 0.2L,
                          [](const TORXRabatKontrahenta& m) { return m.CenaPrzedRabatem(8); });
                  },
                  true, 10},
        ValueCase{"PriceAfterDiscount",
                  [] {
                      return Price<TORXRabatKontrahenta>(
                          TORXRabatKontrahenta(false, false), 0.2L,
                          [](const TORXRabatKontrahenta& m) { return m.OdliczOdCeny(10); });
                  },
                  true, 8},
        ValueCase{"GrossDiscountBackToNet",
                  [] {
                      return Price<TORXRabatKontrahenta>(
                          TORXRabatKontrahenta(false, false), 0.1L,
                          [](const TORXRabatKontrahenta& m) { return m.CenaPoRabacieBrutto(2300, 10.00L); });
                  },
                  true, 9},
        ValueCase{"GrossPriceBeforeDiscount",
                  [] {
                      return Price<TORXRabatKontrahenta>(
                          TORXRabatKontrahenta(false, false), 0.1L,
                          [](const TORXRabatKontrahenta& m) { return m.CenaPrzedRabatemBrutto(2300, 9.00L); });
                  },
                  true, 10},
        ValueCase{"ExemptDiscountOnNetRounded",
                  [] {
                      return Price<TORXRabatKontrahenta>(
                          TORXRabatKontrahenta(false, false), 0.1L,
                          [](const TORXRabatKontrahenta& m) { return m.CenaPoRabacieBrutto(-1, 10.555L); });
                  },
                  true, 9.50L},
        ValueCase{"ToleranceLowerBound",
                  [] {
                      return Tolerance(0.1L, 0.5L, [](const TORXMarginesZmianyCen& m) { return m.DolnaGranica(10); });
                  },
                  true, 8.5L},
        ValueCase{"ToleranceUpperBound",
                  [] {
                      return Tolerance(0.1L, 0.5L, [](const TORXMarginesZmianyCen& m) { return m.GornaGranica(10); });
                  },
                  true, 11.5L},
        ValueCase{"NegativeAmountStoredAsZero",
                  [] { return Tolerance(0, -3, [](const TORXMarginesZmianyCen& m) { return m.PobierzKwote(); }); },
                  true, 0},
        ValueCase{"AmountKeptToHundredths",
                  [] { return Tolerance(0, 0.456L, [](const TORXMarginesZmianyCen& m) { return m.PobierzKwote(); }); },
                  true, 0.46L},
        ValueCase{"PriceBelowLowerBoundMoved", [] { return Fit(0.1L, 0.5L, 8.00L, true, false, false, 0); }, true,
                  8.50L},
        ValueCase{"PriceInsideLowerBoundUntouched", [] { return Fit(0.1L, 0.5L, 9.004L, true, false, false, 0); },
                  false, 9.004L},
        ValueCase{"PriceAboveUpperBoundMoved", [] { return Fit(0.1L, 0.5L, 12.00L, false, true, false, 0); }, true,
                  11.50L},
        ValueCase{"UpperBoundNotAsked", [] { return Fit(0.1L, 0.5L, 12.00L, true, false, false, 0); }, false,
                  12.00L},
        ValueCase{"PriceOnTheBoundStays", [] { return Fit(0.1L, 0, 9.00L, true, true, false, 0); }, false, 9.00L},
        // Gross: reference 12.30, lower bound 11.07, net 8.00 is 9.84 gross, moved to 11.07 gross = 9.00 net.
        ValueCase{"GrossPriceMovedAndNetAgain", [] { return Fit(0.1L, 0, 8.00L, true, true, true, 2300); }, true,
                  9.00L}),
    CaseName<ValueCase>);

TEST(Modifiers, FittedGrossPriceIsNetWithoutRounding) {
    TORXMarginesZmianyCen m;
    m.UstawWartosc(0.1L);
    long double price = 8.00L;
    ASSERT_TRUE(m.DopasujCene(price, true, true, 800, false, 10.00L));
    // Reference 10.80 gross, bound 9.72 gross, back to net 9.72 / 1.08.
    EXPECT_EQ(price, 9.72L / 1.08L);
    EXPECT_FALSE(m.CzyCenaWMarginesie(true, false, true, 800, 8.00L, 10.00L));
}

// --- texts -----------------------------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::function<QString()> text;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

template <typename M>
M Holding(M m, long double v) {
    m.UstawWartosc(v);
    return m;
}

class ModifierText : public testing::TestWithParam<TextCase> {};

TEST_P(ModifierText, ShowsThePercentage) { EXPECT_EQ(GetParam().text(), QString::fromUtf8(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierText,
    testing::Values(
        TextCase{"WithPercent", [] { return Holding(TORXMarza(1), 0.125L).JakoTekstZProcentem(); }, "12,5 %"},
        TextCase{"Plain", [] { return Holding(TORXMarza(1), 0.1235L).JakoTekst(); }, "12,35"},
        TextCase{"Whole", [] { return Holding(TORXMarza(1), 0.25L).JakoTekst(); }, "25"},
        TextCase{"TwoPlaces", [] { return Holding(TORXMarza(1), 0.25L).JakoTekstDwaMiejsca(); }, "25,00"},
        TextCase{"ShownNegative",
                 [] { return Holding(TORXRabatKontrahenta(false, true), 0.05L).JakoTekstZProcentem(); }, "-5 %"},
        TextCase{"ZeroNeverNegative",
                 [] { return Holding(TORXRabatKontrahenta(false, true), 0).JakoTekstDwaMiejsca(); }, "0,00"},
        TextCase{"FormatZeroHidden", [] { return Holding(TORXMarza(1), 0).JakoTekstFormat(2, false, true); }, ""},
        TextCase{"FormatTinyHidden",
                 [] { return Holding(TORXMarza(1), 0.00004L).JakoTekstFormat(2, false, true); }, ""},
        TextCase{"FormatDecimalsHeldToTwo",
                 [] { return Holding(TORXMarza(1), 0).JakoTekstFormat(5, true, false); }, "0,00"},
        TextCase{"FormatNoDecimals",
                 [] { return Holding(TORXMarza(1), 0.1255L).JakoTekstFormat(0, false, true); }, "13 %"},
        TextCase{"FormatNegativeShown",
                 [] { return Holding(TORXRabatKontrahenta(false, true), 0.1L).JakoTekstFormat(1, false, false); },
                 "-10,0"}),
    CaseName<TextCase>);

// --- typed percentages ------------------------------------------------------------------------------------------

struct TypedCase {
    const char* name;
    std::function<void(const QString&, long double&, QString&)> type;  // types, reads back the value and range
    const char* text;
    long double value;  // the value after typing; kNone: refused, the earlier 0.3 (or 0.03) stays
    const char* range;  // the range text of the refusal
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

template <typename M>
std::function<void(const QString&, long double&, QString&)> Typing(std::function<M()> make) {
    return [make](const QString& text, long double& value, QString& range) {
        M m = make();
        m.UstawWartosc(m.CzyWartoscUjemna() ? 0.03L : 0.3L);
        try {
            m.UstawZTekstu(text);
        } catch (const EORXWDError& e) {
            EXPECT_EQ(e.MacCode(), 2402);
            EXPECT_EQ(e.MacMessage(), QStringLiteral("Błąd wprowadzania wartości marży, narzutu albo rabatu"));
            range = e.GetTekstDodatkowy();
        }
        value = m.PobierzWartosc();
    };
}

const auto kMarkup = Typing<TORXMarza>([] { return TORXMarza(1); });
const auto kMargin = Typing<TORXMarza>([] { return TORXMarza(0); });
const auto kShownNegative = Typing<TORXRabatKontrahenta>([] { return TORXRabatKontrahenta(false, true); });
const auto kQuantity = Typing<TORXRabatIlosciowy>([] { return TORXRabatIlosciowy(); });
const auto kMeat = Typing<TORXStratyMiesa>([] { return TORXStratyMiesa(); });
const auto kTolerance = Typing<TORXMarginesZmianyCen>([] { return TORXMarginesZmianyCen(); });

class TypedPercentage : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedPercentage, IsStoredOrRefusedWithTheRange) {
    const TypedCase& c = GetParam();
    long double value = 0;
    QString range;
    c.type(QString::fromUtf8(c.text), value, range);
    if (std::isnan(c.value)) {
        EXPECT_EQ(range, QString::fromUtf8(c.range));
        EXPECT_TRUE(value == 0.3L || value == 0.03L) << "the value before typing stays";
    } else {
        EXPECT_EQ(range, QString());
        EXPECT_EQ(value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedPercentage,
    testing::Values(
        TypedCase{"Markup", kMarkup, "12,5", 0.125L, ""},
        TypedCase{"PointTaken", kMarkup, " 7.25 ", 0.0725L, ""},
        TypedCase{"RoundedToHundredthsOfPercent", kMarkup, "12,345", 0.1235L, ""},
        TypedCase{"UnreadableRefused", kMarkup, "abc", kNone, "Dopuszczalny zakres:\r\n-99,99 % .. 99999999,99 %"},
        TypedCase{"EmptyRefused", kMarkup, "", kNone, "Dopuszczalny zakres:\r\n-99,99 % .. 99999999,99 %"},
        TypedCase{"MarginOfHundredRefused", kMargin, "100", kNone,
                  "Dopuszczalny zakres:\r\n-99999999,99 % .. 99,99 %"},
        TypedCase{"NegativeShownTypedNegative", kShownNegative, "-5", 0.05L, ""},
        TypedCase{"NegativeShownTypedPositiveRefused", kShownNegative, "5", kNone,
                  "Dopuszczalny zakres:\r\n-99,99 % .. 0 %"},
        TypedCase{"NegativeShownZero", kShownNegative, "0", 0, ""},
        TypedCase{"QuantityDiscountRefusesHundred", kQuantity, "100", kNone,
                  "Dopuszczalny zakres:\r\n0 % .. 99,99 %"},
        TypedCase{"MeatLossRefusesHundred", kMeat, "100", kNone, "Dopuszczalny zakres:\r\n0 % .. 99,99 %"},
        TypedCase{"MeatLossRefusesNegative", kMeat, "-1", kNone, "Dopuszczalny zakres:\r\n0 % .. 99,99 %"},
        TypedCase{"ToleranceTakesHundred", kTolerance, "100", 1, ""},
        TypedCase{"ToleranceRefusesMore", kTolerance, "100,01", kNone, "Dopuszczalny zakres:\r\n0 % .. 100 %"}),
    CaseName<TypedCase>);

TEST(Modifiers, UnreadableTypedTextCarriesTheParsersError) {
    TORXMarza m(1);
    try {
        m.UstawZTekstu(QStringLiteral("12x"));
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2402);
        EXPECT_NE(e.Inner(), nullptr);
    }
}

TEST(Modifiers, RangeRefusalCarriesNoCause) {
    TORXRabatIlosciowy m;
    try {
        m.UstawZTekstu(QStringLiteral("100"));
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.Inner(), nullptr);
    }
}

}  // namespace
