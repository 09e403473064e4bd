// library/parameters/tests/value_helpers_test.cpp
#include "library/parameters/registry/value_helpers.h"

#include "platform/foundation/date_tools.h"
#include "platform/foundation/integer_sets.h"

#include <gtest/gtest.h>

namespace {

TMacSetOfIntegers Range(int from, int to) {
    TMacSetOfIntegers set;
    for (int i = from; i <= to; ++i) set.Add(i);
    return set;
}

// The numbers written as the callers expect them: `perLine` to a line, each line after `indent` spaces, lines
// joined by "," CR LF.
QString Lines(int from, int to, int indent, int perLine) {
    QStringList lines;
    QStringList line;
    for (int i = from; i <= to; ++i) {
        line << QString::number(i);
        if (line.size() == perLine || i == to) {
            lines << QString(indent, QLatin1Char(' ')) + line.join(QStringLiteral(", "));
            line.clear();
        }
    }
    return lines.join(QStringLiteral(",\r\n"));
}

QString Time(TDateTime value) { return TdtTools::ToString(value, TdtTools::kFormTime); }

TEST(TimeHelpers, MinutesAndSecondsBecomeTimesAndBack) {
    EXPECT_EQ(Time(MinutyNaPoreDnia(1080)), QStringLiteral("18:00:00"));
    EXPECT_EQ(Time(MinutyNaPoreDnia(1439)), QStringLiteral("23:59:00"));
    EXPECT_EQ(Time(MinutyNaPoreDnia(1440)), QStringLiteral("23:59:00"));
    EXPECT_EQ(Time(MinutyNaPoreDnia(1500)), QStringLiteral("23:59:00"));
    EXPECT_EQ(MinutyNaPoreDnia(-5), 0);
    EXPECT_EQ(Time(MinutyNaCzas(90)), QStringLiteral("01:30:00"));
    EXPECT_DOUBLE_EQ(MinutyNaCzas(1440), 1.0);
    EXPECT_DOUBLE_EQ(MinutyNaCzas(1500), 1.0 + 1.0 / 24);
    EXPECT_EQ(MinutyNaCzas(-1), 0);
    EXPECT_EQ(Time(SekundyNaCzas(3725)), QStringLiteral("01:02:05"));
    EXPECT_DOUBLE_EQ(SekundyNaCzas(90000), 1.0 + 1.0 / 24);
    EXPECT_EQ(SekundyNaCzas(-1), 0);
    EXPECT_EQ(CzasNaMinuty(2 + 7.5 / 24), 450);
    EXPECT_EQ(CzasNaMinuty(TdtTools::FromString(QStringLiteral("18:00:59"), TdtTools::kFormTime)), 1080);
    EXPECT_EQ(CzasNaSekundy(TdtTools::FromString(QStringLiteral("01:02:05.900"), TdtTools::kFormTime)), 3725);
}

TEST(TextHelpers, TrimmingCutsAndTrimsAgain) {
    EXPECT_EQ(PrzytnijTekst(QStringLiteral("  ab  "), 1), QStringLiteral("a"));
    EXPECT_EQ(PrzytnijTekst(QStringLiteral("ab  cd"), 3), QStringLiteral("ab"));
    EXPECT_EQ(PrzytnijTekst(QStringLiteral("ab"), -2), QString());
    EXPECT_EQ(PrzytnijTekst(QStringLiteral("\t x \r\n"), 60), QStringLiteral("x"));
}

TEST(NumberListText, WritesTheCallersCommonForm) {
    TMacSetOfIntegers three;
    for (int i : {9, 3, 5}) three.Add(i);
    EXPECT_EQ(FormatujZbiorLiczb(three, 1, 16, true, 0, 0), QStringLiteral(" 3, 5, 9"));
    EXPECT_EQ(FormatujZbiorLiczb(Range(1, 20), 1, 16, true, 0, 0), Lines(1, 20, 1, 16));
    EXPECT_EQ(FormatujZbiorLiczb(Range(1, 20), 1, 16, false, 0, 0), Lines(1, 20, 1, 16).mid(1));
}

TEST(NumberListText, ClampsItsArgumentsAndPages) {
    TMacSetOfIntegers two;
    two.Add(-4);
    two.Add(7);
    EXPECT_EQ(FormatujZbiorLiczb(two, 200, 1, true, 0, 0),
              QString(80, QLatin1Char(' ')) + "-4,\r\n" + QString(80, QLatin1Char(' ')) + "7");
    EXPECT_EQ(FormatujZbiorLiczb(two, 0, 0, true, 0, 0), QStringLiteral("-4,\r\n7"));
    EXPECT_EQ(FormatujZbiorLiczb(two, 1, 16, true, 2, 0), QString());
    EXPECT_EQ(FormatujZbiorLiczb(TMacSetOfIntegers(), 1, 16, true, 0, 0), QString());
    EXPECT_EQ(FormatujZbiorLiczb(Range(1, 600), 2, 16, true, 255, 255), Lines(256, 510, 2, 16));
}

TEST(InCondition, OneMemberIsAnEquality) {
    TMacSetOfIntegers one;
    one.Add(7);
    EXPECT_EQ(ZbudujWarunekIn(QStringLiteral("TowId"), one, 6, 16, 255, 255), QStringLiteral("TowId = 7"));
    EXPECT_EQ(ZbudujWarunekIn(QStringLiteral("TowId"), TMacSetOfIntegers(), 6, 16, 255, 255), QString());
}

TEST(InCondition, UpTo255MembersIsOneList) {
    EXPECT_EQ(ZbudujWarunekIn(QStringLiteral("TowId"), Range(1, 255), 6, 16, 255, 255),
              "TowId in (\r\n" + Lines(1, 255, 6, 16) + ")");
}

TEST(InCondition, MoreMembersGoInChunksInsideParentheses) {
    EXPECT_EQ(ZbudujWarunekIn(QStringLiteral("TowId"), Range(1, 256), 6, 16, 255, 255),
              "(TowId in (\r\n" + Lines(1, 255, 7, 16) + ") or\r\n       TowId in (\r\n       256))");
    EXPECT_EQ(ZbudujWarunekIn(QStringLiteral("T.TowId"), Range(1, 300), 6, 16, 255, 255),
              "(T.TowId in (\r\n" + Lines(1, 255, 7, 16) + ") or\r\n       T.TowId in (\r\n" + Lines(256, 300, 7, 16) +
                  "))");
}

}  // namespace
