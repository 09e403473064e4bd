// library/base/tests/date_range_dialog_test.cpp
#include "library/base/dialogs/date_range_dialog.h"

#include "library/base/tests/modal_dialog_script.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/status_button_bar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>

namespace {

using Preset = TORXUstawieniaZakresuDat;
const QDate kToday(2024, 3, 9);

class DateRangeDialog : public testing::Test {
protected:
    DateRangeDialog() { EnsureOffscreenApplication(); }

    Preset preset(std::int32_t type) {
        Preset p(0);
        p.UstawDomyslne(true);
        p.JakiZakres = type;
        return p;
    }

    // Runs the dialog on `p` with `script`; the dialog's answer.
    bool run(Preset& p, bool payments, std::function<void(TFmORXZakresDat&)> script,
             const QString& key = "DokumentySprzedazy") {
        WhenShown<TFmORXZakresDat>(std::move(script));
        return WybierzZakresDat(p, key, payments);
    }

    TemporaryConfigFolders config;
    PresetTodayOverride today{DateTimeFromQDate(kToday)};
};

QWidget* focused() { return QApplication::focusWidget(); }

// The editor of a number takes the focus, the text is typed over what it shows and Tab leaves it.
void typeNumber(TFmORXZakresDat& d, TMEditor* editor, const QString& text) {
    FocusOn(editor);
    QTest::keyClicks(focused(), text);
    Press(d, Qt::Key_Tab);
}

void clickUpDown(TMEditor* editor, bool down) {
    const QRect cell = editor->CellRect(0, 0);
    const QPoint at(cell.right() - 3, down ? cell.bottom() - 2 : cell.top() + 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
    ProcessPendingEvents();
}

// Tab walks the picker's own day, month and year: the user leaves it by clicking the row's preset.
void setDateAndLeave(QDateEdit* picker, const QDate& date, QWidget* then) {
    FocusOn(picker);
    picker->setDate(date);
    FocusOn(then);
}

}  // namespace

TEST_F(DateRangeDialog, PaymentRowsAndTheirKeysOnlyWithThePaymentFlag) {
    int heightWithout = 0;
    Preset p = preset(Preset::Dzisiaj);
    run(p, false, [&](TFmORXZakresDat& d) {
        heightWithout = d.height();
        EXPECT_FALSE(d.RbPlatneDoTerminu->isVisible());
        EXPECT_FALSE(d.DtpDataPlat->isVisible());
        EXPECT_EQ(d.StatBar->FindButton("Zapisz")->GetText(), "Zapisz jako domyślny");
        Press(d, Qt::Key_P, Qt::ControlModifier);
        Press(d, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::Dzisiaj);
        Press(d, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(focused(), d.RbZakres);
        Press(d, Qt::Key_Down);
        EXPECT_EQ(focused(), d.RbZakres) << "no payment row below";
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::Zakres);
        Press(d, Qt::Key_Escape);
    });

    run(p, true, [&](TFmORXZakresDat& d) {
        EXPECT_GT(d.height(), heightWithout);
        EXPECT_EQ(d.StatBar->FindButton("Zapisz")->GetText(), "Zapisz jako domyślny dla rozliczeń");
        Press(d, Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(d.RbPlatneDoDaty->isChecked());
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::PlatneDoDnia);
        EXPECT_TRUE(d.DtpDataPlat->isEnabled());
        EXPECT_FALSE(d.MEdTermin->isEnabled());
        Press(d, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::PlatneDoTerminu);
        EXPECT_TRUE(d.MEdTermin->isEnabled());
        EXPECT_FALSE(d.DtpDataPlat->isEnabled());
        SaveDocsPicture(d, "date_range_dialog.png");
        Press(d, Qt::Key_Escape);
    });
    EXPECT_EQ(p.JakiZakres, Preset::Dzisiaj) << "Esc drops the edits";
}

TEST_F(DateRangeDialog, UpAndDownWalkThePresetsAndSwapThePeriodsEnds) {
    Preset p = preset(Preset::Wczorajszy);
    run(p, false, [&](TFmORXZakresDat& d) {
        EXPECT_EQ(focused(), d.RbWczorajszy) << "the focus starts on the chosen preset";
        Press(d, Qt::Key_Down);
        EXPECT_EQ(focused(), d.RbDzisiaj);
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::Dzisiaj);
        Press(d, Qt::Key_Up);
        Press(d, Qt::Key_Up);
        EXPECT_EQ(focused(), d.RbWszystkie);
        Press(d, Qt::Key_Up);
        EXPECT_EQ(focused(), d.RbWszystkie);
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::Wszystkie);

        Press(d, Qt::Key_Z, Qt::ControlModifier);
        FocusOn(d.DtpPoczatek);
        Press(d, Qt::Key_Down);
        EXPECT_EQ(focused(), d.DtpKoniec);
        Press(d, Qt::Key_Up);
        EXPECT_EQ(focused(), d.DtpPoczatek);

        Press(d, Qt::Key_O, Qt::ControlModifier);
        FocusOn(d.MEdIleDni);
        Press(d, Qt::Key_Down);
        EXPECT_TRUE(focused() == d.MEdIleDni || d.MEdIleDni->isAncestorOf(focused())) << "the number keeps the arrows";
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::OstatnieDni);
        Press(d, Qt::Key_Escape);
        Press(d, Qt::Key_Escape);
    });
}

TEST_F(DateRangeDialog, TabEntersThePresetsAtTheChosenOneAndNeverChangesIt) {
    Preset p = preset(Preset::OstatnieDni);
    run(p, false, [&](TFmORXZakresDat& d) {
        EXPECT_EQ(focused(), d.RbOstatnieDni);
        for (int i = 0; i < 6; ++i) {
            Press(d, Qt::Key_Tab);
            EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::OstatnieDni) << "Tab " << i;
        }
        for (int i = 0; i < 6; ++i) Press(d, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::OstatnieDni);
        Press(d, Qt::Key_Escape);
        if (d.isVisible()) Press(d, Qt::Key_Escape);
    });
}

struct DaysCase {
    const char* name;
    const char* typed;
    int expected;
    const char* shown;
};

class DateRangeDays : public DateRangeDialog, public testing::WithParamInterface<DaysCase> {};

TEST_P(DateRangeDays, TypedNumbersAreReadAndClamped) {
    Preset p = preset(Preset::OstatnieDni);
    p.IleOstatnichDni = 7;
    run(p, false, [&](TFmORXZakresDat& d) {
        typeNumber(d, d.MEdIleDni, QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(d.Ustawienia.IleOstatnichDni, GetParam().expected);
        EXPECT_EQ(d.MEdIleDni->GetCellText(0, 0), GetParam().shown);
        Press(d, Qt::Key_F2);
    });
    EXPECT_EQ(p.IleOstatnichDni, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Typed, DateRangeDays,
                         testing::Values(DaysCase{"Plain", "5", 5, "5"}, DaysCase{"Plus", "+5", 5, "5"},
                                         DaysCase{"PlusAndBlanks", " + 12 ", 12, "12"},
                                         DaysCase{"Letters", "abc", 7, "7"}, DaysCase{"TooMany", "10000", 9999, "9999"},
                                         DaysCase{"Negative", "-3", 0, "0"}),
                         [](const testing::TestParamInfo<DaysCase>& c) { return std::string(c.param.name); });

TEST_F(DateRangeDialog, UpDownButtonsStepTheNumbersAndTheTermLabelFollows) {
    Preset p = preset(Preset::OstatnieDni);
    p.IleOstatnichDni = 0;
    run(p, true, [&](TFmORXZakresDat& d) {
        clickUpDown(d.MEdIleDni, true);
        EXPECT_EQ(d.Ustawienia.IleOstatnichDni, 0) << "the down button at 0 stays at 0";
        clickUpDown(d.MEdIleDni, false);
        EXPECT_EQ(d.MEdIleDni->GetCellText(0, 0), "1");

        clickUpDown(d.MEdTermin, true);
        EXPECT_EQ(d.Ustawienia.TerminPlatnosci, 0) << "a disabled editor's buttons do nothing";
        Press(d, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(d.MEdTermin->GetCellText(0, 0), "+0");
        EXPECT_EQ(d.LblPlatne->text(), "DNI");
        clickUpDown(d.MEdTermin, true);
        EXPECT_EQ(d.MEdTermin->GetCellText(0, 0), "-1");
        EXPECT_EQ(d.LblPlatne->text(), "DZIEŃ");
        clickUpDown(d.MEdTermin, true);
        EXPECT_EQ(d.MEdTermin->GetCellText(0, 0), "-2");
        EXPECT_EQ(d.LblPlatne->text(), "DNI");
        Press(d, Qt::Key_F2);
    });
    EXPECT_EQ(p.JakiZakres, Preset::PlatneDoTerminu);
    EXPECT_EQ(p.TerminPlatnosci, -2);
    EXPECT_EQ(p.IleOstatnichDni, 1);
}

TEST_F(DateRangeDialog, EitherEndOfThePeriodPullsTheOtherAndAFutureStartBecomesToday) {
    Preset p = preset(Preset::Zakres);
    p.PoczatekZakresu = DateTimeFromQDate(QDate(2024, 3, 1));
    p.KoniecZakresu = DateTimeFromQDate(QDate(2024, 3, 5));
    run(p, false, [&](TFmORXZakresDat& d) {
        setDateAndLeave(d.DtpPoczatek, QDate(2024, 3, 7), d.RbZakres);
        EXPECT_EQ(d.DtpKoniec->date(), QDate(2024, 3, 7));
        setDateAndLeave(d.DtpKoniec, QDate(2024, 2, 20), d.RbZakres);
        EXPECT_EQ(d.DtpPoczatek->date(), QDate(2024, 2, 20));
        EXPECT_EQ(d.DtpKoniec->date(), QDate(2024, 2, 20));

        Press(d, Qt::Key_A, Qt::ControlModifier);
        setDateAndLeave(d.DtpOdDaty, QDate(2024, 4, 1), d.RbOdDaty);
        EXPECT_EQ(d.DtpOdDaty->date(), kToday);
        Press(d, Qt::Key_Z, Qt::ControlModifier);
        Press(d, Qt::Key_F2);
    });
    EXPECT_EQ(p.PoczatekZakresu, DateTimeFromQDate(QDate(2024, 2, 20)));
    EXPECT_EQ(p.KoniecZakresu, DateTimeFromQDate(QDate(2024, 2, 20)));
    EXPECT_EQ(p.DataPoczatkowa, DateTimeFromQDate(kToday));
}

struct FutureCase {
    std::int32_t type;
    bool toggles;
};

class DateRangeFuture : public DateRangeDialog, public testing::WithParamInterface<FutureCase> {};

TEST_P(DateRangeFuture, CtrlFTogglesTheFutureOnlyForPresetsWithoutAnUpperDate) {
    Preset p = preset(GetParam().type);
    p.PrzyszloscTez = false;
    run(p, false, [&](TFmORXZakresDat& d) {
        EXPECT_EQ(d.CbPrzyszlosc->isEnabled(), GetParam().toggles);
        EXPECT_EQ(d.LblPrzyszlosc->isEnabled(), GetParam().toggles);
        Press(d, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(d.CbPrzyszlosc->isChecked(), GetParam().toggles);
        Press(d, Qt::Key_F2);
    });
    EXPECT_EQ(p.PrzyszloscTez, GetParam().toggles);
}

INSTANTIATE_TEST_SUITE_P(Presets, DateRangeFuture,
                         testing::Values(FutureCase{Preset::Wszystkie, false}, FutureCase{Preset::Wczorajszy, true},
                                         FutureCase{Preset::Dzisiaj, true}, FutureCase{Preset::OstatnieDni, true},
                                         FutureCase{Preset::OdDaty, true}, FutureCase{Preset::Zakres, false}));

TEST_F(DateRangeDialog, ClickingTheFutureBoxGivesTheFocusBackToTheRowsLastControl) {
    Preset p = preset(Preset::OstatnieDni);
    run(p, false, [&](TFmORXZakresDat& d) {
        FocusOn(d.MEdIleDni);
        QTest::mouseClick(d.CbPrzyszlosc, Qt::LeftButton);
        ProcessPendingEvents();
        EXPECT_FALSE(d.Ustawienia.PrzyszloscTez);
        EXPECT_TRUE(focused() == d.MEdIleDni || d.MEdIleDni->isAncestorOf(focused()));
        Press(d, Qt::Key_Escape);
        Press(d, Qt::Key_Escape);
    });
}

TEST_F(DateRangeDialog, EnterAcceptsOnTheLastControlOfARowAndMovesOnElsewhere) {
    Preset p = preset(Preset::Dzisiaj);
    EXPECT_TRUE(run(p, false, [&](TFmORXZakresDat& d) {
        EXPECT_EQ(d.StatBar->FindButton("OK")->GetShownShortCutText(), "F2, Enter");
        Press(d, Qt::Key_Return);
    }));

    p = preset(Preset::Zakres);
    EXPECT_TRUE(run(p, false, [&](TFmORXZakresDat& d) {
        EXPECT_EQ(d.StatBar->FindButton("OK")->GetShownShortCutText(), "F2");
        Press(d, Qt::Key_Return);
        EXPECT_EQ(focused(), d.DtpPoczatek);
        Press(d, Qt::Key_Return);
        EXPECT_EQ(focused(), d.DtpKoniec);
        EXPECT_TRUE(d.isVisible());
        Press(d, Qt::Key_Return);
    }));

    p = preset(Preset::OstatnieDni);
    EXPECT_TRUE(run(p, false, [&](TFmORXZakresDat& d) {
        Press(d, Qt::Key_Return);
        EXPECT_TRUE(focused() == d.MEdIleDni || d.MEdIleDni->isAncestorOf(focused()));
        QTest::keyClicks(focused(), "3");
        Press(d, Qt::Key_Return);
    }));
    EXPECT_EQ(p.IleOstatnichDni, 3) << "the number typed is taken before the dialog closes";
}

TEST_F(DateRangeDialog, ADroppedDownCalendarKeepsF2AndEsc) {
    Preset p = preset(Preset::OdDaty);
    EXPECT_FALSE(run(p, false, [&](TFmORXZakresDat& d) {
        FocusOn(d.DtpOdDaty);
        QTest::mouseClick(d.DtpOdDaty, Qt::LeftButton, {}, QPoint(d.DtpOdDaty->width() - 6, d.DtpOdDaty->height() / 2));
        ProcessPendingEvents();
        ASSERT_TRUE(d.DtpOdDaty->calendarWidget()->isVisible());
        EXPECT_FALSE(d.StatBar->FindButton("OK")->DoClick());
        EXPECT_FALSE(d.StatBar->FindButton("Anuluj")->DoClick());
        EXPECT_FALSE(d.StatBar->FindButton("Wszystkie")->DoClick());
        Press(d, Qt::Key_F2);
        Press(d, Qt::Key_Escape);
        EXPECT_FALSE(d.DtpOdDaty->calendarWidget()->isVisible());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::OdDaty);
        Press(d, Qt::Key_Escape);
    }));
}

TEST_F(DateRangeDialog, SaveAsDefaultThenEscStoresTheDefaultAndLeavesTheListsPreset) {
    Preset p = preset(Preset::Dzisiaj);
    EXPECT_FALSE(run(p, false, [&](TFmORXZakresDat& d) {
        Press(d, Qt::Key_O, Qt::ControlModifier);
        typeNumber(d, d.MEdIleDni, "30");
        Press(d, Qt::Key_F2, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        Press(d, Qt::Key_Escape);
    }, " Faktury "));
    EXPECT_EQ(p.JakiZakres, Preset::Dzisiaj);

    Preset stored(0);
    stored.WczytajZRejestru("Faktury", false);
    EXPECT_EQ(stored.JakiZakres, Preset::OstatnieDni);
    EXPECT_EQ(stored.IleOstatnichDni, 30);
}

TEST_F(DateRangeDialog, ThePresetsChoiceOpensTheDialogAtThePlacementOfItsKey) {
    ZarejestrujOknoZakresuDat();
    Preset p = preset(Preset::Dzisiaj);
    WhenShown<TFmORXZakresDat>([](TFmORXZakresDat& d) {
        d.move(25, 35);
        Press(d, Qt::Key_W, Qt::ControlModifier);
        Press(d, Qt::Key_F2);
    });
    EXPECT_TRUE(p.Wybierz("Zamowienia", true));
    EXPECT_EQ(p.JakiZakres, Preset::Wszystkie);

    WhenShown<TFmORXZakresDat>([](TFmORXZakresDat& d) {
        EXPECT_EQ(d.pos(), QPoint(25, 35));
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(p.Wybierz("Zamowienia", true));
    TORXUstawieniaZakresuDat::UstawOknoWyboru({});
}

TEST_F(DateRangeDialog, ARegistryThatCannotBeWrittenShowsTheErrorKeepsTheDialogAndLeavesThePreset) {
    QFile blocker(config.userDir() + "/orx");  // a file where the settings folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMMessageBoxScript boxes{IDOK};
    Preset p = preset(Preset::Dzisiaj);
    WhenShown<TFmORXZakresDat>([&](TFmORXZakresDat& d) {
        Press(d, Qt::Key_O, Qt::ControlModifier);
        Press(d, Qt::Key_F2, Qt::AltModifier);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Ustawienia.JakiZakres, Preset::OstatnieDni);
        Press(d, Qt::Key_F2);
    });
    EXPECT_THROW(WybierzZakresDat(p, "Faktury", false), EMException) << "the placement cannot be kept either";
    EXPECT_EQ(p.JakiZakres, Preset::Dzisiaj);
}
