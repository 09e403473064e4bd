// exporters/service_engine/tests/service_log_test.cpp
#include "exporters/service_engine/service_log.h"
#include "platform/testing/test_files.h"

#include "platform/foundation/code_page.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TDateTime At(int year, int month, int day, int hour, int minute, int second) {
    TDateTime value = 0;
    TryEncodeDateTime(year, month, day, hour, minute, second, 0, value);
    return value;
}

struct CleanCase {
    const char* text;
    const char* clean;
};

class ServiceLogText : public testing::TestWithParam<CleanCase> {};

TEST_P(ServiceLogText, KeepsOneLineWithoutBars) {
    EXPECT_EQ(TServiceLog::CleanText(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().clean));
}

INSTANTIATE_TEST_SUITE_P(Texts, ServiceLogText, testing::Values(
    CleanCase{"Wysłano plik", "Wysłano plik"},
    CleanCase{"a\r\nb", "ab"},
    CleanCase{"a\r\r\n\nb", "ab"},               // the pair a removal joins goes too
    CleanCase{"a\rb\nc", "a\rb\nc"},             // single CR and LF stay
    CleanCase{"przed|po|dalej", "przed"},
    CleanCase{"x\r\n|y", "x"}));

TEST(ServiceLog, LineHasDayMonthYearModuloThousandAndTime) {
    EXPECT_EQ(TServiceLog::FormatLine(QString::fromUtf8("Połączono"), At(2026, 3, 5, 7, 8, 9)),
              ToCp1250(QString::fromUtf8("05-03-26|07:08:09|Połączono")));
}

TEST(ServiceLog, WritesCodePage1250LinesAndAnEmptyLineBeforeEachStartButTheFirst) {
    QTemporaryDir dir;
    TServiceLog log(dir.filePath("KOLVAN_Srv.log"));
    log.Clock = [] { return At(2024, 12, 31, 23, 59, 58); };
    log.Open();
    log.Write(QString::fromUtf8("Uruchomiono program"));
    log.Write(QString::fromUtf8("Rozpoczęto pracę usługi|x"));
    log.Write(QString::fromUtf8("Uruchomiono program ponownie"));
    EXPECT_EQ(ReadAll(log.GetPath()),
              ToCp1250(QString::fromUtf8("31-12-24|23:59:58|Uruchomiono program\r\n"
                                         "31-12-24|23:59:58|Rozpoczęto pracę usługi\r\n"
                                         "\r\n"
                                         "31-12-24|23:59:58|Uruchomiono program ponownie\r\n")));
}

TEST(ServiceLog, WritesNothingWhileClosed) {
    QTemporaryDir dir;
    TServiceLog log(dir.filePath("KOLVAN_Srv.log"));
    log.Write("przed otwarciem");
    EXPECT_FALSE(QFile::exists(log.GetPath()));
    log.Open();
    EXPECT_TRUE(QFile::exists(log.GetPath()));
    log.Close();
    log.Write("po zamknięciu");
    EXPECT_EQ(ReadAll(log.GetPath()), QByteArray());
}

TEST(ServiceLog, OpenRaisesWhenTheFolderIsMissing) {
    QTemporaryDir dir;
    TServiceLog log(dir.filePath("brak/KOLVAN_Srv.log"));
    EXPECT_ANY_THROW(log.Open());
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
