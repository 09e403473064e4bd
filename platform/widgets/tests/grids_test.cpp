// platform/widgets/tests/grids_test.cpp
#include "platform/widgets/grids.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/header.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/tests/grid_window.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <tuple>
#include <vector>

namespace {

class Grids : public WidgetTest {
protected:
    Grids() {
        w.header->Sections().Add("Nazwa", "Nazwa", 120);
        w.header->Sections().Add("Opis", "Opis", 120);
        grid().SetRowCount(4);
        grid().OnGetText = [](TMCustomGrid& g, int col, int row, QString& text) {
            text = g.GetColumnSection(col)->GetName() + QString::number(row);
        };
    }

    TMTextGrid& grid() { return *w.grid; }
    QWidget* viewport() { return w.grid->viewport(); }
    QImage Painted() { return viewport()->grab().toImage(); }

    GridWindow<TMTextGrid> w;
};

QPixmap filled(const QColor& colour, int size = 8) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

}  // namespace

TEST_F(Grids, ColumnsAreTheShownSectionsInTheirOrder) {
    TMSection* id = w.header->Sections().Add("Id", "Id", 50);
    id->SetActive(false);
    w.header->FindSection("opis")->SetIndex(0);

    ASSERT_EQ(grid().GetColCount(), 2);
    EXPECT_EQ(grid().GetCellText(0, 1), "Opis1");
    EXPECT_EQ(grid().GetCellText(1, 3), "Nazwa3");
    id->SetActive(true);
    EXPECT_EQ(grid().GetColCount(), 3);
    EXPECT_EQ(grid().GetColumnSection(2), id);
    EXPECT_EQ(id->GetActiveIndex(), 2);
}

struct CheckCase {
    const char* name;
    bool shown;
    bool canChange;
    bool checked;
    int events;     // OnButtonClick raised
    bool newState;  // the state it reported
};

class CheckCells : public Grids, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCells, ClickOnTheBoxReportsTheNewStateWhenItMayChange) {
    const CheckCase& c = GetParam();
    grid().OnGetEditStyle = [](TMCustomGrid&, int col, int, int& style, bool&) {
        if (col == 0) style = gesCheckBox;
    };
    grid().OnGetCheckState = [&](TMCustomGrid&, int, int, TMCheckState& state) {
        state.Shown = c.shown;
        state.CanChange = c.canChange;
        state.Checked = c.checked;
    };
    std::vector<bool> reported;
    grid().OnButtonClick = [&](TMCustomGrid&, int col, int row, bool state) {
        EXPECT_EQ(col, 0);
        EXPECT_EQ(row, 2);
        reported.push_back(state);
    };
    ShowActive(w.window);
    Focus(grid());

    const QRect cell = grid().CellRect(0, 2);
    const QRect box = grid().CheckBoxRect(0, 2);
    EXPECT_EQ(box.isEmpty(), !c.shown);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, c.shown ? box.center() : cell.topLeft() + QPoint(6, 6));
    EXPECT_EQ(grid().GetRow(), 2);
    QTest::keyClick(&grid(), Qt::Key_Space);
    ASSERT_EQ(static_cast<int>(reported.size()), 2 * c.events);
    for (bool state : reported) EXPECT_EQ(state, c.newState);
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckCells,
    testing::Values(CheckCase{"UncheckedTicks", true, true, false, 1, true},
                    CheckCase{"CheckedClears", true, true, true, 1, false},
                    CheckCase{"LockedBoxStays", true, false, false, 0, false},
                    CheckCase{"RowWithoutBox", false, true, false, 0, false}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(Grids, PaintsTwoPicturesPerCellAndTheRowColours) {
    TMPicList pictures;
    pictures.Add("Kontrahent", filled(Qt::red));
    pictures.Add("ElementUsuniety", filled(Qt::blue));
    grid().SetPicList(&pictures);
    grid().OnGetText = [](TMCustomGrid&, int, int, QString& text) { text.clear(); };
    grid().OnGetGraphicNames = [](TMCustomGrid&, int col, int row, TMCellGraphics& graphics) {
        if (col != 0) return;
        graphics.Name1 = "kontrahent";
        if (row == 1) graphics.Name2 = "ElementUsuniety";
    };
    grid().OnGetColors = [](TMCustomGrid&, int, int row, bool, QColor&, QColor& background) {
        if (row == 2) background = Qt::green;
    };
    ShowActive(w.window);
    grid().SetRow(3);

    const QImage image = Painted();
    const QRect first = grid().CellRect(0, 1);
    const QPoint picture1(first.left() + 2 + 4, first.center().y());
    const QPoint picture2(first.left() + 2 + 8 + 2 + 4, first.center().y());
    EXPECT_EQ(image.pixelColor(picture1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(picture2), QColor(Qt::blue));
    const QRect plain = grid().CellRect(0, 0);
    EXPECT_NE(image.pixelColor(QPoint(plain.left() + 2 + 8 + 2 + 4, plain.center().y())), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(grid().CellRect(1, 2).center()), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(grid().CellRect(1, 0).center()), grid().palette().color(QPalette::Base));
}

TEST_F(Grids, NavigationEventMayStopTheMoveAndDownOnTheLastRowAsksForANewRow) {
    std::vector<int> kinds;
    bool stop = false;
    grid().OnNavigation = [&](TMCustomGrid&, int kind, bool& handled) {
        kinds.push_back(kind);
        handled = stop;
    };
    ShowActive(w.window);
    Focus(grid());

    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().GetRow(), 1);
    stop = true;
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().GetRow(), 1);
    stop = false;
    QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().GetRow(), 3);
    EXPECT_EQ(grid().GetRowCount(), 4);
    EXPECT_EQ(kinds, (std::vector<int>{mnkRowDown, mnkRowDown, mnkLastRow, mnkAppend}));
}

TEST_F(Grids, RefusedCellSelectionKeepsTheCurrentCell) {
    grid().OnSelectCell = [](TMCustomGrid&, int, int row, bool& canSelect) { canSelect = row != 2; };
    ShowActive(w.window);
    Focus(grid());
    grid().SetRow(1);

    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().GetRow(), 1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, grid().CellRect(1, 2).center());
    EXPECT_EQ(grid().GetRow(), 1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, grid().CellRect(1, 3).center());
    EXPECT_EQ(grid().GetRow(), 3);
    EXPECT_EQ(grid().GetCol(), 1);
}

TEST_F(Grids, KeyEventsComeFirstAndMayKeepKeysFromTheGrid) {
    grid().OnGetEditStyle = [](TMCustomGrid&, int, int, int& style, bool&) { style = gesCheckBox; };
    int switched = 0;
    grid().OnButtonClick = [&](TMCustomGrid&, int, int, bool) { ++switched; };
    grid().OnKeyDown = [](TMCustomGrid&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down) key = 0;
    };
    grid().OnCanProcessKeyDown = [](TMCustomGrid&, int key, Qt::KeyboardModifiers, bool& can) {
        can = key != Qt::Key_Space;
    };
    std::vector<int> typed;
    grid().OnKeyPress = [&](TMCustomGrid&, QChar& key) { typed.push_back(key.unicode()); };
    ShowActive(w.window);
    Focus(grid());

    QTest::keyClick(&grid(), Qt::Key_Down);
    QTest::keyClick(&grid(), Qt::Key_Space);
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    QTest::keyClick(&grid(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&grid(), Qt::Key_A);
    EXPECT_EQ(grid().GetRow(), 0);
    EXPECT_EQ(switched, 0);
    EXPECT_EQ(typed, (std::vector<int>{' ', 8, 22, 'a'}));
}

TEST_F(Grids, CellClicksReportButtonCellAndPlace) {
    std::vector<std::tuple<int, int, Qt::MouseButton, bool>> clicks;
    QPoint place;
    grid().OnCellClick = [&](TMCustomGrid&, int col, int row, const TMCellClick& click) {
        clicks.emplace_back(col, row, click.Button, click.DoubleClick);
        place = click.Position;
    };
    ShowActive(w.window);

    const QPoint inCell = grid().CellRect(1, 2).center();
    QTest::mouseClick(viewport(), Qt::RightButton, {}, inCell);
    EXPECT_EQ(place, viewport()->mapTo(&grid(), inCell));
    EXPECT_EQ(grid().GetRow(), 0) << "a right click does not move the grid";
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, inCell);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, viewport()->height() - 2));
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_EQ(clicks.front(), std::make_tuple(1, 2, Qt::RightButton, false));
    EXPECT_EQ(clicks[clicks.size() - 2], std::make_tuple(1, 2, Qt::LeftButton, true));
    EXPECT_EQ(clicks.back(), std::make_tuple(-1, -1, Qt::LeftButton, false));
}

// ---- the cell editor ----

class CellEditor : public Grids {
protected:
    CellEditor() {
        grid().SetMode(mgmEdit);
        grid().OnAcceptText = [this](TMCustomGrid&, int col, int row, const QString& text) {
            if (refuse) throw EMException("Niepoprawna wartość");
            accepted.push_back(QString("%1,%2:%3").arg(col).arg(row).arg(text));
        };
    }

    void Start() {
        ShowActive(w.window);
        Focus(grid());
    }

    QString EditorText() { return grid().GetEditorText(); }

    std::vector<QString> accepted;
    bool refuse = false;
};

TEST_F(CellEditor, TypingOpensTheEditorAndEnterAcceptsTheText) {
    Start();
    QTest::keyClicks(&grid(), "ab");
    ASSERT_TRUE(grid().GetEditing());
    EXPECT_EQ(EditorText(), "ab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid().GetEditing());
    EXPECT_EQ(accepted, std::vector<QString>{"0,0:ab"});
    EXPECT_EQ(FocusName(), "GrDane");
}

TEST_F(CellEditor, EscDropsWhatWasTypedAndAnUnchangedTextIsNotAccepted) {
    Start();
    QTest::keyClick(&grid(), Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(grid().GetEditing());

    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, grid().CellRect(0, 0).center());
    ASSERT_TRUE(grid().GetEditing());
    EXPECT_EQ(EditorText(), "Nazwa0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(accepted.empty());
}

TEST_F(CellEditor, MovingToAnotherCellOrLeavingTheGridAcceptsFirst) {
    Start();
    QTest::keyClick(&grid(), Qt::Key_Q);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(grid().GetRow(), 1);
    QTest::keyClick(&grid(), Qt::Key_W);
    w.other->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !grid().GetEditing(); }));
    EXPECT_EQ(accepted, (std::vector<QString>{"0,0:q", "0,1:w"}));
}

TEST_F(CellEditor, RefusedTextKeepsTheEditorOpenAndTheCellWhereItWas) {
    refuse = true;
    Start();
    QTest::keyClick(&grid(), Qt::Key_Z);

    TMMessageBoxScript script{IDOK};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Niepoprawna wartość"});
    EXPECT_EQ(grid().GetRow(), 0);
    EXPECT_TRUE(grid().GetEditing());
    EXPECT_EQ(EditorText(), "z");

    EXPECT_THROW(grid().HideEditorNoMove(), EMException);
    EXPECT_TRUE(grid().GetEditing());
    refuse = false;
    grid().HideEditorNoMove();
    EXPECT_FALSE(grid().GetEditing());
    EXPECT_EQ(accepted, std::vector<QString>{"0,0:z"});
}

TEST_F(CellEditor, PreferEditOpensAtOnceWithTheEditTextAndItsLimit) {
    grid().SetMode(mgmPreferEdit);
    grid().OnGetEditText = [](TMCustomGrid&, int, int row, QString& text) { text = QString("12345-%1").arg(row); };
    grid().OnGetEditLimit = [](TMCustomGrid&, int, int, int& limit) { limit = 5; };
    Start();
    ASSERT_TRUE(grid().GetEditing());
    EXPECT_EQ(EditorText(), "12345");
    QTest::keyClicks(QApplication::focusWidget(), "abcdefg");
    EXPECT_EQ(EditorText(), "abcde");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(grid().GetEditing()) << "the next cell opens its editor at once";
    EXPECT_EQ(accepted, std::vector<QString>{"0,0:abcde"});
}

TEST_F(CellEditor, UpDownCellsReportTheirButtonsAndDropCellsOpenTheirList) {
    grid().OnGetEditStyle = [](TMCustomGrid&, int col, int, int& style, bool&) {
        style = col == 0 ? gesUpDown : gesDrop;
    };
    grid().OnGetPickList = [](TMCustomGrid&, int, int, QStringList& items) { items = {"tak", "nie"}; };
    std::vector<bool> buttons;
    grid().OnButtonClick = [&](TMCustomGrid&, int, int, bool down) { buttons.push_back(down); };
    Start();

    const QRect cell = grid().CellRect(0, 1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.top() + 2));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.bottom() - 2));
    EXPECT_EQ(buttons, (std::vector<bool>{false, true}));

    grid().SetCol(1);
    ASSERT_TRUE(grid().ShowEditor());
    auto* combo = qobject_cast<QComboBox*>(grid().GetEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_FALSE(grid().GetExtendedEdition());
    combo->showPopup();
    ASSERT_TRUE(ProcessEventsUntil([&] { return grid().GetExtendedEdition(); }));
    combo->hidePopup();
}

TEST_F(Grids, PaintErrorIsShownOnceAndNothingEscapes) {
    grid().OnGetText = [](TMCustomGrid&, int, int, QString&) { throw EMException("Brak pola Nazwa"); };
    ShowActive(w.window);
    TMMessageBoxScript script{IDOK};
    Painted();
    Painted();
    ASSERT_TRUE(ProcessEventsUntil([&] { return script.Shown().size() == 1; }));
    Painted();
    ProcessPendingEvents();
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Brak pola Nazwa"});
}

// ---- the header ----

TEST_F(Grids, HeaderClickReportsClickableSectionsWithTheButton) {
    w.header->FindSection("Opis")->SetAllowClick(false);
    std::vector<std::pair<QString, Qt::MouseButton>> clicks;
    w.header->OnSectionClick = [&](TMHeader&, TMSection& section, Qt::MouseButton button) {
        clicks.emplace_back(section.GetName(), button);
    };
    ShowActive(w.window);

    QTest::mouseClick(w.header, Qt::LeftButton, {}, QPoint(60, 10));
    QTest::mouseClick(w.header, Qt::RightButton, {}, QPoint(60, 10));
    QTest::mouseClick(w.header, Qt::LeftButton, {}, QPoint(180, 10));
    EXPECT_EQ(clicks, (std::vector<std::pair<QString, Qt::MouseButton>>{{"Nazwa", Qt::LeftButton},
                                                                        {"Nazwa", Qt::RightButton}}));
    EXPECT_EQ(FocusName(), "GrDane") << "a click on a title focuses the grid";
}

TEST_F(Grids, DraggingATitleEdgeResizesTheColumnOfTheGrid) {
    ShowActive(w.window);
    TMSection* resized = nullptr;
    w.header->OnSectionResize = [&](TMHeader&, TMSection& section) { resized = &section; };

    QTest::mousePress(w.header, Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseMove(w.header, QPoint(150, 10));
    QTest::mouseRelease(w.header, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(w.header->FindSection("Nazwa")->GetSize(), 150);
    EXPECT_EQ(resized, w.header->FindSection("Nazwa"));
    EXPECT_EQ(grid().CellRect(0, 0).width(), 150);
    EXPECT_EQ(grid().CellRect(1, 0).left(), 150);
}

TEST_F(Grids, HeaderScrollsByWholeSectionsAndTheGridFollows) {
    for (int i = 0; i < 6; ++i) w.header->Sections().Add(QString("Kol%1").arg(i), "", 120);
    ShowActive(w.window);

    w.header->SetFirstVisible(2);
    EXPECT_EQ(w.header->GetOffset(), 240);
    EXPECT_EQ(w.header->GetFirstVisible(), 2);
    EXPECT_EQ(grid().CellRect(2, 0).left(), 0);
    EXPECT_EQ(w.header->GetSectionLeft(w.header->FindSection("Nazwa")), -240);
    EXPECT_EQ(grid().CellRect(0, 0).left(), -240);
}

TEST_F(Grids, SectionNamesAreUniqueWhateverTheLetterCase) {
    EXPECT_THROW(w.header->Sections().Add("NAZWA"), EMException);
    EXPECT_EQ(w.header->FindSection(" nazwa "), w.header->Sections()[0]);
    EXPECT_THROW(w.header->FindSection("Opis")->SetName("nazwa"), EMException);
    EXPECT_EQ(w.header->FindSection("Cena"), nullptr);
}
