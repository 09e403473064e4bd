// platform/widgets/data_grid.cpp
#include "platform/widgets/data_grid.h"

#include "platform/foundation/data_set.h"
#include "platform/foundation/data_set_model.h"
#include "platform/foundation/exception.h"
#include "platform/widgets/header.h"

#include <algorithm>

TMDataGrid::TMDataGrid(QWidget* parent) : TMCustomGrid(parent), model_(new TMDataSetModel(nullptr, this)) {
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        CloseEditor();
        RowsChanged();
        FollowRow(model_->GetCurrentRow());
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { RowsChanged(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { RowsChanged(); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row(); ++row) InvalidateRow(row);
            });
    connect(model_, &TMDataSetModel::currentRowChanged, this, [this](int row) { FollowRow(row); });
}

TMDataGrid::~TMDataGrid() { disconnect(model_, nullptr, this, nullptr); }

void TMDataGrid::SetDataSet(TMCustomDataSet* dataSet) {
    if (dataSet == GetDataSet()) return;
    CloseEditor();
    model_->SetDataSet(dataSet);
    FollowRow(model_->GetCurrentRow());
}

TMCustomDataSet* TMDataGrid::GetDataSet() const { return model_->GetDataSet(); }

void TMDataGrid::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    anchor_ = GetRow();
    InvalidateGrid();
}

bool TMDataGrid::IsRowMarked(int row) const {
    bool marked = false;
    model_->Read([&](const TMCustomDataSet& dataSet) {
        const std::vector<int> rows = dataSet.GetBookmarkPositions();
        marked = std::find(rows.begin(), rows.end(), row) != rows.end();
    });
    return marked;
}

// Called only inside the model's Read: the data set's fields may be replaced by another thread otherwise.
int TMDataGrid::FieldIndexOf(const TMCustomDataSet& dataSet, int col) const {
    if (col < 0) return -1;
    if (GetHeader() == nullptr) return col < dataSet.GetFieldCount() ? col : -1;
    const TMSection* section = GetColumnSection(col);
    if (section == nullptr) return -1;
    const TMField* field = dataSet.FindField(section->GetName().trimmed());
    return field != nullptr ? field->GetIndex() : -1;
}

TMField* TMDataGrid::GetColumnField(int col) const {
    TMField* field = nullptr;
    model_->Read([&](const TMCustomDataSet& dataSet) {
        const int index = FieldIndexOf(dataSet, col);
        if (index >= 0) field = dataSet.Fields().GetField(index);
    });
    return field;
}

int TMDataGrid::DataRowCount() const { return model_->ReadableRowCount(); }

int TMDataGrid::DefaultColCount() const {
    int count = 0;
    model_->Read([&](const TMCustomDataSet& dataSet) { count = dataSet.GetFieldCount(); });
    return count;
}

QString TMDataGrid::DefaultCellText(int col, int row) {
    QString text;
    model_->Read([&](const TMCustomDataSet& dataSet) {
        const int index = FieldIndexOf(dataSet, col);
        if (index >= 0) text = dataSet.GetDisplayTextAt(row, index);
    });
    return text;
}

void TMDataGrid::DefaultAcceptText(int col, int row, const QString& text) {
    TMField* field = GetColumnField(col);
    if (field == nullptr) throw EMException(QStringLiteral("Kolumna %1 nie pokazuje żadnego pola").arg(col));
    TMCustomDataSet& dataSet = field->GetDataSet();
    dataSet.SetPosition(row);
    field->SetAsString(text);
}

bool TMDataGrid::RowMarked(int row) const { return std::binary_search(marks_.begin(), marks_.end(), row); }

void TMDataGrid::PreparePaint() {
    marks_.clear();
    if (!multiSelect_) return;
    model_->Read([&](const TMCustomDataSet& dataSet) { marks_ = dataSet.GetBookmarkPositions(); });
    std::sort(marks_.begin(), marks_.end());
}

TMCustomDataSet* TMDataGrid::DataSetToChange() const {
    return model_->Read([](const TMCustomDataSet&) {}) ? GetDataSet() : nullptr;
}

void TMDataGrid::CurrentRowMoved(int row) {
    if (TMCustomDataSet* dataSet = DataSetToChange(); dataSet != nullptr && dataSet->GetPosition() != row)
        dataSet->SetPosition(row);
}

void TMDataGrid::MarkRange(int from, int to) {
    TMCustomDataSet* dataSet = DataSetToChange();
    const int low = std::max(0, std::min(from, to));
    const int high = std::min(dataSet->GetCount() - 1, std::max(from, to));
    // The walk goes back to the current row when the bracket closes, and no grid follows it meanwhile.
    dataSet->BeginScrollUpdate();
    try {
        for (int row = low; row <= high; ++row) {
            dataSet->SetPosition(row);
            dataSet->SetBookmark(true);
        }
    } catch (...) {
        dataSet->EndScrollUpdate();
        throw;
    }
    dataSet->EndScrollUpdate();
}

void TMDataGrid::MarkAfterMove(int row, Qt::KeyboardModifiers modifiers, bool click) {
    TMCustomDataSet* dataSet = DataSetToChange();
    if (!multiSelect_ || dataSet == nullptr || row < 0 || row >= dataSet->GetCount()) return;
    if (dataSet->GetPosition() != row) dataSet->SetPosition(row);
    if (modifiers & Qt::ShiftModifier) {
        dataSet->ClearBookmarks();
        MarkRange(anchor_, row);
    } else if (modifiers & Qt::ControlModifier) {
        // Ctrl with a key moves without marking; Ctrl with a click switches the clicked row.
        if (click) {
            dataSet->SetBookmark(!dataSet->IsBookmarked());
            anchor_ = row;
        }
    } else {
        dataSet->ClearBookmarks();
        dataSet->SetBookmark(true);
        anchor_ = row;
    }
    InvalidateGrid();
}

bool TMDataGrid::ToggleMark() {
    TMCustomDataSet* dataSet = DataSetToChange();
    if (!multiSelect_ || dataSet == nullptr || dataSet->GetPosition() < 0) return false;
    dataSet->SetBookmark(!dataSet->IsBookmarked());
    anchor_ = dataSet->GetPosition();
    InvalidateGrid();
    return true;
}

bool TMDataGrid::Append() {
    TMCustomDataSet* dataSet = DataSetToChange();
    if (GetMode() == mgmStatic || GetReadOnly() || dataSet == nullptr) return false;
    dataSet->Append();
    return true;
}
