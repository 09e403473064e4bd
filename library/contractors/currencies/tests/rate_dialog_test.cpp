// library/contractors/currencies/tests/rate_dialog_test.cpp
#include "library/contractors/currencies/rate_dialog.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/tests/currency_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/status_button_bar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

const QDate kDay10(2026, 3, 10);
const QDate kDay15(2026, 3, 15);
const QDate kDay20(2026, 3, 20);

QWidget* focused() { return QApplication::focusWidget(); }

void typeInto(TFmORXKursWaluty& d, TMEditor* editor, const QString& text) {
    FocusOn(editor);
    QTest::keyClicks(focused(), text);
    Press(d, Qt::Key_Tab);
}

// Chooses the day on the first page and goes on to the rate page.
void chooseDay(TFmORXKursWaluty& d, QDate day) {
    d.DtpData->setDate(day);
    Press(d, Qt::Key_F2);
    ASSERT_TRUE(d.CzyStronaKursu());
}

void clickRemember(TFmORXKursWaluty& d) {
    QTest::mouseClick(d.CbJestKurs, Qt::LeftButton, {}, QPoint(6, d.CbJestKurs->height() / 2));
    ProcessPendingEvents();
}

class RateDialog : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        EnsureOffscreenApplication();
    }
    // A currency whose sale rate 4.2000 (spread 1 %) is that of day 20; day 10 had 4.0000 (spread 0.5 %) and a
    // purchase rate 3.9000.
    int currencyWithTwoDays() {
        const int id = save("USD", 4.2);
        exec(QString("update Waluta set Spread = 0.01, KursZak = 3.9 where WalId = %1").arg(id));
        exec(QString("insert into KursWaluty (WalId, Data, KursZr, Spread, Kurs, NrTabeli, KursZakZr, SpreadZak, "
                     "KursZak, NrTabeliZak) values (%1, '2026-03-10', 3.98, 0.005, 4.0, 'T10', 3.9, 0, 3.9, 'Z10'), "
                     "(%1, '2026-03-20', 4.1584, 0.01, 4.2, 'T20', null, null, null, null)")
                 .arg(id));
        return id;
    }
    QString history(TDmORXWaluta& w) {
        QStringList rows;
        TKMQuery& q = w.QKursy;
        for (int i = 0; i < q.GetCount(); ++i) {
            q.SetPosition(i);
            rows << QDateFromDateTime(q.FieldByName("Data")->GetAsDateTime()).toString("dd") + "=" +
                        (q.FieldByName("Kurs")->GetIsNull() ? "-" : QString::number(double(q.FieldByName("Kurs")->GetAsExtended()), 'f', 4)) +
                        "/" +
                        (q.FieldByName("KursZak")->GetIsNull() ? "-" : QString::number(double(q.FieldByName("KursZak")->GetAsExtended()), 'f', 4));
        }
        return rows.join(",");
    }
    bool run(TDmORXWaluta& w, bool sale, std::function<void(TFmORXKursWaluty&)> script) {
        WhenShown<TFmORXKursWaluty>(std::move(script));
        return EdytujKursWaluty(&w, sale);
    }

    TemporaryConfigFolders folders_;
};

TEST_F(RateDialog, ADayBetweenTwoDaysTakesTheLaterOnesValuesAndLeavesTheCurrentRate) {
    const int id = currencyWithTwoDays();
    auto w = loaded(id);
    EXPECT_TRUE(run(*w, true, [](TFmORXKursWaluty& d) {
        EXPECT_EQ(d.DtpData->date(), kDay10);  // the history opens on its first day
        EXPECT_EQ(d.StatBar->ButtonByName("OK")->GetText(), "Dalej");
        SaveDocsPicture(d, "currency_rate_dialog_date.png");
        chooseDay(d, kDay15);
        EXPECT_EQ(d.CbJestKurs->text(), "Dla daty 15.03.2026 zapamiętać kurs sprzedażowy waluty");
        EXPECT_TRUE(d.CbJestKurs->isChecked());
        EXPECT_EQ(d.MEdKurs->GetCellText(0, 0), FormatujKurs(true, 4.2));
        EXPECT_EQ(d.MEdKursZr->GetCellText(0, 0), FormatujKurs(true, 4.1584));
        EXPECT_EQ(d.MEdSpread->GetCellText(0, 0), FormatujSpread(1, 0.01) + " %");
        EXPECT_EQ(d.EdNrTabeli->text(), "T20");
        EXPECT_EQ(d.StatBar->ButtonByName("OK")->GetText(), "OK");
        SaveDocsPicture(d, "currency_rate_dialog_rate.png");
        Press(d, Qt::Key_F2);
    }));
    EXPECT_EQ(history(*w), "10=4.0000/3.9000,15=4.2000/-,20=4.2000/-");
    EXPECT_EQ(static_cast<double>(w->GetKurs()), 4.2);
    w->Zapisz();
    EXPECT_EQ(scalar(QString("select Kurs || ':' || NrTabeli || ':' || coalesce(KursZak::text, '-') from KursWaluty "
                             "where WalId = %1 and Data = '2026-03-15'")
                         .arg(id)),
              "4.2000:T20:-");
}

TEST_F(RateDialog, TheNewestDayWrittenOrRemovedMovesTheCurrentRateAndSpread) {
    const int id = currencyWithTwoDays();
    auto w = loaded(id);
    w->QKursy.Open();
    w->QKursy.Last();
    EXPECT_TRUE(run(*w, true, [](TFmORXKursWaluty& d) {
        EXPECT_EQ(d.DtpData->date(), kDay20);  // the history's current row
        chooseDay(d, kDay20);
        typeInto(d, d.MEdKurs, "4.3");
        Press(d, Qt::Key_F2);
    }));
    EXPECT_EQ(static_cast<double>(w->GetKurs()), 4.3);
    EXPECT_EQ(static_cast<double>(w->GetSpread()), 0.01);

    // Removing day 20: day 10 is now the newest with a sale rate, and the currency follows it.
    EXPECT_TRUE(run(*w, true, [](TFmORXKursWaluty& d) {
        chooseDay(d, kDay20);
        clickRemember(d);
        EXPECT_FALSE(d.MEdKurs->isEnabled());
        EXPECT_FALSE(d.EdNrTabeli->isEnabled());
        Press(d, Qt::Key_F2);
    }));
    EXPECT_EQ(history(*w), "10=4.0000/3.9000");
    EXPECT_EQ(static_cast<double>(w->GetKurs()), 4.0);
    EXPECT_EQ(static_cast<double>(w->GetSpread()), 0.005);
    w->Zapisz();
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kurs, Spread, (select count(*) from KursWaluty where WalId = %1)) "
                             "from Waluta where WalId = %1")
                         .arg(id)),
              "4.0000|0.0050|1");
}

TEST_F(RateDialog, EachSideIsWrittenAloneAndAnEarlierDayLeavesTheCurrentRate) {
    const int id = currencyWithTwoDays();
    auto w = loaded(id);
    // The purchase side of day 20, which has only a sale rate: day 10's purchase rate is proposed.
    EXPECT_TRUE(run(*w, false, [](TFmORXKursWaluty& d) {
        chooseDay(d, kDay20);
        EXPECT_EQ(d.CbJestKurs->text(), "Dla daty 20.03.2026 zapamiętać kurs zakupowy waluty");
        EXPECT_EQ(d.MEdKurs->GetCellText(0, 0), FormatujKurs(true, 3.9));
        EXPECT_EQ(d.EdNrTabeli->text(), "Z10");
        typeInto(d, d.MEdKurs, "3.95");
        Press(d, Qt::Key_F2);
    }));
    EXPECT_EQ(history(*w), "10=4.0000/3.9000,20=4.2000/3.9500");
    EXPECT_EQ(static_cast<double>(w->GetKursZak()), 3.95);
    EXPECT_EQ(static_cast<double>(w->GetKurs()), 4.2);

    // The purchase side of day 10 removed: the sale rate of that day stays, the current purchase rate too.
    EXPECT_TRUE(run(*w, false, [](TFmORXKursWaluty& d) {
        chooseDay(d, kDay10);
        clickRemember(d);
        Press(d, Qt::Key_F2);
    }));
    EXPECT_EQ(history(*w), "10=4.0000/-,20=4.2000/3.9500");
    EXPECT_EQ(static_cast<double>(w->GetKursZak()), 3.95);
    EXPECT_TRUE(w->DniZmianZakupu().Contains(static_cast<int>(DateTimeFromQDate(kDay10))));
    EXPECT_TRUE(w->DniZmianSprzedazy().GetIsEmpty());
}

TEST_F(RateDialog, SourceRateSpreadAndRateFollowEachOtherAndBadTextsAreRefused) {
    const int id = save("USD", 4.0);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDOK, IDOK, IDOK, IDOK};
    EXPECT_FALSE(run(*w, true, [](TFmORXKursWaluty& d) {
        chooseDay(d, kDay15);
        typeInto(d, d.MEdSpread, "2");
        EXPECT_EQ(static_cast<double>(d.Kurs), 4.08);
        typeInto(d, d.MEdKurs, "4.1");
        EXPECT_EQ(static_cast<double>(d.KursZr), 4.0196);
        typeInto(d, d.MEdSpread, "0");
        EXPECT_EQ(static_cast<double>(d.Kurs), 4.0196);
        for (const char* bad : {"abc", "0", "-1", "1000000000000"}) {
            typeInto(d, d.MEdKurs, bad);
            EXPECT_EQ(static_cast<double>(d.Kurs), 4.0196) << bad;
        }
        EXPECT_EQ(d.MEdKurs->GetCellText(0, 0), FormatujKurs(true, 4.0196));
        d.EdNrTabeli->setFocus();
        QTest::keyClicks(d.EdNrTabeli, QString(70, 'x'));
        Press(d, Qt::Key_Tab);
        EXPECT_EQ(d.NrTabeli, QString(60, 'x'));
        Press(d, Qt::Key_Escape);
    }));
    EXPECT_EQ(boxes.Texts().size(), 4u);
    EXPECT_EQ(history(*w), "");
    EXPECT_TRUE(w->DniZmianSprzedazy().GetIsEmpty());
}

TEST_F(RateDialog, ACurrencyWithoutARateTakesADayUntypedWithoutComplaint) {
    const int id = save("XAU", 0);
    auto w = loaded(id);
    TMMessageBoxScript boxes;
    EXPECT_TRUE(run(*w, true, [](TFmORXKursWaluty& d) {
        chooseDay(d, kDay15);
        Press(d, Qt::Key_F2);
    }));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(history(*w), "15=0.0000/-");
}

}  // namespace
