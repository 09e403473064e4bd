// platform/widgets/tests/editor_test.cpp
#include "platform/widgets/editor.h"

#include "platform/widgets/tests/widget_test_support.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A card with a value editor between two edits, the way forms use one: the form supplies the texts and takes
// the accepted one.
class ValueEditor : public WidgetTest {
protected:
    ValueEditor() {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        before->setObjectName("EdPrzed");
        editor = new TMEditor(&window);
        editor->setObjectName("MEdIlosc");
        after = new QLineEdit(&window);
        after->setObjectName("EdZa");
        layout->addWidget(before);
        layout->addWidget(editor);
        layout->addWidget(after);
        editor->OnGetText = [this](TMCustomGrid&, int, int, QString& text) { text = shown; };
        editor->OnGetEditText = [this](TMCustomGrid&, int, int, QString& text) { text = editText; };
        editor->OnAcceptText = [this](TMCustomGrid& sender, int, int, const QString& text) {
            accepted.push_back(text);
            static_cast<TMEditor&>(sender).SetText(text);
        };
    }

    void Start() {
        ShowActive(window);
        Focus(*editor);
    }

    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(editor->GetEditor()); }

    QWidget window;
    QLineEdit* before;
    TMEditor* editor;
    QLineEdit* after;
    QString shown = "1 234,50 zł";
    QString editText = "1234.5";
    std::vector<QString> accepted;
};

}  // namespace

TEST_F(ValueEditor, ShowsTheDisplayTextAndTypesFromTheEditText) {
    ShowActive(window);
    EXPECT_FALSE(editor->GetEditing());
    EXPECT_EQ(editor->GetCellText(0, 0), "1 234,50 zł");

    Focus(*editor);
    ASSERT_TRUE(editor->GetEditing());
    EXPECT_EQ(Line()->text(), "1234.5");
    EXPECT_EQ(Line()->selectedText(), "1234.5");
}

TEST_F(ValueEditor, EnterAcceptsWhatWasTypedAndTypingGoesOn) {
    Start();
    QTest::keyClicks(Line(), "99");
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_EQ(accepted, std::vector<QString>{"99"});
    EXPECT_EQ(editor->GetText(), "99");
    ASSERT_TRUE(editor->GetEditing());
    EXPECT_EQ(Line()->text(), "1234.5") << "typing starts again from the form's edit text";
}

TEST_F(ValueEditor, LeavingAcceptsAndEscDrops) {
    Start();
    QTest::keyClicks(Line(), "7");
    QTest::keyClick(Line(), Qt::Key_Escape);
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(Line()->text(), "1234.5");

    QTest::keyClicks(Line(), "8");
    QTest::keyClick(Line(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "EdZa");
    EXPECT_FALSE(editor->GetEditing());
    EXPECT_EQ(accepted, std::vector<QString>{"8"});
}

TEST_F(ValueEditor, TabAndShiftTabLeaveTheEditorInTabOrder) {
    Start();
    QTest::keyClick(Line(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "EdPrzed");
    Focus(*editor);
    QTest::keyClick(Line(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "EdZa");
}

TEST_F(ValueEditor, WithoutAHandlerTheAcceptedTextBecomesTheEditorsText) {
    editor->OnAcceptText = nullptr;
    editor->OnGetEditText = nullptr;
    editor->SetText("5");
    Start();
    EXPECT_EQ(Line()->text(), "5");
    QTest::keyClicks(Line(), "12");
    editor->HideEditorNoMove();
    EXPECT_EQ(editor->GetText(), "12");
}

TEST_F(ValueEditor, TextSetByCodeIsShownAndDoesNotCountAsTyped) {
    Start();
    editor->SetText("3");
    EXPECT_EQ(Line()->text(), "3");
    editor->HideEditorNoMove();
    EXPECT_TRUE(accepted.empty());
}

TEST_F(ValueEditor, ReadOnlyEditorNeverOpens) {
    editor->SetReadOnly(true);
    Start();
    EXPECT_FALSE(editor->GetEditing());
    QTest::keyClick(editor, Qt::Key_5);
    EXPECT_FALSE(editor->GetEditing());
}

TEST_F(ValueEditor, CharacterEventDropsWhatTheFormRefuses) {
    editor->SetEditLimit(2);
    editor->OnKeyPress = [](TMCustomGrid&, QChar& key) {
        if (!key.isDigit()) key = QChar();
    };
    Start();
    QTest::keyClicks(Line(), "a1b23");
    EXPECT_EQ(Line()->text(), "12");
}

TEST_F(ValueEditor, UpDownButtonsReportTheirDirection) {
    editor->SetEditStyle(gesUpDown);
    std::vector<bool> presses;
    editor->OnButtonClick = [&](TMCustomGrid&, int, int, bool down) { presses.push_back(down); };
    Start();
    const QRect cell = editor->CellRect(0, 0);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.top() + 2));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.bottom() - 2));
    EXPECT_EQ(presses, (std::vector<bool>{false, true}));
    EXPECT_LE(Line()->geometry().right(), cell.right() - 14) << "the buttons stay clickable beside the typing";
}
