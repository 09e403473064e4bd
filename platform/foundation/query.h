// platform/foundation/query.h
#pragma once

#include "platform/foundation/data_set.h"
#include "platform/foundation/query_link.h"

#include <QString>

// A data set filled by SQL through the connection it is bound to. The SQL text is replaced before opening:
//     q.GetSQL() = "select TowId, Nazwa from Towar where Aktywny = 1";
//     q.Open();
// Opening runs the statement through the link; without a link it raises. With open-empty on, the statement
// still runs (it gives the columns) and its rows are dropped; with open-empty on and no SQL text the query
// opens with the fields added by code and runs nothing.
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

    // Runs the SQL text as a statement that returns no rows.
    void ExecSQL();

protected:
    void DoOpen() override;

private:
    void RequireLink() const;

    QString sql_;
    TMQueryLink* link_ = nullptr;
    bool forwardOnly_ = false;
};
