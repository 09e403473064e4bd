// platform/foundation/query.cpp
#include "platform/foundation/query.h"

#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"

#include <fmt/format.h>

TMQueryParam TMQueryParam::Integer(long long value) { return TMQueryParam(TMFieldType::ftLargeInt, QString::number(value)); }

TMQueryParam TMQueryParam::Number(long double value) {
    // The shortest text that reads back as the same value, with a point whatever the locale.
    return TMQueryParam(TMFieldType::ftExtended, QString::fromStdString(fmt::format("{}", value)));
}

TMQueryParam TMQueryParam::DateTime(TDateTime value) {
    return TMQueryParam(TMFieldType::ftDateTime, TdtTools::ToString(value, TdtTools::kFormSqlDateTime));
}

TMQueryParam TMQueryParam::Boolean(bool value) {
    return TMQueryParam(TMFieldType::ftBoolean, value ? QStringLiteral("t") : QStringLiteral("f"));
}

void TKMQuery::RequireLink() const {
    if (!link_) throw EMException(QStringLiteral("query not bound to a connection"));
}

void TKMQuery::DoOpen() {
    if (GetOpenEmpty() && sql_.trimmed().isEmpty()) return;
    RequireLink();
    if (sql_.trimmed().isEmpty()) throw EMException(QStringLiteral("query has no SQL text"));
    const int rowLimit = GetOpenEmpty() ? 0 : maxRows_ > 0 ? maxRows_ : -1;
    link_->OpenQuery(sql_, *this, params_, rowLimit);
}

void TKMQuery::ExecSQL() {
    RequireLink();
    if (sql_.trimmed().isEmpty()) throw EMException(QStringLiteral("query has no SQL text"));
    link_->ExecSQL(sql_, params_);
}
