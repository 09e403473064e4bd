// platform/database/db_error.h
#pragma once

#include "platform/foundation/exception.h"

// Base of the library's own errors: a numeric code (MacCode) and the error that caused it, if any. Derived
// errors keep their dynamic type through Clone and Raise, so a worker can hand one over to the UI thread.
class EORXExceptionBase : public EMException {
public:
    explicit EORXExceptionBase(int code, std::shared_ptr<const EMException> inner = {});
    EORXExceptionBase(int code, const QString& text, std::shared_ptr<const EMException> inner = {});

    std::unique_ptr<EMException> Clone() const override;
    [[noreturn]] void Raise() const override;
};

// Codes of the database errors raised by the connection layer.
namespace ORXDBErrorCode {
constexpr int Statement = 1000;     // the server refused a statement
constexpr int Connect = 1001;       // a connection could not be made
constexpr int NotConnected = 1002;  // a statement or a Konfig access without an active connection
constexpr int ConnectionLost = 1003;
constexpr int Cancelled = 1004;     // the running statement was cancelled from another thread
constexpr int Transaction = 1005;   // commit without a transaction, a second start...
constexpr int NoLoginWindow = 1006;
constexpr int SavepointRollback = 1007;  // a failed statement could not be undone alone inside its transaction
constexpr int PasswordCheck = 1008;      // the operator's password was not given or was wrong
constexpr int NoPasswordWindow = 1009;
constexpr int NotSupported = 1010;       // a request this layer does not serve
constexpr int DamagedValue = 1011;       // a value stored by this layer cannot be read back
constexpr int NoGoodsItem = 1012;        // a goods buffer read without a current goods item, or of no column it holds
}  // namespace ORXDBErrorCode

// The database error: the server's message as the text, its SQLSTATE and the statement that failed (kept for
// the operation log, not shown).
class EORXDBError : public EORXExceptionBase {
public:
    EORXDBError(int code, const QString& text, std::shared_ptr<const EMException> inner = {});

    const QString& SqlState() const { return sqlState_; }
    void SetSqlState(const QString& state) { sqlState_ = state; }
    const QString& Sql() const { return sql_; }
    void SetSql(const QString& sql) { sql_ = sql; }

    std::unique_ptr<EMException> Clone() const override;
    void Assign(const EMException& other) override;
    [[noreturn]] void Raise() const override;
    QString Title() const override;

private:
    QString sqlState_;
    QString sql_;
};
