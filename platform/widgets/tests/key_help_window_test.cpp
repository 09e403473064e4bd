// platform/widgets/tests/key_help_window_test.cpp
#include "platform/widgets/key_help_window.h"

#include "platform/widgets/status_button_bar.h"
#include "platform/widgets/tests/dialog_test_form.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class KeyHelp : public WidgetTest {};

struct Row {
    QString key, text, state;
    bool operator==(const Row&) const = default;
};

// The rows of the help window that is shown now; closes it with Esc.
std::vector<Row> readAndCloseHelp() {
    std::vector<Row> rows;
    auto* window = qobject_cast<TMKeyHelpWindow*>(QApplication::activeModalWidget());
    if (window == nullptr) {
        ADD_FAILURE() << "no key help window is shown";
        return rows;
    }
    for (int r = 0; r < window->Klawisze->rowCount(); ++r)
        rows.push_back({window->Klawisze->item(r, 0)->text(), window->Klawisze->item(r, 1)->text(),
                        window->Klawisze->item(r, 2)->text()});
    QTest::keyClick(window, Qt::Key_Escape);
    return rows;
}

}  // namespace

TEST_F(KeyHelp, F1ListsEveryButtonWithItsKeyHiddenOnesIncludedAndLeavesTheControlAlone) {
    DialogTestForm form;
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.bar->AddButton("OK", "Zapisz", QKeyCombination(Qt::Key_F2));
    form.bar->AddButton("Szukaj", "Szukaj", QKeyCombination(Qt::ControlModifier, Qt::Key_F))->SetEnabled(false);
    form.bar->FindButton("OK")->SetShortCutText("F2, Enter");
    form.Finish();
    ShowActive(form);
    Focus(*edit);

    std::vector<Row> rows;
    QTimer::singleShot(0, [&] { rows = readAndCloseHelp(); });
    QTest::keyClick(edit, Qt::Key_F1);

    EXPECT_EQ(rows, (std::vector<Row>{{"Up", "Poprz. pole", "ukryty"},
                                      {"Down", "Nast. pole", "ukryty"},
                                      {"Enter", "Zatw. pole", "ukryty"},
                                      {"Ctrl+Enter", "Zatw. pole", "ukryty"},
                                      {"F2, Enter", "Zapisz", ""},
                                      {"Ctrl+F", "Szukaj", "nieaktywny"}}));
    EXPECT_TRUE(edit->keys.empty()) << "F1 is the bar's key";
    EXPECT_TRUE(form.presses.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(KeyHelp, AButtonOnTheHelpKeyTakesItAndABarWithoutHelpLeavesTheKeyToTheControl) {
    DialogTestForm form;
    auto* edit = form.Add<KeyRecorder>("EdNazwa");
    form.Finish();
    ShowActive(form);
    Focus(*edit);

    form.bar->SetHelpKey(QKeyCombination(Qt::Key_unknown));
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(edit->keys, std::vector<int>{Qt::Key_F1});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    form.bar->SetHelpKey(QKeyCombination(Qt::Key_F1));
    form.bar->AddButton("Pomoc", "Pomoc", QKeyCombination(Qt::Key_F1));
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(form.presses.size(), 1u);
    EXPECT_EQ(form.presses[0].button, "Pomoc");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
