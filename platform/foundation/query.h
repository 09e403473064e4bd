// platform/foundation/query.h
#pragma once

#include "platform/foundation/data_set.h"
#include "platform/foundation/query_link.h"

#include <QString>

// A data set filled by SQL through the connection it is bound to. The SQL text is replaced before opening:
//     q.GetSQL() = "select TowId, Nazwa from Towar where Aktywny = 1";
//     q.Open();
// Opening runs the statement through the link; without a link it raises. Outside values are bound to the
// statement's places $1, $2... in order, never written into its text:
//     q.GetSQL() = "select TowId, Nazwa from Towar where Nazwa like $1";
//     q.Params() = {TMQueryParam::Text(typed + "%")};
// With open-empty on, the statement gives its columns and no row is fetched (it is not run for its rows); with
// open-empty on and no SQL text the query opens with the fields added by code and runs nothing. A row limit
// above 0 makes the database give at most that many rows.
class TKMQuery : public TMDataSet {
public:
    TKMQuery() = default;

    QString& GetSQL() { return sql_; }
    const QString& GetSQL() const { return sql_; }
    void SetSQL(const QString& sql) { sql_ = sql; }

    // The connection the query runs on; not owned. The database layer binds it (PowiazQuery).
    void SetLink(TMQueryLink* link) { link_ = link; }
    TMQueryLink* GetLink() const { return link_; }

    // Read once, front to back. Every row is in memory here, so it changes nothing but is kept for the callers
    // that ask.
    void SetForwardOnly(bool forwardOnly) { forwardOnly_ = forwardOnly; }
    bool GetForwardOnly() const { return forwardOnly_; }

    // The values bound to $1, $2... on every open and ExecSQL, until replaced.
    TMQueryParams& Params() { return params_; }
    const TMQueryParams& Params() const { return params_; }

    // At most this many rows are read on open; 0 or less: all of them.
    void SetMaxRows(int rows) { maxRows_ = rows; }
    int GetMaxRows() const { return maxRows_; }

    // Runs the SQL text as a statement that returns no rows.
    void ExecSQL();

protected:
    void DoOpen() override;

private:
    void RequireLink() const;

    QString sql_;
    TMQueryLink* link_ = nullptr;
    bool forwardOnly_ = false;
    TMQueryParams params_;
    int maxRows_ = 0;
};
