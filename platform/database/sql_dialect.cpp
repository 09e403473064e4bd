// platform/database/sql_dialect.cpp
#include "platform/database/sql_dialect.h"

#include "platform/database/sql_lexer.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/text_tools.h"

#include <algorithm>

TMSqlDialect DialectOfDatabaseType(int databaseType) {
    switch (databaseType) {
    case ORXDatabaseType::PostgreSQL: return TMSqlDialect::PostgreSQL;
    case ORXDatabaseType::MySql: return TMSqlDialect::MySql;
    default: return TMSqlDialect::TSql;
    }
}

TORXSqlDialect::TORXSqlDialect(int databaseType) : type_(databaseType), dialect_(DialectOfDatabaseType(databaseType)) {}

QString TORXSqlDialect::Top(int rows) const {
    return dialect_ == TMSqlDialect::TSql ? QStringLiteral("top %1 ").arg(rows) : QString();
}

QString TORXSqlDialect::Limit(int rows) const {
    return dialect_ == TMSqlDialect::TSql ? QString() : QStringLiteral(" limit %1").arg(rows);
}

QString TORXSqlDialect::LimitRows(const QString& query, int rows) const {
    // The line breaks keep a closing "--" comment of the query from swallowing the parenthesis.
    return QStringLiteral("select ") + Top(rows) + QStringLiteral("* from (\n") + query +
           QStringLiteral("\n) orx_wiersze") + Limit(rows);
}

namespace {

struct Edit {
    int position;
    int removeLength;
    QString insert;
};

// The end of the last code token of the statement that holds token `from`: before a ";" at the statement's
// depth, or after the last token of the text. Trailing comments stay after the inserted text.
int statementEnd(const std::vector<TORXSqlToken>& tokens, size_t from) {
    int depth = 0;
    int end = tokens[from].end;
    for (size_t k = from; k < tokens.size(); ++k) {
        const auto& t = tokens[k];
        if (t.kind == TORXSqlToken::Open) ++depth;
        if (t.kind == TORXSqlToken::Close) --depth;
        if (depth < 0 || (depth == 0 && t.kind == TORXSqlToken::Semicolon)) break;
        end = t.end;
    }
    return end;
}

}  // namespace

QString TORXSqlDialect::ZamienTopNaLimit(const QString& sql) const {
    if (dialect_ == TMSqlDialect::TSql) return sql;
    const auto tokens = TokenizeSql(sql);

    // The closing parenthesis of every opening one, and for every token its innermost open parenthesis.
    std::vector<int> closeOf(tokens.size(), -1);
    std::vector<int> enclosing(tokens.size(), -1);
    std::vector<size_t> stack;
    for (size_t k = 0; k < tokens.size(); ++k) {
        enclosing[k] = stack.empty() ? -1 : static_cast<int>(stack.back());
        if (tokens[k].kind == TORXSqlToken::Open) stack.push_back(k);
        if (tokens[k].kind == TORXSqlToken::Close && !stack.empty()) {
            closeOf[stack.back()] = static_cast<int>(k);
            stack.pop_back();
        }
    }

    std::vector<Edit> edits;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (!IsWord(sql, tokens[k], "select")) continue;
        size_t t = k + 1;
        if (t < tokens.size() && (IsWord(sql, tokens[t], "distinct") || IsWord(sql, tokens[t], "all"))) ++t;
        if (t + 1 >= tokens.size() || !IsWord(sql, tokens[t], "top")) continue;
        // "top N" or "top (N)"
        size_t number = t + 1;
        size_t last = number;
        if (tokens[number].kind == TORXSqlToken::Open && number + 2 < tokens.size() &&
            tokens[number + 1].kind == TORXSqlToken::Number && tokens[number + 2].kind == TORXSqlToken::Close) {
            ++number;
            last = number + 1;
        }
        if (tokens[number].kind != TORXSqlToken::Number) continue;
        const QString rows = TokenText(sql, tokens[number]);
        if (last + 1 < tokens.size() && IsWord(sql, tokens[last + 1], "percent")) continue;  // no limit form

        const int removeEnd = last + 1 < tokens.size() ? tokens[last + 1].start : tokens[last].end;
        edits.push_back({tokens[t].start, removeEnd - tokens[t].start, QString()});

        const int open = enclosing[k];
        const int insertAt = (open >= 0 && closeOf[open] >= 0) ? tokens[closeOf[open]].start : statementEnd(tokens, k);
        edits.push_back({insertAt, 0, QStringLiteral(" limit ") + rows});
    }

    QString result = sql;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.position > b.position; });
    for (const auto& e : edits) result.replace(e.position, e.removeLength, e.insert);
    return result;
}

QString TORXSqlDialect::Function(const QString& name) const {
    return type_ == ORXDatabaseType::MsSql ? QStringLiteral("dbo.") + name : name;
}

bool TORXSqlDialect::UsesAnsiJoins() const { return type_ == 1 || type_ == 2 || type_ == 3 || type_ == 5; }

QString TORXSqlDialect::OuterJoin(const QString& ansiForm, const QString& starForm) const {
    return UsesAnsiJoins() ? ansiForm : starForm;
}

QString TORXSqlDialect::Concat(const QStringList& parts) const {
    switch (dialect_) {
    case TMSqlDialect::PostgreSQL: return QLatin1Char('(') + parts.join(QLatin1String(" || ")) + QLatin1Char(')');
    case TMSqlDialect::MySql: return QLatin1String("concat(") + parts.join(QLatin1String(", ")) + QLatin1Char(')');
    case TMSqlDialect::TSql: break;
    }
    return QLatin1Char('(') + parts.join(QLatin1String(" + ")) + QLatin1Char(')');
}

QString TORXSqlDialect::DateLiteral(TDateTime value) const {
    // The foundation's literal writer knows every dialect's form.
    return TdtTools::ToDBField(value, TdtTools::kFormSqlDateTime, dialect_);
}

QString TORXSqlDialect::DayLiteral(TDateTime value) const {
    return TdtTools::ToDBField(value, TdtTools::kFormSqlDay, dialect_);
}

QString TORXSqlDialect::DateAdd(const QString& date, const QString& days, bool dayOnly) const {
    QString sum;
    switch (dialect_) {
    case TMSqlDialect::PostgreSQL:
        // NULL days give NULL, as dateadd does.
        sum = QStringLiteral("(%1 + (%2) * interval '1 day')").arg(date, days);
        break;
    case TMSqlDialect::MySql: sum = QStringLiteral("date_add(%1, interval (%2) day)").arg(date, days); break;
    case TMSqlDialect::TSql: sum = QStringLiteral("dateadd(day, %1, %2)").arg(days, date); break;
    }
    return dayOnly ? QStringLiteral("cast(%1 as date)").arg(sum) : sum;
}

QString TORXSqlDialect::DayDifference(const QString& from, const QString& to) const {
    switch (dialect_) {
    case TMSqlDialect::PostgreSQL: return QStringLiteral("(cast(%2 as date) - cast(%1 as date))").arg(from, to);
    case TMSqlDialect::MySql: return QStringLiteral("datediff(%2, %1)").arg(from, to);
    case TMSqlDialect::TSql: break;
    }
    return QStringLiteral("datediff(day, %1, %2)").arg(from, to);
}

QString TORXSqlDialect::EscapeLike(const QString& text) const {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (dialect_ == TMSqlDialect::TSql) {
            // SQL Server has no default escape character; brackets make a character literal.
            if (c == u'%' || c == u'_' || c == u'[') {
                out += QLatin1Char('[');
                out += c;
                out += QLatin1Char(']');
                continue;
            }
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            out += QLatin1Char('\\');
        }
        out += c;
    }
    return out;
}

QString TORXSqlDialect::LikeLiteral(const QString& text, bool anyBefore, bool anyAfter) const {
    const QString any = QStringLiteral("%");
    // MySQL's quoting doubles the escaping backslashes, so the pattern reaches LIKE as written here.
    return TxTools::ToDBField((anyBefore ? any : QString()) + EscapeLike(text) + (anyAfter ? any : QString()), -1,
                              dialect_);
}

QString TORXSqlDialect::OrderItem(const QString& expression, bool descending) const {
    if (dialect_ == TMSqlDialect::PostgreSQL)
        return expression + (descending ? QLatin1String(" desc nulls last") : QLatin1String(" nulls first"));
    return descending ? expression + QLatin1String(" desc") : expression;
}

QString TORXSqlDialect::LastIdentityQuery() const {
    switch (dialect_) {
    case TMSqlDialect::PostgreSQL: return QStringLiteral("select lastval()");
    case TMSqlDialect::MySql: return QStringLiteral("select last_insert_id()");
    case TMSqlDialect::TSql: break;
    }
    return QStringLiteral("select scope_identity()");
}

TORXNumberedParameters NumberNamedParameters(const QString& sql) {
    TORXNumberedParameters out;
    const auto tokens = TokenizeSql(sql);
    struct Replace {
        int start, end, number;
    };
    std::vector<Replace> replaces;
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const auto& colon = tokens[k];
        const auto& name = tokens[k + 1];
        if (colon.kind != TORXSqlToken::Other || sql[colon.start] != u':') continue;
        if (name.kind != TORXSqlToken::Word || name.start != colon.end) continue;
        if (colon.start > 0 && sql[colon.start - 1] == u':') continue;  // the type of a "::" cast
        const QString text = TokenText(sql, name);
        int number = -1;
        for (int n = 0; n < out.names.size(); ++n)
            if (out.names[n].compare(text, Qt::CaseInsensitive) == 0) number = n;
        if (number < 0) {
            out.names << text;
            number = static_cast<int>(out.names.size()) - 1;
        }
        replaces.push_back({colon.start, name.end, number + 1});
    }
    out.sql = sql;
    for (auto it = replaces.rbegin(); it != replaces.rend(); ++it)
        out.sql.replace(it->start, it->end - it->start, QLatin1Char('$') + QString::number(it->number));
    return out;
}
