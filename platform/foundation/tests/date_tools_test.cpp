// platform/foundation/tests/date_tools_test.cpp
#include "platform/foundation/date_tools.h"

#include "platform/foundation/convert_error.h"

#include <gtest/gtest.h>

namespace {

using namespace TdtTools;

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    TDateTime v = 0;
    EXPECT_TRUE(TryEncodeDateTime(y, mo, d, h, mi, s, ms, v));
    return v;
}

TEST(DateTools, ToStringWritesEachForm) {
    const TDateTime v = At(2024, 3, 5, 14, 30, 5, 700);
    struct Case { int form; const char* expected; };
    const Case cases[] = {
        {0, "05.03.2024"}, {1, "05.03.2024"}, {2, "14:30:05"}, {3, "14:30"}, {7, "05.03.2024 14:30:05"},
        {9, "2024-03-05"}, {10, "2024-03-05 14:30:05"}, {13, "20240305143005"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToString(v, c.form), QString::fromUtf8(c.expected)) << c.form;
    EXPECT_EQ(ToString(0, 13), QStringLiteral("18991230000000"));
    EXPECT_THROW(ToString(v, 4), EMConvertError);
}

TEST(DateTools, FromStringReadsEachForm) {
    struct Case { const char* text; int form; TDateTime expected; };
    const Case cases[] = {
        {"20240305143005", 13, At(2024, 3, 5, 14, 30, 5)},
        {"20240305", 13, At(2024, 3, 5)},
        {" 20240229235959 ", 13, At(2024, 2, 29, 23, 59, 59)},
        {"05.03.2024", 1, At(2024, 3, 5)},
        {"5.3.2024", 1, At(2024, 3, 5)},
        {"05.03.2024 14:30", 7, At(2024, 3, 5, 14, 30)},
        {"05.03.2024 14:30:05", 0, At(2024, 3, 5, 14, 30, 5)},
        {"2024-03-05", 9, At(2024, 3, 5)},
        {"2024-03-05T14:30:05.250", 10, At(2024, 3, 5, 14, 30, 5, 250)},
        {"2024-03-05 14:30:05.123456", 10, At(2024, 3, 5, 14, 30, 5, 123)},
        {"2024-03-05 23:59:59.9999", 10, At(2024, 3, 6)},
        {"14:30", 3, At(1899, 12, 30, 14, 30)},
        {"7:05:09", 2, At(1899, 12, 30, 7, 5, 9)},
    };
    for (const Case& c : cases) EXPECT_EQ(FromString(QString::fromUtf8(c.text), c.form), c.expected) << c.text;
}

TEST(DateTools, BadTextRaisesNamingTheText) {
    struct Case { const char* text; int form; };
    const Case cases[] = {
        {"", 13},         {"2024030", 13},     {"202403051430", 13},  {"20240230", 13},  {"20241305", 13},
        {"20240305246000", 13}, {"2024-03-05", 13}, {"abc", 1},     {"31.04.2024", 1}, {"05.03.24", 1},
        {"05.03.2024 25:00", 7}, {"24:00", 3},     {"12.30", 3},      {"20240305", 9},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        try {
            FromString(text, c.form);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EMConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1Char('"') + text + QLatin1Char('"'))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(FromString(QStringLiteral("20240305"), 5), EMConvertError);
}

TEST(DateTools, TextRoundTripsAreExactToTheSecond) {
    const TDateTime values[] = {
        At(2024, 1, 10), At(2024, 1, 10, 23, 59, 59), At(1999, 12, 31, 0, 0, 1), At(2100, 6, 15, 12, 0, 0),
        At(1899, 12, 30, 6, 0, 0), 45000.123456789,
    };
    for (TDateTime v : values) {
        for (int form : {7, 10, 13}) {
            const QString text = ToString(v, form);
            const TDateTime back = FromString(text, form);
            EXPECT_EQ(ToString(back, form), text);
            EXPECT_LE(back, v) << text.toStdString();  // the writers drop the parts of a second
            EXPECT_LT(v - back, 1.0 / 86400.0) << text.toStdString();
        }
        // A value that came from text is reproduced bit for bit.
        const TDateTime read = FromString(ToString(v, 13), 13);
        EXPECT_EQ(FromString(ToString(read, 13), 13), read);
    }
    // Just below midnight by a floating remainder is midnight of the next day, not 23:59:59 of this one.
    const TDateTime nearMidnight = At(2024, 1, 11) - 1e-10;
    EXPECT_EQ(ToString(nearMidnight, 13), QStringLiteral("20240111000000"));
    EXPECT_EQ(Date(nearMidnight), At(2024, 1, 11));
}

TEST(DateTools, ToDBFieldWritesTheDialectsLiterals) {
    const TDateTime v = At(2024, 1, 10, 14, 30, 5, 900);
    struct Case { int form; TMSqlDialect dialect; const char* expected; };
    const Case cases[] = {
        {9, TMSqlDialect::PostgreSQL, "timestamp '2024-01-10 00:00:00'"},
        {10, TMSqlDialect::PostgreSQL, "timestamp '2024-01-10 14:30:05'"},
        {9, TMSqlDialect::TSql, "'20240110'"},
        {10, TMSqlDialect::TSql, "'2024-01-10T14:30:05'"},
        {9, TMSqlDialect::MySql, "'2024-01-10 00:00:00'"},
        {10, TMSqlDialect::MySql, "'2024-01-10 14:30:05'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToDBField(v, c.form, c.dialect), QString::fromUtf8(c.expected)) << c.expected;
    EXPECT_EQ(ToDBField(v, 9), QStringLiteral("timestamp '2024-01-10 00:00:00'"));
    EXPECT_THROW(ToDBField(v, 13), EMConvertError);
}

TEST(DateTools, DayPartsAndComparison) {
    const TDateTime v = At(2024, 3, 5, 18, 0);
    EXPECT_EQ(Date(v), At(2024, 3, 5));
    EXPECT_DOUBLE_EQ(Time(v), 0.75);
    EXPECT_EQ(DateCompare(v, At(2024, 3, 5, 1, 0)), 0);
    EXPECT_LT(DateCompare(At(2024, 3, 4, 23, 59, 59), v), 0);
    EXPECT_GT(DateCompare(At(2024, 3, 6), v), 0);
}

TEST(DateTools, PolishDayNames) {
    EXPECT_EQ(ToDayOfWeekNamePl(At(2024, 3, 5)), QStringLiteral("wtorek"));
    EXPECT_EQ(ToDayOfWeekNamePl(At(2024, 3, 6), true), QStringLiteral("Środa"));
    EXPECT_EQ(DayOfWeekNamePl(1), QStringLiteral("poniedziałek"));
    EXPECT_EQ(DayOfWeekNamePl(7, true), QStringLiteral("Niedziela"));
    EXPECT_EQ(DayOfWeekNamePl(0), QString());
    EXPECT_EQ(DayOfWeekNamePl(8), QString());
}

}  // namespace

TEST(DateTimeConversions, QtValuesRoundTripOnBothSidesOfDayZero) {
    const QDateTime cases[] = {
        QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC),  // inside a daylight-saving gap in Poland
        QDateTime(QDate(1850, 1, 1), QTime(23, 59, 59, 999), Qt::UTC),
    };
    for (const QDateTime& value : cases) {
        EXPECT_EQ(QDateTimeFromDateTime(DateTimeFromQDateTime(value)), value) << value.toString().toStdString();
    }
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(cases[0]), -1.25);
}

TEST(DateToolsFromString, FractionRoundedUpToMidnightIsTheNextDayOnBothSidesOfDayZero) {
    EXPECT_EQ(TdtTools::ToString(TdtTools::FromString("2024-03-05 23:59:59.9996", 9), 13), "20240306000000");
    EXPECT_EQ(TdtTools::ToString(TdtTools::FromString("1899-12-28 23:59:59.9996", 9), 13), "18991229000000");
}
