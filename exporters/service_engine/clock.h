// exporters/service_engine/clock.h
#pragma once

#include "platform/foundation/date_time.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A request to stop that a sleeping thread notices at once. Set by another thread (the service's stop handler),
// read and slept on by the worker.
class TStopRequest {
public:
    void Request();
    // Clears the request for a new run.
    void Reset();
    bool IsRequested() const { return requested_.load(); }
    // Waits for the duration or until the request is made; true when it is made.
    bool WaitFor(std::chrono::milliseconds duration);

private:
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
};

// The export worker's time: the local date and time, and its sleeps. The service runs on the system's clock; a
// test gives the worker a clock of its own that moves only when the worker sleeps, so that days of the schedule
// pass in milliseconds.
class TServiceClock {
public:
    virtual ~TServiceClock() = default;
    // The local date and time.
    virtual TDateTime Now() = 0;
    // Sleeps for the duration; a stop request ends the sleep early.
    virtual void Sleep(std::chrono::milliseconds duration, TStopRequest& stop) = 0;
};

// The system's clock.
class TSystemClock : public TServiceClock {
public:
    TDateTime Now() override;
    void Sleep(std::chrono::milliseconds duration, TStopRequest& stop) override;
};

// One system clock for every worker of the process.
TServiceClock& SystemClock();
