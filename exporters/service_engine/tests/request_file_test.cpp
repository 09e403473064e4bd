// exporters/service_engine/tests/request_file_test.cpp
#include "exporters/service_engine/request_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DayCase {
    const char* line;
    int year, month, day;  // 0: no day
};

class RequestLine : public testing::TestWithParam<DayCase> {};

TEST_P(RequestLine, NamesItsDayOrNone) {
    const DayCase& c = GetParam();
    const TDateTime expected = c.year ? DateTimeFromQDate(QDate(c.year, c.month, c.day)) : 0;
    EXPECT_EQ(RequestLineDay(c.line), expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, RequestLine, testing::Values(
    DayCase{"20240105", 2024, 1, 5},
    DayCase{"20240105 uwagi centrali", 2024, 1, 5},
    DayCase{"20240230", 0, 0, 0},
    DayCase{"2024015", 0, 0, 0},
    DayCase{"2024-1-5", 0, 0, 0},
    DayCase{"", 0, 0, 0},
    DayCase{"abcdefgh", 0, 0, 0}));

TEST(RequestFile, RewriteReplacesTheLinesAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("1234_braki.dvl");
    RewriteRequestFile(path, {"20240101", "20240102"});
    EXPECT_EQ(ReadRequestLines(path), (QList<QByteArray>{"20240101", "20240102"}));
    RewriteRequestFile(path, {"20240102"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("20240102\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"1234_braki.dvl"});

    RewriteRequestFile(path, {});
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RequestFile, RewriteIntoAFolderThatIsGoneRaisesAndKeepsNothingHalfDone) {
    QTemporaryDir dir;
    EXPECT_ANY_THROW(RewriteRequestFile(dir.filePath("brak/1234_braki.dvl"), {"20240101"}));
}

TEST(RequestFile, IsFoundWhateverTheLetterCaseOfItsName) {
    QTemporaryDir dir;
    QFile file(dir.filePath("AB12_BRAKI.DVL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(FindRequestFile(dir.path(), "ab12"), file.fileName());
    EXPECT_EQ(FindRequestFile(dir.path(), "1234"), QString());
    EXPECT_EQ(FindRequestFile(dir.path(), "../AB12"), QString());
}

}  // namespace
