// platform/system/service_host.h
#pragma once

#include <QString>

#include <atomic>
#include <functional>

// A program that runs as a service: in the foreground, under the service manager (a systemd unit of type
// "simple"), started once and stopped by SIGTERM (the manager's stop) or SIGINT (Ctrl+C when run by hand).
//
//     int main(int argc, char** argv) {
//         TMServiceApplication::BlockStopSignals();   // first, before any thread exists
//         TMyService service;                          // a TMService with its start and stop handlers
//         TMServiceApplication application;
//         return application.Run(service);
//     }
//
// The stop signals are taken by the host's own wait and never interrupt the program's threads: the stop handler
// runs on the thread that called Run, once, whatever signals follow.

// Exit statuses of TMServiceApplication::Run. Any status but 0 tells the service manager that the service
// failed, so its restart policy (Restart=on-failure) applies.
inline constexpr int kServiceExitStopped = 0;        // stopped on request
inline constexpr int kServiceExitStartRefused = 1;   // the start handler refused to start
inline constexpr int kServiceExitEndedByItself = 2;  // the service reported itself stopped (its work ended)

enum class TMServiceState { Stopped, Starting, Running, Stopping };

// One service: its name and its two handlers.
class TMService {
public:
    TMService();
    virtual ~TMService();
    TMService(const TMService&) = delete;
    TMService& operator=(const TMService&) = delete;

    // The service's name (one per database: "KolvanSrv_" + the database) and display name.
    QString Name;
    QString DisplayName;

    // Runs when the service starts; sets `started` true to run, false to refuse.
    std::function<void(TMService& sender, bool& started)> OnStart;
    // Runs when the service is to stop; sets `stopped` true when it has stopped.
    std::function<void(TMService& sender, bool& stopped)> OnStop;

    // Reports the service's state. Stopped while the service runs (its work ended by itself) ends the wait of
    // TMServiceApplication::Run, which then runs the stop handler and ends with kServiceExitEndedByItself.
    // Callable from any thread.
    void SetStatus(TMServiceState state);
    TMServiceState GetStatus() const { return state_.load(); }

private:
    friend class TMServiceApplication;
    std::atomic<TMServiceState> state_{TMServiceState::Stopped};
    std::atomic<int> wakeFd_{-1};  // the host's wake-up, while Run waits
};

// The service host of one process.
class TMServiceApplication {
public:
    // Blocks SIGTERM and SIGINT in the calling thread, and so in every thread it starts afterwards; the host's
    // wait takes them from there. Call it first in main, before any thread exists.
    static void BlockStopSignals();

    // Shown in the service manager's journal when the service cannot start.
    QString Title;

    // Runs the service in the foreground: the start handler; when it refused, kServiceExitStartRefused.
    // Otherwise waits for SIGTERM or SIGINT (then the stop handler, kServiceExitStopped) or for the service to
    // report itself stopped (then the stop handler, kServiceExitEndedByItself). The calling thread's stop
    // signals are blocked here too.
    int Run(TMService& service);

    // The signal that ended the last Run's wait (SIGTERM or SIGINT), 0 when the service stopped by itself.
    int GetStopSignal() const { return stopSignal_; }

private:
    int stopSignal_ = 0;
};
