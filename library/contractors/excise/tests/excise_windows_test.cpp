// library/contractors/excise/tests/excise_windows_test.cpp
#include "library/base/tests/modal_dialog_script.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/excise/excise_group_form.h"
#include "library/contractors/excise/excise_period_dialog.h"
#include "library/contractors/excise/tests/excise_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kSaveQuestion = "Czy na pewno zapisać?";
const QString kMissingRates =
    "We wszystkich okresach ważności stawek akcyzowych powinny być wypełnione odpowiednie stawki akcyzy";
const QString kLimits = "Błąd wprowadzania stawki lub części ceny maksymalnej.\r\nStawka akcyzowa: kwota "
                        "0,0001..999999,9999\r\nProc. ceny maks.: 0,0001..100,0000.";

QWidget* focused() { return QApplication::focusWidget(); }

void type(QLineEdit* edit, const QString& text) {
    FocusOn(edit);
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    else QTest::keyClicks(edit, text);
}

// The editor of a number takes the focus, the text is typed over what it shows and Tab leaves it.
void typeNumber(QWidget& window, TMEditor* editor, const QString& text) {
    FocusOn(editor);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(focused(), Qt::Key_Delete);
    else QTest::keyClicks(focused(), text);
    Press(window, Qt::Key_Tab);
}

// Once a dialog over the window has closed, the window is active again, as the window manager would make it.
void backTo(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void choose(QComboBox* combo, int index) {
    FocusOn(combo);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    ProcessPendingEvents();
}

class ExciseWindowsTest : public ExciseTest {
protected:
    void SetUp() override {
        ExciseTest::SetUp();
        EnsureOffscreenApplication();
    }
    // A group of kind `kind` ("01N", "03A"...) with the periods given as SQL values.
    int groupWith(const QString& options, const QString& periods) {
        const int id = save("PIWO", "Piwo");
        exec(QString("update GrupaAkcyzowa set OpcjeWzoru = '%1', AkcJM = 'HTL', DodJM = 'LTR', IleDodJMWAkcJM = 100 "
                     "where GrAkcId = %2")
                 .arg(options)
                 .arg(id));
        if (!periods.isEmpty())
            exec(QString("insert into TabelaAkcyzowa values %1").arg(QString(periods).replace("ID", QString::number(id))));
        return id;
    }
    static QString cells(TFmORXFormularzGrupyAkcyzowej& f) {
        QStringList rows;
        for (int r = 0; r < f.GrTabele->GetRowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < f.HdTabele->GetActiveCount(); ++c) row << f.GrTabele->GetCellText(c, r);
            rows << row.join('/');
        }
        return rows.join('|');
    }
};

TEST_F(ExciseWindowsTest, FormShowsTheGroupWithItsPeriodsAndHidesTheRatesItsKindDoesNotUse) {
    const int id = groupWith("03A", "(ID, '1899-12-30', 2, 10, 1.5), (ID, '2024-01-10', 2.5, 12, null)");
    auto g = group();
    g->Wczytaj(id);
    TMMessageBoxScript boxes;
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([id](TFmORXFormularzGrupyAkcyzowej& f) {
        EXPECT_EQ(f.windowTitle(), QString("Grupa akcyzowa [%1]").arg(id));
        EXPECT_EQ(f.LblIleDodJMWAkcJM1->text(), "Przelicznik jednostki akcyzowej na dodatkową: 1 HTL =");
        EXPECT_EQ(f.LblIleDodJMWAkcJM2->text(), "LTR");
        EXPECT_EQ(f.MEdIleDodJMWAkcJM->GetCellText(0, 0), FormatujKurs(true, 100));
        EXPECT_EQ(f.CbWzor->currentIndex(), 2);
        EXPECT_EQ(f.CbSklad->currentText(), "zawartość alkoholu 100%");
        EXPECT_EQ(cells(f), "/2,00/10,00/1,50|10.01.2024/2,50/12,00/");
        FocusOn(f.GrTabele);
        f.GrTabele->SetCol(3);
        f.OdswiezStan();
        EXPECT_TRUE(f.StatBar->ButtonByName("Dodaj")->GetVisible());
        EXPECT_TRUE(f.StatBar->ButtonByName("Usun")->GetVisible());
        SaveDocsPicture(f, "excise_group_form.png");

        choose(f.CbWzor, 0);
        EXPECT_EQ(f.HdTabele->GetActiveCount(), 2);
        EXPECT_EQ(f.GrTabele->GetCol(), 1);
        EXPECT_EQ(cells(f), "/2,00|10.01.2024/2,50");
        Press(f, Qt::Key_Escape);
    });
    g->PokazFormularz();
    // The hidden rates stay in the data set as they were.
    TMDataSet& periods = g->GetTabelaAkcyzowa();
    periods.First();
    EXPECT_EQ(periods.FieldByName("ProcCenyMax")->GetAsExtended(), 10.0L);
    EXPECT_EQ(stored(id), "1899-12-30 00:00:00=2.0000/10.0000/1.5000|2024-01-10 00:00:00=2.5000/12.0000/-");
}

TEST_F(ExciseWindowsTest, SwitchingToAKindThatNeedsAPercentageRefusesTheSaveUntilEveryPeriodHasIt) {
    const int id = groupWith("01N", "(ID, '2024-01-10', 2.5, null, null)");
    auto g = group();
    g->Wczytaj(id);
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES};
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        choose(f.CbWzor, 1);
        Press(f, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());

        // The period gets its percentage through the dialog: Enter on the grid edits the current period.
        FocusOn(f.GrTabele);
        WhenShown<TFmORXTabelaAkcyzowa>([](TFmORXTabelaAkcyzowa& d) {
            EXPECT_EQ(d.windowTitle(), "Okres obowiązywania stawek (edycja)");
            EXPECT_FALSE(d.DtpOdDaty->isEnabled());
            EXPECT_TRUE(d.MEdProcCenyMax->isEnabled());
            EXPECT_FALSE(d.MEdMinStawkaAkc->isEnabled());
            EXPECT_EQ(d.MEdProcCenyMax->GetCellText(0, 0), "1,00");
            typeNumber(d, d.MEdProcCenyMax, "15");
            Press(d, Qt::Key_F2);
        });
        Press(f, Qt::Key_Return);
        backTo(f);
        EXPECT_EQ(cells(f), "10.01.2024/2,50/15,00");
        FocusOn(f.EdNazwa);
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(g->PokazFormularz());
    const std::vector<TMMessageBoxRecord> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Text, kSaveQuestion);
    EXPECT_EQ(shown[1].Text, kMissingRates);
    EXPECT_EQ(shown[1].Caption, "Brak danych w historii zmian stawek akcyzowych");
    EXPECT_EQ(shown[1].Flags, 48);
    EXPECT_EQ(row(id), "PIWO|Piwo|HTL|LTR|100.0000|02N||-");
    EXPECT_EQ(stored(id), "2024-01-10 00:00:00=2.5000/15.0000/-");
}

TEST_F(ExciseWindowsTest, AnEmptyFactorStoresOneAndNoAdditionalUnitStoresNull) {
    auto g = group();
    TMMessageBoxScript boxes{IDYES, IDYES};
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        EXPECT_EQ(f.windowTitle(), "Nowa grupa akcyzowa");
        EXPECT_FALSE(f.MEdIleDodJMWAkcJM->isEnabled());
        EXPECT_EQ(f.LblIleDodJMWAkcJM1->text(), "Przelicznik jednostki akcyzowej na dodatkową:");
        type(f.EdNazwa, "Piwo");
        type(f.EdKod, "PIWO");
        type(f.EdAkcJM, "100 L");
        type(f.EdDodJM, "0,5 L");
        Press(f, Qt::Key_Tab);
        // Leaving a newly typed additional unit goes to its factor.
        EXPECT_TRUE(f.MEdIleDodJMWAkcJM->isEnabled());
        EXPECT_TRUE(focused() == f.MEdIleDodJMWAkcJM || f.MEdIleDodJMWAkcJM->isAncestorOf(focused()));
        EXPECT_EQ(f.LblIleDodJMWAkcJM1->text(), "Przelicznik jednostki akcyzowej na dodatkową: 100 L =");
        EXPECT_EQ(f.LblIleDodJMWAkcJM2->text(), "x 0,5 L");
        typeNumber(f, f.MEdIleDodJMWAkcJM, "");
        type(f.EdPrefiksyCN, "2203, 2204");
        FocusOn(f.EdNazwa);
        EXPECT_EQ(f.EdPrefiksyCN->text(), "2203;2204");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(g->PokazFormularz());
    const int id = g->PobierzId();
    EXPECT_EQ(row(id), "PIWO|Piwo|100 L|0,5 L|1.0000|01N|2203;2204|-");

    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        type(f.EdDodJM, "");
        FocusOn(f.EdNazwa);
        EXPECT_FALSE(f.MEdIleDodJMWAkcJM->isEnabled());
        EXPECT_EQ(f.MEdIleDodJMWAkcJM->GetCellText(0, 0), "");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(g->PokazFormularz());
    EXPECT_EQ(row(id), "PIWO|Piwo|100 L||-|01N|2203;2204|-");
}

TEST_F(ExciseWindowsTest, AFactorThatIsNoNumberIsRefusedAndNothingIsSaved) {
    auto g = group();
    TMMessageBoxScript boxes{IDOK, IDOK};
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        type(f.EdDodJM, "LTR");
        Press(f, Qt::Key_Tab);
        typeNumber(f, f.MEdIleDodJMWAkcJM, "1e9");
        typeNumber(f, f.MEdIleDodJMWAkcJM, "99999999999");
        EXPECT_EQ(f.MEdIleDodJMWAkcJM->GetCellText(0, 0), FormatujKurs(true, 1));
        Press(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(g->PokazFormularz());
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "0");
}

TEST_F(ExciseWindowsTest, AnImposedGroupOpensReadOnlyWithoutThePeriodButtons) {
    const int id = groupWith("01N", "(ID, '2024-01-10', 2.5, null, null)");
    exec("update GrupaAkcyzowa set CentrGrAkcId = 4");
    auto g = group();
    g->Wczytaj(id);
    TMMessageBoxScript boxes;
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        for (QWidget* w : std::initializer_list<QWidget*>{f.EdNazwa, f.EdKod, f.EdAkcJM, f.EdDodJM, f.EdPrefiksyCN,
                                                          f.CbWzor, f.CbSklad, f.MEdIleDodJMWAkcJM})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        FocusOn(f.GrTabele);
        f.OdswiezStan();
        EXPECT_FALSE(f.StatBar->ButtonByName("Dodaj")->GetVisible());
        EXPECT_FALSE(f.StatBar->ButtonByName("Usun")->GetVisible());
        EXPECT_FALSE(f.StatBar->ButtonByName("OK")->GetEnabled());
        Press(f, Qt::Key_Delete);
        EXPECT_EQ(f.GrTabele->GetRowCount(), 1);
        Press(f, Qt::Key_Escape);
    });
    g->PokazFormularz();
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ExciseWindowsTest, PeriodsAreAddedInDateOrderAndTheInitialOneIsRemovedAfterItsOwnQuestion) {
    const int id = groupWith("01N", "(ID, '1899-12-30', 2, null, null), (ID, '2099-01-10', 3, null, null)");
    auto g = group();
    g->Wczytaj(id);
    TMMessageBoxScript boxes{IDYES, IDYES};
    WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
        FocusOn(f.GrTabele);
        f.GrTabele->SetRow(1);
        WhenShown<TFmORXTabelaAkcyzowa>([](TFmORXTabelaAkcyzowa& d) {
            EXPECT_EQ(d.windowTitle(), "Okres obowiązywania stawek (nowy)");
            EXPECT_TRUE(d.DtpOdDaty->isEnabled());
            EXPECT_EQ(d.DtpOdDaty->date(), QDate::currentDate());
            EXPECT_EQ(d.MEdStawkaAkc->GetCellText(0, 0), "3,00");  // the current period's rate
            EXPECT_FALSE(d.MEdProcCenyMax->isEnabled());
            EXPECT_EQ(d.MEdProcCenyMax->GetCellText(0, 0), "");
            typeNumber(d, d.MEdStawkaAkc, "4,25");
            FocusOn(d.MEdStawkaAkc);
            Press(d, Qt::Key_Return);  // Enter in the last editor in use confirms
        });
        Press(f, Qt::Key_Insert);
        backTo(f);
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        EXPECT_EQ(cells(f), "/2,00|" + today + "/4,25|10.01.2099/3,00");
        f.GrTabele->SetRow(0);
        f.OdswiezStan();
        Press(f, Qt::Key_Delete);
        EXPECT_EQ(cells(f), today + "/4,25|10.01.2099/3,00");
        FocusOn(f.EdNazwa);
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(g->PokazFormularz());
    const std::vector<TMMessageBoxRecord> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Czy na pewno usunąć początkowy okres obowiązywania stawek akcyzowych?");
    EXPECT_EQ(shown[0].Caption, "Usuwanie okresu obowiązywania stawek");
    EXPECT_EQ(shown[0].Flags, 292);
    EXPECT_EQ(stored(id), QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00=4.2500/-/-|2099-01-10 00:00:00=3.0000/-/-");
}

class ExcisePeriodDialogTest : public ExciseWindowsTest {};

TEST_F(ExcisePeriodDialogTest, RatesOutsideTheirLimitsAreRefusedAndThePreviousValueStays) {
    struct Case {
        const char* typed;
        bool percentage;
        const char* shown;
        bool refused;
    } cases[] = {{"0", false, "1,00", true},          {"0,00001", false, "1,00", true},
                 {"0,0001", false, "0,0001", false},  {"999999,9999", false, "999999,9999", false},
                 {"1000000", false, "1,00", true},    {"1e9", false, "1,00", true},
                 {"abc", false, "1,00", true},        {"100", true, "100,00", false},
                 {"100,0001", true, "1,00", true},    {"-5", true, "1,00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TMMessageBoxScript boxes{IDOK};
        TDateTime day = DateTimeFromQDate(QDate(2024, 5, 1));
        long double rate = 1;
        long double percentage = 1;
        long double minimum = 1;
        WhenShown<TFmORXTabelaAkcyzowa>([&](TFmORXTabelaAkcyzowa& d) {
            TMEditor* editor = c.percentage ? d.MEdProcCenyMax : d.MEdStawkaAkc;
            typeNumber(d, editor, QString::fromUtf8(c.typed));
            EXPECT_EQ(editor->GetCellText(0, 0), c.shown);
            if (!c.percentage) SaveDocsPicture(d, "excise_period_dialog.png");
            Press(d, Qt::Key_F2);
        });
        EXPECT_TRUE(DodajOkresStawekAkcyzowych(&context(), day, rate, true, true, nullptr, minimum, percentage));
        EXPECT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(boxes.Shown().front().Text, kLimits);
            EXPECT_EQ(boxes.Shown().front().Caption, "Błąd wprowadzania wartości");
            EXPECT_EQ(boxes.Shown().front().Flags, 48);
        }
        EXPECT_EQ(TxfTools::ToString(c.percentage ? percentage : rate, 2, 4), c.shown);
    }
}

TEST_F(ExcisePeriodDialogTest, ANewPeriodOnADayTheGroupHasIsRefusedAndTheDialogStaysOpen) {
    TMDataSet periods;
    periods.Fields().Add("OdDaty", TMFieldType::ftDateTime);
    periods.Open();
    periods.Append();
    periods.FieldByName("OdDaty")->SetAsDateTime(DateTimeFromQDate(QDate(2024, 5, 1)));

    TMMessageBoxScript boxes{IDOK};
    TDateTime day = DateTimeFromQDate(QDate(2024, 5, 1));
    long double rate = 2;
    long double percentage = 3;
    long double minimum = 4;
    WhenShown<TFmORXTabelaAkcyzowa>([&](TFmORXTabelaAkcyzowa& d) {
        typeNumber(d, d.MEdStawkaAkc, "7");
        Press(d, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        FocusOn(d.DtpOdDaty);
        d.DtpOdDaty->setDate(QDate(2024, 5, 2));
        FocusOn(d.MEdStawkaAkc);
        Press(d, Qt::Key_F2);
    });
    EXPECT_TRUE(DodajOkresStawekAkcyzowych(&context(), day, rate, false, false, &periods, minimum, percentage));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().Caption, "Już jest okres z tą datą");
    EXPECT_EQ(QDateFromDateTime(day), QDate(2024, 5, 2));
    EXPECT_EQ(rate, 7.0L);
    // The values not in use come back as they went in.
    EXPECT_EQ(percentage, 3.0L);
    EXPECT_EQ(minimum, 4.0L);

    // Cancelled, nothing comes back.
    WhenShown<TFmORXTabelaAkcyzowa>([](TFmORXTabelaAkcyzowa& d) {
        typeNumber(d, d.MEdStawkaAkc, "9");
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(EdytujOkresStawekAkcyzowych(&context(), rate, percentage, false, false, minimum, day));
    EXPECT_EQ(rate, 7.0L);
}

}  // namespace
