// platform/widgets/tests/key_dispatcher_test.cpp
#include "platform/widgets/key_dispatcher.h"

#include "platform/widgets/editor.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/tests/dialog_test_form.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class KeyDispatcher : public WidgetTest {
protected:
    QString Focused() {
        QWidget* control = form.keys->FocusedControl();
        return control != nullptr ? control->objectName() : QString();
    }

    std::vector<QString> Pressed() const {
        std::vector<QString> result;
        for (const auto& p : form.presses) result.push_back(p.button);
        return result;
    }

    DialogTestForm form;
};

}  // namespace

struct GridArrowCase {
    const char* name;
    int rows;
    int startRow;
    Qt::Key key;
    const char* focus;  // the control that holds the focus afterwards
    int row;            // the grid's row afterwards
};

class GridArrows : public KeyDispatcher, public testing::WithParamInterface<GridArrowCase> {};

TEST_P(GridArrows, LeaveTheGridOnlyAtItsEdge) {
    const GridArrowCase& c = GetParam();
    form.Add<QLineEdit>("EdPrzed");
    auto* grid = form.Add<TMTextGrid>("GrDane");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    grid->SetRowCount(c.rows);
    grid->SetRowSelect(true);
    grid->SetRow(c.startRow);
    ShowActive(form);
    Focus(*grid);

    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(Focused(), c.focus);
    EXPECT_EQ(grid->GetRow(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GridArrows,
    testing::Values(GridArrowCase{"DownInsideMovesTheRow", 3, 1, Qt::Key_Down, "GrDane", 2},
                    GridArrowCase{"DownOnLastRowGoesToNextControl", 3, 2, Qt::Key_Down, "EdZa", 2},
                    GridArrowCase{"UpInsideMovesTheRow", 3, 1, Qt::Key_Up, "GrDane", 0},
                    GridArrowCase{"UpOnFirstRowGoesToPreviousControl", 3, 0, Qt::Key_Up, "EdPrzed", 0},
                    GridArrowCase{"EmptyGridIsLeftDownwards", 0, 0, Qt::Key_Down, "EdZa", 0},
                    GridArrowCase{"EmptyGridIsLeftUpwards", 0, 0, Qt::Key_Up, "EdPrzed", 0}),
    [](const testing::TestParamInfo<GridArrowCase>& info) { return std::string(info.param.name); });

TEST_F(KeyDispatcher, MemoKeepsArrowsUntilItsFirstOrLastLine) {
    form.Add<QLineEdit>("EdPrzed");
    auto* memo = form.Add<QPlainTextEdit>("MemUwagi");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    memo->setPlainText("pierwsza\ndruga\ntrzecia");
    ShowActive(form);
    Focus(*memo);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(12);  // inside "druga"
    memo->setTextCursor(cursor);

    QTest::keyClick(memo, Qt::Key_Up);
    EXPECT_EQ(Focused(), "MemUwagi");
    EXPECT_EQ(memo->textCursor().blockNumber(), 0);
    QTest::keyClick(memo, Qt::Key_Up);
    EXPECT_EQ(Focused(), "EdPrzed");

    Focus(*memo);
    cursor.setPosition(12);
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(Focused(), "EdZa");
}

TEST_F(KeyDispatcher, MemoWithSelectionKeepsTheArrows) {
    auto* memo = form.Add<QPlainTextEdit>("MemUwagi");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    memo->setPlainText("jedna linia");
    ShowActive(form);
    Focus(*memo);
    memo->selectAll();

    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(Focused(), "MemUwagi");
}

TEST_F(KeyDispatcher, EnterInMemoIsTheMemosUnlessItLeavesEnterToTheWindow) {
    auto* memo = form.Add<QPlainTextEdit>("MemUwagi");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    ShowActive(form);
    Focus(*memo);

    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_EQ(Focused(), "MemUwagi");

    memo->setProperty(kWantReturnsProperty, false);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_EQ(Focused(), "EdZa");
}

TEST_F(KeyDispatcher, TreeViewKeepsItsArrows) {
    auto* tree = form.Add<QTreeWidget>("TvAsortyment");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"a"}));
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"b"}));
    tree->setCurrentItem(tree->topLevelItem(0));
    ShowActive(form);
    Focus(*tree);

    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(Focused(), "TvAsortyment");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
}

struct SideKeyCase {
    const char* name;
    bool onMenu;
    Qt::Key key;
    bool pressed;      // the bar's button of the key acted
    const char* focus;
};

class SideKeys : public KeyDispatcher, public testing::WithParamInterface<SideKeyCase> {};

TEST_P(SideKeys, GoToTheBarOnlyFromTheMenuControl) {
    const SideKeyCase& c = GetParam();
    auto* menu = form.Add<KeyRecorder>("MenuGlowne");
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    form.menuControl = menu;
    form.bar->AddButton("Obok", "Obok", QKeyCombination(c.key), false);
    form.onPress = [](TMStatusButton&, bool) { return true; };  // the window acts on the button
    ShowActive(form);
    Focus(c.onMenu ? static_cast<QWidget&>(*menu) : static_cast<QWidget&>(*edit));

    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(!form.presses.empty(), c.pressed);
    EXPECT_EQ(Focused(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SideKeys,
    testing::Values(SideKeyCase{"TabInMenu", true, Qt::Key_Tab, true, "MenuGlowne"},
                    SideKeyCase{"TabInEdit", false, Qt::Key_Tab, false, "EdZa"},
                    SideKeyCase{"LeftInMenu", true, Qt::Key_Left, true, "MenuGlowne"},
                    SideKeyCase{"LeftInEdit", false, Qt::Key_Left, false, "EdNazwa"},
                    SideKeyCase{"RightInMenu", true, Qt::Key_Right, true, "MenuGlowne"}),
    [](const testing::TestParamInfo<SideKeyCase>& info) { return std::string(info.param.name); });

TEST_F(KeyDispatcher, CtrlTabNeitherMovesTheFocusNorSwitchesAPage) {
    auto* tabs = form.Add<QTabWidget>("PcStrony");
    auto* first = new QLineEdit;
    first->setObjectName("EdPierwsza");
    tabs->addTab(first, "Pierwsza");
    tabs->addTab(new QLineEdit, "Druga");
    form.Finish();
    ShowActive(form);
    Focus(*first);

    QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Focused(), "EdPierwsza");
}

TEST_F(KeyDispatcher, FunctionKeysAreUsedUpEvenWithoutAButton) {
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.Finish();
    form.bar->AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    ShowActive(form);
    Focus(*edit);

    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_F2);
    QTest::keyClick(edit, Qt::Key_F11);  // beyond F10: the control's when no button takes it
    EXPECT_EQ(Pressed(), std::vector<QString>{"OK"});
    EXPECT_EQ(edit->keys, std::vector<int>{Qt::Key_F11});
}

TEST_F(KeyDispatcher, KeysWithAltStayWithTheControl) {
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.Finish();
    form.bar->AddButton("OK", "OK", QKeyCombination(Qt::AltModifier, Qt::Key_F2));
    ShowActive(form);
    Focus(*edit);

    QTest::keyClick(edit, Qt::Key_F2, Qt::AltModifier);
    EXPECT_TRUE(form.presses.empty());
    ASSERT_FALSE(edit->keys.empty());
    EXPECT_EQ(edit->keys.back(), Qt::Key_F2);
}

TEST_F(KeyDispatcher, GridTypingIntoACellKeepsTheWindowsButtonsFromActing) {
    auto* grid = form.Add<TMTextGrid>("GrDane");
    auto* editor = form.Add<TMEditor>("MEdIlosc");
    form.Finish();
    form.bar->AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    grid->SetRowCount(2);
    grid->SetMode(mgmEdit);
    ShowActive(form);
    Focus(*grid);

    QTest::keyClick(grid, Qt::Key_X);
    ASSERT_TRUE(grid->GetEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(form.presses.size(), 1u);
    EXPECT_FALSE(form.presses[0].mayAct);
    EXPECT_TRUE(grid->GetEditing());

    // The value editor is a grid too, but its cell editor never blocks the window's buttons.
    Focus(*editor);
    ASSERT_TRUE(editor->GetEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(form.presses.size(), 2u);
    EXPECT_TRUE(form.presses[1].mayAct);
}

TEST_F(KeyDispatcher, EnterOnAnOrdinaryControlMovesOnAndCtrlEnterDoesNothingMore) {
    auto* edit = form.Add<QLineEdit>("EdNazwa");
    form.Add<QLineEdit>("EdZa");
    form.Finish();
    ShowActive(form);
    Focus(*edit);

    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Focused(), "EdNazwa");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Focused(), "EdZa");
}

TEST_F(KeyDispatcher, EscAndEnterNobodyUsedDoNotEndTheDialog) {
    auto* edit = form.Add<QLineEdit>("EdNazwa");
    auto* button = form.Add<QPushButton>("BtnDomyslny");
    form.Finish();
    button->setDefault(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    form.bar->FindButton("Enter")->SetEnabled(false);
    ShowActive(form);
    Focus(*edit);

    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(KeyDispatcher, WithNoControlFocusedTheArrowsGoToTheFirstAndLastControl) {
    form.Add<QLineEdit>("EdPierwsza");
    form.Add<QLineEdit>("EdOstatnia");
    form.Finish();
    ShowActive(form);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    ASSERT_EQ(form.keys->FocusedControl(), nullptr);

    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_EQ(Focused(), "EdPierwsza");
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(Focused(), "EdOstatnia");
}

TEST_F(KeyDispatcher, DroppedDownListsAndMenusKeepEveryKeyFromTheBar) {
    auto* combo = form.Add<QComboBox>("CbRodzaj");
    auto* menu = form.Add<QLineEdit>("MenuGlowne");
    auto* tree = form.Add<QTreeWidget>("TvAsortyment");
    form.Finish();
    form.menuControl = menu;
    combo->addItems({"a", "b"});
    TMStatusButton* ok = form.bar->AddButton("OK", "OK", QKeyCombination(Qt::Key_F2));
    TMStatusButton* next = form.bar->FindButton("NextCtrl");
    ShowActive(form);

    const TMBarKeyFlags closed = form.keys->FlagsFor(combo, *ok);
    EXPECT_TRUE(closed.MayAct && closed.KeysFree && closed.Enter);
    combo->showPopup();
    ASSERT_TRUE(ProcessEventsUntil([&] { return combo->view()->isVisible(); }));
    const TMBarKeyFlags dropped = form.keys->FlagsFor(combo, *ok);
    EXPECT_FALSE(dropped.MayAct || dropped.KeysFree || dropped.Enter || dropped.Leave);
    combo->hidePopup();

    const TMBarKeyFlags onMenu = form.keys->FlagsFor(menu, *ok);
    EXPECT_FALSE(onMenu.MayAct || onMenu.KeysFree || onMenu.Enter || onMenu.Leave);
    const TMBarKeyFlags onTree = form.keys->FlagsFor(tree, *next);
    EXPECT_FALSE(onTree.Leave);
    EXPECT_TRUE(onTree.MayAct && onTree.Enter);
}
