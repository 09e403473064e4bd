// library/base/tests/page_range_dialog_test.cpp
#include "library/base/dialogs/page_range_dialog.h"

#include "library/base/tests/modal_dialog_script.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/key_help_window.h"
#include "platform/widgets/status_button_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class PageRangeDialog : public testing::Test {
protected:
    PageRangeDialog() { EnsureOffscreenApplication(); }
    TemporaryConfigFolders config;
};

struct Shown {
    QString from, to, copies;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.from.toStdString() << ".." << s.to.toStdString() << " x" << s.copies.toStdString();
}

Shown shown(const TFmORXPageRange& d) { return {d.EdOdStrony->text(), d.EdDoStrony->text(), d.EdIleKopii->text()}; }

void typeAndLeave(TFmORXPageRange& d, QLineEdit* edit, const QString& text) {
    FocusOn(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    Press(d, Qt::Key_Tab);
}

}  // namespace

struct ConstructionCase {
    const char* name;
    int pages, first, last, copies;
    Shown expected;
};

class PageRangeConstruction : public PageRangeDialog, public testing::WithParamInterface<ConstructionCase> {};

TEST_P(PageRangeConstruction, ClampsThePagesGiven) {
    const ConstructionCase& c = GetParam();
    TFmORXPageRange d(nullptr, c.copies, false, c.pages, c.last, c.first);
    d.OdswiezKontrolki();
    EXPECT_EQ(shown(d), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageRangeConstruction,
    testing::Values(ConstructionCase{"NoPages", 0, 3, 5, 1, {"1", "1", "1"}},
                    ConstructionCase{"NegativePages", -4, 0, 0, 2, {"1", "1", "2"}},
                    ConstructionCase{"FirstAboveLast", 10, 7, 3, 1, {"4", "4", "1"}},
                    ConstructionCase{"BeyondTheDocument", 5, -2, 12, 1, {"1", "5", "1"}},
                    ConstructionCase{"CopiesFromTheCallerUnclamped", 5, 0, 4, 250, {"1", "5", "250"}}),
    [](const testing::TestParamInfo<ConstructionCase>& c) { return std::string(c.param.name); });

struct TypingCase {
    const char* name;
    const char* field;
    const char* typed;
    Shown expected;  // starting from pages 4..7 of 10, 2 copies
};

class PageRangeTyping : public PageRangeDialog, public testing::WithParamInterface<TypingCase> {};

TEST_P(PageRangeTyping, CommitsTheFieldWhenTheUserLeavesIt) {
    const TypingCase& c = GetParam();
    TFmORXPageRange d(nullptr, 2, false, 10, 6, 3);
    d.OdswiezKontrolki();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    typeAndLeave(d, d.findChild<QLineEdit*>(c.field), QString::fromUtf8(c.typed));
    EXPECT_EQ(shown(d), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageRangeTyping,
    testing::Values(TypingCase{"FirstZero", "EdOdStrony", "0", {"1", "7", "2"}},
                    TypingCase{"FirstNegative", "EdOdStrony", "-3", {"1", "7", "2"}},
                    TypingCase{"FirstBeyondTheDocument", "EdOdStrony", "99", {"10", "10", "2"}},
                    TypingCase{"FirstAboveLastMovesLast", "EdOdStrony", "9", {"9", "9", "2"}},
                    TypingCase{"FirstWithBlanksAround", "EdOdStrony", " 5 ", {"5", "7", "2"}},
                    TypingCase{"FirstNoNumber", "EdOdStrony", "abc", {"4", "7", "2"}},
                    TypingCase{"FirstNumberThenLetters", "EdOdStrony", "5a", {"4", "7", "2"}},
                    TypingCase{"LastBelowFirstMovesFirst", "EdDoStrony", "2", {"2", "2", "2"}},
                    TypingCase{"LastEmpty", "EdDoStrony", "", {"4", "7", "2"}},
                    TypingCase{"CopiesZero", "EdIleKopii", "0", {"4", "7", "1"}},
                    TypingCase{"Copies250", "EdIleKopii", "250", {"4", "7", "100"}},
                    TypingCase{"CopiesBlankAfter", "EdIleKopii", "5 ", {"4", "7", "2"}},
                    TypingCase{"CopiesBlankBefore", "EdIleKopii", " 5", {"4", "7", "5"}},
                    TypingCase{"CopiesSigned", "EdIleKopii", "+3", {"4", "7", "3"}}),
    [](const testing::TestParamInfo<TypingCase>& c) { return std::string(c.param.name); });

TEST_F(PageRangeDialog, OkReturnsTheRangeAndTheCommittedCopies) {
    int first = 1, last = 3, copies = 250;
    WhenShown<TFmORXPageRange>([](TFmORXPageRange& d) {
        EXPECT_EQ(d.windowTitle(), "Podaj zakres stron");
        EXPECT_EQ(d.LblOdStrony->text(), "Wydruk &od strony");
        EXPECT_TRUE(d.EdIleKopii->isVisible());
        EXPECT_EQ(d.EdIleKopii->text(), "250");
        d.EdDoStrony->setText("3");  // typed, not yet committed: OK commits it
        Press(d, Qt::Key_F2);
    });
    EXPECT_TRUE(PodajZakresStron(first, last, 8, copies, false));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(copies, 100);
}

TEST_F(PageRangeDialog, ExportHidesTheCopiesAndEnterOnTheLastPageConfirms) {
    int first = 0, last = 0, copies = 3;
    WhenShown<TFmORXPageRange>([](TFmORXPageRange& d) {
        EXPECT_EQ(d.LblOdStrony->text(), "Eksport &od strony");
        EXPECT_FALSE(d.EdIleKopii->isVisible());
        EXPECT_FALSE(d.LblIleKopii->isVisible());
        EXPECT_LT(d.height(), 61 + 24);
        FocusOn(d.EdDoStrony);
        EXPECT_EQ(d.StatBar->FindButton("OK")->GetShownShortCutText(), "F2, Enter");
        d.EdDoStrony->selectAll();
        QTest::keyClicks(d.EdDoStrony, "4");
        Press(d, Qt::Key_Return);
    });
    EXPECT_TRUE(PodajZakresStron(first, last, 5, copies, true));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(copies, 3);
}

TEST_F(PageRangeDialog, EnterOnAnEarlierFieldMovesOnAndOnTheCopiesConfirms) {
    int first = 0, last = 4, copies = 1;
    WhenShown<TFmORXPageRange>([](TFmORXPageRange& d) {
        FocusOn(d.EdOdStrony);
        EXPECT_EQ(d.StatBar->FindButton("OK")->GetShownShortCutText(), "F2");
        Press(d, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.EdDoStrony);
        Press(d, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.EdIleKopii);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.EdIleKopii, "2");
        Press(d, Qt::Key_Return);
    });
    EXPECT_TRUE(PodajZakresStron(first, last, 5, copies, false));
    EXPECT_EQ(copies, 2);  // the focus arrives with the text selected: typing replaces it
}

struct CancelCase {
    const char* name;
    std::function<void(TFmORXPageRange&)> end;
};

class PageRangeCancel : public PageRangeDialog, public testing::WithParamInterface<CancelCase> {};

TEST_P(PageRangeCancel, ChangesNothingAndKeepsThePlacement) {
    int first = 2, last = 3, copies = 4;
    WhenShown<TFmORXPageRange>([&](TFmORXPageRange& d) {
        d.move(40, 50);
        d.EdOdStrony->setText("1");
        d.EdIleKopii->setText("9");
        GetParam().end(d);
    });
    EXPECT_FALSE(PodajZakresStron(first, last, 10, copies, false));
    EXPECT_EQ(std::tie(first, last, copies), std::make_tuple(2, 3, 4));
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\ZakresStron"));
    EXPECT_EQ(registry.ReadInteger("Left"), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PageRangeCancel,
    testing::Values(CancelCase{"Esc", [](TFmORXPageRange& d) { Press(d, Qt::Key_Escape); }},
                    CancelCase{"CloseBox", [](TFmORXPageRange& d) { d.close(); }},
                    CancelCase{"AnulujClicked",
                               [](TFmORXPageRange& d) {
                                   QTest::mouseClick(d.StatBar->FindButton("Anuluj"), Qt::LeftButton);
                               }}),
    [](const testing::TestParamInfo<CancelCase>& c) { return std::string(c.param.name); });

TEST_F(PageRangeDialog, F1ListsTheHiddenButtonsWithTheirKeys) {
    int first = 0, last = 0, copies = 1;
    std::vector<std::pair<QString, QString>> rows;
    WhenShown<TFmORXPageRange>([&](TFmORXPageRange& d) {
        SaveDocsPicture(d, "page_range_dialog.png");
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<TMKeyHelpWindow*>(QApplication::activeModalWidget());
            if (help == nullptr) return;
            SaveDocsPicture(*help, "key_help_window.png");
            for (int r = 0; r < help->Klawisze->rowCount(); ++r)
                rows.emplace_back(help->Klawisze->item(r, 0)->text(), help->Klawisze->item(r, 1)->text());
            help->reject();
        });
        Press(d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        Press(d, Qt::Key_Escape);
    });
    PodajZakresStron(first, last, 3, copies, false);
    EXPECT_EQ(rows, (std::vector<std::pair<QString, QString>>{{"Up", "Poprz. pole"},
                                                              {"Down", "Nast. pole"},
                                                              {"Enter", "Zatw. pole"},
                                                              {"Ctrl+Enter", "Zatw. pole"},
                                                              {"F2", "OK"},
                                                              {"Esc", "Anuluj"}}));
}
