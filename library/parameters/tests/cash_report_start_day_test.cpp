// library/parameters/tests/cash_report_start_day_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <QDate>

namespace {

TDateTime Day(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

const QString kForbidden = QStringLiteral("Modyfikacja parametru zabroniona");

// From when the cash report reads receipts and withdrawals as shift openings and closings, bounded by the
// cash report's initial values on the server.
class CashReportStartDay : public ModuleOnDatabase {
protected:
    void SetUp() override {
        ModuleOnDatabase::SetUp();
        module().ZegarLokalny = [] { return Day(2024, 5, 20) + 0.5; };
        // The newest active initial values of the cash report are of 2024-03-10; the later row is cancelled and
        // the other is of another report type. The head office's copies end on 2024-04-02.
        exec("insert into RapWartPocz (Data, TypRap, Aktywny) values ('2024-01-05', 1, 1), "
             "('2024-03-10 14:30', 1, 1), ('2024-04-01', 1, 0), ('2024-04-15', 2, 1)");
        exec("insert into SklepRapWartPocz (SklepId, Data, TypRap, Aktywny) values (1, '2024-04-02', 1, 1), "
             "(2, '2024-04-20', 1, 0)");
    }
    TMCfgParam& day() { return *module().PobierzParametr(621, true); }  // DataKPKWSklepRapKasowy
    void choose(TDateTime date) { day().OnSetDateTime(day(), date); }
};

TEST_F(CashReportStartDay, UnsetReadsTheFarDayAndTheCalendarOpensOnToday) {
    for (const char* stored : {"", "2024", "abcdefgh"}) {
        day().SetValue(QLatin1String(stored));
        EXPECT_EQ(day().GetAsDateTime(), Day(2050, 1, 1)) << stored;
        EXPECT_EQ(Shown(day(), true), QStringLiteral("NIE USTAWIONO - wartości nie będą wyliczane.")) << stored;
        EXPECT_EQ(Shown(day(), false), QStringLiteral("NIE USTAWIONO - wartości nie będą wyliczane.")) << stored;
        TDateTime calendar = 0;
        day().OnPrepareCalendar(day(), calendar);
        EXPECT_EQ(calendar, Day(2024, 5, 20)) << stored;
    }
    day().SetValue(QStringLiteral("20240311"));
    EXPECT_EQ(Shown(day(), true), QStringLiteral("11.03.2024 poniedziałek"));
    TDateTime calendar = 0;
    day().OnPrepareCalendar(day(), calendar);
    EXPECT_EQ(calendar, Day(2024, 3, 11));
}

TEST_F(CashReportStartDay, TodayOrLaterIsStoredWithoutLookingAtTheInitialValues) {
    day().SetValue(QStringLiteral("20240101"));  // before the initial values: a past day would be refused
    TMMessageBoxScript boxes{};
    choose(Day(2024, 5, 20) + 0.75);
    EXPECT_EQ(day().GetValue(), QStringLiteral("20240520"));
    choose(Day(2026, 2, 1));
    EXPECT_EQ(day().GetValue(), QStringLiteral("20260201"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CashReportStartDay, APastDayAfterTheInitialValuesIsStored) {
    day().SetValue(QString());
    choose(Day(2024, 3, 10));  // on the day of the initial values
    EXPECT_EQ(day().GetValue(), QStringLiteral("20240310"));
}

TEST_F(CashReportStartDay, AValueOnOrBeforeTheInitialValuesCannotChange) {
    day().SetValue(QStringLiteral("20240310"));
    TMMessageBoxScript boxes{IDOK};
    choose(Day(2024, 4, 1));
    EXPECT_EQ(day().GetValue(), QStringLiteral("20240310"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Ponieważ po dacie tego parametru są już utworzone w bazie\n"
                                                    "wartości początkowe raportu kasowego - nie można zmienić\n"
                                                    "ustawienia tego parametru."));
    EXPECT_EQ(boxes.Shown()[0].Caption, kForbidden);
    EXPECT_EQ(boxes.Shown()[0].Flags, 48);
}

TEST_F(CashReportStartDay, ADayBeforeTheInitialValuesIsRefusedNamingTheFirstDayAllowed) {
    day().SetValue(QString());  // 2050-01-01
    TMMessageBoxScript boxes{IDOK};
    choose(Day(2024, 3, 9));
    EXPECT_EQ(day().GetValue(), QString());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Ponieważ na dzień: 10.03.2024 są utworzone w bazie\n"
                                                    "wartości początkowe raportu kasowego nie można ustawić\n"
                                                    "tego parametru na datę wcześniejszą niż: 11.03.2024"));
    EXPECT_EQ(boxes.Shown()[0].Caption, kForbidden);
}

TEST_F(CashReportStartDay, WithoutInitialValuesAnyPastDayIsStored) {
    exec("update RapWartPocz set Aktywny = 0");
    day().SetValue(QStringLiteral("20240310"));
    choose(Day(2001, 7, 1));
    EXPECT_EQ(day().GetValue(), QStringLiteral("20010701"));
}

TEST_F(CashReportStartDay, AHeadOfficeReadsItsShopsCopies) {
    module().UstawRoleSieci(true, 2, false, false);
    day().SetValue(QString());
    TMMessageBoxScript boxes{IDOK};
    choose(Day(2024, 4, 1));  // allowed by the head office's own table, not by its shops' copies
    EXPECT_EQ(day().GetValue(), QString());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Text.contains(QStringLiteral("02.04.2024"))) << boxes.Shown()[0].Text.toStdString();
    choose(Day(2024, 4, 2));
    EXPECT_EQ(day().GetValue(), QStringLiteral("20240402"));
}

// --- the summaries in selling prices ------------------------------------------------------------------------------

using SalesPriceSummaries = ModuleWithoutDatabase;

TEST_F(SalesPriceSummaries, ShowTheDocumentsDescriptionAndOpenTheirWindow) {
    int opened = 0;
    UstawPodsumowaniaWCenachSp({.Opis = [](TDmORXWDWykazy&) { return QStringLiteral("Zakupy, Przesunięcia"); },
                                .Konfiguruj =
                                    [&opened](TDmORXWDWykazy&) {
                                        ++opened;
                                        return true;
                                    }});
    TMCfgParam& item = *module().PobierzParametr(611, true);  // PodsumowanieSprzedazyNaMPMWZak
    EXPECT_EQ(Shown(item, true), QStringLiteral("Zakupy, Przesunięcia"));
    item.OnBtnClick(item, 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(SalesPriceSummaries, WithoutTheDocumentsTheyNameTheSubsystem) {
    TMCfgParam& item = *module().PobierzParametr(611, true);
    item.SetValue(QStringLiteral("1"));
    for (int event = 0; event < 2; ++event) {
        try {
            if (event == 0) Shown(item, true);
            else item.OnBtnClick(item, 0);
            ADD_FAILURE() << "no error";
        } catch (const EMException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("podsystem dokumentów"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(item.GetValue(), QStringLiteral("1"));
}

}  // namespace
