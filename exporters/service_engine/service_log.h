// exporters/service_engine/service_log.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>

// The service's log "KOLVAN_Srv.log" beside the program, in code page 1250: one line per call,
//     dd-mm-yy|hh:nn:ss|text
// (the year modulo 1000) ended by CR LF, the file opened for every line and closed after it, so that another
// program may read or rotate it at any time. Lines of several threads never interleave. A line with
// "Uruchomiono program" gets an empty line before it in a non-empty file, to mark each start.
class TServiceLog {
public:
    static constexpr const char* FileName = "KOLVAN_Srv.log";

    explicit TServiceLog(QString path);
    // The log beside the running program.
    static QString DefaultPath();

    // Makes the file when it is missing and starts taking lines. Raises when the file cannot be opened.
    void Open();
    // Stops taking lines: later writes write nothing.
    void Close();
    bool IsOpen() const;
    const QString& GetPath() const { return path_; }

    // Appends one line with the local date and time. Writes nothing while closed. A failed write is reported on
    // stderr and goes no further: the log must never stop the work it records.
    void Write(const QString& text);

    // The text as a line may hold it: every CR LF pair removed (also pairs that a removal joins), then cut
    // before its first "|".
    static QString CleanText(const QString& text);
    // The line without its CR LF, in code page 1250.
    static QByteArray FormatLine(const QString& text, TDateTime when);

    // The local date and time of the lines (the system clock unless set).
    std::function<TDateTime()> Clock;

private:
    QString path_;
    bool open_ = false;
    mutable std::mutex mutex_;
};
