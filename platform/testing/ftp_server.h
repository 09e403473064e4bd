// platform/testing/ftp_server.h
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

// An FTP server on 127.0.0.1 for one test: Debian's pyftpdlib run by /usr/bin/python3 as a child process, on a
// port the system picks, serving one user with full rights on a root folder. It runs from construction until
// stop() or destruction. A client that logs in with another password than password() is refused; a test that
// needs the server to vanish mid-transfer calls stop(), and start() brings it back on the same port.
// Failures to start raise std::runtime_error.
class TestFtpServer {
public:
    // How the server misbehaves, for tests of a client that must not trust it.
    enum class Fault {
        None,
        // Every upload and download is accepted and then hangs: no data moves, no reply comes.
        StallTransfers,
        // Every upload is answered as complete but only its first TruncatedUploadBytes bytes are stored.
        TruncateUploads,
    };
    static constexpr int TruncatedUploadBytes = 8;

    // Serves a new temporary folder that is removed with the server.
    TestFtpServer();
    explicit TestFtpServer(Fault fault);
    // Serves `root`, which must exist.
    explicit TestFtpServer(const QString& root, const QString& user = DefaultUser,
                           const QString& password = DefaultPassword);
    ~TestFtpServer();
    TestFtpServer(const TestFtpServer&) = delete;
    TestFtpServer& operator=(const TestFtpServer&) = delete;

    static constexpr const char* DefaultUser = "orx";
    static constexpr const char* DefaultPassword = "orx-secret";

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString root() const { return root_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    // "ftp://127.0.0.1:<port>/" followed by `path` (a path under the root, without a leading "/").
    QString url(const QString& path = {}) const;

    bool running() const { return pid_ > 0; }
    // With Fault::StallTransfers: waits until a transfer hangs on the server; false when `limit` passed first.
    bool waitForStalledTransfer(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    // Stops the server and waits for it to end. Connections are cut; nothing listens on port() afterwards.
    void stop();
    // Starts the stopped server again, on its old port.
    void start();

private:
    std::unique_ptr<QTemporaryDir> ownRoot_;
    Fault fault_ = Fault::None;
    QTemporaryDir markers_;  // outside the served root, so that a listing never shows them
    QString root_;
    QString user_;
    QString password_;
    int port_ = 0;
    pid_t pid_ = -1;
    int keepAlive_ = -1;  // the server's standard input; it ends itself when this closes
};

// A server that accepts TCP connections on 127.0.0.1 and never sends a byte, for time-out tests. Accepted
// connections stay open until stop() or destruction.
class TestSilentServer {
public:
    TestSilentServer();
    ~TestSilentServer();
    TestSilentServer(const TestSilentServer&) = delete;
    TestSilentServer& operator=(const TestSilentServer&) = delete;

    int port() const { return port_; }
    // "ftp://127.0.0.1:<port>/" followed by `path`.
    QString url(const QString& path = {}) const;
    // How many connections it has accepted so far.
    int acceptedConnections() const;
    // Waits until it has accepted `count` connections; false when `limit` passed first.
    bool waitForConnections(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    // Closes the listener and every accepted connection.
    void stop();

private:
    void acceptLoop();

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable accepting_;
    std::vector<int> accepted_;
    int acceptedCount_ = 0;
};
