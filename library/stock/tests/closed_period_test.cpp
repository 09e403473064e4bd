// library/stock/tests/closed_period_test.cpp
// The period closed without effect on reports, bounded by the warehouses' latest opening balance on the server.
#include "library/parameters/registry/system_module.h"
#include "library/stock/opening_balance.h"
#include "library/stock/parameter_pickers.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TDateTime Day(int y, int m, int d) { return DateTimeFromQDate(QDate(y, m, d)); }

class ClosedPeriod : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        RejestrujListeMagazynowDlaParametrow();
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Główny'), (2, 'Zaplecze')");
        // The balance of 2021-03-10 is the latest active one; the later one is cancelled, the other has no
        // warehouse.
        exec("insert into Dok (TypDok, Aktywny, Data, MagId) values (14, 1, '2020-01-05', 1), "
             "(14, 1, '2021-03-10', 2), (14, 0, '2021-09-01', 1), (14, 1, '2022-01-01', 99), (1, 1, '2023-01-01', 1)");
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        context_->ZegarLokalny = [] { return Day(2024, 5, 20) + 0.5; };
    }
    void TearDown() override {
        context_.reset();
        UstawFabrykeListy(TORXListaWyboru::Magazyny, {});
        UstawNajpozniejszyBilansOtwarcia({});
        UstawOstatniRozliczonyDzien({});
        DatabaseTest::TearDown();
    }
    // Batch accounting on, with this last settled day.
    void settledOn(TDateTime day) {
        context_->CzyUpgradeWykryty = [](int upgrade) { return upgrade == 117; };
        UstawOstatniRozliczonyDzien([day](TDmORXWDWykazy&) { return day; });
    }
    TMCfgParam& period() { return *context_->PobierzParametr(696, true); }
    QString shown() {
        QString text = QStringLiteral("unset");
        period().OnGetText(period(), text, true);
        return text;
    }

    TemporaryConfigFolders folders_;
    TORXModul<TDmORXWDWykazy> context_;
};

TEST_F(ClosedPeriod, LatestOpeningBalanceIsTheLatestActiveOfAWarehouse) {
    TDateTime day = 0;
    EXPECT_TRUE(NajpozniejszyBilansOtwarcia(*context_, day));
    EXPECT_EQ(day, Day(2021, 3, 10));
    exec("update Dok set Aktywny = 0 where TypDok = 14");
    EXPECT_FALSE(NajpozniejszyBilansOtwarcia(*context_, day));
    EXPECT_EQ(day, 0);
}

TEST_F(ClosedPeriod, UnsetIsTheDayBeforeTheBalanceAndEarlierChoicesRiseToIt) {
    period().SetValue(QString());
    EXPECT_EQ(shown(), QString());
    TDateTime calendar = 0;
    period().OnPrepareCalendar(period(), calendar);
    EXPECT_EQ(calendar, Day(2021, 3, 9));
    period().OnSetDateTime(period(), Day(2021, 3, 5));
    EXPECT_EQ(period().GetValue(), QString());
    period().OnSetDateTime(period(), Day(2022, 4, 1));
    EXPECT_EQ(period().GetValue(), QStringLiteral("20220401"));
    EXPECT_EQ(shown(), QStringLiteral("01.04.2022"));
    period().OnSetDateTime(period(), Day(2030, 1, 1));  // after today: today
    EXPECT_EQ(period().GetValue(), QStringLiteral("20240520"));
    period().OnSetText(period(), QString(), -1);  // empty: the lower bound, stored as unset
    EXPECT_EQ(period().GetValue(), QString());
}

TEST_F(ClosedPeriod, AValueInsideTheSettledDaysCannotChange) {
    settledOn(Day(2022, 6, 30));
    period().SetValue(QStringLiteral("20220531"));
    TMMessageBoxScript boxes{IDOK};
    period().OnSetDateTime(period(), Day(2023, 1, 1));
    EXPECT_EQ(period().GetValue(), QStringLiteral("20220531"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Parametr \"") + period().GetTitle() +
                  QStringLiteral("\" jest w okresie zamkniętym lub nie został ustawiony przed rozliczeniem "
                                 "pierwszego dnia. Teraz nie można go zmienić."));
    EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Modyfikacja parametru zabroniona"));
    EXPECT_EQ(boxes.Shown()[0].Flags, 48);
}

TEST_F(ClosedPeriod, AChoiceInsideTheSettledDaysIsCorrectedToTheFirstOpenDay) {
    settledOn(Day(2022, 6, 30));
    period().SetValue(QStringLiteral("20220710"));
    TMMessageBoxScript boxes{IDOK};
    period().OnSetDateTime(period(), Day(2022, 6, 15));
    EXPECT_EQ(period().GetValue(), QStringLiteral("20220701"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Parametr \"") + period().GetTitle() +
                                         QStringLiteral("\" po modyfikacji musi być w okresie otwartym."));
    EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Korekta parametru"));
}

TEST_F(ClosedPeriod, WithoutTheDocumentsSubsystemBatchAccountingNamesIt) {
    context_->CzyUpgradeWykryty = [](int upgrade) { return upgrade == 117; };
    period().SetValue(QStringLiteral("20220710"));
    try {
        period().OnSetDateTime(period(), Day(2022, 8, 1));
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("podsystem dokumentów"))) << e.Message().toStdString();
    }
    EXPECT_EQ(period().GetValue(), QStringLiteral("20220710"));
}

}  // namespace
