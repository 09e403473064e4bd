// platform/foundation/data_set_model.h
#pragma once

#include "platform/foundation/data_set.h"

#include <QAbstractTableModel>

#include <atomic>
#include <functional>
#include <mutex>

// A data set as a Qt table model: one column per field (header: the field's name), one row per row, the cells'
// display texts. It follows the data set's changes and reports them to views only on its own thread (the
// user-interface thread): a change made by another thread is queued there, and the model then reads the data set
// afresh. From the moment another thread starts changing the data set until the queued reset finds it at rest,
// the model reads nothing of it: its cells are empty and ReadableRowCount is 0, so a view painting meanwhile never
// reads rows being replaced. Widgets are no business of the model.
class TMDataSetModel : public QAbstractTableModel, private TMDataSetListener {
    Q_OBJECT
public:
    explicit TMDataSetModel(TMCustomDataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~TMDataSetModel() override;

    // Follows another data set (or none); not owned. The data set tells the model when it goes away.
    void SetDataSet(TMCustomDataSet* dataSet);
    TMCustomDataSet* GetDataSet() const { return dataSet_.load(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows a view may read now: the rows views were told, none while another thread changes the data set.
    int ReadableRowCount() const;
    // The data set's current row as the model last saw it (-1 none).
    int GetCurrentRow() const { return currentRow_; }
    // Runs `read` with the data set when it may be read now (on the model's thread, nobody else changing it);
    // false when it may not, and then `read` does not run. Views read the data set only through this.
    bool Read(const std::function<void(const TMCustomDataSet& dataSet)>& read) const;

signals:
    // The data set's current row (-1 none), for a grid that follows it.
    void currentRowChanged(int row);

private:
    void DataSetReset(TMCustomDataSet& dataSet) override;
    void DataSetRowInserting(TMCustomDataSet& dataSet, int row) override;
    void DataSetRowInserted(TMCustomDataSet& dataSet, int row) override;
    void DataSetRowRemoving(TMCustomDataSet& dataSet, int row) override;
    void DataSetRowRemoved(TMCustomDataSet& dataSet, int row) override;
    void DataSetRowChanged(TMCustomDataSet& dataSet, int row) override;
    void DataSetPositionChanged(TMCustomDataSet& dataSet, int row) override;
    void DataSetDestroyed(TMCustomDataSet& dataSet) override;
    void DataSetChangeBegins(TMCustomDataSet& dataSet) override;
    void DataSetChangeEnded(TMCustomDataSet& dataSet) override;

    bool OnModelThread() const;
    void QueueReset();
    void Reset();
    // Under readLock_: whether the model's thread may read the data set now.
    bool MayRead() const { return foreignChanges_ == 0 && !stale_; }

    std::atomic<TMCustomDataSet*> dataSet_{nullptr};
    // The counts the views were last told; they change only together with the signals that announce them.
    int rows_ = 0;
    int columns_ = 0;
    int currentRow_ = -1;
    bool inserting_ = false;  // between beginInsertRows and endInsertRows
    bool removing_ = false;   // between beginRemoveRows and endRemoveRows
    std::atomic<bool> resetQueued_{false};

    // Reads of the model's thread hold this lock; another thread takes it before it starts a change, so its
    // change never overlaps a read. Recursive: a field's text handler may read the data set again.
    mutable std::recursive_mutex readLock_;
    int foreignChanges_ = 0;  // changes of other threads now running
    bool stale_ = false;      // another thread changed the data set since the model last read its counts
};
