// platform/testing/ftp_server.cpp
#include "platform/testing/ftp_server.h"

#include "platform/testing/source_dir.h"

#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The interpreter Debian's python3-pyftpdlib is installed for; a python3 earlier on PATH may lack it.
constexpr const char* Python = "/usr/bin/python3";

[[noreturn]] void raiseSystemError(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

QString ftpUrl(int port, const QString& path) {
    return QStringLiteral("ftp://127.0.0.1:%1/%2").arg(port).arg(path);
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Waits up to `limit` for `pid` to end; true when it has ended and is reaped.
bool reap(pid_t pid, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) return true;
        if (Clock::now() >= deadline) return false;
        ::usleep(5000);
    }
}

// Reads the first line the child writes on `fd`; empty when the child closed it first or took too long.
std::string readFirstLine(int fd, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        line.append(buffer, static_cast<size_t>(n));
        if (const auto end = line.find('\n'); end != std::string::npos) return line.substr(0, end);
    }
}

}  // namespace

TestFtpServer::TestFtpServer() : TestFtpServer(Fault::None) {}

TestFtpServer::TestFtpServer(Fault fault) : ownRoot_(std::make_unique<QTemporaryDir>()), fault_(fault) {
    if (!ownRoot_->isValid() || !markers_.isValid())
        throw std::runtime_error("cannot create a temporary folder for the FTP server");
    root_ = ownRoot_->path();
    user_ = DefaultUser;
    password_ = DefaultPassword;
    start();
}

TestFtpServer::TestFtpServer(const QString& root, const QString& user, const QString& password)
    : root_(QFileInfo(root).absoluteFilePath()), user_(user), password_(password) {
    if (!QFileInfo(root_).isDir()) throw std::runtime_error("FTP server root is not a folder: " + root.toStdString());
    start();
}

TestFtpServer::~TestFtpServer() { stop(); }

QString TestFtpServer::url(const QString& path) const { return ftpUrl(port_, path); }

void TestFtpServer::start() {
    if (running()) return;
    const std::string script = (TestSourceDir() + "/platform/testing/ftp_server.py").toStdString();
    const std::string root = QFile::encodeName(root_).toStdString();
    const std::string user = user_.toStdString();
    const std::string password = password_.toStdString();
    const std::string port = std::to_string(port_);
    const std::string marker = QFile::encodeName(markers_.filePath(QStringLiteral("stalled"))).toStdString();
    const std::string keep = std::to_string(TruncatedUploadBytes);
    std::vector<const char*> argv = {Python, "-I", script.c_str(), "--root", root.c_str(), "--user", user.c_str(),
                                     "--password", password.c_str(), "--port", port.c_str()};
    if (fault_ == Fault::StallTransfers)
        argv.insert(argv.end(), {"--fault", "stall", "--marker", marker.c_str()});
    else if (fault_ == Fault::TruncateUploads)
        argv.insert(argv.end(), {"--fault", "truncate", "--keep", keep.c_str()});
    argv.push_back(nullptr);

    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) raiseSystemError("pipe");
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        raiseSystemError("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, Python, &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(input[1]);
        ::close(output[0]);
        errno = spawned;
        raiseSystemError(std::string("cannot start ") + Python);
    }
    pid_ = pid;
    keepAlive_ = input[1];

    const std::string line = readFirstLine(output[0], 30s);
    ::close(output[0]);
    bool ok = false;
    const int chosen = QString::fromStdString(line).trimmed().toInt(&ok);
    if (!ok || chosen <= 0) {
        stop();
        throw std::runtime_error("the test FTP server (" + script + ") did not start; is python3-pyftpdlib "
                                 "installed? Run scripts/setup. Its errors are above.");
    }
    port_ = chosen;
}

bool TestFtpServer::waitForStalledTransfer(std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    const QString marker = markers_.filePath(QStringLiteral("stalled"));
    while (!QFileInfo::exists(marker)) {
        if (Clock::now() >= deadline) return false;
        ::usleep(10000);
    }
    return true;
}

void TestFtpServer::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!reap(pid_, 10s)) {
            ::kill(pid_, SIGKILL);
            reap(pid_, 10s);
        }
        pid_ = -1;
    }
    closeFd(keepAlive_);
}

TestSilentServer::TestSilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) raiseSystemError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int wake[2];
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake, O_CLOEXEC) != 0) {
        const int error = errno;
        closeFd(listener_);
        errno = error;
        raiseSystemError("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { acceptLoop(); });
}

TestSilentServer::~TestSilentServer() { stop(); }

QString TestSilentServer::url(const QString& path) const { return ftpUrl(port_, path); }

int TestSilentServer::acceptedConnections() const {
    std::lock_guard lock(mutex_);
    return acceptedCount_;
}

bool TestSilentServer::waitForConnections(int count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return accepting_.wait_for(lock, limit, [&] { return acceptedCount_ >= count; });
}

void TestSilentServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                std::lock_guard lock(mutex_);
                accepted_.push_back(connection);
                ++acceptedCount_;
                accepting_.notify_all();
            }
        }
    }
}

void TestSilentServer::stop() {
    if (thread_.joinable()) {
        const char wake = 1;
        while (::write(wakeWrite_, &wake, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    closeFd(listener_);
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
    std::lock_guard lock(mutex_);
    for (int& connection : accepted_) closeFd(connection);
    accepted_.clear();
}
