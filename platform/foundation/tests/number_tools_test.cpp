// platform/foundation/tests/number_tools_test.cpp
#include "platform/foundation/number_tools.h"

#include "platform/foundation/convert_error.h"

#include <QLocale>

#include <iomanip>

#include <gtest/gtest.h>

namespace {

using namespace TxfTools;

struct RoundCase { long double value; int decimals; long double expected; };
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << std::setprecision(20) << c.value << " to " << c.decimals;
}

class NumberToolsRound : public testing::TestWithParam<RoundCase> {};

TEST_P(NumberToolsRound, RoundsDecimallyHalfAwayFromZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Round(c.value, c.decimals), c.expected) << static_cast<double>(c.value) << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberToolsRound, testing::Values(
    RoundCase{2.675L, 2, 2.68L},                // held as 2.67499999...
    RoundCase{2.675, 2, 2.68L},                 // the double form of it, further below the half
    RoundCase{1.005L, 2, 1.01L},
    RoundCase{-2.675L, 2, -2.68L},
    RoundCase{2.5L, 0, 3.0L},
    RoundCase{-2.5L, 0, -3.0L},
    RoundCase{0.1L + 0.2L, 4, 0.3L},
    RoundCase{1.23456L, 4, 1.2346L},
    RoundCase{1234.5L, -1, 1230.0L},
    RoundCase{1250.0L, -2, 1300.0L},
    RoundCase{-1249.0L, -2, -1200.0L},
    RoundCase{49.0L, -2, 0.0L},
    RoundCase{0.004L, 2, 0.0L},
    RoundCase{0.6L, 0, 1.0L},
    RoundCase{99999999999.99995L, 4, 100000000000.0L},
    RoundCase{12345678901.23455L, 4, 12345678901.2346L},
    RoundCase{0.0L, 3, 0.0L},
    RoundCase{5.004L, 2, 5.0L}));

TEST(NumberTools, RoundToZeroHasNoSign) {
    EXPECT_FALSE(std::signbit(Round(-0.004L, 2)));
}

TEST(NumberTools, ToStringWritesMinToMaxDecimalsWithAComma) {
    struct Case { long double value; int least; int most; const char* expected; };
    const Case cases[] = {
        {3.5L, 0, 3, "3,5"},     {3.5L, 2, 4, "3,50"},         {2.0L, 0, 2, "2"},
        {-0.004L, 0, 2, "0"},    {-0.5L, 2, 2, "-0,50"},       {1234567.891L, 2, 2, "1234567,89"},
        {0.05L, 1, 10, "0,05"},  {2.675L, 0, 2, "2,68"},       {1e11L, 0, 4, "100000000000"},
        {0.0001L, 0, 3, "0"},    {1.0L / 3.0L, 0, 10, "0,3333333333"},
        {7.0L, 3, 1, "7,000"},  // the minimum wins over a smaller maximum
    };
    for (const Case& c : cases) EXPECT_EQ(ToString(c.value, c.least, c.most), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(NumberTools, ToDBFieldWritesAPointAndRaisesOnNonFinite) {
    struct Case { long double value; int fewest; int most; const char* expected; };
    const Case cases[] = {
        {1.23456L, 0, 4, "1.2346"}, {5.0L, 1, 4, "5.0"}, {5.0L, 0, 4, "5"}, {-12.5L, 1, 10, "-12.5"},
        {99999999999.9999L, 1, 4, "99999999999.9999"}, {0.00004L, 1, 4, "0.0"}, {1e-7L, 1, 10, "0.0000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToDBField(c.value, c.fewest, c.most), QString::fromUtf8(c.expected));
    EXPECT_THROW(ToDBField(std::numeric_limits<long double>::infinity(), 0, 4), EMConvertError);
    EXPECT_THROW(ToDBField(std::numeric_limits<long double>::quiet_NaN(), 0, 4), EMConvertError);
}

TEST(NumberTools, TextsDoNotFollowTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(ToDBField(1234.5L, 2, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(ToString(1234.5L, 2, 2), QStringLiteral("1234,50"));
    QLocale::setDefault(QLocale::c());
}

TEST(NumberTools, ReadersTakeNumbersAndRaiseNamingOtherTexts) {
    EXPECT_EQ(FromDBField(QStringLiteral("12.5000")), 12.5L);
    EXPECT_EQ(FromDBField(QStringLiteral(" -3 ")), -3.0L);
    EXPECT_EQ(FromDBField(QStringLiteral("1e-05")), 1e-05L);
    EXPECT_EQ(FromDBField(QStringLiteral("2,675")), 2.675L);
    EXPECT_EQ(FromString(QStringLiteral(" 1,255 "), 2), 1.26L);
    EXPECT_EQ(FromString(QStringLiteral("+7.5"), 0), 8.0L);
    EXPECT_EQ(FromString(QStringLiteral("150"), 0, false), 150.0L);
    EXPECT_EQ(Value(QStringLiteral("0.05")), 0.05L);
    EXPECT_EQ(Value(QStringLiteral("abc"), -1), -1.0L);

    const char* bad[] = {"", " ", "abc", "1.2.3", "1 000", "12a", "-", ".", "1e5x", "nan", "inf", "--1"};
    for (const char* text : bad) {
        try {
            FromDBField(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EMConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"')));
        }
        EXPECT_THROW(FromString(QString::fromUtf8(text), 2), EMConvertError) << text;
    }
    EXPECT_THROW(FromString(QStringLiteral("1e5"), 2), EMConvertError);  // people do not type exponents
    EXPECT_THROW(FromString(QStringLiteral("-1"), 2, false), EMConvertError);
}

}  // namespace
