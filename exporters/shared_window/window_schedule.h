// exporters/shared_window/window_schedule.h
#pragma once

#include "exporters/service_engine/day_decision.h"
#include "platform/foundation/date_time.h"

#include <QString>

#include <vector>

// One store of a window's check: the warehouse (-1: the store as a whole), its chain code and what the day
// decision needs of it.
struct TScheduleStore {
    int MagId = -1;
    QString StoreCode;
    TDayDecisionStore Decision;
};

// What a check asks of the exporter window that runs it.
class TScheduleWindow {
public:
    virtual ~TScheduleWindow() = default;
    // Opens and builds the day's file of the store; its path, empty when it was not opened or not built (the
    // window has reported why).
    virtual QString BuildDayFile(const TScheduleStore& store, TDateTime day, TDateTime today) = 0;
    // Sends the file with the store's chain code; true when it went out (or, with no server set, stays in the
    // exchange folder).
    virtual bool SendFile(const QString& path, const TScheduleStore& store) = 0;
    // Records the day as the store's last exported day (the warehouse's in per-store mode) and saves.
    virtual void RecordDay(int magId, TDateTime day) = 0;
    // A line of the window's log; `news` lines blink the tray icon when nobody watches the window.
    virtual void Log(const QString& text, bool news) = 0;
    // The tray's "Przywróć" and "Zakończ" while a file goes out.
    virtual void SetTrayItemsEnabled(bool enabled) = 0;
    // The last allowed attempt failed: the window comes up on its messages.
    virtual void ShowFinalFailure() = 0;
};

// The export schedule of an exporter window, one check a tick: each store exports at most one day a check (the
// day decision shared with the service), a file that failed to go out waits and is sent again at the next
// checks, up to the maximum attempts, and the last failure is shown. Only one file waits at a time: while it
// waits, a check only tries it again; its name tells the day and the warehouse to record when it goes out.
class TWindowSchedule {
public:
    explicit TWindowSchedule(int maxAttempts) : maxAttempts_(maxAttempts) {}

    // One check at `now` over the stores (one entry without per-store mode), in their order.
    void Check(TScheduleWindow& window, const std::vector<TScheduleStore>& stores, TDateTime now);

    int FailedSends() const { return failedSends_; }
    const QString& WaitingFile() const { return waitingFile_; }
    // The timer runs at the retry period: from a failed send until a retry succeeds.
    bool AtRetryPeriod() const { return retryPeriod_; }

private:
    // Sends the file and records what it served; false when it did not go out.
    bool SendAndRecord(TScheduleWindow& window, const QString& path, const TScheduleStore& store, TDateTime day,
                       const QString& requestPath);
    void Retry(TScheduleWindow& window);
    void SendFailed(TScheduleWindow& window);

    const int maxAttempts_;
    int failedSends_ = 0;
    QString waitingFile_;
    QString waitingRequest_;  // the request file the waiting file serves; empty for a normal day
    TScheduleStore waitingStore_;
    TDateTime waitingDay_ = 0;
    bool retryPeriod_ = false;
};
