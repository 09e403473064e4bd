// platform/widgets/tests/data_grid_test.cpp
#include "platform/widgets/data_grid.h"

#include "platform/foundation/data_set.h"
#include "platform/widgets/tests/grid_window.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class DataGrid : public WidgetTest {
protected:
    DataGrid() {
        data.Fields().Add("Id", TMFieldType::ftInteger);
        data.Fields().Add("Nazwa", TMFieldType::ftString);
        data.Open();
        for (int i = 0; i < 5; ++i) {
            data.Append();
            data.FieldByName("Id")->SetAsInteger(10 + i);
            data.FieldByName("Nazwa")->SetAsString(QString("Towar %1").arg(i));
        }
        data.First();
        w.header->Sections().Add("nazwa", "Nazwa", 150);
        w.header->Sections().Add("ID", "Id", 60);
        w.header->Sections().Add("Cena", "Cena", 60);
        w.grid->SetDataSet(&data);
        w.grid->SetRowSelect(true);
    }

    std::vector<int> Marked() const { return data.GetBookmarkPositions(); }

    TMDataSet data;
    GridWindow<TMDataGrid> w;
};

TEST_F(DataGrid, ShowsTheFieldsNamedByTheSections) {
    EXPECT_EQ(w.grid->GetRowCount(), 5);
    EXPECT_EQ(w.grid->GetCellText(0, 3), "Towar 3");
    EXPECT_EQ(w.grid->GetCellText(1, 3), "13");
    EXPECT_EQ(w.grid->GetCellText(2, 3), "");
    EXPECT_EQ(w.grid->GetColumnField(1), data.FieldByName("Id"));
    EXPECT_EQ(w.grid->GetColumnField(2), nullptr);
}

TEST_F(DataGrid, CurrentRowFollowsTheDataSetBothWays) {
    ShowActive(w.window);
    Focus(*w.grid);
    data.SetPosition(2);
    EXPECT_EQ(w.grid->GetRow(), 2);
    QTest::keyClick(w.grid, Qt::Key_Down);
    EXPECT_EQ(data.GetPosition(), 3);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(0, 0).center());
    EXPECT_EQ(data.GetPosition(), 0);

    data.Append();
    EXPECT_EQ(w.grid->GetRowCount(), 6);
    EXPECT_EQ(w.grid->GetRow(), 5);
}

struct MarkStep {
    int row;
    Qt::KeyboardModifiers modifiers;
};

struct MarkCase {
    const char* name;
    std::vector<MarkStep> clicks;
    std::vector<int> marked;
};

class DataGridMarks : public DataGrid, public testing::WithParamInterface<MarkCase> {};

TEST_P(DataGridMarks, ClicksMarkRowsByTheDataSetsBookmarks) {
    w.grid->SetMultiSelect(true);
    ShowActive(w.window);
    for (const MarkStep& step : GetParam().clicks)
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, step.modifiers, w.grid->CellRect(0, step.row).center());
    EXPECT_EQ(Marked(), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, DataGridMarks,
    testing::Values(MarkCase{"ClickMarksTheRowAlone", {{1, {}}, {3, {}}}, {3}},
                    MarkCase{"CtrlClickAddsAndRemoves",
                             {{1, {}}, {3, Qt::ControlModifier}, {4, Qt::ControlModifier}, {1, Qt::ControlModifier}},
                             {3, 4}},
                    MarkCase{"ShiftClickMarksFromTheAnchor", {{1, {}}, {3, Qt::ShiftModifier}}, {1, 2, 3}},
                    MarkCase{"ShiftClickUpwards", {{4, {}}, {2, Qt::ShiftModifier}}, {2, 3, 4}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(DataGrid, KeysMoveTheMarksAndCtrlSpaceSwitchesTheCurrentRow) {
    w.grid->SetMultiSelect(true);
    ShowActive(w.window);
    Focus(*w.grid);

    QTest::keyClick(w.grid, Qt::Key_Down);
    EXPECT_EQ(Marked(), std::vector<int>{1});
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2}));
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2}));
    QTest::keyClick(w.grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.GetPosition(), 3);

    const QImage image = w.grid->viewport()->grab().toImage();
    const QColor marked = image.pixelColor(w.grid->CellRect(2, 1).center());
    EXPECT_EQ(image.pixelColor(w.grid->CellRect(2, 0).center()), w.grid->palette().color(QPalette::Base));
    EXPECT_NE(marked, w.grid->palette().color(QPalette::Base));
}

TEST_F(DataGrid, AcceptedTextGoesIntoTheFieldWithoutAHandler) {
    w.grid->SetMode(mgmEdit);
    ShowActive(w.window);
    Focus(*w.grid);
    data.SetPosition(2);

    QTest::keyClicks(w.grid, "Nowy");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(data.GetDisplayTextAt(2, 1), "Nowy");
    EXPECT_EQ(w.grid->GetCellText(0, 2), "Nowy");
}

TEST_F(DataGrid, DownOnTheLastRowOfAnEditingGridAppendsARow) {
    w.grid->SetMode(mgmEdit);
    ShowActive(w.window);
    Focus(*w.grid);
    data.Last();

    QTest::keyClick(w.grid, Qt::Key_Down);
    EXPECT_EQ(data.GetCount(), 6);
    EXPECT_EQ(w.grid->GetRow(), 5);
}

TEST_F(DataGrid, ADataSetThatGoesAwayLeavesAnEmptyGrid) {
    auto other = std::make_unique<TMDataSet>();
    other->Fields().Add("Nazwa", TMFieldType::ftString);
    other->Open();
    other->Append();
    w.grid->SetDataSet(other.get());
    EXPECT_EQ(w.grid->GetRowCount(), 1);
    other.reset();
    EXPECT_EQ(w.grid->GetDataSet(), nullptr);
    EXPECT_EQ(w.grid->GetRowCount(), 0);
}

// ---- a worker refreshing the data set a grid shows ----

using ThreadedDataGrid = WidgetTest;

TEST_F(ThreadedDataGrid, RepaintsWhileAWorkerRefreshesItsDataSetWithoutReadingRowsBeingReplaced) {
    constexpr int kRows = 40;
    constexpr int kRefreshes = 200;
    TMDataSet data;
    data.Fields().Add("Nazwa", TMFieldType::ftString);
    data.Open();
    GridWindow<TMDataGrid> w;
    w.header->Sections().Add("Nazwa", "Nazwa", 150);
    w.grid->SetDataSet(&data);
    ShowActive(w.window);

    // Each refresh replaces every row with rows of its own number, either row by row in an update bracket or as
    // one result; a grid that reads only whole refreshes sees one number in all its rows.
    std::atomic<bool> done{false};
    std::atomic<int> looks{0};
    std::thread worker([&] {
        for (int refresh = 1; refresh <= kRefreshes; ++refresh) {
            // The grid looks at least twice between two refreshes, so its looks fall inside refreshes and
            // between them.
            const int seen = looks;
            while (looks < seen + 2) std::this_thread::yield();
            const QString text = QString::number(refresh);
            if (refresh % 2 == 0) {
                data.BeginUpdate();
                data.Clear();
                for (int row = 0; row < kRows; ++row) {
                    data.Append();
                    data.FieldByName("Nazwa")->SetAsString(text);
                }
                data.EndUpdate();
            } else {
                data.SetResult({{"Nazwa", TMFieldType::ftString}}, std::vector<TMRawRow>(kRows, TMRawRow{text}));
            }
        }
        done = true;
    });

    int wholeLooks = 0;
    while (!done) {
        w.grid->viewport()->repaint();
        const int rows = w.grid->GetRowCount();
        if (rows > 0) {
            EXPECT_EQ(rows, kRows);
            // A refresh that begins during the look stops the grid reading: the cells after it come back empty
            // (the reset that reads again waits for this thread's events). A cell of another refresh is the fault.
            const QString first = w.grid->GetCellText(0, 0);
            bool cut = first.isEmpty();
            for (int row = 1; row < std::min(rows, w.grid->GetVisibleRows()); ++row) {
                const QString text = w.grid->GetCellText(0, row);
                if (cut) {
                    EXPECT_EQ(text, QString()) << "row " << row;
                } else if (text.isEmpty()) {
                    cut = true;
                } else {
                    EXPECT_EQ(text, first) << "row " << row;
                }
            }
            if (!cut) ++wholeLooks;
        }
        QCoreApplication::processEvents();
        ++looks;
    }
    worker.join();
    ProcessPendingEvents();
    EXPECT_EQ(w.grid->GetRowCount(), kRows);
    EXPECT_EQ(w.grid->GetCellText(0, kRows - 1), QString::number(kRefreshes));
    EXPECT_GT(wholeLooks, 0);
}
