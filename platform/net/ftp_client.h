// platform/net/ftp_client.h
#pragma once

#include "platform/foundation/exception.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Why an FTP operation failed: callers tell a refused login from a hung server or a stop request by it.
enum class TMFtpFailure {
    Connect,   // the server cannot be reached
    Login,     // the server refused the user name or the password
    TimedOut,  // the server stopped answering, or the data stalled, longer than the time-outs allow
    Stopped,   // the progress handler asked to stop
    Remote,    // the server refused a command (missing folder or file, no rights)
    Local,     // the local file cannot be read or written
};

// True when `text` holds CR, LF or NUL, which would split or cut an FTP command.
bool HasFtpLineBreak(const QString& text);

// A failed FTP operation. The message never carries the password.
class EMFtpError : public EMException {
public:
    EMFtpError(const QString& message, TMFtpFailure failure) : EMException(message), failure_(failure) {}

    TMFtpFailure Failure() const { return failure_; }

    std::unique_ptr<EMException> Clone() const override { return std::make_unique<EMFtpError>(*this); }
    [[noreturn]] void Raise() const override { throw EMFtpError(*this); }

private:
    TMFtpFailure failure_;
};

// Where and how to reach one FTP server. Time-outs of 0 or less take the defaults: a silent server must end
// an operation with TimedOut, never keep its thread for ever.
struct TMFtpSettings {
    QString Host;
    int Port = 21;  // 0 is 21
    QString User;
    QString Password;
    bool Passive = true;       // passive data connections; false: the server connects back (active mode)
    int ConnectTimeout = 30;   // seconds to reach the server, get its greeting and log in
    int TransferTimeout = 120; // seconds a reply or the data of a transfer may stall
};

inline constexpr int kFtpDefaultConnectTimeout = 30;
inline constexpr int kFtpDefaultTransferTimeout = 120;

// A plain FTP client for one thread: log in once, move into a folder, then transfer binary files there. Every
// failure raises EMFtpError. The connection stays open between operations until Disconnect or destruction.
class TMFtpClient {
public:
    // Reports the bytes done of the running transfer and its size (0 when unknown); answering false stops the
    // transfer with TMFtpFailure::Stopped. It is called on the thread that runs the operation, several times a
    // second even while the server is silent, so a flag that another thread sets stops a transfer promptly.
    using TProgress = std::function<bool(qint64 done, qint64 total)>;

    explicit TMFtpClient(TMFtpSettings settings);
    ~TMFtpClient();
    TMFtpClient(const TMFtpClient&) = delete;
    TMFtpClient& operator=(const TMFtpClient&) = delete;

    // Asked about once a second during every operation, also while the server is silent (connecting, waiting
    // for a reply, a stalled transfer); answering true ends the operation with TMFtpFailure::Stopped. It runs on
    // the operation's thread, so it reads a flag that another thread sets.
    using TStop = std::function<bool()>;

    void SetProgress(TProgress handler);
    void SetStop(TStop stop);

    // Connects and logs in; the current folder is the one the login leaves the client in. A host, user or
    // password holding CR, LF or NUL is refused (TMFtpFailure::Local) before anything is sent: on the control
    // connection it would end the command and start one of its own.
    void Connect();
    // Closes the connection; never raises.
    void Disconnect() noexcept;
    // Logged in and not disconnected since, as far as the client knows.
    bool Connected() const;

    // Makes `folder` current after checking that it exists (it is never created). A folder that does not start
    // with "/" is taken from the login folder; "" and "./" are the login folder.
    void ChangeDir(const QString& folder);
    QString CurrentDir() const;

    // The names in the current folder.
    QStringList List();
    // The server's size of a file in the current folder.
    qint64 Size(const QString& name);
    // Uploads a local file into the current folder under `remoteName`, replacing a file of that name.
    void Put(const QString& localPath, const QString& remoteName);
    // Downloads a file of the current folder into `localPath` (created or replaced); a failed download leaves
    // no local file behind. With `maxBytes` above 0, a file that grows past it is refused (TMFtpFailure::Local)
    // without reading the rest; the connection, which still carries the rest, is closed.
    void Get(const QString& remoteName, const QString& localPath, qint64 maxBytes = 0);
    void Rename(const QString& oldName, const QString& newName);
    void Delete(const QString& name);

private:
    class Session;
    std::unique_ptr<Session> session_;
};
