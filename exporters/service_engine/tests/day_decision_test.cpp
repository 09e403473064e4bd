// exporters/service_engine/tests/day_decision_test.cpp
#include "exporters/service_engine/day_decision.h"

#include "exporters/service_engine/ftp_transfer.h"
#include "platform/foundation/date_tools.h"
#include "platform/testing/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 10 March 2025 at the given hour and minute.
TDateTime At(int hour, int minute) { return DateTimeFromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(hour, minute))); }
int Day(int offsetFromToday) { return int(TdtTools::Date(At(0, 0))) + offsetFromToday; }

struct DueCase {
    const char* what;
    int lastOffset;  // the last exported day from today; 1000: none (0)
    int hour, minute;
    int dueOffset;   // 1000: nothing due
};

class DueDay : public testing::TestWithParam<DueCase> {};

TEST_P(DueDay, FollowsTheLastDayAndTheHour) {
    const DueCase& c = GetParam();
    TDayDecisionStore store;
    store.LastExportedDay = c.lastOffset == 1000 ? 0 : Day(c.lastOffset);
    store.Hour = 6;
    store.Minute = 30;
    const TDayDecision decision = DueExportDay(store, At(c.hour, c.minute));
    if (c.dueOffset == 1000) {
        EXPECT_EQ(decision.Kind, TDayDecision::TKind::Nothing) << c.what;
    } else {
        EXPECT_EQ(decision.Kind, TDayDecision::TKind::Due) << c.what;
        EXPECT_EQ(decision.Day, Day(c.dueOffset)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DueDay, testing::Values(
    DueCase{"catch-up before the hour", -5, 1, 0, -4},
    DueCase{"yesterday done: nothing, hour or not", -1, 23, 0, 1000},
    DueCase{"yesterday missing: due at once, hour or not", -2, 0, 0, -1},
    DueCase{"100 days back, a minute before the hour", -100, 6, 29, 1000},
    DueCase{"100 days back, at the hour", -100, 6, 30, -99},
    DueCase{"99 days back catches up at once", -99, 0, 0, -98},
    DueCase{"100 days back waits for the hour", -100, 0, 0, 1000},
    DueCase{"100 days back at the hour", -100, 7, 0, -99},
    DueCase{"none counts as 101 days back", 1000, 7, 0, -100},
    DueCase{"none before the hour", 1000, 5, 0, 1000}));

class MissingDataRequest : public testing::Test {
protected:
    TDayDecisionStore Store() {
        TDayDecisionStore store;
        store.LastExportedDay = Day(-1);
        store.Hour = 6;
        store.ExportDir = dir.path() + "/";
        store.StoreCode = "1234";
        return store;
    }
    TDayDecision Decide() {
        return DecideExportDay(Store(), At(12, 0), [this](const QString& text) { log << text; });
    }
    QString RequestPath() const { return dir.filePath("1234_braki.dvl"); }

    QTemporaryDir dir;
    QStringList log;
};

TEST_F(MissingDataRequest, NamesTheFirstPastDayOfTheFile) {
    WriteBytes(RequestPath(), "20250301\r\n20250302\r\n");
    const TDayDecision decision = Decide();
    EXPECT_EQ(decision.Kind, TDayDecision::TKind::Request);
    EXPECT_EQ(decision.Day, DateTimeFromQDate(QDate(2025, 3, 1)));
    EXPECT_EQ(decision.RequestPath, RequestPath());
    EXPECT_EQ(decision.RequestLine, "20250301");
    EXPECT_TRUE(log.isEmpty());
}

// Today, a later day and a line that is no day are never exported (not as 1 January either): they leave the file
// with one log line.
TEST_F(MissingDataRequest, DropsLinesThatAreNoPastDayWithOneLogLine) {
    WriteBytes(RequestPath(), "20250310\r\nabc\r\n20250401\r\n");
    EXPECT_EQ(Decide().Kind, TDayDecision::TKind::Nothing);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Pominięto wiersze pliku 1234_braki.dvl")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("dzień: 3, pierwszy z nich „20250310”")) << log[0].toStdString();
    EXPECT_FALSE(QFile::exists(RequestPath()));
}

TEST_F(MissingDataRequest, AnUnreadableFileIsLoggedAndAnswered) {
    // Bigger than any fetched request file: nothing of it is read.
    WriteBytes(RequestPath(), QByteArray(kMaxRequestFileBytes + 1, '1'));
    const TDayDecision decision = Decide();
    EXPECT_EQ(decision.Kind, TDayDecision::TKind::RequestUnreadable);
    EXPECT_FALSE(decision.Exports());
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(QFile::exists(RequestPath()));
}

TEST_F(MissingDataRequest, ADueDayComesBeforeTheRequest) {
    WriteBytes(RequestPath(), "20250301\r\n");
    TDayDecisionStore store = Store();
    store.LastExportedDay = Day(-3);
    const TDayDecision decision = DecideExportDay(store, At(12, 0), [this](const QString& text) { log << text; });
    EXPECT_EQ(decision.Kind, TDayDecision::TKind::Due);
    EXPECT_EQ(decision.Day, Day(-2));
}

}  // namespace
