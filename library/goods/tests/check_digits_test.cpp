// library/goods/tests/check_digits_test.cpp
#include "library/goods/check_digits.h"

#include <gtest/gtest.h>

namespace {

// Published example codes: the EAN-13 and EAN-8 samples of the GS1 member organisations and of the common
// references (4006381333931, 73513537), an ISBN-13 (978-0-306-40615-7) and the UPC-A sample 036000291452.
using Completion = void (*)(QString&);
struct EanCase {
    Completion complete;
    const char* input;
    const char* expected;
};
EanCase Ean13(const char* input, const char* expected) { return {ObliczKodEAN13, input, expected}; }
EanCase Ean8(const char* input, const char* expected) { return {ObliczKodEAN8, input, expected}; }
EanCase Upca(const char* input, const char* expected) { return {ObliczKodUPCA, input, expected}; }

class CodeCompletion : public testing::TestWithParam<EanCase> {};
TEST_P(CodeCompletion, GivesThePublishedCode) {
    QString kod = QString::fromUtf8(GetParam().input);
    GetParam().complete(kod);
    EXPECT_EQ(kod, QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Ean13, CodeCompletion,
    testing::Values(Ean13("400638133393", "4006381333931"), Ean13("4006381333930", "4006381333931"),
                    Ean13("590123412345", "5901234123457"), Ean13("978-0-306-40615-?", "9780306406157"),
                    Ean13("", "0000000000000"), Ean13("40063813339312", "4006381333931")));
INSTANTIATE_TEST_SUITE_P(Ean8, CodeCompletion,
                         testing::Values(Ean8("7351353", "73513537"), Ean8("96385071", "96385074"),
                                         Ean8("9638-507", "96385074"),
                                         // Too short: the digits stay in front and zeros follow.
                                         Ean8("A12-3", "12300006")));
// A full code keeps its form; one without its leading zero stays eleven characters, the last one recomputed over
// an implied zero, and an eleventh digit of a short code counts as its old check digit.
INSTANTIATE_TEST_SUITE_P(
    Upca, CodeCompletion,
    testing::Values(Upca("036000291452", "036000291452"), Upca("036000291459", "036000291452"),
                    Upca("03600029145", "03600029143"), Upca("012345678905", "012345678905"),
                    Upca("36000291452", "36000291452"), Upca("36000291450", "36000291452"),
                    Upca("1234567890", "12345678905"), Upca("123", "00000001236")));

struct ShapeCase {
    const char* code;
    bool ean;
    bool from2;
    int check;
};
class EanShape : public testing::TestWithParam<ShapeCase> {};
TEST_P(EanShape, IsToldWithoutTrimming) {
    const ShapeCase& c = GetParam();
    const QString kod = QString::fromUtf8(c.code);
    bool od2 = true;
    EXPECT_EQ(CzyKodEAN(kod, &od2), c.ean);
    EXPECT_EQ(od2, c.from2);
    EXPECT_EQ(CzyKodEAN(kod), c.ean);
    EXPECT_EQ(SprawdzKodEAN(kod), c.check);
}
INSTANTIATE_TEST_SUITE_P(
    Codes, EanShape,
    testing::Values(ShapeCase{"73513537", true, false, kKodEAN8Poprawny},
                    ShapeCase{"73513530", true, false, kKodEAN8Bledny},
                    ShapeCase{"4006381333931", true, false, kKodEAN13Poprawny},
                    ShapeCase{"4006381333932", true, false, kKodEAN13Bledny},
                    ShapeCase{"20000001", true, true, kKodEAN8Bledny},
                    ShapeCase{"2100123000007", true, true, kKodEAN13Bledny},
                    ShapeCase{" 7351353", false, false, kKodNieEAN},
                    ShapeCase{"4006381333931 ", false, false, kKodNieEAN},
                    ShapeCase{"036000291452", false, false, kKodNieEAN},
                    ShapeCase{"7351353A", false, false, kKodNieEAN}, ShapeCase{"", false, false, kKodNieEAN}));

// The worked examples of the GS1 General Specifications: price 2875 in a 4-digit field has check digit 9, price
// 14685 in a 5-digit field has check digit 6.
struct PriceCase {
    const char* price;
    int width;
    const char* digit;
    bool computed;
};
class PriceCheckDigit : public testing::TestWithParam<PriceCase> {};
TEST_P(PriceCheckDigit, FollowsTheWeightingTables) {
    const PriceCase& c = GetParam();
    bool obliczono = !c.computed;
    EXPECT_EQ(ObliczCyfreKontrolnaCeny(QString::fromUtf8(c.price), c.width, obliczono), QString::fromUtf8(c.digit));
    EXPECT_EQ(obliczono, c.computed);
}
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceCheckDigit,
    testing::Values(PriceCase{"2875", 4, "9", true}, PriceCase{"14685", 5, "6", true},
                    // Only the first `width` digits count; a short text is filled in front.
                    PriceCase{"287512", 4, "9", true}, PriceCase{"875", 4, "7", true},
                    PriceCase{"0875", 4, "7", true}, PriceCase{"4685", 5, "7", true},
                    PriceCase{"04685", 5, "7", true}, PriceCase{"0000", 4, "0", true},
                    PriceCase{"99999", 5, "6", true}, PriceCase{"123456", 6, "0", false},
                    PriceCase{"12a4", 4, "0", false}));

}  // namespace
