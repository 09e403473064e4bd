// library/parameters/tests/period_closing_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/exception.h"

#include <QDate>

namespace {

TDateTime Day(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

struct TimeCase {
    const char* before;
    const char* typed;
    const char* after;
    const char* reads;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << "'" << c.typed << "'"; }

class TimesOfDay : public ModuleWithoutDatabase, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimesOfDay, AreTypedAsHoursAndMinutes) {
    const TimeCase& c = GetParam();
    TMCfgParam& time = *module().PobierzParametr(686, true);  // GodzinaZamknieciaDnia
    time.SetValue(QLatin1String(c.before));
    if (c.typed != nullptr) time.SetAsString(QLatin1String(c.typed));
    EXPECT_EQ(time.GetValue(), QLatin1String(c.after));
    EXPECT_EQ(time.GetAsString(), QLatin1String(c.reads));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimesOfDay,
    testing::Values(TimeCase{"1080", nullptr, "1080", "18:00"}, TimeCase{"-20", nullptr, "-20", "00:01"},
                    TimeCase{"2000", nullptr, "2000", "23:59"}, TimeCase{"1080", "7:5", "425", "07:05"},
                    TimeCase{"1080", "24:00", "1080", "18:00"}, TimeCase{"1080", "7.30", "1080", "18:00"},
                    TimeCase{"1080", "7:300", "1080", "18:00"}, TimeCase{"1080", "23;59", "1439", "23:59"},
                    TimeCase{"1080", " 0 : 00 ", "0", "00:00"}));

using PeriodHandlers = ModuleWithoutDatabase;

TEST_F(PeriodHandlers, TimesReadAndWriteInEveryKind) {
    TMCfgParam& time = *module().PobierzParametr(736, true);  // UslugaNaprDniaStop
    time.SetValue(QStringLiteral("300"));
    EXPECT_EQ(time.GetAsInteger(), 300);
    EXPECT_EQ(time.GetAsExtended(), 300.0L);
    EXPECT_EQ(time.GetAsDateTime(), 300 / 1440.0);
    time.SetAsExtended(61.9L);
    EXPECT_EQ(time.GetValue(), QStringLiteral("61"));
    time.SetAsDateTime(Day(2020, 1, 1) + (13 * 60 + 45) / 1440.0);
    EXPECT_EQ(time.GetValue(), QStringLiteral("825"));
    time.SetAsInteger(5000);
    EXPECT_EQ(time.GetValue(), QStringLiteral("1439"));
}

TEST_F(PeriodHandlers, DelaysCountDays) {
    TMCfgParam& delay = *module().PobierzParametr(690, true);
    delay.SetValue(QStringLiteral("1"));
    EXPECT_EQ(Shown(delay, true), QStringLiteral("1 dzień"));
    delay.SetValue(QStringLiteral("5"));
    EXPECT_EQ(Shown(delay, true), QStringLiteral("5 dni"));
    EXPECT_EQ(Shown(delay, false), QStringLiteral("5"));
    delay.SetValue(QStringLiteral("1500"));
    EXPECT_EQ(delay.GetAsInteger(), 999);
    delay.OnBtnClick(delay, 0);
    EXPECT_EQ(delay.GetValue(), QStringLiteral("999"));
}

TEST_F(PeriodHandlers, ClosedPeriodEndIsTypedAsADate) {
    TMCfgParam& end = *module().PobierzParametr(759, true);
    EXPECT_EQ(Shown(end, true), QStringLiteral("01.01.2000"));
    end.OnSetText(end, QStringLiteral("15.03.2024"), -1);
    EXPECT_EQ(end.GetAsDateTime(), DateTimeFromQDate(QDate(2024, 3, 15)));
    const QString before = end.GetValue();
    EXPECT_THROW(end.OnSetText(end, QStringLiteral("jutro"), -1), EMException);
    EXPECT_EQ(end.GetValue(), before);
}

}  // namespace
