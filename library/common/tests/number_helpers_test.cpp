// library/common/tests/number_helpers_test.cpp
#include "library/common/helpers/number_helpers.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "platform/foundation/data_set.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EORXWDError& e) {
        return e.MacCode();
    }
    return 0;
}

// One field "X" on one loaded row with the given stored value (none: NULL).
class OneField {
public:
    explicit OneField(std::optional<QString> value) {
        data_.SetResult({{QStringLiteral("X"), TMFieldType::ftExtended}}, {{std::move(value)}});
    }
    TMField& field() { return *data_.FieldByName(QStringLiteral("X")); }

private:
    TMDataSet data_;
};

// Typed texts: the value, or the error code it raises.
struct TypedCase {
    const char* name;
    std::function<long double()> parse;
    long double value;
    int error;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedText : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, ParsesWithinTheKindsBoundsOrRaises) {
    const TypedCase& c = GetParam();
    if (c.error != 0) {
        EXPECT_EQ(CodeOf([&] { c.parse(); }), c.error);
    } else {
        EXPECT_EQ(c.parse(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedText,
    testing::Values(
        TypedCase{"QuantityTrimmed", [] { return PobierzIloscZTekstu(QStringLiteral("  12,5 \t"), 3, false); }, 12.5L, 0},
        TypedCase{"NegativeQuantityRefused", [] { return PobierzIloscZTekstu(QStringLiteral("-1"), 3, false); }, 0, 2406},
        TypedCase{"NegativeQuantityAllowed", [] { return PobierzIloscZTekstu(QStringLiteral("-1"), 3, true); }, -1, 0},
        TypedCase{"QuantityLowestBound",
                  [] { return PobierzIloscZTekstu(QStringLiteral("-9999999999.999"), 3, true); }, -9999999999.999L, 0},
        TypedCase{"QuantityNotANumber", [] { return PobierzIloscZTekstu(QStringLiteral("12a"), 3, false); }, 0, 2405},
        TypedCase{"PriceZero", [] { return PobierzCeneZTekstu(QStringLiteral("0")); }, 0, 0},
        TypedCase{"RateZeroRefused", [] { return PobierzKursZTekstu(QStringLiteral("0")); }, 0, 2406},
        TypedCase{"AmountAtUpperBound", [] { return PobierzKwoteZTekstu(QStringLiteral("9999999999,99")); },
                  9999999999.99L, 0},
        TypedCase{"AmountAboveUpperBound", [] { return PobierzKwoteZTekstu(QStringLiteral("10000000000")); }, 0, 2406},
        TypedCase{"QuantityInThousandths", [] { return PobierzIloscZTekstuTysiecznych(QStringLiteral("1500"), false); },
                  1.5L, 0},
        TypedCase{"AmountInHundredths", [] { return PobierzKwoteZTekstuSetnych(QStringLiteral("1234")); }, 12.34L, 0},
        TypedCase{"SpreadTooLarge", [] { return PobierzSpreadZTekstu(QStringLiteral("150")); }, 0, 2414},
        TypedCase{"SpreadMinusHundred", [] { return PobierzSpreadZTekstu(QStringLiteral("-100")); }, 0, 2414},
        TypedCase{"SpreadLargest", [] { return PobierzSpreadZTekstu(QStringLiteral("99.99")); }, 0.9999L, 0}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(NumberHelpers, TheConversionErrorRidesAlongAsTheInnerError) {
    try {
        PobierzKwoteZTekstu(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2405);
        EXPECT_NE(e.Inner(), nullptr);
    }
}

TEST(NumberHelpers, FieldReadsClampAndNeverFail) {
    OneField nullPrice(std::nullopt);
    EXPECT_EQ(PobierzCeneZPola(nullPrice.field()), 0);
    OneField negativePrice(QStringLiteral("-5"));
    EXPECT_EQ(PobierzCeneZPola(negativePrice.field()), 0);
    OneField hugeQuantity(QStringLiteral("200000000000"));
    EXPECT_EQ(PobierzIloscZPola(hugeQuantity.field(), true), 1e11L - 0.001L);
    OneField amount(QStringLiteral("12.34567"));
    EXPECT_EQ(PobierzKwoteZPola(amount.field(), 2), 12.35L);
}

TEST(NumberHelpers, PreviousValueIsTheLoadedOne) {
    OneField amount(QStringLiteral("7.5"));
    amount.field().SetAsExtended(9);
    EXPECT_EQ(PobierzPoprzedniaKwoteZPola(amount.field(), 2), 7.5L);
    EXPECT_EQ(PobierzKwoteZPola(amount.field(), 2), 9);
}

TEST(NumberHelpers, WritesRoundToFourDecimalsAndRefuseBeyondTheLimit) {
    OneField quantity(QStringLiteral("3"));
    UstawIloscWPolu(quantity.field(), 1.23456L);
    EXPECT_EQ(quantity.field().GetAsExtended(), 1.2346L);
    EXPECT_EQ(CodeOf([&] { UstawIloscWPolu(quantity.field(), 1e11L); }), 2006);
    EXPECT_EQ(quantity.field().GetAsExtended(), 1.2346L);
    EXPECT_EQ(FormatujKwoteDlaBazy(5), QStringLiteral("5.0"));
    EXPECT_EQ(FormatujCeneDlaBazy(1.23456L), QStringLiteral("1.2346"));
    EXPECT_EQ(CodeOf([] { FormatujKwoteDlaBazy(-1e11L); }), 2006);
}

TEST(NumberHelpers, AddingToAQuantityFieldKeepsThreeDecimals) {
    OneField quantity(QStringLiteral("1.5"));
    DodajIloscWPolu(quantity.field(), 0.2504L);
    EXPECT_EQ(quantity.field().GetAsExtended(), 1.75L);
}

struct TextCase {
    const char* name;
    std::function<QString()> format;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DisplayText : public testing::TestWithParam<TextCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(DisplayText, ReadsAsTheKindShowsIt) {
    EXPECT_EQ(GetParam().format(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DisplayText,
    testing::Values(
        TextCase{"QuantityAtMostThreeDecimals", [] { return FormatujIlosc(2, false, 3.5L); }, "3,5"},
        TextCase{"QuantityWithDecimalsShown", [] { return FormatujIlosc(2, true, 3.5L); }, "3,50"},
        TextCase{"GroupedMillion", [] { return FormatujKwote(true, 1234567.891L); }, "1 234 567,89"},
        TextCase{"GroupedBelowThousand", [] { return FormatujKwote(true, 999); }, "999,00"},
        TextCase{"GroupedMiddleZeroGroups", [] { return FormatujKwote(true, 1000000); }, "1 000 000,00"},
        TextCase{"GroupedNegativeHalf", [] { return FormatujKwote(true, -0.5L); }, "-0,50"},
        TextCase{"GroupedRoundsToUnsignedZero", [] { return FormatujKwote(true, -0.004L); }, "0,00"},
        TextCase{"Ungrouped", [] { return FormatujKwote(false, 1234.5L); }, "1234,50"},
        TextCase{"Rate", [] { return FormatujKurs(true, 4.12345L); }, "4,1235"},
        TextCase{"QuantityInThousandths", [] { return FormatujIloscWTysiecznych(1.5L); }, "1500"},
        TextCase{"PriceInHundredths", [] { return FormatujCeneWSetnych(12.34L); }, "1234"},
        TextCase{"GrossPrice", [] { return FormatujCeneBrutto(2300, false, 10); }, "12,30"},
        TextCase{"Spread", [] { return FormatujSpread(0, 0.0125L); }, "1,25"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(NumberHelpers, RatesAndSpreadsStayWithinTheirRanges) {
    EXPECT_EQ(KursZeSpreadem(0, 0), 0.0001L);
    EXPECT_EQ(KursZeSpreadem(4, 0.0125L), 4.05L);
    EXPECT_EQ(KursBezSpreadu(4.05L, 0.0125L), 4);
    EXPECT_EQ(OdwrocKurs(4), 0.25L);
    EXPECT_EQ(PrzeliczWgKursu(10, 4), 2.5L);
    long double spread = 1.5L;
    SprawdzSpread(spread, false);
    EXPECT_EQ(spread, 0.9999L);
    spread = 1.5L;
    EXPECT_EQ(CodeOf([&] { SprawdzSpread(spread, true); }), 2414);
    EXPECT_EQ(spread, 1.5L);
}

TEST(NumberHelpers, ComparisonsAtTheKindsPrecision) {
    EXPECT_EQ(PorownajKwoty(10.004L, 10.001L), 0);
    EXPECT_EQ(PorownajKwoty(10.00L, 10.01L), 1);
    EXPECT_EQ(PorownajKwoty(10.01L, 10.00L), -1);
    EXPECT_EQ(PorownajIlosci(3, 1.0004L, 1.0001L), 0);
    EXPECT_EQ(Podziel(5, 0), 0);
    EXPECT_NEAR(static_cast<double>(PodzielPrzezIlosc(0, 1)), 1000.0, 1e-9);
    EXPECT_EQ(IloscZWartosci(2, 3, 10), 3.33L);
}

TEST(VatRates, GrossAndNetHoldTheRate) {
    EXPECT_EQ(NettoNaBrutto(2300, 100), 123);
    EXPECT_EQ(BruttoNaNetto(2300, 123), 100);
    EXPECT_EQ(NettoNaBrutto(-1, 100), 100);
    EXPECT_EQ(NettoNaBrutto(20000, 100), 200);
    OneField rate(QStringLiteral("-7"));
    EXPECT_EQ(PobierzStawkeVat(rate.field()), -1);
    OneField none(std::nullopt);
    EXPECT_EQ(PobierzStawkeVat(none.field()), 0);
}

}  // namespace
