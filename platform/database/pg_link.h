// platform/database/pg_link.h
#pragma once

#include "platform/database/operation_log.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_cancel;
struct pg_result;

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

// One libpq connection: one statement at a time under its mutex, from any thread, with its own transaction.
// Inside an open transaction every statement runs under a savepoint and is rolled back to it when it fails,
// so a failed statement leaves the transaction usable. Statements go through the extended protocol, so one
// call runs exactly one statement.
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

    void OpenQuery(const QString& sql, TMDataSet& target) override;
    void ExecSQL(const QString& sql) override;
    enum ExecuteFlag {
        QuietFailure = 1,  // an expected failure: it reaches the caller without an entry in the log
        Bookkeeping = 2,   // the layer's own insert (a change row): it does not count as the caller's last insert
    };
    TORXResult Execute(const QString& sql, const TORXParameters& params = {}, int flags = 0);
    // The table named by the last INSERT the callers ran on this link; empty when unknown.
    QString LastInsertTable() const;

    void Begin();
    void Commit();
    // Rolls back the open transaction; nothing when none is open or the connection is gone.
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // Asks the server to cancel the statement running on this link now (from any thread); false when none
    // runs. The cancelled statement raises EORXDBError with ORXDBErrorCode::Cancelled.
    bool CancelRunningQuery();

    // Held across several statements that must not interleave with other threads' statements.
    std::recursive_mutex& StatementMutex() { return mutex_; }
    TORXOperationLog& Log() { return *log_; }
    const std::shared_ptr<TORXOperationLog>& SharedLog() const { return log_; }

private:
    // Runs a statement and hands its columns (once, also for no rows) and then each row to the readers as they
    // arrive; returns the rows inserted, updated or deleted. A reader that raises ends the reading: the statement
    // still runs to its end and the connection stays ready.
    using FieldsReader = std::function<void(const pg_result* res)>;
    using RowReader = std::function<void(const pg_result* res, int row)>;
    long long runRows(const QString& sql, const TORXParameters& params, int flags, const FieldsReader& onFields,
                      const RowReader& onRow);
    void requireConnection(const QString& sql) const;
    pg_result* run(const QString& sql, const TORXParameters& params);
    void control(const char* sql);
    [[noreturn]] void raise(pg_result* result, const QString& sql, bool logFailure = true);
    void markLost(const QString& message);
    void applySessionSettings();
    static void noticeReceiver(void* self, const char* message);

    std::shared_ptr<TORXOperationLog> log_;
    std::recursive_mutex mutex_;
    pg_conn* conn_ = nullptr;
    std::mutex cancelMutex_;
    pg_cancel* cancel_ = nullptr;
    std::atomic<bool> connected_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> inTransaction_{false};
    QString lastInsertTable_;
    int backendPid_ = 0;
};
