// platform/foundation/tests/field_value_test.cpp
#include "platform/foundation/field_value.h"

#include "platform/foundation/convert_error.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace TMFieldValues;

namespace {

using FT = TMFieldType;

// A value as "<kind>:<text>", the text being how the value reads as a text field; "null" for NULL.
QString Describe(const TMValue& value) {
    static const char* const kKinds[] = {"null", "int", "dec", "text", "date", "bool"};
    if (std::holds_alternative<std::monostate>(value)) return QStringLiteral("null");
    return QLatin1String(kKinds[value.index()]) + QLatin1Char(':') +
           std::get<QString>(ToFieldType(value, FT::ftString));
}

const char* const kRaises = "raises";

// `value` read as a field of `type`: what Describe gives, or "raises".
QString Converted(const TMValue& value, TMFieldType type) {
    try {
        return Describe(ToFieldType(value, type));
    } catch (const EMConvertError&) {
        return QLatin1String(kRaises);
    }
}

struct ConversionCase {
    const char* name;
    TMValue source;
    TMFieldType type;
    const char* expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class FieldValueConversion : public testing::TestWithParam<ConversionCase> {};

TMValue Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST_P(FieldValueConversion, ReadsAsTheFieldsType) {
    EXPECT_EQ(Converted(GetParam().source, GetParam().type), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FieldValueConversion,
    testing::Values(
        // Texts into integers: plain, blank-padded, signed; a whole decimal; beyond the range of the type.
        ConversionCase{"TextToInteger", Text("12"), FT::ftInteger, "int:12"},
        ConversionCase{"PaddedTextToLargeInt", Text(" 7 "), FT::ftLargeInt, "int:7"},
        ConversionCase{"SignedText", Text("+3"), FT::ftInteger, "int:3"},
        ConversionCase{"WholeDecimalText", Text("12.0"), FT::ftInteger, "int:12"},
        ConversionCase{"FractionIsNoInteger", Text("12.5"), FT::ftInteger, kRaises},
        ConversionCase{"BeyondInteger", Text("3000000000"), FT::ftInteger, kRaises},
        ConversionCase{"LargeIntHoldsIt", Text("3000000000"), FT::ftLargeInt, "int:3000000000"},
        ConversionCase{"BlankIsNull", Text("  "), FT::ftInteger, "null"},
        ConversionCase{"WordIsNoInteger", Text("dwa"), FT::ftInteger, kRaises},
        // Texts into numbers keep their digits; a point at either end is completed; a comma reads too.
        ConversionCase{"DecimalKeepsItsText", Text("12.30"), FT::ftExtended, "dec:12.30"},
        ConversionCase{"LeadingPoint", Text(".5"), FT::ftExtended, "dec:0.5"},
        ConversionCase{"TrailingPoint", Text("5."), FT::ftExtended, "dec:5"},
        ConversionCase{"NegativeDecimal", Text("-0.25"), FT::ftExtended, "dec:-0.25"},
        ConversionCase{"Comma", Text("1,5"), FT::ftExtended, "dec:1.5"},
        ConversionCase{"WordIsNoNumber", Text("abc"), FT::ftExtended, kRaises},
        // Dates: the database's form with a fraction of a second, and the people's form.
        ConversionCase{"DatabaseDate", Text("2024-03-05 06:07:08.123456"), FT::ftDateTime, "date:05.03.2024 06:07:08"},
        ConversionCase{"DayOnly", Text("2024-03-05"), FT::ftDateTime, "date:05.03.2024"},
        ConversionCase{"PeoplesDate", Text("05.03.2024"), FT::ftDateTime, "date:05.03.2024"},
        ConversionCase{"NoDate", Text("2024-13-05"), FT::ftDateTime, kRaises},
        // Booleans: numbers and the words of both languages.
        ConversionCase{"Tak", Text("tak"), FT::ftBoolean, "bool:1"},
        ConversionCase{"Nie", Text("NIE"), FT::ftBoolean, "bool:0"},
        ConversionCase{"ServerTrue", Text("t"), FT::ftBoolean, "bool:1"},
        ConversionCase{"NumberTwo", Text("2"), FT::ftBoolean, "bool:1"},
        ConversionCase{"NoBoolean", Text("może"), FT::ftBoolean, kRaises},
        // Integers into the other types.
        ConversionCase{"IntegerToText", TMValue(qint64(5)), FT::ftString, "text:5"},
        ConversionCase{"IntegerToNumber", TMValue(qint64(-5)), FT::ftExtended, "dec:-5"},
        ConversionCase{"IntegerToBoolean", TMValue(qint64(5)), FT::ftBoolean, "bool:1"},
        ConversionCase{"LargeIntoInteger", TMValue(qint64(1) << 40), FT::ftInteger, kRaises},
        // Numbers into integers round half away from zero.
        ConversionCase{"HalfUp", TMValue(TMDecimal(2.5L, "2.5")), FT::ftInteger, "int:3"},
        ConversionCase{"HalfDown", TMValue(TMDecimal(-2.5L, "-2.5")), FT::ftInteger, "int:-3"},
        ConversionCase{"NumberToText", TMValue(TMDecimal(12.3L, "12.30")), FT::ftString, "text:12.30"},
        // Date-times into numbers and integers: the day count, the day's part cut off for an integer.
        ConversionCase{"DateToInteger", TMValue(TMDateValue{45356.75}), FT::ftInteger, "int:45356"},
        ConversionCase{"DateToNumber", TMValue(TMDateValue{45356.75}), FT::ftExtended, "dec:45356.75"},
        ConversionCase{"DateToText", TMValue(TMDateValue{45356.75}), FT::ftString, "text:05.03.2024 18:00:00"},
        // Booleans as 1 and 0.
        ConversionCase{"TrueToText", TMValue(true), FT::ftString, "text:1"},
        ConversionCase{"FalseToNumber", TMValue(false), FT::ftExtended, "dec:0"},
        // NULL stays NULL, and a text field keeps any text as it is.
        ConversionCase{"NullStaysNull", TMValue(), FT::ftDateTime, "null"},
        ConversionCase{"BlobKeepsText", Text(" x "), FT::ftBlob, "text: x "}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

struct DecimalCase {
    const char* text;
    long double value;
};

class DecimalText : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, KeepsTheTextAndTheValue) {
    const TMDecimal d(GetParam().value, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(d.Text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(d.Value(), GetParam().value);
    EXPECT_EQ(TMDecimal(d).Text(), d.Text());  // a copy too
}

// Plain digits, kept as digits; and texts kept whole: leading zeros, a negative zero, more than 18 digits.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalText,
                         testing::Values(DecimalCase{"12.3456", 12.3456L}, DecimalCase{"-0.50", -0.5L},
                                         DecimalCase{"0", 0.0L}, DecimalCase{"007", 7.0L}, DecimalCase{"-0", -0.0L},
                                         DecimalCase{"1234567890.1234567891", 1234567890.1234567891L}));

TEST(FieldValue, ComputedNumbersReadAsTheDecimalTheyStandFor) {
    EXPECT_EQ(DecimalOf(0.1L + 0.2L).Text(), "0.3");
    EXPECT_EQ(DecimalOf(1e20L).Text(), "100000000000000000000");
    EXPECT_THROW(DecimalOf(std::numeric_limits<long double>::infinity()), EMConvertError);
    EXPECT_THROW(DecimalOf(std::numeric_limits<long double>::quiet_NaN()), EMConvertError);
}

TEST(FieldValue, NumbersCompareByValue) {
    EXPECT_TRUE(SameValue(TMDecimal(12.3L, "12.30"), TMDecimal(12.3L, "12.3")));
    EXPECT_FALSE(SameValue(TMValue(), TMValue(QString())));  // NULL is not the empty text
    EXPECT_TRUE(SameValues({qint64(1), QStringLiteral("a")}, {qint64(1), QStringLiteral("a")}));
}
