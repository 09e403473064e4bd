// platform/foundation/tests/data_set_model_test.cpp
#include "platform/foundation/data_set_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using FT = TMFieldType;

// One application for the test program; queued notifications need its event loop.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "foundation_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

TMRawRow Row(const char* id, const char* name) { return {QString(id), QString::fromUtf8(name)}; }

void FillGoods(TMDataSet& ds) {
    ds.SetResult({{"TowId", FT::ftInteger}, {"Nazwa", FT::ftString}},
                 {Row("10", "Mleko"), Row("20", "Chleb"), Row("30", "Masło")});
}

QString Cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

class DataSetModel : public testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
};

// Tests whose data set is changed by a worker while the model's thread looks at it.
using ThreadedDataSetModel = DataSetModel;

}  // namespace

TEST_F(DataSetModel, ShowsFieldsAsColumnsAndRowsAsRows) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nazwa");
    EXPECT_EQ(Cell(model, 2, 1), "Masło");
    const auto alignment = model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight);  // numbers line up on the right
}

TEST_F(DataSetModel, FollowsAppendEditDeleteAndSort) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy position(&model, &TMDataSetModel::currentRowChanged);

    ds.Append();
    ds.FieldByName("TowId")->SetAsInteger(5);
    ds.FieldByName("Nazwa")->SetAsString("Jaja");
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Cell(model, 3, 1), "Jaja");
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 2);
    ASSERT_FALSE(position.isEmpty());
    EXPECT_EQ(position.last().at(0).toInt(), 3);

    ds.SetPosition(0);
    ds.Delete();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(Cell(model, 0, 1), "Chleb");

    ds.SetPosition(1);
    ds.Insert();
    ds.FieldByName("Nazwa")->SetAsString("Ser");
    EXPECT_EQ(Cell(model, 1, 1), "Ser");
    EXPECT_EQ(Cell(model, 2, 1), "Masło");
    ds.Delete();

    int key = 0;
    ds.SetOnCacheCurrentValue([&](TMCustomDataSet& d) { key = d.FieldByName("TowId")->GetAsInteger(); });
    ds.SetOnCompareCurrentValue([&](TMCustomDataSet& d, int& r) {
        const int v = d.FieldByName("TowId")->GetAsInteger();
        r = v < key ? 0 : v == key ? 1 : 2;
    });
    ds.QuickSort();
    EXPECT_EQ(Cell(model, 0, 1), "Jaja");
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DataSetModel, ABracketEndsInOneReset) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ds.BeginUpdate();
    for (int i = 0; i < 5; ++i) ds.Append();
    ds.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 8);
}

TEST_F(DataSetModel, ANewResultReplacesColumnsAndRows) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ds.SetResult({{"Kod", FT::ftString}}, {{QString("590")}});
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Cell(model, 0, 0), "590");
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ThreadedDataSetModel, AChangeFromAnotherThreadReachesViewsOnTheModelsThread) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    QThread* signalledOn = nullptr;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] {
        signalledOn = QThread::currentThread();
        ++resets;
    });
    std::thread worker([&] {
        ds.Append();
        ds.Append();
    });
    worker.join();
    EXPECT_EQ(resets, 0);  // nothing was signalled from the worker
    EXPECT_EQ(model.rowCount(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(signalledOn, model.thread());
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(DataSetModel, ADataSetThatGoesAwayLeavesAnEmptyModel) {
    auto ds = std::make_unique<TMDataSet>();
    FillGoods(*ds);
    TMDataSetModel model(ds.get());
    ds.reset();
    EXPECT_EQ(model.GetDataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(ThreadedDataSetModel, ReadsNothingFromTheFirstChangeOfAWorkerUntilItsResetFindsTheDataSetAtRest) {
    TMDataSet ds;
    FillGoods(ds);
    TMDataSetModel model(&ds);
    EXPECT_EQ(Cell(model, 1, 1), "Chleb");

    std::mutex mutex;
    std::condition_variable wake;
    int step = 0;  // 1: the worker is inside its change; 2: it may finish
    auto waitFor = [&](int wanted) {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return step >= wanted; });
    };
    auto advance = [&](int to) {
        {
            const std::lock_guard lock(mutex);
            step = to;
        }
        wake.notify_all();
    };
    std::thread worker([&] {
        ds.BeginUpdate();
        ds.Clear();
        advance(1);
        waitFor(2);
        ds.Append();
        ds.FieldByName("Nazwa")->SetAsString("Ser");
        ds.EndUpdate();
    });
    waitFor(1);
    // The views were told three rows; the model reads none of them while the worker is at work.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.ReadableRowCount(), 0);
    EXPECT_EQ(Cell(model, 1, 1), "");
    EXPECT_FALSE(model.Read([](const TMCustomDataSet&) {}));
    QCoreApplication::processEvents();  // nothing queued yet can make it read
    EXPECT_EQ(model.ReadableRowCount(), 0);

    advance(2);
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.ReadableRowCount(), 1);
    EXPECT_EQ(Cell(model, 0, 1), "Ser");
}
