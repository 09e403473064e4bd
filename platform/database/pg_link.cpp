// platform/database/pg_link.cpp
#include "platform/database/pg_link.h"

#include "platform/database/db_error.h"
#include "platform/database/sql_dialect.h"
#include "platform/database/sql_lexer.h"
#include "platform/foundation/data_set.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QTimeZone>

#include <libpq-fe.h>

namespace {

// Type OIDs of the PostgreSQL catalogue; they are fixed for built-in types. Types without a fixed OID
// (citext, domains, enums) read as texts.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
    kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kMoney = 790
};

TMFieldType fieldType(Oid type) {
    switch (type) {
    case kInt2:
    case kInt4: return TMFieldType::ftInteger;
    case kInt8:
    case kOid: return TMFieldType::ftLargeInt;
    case kNumeric:
    case kFloat4:
    case kFloat8: return TMFieldType::ftExtended;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return TMFieldType::ftDateTime;
    case kBool: return TMFieldType::ftBoolean;
    case kBytea: return TMFieldType::ftBlob;
    default: return TMFieldType::ftString;
    }
}

// "2024-03-05 14:30:00.25+01" -> "2024-03-05 14:30:00.250": the zone goes (the session runs in local time)
// and a fraction is given in milliseconds.
QString canonicalTimestamp(const QByteArray& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4,}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)(?:\\.(\\d+))?(?:[+-]\\d\\d(?::\\d\\d){0,2})?$"));
    const QString value = QString::fromLatin1(text);
    const auto match = form.match(value);
    if (!match.hasMatch()) return value;  // infinity, BC dates: as the server wrote them
    QString fraction = match.captured(2);
    if (fraction.isEmpty()) return match.captured(1);
    fraction = (fraction + QStringLiteral("00")).left(3);
    return match.captured(1) + QLatin1Char('.') + fraction;
}

QString valueText(const PGresult* res, int row, int column, Oid type) {
    const char* raw = PQgetvalue(res, row, column);
    const int length = PQgetlength(res, row, column);
    switch (type) {
    case kTimestamp:
    case kTimestampTz: return canonicalTimestamp(QByteArray(raw, length));
    case kBytea: {
        // A blob travels as one character per byte.
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &size);
        if (!bytes) return QString();
        QString out = QString::fromLatin1(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return out;
    }
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kNumeric: return QString::fromLatin1(raw, length);  // digits, sign and point only: no decoding needed
    default: return QString::fromUtf8(raw, length);
    }
}

// The table of an "insert into T ..." statement ("" when an insert names it in a way not read here); a null
// text for any other statement.
QString insertedTable(const QString& sql) {
    const auto tokens = TokenizeSql(sql);
    if (tokens.empty() || !IsWord(sql, tokens[0], "insert")) return QString();
    if (tokens.size() < 3 || !IsWord(sql, tokens[1], "into")) return QStringLiteral("");
    QString name;
    for (size_t k = 2; k < tokens.size(); ++k) {
        const auto& t = tokens[k];
        const bool part = t.kind == TORXSqlToken::Word || t.kind == TORXSqlToken::QuotedName ||
                          (t.kind == TORXSqlToken::Other && sql[t.start] == u'.');
        if (!part || (k > 2 && t.start != tokens[k - 1].end)) break;
        name += TokenText(sql, t);
    }
    return name;
}

QString errorField(const PGresult* res, int field) {
    const char* text = PQresultErrorField(res, field);
    return text ? QString::fromUtf8(text) : QString();
}

// The time zone of this machine, so that getdate() on the server gives local time.
QString machineTimeZone() {
    QString id = QString::fromUtf8(qgetenv("TZ"));
    if (id.startsWith(QLatin1Char(':'))) id.remove(0, 1);
    if (id.isEmpty() || id.startsWith(QLatin1Char('/'))) id = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return id;
}

// A query the server can read a limited number of rows of when it is wrapped as a subquery: a SELECT, VALUES
// or TABLE statement, or a WITH that changes no rows (a data-changing WITH must stay at the top level).
bool isPlainQuery(const QString& sql) {
    const auto tokens = TokenizeSql(sql);
    if (tokens.empty()) return false;
    if (IsWord(sql, tokens[0], "select") || IsWord(sql, tokens[0], "values") || IsWord(sql, tokens[0], "table"))
        return true;
    if (!IsWord(sql, tokens[0], "with")) return false;
    for (const auto& t : tokens)
        if (IsWord(sql, t, "insert") || IsWord(sql, t, "update") || IsWord(sql, t, "delete") || IsWord(sql, t, "merge"))
            return false;
    return true;
}

// The text without the ";" that may end it, so that it can stand inside parentheses.
QString withoutClosingSemicolons(const QString& sql) {
    const auto tokens = TokenizeSql(sql);
    int end = static_cast<int>(sql.size());
    for (auto t = tokens.rbegin(); t != tokens.rend() && t->kind == TORXSqlToken::Semicolon; ++t) end = t->start;
    return sql.left(end);
}

Oid serverType(TMFieldType type) {
    switch (type) {
    case TMFieldType::ftInteger:
    case TMFieldType::ftLargeInt: return kInt8;
    case TMFieldType::ftExtended: return kNumeric;
    case TMFieldType::ftDateTime: return kTimestamp;
    case TMFieldType::ftBoolean: return kBool;
    default: return 0;  // texts take the type of their place, so that a citext column compares as citext
    }
}

}  // namespace

// --- the statement turn ------------------------------------------------------------------------------------------

void TORXStatementTurn::lock() {
    std::unique_lock guard(mutex_);
    const auto me = std::this_thread::get_id();
    if (depth_ > 0 && owner_ == me) {
        ++depth_;
        return;
    }
    free_.wait(guard, [&] { return depth_ == 0; });
    owner_ = me;
    depth_ = 1;
}

bool TORXStatementTurn::try_lock() {
    std::lock_guard guard(mutex_);
    const auto me = std::this_thread::get_id();
    if (depth_ > 0 && owner_ != me) return false;
    owner_ = me;
    ++depth_;
    return true;
}

void TORXStatementTurn::unlock() {
    std::lock_guard guard(mutex_);
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        owner_ = std::thread::id();
        free_.notify_all();
    }
}

void TORXStatementTurn::TakeOver() {
    std::lock_guard guard(mutex_);
    if (depth_ > 0) owner_ = std::this_thread::get_id();
}

// --- transactions of threads that end ---------------------------------------------------------------------------

namespace {

// The links on which this thread has a transaction open. A thread that ends without ending one would hold the
// link's statement turn for ever and stop every other thread's statements: its transactions are rolled back as
// it ends (nothing of them was committed).
class OpenTransactionsOfThread {
public:
    ~OpenTransactionsOfThread() {
        const std::vector<TORXPgLink*> links = links_;
        for (TORXPgLink* link : links) link->RollbackOfEndingThread();
    }
    void Add(TORXPgLink* link) { links_.push_back(link); }
    void Remove(TORXPgLink* link) { std::erase(links_, link); }

private:
    std::vector<TORXPgLink*> links_;
};

thread_local OpenTransactionsOfThread openTransactionsOfThread;

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

void TORXPgLink::ResultFree::operator()(pg_result* result) const { PQclear(result); }

QString TORXResult::Scalar() const {
    if (rows.empty() || rows.front().empty() || !rows.front().front()) return QString();
    return *rows.front().front();
}

TORXPgLink::TORXPgLink(std::shared_ptr<TORXOperationLog> log)
    : log_(log ? std::move(log) : std::make_shared<TORXOperationLog>()) {}

TORXPgLink::~TORXPgLink() { Disconnect(); }

void TORXPgLink::Connect(const TORXConnectTarget& target) {
    std::lock_guard lock(mutex_);
    Disconnect();

    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty()) return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("dbname", target.database);
    add("user", target.user);
    add("host", target.host);
    add("port", target.port);
    add("application_name", target.applicationName);
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char*> keyPointers;
    std::vector<const char*> valuePointers;
    for (size_t k = 0; k < keys.size(); ++k) {
        keyPointers.push_back(keys[k].constData());
        valuePointers.push_back(values[k].constData());
    }
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);

    log_->Add(TORXOperationLog::Message,
              QStringLiteral("Łączenie z bazą \"%1\" jako \"%2\"").arg(target.database, target.user));
    // expand_dbname 0: a database name is only ever a name, never a connection string.
    PGconn* conn = PQconnectdbParams(keyPointers.data(), valuePointers.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString message = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                                     : QStringLiteral("Brak pamięci na połączenie");
        if (conn) PQfinish(conn);
        log_->Add(TORXOperationLog::Error, message);
        throw EORXDBError(ORXDBErrorCode::Connect, message);
    }
    conn_ = conn;
    PQsetNoticeProcessor(conn_, &TORXPgLink::noticeReceiver, this);
    backendPid_ = PQbackendPID(conn_);
    {
        std::lock_guard targetLock(targetMutex_);
        actualTarget_.database = QString::fromUtf8(PQdb(conn_));
        actualTarget_.user = QString::fromUtf8(PQuser(conn_));
        actualTarget_.host = QString::fromUtf8(PQhost(conn_));
        actualTarget_.port = QString::fromUtf8(PQport(conn_));
    }
    {
        std::lock_guard cancelLock(cancelMutex_);
        cancel_ = PQgetCancel(conn_);
    }
    connected_ = true;
    inTransaction_ = false;
    try {
        applySessionSettings();
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TORXPgLink::applySessionSettings() {
    // ISO dates for the value texts; literal backslashes in quoted texts, as the quoting helper writes them.
    Execute(QStringLiteral("select set_config('DateStyle', 'ISO, YMD', false), "
                           "set_config('standard_conforming_strings', 'on', false)"));
    const QString zone = machineTimeZone();
    if (zone.isEmpty()) return;
    try {
        Execute(QStringLiteral("select set_config('TimeZone', $1, false)"), {zone});
    } catch (const EORXDBError&) {
        // An unknown zone leaves the server's own; the statement error is in the log.
        if (!connected_) throw;
    }
}

void TORXPgLink::Disconnect() {
    std::lock_guard lock(mutex_);
    if (!conn_) return;
    if (inTransaction_ && connected_) Result(PQexec(conn_, "rollback"));
    endTransaction();
    {
        std::lock_guard cancelLock(cancelMutex_);
        if (cancel_) PQfreeCancel(cancel_);
        cancel_ = nullptr;
    }
    PQfinish(conn_);
    conn_ = nullptr;
    {
        std::lock_guard targetLock(targetMutex_);
        actualTarget_ = TORXConnectTarget();
    }
    connected_ = false;
    backendPid_ = 0;
    lastInsertTable_.clear();
    log_->Add(TORXOperationLog::Message, QStringLiteral("Rozłączono"));
}

bool TORXPgLink::CheckAlive() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return connected_;  // a statement runs: the connection is in use
    if (!conn_ || !connected_) return false;
    PQconsumeInput(conn_);  // reads a pending termination notice without waiting
    if (PQstatus(conn_) == CONNECTION_OK) {
        const Result res(PQexec(conn_, ""));
        if (PQresultStatus(res.get()) == PGRES_EMPTY_QUERY) return true;
    }
    if (PQstatus(conn_) != CONNECTION_OK) markLost(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    return false;
}

TORXConnectTarget TORXPgLink::ActualTarget() const {
    // Kept apart from the statement turn: a worker's link is lent while another thread's transaction runs.
    std::lock_guard lock(targetMutex_);
    return actualTarget_;
}

void TORXPgLink::requireConnection(const QString& sql) const {
    if (conn_ && connected_) return;
    EORXDBError error(ORXDBErrorCode::NotConnected, QStringLiteral("Brak połączenia z bazą danych"));
    error.SetSql(sql);
    log_->Add(TORXOperationLog::Error, error.Message());
    throw error;
}

namespace {

// The values of a statement's places as libpq takes them; the texts live as long as this object.
class WireValues {
public:
    explicit WireValues(const TORXParameters& params) {
        storage_.reserve(params.size());
        for (const auto& p : params) {
            if (p) {
                storage_.push_back(p->toUtf8());
                values_.push_back(storage_.back().constData());
            } else {
                values_.push_back(nullptr);
            }
        }
    }
    int Count() const { return static_cast<int>(values_.size()); }
    const char* const* Values() const { return values_.empty() ? nullptr : values_.data(); }

private:
    std::vector<QByteArray> storage_;
    std::vector<const char*> values_;
};

const Oid* typesOf(const std::vector<unsigned int>& types) { return types.empty() ? nullptr : types.data(); }

}  // namespace

TORXPgLink::Bound TORXPgLink::bind(const TMQueryParams& params) {
    Bound bound;
    bound.values.reserve(params.size());
    bound.types.reserve(params.size());
    for (const auto& p : params) {
        bound.values.push_back(p.Value());
        bound.types.push_back(serverType(p.Type()));
    }
    return bound;
}

TORXPgLink::Result TORXPgLink::run(const QString& sql, const Bound& params) {
    const QByteArray text = sql.toUtf8();
    const WireValues wire(params.values);
    running_ = true;
    // Rows come one at a time (single-row mode), so that a large result is never held whole by libpq while it
    // is turned into value texts. The first result is returned; the caller reads the rest.
    Result res;
    if (PQsendQueryParams(conn_, text.constData(), wire.Count(), typesOf(params.types), wire.Values(), nullptr,
                          nullptr, 0)) {
        PQsetSingleRowMode(conn_);
        res.reset(PQgetResult(conn_));
    }
    // A COPY would wait for data that never comes: end it at once, it is not a statement this layer runs.
    const auto status = PQresultStatus(res.get());
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
        if (status != PGRES_COPY_OUT) PQputCopyEnd(conn_, "COPY is not supported here");
        char* buffer = nullptr;
        while (status != PGRES_COPY_IN && PQgetCopyData(conn_, &buffer, 0) > 0) PQfreemem(buffer);
        res.reset();
        while (PGresult* next = PQgetResult(conn_)) res.reset(next);
        if (res && PQresultStatus(res.get()) != PGRES_FATAL_ERROR) res.reset();
        if (!res) {
            running_ = false;
            EORXDBError error(ORXDBErrorCode::Statement, QStringLiteral("Polecenie COPY nie jest obsługiwane"));
            error.SetSql(sql);
            throw error;
        }
    }
    return res;
}

void TORXPgLink::markLost(const QString& message) {
    if (!connected_) return;
    connected_ = false;
    endTransaction();
    log_->Add(TORXOperationLog::Error, QStringLiteral("Utracono połączenie: ") + message);
}

void TORXPgLink::endTransaction() {
    if (!inTransaction_) return;
    if (transactionOwner_.load() == std::this_thread::get_id()) openTransactionsOfThread.Remove(this);
    inTransaction_ = false;
    transactionOwner_ = std::thread::id();
    mutex_.unlock();  // the hold the transaction took at its begin
}

EORXDBError TORXPgLink::errorOf(const pg_result* res, const QString& sql, bool logFailure) {
    const bool lost = PQstatus(conn_) != CONNECTION_OK;
    QString message = res ? errorField(res, PG_DIAG_MESSAGE_PRIMARY) : QString();
    const QString detail = res ? errorField(res, PG_DIAG_MESSAGE_DETAIL) : QString();
    const QString hint = res ? errorField(res, PG_DIAG_MESSAGE_HINT) : QString();
    const QString state = res ? errorField(res, PG_DIAG_SQLSTATE) : QString();
    if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    if (!detail.isEmpty()) message += QLatin1Char('\n') + detail;
    if (!hint.isEmpty()) message += QLatin1Char('\n') + hint;

    int code = ORXDBErrorCode::Statement;
    if (lost) {
        code = ORXDBErrorCode::ConnectionLost;
        markLost(message);
    } else if (state == QLatin1String("57014")) {
        code = ORXDBErrorCode::Cancelled;
    }
    EORXDBError error(code, message);
    error.SetSqlState(state);
    error.SetSql(sql);
    if (!lost && logFailure) log_->Add(TORXOperationLog::Error, message);
    return error;
}

void TORXPgLink::raise(Result res, const QString& sql, bool logFailure) { throw errorOf(res.get(), sql, logFailure); }

void TORXPgLink::control(const char* sql) {
    Result res(PQexec(conn_, sql));
    if (PQresultStatus(res.get()) == PGRES_COMMAND_OK) return;
    raise(std::move(res), QString::fromLatin1(sql));
}

void TORXPgLink::openSavepoint() { control("savepoint orx_statement"); }

void TORXPgLink::closeSavepoint(bool failed, const EORXDBError* failure) {
    if (PQstatus(conn_) != CONNECTION_OK) return;  // a lost connection is reported by the statement's error
    if (!failed) {
        control("release savepoint orx_statement");
        return;
    }
    const Result undo(PQexec(conn_, "rollback to savepoint orx_statement; release savepoint orx_statement"));
    if (PQresultStatus(undo.get()) == PGRES_COMMAND_OK) return;
    // The failed statement could not be undone alone: this is what the caller must hear, not the "transaction
    // is aborted" of its next statement. The statement's own error goes with it.
    const EORXDBError undoError = errorOf(undo.get(), QStringLiteral("rollback to savepoint orx_statement"), false);
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) endTransaction();  // the server has ended the transaction
    std::shared_ptr<const EMException> inner;
    if (failure) inner = std::make_shared<EORXDBError>(*failure);
    EORXDBError error(ORXDBErrorCode::SavepointRollback,
                      QStringLiteral("Nie udało się wycofać nieudanego polecenia w transakcji (rollback to "
                                     "savepoint): ") +
                          undoError.Message(),
                      inner);
    error.SetSqlState(undoError.SqlState());
    error.SetSql(failure ? failure->Sql() : undoError.Sql());
    log_->Add(TORXOperationLog::Error, error.Message());
    throw error;
}

long long TORXPgLink::runRows(const QString& sql, const Bound& params, int flags, const FieldsReader& onFields,
                              const RowReader& onRow) {
    std::lock_guard lock(mutex_);
    requireConnection(sql);
    log_->Add(TORXOperationLog::Statement,
              params.values.empty() ? sql : sql + QStringLiteral("  [parametrów: %1]").arg(params.values.size()));
    const bool guarded = inTransaction_;
    if (guarded) openSavepoint();
    // A failure of the caller's reader is the error to report; the savepoint is closed as well as it can be.
    const auto closeQuietly = [&](bool failed) {
        if (!guarded) return;
        try {
            closeSavepoint(failed, nullptr);
        } catch (const EORXDBError&) {
            // in the log already
        }
    };

    bool haveFields = false;
    const auto takeRows = [&](const PGresult* res) {
        for (int r = 0, rows = PQntuples(res); r < rows; ++r) onRow(res, r);
    };

    Result res;
    try {
        res = run(sql, params);
    } catch (const EORXDBError& error) {
        if (guarded) closeSavepoint(true, &error);
        throw;
    }
    // In single-row mode each row is a result of its own; the last result has no rows and tells the outcome.
    try {
        while (PQresultStatus(res.get()) == PGRES_SINGLE_TUPLE) {
            if (!haveFields) {
                haveFields = true;
                onFields(res.get());
            }
            takeRows(res.get());
            res.reset(PQgetResult(conn_));
        }
    } catch (...) {
        // Out of memory, or a value the caller could not read: the statement has run, and the connection must
        // still be left ready for the next one.
        res.reset();
        bool failed = false;
        while (PGresult* next = PQgetResult(conn_)) {
            const Result rest(next);
            const auto status = PQresultStatus(next);
            failed = failed || (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK);
        }
        running_ = false;
        closeQuietly(failed);
        throw;
    }
    if (res) {
        while (PGresult* extra = PQgetResult(conn_)) Result{extra};
    }
    running_ = false;
    const auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        const EORXDBError error = errorOf(res.get(), sql, (flags & QuietFailure) == 0);
        res.reset();
        if (guarded) closeSavepoint(true, &error);
        throw error;
    }
    try {
        if (!haveFields) {
            onFields(res.get());
            takeRows(res.get());
        }
    } catch (...) {
        res.reset();
        closeQuietly(false);
        throw;
    }
    const long long affected = QByteArray(PQcmdTuples(res.get())).toLongLong();
    res.reset();
    if (guarded) closeSavepoint(false, nullptr);
    if ((flags & Bookkeeping) == 0) {
        const QString table = insertedTable(sql);
        if (!table.isNull()) lastInsertTable_ = table;
    }
    return affected;
}

void TORXPgLink::describe(const QString& sql, const Bound& params, const FieldsReader& onFields) {
    std::lock_guard lock(mutex_);
    requireConnection(sql);
    log_->Add(TORXOperationLog::Statement, sql + QStringLiteral("  [tylko kolumny]"));
    const bool guarded = inTransaction_;
    if (guarded) openSavepoint();
    const QByteArray text = sql.toUtf8();
    running_ = true;
    const Result prepared(PQprepare(conn_, "", text.constData(), static_cast<int>(params.values.size()),
                                    typesOf(params.types)));
    Result described;
    if (PQresultStatus(prepared.get()) == PGRES_COMMAND_OK) described.reset(PQdescribePrepared(conn_, ""));
    running_ = false;
    const pg_result* outcome = described ? described.get() : prepared.get();
    if (PQresultStatus(outcome) != PGRES_COMMAND_OK) {
        const EORXDBError error = errorOf(outcome, sql, true);
        if (guarded) closeSavepoint(true, &error);
        throw error;
    }
    try {
        onFields(outcome);
    } catch (...) {
        if (guarded) {
            try {
                closeSavepoint(false, nullptr);
            } catch (const EORXDBError&) {
                // in the log already
            }
        }
        throw;
    }
    if (guarded) closeSavepoint(false, nullptr);
}

TORXResult TORXPgLink::Execute(const QString& sql, const TORXParameters& params, int flags) {
    TORXResult result;
    std::vector<Oid> types;
    const auto onFields = [&](const PGresult* res) {
        const int columns = PQnfields(res);
        types.resize(columns);
        result.fields.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            types[c] = PQftype(res, c);
            result.fields.emplace_back(QString::fromUtf8(PQfname(res, c)), fieldType(types[c]));
        }
    };
    const auto onRow = [&](const PGresult* res, int r) {
        const int columns = static_cast<int>(types.size());
        TMRawRow row(columns);
        for (int c = 0; c < columns; ++c)
            if (!PQgetisnull(res, r, c)) row[c] = valueText(res, r, c, types[c]);
        result.rows.push_back(std::move(row));
    };
    result.affected = runRows(sql, Bound{params, {}}, flags, onFields, onRow);
    return result;
}

QString TORXPgLink::LastInsertTable() const {
    auto& self = const_cast<TORXPgLink&>(*this);
    std::lock_guard lock(self.mutex_);
    return lastInsertTable_;
}

void TORXPgLink::OpenQuery(const QString& sql, TMDataSet& target, const TMQueryParams& params, int rowLimit) {
    // The values go straight from the server's bytes into the data set's rows: a large result is neither held
    // as texts first nor made a QString of each number.
    const Bound bound = bind(params);
    std::vector<Oid> types;
    std::optional<TMResultRows> rows;
    const auto onFields = [&](const PGresult* res) {
        const int columns = PQnfields(res);
        std::vector<std::pair<QString, TMFieldType>> fields;
        types.resize(columns);
        fields.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            types[c] = PQftype(res, c);
            fields.emplace_back(QString::fromUtf8(PQfname(res, c)), fieldType(types[c]));
        }
        rows.emplace(target.BeginResult(fields));
    };
    long long taken = 0;
    const auto onRow = [&](const PGresult* res, int r) {
        if (rowLimit > 0 && taken >= rowLimit) return;
        ++taken;
        rows->AddRow();
        for (int c = 0, columns = static_cast<int>(types.size()); c < columns; ++c) {
            if (PQgetisnull(res, r, c)) continue;
            if (types[c] == kTimestamp || types[c] == kTimestampTz || types[c] == kBytea)
                rows->SetText(c, valueText(res, r, c, types[c]));
            else
                rows->SetUtf8(c, PQgetvalue(res, r, c), PQgetlength(res, r, c));
        }
    };
    if (rowLimit == 0) {
        describe(sql, bound, onFields);
    } else {
        // A query's limit is the server's, so that it makes no more rows than are read; any other statement
        // runs whole and its rows past the limit are skipped.
        const bool serverLimit = rowLimit > 0 && isPlainQuery(sql);
        const QString statement =
            serverLimit ? TORXSqlDialect(ORXDatabaseType::PostgreSQL).LimitRows(withoutClosingSemicolons(sql), rowLimit)
                        : sql;
        runRows(statement, bound, 0, onFields, onRow);
    }
    if (!rows) rows.emplace(target.BeginResult({}));  // a statement without a result set
    target.SetResult(std::move(*rows));
}

void TORXPgLink::ExecSQL(const QString& sql, const TMQueryParams& params) {
    runRows(sql, bind(params), 0, [](const PGresult*) {}, [](const PGresult*, int) {});
}

void TORXPgLink::Begin() {
    mutex_.lock();  // the transaction's hold of the statement turn, given back when it ends
    try {
        requireConnection(QStringLiteral("begin"));
        if (inTransaction_)
            throw EORXDBError(ORXDBErrorCode::Transaction, QStringLiteral("Transakcja jest już rozpoczęta"));
        log_->Add(TORXOperationLog::Statement, QStringLiteral("begin"));
        control("begin");
    } catch (...) {
        mutex_.unlock();
        throw;
    }
    transactionOwner_ = std::this_thread::get_id();
    inTransaction_ = true;
    openTransactionsOfThread.Add(this);
}

void TORXPgLink::Commit() {
    std::lock_guard lock(mutex_);
    requireConnection(QStringLiteral("commit"));
    if (!inTransaction_) throw EORXDBError(ORXDBErrorCode::Transaction, QStringLiteral("Brak rozpoczętej transakcji"));
    log_->Add(TORXOperationLog::Statement, QStringLiteral("commit"));
    endTransaction();  // whatever the answer, the transaction has ended
    Result res(PQexec(conn_, "commit"));
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK) raise(std::move(res), QStringLiteral("commit"));
    // A transaction the server had already aborted answers "ROLLBACK" to commit.
    if (qstrcmp(PQcmdStatus(res.get()), "ROLLBACK") == 0) {
        log_->Add(TORXOperationLog::Error, QStringLiteral("Transakcja została wycofana"));
        throw EORXDBError(ORXDBErrorCode::Transaction, QStringLiteral("Transakcja została wycofana przez serwer"));
    }
}

void TORXPgLink::Rollback() {
    std::lock_guard lock(mutex_);
    if (!inTransaction_) return;
    endTransaction();
    if (!conn_ || !connected_) return;
    log_->Add(TORXOperationLog::Statement, QStringLiteral("rollback"));
    const Result res(PQexec(conn_, "rollback"));
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK && PQstatus(conn_) != CONNECTION_OK)
        markLost(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
}

void TORXPgLink::RollbackOfEndingThread() {
    if (!InTransaction()) return;
    log_->Add(TORXOperationLog::Error,
              QStringLiteral("Wątek zakończył się bez zakończenia transakcji: transakcja została wycofana"));
    Rollback();
}

void TORXPgLink::TakeOverAbandonedTransaction() {
    if (!inTransaction_) return;
    mutex_.TakeOver();
    transactionOwner_ = std::this_thread::get_id();
}

bool TORXPgLink::CancelRunningQuery() {
    std::lock_guard lock(cancelMutex_);
    if (!cancel_ || !running_) return false;
    char message[256] = {};
    const bool sent = PQcancel(cancel_, message, sizeof message) == 1;
    log_->Add(TORXOperationLog::Message, sent ? QStringLiteral("Przerwano wykonywane polecenie")
                                              : QStringLiteral("Nie udało się przerwać polecenia: ") + QString::fromUtf8(message));
    return sent;
}

void TORXPgLink::noticeReceiver(void* self, const char* message) {
    static_cast<TORXPgLink*>(self)->log_->Add(TORXOperationLog::Message, QString::fromUtf8(message).trimmed());
}
