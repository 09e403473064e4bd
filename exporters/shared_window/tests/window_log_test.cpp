// exporters/shared_window/tests/window_log_test.cpp
#include "exporters/shared_window/window_log.h"

#include "exporters/shared_window/tests/window_test_clock.h"
#include "platform/foundation/code_page.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/test_files.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowLog : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        memo = std::make_unique<QPlainTextEdit>();
    }

    QTemporaryDir dir;
    TWindowTestClock clock{QDateTime(QDate(2024, 2, 5), QTime(7, 8, 9))};
    std::unique_ptr<QPlainTextEdit> memo;
};

TEST_F(WindowLog, WritesCp1250LinesToTheFileAndTheListAndPausesHalfASecondEach) {
    TExporterWindowLog log(dir.path(), "Kolvan.log", memo.get(), clock);
    ASSERT_TRUE(log.Open());
    log.Write("Uruchomiono program");
    log.Write("Użytkownik: żółw\r\nz\ndrugą");
    EXPECT_EQ(FileBytes(dir.filePath("Kolvan.log")),
              QByteArray("05-02-24|07:08:09|Uruchomiono program\r\n") +
                  ToCp1250("05-02-24|07:08:09|Użytkownik: żółwz\ndrugą") + "\r\n");
    EXPECT_EQ(log.MemoLines(), (QStringList{"05-02-24|07:08:09|Uruchomiono program",
                                            "05-02-24|07:08:09|Użytkownik: żółwz\ndrugą"}));
    EXPECT_EQ(clock.sleeps, 2);
    EXPECT_EQ(clock.slept, std::chrono::milliseconds(1000));
}

TEST_F(WindowLog, MarksEachStartInANonEmptyFileAndWritesTheYearModuloAThousand) {
    WriteBytes(dir.filePath("Kolvan.log"), "stare\r\n");
    clock.Set(QDateTime(QDate(2100, 12, 31), QTime(23, 59, 58)));
    TExporterWindowLog log(dir.path(), "Kolvan.log", nullptr, clock);
    ASSERT_TRUE(log.Open());
    log.Write("Uruchomiono program");
    EXPECT_EQ(FileBytes(dir.filePath("Kolvan.log")), "stare\r\n\r\n31-12-100|23:59:58|Uruchomiono program\r\n");
}

TEST_F(WindowLog, KeepsTheNewestThousandLinesInTheListAndEveryLineInTheFile) {
    TExporterWindowLog log(dir.path(), "Kolvan.log", memo.get(), clock);
    ASSERT_TRUE(log.Open());
    for (int i = 1; i <= 1001; ++i)
        log.Write(QString::number(i));
    ASSERT_EQ(log.MemoLines().size(), 1000);
    EXPECT_TRUE(log.MemoLines().front().endsWith("|2"));
    EXPECT_EQ(memo->document()->blockCount(), 1000);
    EXPECT_EQ(FileBytes(dir.filePath("Kolvan.log")).count("\r\n"), 1001);
}

TEST_F(WindowLog, WithoutItsFileLogsToTheListOnlyAndTellsWhoListens) {
    // A folder that does not exist: the file cannot be opened.
    TExporterWindowLog log(dir.filePath("brak"), "Kolvan.log", memo.get(), clock);
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.HasFile());
    int written = 0, blinks = 0;
    log.OnWritten = [&] { ++written; };
    log.OnBlink = [&] { ++blinks; };
    log.Write("Błąd", true);
    log.Write("Informacja");
    EXPECT_EQ(log.MemoLines().size(), 2);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(blinks, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("brak/Kolvan.log")));
}

}  // namespace
