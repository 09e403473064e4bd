// exporters/shared_window/tests/window_test_clock.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "platform/foundation/date_time.h"

#include <QDateTime>

#include <chrono>

// A window's clock for tests: stands at a set moment, moves only by the sleeps asked of it (which take no time)
// and counts them.
class TWindowTestClock : public TServiceClock {
public:
    explicit TWindowTestClock(const QDateTime& at) : now_(DateTimeFromQDateTime(at)) {}
    TDateTime Now() override { return now_; }
    void Sleep(std::chrono::milliseconds duration, TStopRequest&) override {
        slept += duration;
        ++sleeps;
        now_ += double(duration.count()) / 86400000.0;
    }
    void Set(const QDateTime& at) { now_ = DateTimeFromQDateTime(at); }

    std::chrono::milliseconds slept{0};
    int sleeps = 0;

private:
    TDateTime now_;
};
