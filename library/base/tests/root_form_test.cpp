// library/base/tests/root_form_test.cpp
#include "library/base/forms/auto_logout.h"
#include "library/base/forms/dialog_form.h"
#include "library/base/forms/root_form.h"
#include "library/base/forms/window_placement.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

const QString kRoot = "\\SOFTWARE\\KALDOR\\ORXWin\\";

// What the test dialog edits.
struct Dane {
    QString a = "alfa";
    QString b = "beta";
    QString notatki;
    int liczba = 5;
};

// A form embedded in the test dialog: one edit of its own and the bar's F5.
class Wklad : public TFmORXWDBase {
public:
    explicit Wklad(QWidget* parent) : TFmORXWDBase(nullptr) {
        Osadz(parent);
        setObjectName("Wklad");
        auto* layout = new QVBoxLayout(this);
        EdWklad = new QLineEdit(this);
        EdWklad->setObjectName("EdWklad");
        layout->addWidget(EdWklad);
    }
    QLineEdit* EdWklad;
    std::vector<QString> zapisane;
    int odswiezenia = 0;

    void ZapiszKontrolke(QWidget* control) override {
        if (control == EdWklad) zapisane.push_back(EdWklad->text());
    }
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool, bool mayAct) override {
        if (!button->HasName("Odswiez") || !mayAct) return false;
        ++odswiezenia;
        return true;
    }
};

// A dialog over Dane: two edits, a memo, a grid of three rows, a value editor and an embedded form.
class TestDialog : public TFmORXWDDlgBase {
public:
    explicit TestDialog(Dane& d)
        : TFmORXWDDlgBase(nullptr, {{"OK", "OK", QKeyCombination(Qt::Key_F2)},
                                    {"Odswiez", "Odśwież", QKeyCombination(Qt::Key_F5)},
                                    {"Anuluj", "Anuluj", QKeyCombination(Qt::Key_Escape)}}),
          d_(d) {
        auto* layout = new QVBoxLayout(ClientArea());
        EdA = add<QLineEdit>("EdA", layout);
        EdB = add<QLineEdit>("EdB", layout);
        MemNotatki = add<QPlainTextEdit>("MemNotatki", layout);
        GrWiersze = add<TMTextGrid>("GrWiersze", layout);
        GrWiersze->SetRowCount(3);
        MEdLiczba = add<TMEditor>("MEdLiczba", layout);
        WkladForm = new Wklad(ClientArea());
        layout->addWidget(WkladForm);
        for (QWidget* control : {static_cast<QWidget*>(EdA), static_cast<QWidget*>(EdB),
                                 static_cast<QWidget*>(MemNotatki)})
            PodlaczKontrolke(control);
        PodlaczEdytor(MEdLiczba);
        resize(420, 480);
    }

    QLineEdit* EdA;
    QLineEdit* EdB;
    QPlainTextEdit* MemNotatki;
    TMTextGrid* GrWiersze;
    TMEditor* MEdLiczba;
    Wklad* WkladForm;

    std::vector<QString> zapisane;  // ZapiszKontrolke of this dialog's own controls, by name
    std::function<void()> przyZapisieA;
    int pytaniaPrzedZamknieciem = 0;

    std::set<QString> zapisaneRaz() const { return {zapisane.begin(), zapisane.end()}; }

    void ZapiszKontrolke(QWidget* control) override {
        auto check = [](const QString& text) {
            if (text == "zle") throw EMException("Niepoprawna wartość");
            return text;
        };
        if (control == EdA) {
            zapisane.push_back("EdA");
            d_.a = check(EdA->text());
            if (przyZapisieA) przyZapisieA();
        } else if (control == EdB) {
            zapisane.push_back("EdB");
            d_.b = check(EdB->text());
        } else if (control == MemNotatki) {
            zapisane.push_back("MemNotatki");
            d_.notatki = MemNotatki->toPlainText();
        } else if (control == MEdLiczba) {
            zapisane.push_back("MEdLiczba");
            bool ok = false;
            const int value = MEdLiczba->GetText().toInt(&ok);
            if (!ok || value < 0) throw EMException("Niepoprawna liczba");
            d_.liczba = value;
        } else {
            TFmORXWDDlgBase::ZapiszKontrolke(control);
        }
    }
    void PoZmianieKontrolki(QWidget* control) override {
        if (control == EdA) EdA->setText(d_.a);
        else if (control == EdB) EdB->setText(d_.b);
        else if (control == MemNotatki) MemNotatki->setPlainText(d_.notatki);
        else if (control == MEdLiczba) MEdLiczba->SetText(QString::number(d_.liczba));
        else TFmORXWDDlgBase::PoZmianieKontrolki(control);
    }
    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override {
        if (control == MEdLiczba) text = display ? QString("%1 szt.").arg(d_.liczba) : QString::number(d_.liczba);
        else TFmORXWDDlgBase::PobierzTekstKontrolki(text, control, display);
    }
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override {
        if (button->HasName("OK")) {
            if (!mayAct) return false;
            ZatwierdzAktywnaKontrolke();
            OdswiezTekstyEdytorow();
            SetModalResult(mrOk);
            return true;
        }
        if (button->HasName("Anuluj")) {
            SetModalResult(mrCancel);
            return true;
        }
        return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
    }

protected:
    void FormCloseQuery(bool&) override { ++pytaniaPrzedZamknieciem; }

private:
    template <class W>
    W* add(const char* name, QVBoxLayout* layout) {
        auto* w = new W(ClientArea());
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }
    Dane& d_;
};

class RootFormTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        dialog = std::make_unique<TestDialog>(dane);
        dialog->OdswiezKontrolki();
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        ProcessPendingEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(target, key, modifiers);
        ProcessPendingEvents();
    }
    QString focused() const {
        QWidget* control = dialog->PobierzAktywnaKontrolke();
        return control != nullptr ? control->objectName() : QString();
    }

    TemporaryConfigFolders config;
    Dane dane;
    std::unique_ptr<TestDialog> dialog;
};

// ---- dialog keys ----------------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* start;                      // the control focused first
    std::function<void(TestDialog&)> prepare;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focusAfter;
    std::set<QString> committed;            // controls whose value went into the data
};

void memo(TestDialog& d, const QString& text, bool caretAtEnd) {
    d.MemNotatki->setPlainText(text);
    QTextCursor cursor = d.MemNotatki->textCursor();
    cursor.movePosition(caretAtEnd ? QTextCursor::End : QTextCursor::Start);
    d.MemNotatki->setTextCursor(cursor);
}

const KeyCase kKeyCases[] = {
    {"DownInAnEditCommitsItAndMovesOn", "EdA", nullptr, Qt::Key_Down, {}, "EdB", {"EdA"}},
    {"UpInAnEditMovesBack", "EdB", nullptr, Qt::Key_Up, {}, "EdA", {"EdB"}},
    {"EnterCommitsAndMovesOn", "EdA", nullptr, Qt::Key_Return, {}, "EdB", {"EdA"}},
    {"CtrlEnterIsUsedUpAndDoesNothingMore", "EdA", nullptr, Qt::Key_Return, Qt::ControlModifier, "EdA", {}},
    {"CtrlTabIsSwallowed", "EdA", nullptr, Qt::Key_Tab, Qt::ControlModifier, "EdA", {}},
    {"DownInAMemoBeforeItsLastLineBreakStaysInTheMemo", "MemNotatki",
     [](TestDialog& d) { memo(d, "pierwsza\ndruga", false); }, Qt::Key_Down, {}, "MemNotatki", {}},
    {"DownOnAMemosLastLineMovesOn", "MemNotatki", [](TestDialog& d) { memo(d, "pierwsza\ndruga", true); },
     Qt::Key_Down, {}, "GrWiersze", {"MemNotatki"}},
    {"UpOnAMemosFirstLineMovesBack", "MemNotatki", [](TestDialog& d) { memo(d, "pierwsza\ndruga", false); },
     Qt::Key_Up, {}, "EdB", {"MemNotatki"}},
    {"EnterInAMemoIsTheMemos", "MemNotatki", [](TestDialog& d) { memo(d, "x", true); }, Qt::Key_Return, {},
     "MemNotatki", {}},
    {"DownInAGridOnAnInnerRowStaysInTheGrid", "GrWiersze", nullptr, Qt::Key_Down, {}, "GrWiersze", {}},
    {"DownInAGridOnItsLastRowMovesOn", "GrWiersze", [](TestDialog& d) { d.GrWiersze->SetRow(2); }, Qt::Key_Down,
     {}, "MEdLiczba", {}},
    {"UpInAGridOnItsFirstRowMovesBack", "GrWiersze", nullptr, Qt::Key_Up, {}, "MemNotatki", {}},
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class DialogKeys : public RootFormTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, FollowTheFocusedControl) {
    const KeyCase& c = GetParam();
    focus(dialog->findChild<QWidget*>(c.start));
    if (c.prepare) c.prepare(*dialog);
    dialog->zapisane.clear();
    press(c.key, c.modifiers);
    EXPECT_EQ(focused(), c.focusAfter);
    EXPECT_EQ(dialog->zapisaneRaz(), c.committed);
    EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(RootFormTest, EnterInAMemoThatLeavesEnterToTheDialogMovesOn) {
    focus(dialog->MemNotatki);
    dialog->MemNotatki->setProperty(kWantReturnsProperty, false);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "GrWiersze");
}

TEST_F(RootFormTest, GridRowMovesWithTheArrowsItKeeps) {
    focus(dialog->GrWiersze);
    press(Qt::Key_Down);
    EXPECT_EQ(dialog->GrWiersze->GetRow(), 1);
}

// ---- the control-change protocol ------------------------------------------------------------------------------

TEST_F(RootFormTest, RefusedValueIsRefilledFromTheDataAndTheFocusComesBack) {
    TMMessageBoxScript boxes{IDOK};
    QTest::mouseClick(dialog->EdA, Qt::LeftButton);
    dialog->EdA->selectAll();
    QTest::keyClicks(dialog->EdA, "zle");
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->EdA->text(), "alfa");
    EXPECT_EQ(dane.a, "alfa");
    EXPECT_EQ(focused(), "EdA");
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Niepoprawna wartość"});
    EXPECT_FALSE(dialog->GetZmianaWToku());
    // The control the user went to was not left when the focus was taken back from it.
    EXPECT_EQ(dialog->zapisane, std::vector<QString>{"EdA"});

    // The next change is handled as usual.
    dialog->EdA->selectAll();
    QTest::keyClicks(dialog->EdA, "gamma");
    press(Qt::Key_Tab);
    EXPECT_EQ(dane.a, "gamma");
    EXPECT_EQ(focused(), "EdB");
}

TEST_F(RootFormTest, ChangeArrivingWhileAValueIsWrittenIsIgnored) {
    dialog->przyZapisieA = [&] {
        dialog->EdB->setText("zmieniona w trakcie");
        dialog->ZmianaKontrolki(dialog->EdB);
    };
    focus(dialog->EdA);
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->zapisane, std::vector<QString>{"EdA"});
    EXPECT_EQ(dane.b, "beta");
}

TEST_F(RootFormTest, LeavingAnEditWhoseTextIsSelectedShowsItFromItsStart) {
    dane.a = "długi tekst, którego koniec nie mieści się w polu";
    dialog->OdswiezKontrolki();
    focus(dialog->EdA);
    dialog->EdA->selectAll();
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->EdA->cursorPosition(), 0);
    EXPECT_FALSE(dialog->EdA->hasSelectedText());
}

TEST_F(RootFormTest, ValueEditorShowsItsDisplayTextAndTakesTheTypedValue) {
    EXPECT_EQ(dialog->MEdLiczba->GetCellText(0, 0), "5 szt.");
    focus(dialog->MEdLiczba);
    ASSERT_NE(dialog->MEdLiczba->GetEditor(), nullptr);
    EXPECT_EQ(dialog->MEdLiczba->GetEditorText(), "5");
    auto* line = qobject_cast<QLineEdit*>(dialog->MEdLiczba->GetEditor());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, "12");
    press(Qt::Key_Return);
    EXPECT_EQ(dane.liczba, 12);
}

TEST_F(RootFormTest, ValueEditorRefusingATypedValueShowsTheDataAgain) {
    TMMessageBoxScript boxes{IDOK};
    focus(dialog->MEdLiczba);
    auto* line = qobject_cast<QLineEdit*>(dialog->MEdLiczba->GetEditor());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, "-3");
    press(Qt::Key_Return);
    EXPECT_EQ(dane.liczba, 5);
    EXPECT_EQ(dialog->MEdLiczba->GetText(), "5");
    EXPECT_EQ(focused(), "MEdLiczba");
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Niepoprawna liczba"});
}

TEST_F(RootFormTest, CommittingAllControlsStopsAtARefusedOneAndShowsIt) {
    TMMessageBoxScript boxes{IDOK};
    dialog->EdB->setText("zle");  // a value that was never left
    focus(dialog->EdA);
    press(Qt::Key_F2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(focused(), "EdB");
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Niepoprawna wartość"});
}

TEST_F(RootFormTest, EmbeddedFormGetsTheHooksOfItsControlsAndOfTheBar) {
    focus(dialog->WkladForm->EdWklad);
    dialog->WkladForm->EdWklad->setText("wewnątrz");
    press(Qt::Key_Up);
    EXPECT_EQ(dialog->WkladForm->zapisane, std::vector<QString>{"wewnątrz"});
    press(Qt::Key_F5);
    EXPECT_EQ(dialog->WkladForm->odswiezenia, 1);
    EXPECT_EQ(dialog->WkladForm->FormularzNadrzedny(), dialog.get());
}

TEST_F(RootFormTest, BlockedBarActsOnNoButtonUntilAsManyUnblocks) {
    focus(dialog->EdA);
    dialog->BlokujPasekStanu();
    dialog->WkladForm->BlokujPasekStanu();  // an embedded form blocks its window's bar
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "EdA");
    dialog->OdblokujPasekStanu();
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "EdA");
    dialog->OdblokujPasekStanu();
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "EdB");
}

TEST_F(RootFormTest, EscAndTheCloseBoxEndWithCancelThroughTheCloseQuery) {
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->GetModalResult(), mrCancel);
    EXPECT_EQ(dialog->pytaniaPrzedZamknieciem, 1);
}

TEST_F(RootFormTest, PressingASpeedButtonRunsItsHandlerAndReportsItsTag) {
    auto* button = new TORXSpeedButton(dialog->ClientArea());
    int clicks = 0;
    button->OnClick = [&] {
        ++clicks;
        button->Tag = 1;
    };
    EXPECT_TRUE(dialog->KliknijPrzycisk(button));
    EXPECT_FALSE(button->isDown());
    button->setEnabled(false);
    EXPECT_FALSE(dialog->KliknijPrzycisk(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dialog->KliknijPrzycisk(nullptr));
}

TEST(RootForm, ShowingAControlOnAHiddenTabFocusesNothing) {
    EnsureOffscreenApplication();
    TFmORXWDBase form;
    auto* layout = new QVBoxLayout(&form);
    auto* tabs = new QTabWidget(&form);
    layout->addWidget(tabs);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    tabs->addTab(first, "Ogólne");
    tabs->addTab(second, "Adres");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    tabs->setTabVisible(1, false);
    form.PokazKontrolke(second);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(first->hasFocus());
    tabs->setTabVisible(1, true);
    form.PokazKontrolke(second);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(second->hasFocus());
}

// ---- placement ------------------------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;  // nothing stored at all when empty
    QSize size;
    bool sizeable;
    QRect screen;
    QRect expected;
    bool maximized;
    bool found;
};

const PlacementCase kPlacementCases[] = {
    {"NothingStoredCentres", {}, {400, 300}, true, {0, 0, 800, 600}, {200, 150, 400, 300}, false, false},
    {"StoredPlacementIsRestored", {{"Left", 10}, {"Top", 20}, {"Width", 500}, {"Height", 400}}, {400, 300}, true,
     {0, 0, 800, 600}, {10, 20, 500, 400}, false, true},
    {"BeyondTheRightEdgeIsPulledBack", {{"Left", 700}, {"Top", 20}}, {400, 300}, true, {0, 0, 800, 600},
     {400, 20, 400, 300}, false, true},
    {"NegativePositionBecomesZero", {{"Left", -50}, {"Top", -5}}, {400, 300}, true, {0, 0, 800, 600},
     {0, 0, 400, 300}, false, true},
    {"StoredOnALargerScreenIsClampedToASmallerOne",
     {{"Left", 1000}, {"Top", 700}, {"Width", 1200}, {"Height", 900}}, {400, 300}, true, {0, 0, 640, 480},
     {0, 0, 640, 480}, false, true},
    {"FixedSizeWindowKeepsItsOwnSize", {{"Left", 30}, {"Top", 40}, {"Width", 100}, {"Height", 100}}, {400, 300},
     false, {0, 0, 800, 600}, {30, 40, 400, 300}, false, true},
    {"MaximisedWithoutAPositionOpensMaximisedOverTheCentre", {{"Maximized", 1}}, {400, 300}, true,
     {0, 0, 800, 600}, {200, 150, 400, 300}, true, true},
    {"SecondScreenOffsetsThePosition", {}, {400, 300}, true, {800, 0, 800, 600}, {1000, 150, 400, 300}, false,
     false},
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public testing::TestWithParam<PlacementCase> {
protected:
    TemporaryConfigFolders config;
};

TEST_P(Placement, IsReadForTheScreen) {
    const PlacementCase& c = GetParam();
    if (!c.stored.empty()) {
        TMRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kRoot + "Okna\\Test", true));
        for (const auto& [name, value] : c.stored) registry.WriteInteger(name, value);
    }
    const TORXPolozenieOkna p = WczytajPolozenie("Okna\\Test", c.size, c.sizeable, c.screen, nullptr);
    EXPECT_EQ(p.Geometry, c.expected);
    EXPECT_EQ(p.Maximized, c.maximized);
    EXPECT_EQ(p.Found, c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, testing::ValuesIn(kPlacementCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(RootFormTest, PlacementAndSettingsAreSavedAndRestored) {
    dialog->move(60, 70);
    dialog->resize(500, 380);
    ProcessPendingEvents();
    TMacListOfIntegers params;
    params.Add(3);
    params.Add(-4);
    dialog->ZapiszPolozenieOkna("Okna\\Test", &params);

    Dane other;
    TestDialog restored(other);
    TMacListOfIntegers read;
    read.Add(99);
    EXPECT_TRUE(restored.WczytajPolozenieOkna("Okna\\Test", &read));
    EXPECT_EQ(restored.pos(), QPoint(60, 70));
    EXPECT_EQ(restored.size(), QSize(500, 380));
    EXPECT_EQ(read.Values(), (std::vector<int>{3, -4}));
}

TEST_F(RootFormTest, PlacementStoredForALargerScreenIsPulledOntoThisOne) {
    {
        TMRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kRoot + "Okna\\Test", true));
        registry.WriteInteger("Left", 5000);
        registry.WriteInteger("Top", 3000);
        registry.WriteInteger("Width", 4000);
        registry.WriteInteger("Height", 500);
    }
    const QRect screen = dialog->screen()->availableGeometry();
    Dane other;
    TestDialog restored(other);
    EXPECT_TRUE(restored.WczytajPolozenieOkna("Okna\\Test", nullptr));
    EXPECT_EQ(restored.width(), screen.width());
    EXPECT_EQ(restored.height(), 500);
    EXPECT_EQ(restored.pos(), QPoint(screen.x(), screen.bottom() + 1 - 500));
}

TEST_F(RootFormTest, MaximisedWindowKeepsItsNormalPlacementAndOpensMaximised) {
    dialog->move(10, 10);
    dialog->resize(400, 300);
    dialog->ZapiszPolozenieOkna("Okna\\Test", nullptr);
    dialog->showMaximized();
    ProcessPendingEvents();
    dialog->ZapiszPolozenieOkna("Okna\\Test", nullptr);

    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRoot + "Okna\\Test"));
    EXPECT_EQ(registry.ReadInteger("Maximized"), 1);
    EXPECT_EQ(registry.ReadInteger("Left"), 10);
    EXPECT_EQ(registry.ReadInteger("Width"), 400);

    Dane other;
    TestDialog restored(other);
    EXPECT_TRUE(restored.WczytajPolozenieOkna("Okna\\Test", nullptr));
    EXPECT_TRUE(restored.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(RootFormTest, FewerSettingsThanStoredBeforeCutTheStoredOnesAtTheFirstGap) {
    TMacListOfIntegers four;
    for (int v : {1, 2, 3, 4}) four.Add(v);
    dialog->ZapiszPolozenieOkna("Okna\\Test", &four);
    TMacListOfIntegers two;
    two.Add(7);
    two.Add(8);
    dialog->ZapiszPolozenieOkna("Okna\\Test", &two);

    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRoot + "Okna\\Test"));
    EXPECT_FALSE(registry.ValueExists("Param3"));
    EXPECT_TRUE(registry.ValueExists("Param4"));
    TMacListOfIntegers read;
    dialog->WczytajPolozenieOkna("Okna\\Test", &read);
    EXPECT_EQ(read.Values(), (std::vector<int>{7, 8}));
}

TEST_F(RootFormTest, FixedSizeWindowStoresItsPositionOnly) {
    dialog->SetSizeable(false);
    dialog->move(33, 44);
    dialog->ZapiszPolozenieOkna("Okna\\Test", nullptr);
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kRoot + "Okna\\Test"));
    EXPECT_EQ(registry.GetValueNames(), (QStringList{"Left", "Top"}));
}

// ---- automatic logout -----------------------------------------------------------------------------------------

TEST_F(RootFormTest, DialogIsNotShownWhileALogoutRuns) {
    dialog->hide();
    TDmORXDBGraphEnvResources::BeginAutoLogout();
    bool appeared = false;
    QTimer::singleShot(0, [&] {
        appeared = dialog->isVisible();
        if (appeared) dialog->QDialog::done(mrAbort);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    TDmORXDBGraphEnvResources::EndAutoLogout();
    ProcessPendingEvents();
    EXPECT_FALSE(appeared);
    EXPECT_EQ(TDmORXDBGraphEnvResources::ModalFormCount(), 0);
}

TEST_F(RootFormTest, LogoutClosesAModalDialogWithoutItsOwnQuestions) {
    dialog->hide();
    int registered = -1;
    bool allClosed = false;
    QTimer::singleShot(0, [&] {
        registered = TDmORXDBGraphEnvResources::ModalFormCount();
        allClosed = TDmORXDBGraphEnvResources::BeginAutoLogout();
    });
    const int result = dialog->ShowModal();
    TDmORXDBGraphEnvResources::EndAutoLogout();
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(allClosed);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(dialog->pytaniaPrzedZamknieciem, 0);
    EXPECT_EQ(TDmORXDBGraphEnvResources::ModalFormCount(), 0);
}

TEST(AutoLogout, UserActivityIsRecorded) {
    const QDateTime before = QDateTime::currentDateTime();
    TDmORXDBGraphEnvResources::OnAnyUserActivity();
    EXPECT_GE(TDmORXDBGraphEnvResources::LastUserActivity(), before);
}

}  // namespace
