// exporters/service_engine/tests/text_helpers_test.cpp
#include "exporters/service_engine/text_helpers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

TDateTime Day(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

struct MaskCase {
    const char* mask;
    const char* expected;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask; }
class DateMask : public testing::TestWithParam<MaskCase> {};

TEST_P(DateMask, WritesTheDayByTheLowerCasedMask) {
    EXPECT_EQ(FormatDateMask(Day(2024, 3, 5), QString::fromUtf8(GetParam().mask)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Masks, DateMask,
                         testing::Values(MaskCase{"dd.mm.rrrr", "05.03.2024"}, MaskCase{"RR-MM-DD", "24-03-05"},
                                         MaskCase{"rrrrmmdd", "20240305"},
                                         // only the first occurrence of each part is replaced
                                         MaskCase{"dd dd", "05 dd"},
                                         MaskCase{"Dzień BEZ CZĘŚCI", "dzień bez części"}));

struct SeparatorCase {
    const char* text;
    char separator;
    const char* expected;
};
void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.text << ' ' << c.separator; }
class DecimalSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(DecimalSeparator, ChangesOnlyTheFirstMark) {
    QString text = QString::fromUtf8(GetParam().text);
    NormalizeDecimalSeparator(text, QLatin1Char(GetParam().separator));
    EXPECT_EQ(text, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Numbers, DecimalSeparator,
                         testing::Values(SeparatorCase{"1.5", ',', "1,5"}, SeparatorCase{"1,5,5", '.', "1.5,5"},
                                         SeparatorCase{"1.5.5", ',', "1,5.5"}, SeparatorCase{"1,5", ',', "1,5"},
                                         SeparatorCase{"15", '.', "15"}, SeparatorCase{"", ',', ""}));

struct OsCase {
    const char* osRelease;
    const char* release;
    const char* machine;
    bool known;
    const char* expected;
};
void PrintTo(const OsCase& c, std::ostream* os) { *os << c.machine; }
class OsDescription : public testing::TestWithParam<OsCase> {};

TEST_P(OsDescription, NamesTheSystemKernelAndWordSize) {
    QString name = QStringLiteral("left over");
    EXPECT_EQ(DescribeOs(QString::fromUtf8(GetParam().osRelease), QString::fromUtf8(GetParam().release),
                         QString::fromUtf8(GetParam().machine), name),
              GetParam().known);
    EXPECT_EQ(name, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, OsDescription,
    testing::Values(
        OsCase{"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION=\"12\"\n",
               "6.1.0-18-amd64", "x86_64", true, "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit"},
        OsCase{"NAME=Fedora\nVERSION='39 (Server Edition)'\n", "6.5.6", "i686", true,
               "Fedora 39 (Server Edition) (kernel 6.5.6), 32-bit"},
        OsCase{"PRETTY_NAME=\"Alpine \\\"edge\\\"\"\n", "", "riscv64", true, "Alpine \"edge\""},
        OsCase{"ID=debian\n", "6.1.0", "x86_64", false, ""}, OsCase{"", "6.1.0", "x86_64", false, ""}));

TEST(OsName, IsCutTo256Characters) {
    QString name;
    ASSERT_TRUE(DescribeOs(QStringLiteral("PRETTY_NAME=") + QString(300, QLatin1Char('x')), QStringLiteral("6.1"),
                           QStringLiteral("x86_64"), name));
    EXPECT_EQ(name, QString(256, QLatin1Char('x')));
}

TEST(OsName, OfThisMachineStartsWithItsPrettyName) {
    QFile file(QStringLiteral("/etc/os-release"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no /etc/os-release here";
    QString expectedStart;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("PRETTY_NAME=")))
            expectedStart = line.mid(12).remove(QLatin1Char('"'));
    QString name;
    ASSERT_TRUE(GetOsName(name));
    EXPECT_TRUE(name.startsWith(expectedStart)) << name.toStdString();
    EXPECT_TRUE(name.contains(QLatin1String("(kernel "))) << name.toStdString();
}

TEST(LogEscape, OutsideTextKeepsOneLineAndShowsWhatWasThere) {
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Sklep Łódź 1", "Sklep Łódź 1"},
        {"a|b", "a\\x7cb"},
        {"a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
        {QString("a") + QChar(0) + "b", "a\\x00b"},
        {"a\\x0a", "a\\\\x0a"},  // a backslash cannot pass for an escape
        {QString("x") + QChar(0x202E) + "y", "x\\u202ey"},
        {QString(300, 'k'), QString(200, 'k') + QChar(0x2026)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeForLog(c.text), c.shown) << c.text.toStdString();

    EXPECT_EQ(EscapeBytesForLog(QByteArray("20240101\x00\xff|\r", 12)), "20240101\\x00\\xff\\x7c\\x0d");
    // However long the input, the shown text stays within its limit.
    EXPECT_EQ(EscapeBytesForLog(QByteArray(1000000, '\x01'), 8), QString("\\x01\\x01") + QChar(0x2026));
}

}  // namespace
