// exporters/service_engine/service_log.cpp
#include "exporters/service_engine/service_log.h"

#include "exporters/service_engine/configuration.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/text_file.h"

#include <cstdio>
#include <exception>
#include <utility>

TServiceLog::TServiceLog(QString path) : path_(std::move(path)) {}

QString TServiceLog::DefaultPath() { return ProgramDirectory() + QLatin1Char('/') + QLatin1String(FileName); }

void TServiceLog::Open() {
    std::lock_guard lock(mutex_);
    if (open_)
        return;
    TMFile file;
    file.SetPath(path_);
    file.SetReadOnly(false);
    file.Open();
    file.SetPointer(file.GetSize());
    file.Close();
    open_ = true;
}

void TServiceLog::Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

bool TServiceLog::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

QString TServiceLog::CleanText(const QString& text) {
    QString clean = text;
    for (int at = clean.indexOf(QLatin1String("\r\n")); at >= 0; at = clean.indexOf(QLatin1String("\r\n"))) {
        clean.remove(at, 2);
    }
    const int bar = clean.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        clean.truncate(bar);
    return clean;
}

QByteArray TServiceLog::FormatLine(const QString& text, TDateTime when) {
    const TDateTimeParts parts = SplitDateTime(when);
    const QDate date = parts.date();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString line = QStringLiteral("%1-%2-%3|%4:%5:%6|%7")
                             .arg(two(date.day()), two(date.month()), two(date.year() % 1000), two(parts.hour()),
                                  two(parts.minute()), two(parts.second()), CleanText(text));
    return ToCp1250(line);
}

void TServiceLog::Write(const QString& text) {
    std::lock_guard lock(mutex_);
    if (!open_)
        return;
    try {
        const QByteArray line = FormatLine(text, Clock ? Clock() : Now());
        TMFile file;
        file.SetPath(path_);
        file.SetReadOnly(false);
        file.Open();
        const qint64 size = file.GetSize();
        file.SetPointer(size);
        if (size > 0 && CleanText(text).contains(QLatin1String("Uruchomiono program")))
            file.WriteLine(QByteArray());
        file.WriteLine(line);
        file.Close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path_), error.what());
    }
}
