// platform/foundation/query.cpp
#include "platform/foundation/query.h"

#include "platform/foundation/exception.h"

void TKMQuery::RequireLink() const {
    if (!link_) throw EMException(QStringLiteral("query not bound to a connection"));
}

void TKMQuery::DoOpen() {
    if (GetOpenEmpty() && sql_.trimmed().isEmpty()) return;
    RequireLink();
    if (sql_.trimmed().isEmpty()) throw EMException(QStringLiteral("query has no SQL text"));
    link_->OpenQuery(sql_, *this);
}

void TKMQuery::ExecSQL() {
    RequireLink();
    if (sql_.trimmed().isEmpty()) throw EMException(QStringLiteral("query has no SQL text"));
    link_->ExecSQL(sql_);
}
