// platform/foundation/data_set_model.h
#pragma once

#include "platform/foundation/data_set.h"

#include <QAbstractTableModel>

#include <atomic>

// A data set as a Qt table model: one column per field (header: the field's name), one row per row, the cells'
// display texts. It follows the data set's changes and reports them to views only on its own thread (the
// user-interface thread): a change made by another thread is queued there, and the model then reads the data set
// afresh. The data set must not change while the user-interface thread reads it; a worker fills a data set that
// no view shows yet, or hands the rows over when it is done. Widgets are no business of the model.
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

    bool OnModelThread() const;
    void QueueReset();
    void Reset();

    std::atomic<TMCustomDataSet*> dataSet_{nullptr};
    // The counts the views were last told; they change only together with the signals that announce them.
    int rows_ = 0;
    int columns_ = 0;
    bool inserting_ = false;  // between beginInsertRows and endInsertRows
    bool removing_ = false;   // between beginRemoveRows and endRemoveRows
    std::atomic<bool> resetQueued_{false};
};
