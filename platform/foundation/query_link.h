// platform/foundation/query_link.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QString>
#include <optional>
#include <vector>

class TMDataSet;

// The field types a data set knows.
enum class TMFieldType { ftUnknown, ftInteger, ftLargeInt, ftExtended, ftString, ftDateTime, ftBoolean, ftBlob };

// A value bound to a place of a statement ($1, $2...): its type and its text in the canonical form below. The
// value never becomes part of the SQL text, so whatever it holds (quotes, "%", "_") it is only ever a value.
class TMQueryParam {
public:
    static TMQueryParam Null(TMFieldType type = TMFieldType::ftString) { return TMQueryParam(type, std::nullopt); }
    static TMQueryParam Text(const QString& value) { return TMQueryParam(TMFieldType::ftString, value); }
    static TMQueryParam Integer(long long value);
    static TMQueryParam Number(long double value);
    // A date-time value (a day count below 0.1 is still a date: pass Null for "no date").
    static TMQueryParam DateTime(TDateTime value);
    static TMQueryParam Boolean(bool value);

    TMFieldType Type() const { return type_; }
    bool IsNull() const { return !text_; }
    const std::optional<QString>& Value() const { return text_; }

private:
    TMQueryParam(TMFieldType type, std::optional<QString> text) : type_(type), text_(std::move(text)) {}

    TMFieldType type_;
    std::optional<QString> text_;
};
using TMQueryParams = std::vector<TMQueryParam>;

// What a query object needs of a database connection. The database layer implements it; a query bound to a
// connection holds one of these and runs its SQL through it.
//
// Values travel as text in one canonical form, so the data set alone decides how a column is read:
//   integers   "-123"
//   numbers    "12.5000" (point as the decimal mark, as many digits as the server gives)
//   dates      "2024-03-05" or "2024-03-05 14:30:00" or "2024-03-05 14:30:00.250"
//   booleans   "t" / "f"
//   texts      the text itself (UTF-8 on the wire, QString here)
// A NULL is an empty optional. Bound values (TMQueryParam) travel in the same forms.
class TMQueryLink {
public:
    virtual ~TMQueryLink() = default;
    // Runs a statement that returns rows and fills `target`: its fields first (replacing any it had), then
    // one row per result row, at most `rowLimit` rows when it is 0 or more. A limit of 0 gives the fields and
    // fetches no row. Raises the database layer's error on failure.
    virtual void OpenQuery(const QString& sql, TMDataSet& target, const TMQueryParams& params, int rowLimit) = 0;
    // Runs a statement that returns no rows. Raises on failure.
    virtual void ExecSQL(const QString& sql, const TMQueryParams& params) = 0;
};

using TMRawRow = std::vector<std::optional<QString>>;

// The SQL a connection speaks, for the few literals the foundation writes (dates, numbers). The database layer
// maps its database type onto this: 3 PostgreSQL, 5 MySQL, every other type T-SQL.
enum class TMSqlDialect { TSql, PostgreSQL, MySql };
