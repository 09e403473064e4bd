// platform/foundation/thread.cpp
#include "platform/foundation/thread.h"

#include <chrono>

namespace {

thread_local TMThread* currentThread = nullptr;

std::unique_ptr<EMException> keepException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EMException& e) {
        return e.Clone();
    } catch (const std::exception& e) {
        return std::make_unique<EMException>(QString::fromUtf8(e.what()));
    } catch (...) {
        return std::make_unique<EMException>(QStringLiteral("Nieznany błąd w wątku roboczym"));
    }
}

}  // namespace

TMThread::~TMThread() {
    shouldEnd_ = true;
    if (worker_.joinable()) {
        if (worker_.get_id() == std::this_thread::get_id())
            worker_.detach();  // the body destroys its own thread object: it cannot wait for itself
        else
            worker_.join();
    }
}

TMThread* TMThread::Current() { return currentThread; }

void TMThread::JoinFinished() {
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

void TMThread::SetAlive(bool alive) {
    if (!alive) {
        shouldEnd_ = true;
        return;
    }
    if (alive_)
        return;
    JoinFinished();
    {
        std::lock_guard lock(mutex_);
        exitError_.reset();
    }
    shouldEnd_ = false;
    alive_ = true;
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (...) {
        alive_ = false;
        throw;
    }
}

void TMThread::Run() {
    currentThread = this;
    std::unique_ptr<EMException> error;
    try {
        if (OnProcedure)
            OnProcedure(*this);
    } catch (...) {
        error = keepException(std::current_exception());
    }
    currentThread = nullptr;
    {
        std::lock_guard lock(mutex_);
        exitError_ = std::move(error);
        alive_ = false;
    }
    ended_.notify_all();
}

bool TMThread::WaitFor(int timeoutMs) {
    if (currentThread == this)
        return false;
    {
        std::unique_lock lock(mutex_);
        if (timeoutMs < 0)
            ended_.wait(lock, [this] { return !alive_.load(); });
        else if (!ended_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !alive_.load(); }))
            return false;
    }
    JoinFinished();
    return true;
}

const EMException* TMThread::GetExitError() const {
    std::lock_guard lock(mutex_);
    return exitError_.get();
}

bool TMThread::ShowExitError(bool raise) {
    std::unique_ptr<EMException> error;
    {
        std::lock_guard lock(mutex_);
        if (!exitError_)
            return false;
        error = exitError_->Clone();
    }
    if (raise)
        error->Raise();
    EMException::ShowExceptionNow(error.get());
    return true;
}
