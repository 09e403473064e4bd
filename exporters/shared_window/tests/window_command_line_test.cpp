// exporters/shared_window/tests/window_command_line_test.cpp
#include "exporters/shared_window/window_command_line.h"

#include "platform/foundation/convert_error.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowCommandLine, FewerThanTwoItemsIsAnInteractiveStartEvenForAQuestionMark) {
    EXPECT_FALSE(ReadWindowCommandLine({}).Automatic);
    const TWindowCommandLine line = ReadWindowCommandLine({"?"});
    EXPECT_FALSE(line.Automatic);
    EXPECT_FALSE(line.Usage);
}

TEST(WindowCommandLine, AQuestionMarkFirstOfTwoAsksForTheUsage) {
    EXPECT_TRUE(ReadWindowCommandLine({" ? ", "BAZA=s"}).Usage);
    EXPECT_TRUE(ReadWindowCommandLine({"/?", "x"}).Usage);
    EXPECT_FALSE(ReadWindowCommandLine({"BAZA=s", "?"}).Usage);
}

TEST(WindowCommandLine, ReadsTheItemsByTheirBeginningAnyLetterCaseTheLaterWinning) {
    const TWindowCommandLine line = ReadWindowCommandLine(
        {" baza= Pierwsza ", "BAZA=Sklep Główny", "Ident=Jan", "nieznany=1", "TESTOWO", "MAX_LICZBA_PROBFTP=3",
         "pierwsze_polaczenie_po_n_s=7"});
    EXPECT_TRUE(line.Automatic);
    EXPECT_EQ(line.Database, "Sklep Główny");
    EXPECT_EQ(line.User, "Jan");
    EXPECT_TRUE(line.Test);
    EXPECT_EQ(line.MaxAttempts, 3);
    EXPECT_EQ(line.FirstConnectionDelayMs, 7000);
    EXPECT_EQ(line.CheckPeriodMs, 30000);
    EXPECT_EQ(line.RetryPeriodMs, 900000);
}

struct PeriodCase {
    QStringList items;
    int firstDelay, check, retry;
};

class WindowPeriods : public testing::TestWithParam<PeriodCase> {};

TEST_P(WindowPeriods, AreReadInMillisecondsAndKeptOffThePhaseMarks) {
    const PeriodCase& c = GetParam();
    QStringList items = c.items;
    items << "BAZA=s";
    const TWindowCommandLine line = ReadWindowCommandLine(items);
    EXPECT_EQ(line.FirstConnectionDelayMs, c.firstDelay) << c.items.join(' ').toStdString();
    EXPECT_EQ(line.CheckPeriodMs, c.check) << c.items.join(' ').toStdString();
    EXPECT_EQ(line.RetryPeriodMs, c.retry) << c.items.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPeriods, testing::Values(
    PeriodCase{{"SPRAWDAJ_CO_N_H=0,5"}, 180000, 1800000, 900000},
    PeriodCase{{"PONAWIAJ_PROBE_WYSLANIA_CO_N_H=1.25"}, 180000, 30000, 4500000},
    PeriodCase{{"PIERWSZE_POLACZENIE_PO_N_S=1800", "SPRAWDAJ_CO_N_H=0,5"}, 1800000, 1800110, 900000},
    PeriodCase{{"PIERWSZE_POLACZENIE_PO_N_S=30"}, 30000, 30110, 900000},
    PeriodCase{{"PIERWSZE_POLACZENIE_PO_N_S=900"}, 900000, 30000, 900120},
    PeriodCase{{"PIERWSZE_POLACZENIE_PO_N_S=0"}, 1, 30000, 900000}));

TEST(WindowCommandLine, ANumberThatDoesNotReadIsRefused) {
    for (const char* item : {"PIERWSZE_POLACZENIE_PO_N_S=1,5", "SPRAWDAJ_CO_N_H=pół", "SPRAWDAJ_CO_N_H=0",
                                "PONAWIAJ_PROBE_WYSLANIA_CO_N_H=-1", "MAX_LICZBA_PROBFTP=0", "MAX_LICZBA_PROBFTP=x",
                                "SPRAWDAJ_CO_N_H=1e9"})
        EXPECT_THROW(ReadWindowCommandLine({"BAZA=s", QString::fromUtf8(item)}), EMConvertError) << item;
}

}  // namespace
