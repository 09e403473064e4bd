// exporters/service_engine/day_decision.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Which day a store exports now: the one decision shared by every driver of the export (the service's worker,
// the store window's schedule, one day a tick, and the head office's schedule), so that they never disagree.
//
// The day is the one after the last exported day (none: 101 days back). It is due at once while the last
// exported day is before yesterday and less than 100 days back (catch-up), otherwise once the configured hour and
// minute have come and the last exported day is before yesterday. When neither holds, the store's waiting
// request file for missing days names the day.

inline constexpr int kCatchUpDays = 100;
inline constexpr int kNoLastDayBack = 101;

// What one store brings to the decision.
struct TDayDecisionStore {
    int LastExportedDay = 0;  // whole day; 0: none yet
    int Hour = 0;             // the configured hour and minute of the daily export
    int Minute = 0;
    QString ExportDir;        // the folder where the request file waits
    QString StoreCode;        // its request file is "<code>_braki.dvl"
};

struct TDayDecision {
    enum class TKind {
        Nothing,            // nothing to export now
        Due,                // the day after the last exported day
        Request,            // the first day of the store's request file
        RequestUnreadable,  // the request file could not be read: the store waits for the next check
    };
    TKind Kind = TKind::Nothing;
    TDateTime Day = 0;
    QString RequestPath;     // Request: the request file
    QByteArray RequestLine;  // Request: its line that names the day

    bool Exports() const { return Kind == TKind::Due || Kind == TKind::Request; }
};

using TDayDecisionLog = std::function<void(const QString& text)>;

// The day due by the last exported day and the hour alone, without looking for requests: Due or Nothing.
TDayDecision DueExportDay(const TDayDecisionStore& store, TDateTime now);

// The store's waiting request for a missing day. Lines that name no past day, or repeat a day, are dropped
// from the file with one log line (they are never exported); an empty file names nothing. A file that cannot
// be read is logged and answered with RequestUnreadable.
TDayDecision FindMissingDataRequest(const TDayDecisionStore& store, TDateTime today, const TDayDecisionLog& log);

// The whole decision: the due day, else the request's day.
TDayDecision DecideExportDay(const TDayDecisionStore& store, TDateTime now, const TDayDecisionLog& log);
