// exporters/service_engine/clock.cpp
#include "exporters/service_engine/clock.h"

void TStopRequest::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_.store(true);
    }
    changed_.notify_all();
}

void TStopRequest::Reset() {
    std::lock_guard lock(mutex_);
    requested_.store(false);
}

bool TStopRequest::WaitFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, duration, [this] { return requested_.load(); });
}

TDateTime TSystemClock::Now() { return ::Now(); }

void TSystemClock::Sleep(std::chrono::milliseconds duration, TStopRequest& stop) { stop.WaitFor(duration); }

TServiceClock& SystemClock() {
    static TSystemClock clock;
    return clock;
}
