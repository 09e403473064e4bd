// exporters/service_engine/tests/export_worker_test.cpp
#include "exporters/service_engine/export_worker.h"

#include "exporters/service_engine/tests/worker_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QDate kToday(2024, 3, 10);

QDateTime At(int hour, int minute, int dayOffset = 0) { return QDateTime(kToday.addDays(dayOffset), QTime(hour, minute)); }

// A store, its worker and the clock, started at 10:00 of kToday unless told otherwise.
struct Scenario {
    explicit Scenario(QDateTime start = At(10, 0)) : clock(start), store(clock), worker(clock) {
        store.Attach(worker);
    }

    // Runs the worker here until the clock has passed `until`.
    void RunUntil(const QDateTime& until) {
        clock.OnSleep = [this, until](std::chrono::milliseconds) {
            if (clock.NowQt() >= until)
                worker.Terminate();
        };
        worker.Execute();
    }
    // Runs the worker here until it logs `line` for the n-th time (the clock then shows when); `checkpoint`
    // runs at each earlier time with its number, from 1.
    void RunUntilLogged(const QString& line, int times = 1, const std::function<void(int)>& checkpoint = {}) {
        int seen = 0;
        store.OnLog = [this, line, times, &seen, &checkpoint](const QString& text) {
            if (text != line)
                return;
            if (++seen == times) {
                stoppedAt = clock.NowQt();
                worker.Terminate();
            } else if (checkpoint) {
                checkpoint(seen);
            }
        };
        clock.OnSleep = [this](std::chrono::milliseconds) {
            if (clock.NowQt() > At(0, 0, 30))
                worker.Terminate();  // a safety net: no scenario runs a month
        };
        worker.Execute();
        store.OnLog = nullptr;
    }

    std::vector<int> BuiltOffsets(int magId = -2) {
        std::vector<int> days;
        for (const BuiltFile& file : store.Built)
            if (magId == -2 || file.MagId == magId)
                days.push_back(store.Offset(file.Day));
        return days;
    }
    int SleepsOf(std::chrono::milliseconds length) {
        return int(std::count(clock.Sleeps.begin(), clock.Sleeps.end(), length));
    }
    // Index of the first log line equal to `text` at or after `from`, -1 when none.
    int LogIndex(const QString& text, int from = 0) { return int(store.Log.indexOf(text, from)); }

    ManualClock clock;
    FakeStore store;
    TKolvanServiceThread worker;
    QDateTime stoppedAt;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> days;
    for (int d = first; d <= last; ++d)
        days.push_back(d);
    return days;
}

// --- the day decision --------------------------------------------------------------------------------------------

struct DecisionCase {
    const char* name;
    int last;                 // last exported day as an offset from today; 0: never exported
    int startHour, startMinute;
    int godz, min;
    int runMinutes;
    int first, lastBuilt;     // the days exported (offsets); first > lastBuilt: none
    const char* exportedAt;   // the time they were exported
};

class DayDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(DayDecision, ExportsTheDueDaysAtTheirTime) {
    const DecisionCase& c = GetParam();
    Scenario s(At(c.startHour, c.startMinute));
    s.store.Configure([&](TKonfiguracja& config) {
        config.DataOstEksp = c.last == 0 ? 0 : s.store.DayAt(c.last);
        config.Godz = quint16(c.godz);
        config.Min = quint16(c.min);
    });
    s.RunUntil(At(c.startHour, c.startMinute).addSecs(c.runMinutes * 60));

    EXPECT_EQ(s.BuiltOffsets(), Range(c.first, c.lastBuilt));
    for (const BuiltFile& file : s.store.Built)
        EXPECT_EQ(file.At.toString("HH:mm"), QString(c.exportedAt)) << s.store.Offset(file.Day);
    const int recorded = s.store.StoredConfig().DataOstEksp;
    if (c.first <= c.lastBuilt)
        EXPECT_EQ(recorded, s.store.DayAt(c.lastBuilt));
    else
        EXPECT_EQ(recorded, c.last == 0 ? 0 : s.store.DayAt(c.last));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, DayDecision, testing::Values(
    DecisionCase{"YesterdayIsDone", -1, 10, 0, 20, 0, 12 * 60, 1, 0, ""},
    DecisionCase{"DayBeforeYesterdayCatchesUpAtOnce", -2, 6, 0, 20, 0, 60, -1, -1, "06:00"},
    DecisionCase{"NinetyNineDaysBackCatchesUpAtOnce", -99, 10, 0, 20, 0, 60, -98, -1, "10:00"},
    DecisionCase{"HundredDaysBackWaitsForTheHour", -100, 10, 0, 20, 0, 9 * 60, 1, 0, ""},
    DecisionCase{"HundredDaysBackAtTheHour", -100, 10, 0, 20, 0, 11 * 60, -99, -1, "20:00"},
    DecisionCase{"HundredAndOneDaysBackAtTheHour", -101, 10, 0, 20, 0, 11 * 60, -100, -1, "20:00"},
    DecisionCase{"NeverExportedCountsAsHundredAndOneDaysBack", 0, 10, 0, 20, 0, 11 * 60, -100, -1, "20:00"},
    DecisionCase{"HundredFiftyDaysBackAtTheHour", -150, 10, 0, 20, 0, 11 * 60, -149, -1, "20:00"},
    DecisionCase{"MinuteNotYetReached", -100, 20, 5, 20, 30, 20, 1, 0, ""},
    DecisionCase{"MinuteReached", -100, 20, 5, 20, 30, 60, -99, -1, "20:30"},
    DecisionCase{"HourTwentyFourNeverComes", -100, 10, 0, 24, 0, 3 * 24 * 60, 1, 0, ""},
    DecisionCase{"HourTwentyFourStillCatchesUp", -3, 10, 0, 24, 0, 60, -2, -1, "10:00"}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST(ExportWorker, CatchesUpThreeDaysInOneCycleThenExportsEachNewDayAtTheHour) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-4); });
    s.RunUntilLogged("Oczekiwanie na następny eksport");
    EXPECT_EQ(s.BuiltOffsets(), Range(-3, -1));
    EXPECT_EQ(s.store.Connects, 1);
    EXPECT_EQ(s.stoppedAt, At(10, 0));

    Scenario next(At(10, 0));
    next.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = next.store.DayAt(-1); });
    next.RunUntil(At(20, 30, 2));
    EXPECT_EQ(next.BuiltOffsets(), Range(0, 1));  // today and tomorrow, each the evening after
    ASSERT_EQ(next.store.Built.size(), 2u);
    EXPECT_EQ(next.store.Built[0].At, At(20, 0, 1));
    EXPECT_EQ(next.store.Built[1].At, At(20, 0, 2));
}

TEST(ExportWorker, NothingDueInTheHourOfTheExportPausesAMinuteBeforeWaiting) {
    Scenario s(At(20, 0));
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-1); });
    s.RunUntilLogged("Oczekiwanie na następny eksport");
    EXPECT_TRUE(s.store.Built.empty());
    EXPECT_EQ(s.stoppedAt, At(20, 1));
    ASSERT_FALSE(s.clock.Sleeps.empty());
    EXPECT_EQ(s.clock.Sleeps.front(), 60s);
}

TEST(ExportWorker, ExportMinuteThatTheClockSkipsIsTakenAsReachedThatSameDay) {
    // Summer time turns 02:00 into 03:00 (a machine waking from sleep, or a clock set forward, does the same):
    // an export at 02:30 must not wait for the next night.
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) {
        config.DataOstEksp = s.store.DayAt(-1);
        config.Godz = 2;
        config.Min = 30;
    });
    bool skipped = false;
    s.clock.OnSleep = [&](std::chrono::milliseconds) {
        if (!skipped && s.clock.NowQt() >= At(2, 0, 1)) {
            skipped = true;
            s.clock.Set(At(3, 0, 1));
        }
        if (s.clock.NowQt() >= At(4, 0, 1))
            s.worker.Terminate();
    };
    s.worker.Execute();

    ASSERT_EQ(s.store.Built.size(), 1u);
    EXPECT_EQ(s.store.Offset(s.store.Built[0].Day), 0);
    EXPECT_EQ(s.store.Built[0].At, At(3, 0, 1));
}

// --- per-store mode ----------------------------------------------------------------------------------------------

void TwoWarehouses(Scenario& s, int lastA, int lastB) {
    s.store.Warehouses = {{1, "A"}, {2, "B"}};
    s.store.Configure([&](TKonfiguracja& config) {
        config.IndywMag = 1;
        config.SetExportStores("1#2");
        config.StoreRow(1)->KodDVL = "A1";
        config.StoreRow(1)->DataOstEksp = s.store.DayAt(lastA);
        config.StoreRow(2)->KodDVL = "B2";
        config.StoreRow(2)->DataOstEksp = s.store.DayAt(lastB);
    });
}

TEST(ExportWorker, PerStorePassExportsEveryWarehouseAsAStoreOfItsOwn) {
    Scenario s;
    TwoWarehouses(s, -2, -2);
    s.RunUntilLogged("Oczekiwanie na następny eksport");

    ASSERT_EQ(s.store.Built.size(), 2u);
    EXPECT_EQ(s.store.Built[0].MagId, 1);
    EXPECT_EQ(s.store.Built[0].Code, "A1");
    EXPECT_TRUE(s.store.Built[0].Path.endsWith("_Mag1.DAT"));
    EXPECT_EQ(s.store.Built[1].MagId, 2);
    EXPECT_EQ(s.store.Built[1].Code, "B2");
    EXPECT_EQ(s.BuiltOffsets(), (std::vector<int>{-1, -1}));

    // One pass exports A and B, the next finds nothing for either, then the worker waits.
    const QStringList expected = {"Wybrany magazyn A", "Eksport do pliku " + s.store.Built[0].Path,
                                  "Wybrany magazyn B", "Eksport do pliku " + s.store.Built[1].Path,
                                  "Wybrany magazyn A", "Brak danych do wyeksportowania",
                                  "Wybrany magazyn B", "Brak danych do wyeksportowania",
                                  "Oczekiwanie na następny eksport"};
    int at = 0;
    for (const QString& line : expected) {
        at = s.LogIndex(line, at);
        ASSERT_GE(at, 0) << line.toStdString();
    }
    const TKonfiguracja stored = s.store.StoredConfig();
    EXPECT_EQ(stored.StoreRow(1)->DataOstEksp, s.store.DayAt(-1));
    EXPECT_EQ(stored.StoreRow(2)->DataOstEksp, s.store.DayAt(-1));
    EXPECT_EQ(stored.DataOstEksp, 0);
}

TEST(ExportWorker, RetriedFileRecordsItsOwnDayOnItsOwnWarehouse) {
    Scenario s;
    TwoWarehouses(s, -2, -2);
    int sends = 0;
    s.store.SendOk = [&](const QString&) { return ++sends != 1; };  // only A's first send fails
    s.RunUntilLogged("Oczekiwanie na następny eksport");

    EXPECT_EQ(s.store.Sent.size(), 3);
    EXPECT_EQ(s.store.Sent[0], s.store.Sent[2]);  // A's file again, while the pass stands on B
    EXPECT_EQ(s.store.Built.size(), 2u);          // and A's day is not built anew
    const TKonfiguracja stored = s.store.StoredConfig();
    EXPECT_EQ(stored.StoreRow(1)->DataOstEksp, s.store.DayAt(-1));
    EXPECT_EQ(stored.StoreRow(2)->DataOstEksp, s.store.DayAt(-1));
    EXPECT_TRUE(s.worker.GetFailedDataFiles().isEmpty());
}

// --- requests for missing days -------------------------------------------------------------------------------------

TEST(ExportWorker, RequestFileIsServedOneLineAtATimeFromItsFirstLine) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-1); });
    s.store.WriteRequestFile("1234", {"20240101", "20240102 uzupelnienie", "20240103"});
    std::vector<int> linesAtSend;
    s.store.OnSend = [&](const QString&) { linesAtSend.push_back(int(s.store.RequestLines("1234").size())); };
    s.RunUntilLogged("Oczekiwanie na następny eksport");

    std::vector<QDate> days;
    for (const BuiltFile& file : s.store.Built)
        days.push_back(QDateFromDateTime(file.Day));
    EXPECT_EQ(days, (std::vector<QDate>{{2024, 1, 1}, {2024, 1, 2}, {2024, 1, 3}}));
    EXPECT_EQ(linesAtSend, (std::vector<int>{3, 2, 1}));  // a line goes only after its day went out
    EXPECT_TRUE(s.store.RequestLines("1234").isEmpty());
    EXPECT_EQ(s.store.StoredConfig().DataOstEksp, s.store.DayAt(-1));  // requests record nothing
    EXPECT_GE(s.LogIndex("Rozpoczęto generowanie eksportu za 20240102 uzupelnienie na podstawie pliku braków"), 0);
    EXPECT_EQ(s.store.Log.count("Wysłano brakuące dane i usunięto plik 1234_braki.dvl"), 2);
}

TEST(ExportWorker, RequestLinesThatAreNoPastDayAreDroppedAndNeverExported) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-1); });
    s.store.WriteRequestFile("1234", {"xyz", "20240310", "20240311", "20240230", "20240105"});
    s.RunUntilLogged("Oczekiwanie na następny eksport");

    ASSERT_EQ(s.store.Built.size(), 1u);
    EXPECT_EQ(QDateFromDateTime(s.store.Built[0].Day), QDate(2024, 1, 5));
    // One line says what went, however many lines went.
    int dropped = 0;
    for (const QString& line : s.store.Log)
        dropped += line.startsWith(QString::fromUtf8("Pominięto wiersze pliku 1234_braki.dvl"));
    EXPECT_EQ(dropped, 1);
    EXPECT_GE(s.LogIndex("Pominięto wiersze pliku 1234_braki.dvl, które nie są dniem, który już minął, lub "
                         "powtarzają dzień: 4, pierwszy z nich „xyz”"),
              0);
    EXPECT_TRUE(s.store.RequestLines("1234").isEmpty());
}

TEST(ExportWorker, RequestWhoseSendFailsKeepsItsLineThroughFourAttemptsAndIsServedNextCycle) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-1); });
    s.store.WriteRequestFile("1234", {"20240101"});
    s.store.SendOk = [&](const QString&) { return s.clock.NowQt() >= At(20, 0); };
    qsizetype sends = 0;
    int retryPauses = 0;
    QList<QByteArray> lines;
    QStringList waiting;
    s.RunUntilLogged("Oczekiwanie na następny eksport", 2, [&](int) {
        sends = s.store.Sent.size();
        retryPauses = s.SleepsOf(600s);
        lines = s.store.RequestLines("1234");
        waiting = s.worker.GetFailedRequestFiles();
    });

    // The send after the build and four attempts, 600 seconds apart; the line stays until its day went out.
    EXPECT_EQ(sends, 1 + 4);
    EXPECT_EQ(retryPauses, 3);
    EXPECT_EQ(lines, (QList<QByteArray>{"20240101"}));
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting[0], s.store.Built[0].Path);

    // The next cycle, at 20:00, deletes the waiting file and serves the request anew.
    EXPECT_GE(s.LogIndex("Usuwanie plików braków, których nie udało się wysłać"), 0);
    EXPECT_FALSE(QFile::exists(waiting[0]));
    ASSERT_EQ(s.store.Built.size(), 2u);
    EXPECT_EQ(QDateFromDateTime(s.store.Built[1].Day), QDate(2024, 1, 1));
    EXPECT_EQ(s.store.Built[1].At, At(20, 0));
    EXPECT_TRUE(s.store.RequestLines("1234").isEmpty());
}

// --- failures ------------------------------------------------------------------------------------------------------

TEST(ExportWorker, FailedUploadIsRetriedSixTimesThenGivenUpAndTheNextCycleExportsTheDayAnew) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-2); });
    s.store.SendOk = [&](const QString&) { return s.clock.NowQt() >= At(20, 0); };
    qsizetype sends = 0;
    int retryPauses = 0;
    int recorded = 0;
    QDateTime waitFrom;
    QStringList waiting;
    bool kept = false;
    s.RunUntilLogged("Oczekiwanie na następny eksport", 2, [&](int) {
        sends = s.store.Sent.size();
        retryPauses = s.SleepsOf(600s);
        recorded = s.store.StoredConfig().DataOstEksp;
        waitFrom = s.clock.NowQt();
        waiting = s.worker.GetFailedDataFiles();
        kept = !waiting.isEmpty() && QFile::exists(waiting[0]);
    });

    // The send after the build and six retries, 600 seconds apart; then the worker gives up for this cycle.
    EXPECT_EQ(sends, 7);
    EXPECT_EQ(retryPauses, 5);
    EXPECT_EQ(waitFrom, At(10, 50));
    EXPECT_EQ(recorded, s.store.DayAt(-2));  // nothing recorded before the upload succeeded
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting[0], s.store.Built[0].Path);
    EXPECT_TRUE(kept);

    // The next cycle deletes what still waits and exports that day anew.
    const int heading = s.LogIndex("Usuwanie plików, których nie udało się wysłać");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(s.store.Log.value(heading + 1), waiting[0]);
    EXPECT_FALSE(QFile::exists(waiting[0]));
    ASSERT_EQ(s.store.Built.size(), 2u);
    EXPECT_EQ(s.store.Offset(s.store.Built[1].Day), -1);
    EXPECT_EQ(s.store.Built[1].At, At(20, 0));
    EXPECT_EQ(s.store.StoredConfig().DataOstEksp, s.store.DayAt(-1));
}

TEST(ExportWorker, DatabaseDownAtStartIsRetriedEverySixtySeconds) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-2); });
    s.store.ConnectFailures = 2;
    s.RunUntilLogged("Oczekiwanie na następny eksport", 1);
    EXPECT_EQ(s.store.Log.count("Wystąpił błąd podczas łączenia z bazą Sklep"), 2);
    EXPECT_EQ(s.store.Log.count("Połączono się z bazą Sklep"), 1);
    EXPECT_LT(s.LogIndex("Wystąpił błąd podczas łączenia z bazą Sklep"), s.LogIndex("Połączono się z bazą Sklep"));
    EXPECT_EQ(s.SleepsOf(60s), 2);
    EXPECT_EQ(s.stoppedAt, At(10, 2));
    EXPECT_EQ(s.BuiltOffsets(), std::vector<int>{-1});
}

TEST(ExportWorker, DayWhoseFileCannotBeMadeWaitsForTheNextCycleInsteadOfSpinning) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) {
        config.DataOstEksp = s.store.DayAt(-3);
        config.EksportDir = "/nonexistent/export";
    });
    s.RunUntil(At(21, 0));
    EXPECT_EQ(s.store.OpenAttempts, 2);  // at 10:00 and at 20:00
    EXPECT_TRUE(s.store.Built.empty());
    EXPECT_EQ(s.store.StoredConfig().DataOstEksp, s.store.DayAt(-3));
}

TEST(ExportWorker, FailedBuildRecordsNothingAndWaitsForTheNextCycle) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-3); });
    s.store.FailBuild = true;
    s.RunUntilLogged("Oczekiwanie na następny eksport");
    EXPECT_EQ(s.store.Built.size(), 1u);
    EXPECT_TRUE(s.store.Sent.isEmpty());
    EXPECT_EQ(s.store.StoredConfig().DataOstEksp, s.store.DayAt(-3));
}

TEST(ExportWorker, ErrorOutsideTheWriterDisconnectsAndEndsTheWorker) {
    Scenario s;
    s.store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = s.store.DayAt(-2); });
    s.store.FailSave = true;
    std::promise<void> ended;
    s.worker.OnTerminate = [&] { ended.set_value(); };
    s.worker.Start();
    ended.get_future().wait();
    s.worker.WaitFor();
    EXPECT_TRUE(s.store.Logged("Rozłączono się z bazą Sklep"));
    EXPECT_TRUE(s.store.Logged(
        "Wątek eksportu zakończył pracę z powodu błędu: połączenie z bazą zostało zerwane"));
    EXPECT_FALSE(s.worker.GetRunning());
}

TEST(ExportWorker, WithoutADatabaseNameTheWorkerRefusesToStart) {
    ManualClock clock(At(10, 0));
    TKolvanServiceThread worker(clock);
    QStringList log;
    EXPECT_FALSE(worker.InitExportThread("", "Admin", [&](const QString& t, int) { log << t; }, nullptr, 0));
    EXPECT_EQ(log, QStringList{"Brak danych bazy do której należy się połączyć. Proszę uruchomić KOLVAN.exe i "
                               "dokonać odpowiedniej konfiguracji"});
}

struct NameCase {
    const char* name;
    bool ok;
    const char* code;
    int year, month, day, magId;
};

class DataFileName : public testing::TestWithParam<NameCase> {};

TEST_P(DataFileName, GivesCodeDayAndWarehouse) {
    const NameCase& c = GetParam();
    const TDataFileName name = ParseDataFileName(QString("/var/dvl/") + c.name);
    EXPECT_EQ(name.Ok, c.ok);
    if (!c.ok)
        return;
    EXPECT_EQ(name.StoreCode, c.code);
    EXPECT_EQ(QDateFromDateTime(name.Day), QDate(c.year, c.month, c.day));
    EXPECT_EQ(name.MagId, c.magId);
}

INSTANTIATE_TEST_SUITE_P(Names, DataFileName, testing::Values(
    NameCase{"PSHD_1234_HD0001_20240305_060708.DAT", true, "1234", 2024, 3, 5, -1},
    NameCase{"PSHD_A_1_HD0001_20240305_060708_Mag12.DAT", true, "A_1", 2024, 3, 5, 12},
    NameCase{"PSHD_1234_HD0001_20240230_060708.DAT", false, "", 0, 0, 0, 0},
    NameCase{"1234_braki.dvl", false, "", 0, 0, 0, 0}));

}  // namespace
