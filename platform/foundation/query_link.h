// platform/foundation/query_link.h
#pragma once

#include <QString>
#include <optional>
#include <vector>

class TMDataSet;

// What a query object needs of a database connection. The database layer implements it; a query bound to a
// connection holds one of these and runs its SQL through it.
//
// Values travel as text in one canonical form, so the data set alone decides how a column is read:
//   integers   "-123"
//   numbers    "12.5000" (point as the decimal mark, as many digits as the server gives)
//   dates      "2024-03-05" or "2024-03-05 14:30:00" or "2024-03-05 14:30:00.250"
//   booleans   "t" / "f"
//   texts      the text itself (UTF-8 on the wire, QString here)
// A NULL is an empty optional.
class TMQueryLink {
public:
    virtual ~TMQueryLink() = default;
    // Runs a statement that returns rows and fills `target`: its fields first (replacing any it had), then
    // one row per result row. Raises the database layer's error on failure.
    virtual void OpenQuery(const QString& sql, TMDataSet& target) = 0;
    // Runs a statement that returns no rows. Raises on failure.
    virtual void ExecSQL(const QString& sql) = 0;
};

// The field types a data set knows.
enum class TMFieldType { ftUnknown, ftInteger, ftLargeInt, ftExtended, ftString, ftDateTime, ftBoolean, ftBlob };

using TMRawRow = std::vector<std::optional<QString>>;

// The SQL a connection speaks, for the few literals the foundation writes (dates, numbers). The database layer
// maps its database type onto this: 3 PostgreSQL, 5 MySQL, every other type T-SQL.
enum class TMSqlDialect { TSql, PostgreSQL, MySql };
