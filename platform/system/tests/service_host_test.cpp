// platform/system/tests/service_host_test.cpp
#include "platform/system/service_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace {

// A service whose start answers as told and which counts its handlers; `running` is fulfilled once started.
struct RecordingService : TMService {
    explicit RecordingService(bool answer) {
        OnStart = [this, answer](TMService&, bool& started) {
            ++starts;
            started = answer;
            if (answer)
                running.set_value();
        };
        OnStop = [this](TMService&, bool& stopped) {
            ++stops;
            stopped = true;
        };
    }
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::promise<void> running;
};

// Runs the host on a thread of its own, so a signal can be aimed at that thread alone.
struct HostThread {
    explicit HostThread(TMService& service) {
        thread = std::thread([this, &service] { status.set_value(application.Run(service)); });
    }
    ~HostThread() {
        if (thread.joinable())
            thread.join();
    }
    int result() { return status.get_future().get(); }

    TMServiceApplication application;
    std::promise<int> status;
    std::thread thread;
};

class StopSignal : public testing::TestWithParam<int> {};

TEST_P(StopSignal, RunsTheStopHandlerOnceAndEndsWithStatusZero) {
    RecordingService service(true);
    HostThread host(service);
    service.running.get_future().wait();
    pthread_kill(host.thread.native_handle(), GetParam());
    pthread_kill(host.thread.native_handle(), GetParam());  // a second signal changes nothing

    EXPECT_EQ(host.result(), kServiceExitStopped);
    EXPECT_EQ(host.application.GetStopSignal(), GetParam());
    EXPECT_EQ(service.stops.load(), 1);
    EXPECT_EQ(service.GetStatus(), TMServiceState::Stopped);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignal, testing::Values(SIGTERM, SIGINT));

TEST(ServiceHost, RefusedStartEndsWithAFailureStatusWithoutStopping) {
    RecordingService service(false);
    service.Name = "TestSrv";
    HostThread host(service);
    EXPECT_EQ(host.result(), kServiceExitStartRefused);
    EXPECT_EQ(service.starts.load(), 1);
    EXPECT_EQ(service.stops.load(), 0);
}

TEST(ServiceHost, ServiceThatStopsByItselfIsCleanedUpAndEndsWithAFailureStatus) {
    RecordingService service(true);
    HostThread host(service);
    service.running.get_future().wait();
    std::thread worker([&] { service.SetStatus(TMServiceState::Stopped); });
    worker.join();

    EXPECT_EQ(host.result(), kServiceExitEndedByItself);
    EXPECT_EQ(host.application.GetStopSignal(), 0);
    EXPECT_EQ(service.stops.load(), 1);
}

TEST(ServiceHost, StoppedReportedDuringTheStartIsNotLost) {
    TMService service;
    service.OnStart = [](TMService& self, bool& started) {
        self.SetStatus(TMServiceState::Stopped);
        started = true;
    };
    int stops = 0;
    service.OnStop = [&](TMService&, bool& stopped) { stopped = (++stops, true); };
    HostThread host(service);
    EXPECT_EQ(host.result(), kServiceExitEndedByItself);
    EXPECT_EQ(stops, 1);
}

}  // namespace
