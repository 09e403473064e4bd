// platform/foundation/data_set_model.cpp
#include "platform/foundation/data_set_model.h"

#include <QThread>

TMDataSetModel::TMDataSetModel(TMCustomDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent) {
    SetDataSet(dataSet);
}

TMDataSetModel::~TMDataSetModel() {
    if (TMCustomDataSet* dataSet = dataSet_.load()) dataSet->RemoveListener(this);
}

void TMDataSetModel::SetDataSet(TMCustomDataSet* dataSet) {
    if (TMCustomDataSet* old = dataSet_.load()) old->RemoveListener(this);
    {
        const std::lock_guard lock(readLock_);
        foreignChanges_ = 0;
        stale_ = false;
    }
    dataSet_.store(dataSet);
    if (dataSet) dataSet->AddListener(this);
    Reset();
}

int TMDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TMDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

int TMDataSetModel::ReadableRowCount() const {
    const std::lock_guard lock(readLock_);
    return MayRead() ? rows_ : 0;
}

bool TMDataSetModel::Read(const std::function<void(const TMCustomDataSet& dataSet)>& read) const {
    if (!OnModelThread()) return false;
    const std::lock_guard lock(readLock_);
    const TMCustomDataSet* dataSet = dataSet_.load();
    if (!dataSet || !MayRead()) return false;
    read(*dataSet);
    return true;
}

QVariant TMDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
    QVariant value;
    Read([&](const TMCustomDataSet& dataSet) {
        if (index.row() >= dataSet.GetCount() || index.column() >= dataSet.GetFieldCount()) return;
        switch (role) {
        case Qt::DisplayRole:
            value = dataSet.GetDisplayTextAt(index.row(), index.column());
            break;
        case Qt::TextAlignmentRole: {
            const TMFieldType type = dataSet.Fields().GetField(index.column())->GetType();
            const bool number = type == TMFieldType::ftInteger || type == TMFieldType::ftLargeInt ||
                                type == TMFieldType::ftExtended;
            value = QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
            break;
        }
        default:
            break;
        }
    });
    return value;
}

QVariant TMDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Vertical) return section < rows_ ? QVariant(section + 1) : QVariant();
    QVariant name;
    Read([&](const TMCustomDataSet& dataSet) {
        if (section < columns_ && section < dataSet.GetFieldCount()) name = dataSet.Fields().GetField(section)->GetName();
    });
    return name;
}

bool TMDataSetModel::OnModelThread() const { return QThread::currentThread() == thread(); }

// Several changes made by another thread before the model's thread gets to them end in one reset.
void TMDataSetModel::QueueReset() {
    if (resetQueued_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            resetQueued_ = false;
            Reset();
        },
        Qt::QueuedConnection);
}

// While another thread is still changing the data set the model reports no rows; the end of that change queues
// the next reset, which reads the data set again.
void TMDataSetModel::Reset() {
    beginResetModel();
    {
        const std::lock_guard lock(readLock_);
        if (foreignChanges_ == 0) stale_ = false;
        const TMCustomDataSet* dataSet = dataSet_.load();
        const bool readable = dataSet && MayRead();
        rows_ = readable ? dataSet->GetCount() : 0;
        columns_ = readable ? dataSet->GetFieldCount() : 0;
        currentRow_ = readable ? dataSet->GetPosition() : -1;
    }
    endResetModel();
}

void TMDataSetModel::DataSetChangeBegins(TMCustomDataSet&) {
    if (OnModelThread()) return;
    // Waits for a read in progress on the model's thread; no read starts after this until the change is over.
    const std::lock_guard lock(readLock_);
    ++foreignChanges_;
    stale_ = true;
}

void TMDataSetModel::DataSetChangeEnded(TMCustomDataSet&) {
    if (OnModelThread()) return;
    {
        const std::lock_guard lock(readLock_);
        if (foreignChanges_ > 0) --foreignChanges_;
    }
    QueueReset();
}

void TMDataSetModel::DataSetReset(TMCustomDataSet&) {
    if (OnModelThread()) Reset();
    else QueueReset();
}

// An insertion or removal on the model's thread is announced around the change itself; anything else (another
// thread, a row the model does not know) ends in a reset after it.
void TMDataSetModel::DataSetRowInserting(TMCustomDataSet&, int row) {
    if (!OnModelThread() || row < 0 || row > rows_) return;
    beginInsertRows(QModelIndex(), row, row);
    inserting_ = true;
}

void TMDataSetModel::DataSetRowInserted(TMCustomDataSet&, int) {
    if (!OnModelThread()) return QueueReset();
    if (!inserting_) return Reset();
    inserting_ = false;
    ++rows_;
    endInsertRows();
}

void TMDataSetModel::DataSetRowRemoving(TMCustomDataSet&, int row) {
    if (!OnModelThread() || row < 0 || row >= rows_) return;
    beginRemoveRows(QModelIndex(), row, row);
    removing_ = true;
}

void TMDataSetModel::DataSetRowRemoved(TMCustomDataSet&, int) {
    if (!OnModelThread()) return QueueReset();
    if (!removing_) return Reset();
    removing_ = false;
    --rows_;
    endRemoveRows();
}

void TMDataSetModel::DataSetRowChanged(TMCustomDataSet&, int row) {
    if (!OnModelThread()) return QueueReset();
    if (row < 0 || row >= rows_ || columns_ == 0) return;
    emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

void TMDataSetModel::DataSetPositionChanged(TMCustomDataSet&, int row) {
    if (OnModelThread()) {
        currentRow_ = row;
        emit currentRowChanged(row);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            currentRow_ = row;
            emit currentRowChanged(row);
        },
        Qt::QueuedConnection);
}

void TMDataSetModel::DataSetDestroyed(TMCustomDataSet&) {
    dataSet_.store(nullptr);
    if (OnModelThread()) Reset();
    else QueueReset();
}
