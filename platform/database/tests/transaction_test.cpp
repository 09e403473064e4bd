// platform/database/tests/transaction_test.cpp
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/query.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

class TransactionTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("create table T (Id integer generated always as identity, Tekst citext)");
    }
    QString texts() { return scalar("select coalesce(string_agg(Tekst, ',' order by Id), '') from T"); }
};

// One thread's step waits for another's.
class Gate {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

using ThreadedTransaction = TransactionTest;

TEST_F(ThreadedTransaction, AnotherThreadsStatementWaitsForTheTransactionAndIsNotUndoneWithIt) {
    Gate workerInTransaction;
    Gate uiAboutToRun;
    std::atomic<bool> uiDone{false};
    bool workerSawItsTransaction = false;
    bool workerSawUiRowDuringIt = true;
    bool uiSawATransaction = true;

    std::thread worker([&] {
        db().StartTransakcji();
        db().ExecSQL("insert into T (Tekst) values ('worker')");
        workerSawItsTransaction = db().GetCzyWTransakcji();
        workerInTransaction.Open();
        uiAboutToRun.Wait();
        // The user-interface thread has asked for its statement: give it every chance to land inside this
        // transaction. It must wait for the transaction's end instead.
        std::this_thread::sleep_for(300ms);
        workerSawUiRowDuringIt = uiDone || scalar("select count(*) from T where Tekst = 'ui'") != "0";
        db().WycofTransakcji();
    });
    std::thread ui([&] {
        workerInTransaction.Wait();
        uiSawATransaction = db().GetCzyWTransakcji();
        uiAboutToRun.Open();
        db().ExecSQL("insert into T (Tekst) values ('ui')");
        uiDone = true;
    });
    worker.join();
    ui.join();

    EXPECT_TRUE(workerSawItsTransaction);
    EXPECT_FALSE(uiSawATransaction);
    EXPECT_FALSE(workerSawUiRowDuringIt);
    EXPECT_EQ(texts(), "ui");
    EXPECT_FALSE(db().GetCzyWTransakcji());
}

TEST_F(ThreadedTransaction, CommitAndRollbackOfAThreadWithoutATransactionWaitAndFindNone) {
    Gate workerInTransaction;
    std::thread worker([&] {
        TORXZakresTransakcji transakcja(db());
        db().ExecSQL("insert into T (Tekst) values ('worker')");
        workerInTransaction.Open();
        std::this_thread::sleep_for(100ms);
        transakcja.Zatwierdz();
    });
    workerInTransaction.Wait();
    db().WycofTransakcji();  // the worker's is not this thread's: nothing is undone
    EXPECT_THROW(db().KoniecTransakcji(), EORXDBError);
    worker.join();
    EXPECT_EQ(texts(), "worker");
}

TEST_F(ThreadedTransaction, AThreadThatEndsWithItsTransactionOpenHasItRolledBack) {
    std::thread worker([&] {
        db().StartTransakcji();
        db().ExecSQL("insert into T (Tekst) values ('never committed')");
    });
    worker.join();
    db().ExecSQL("insert into T (Tekst) values ('next')");  // the connection is free again
    EXPECT_EQ(texts(), "next");
    EXPECT_TRUE(db().KontekstDump().contains("transakcja została wycofana")) << db().KontekstDump().toStdString();
}

TEST_F(TransactionTest, AScopeOpensAndCommitsItsOwnOrJoinsTheCallers) {
    {
        TORXZakresTransakcji transakcja(db());
        EXPECT_TRUE(transakcja.Wlasna());
        db().ExecSQL("insert into T (Tekst) values ('own')");
        transakcja.Zatwierdz();
    }
    EXPECT_FALSE(db().GetCzyWTransakcji());
    try {
        TORXZakresTransakcji transakcja(db());
        db().ExecSQL("insert into T (Tekst) values ('failed')");
        throw std::runtime_error("the work fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(texts(), "own");

    db().StartTransakcji();
    {
        TORXZakresTransakcji transakcja(db());
        EXPECT_FALSE(transakcja.Wlasna());
        db().ExecSQL("insert into T (Tekst) values ('joined')");
        transakcja.Zatwierdz();  // the caller's transaction: nothing is committed here
    }
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(texts(), "own");
}

TEST_F(TransactionTest, AFailedRollbackToTheSavepointIsReportedAsItself) {
    // With prepared transactions off, PREPARE TRANSACTION fails and ends the transaction on the server, so the
    // savepoint that would undo the failed statement is gone.
    ASSERT_EQ(scalar("show max_prepared_transactions"), "0");
    db().StartTransakcji();
    db().ExecSQL("insert into T (Tekst) values ('lost')");
    try {
        db().ExecSQL("prepare transaction 'orx_test'");
        FAIL() << "the statement ran";
    } catch (const EORXDBError& e) {
        EXPECT_EQ(e.MacCode(), ORXDBErrorCode::SavepointRollback);
        EXPECT_TRUE(e.Message().contains("rollback to savepoint")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("aborted")) << e.Message().toStdString();
        ASSERT_NE(e.Inner(), nullptr);
        EXPECT_TRUE(e.Inner()->Message().contains("prepared transactions are disabled")) << e.Inner()->Message().toStdString();
    }
    EXPECT_FALSE(db().GetCzyWTransakcji());  // the server ended it
    db().ExecSQL("insert into T (Tekst) values ('after')");
    EXPECT_EQ(texts(), "after");
}

class QueryLinkTest : public TransactionTest {
protected:
    void SetUp() override {
        TransactionTest::SetUp();
        // Every row read of Duza counts itself in a sequence, which no rollback or cancel takes back.
        exec("create table Duza as select x from generate_series(1, 300000) x");
        exec("create sequence Policzone");
        exec("create function policz(x integer) returns integer language sql volatile as "
             "'select nextval(''Policzone'')::integer'");
        db().PowiazQuery(query);
    }
    long long rowsMade() {
        return scalar("select case when is_called then last_value else 0 end from Policzone").toLongLong();
    }
    TKMQuery query;
};

TEST_F(QueryLinkTest, OpenEmptyFetchesNoRowAndARowLimitFetchesThatMany) {
    query.GetSQL() = "select x, policz(x) as nr from Duza order by x";
    query.SetOpenEmpty(true);
    query.Open();
    EXPECT_EQ(query.GetFieldCount(), 2);
    EXPECT_EQ(query.GetCount(), 0);
    EXPECT_EQ(rowsMade(), 0);

    query.Close();
    query.SetOpenEmpty(false);
    query.SetMaxRows(1);
    query.Open();
    ASSERT_EQ(query.GetCount(), 1);
    EXPECT_EQ(query.FieldByName("x")->GetAsInteger(), 1);
    EXPECT_EQ(rowsMade(), 1);
}

TEST_F(QueryLinkTest, AStatementThatFailsOnItsFifthRowFailsOnlyWhenItIsRead) {
    query.GetSQL() = "select x, 10 / (5 - x) as y from generate_series(1, 300000) x;";
    query.SetOpenEmpty(true);
    EXPECT_NO_THROW(query.Open());
    EXPECT_EQ(query.GetFieldCount(), 2);
    query.Close();
    query.SetOpenEmpty(false);
    query.SetMaxRows(4);
    query.Open();
    EXPECT_EQ(query.GetCount(), 4);
    query.Close();
    query.SetMaxRows(0);
    EXPECT_THROW(query.Open(), EORXDBError);
}

TEST_F(QueryLinkTest, OpenEmptyInsideATransactionRunsNothingAndLeavesItUsable) {
    db().StartTransakcji();
    query.GetSQL() = "insert into T (Tekst) values ('never') returning Id";
    query.SetOpenEmpty(true);
    query.Open();
    query.Close();
    query.GetSQL() = "select brak from Duza";
    EXPECT_THROW(query.Open(), EORXDBError);
    db().ExecSQL("insert into T (Tekst) values ('kept')");
    db().KoniecTransakcji();
    EXPECT_EQ(texts(), "kept");
}

TEST_F(QueryLinkTest, TypedTextReachesTheListOnlyAsAValue) {
    const QString typed = QStringLiteral("O'Brien 50%_");
    for (const char* text : {"O'Brien 50%_", "pan o'brien 50%_ z rabatem", "O'Brien 50%x", "O'Brien 5012",
                             "OBrien 50%_", "O'Brien 50"})
        db().ExecSQL("insert into T (Tekst) values ($1)", {QString::fromUtf8(text)});
    query.GetSQL() = "select Tekst from T where Tekst like $1 order by Id";
    query.Params() = {TMQueryParam::Text(QStringLiteral("%") + db().Sql().EscapeLike(typed) + QStringLiteral("%"))};
    query.Open();
    QStringList found;
    for (query.First(); !query.Eof(); query.Next()) found << query.FieldByName("Tekst")->GetAsString();
    EXPECT_EQ(found, QStringList({"O'Brien 50%_", "pan o'brien 50%_ z rabatem"}));
}

TEST_F(QueryLinkTest, TypedValuesAreBoundWithTheirTypes) {
    query.GetSQL() = "select $1 + 1 as i, $2 * 2 as n, $3 + interval '1 day' as d, not $4 as b, $5 is null as pusty";
    query.Params() = {TMQueryParam::Integer(41), TMQueryParam::Number(1.25L),
                      TMQueryParam::DateTime(DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))),
                      TMQueryParam::Boolean(false), TMQueryParam::Null(TMFieldType::ftInteger)};
    query.Open();
    EXPECT_EQ(query.FieldByName("i")->GetAsInteger(), 42);
    EXPECT_EQ(query.FieldByName("n")->GetAsString(), "2.50");
    EXPECT_EQ(query.FieldByName("d")->GetAsDateTime(),
              DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 6), QTime(14, 30))));
    EXPECT_TRUE(query.FieldByName("b")->GetAsBoolean());
    EXPECT_TRUE(query.FieldByName("pusty")->GetAsBoolean());

    query.GetSQL() = "insert into T (Tekst) values ($1)";
    query.Params() = {TMQueryParam::Text(QStringLiteral("'); drop table T; --"))};
    query.ExecSQL();
    EXPECT_EQ(texts(), "'); drop table T; --");
}

}  // namespace
