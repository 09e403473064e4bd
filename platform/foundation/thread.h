// platform/foundation/thread.h
#pragma once

#include "platform/foundation/exception.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One worker thread around a body procedure. SetAlive(true) runs the body in a new thread; SetAlive(false)
// asks it to end by setting the should-end flag, which the body polls (GetShouldEnd) at points where it may
// stop. An exception that leaves the body ends the worker and is kept as its exit error, to be shown by the
// thread that owns the worker (ShowExitError) rather than lost in the worker.
//
// The object must outlive its worker: the destructor asks the worker to end and waits for it.
class TMThread {
public:
    using TProcedure = std::function<void(TMThread& thread)>;

    TMThread() = default;
    explicit TMThread(TProcedure procedure) : OnProcedure(std::move(procedure)) {}
    ~TMThread();
    TMThread(const TMThread&) = delete;
    TMThread& operator=(const TMThread&) = delete;

    // The body; runs in the worker thread. Set it before SetAlive(true).
    TProcedure OnProcedure;

    // true: starts the worker unless it runs already (a finished run is joined first; the should-end flag and
    // the exit error of that run are cleared). false: asks a running worker to end; does not wait.
    void SetAlive(bool alive);
    // From SetAlive(true) until the body has returned or raised.
    bool GetAlive() const { return alive_.load(); }
    // Set by SetAlive(false); cleared when the worker is started again.
    bool GetShouldEnd() const { return shouldEnd_.load(); }

    // Waits until the worker has ended (at once when none runs). timeoutMs < 0 waits without limit. Returns
    // whether the worker has ended. Called from the worker itself it returns false without waiting.
    bool WaitFor(int timeoutMs = -1);

    // The exception that ended the last run, or none. A copy with the original's type when it was an
    // EMException (EMAbort included), otherwise an EMException with its message.
    const EMException* GetExitError() const;
    // When the last run ended by an exception: raise is false -> shows it (EMException::ShowExceptionNow;
    // the silent abort shows nothing), raise is true -> raises it in the calling thread. Returns whether there
    // was such an exception. The error stays kept.
    bool ShowExitError(bool raise = false);

    // The TMThread whose body runs in the calling thread, or none.
    static TMThread* Current();

private:
    void Run();
    void JoinFinished();

    std::thread worker_;
    std::atomic<bool> alive_{false};
    std::atomic<bool> shouldEnd_{false};
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    std::unique_ptr<EMException> exitError_;
};
