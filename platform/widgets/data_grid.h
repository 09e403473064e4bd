// platform/widgets/data_grid.h
#pragma once

#include "platform/widgets/grids.h"

#include <vector>

class TMCustomDataSet;
class TMDataSetModel;
class TMField;

// A grid over a data set: one row per row of the data set, each column showing the field named as its header
// section (the fields in order when there is no header), the current row following the data set's position both
// ways. With multi-select on, rows are marked by the data set's own marks (bookmarks): a click marks the clicked
// row alone, Ctrl+click switches one row, Shift+click or Shift with the arrows marks the rows from the anchor,
// Ctrl+Space switches the current row. Without a handler, an accepted text is written into the field.
class TMDataGrid : public TMCustomGrid {
    Q_OBJECT
public:
    explicit TMDataGrid(QWidget* parent = nullptr);
    ~TMDataGrid() override;

    // The data set shown (not owned), or none.
    void SetDataSet(TMCustomDataSet* dataSet);
    TMCustomDataSet* GetDataSet() const;

    bool GetMultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    bool IsRowMarked(int row) const;

    // The data set's field that a column shows, or none.
    TMField* GetColumnField(int col) const;

protected:
    int DataRowCount() const override;
    int DefaultColCount() const override;
    QString DefaultCellText(int col, int row) override;
    void DefaultAcceptText(int col, int row, const QString& text) override;
    bool RowMarked(int row) const override;
    void PreparePaint() override;
    void CurrentRowMoved(int row) override;
    void MarkAfterMove(int row, Qt::KeyboardModifiers modifiers, bool click) override;
    bool ToggleMark() override;
    bool Append() override;
    bool MarksRows() const override { return multiSelect_; }

private:
    int FieldIndexOf(const TMCustomDataSet& dataSet, int col) const;
    // The data set for a change the user makes; none while another thread changes it.
    TMCustomDataSet* DataSetToChange() const;
    void MarkRange(int from, int to);

    TMDataSetModel* model_;
    bool multiSelect_ = false;
    int anchor_ = 0;
    std::vector<int> marks_;  // sorted, filled for one paint
    bool marksValid_ = false;
};
