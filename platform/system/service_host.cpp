// platform/system/service_host.cpp
#include "platform/system/service_host.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// A file descriptor closed on every exit path.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void Journal(const QString& text) {
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

TMService::TMService() = default;
TMService::~TMService() = default;

void TMService::SetStatus(TMServiceState state) {
    state_.store(state);
    if (state != TMServiceState::Stopped)
        return;
    const int fd = wakeFd_.load();
    if (fd >= 0) {
        const std::uint64_t one = 1;
        // Nothing to do when it fails: the counter is already above zero, and the host wakes anyway.
        [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    }
}

void TMServiceApplication::BlockStopSignals() {
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TMServiceApplication::Run(TMService& service) {
    stopSignal_ = 0;
    BlockStopSignals();
    const sigset_t set = StopSignals();
    TFd signalFd(::signalfd(-1, &set, SFD_CLOEXEC));
    TFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (signalFd.get() < 0 || wake.get() < 0)
        throw std::runtime_error(std::string("service host: cannot wait for signals: ") + std::strerror(errno));

    service.wakeFd_.store(wake.get());
    struct TDetach {
        TMService& service;
        ~TDetach() { service.wakeFd_.store(-1); }
    } detach{service};

    service.state_.store(TMServiceState::Starting);
    bool started = false;
    if (service.OnStart)
        service.OnStart(service, started);
    if (!started) {
        service.state_.store(TMServiceState::Stopped);
        Journal(QStringLiteral("%1: usługa %2 nie została uruchomiona").arg(Title, service.Name));
        return kServiceExitStartRefused;
    }
    // The service may have reported itself stopped already during its start; the wake-up counter keeps that.
    TMServiceState expected = TMServiceState::Starting;
    service.state_.compare_exchange_strong(expected, TMServiceState::Running);

    bool endedByItself = false;
    for (;;) {
        pollfd fds[2] = {{signalFd.get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("service host: wait failed: ") + std::strerror(errno));
        }
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(signalFd.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                stopSignal_ = static_cast<int>(info.ssi_signo);
                break;
            }
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake.get(), &count, sizeof count);
            if (service.GetStatus() == TMServiceState::Stopped) {
                endedByItself = true;
                break;
            }
        }
    }

    service.state_.store(TMServiceState::Stopping);
    bool stopped = true;
    if (service.OnStop)
        service.OnStop(service, stopped);
    service.state_.store(TMServiceState::Stopped);
    return endedByItself ? kServiceExitEndedByItself : kServiceExitStopped;
}
