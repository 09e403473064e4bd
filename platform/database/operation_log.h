// platform/database/operation_log.h
#pragma once

#include <QString>
#include <deque>
#include <mutex>

// The last operations of a connection (statements, errors, messages), kept for the context dump that the
// status and error windows show. Shared by a connection and the links cloned from it; thread-safe.
// Literals of statements that name a password column are masked before they are kept.
class TORXOperationLog {
public:
    enum Kind { Statement, Error, Message };

    explicit TORXOperationLog(int capacity = 64);

    void Add(Kind kind, const QString& text);
    // The kept operations, oldest first, one per line block.
    QString Dump() const;
    // Also append every message (not statements) to this file; empty: none.
    void SetLogFile(const QString& path);

private:
    struct Entry {
        QString time;
        Kind kind;
        QString text;
    };
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    int capacity_;
    QString logFile_;
};

// The statement as it may be logged: every quoted literal becomes '***' when the text names a password column.
QString MaskSecrets(const QString& sql);
