// platform/database/sql_dialect.h
#pragma once

#include "platform/foundation/date_time.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <QStringList>

// Database type codes of a connection. 3 and 5 have their own SQL; 1 is SQL Server with functions called as
// dbo.X; every other code speaks T-SQL.
namespace ORXDatabaseType {
constexpr int MsSql = 1;
constexpr int PostgreSQL = 3;
constexpr int MySql = 5;
}  // namespace ORXDatabaseType

TMSqlDialect DialectOfDatabaseType(int databaseType);

// Every SQL construct whose text differs between the database types, in one place. Statements are written
// once and ask this object for the parts that differ; the connection's database type picks the form.
class TORXSqlDialect {
public:
    explicit TORXSqlDialect(int databaseType = ORXDatabaseType::PostgreSQL);

    int DatabaseType() const { return type_; }
    TMSqlDialect Dialect() const { return dialect_; }

    // The two ends of a row limit: "select " + Top(1) + "... " + Limit(1). One of them is always empty.
    QString Top(int rows) const;
    QString Limit(int rows) const;
    // A query read to at most `rows` rows by the database: the query becomes a subquery under the limit. Its own
    // ORDER BY keeps the order of the rows given.
    QString LimitRows(const QString& query, int rows) const;
    // Rewrites every "select [distinct] top N" of a T-SQL text into the limit form of types 3 and 5: a top
    // inside parentheses gets " limit N" before the closing parenthesis, a top at statement level at the end
    // of its statement. Quoted texts and comments are left alone. Other types get the text unchanged.
    QString ZamienTopNaLimit(const QString& sql) const;

    // A database function as it is called: "dbo.Name" on type 1, the bare name elsewhere.
    QString Function(const QString& name) const;
    // Types 1, 2, 3 and 5 write outer joins the ANSI way; the others with "*=".
    bool UsesAnsiJoins() const;
    QString OuterJoin(const QString& ansiForm, const QString& starForm) const;

    // Texts joined: "(a || b)", "concat(a, b)" or "(a + b)".
    QString Concat(const QStringList& parts) const;
    // A date-time value as a literal of this dialect: to the second, or the day alone.
    QString DateLiteral(TDateTime value) const;
    QString DayLiteral(TDateTime value) const;
    // The date expression plus a number of days (an expression too); with dayOnly the result is cut to the day.
    QString DateAdd(const QString& date, const QString& days, bool dayOnly) const;
    // Whole days from one date expression to another (later minus earlier counts up).
    QString DayDifference(const QString& from, const QString& to) const;

    // Outside text made literal for a LIKE pattern: its wildcard and escape characters lose their meaning.
    QString EscapeLike(const QString& text) const;
    // A quoted LIKE pattern that finds the text as it stands, with "%" before and/or after it.
    QString LikeLiteral(const QString& text, bool anyBefore, bool anyAfter) const;

    // An ORDER BY item that puts NULLs where SQL Server puts them: first ascending, last descending.
    QString OrderItem(const QString& expression, bool descending) const;
    // The statement that reads the identity value of the last insert on the connection.
    QString LastIdentityQuery() const;

private:
    int type_;
    TMSqlDialect dialect_;
};

// A statement with ":Name" parameters turned into PostgreSQL's "$1", "$2"... A name used twice gets one
// number (names compared without letter case). "::" casts, quoted texts, quoted names and comments are skipped.
struct TORXNumberedParameters {
    QString sql;
    QStringList names;  // names[k] is parameter $k+1, spelt as first written
};
TORXNumberedParameters NumberNamedParameters(const QString& sql);
