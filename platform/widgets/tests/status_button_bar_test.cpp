// platform/widgets/tests/status_button_bar_test.cpp
#include "platform/widgets/status_button_bar.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/tests/dialog_test_form.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QTest>

#include <stdexcept>

namespace {

class StatusButtonBar : public WidgetTest {};

std::vector<QString> names(const std::vector<DialogTestForm::Press>& presses) {
    std::vector<QString> result;
    for (const auto& p : presses) result.push_back(p.button);
    return result;
}

}  // namespace

TEST_F(StatusButtonBar, FindsButtonsByNameWhateverTheLetterCase) {
    TMStatusButtonBar bar;
    TMStatusButton* ok = bar.AddButton("OK", "Zapis i wyjście", QKeyCombination(Qt::Key_F2));
    bar.AddButton("Anuluj", "Wyjście bez zapisu", QKeyCombination(Qt::Key_Escape));

    EXPECT_EQ(bar.FindButton("ok"), ok);
    EXPECT_TRUE(ok->HasName("Ok"));
    EXPECT_EQ(bar.FindButton("Zastosuj"), nullptr);
    EXPECT_EQ(bar.ButtonByName("ANULUJ")->GetText(), "Wyjście bez zapisu");
    try {
        bar.ButtonByName("Zastosuj");
        FAIL() << "no error for a missing button";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains("Zastosuj"));
    }
    EXPECT_THROW(bar.AddButton("anuluj", "Drugi"), EMException);
    EXPECT_EQ(bar.findChild<TMStatusButton*>("OK"), ok);
}

TEST_F(StatusButtonBar, ClickOnEnabledButtonRaisesEventWithTheButton) {
    DialogTestForm form;
    TMStatusButton* ok = form.bar->AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    TMStatusButton* del = form.bar->AddButton("Del", "Usuń", QKeyCombination(Qt::Key_Delete));
    del->SetEnabled(false);
    form.Finish();
    ShowActive(form);

    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(names(form.presses), std::vector<QString>{"OK"});
}

struct ShortcutCase {
    const char* name;
    bool visible;
    bool enabled;
    bool fires;
};

class ButtonShortcut : public WidgetTest, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(ButtonShortcut, ActsWhenEnabledVisibleOrHidden) {
    DialogTestForm form;
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    TMStatusButton* button = form.bar->AddButton("Drukuj", "Drukuj", QKeyCombination(Qt::Key_F4));
    button->SetVisible(GetParam().visible);
    button->SetEnabled(GetParam().enabled);
    form.Finish();
    ShowActive(form);
    Focus(*edit);

    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_EQ(form.presses.size(), GetParam().fires ? 1u : 0u);
    EXPECT_TRUE(edit->keys.empty()) << "F4 is the form's key either way";
}

INSTANTIATE_TEST_SUITE_P(States, ButtonShortcut,
                         testing::Values(ShortcutCase{"Shown", true, true, true},
                                         ShortcutCase{"Hidden", false, true, true},
                                         ShortcutCase{"Disabled", true, false, false},
                                         ShortcutCase{"HiddenAndDisabled", false, false, false}),
                         [](const testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

TEST_F(StatusButtonBar, UnhandledShortcutGoesOnToTheFocusedControl) {
    DialogTestForm form;
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.bar->AddButton("Del", "Usuń", QKeyCombination(Qt::Key_Delete));
    form.Finish();
    ShowActive(form);
    Focus(*edit);
    edit->setText("abc");
    edit->setCursorPosition(0);

    form.onPress = [](TMStatusButton&, bool) { return false; };
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "bc");

    form.onPress = [](TMStatusButton&, bool) { return true; };
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "bc");
    EXPECT_EQ(form.presses.size(), 2u);
}

TEST_F(StatusButtonBar, KeyGoesToTheNextButtonCarryingItWhenTheFirstDoesNotAct) {
    TMStatusButtonBar bar;
    bar.AddButton("Usun", "Usuń", QKeyCombination(Qt::Key_Delete));
    bar.AddButton("Przywroc", "Przywróć", QKeyCombination(Qt::Key_Delete));
    std::vector<QString> offered;
    bar.OnButtonClick = [&](TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
        offered.push_back(button.GetName());
        handled = button.HasName("Przywroc");
    };
    EXPECT_TRUE(bar.HandleShortCut(QKeyCombination(Qt::Key_Delete)));
    EXPECT_EQ(offered, (std::vector<QString>{"Usun", "Przywroc"}));
    EXPECT_FALSE(bar.HandleShortCut(QKeyCombination(Qt::Key_Insert)));
}

TEST_F(StatusButtonBar, KeypadPlusIsAnotherKeyThanMainPlusWhileKeypadEnterIsEnter) {
    TMStatusButtonBar bar;
    bar.AddButton("Zamknij", "Zamknij", QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus));
    bar.AddButton("Enter", "Zatw. pole", QKeyCombination(Qt::Key_Return));
    QString pressed;
    bar.OnButtonClick = [&](TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
        pressed = button.GetName();
        handled = true;
    };
    EXPECT_FALSE(bar.HandleShortCut(QKeyCombination(Qt::Key_Plus)));
    EXPECT_TRUE(bar.HandleShortCut(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus)));
    EXPECT_EQ(pressed, "Zamknij");
    EXPECT_TRUE(bar.HandleShortCut(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)));
    EXPECT_EQ(pressed, "Enter");
}

TEST_F(StatusButtonBar, DoClickActsAsAClickAndNotForADisabledButton) {
    TMStatusButtonBar bar;
    TMStatusButton* ok = bar.AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    int clicks = 0;
    bar.OnButtonClick = [&](TMStatusButtonBar&, TMStatusButton&, bool& handled) {
        ++clicks;
        handled = true;
    };
    EXPECT_TRUE(ok->DoClick());
    ok->SetEnabled(false);
    EXPECT_FALSE(ok->DoClick());
    EXPECT_EQ(clicks, 1);
}

TEST_F(StatusButtonBar, ErrorOfAClickIsShownAndGoesNoFurther) {
    DialogTestForm form;
    TMStatusButton* ok = form.bar->AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    form.Finish();
    form.onPress = [](TMStatusButton&, bool) -> bool { throw EMException("Nie można zapisać"); };
    ShowActive(form);

    TMMessageBoxScript script{IDOK};
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Nie można zapisać"});
}

TEST_F(StatusButtonBar, ErrorOfAShortcutIsShownAndTheKeyIsUsedUp) {
    DialogTestForm form;
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.bar->AddButton("Del", "Usuń", QKeyCombination(Qt::Key_Delete));
    form.Finish();
    form.onPress = [](TMStatusButton&, bool) -> bool { throw std::runtime_error("dysk pełny"); };
    ShowActive(form);
    Focus(*edit);

    TMMessageBoxScript script{IDOK};
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(script.Texts(), std::vector<QString>{"dysk pełny"});
    EXPECT_TRUE(edit->keys.empty());
}

TEST_F(StatusButtonBar, ShowsTheKeyTextBeforeTheButtonText) {
    TMStatusButtonBar bar;
    TMStatusButton* ok = bar.AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    TMStatusButton* hidden = bar.AddButton("NextCtrl", "Nast. pole", QKeyCombination(Qt::Key_Down), false);
    EXPECT_EQ(ok->text(), "F2 OK");
    ok->SetShortCutText(ShortCutToText(ok->GetShortCut()) + ", Enter");
    EXPECT_EQ(ok->text(), "F2, Enter OK");
    ok->SetShortCutText("");
    ok->SetText("Zapis i wyjście");
    EXPECT_EQ(ok->text(), "F2 Zapis i wyjście");
    EXPECT_FALSE(hidden->GetVisible());
    EXPECT_TRUE(hidden->isHidden());
}

struct KeyTextCase {
    const char* name;
    QKeyCombination key;
    const char* text;
};

class KeyText : public testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyText, NamesKeysAsTheUsersKnowThem) { EXPECT_EQ(ShortCutToText(GetParam().key), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyText,
    testing::Values(KeyTextCase{"F2", QKeyCombination(Qt::Key_F2), "F2"},
                    KeyTextCase{"Esc", QKeyCombination(Qt::Key_Escape), "Esc"},
                    KeyTextCase{"Ins", QKeyCombination(Qt::Key_Insert), "Ins"},
                    KeyTextCase{"CtrlIns", QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), "Ctrl+Ins"},
                    KeyTextCase{"ShiftCtrlIns",
                                QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Insert),
                                "Shift+Ctrl+Ins"},
                    KeyTextCase{"ShiftF2", QKeyCombination(Qt::ShiftModifier, Qt::Key_F2), "Shift+F2"},
                    KeyTextCase{"Del", QKeyCombination(Qt::Key_Delete), "Del"},
                    KeyTextCase{"KeypadEnter", QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), "Enter"},
                    KeyTextCase{"KeypadPlus", QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), "Num +"},
                    KeyTextCase{"CtrlP", QKeyCombination(Qt::ControlModifier, Qt::Key_P), "Ctrl+P"}),
    [](const testing::TestParamInfo<KeyTextCase>& info) { return std::string(info.param.name); });
