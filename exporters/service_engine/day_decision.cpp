// exporters/service_engine/day_decision.cpp
#include "exporters/service_engine/day_decision.h"

#include "exporters/service_engine/request_file.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/date_tools.h"

#include <QFileInfo>

#include <exception>

TDayDecision DueExportDay(const TDayDecisionStore& store, TDateTime now) {
    const TDateTimeParts parts = SplitDateTime(now);
    const TDateTime today = TdtTools::Date(now);
    TDateTime last = store.LastExportedDay;
    if (last == 0)
        last = today - kNoLastDayBack;

    const bool beforeYesterday = last < today - 1;
    const bool catchUp = beforeYesterday && today - last < kCatchUpDays;
    const bool hourReached =
        parts.hour() > store.Hour || (parts.hour() == store.Hour && parts.minute() >= store.Minute);
    TDayDecision decision;
    if (catchUp || (hourReached && beforeYesterday)) {
        decision.Kind = TDayDecision::TKind::Due;
        decision.Day = last + 1;
    }
    return decision;
}

TDayDecision FindMissingDataRequest(const TDayDecisionStore& store, TDateTime today, const TDayDecisionLog& log) {
    TDayDecision decision;
    QString folder = store.ExportDir;
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = FindRequestFile(folder, store.StoreCode);
    if (path.isEmpty())
        return decision;

    try {
        // A line that names no past day can never be served, and a day asked twice is served once: such lines go,
        // so that they neither stand for another day nor hold the lines after them. One log line says how many,
        // whatever the file held.
        const TRequestLines sorted = SortOutRequestLines(ReadRequestLines(path), today);
        const QList<QByteArray>& lines = sorted.Days;
        if (sorted.Dropped > 0) {
            log(QStringLiteral("Pominięto wiersze pliku %1, które nie są dniem, który już minął, lub powtarzają "
                               "dzień: %2, pierwszy z nich „%3”")
                    .arg(EscapeForLog(QFileInfo(path).fileName(), 1000))
                    .arg(sorted.Dropped)
                    .arg(EscapeBytesForLog(sorted.FirstDropped, 80)));
            RewriteRequestFile(path, lines);
        }
        if (lines.isEmpty())
            return decision;
        decision.Kind = TDayDecision::TKind::Request;
        decision.Day = RequestLineDay(lines.front());
        decision.RequestPath = path;
        decision.RequestLine = lines.front();
    } catch (const ERequestFileTooBig& error) {
        log(EscapeForLog(QString::fromUtf8(error.what()), 1000));
        decision = {};
        decision.Kind = TDayDecision::TKind::RequestUnreadable;
    } catch (const std::exception&) {
        log(QStringLiteral("Błąd otwarcia pliku ") + EscapeForLog(path, 1000) +
            QStringLiteral("\nByć może plik jest używany przez inną aplikację."));
        decision = {};
        decision.Kind = TDayDecision::TKind::RequestUnreadable;
    }
    return decision;
}

TDayDecision DecideExportDay(const TDayDecisionStore& store, TDateTime now, const TDayDecisionLog& log) {
    const TDayDecision due = DueExportDay(store, now);
    if (due.Exports())
        return due;
    return FindMissingDataRequest(store, TdtTools::Date(now), log);
}
