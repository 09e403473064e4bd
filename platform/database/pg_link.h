// platform/database/pg_link.h
#pragma once

#include "platform/database/operation_log.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_cancel;
struct pg_result;
class EORXDBError;

// Values bound to $1, $2...; an empty optional is NULL. Values travel as text and take the type the
// statement gives their place.
using TORXParameters = std::vector<std::optional<QString>>;

// The rows of a statement, in the canonical value texts of query_link.h.
struct TORXResult {
    std::vector<std::pair<QString, TMFieldType>> fields;
    std::vector<TMRawRow> rows;
    long long affected = 0;  // rows inserted, updated or deleted

    // The value of the first column of the first row; empty for NULL or no row.
    QString Scalar() const;
};

// Where a link connects. Empty names take libpq's defaults; host, port and password come from libpq's own
// environment variables, service file and password file unless given (a clone gives its origin's host and
// port). No password passes through here.
struct TORXConnectTarget {
    QString database;
    QString user;
    QString host;
    QString port;
    QString applicationName;
};

// The statement turn of a link: one thread at a time, taken again freely by the thread that holds it. Unlike a
// std::recursive_mutex it may stay held between calls (an open transaction keeps it from its begin to its end)
// and can be taken over from a thread that has ended while it held it.
class TORXStatementTurn {
public:
    void lock();
    void unlock();
    bool try_lock();
    // The thread that held the turn has ended: the calling thread holds it in its place, as often as it was held.
    void TakeOver();

private:
    std::mutex mutex_;
    std::condition_variable free_;
    std::thread::id owner_;
    int depth_ = 0;
};

// One libpq connection: one statement at a time, from any thread. A transaction belongs to the thread that
// began it and holds the link's statement turn from its begin to its end: a statement of another thread waits
// for it to end, so it never runs inside that transaction nor is undone with it. Inside an open transaction
// every statement runs under a savepoint and is rolled back to it when it fails, so a failed statement leaves
// the transaction usable. Statements go through the extended protocol, so one call runs exactly one statement.
class TORXPgLink : public TMQueryLink {
public:
    explicit TORXPgLink(std::shared_ptr<TORXOperationLog> log = {});
    ~TORXPgLink() override;
    TORXPgLink(const TORXPgLink&) = delete;
    TORXPgLink& operator=(const TORXPgLink&) = delete;

    // Raises EORXDBError (ORXDBErrorCode::Connect) with the server's message when the connection fails.
    void Connect(const TORXConnectTarget& target);
    void Disconnect();
    // Connected and not found lost; no round trip.
    bool IsConnected() const { return connected_; }
    // The active test: a round trip to the server (skipped while another thread runs a statement here).
    bool CheckAlive();
    // The database, user, host and port of the live connection, for a clone of it.
    TORXConnectTarget ActualTarget() const;
    int BackendPid() const { return backendPid_; }

    // A row limit of 0 reads the columns alone: the statement is described by the server, never run. A limit
    // above 0 is applied by the server to a query; any other statement is run and its rows past the limit are
    // not read.
    void OpenQuery(const QString& sql, TMDataSet& target, const TMQueryParams& params, int rowLimit) override;
    void ExecSQL(const QString& sql, const TMQueryParams& params) override;
    enum ExecuteFlag {
        QuietFailure = 1,  // an expected failure: it reaches the caller without an entry in the log
        Bookkeeping = 2,   // the layer's own insert (a change row): it does not count as the caller's last insert
    };
    TORXResult Execute(const QString& sql, const TORXParameters& params = {}, int flags = 0);
    // The table named by the last INSERT the callers ran on this link; empty when unknown.
    QString LastInsertTable() const;

    // Begins a transaction of the calling thread; a transaction of another thread is waited for first.
    void Begin();
    // Commits the calling thread's transaction (after waiting for another thread's to end, when one is open).
    void Commit();
    // Rolls back the calling thread's transaction; nothing when it has none or the connection is gone.
    void Rollback();
    // The calling thread has a transaction open here.
    bool InTransaction() const {
        return inTransaction_ && transactionOwner_.load() == std::this_thread::get_id();
    }
    // A transaction of any thread is open here.
    bool AnyTransactionOpen() const { return inTransaction_; }
    // The thread that began the open transaction has ended without ending it: the calling thread takes the
    // transaction (and the statement turn it holds) over, to roll it back or close the link. (A thread that
    // ends rolls back its open transactions itself, so this is a last resort.)
    void TakeOverAbandonedTransaction();
    // Rolls back the calling thread's transaction as that thread ends, with a note in the log.
    void RollbackOfEndingThread();

    // Asks the server to cancel the statement running on this link now (from any thread); false when none
    // runs. The cancelled statement raises EORXDBError with ORXDBErrorCode::Cancelled.
    bool CancelRunningQuery();

    TORXOperationLog& Log() { return *log_; }
    const std::shared_ptr<TORXOperationLog>& SharedLog() const { return log_; }

private:
    friend class TORXZakresTransakcji;

    // Runs a statement and hands its columns (once, also for no rows) and then each row to the readers as they
    // arrive; returns the rows inserted, updated or deleted. A reader that raises ends the reading: the statement
    // still runs to its end and the connection stays ready.
    using FieldsReader = std::function<void(const pg_result* res)>;
    using RowReader = std::function<void(const pg_result* res, int row)>;
    // Values bound to the statement's places, with the server type of each (0: the statement decides).
    struct Bound {
        TORXParameters values;
        std::vector<unsigned int> types;
    };
    long long runRows(const QString& sql, const Bound& params, int flags, const FieldsReader& onFields,
                      const RowReader& onRow);
    // The columns of a statement as the server describes it, without running it.
    void describe(const QString& sql, const Bound& params, const FieldsReader& onFields);
    // Statement work inside a transaction: the savepoint before it, and after it its release, or the rollback
    // to it when the work failed.
    void openSavepoint();
    void closeSavepoint(bool failed, const EORXDBError* failure);
    void requireConnection(const QString& sql) const;
    struct ResultFree {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultFree>;
    Result run(const QString& sql, const Bound& params);
    void control(const char* sql);
    EORXDBError errorOf(const pg_result* result, const QString& sql, bool logFailure);
    [[noreturn]] void raise(Result result, const QString& sql, bool logFailure = true);
    void markLost(const QString& message);
    // The open transaction has ended (on the server or with the connection): its hold of the turn goes.
    void endTransaction();
    static Bound bind(const TMQueryParams& params);
    void applySessionSettings();
    static void noticeReceiver(void* self, const char* message);

    std::shared_ptr<TORXOperationLog> log_;
    TORXStatementTurn mutex_;
    pg_conn* conn_ = nullptr;
    std::mutex cancelMutex_;
    pg_cancel* cancel_ = nullptr;
    std::atomic<bool> connected_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> inTransaction_{false};
    std::atomic<std::thread::id> transactionOwner_{};
    mutable std::mutex targetMutex_;
    TORXConnectTarget actualTarget_;
    QString lastInsertTable_;
    int backendPid_ = 0;
};
