// platform/database/operation_log.cpp
#include "platform/database/operation_log.h"

#include "platform/database/sql_lexer.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace {
constexpr int kMaxLoggedText = 4000;
}

TORXOperationLog::TORXOperationLog(int capacity) : capacity_(capacity) {}

void TORXOperationLog::Add(Kind kind, const QString& text) {
    QString kept = kind == Statement ? MaskSecrets(text) : text;
    if (kept.size() > kMaxLoggedText) kept = kept.left(kMaxLoggedText) + QStringLiteral("…");
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    std::lock_guard lock(mutex_);
    entries_.push_back({time, kind, kept});
    while (static_cast<int>(entries_.size()) > capacity_) entries_.pop_front();
    if (kind != Statement && !logFile_.isEmpty()) {
        QFile file(logFile_);
        if (file.open(QIODevice::Append | QIODevice::Text)) file.write((time + QLatin1Char(' ') + kept + QLatin1Char('\n')).toUtf8());
    }
}

QString TORXOperationLog::Dump() const {
    std::lock_guard lock(mutex_);
    QString out;
    for (const auto& e : entries_) {
        const char* tag = e.kind == Statement ? "SQL" : e.kind == Error ? "BŁĄD" : "INFO";
        out += e.time + QLatin1Char(' ') + QString::fromUtf8(tag) + QLatin1String(": ") + e.text + QLatin1String("\r\n");
    }
    return out;
}

void TORXOperationLog::SetLogFile(const QString& path) {
    std::lock_guard lock(mutex_);
    logFile_ = path;
}

QString MaskSecrets(const QString& sql) {
    static const QRegularExpression secretName(QStringLiteral("hasl|passw|pwd|secret"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto tokens = TokenizeSql(sql);
    bool secret = false;
    for (const auto& t : tokens)
        if ((t.kind == TORXSqlToken::Word || t.kind == TORXSqlToken::QuotedName) && TokenText(sql, t).contains(secretName))
            secret = true;
    if (!secret) return sql;
    QString out = sql;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        if (it->kind == TORXSqlToken::Literal) out.replace(it->start, it->end - it->start, QStringLiteral("'***'"));
    return out;
}
