// exporters/service_engine/ftp_transfer.h
#pragma once

#include "platform/system/dial_up.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TMFtpClient;

// The FTP and dial-up settings of one transfer. Passed by value: each transfer works on its own copy.
struct TKonfigFTP {
    QString Server;                // host name or address of the FTP server; empty: nothing is sent
    QString User;
    QString Password;              // plain in memory; never logged
    int Port = 21;                 // only its low 16 bits are used
    int UseDefaultPort = 1;        // 0/1, for the settings window only
    int Passive = 1;               // non-zero: passive data connections
    QString RemoteFolder;          // receives the data file and holds the request files; empty: the login folder
    QString LocalFolder;           // where request files are stored (the callers set the export directory)
    QString RequestCode;           // the store's chain code, whose request file is "<code>_braki.dvl"; empty:
                                   // the request files of every store (the head office's sends)
    quint8 DialUp = 0;             // non-zero: make sure a dial-up connection is up before connecting
    quint8 UsePhoneBookFile = 0;   // for the settings window only
    QString PhoneBookFile;         // empty: the system's own phone book
    QString PhoneBookEntry;
    QString DialUpUser;
    QString DialUpPassword;        // never logged
    int ConnectTimeout = 30;       // seconds to reach the server, get its greeting and log in (0: 30)
    int TransferTimeout = 120;     // seconds a reply or a file transfer may stall before the send fails (0: 120)
    // The caller's stop request, for a caller without a progress window (the service): asked about once a
    // second in every step, also while the server is silent; true ends the transfer as stopped (100).
    std::function<bool()> StopRequested;
    // Request files whose failed download the caller has logged already in its current cycle: a new failure of
    // one of them is not logged again (it is still listed in TFtpResult::FailedRequests).
    QStringList RequestFailuresLogged;
};

// Outcomes of a transfer (TFtpResult::ResultCode).
inline constexpr int kFtpFailed = -1;          // failed; also the value while the transfer runs
inline constexpr int kFtpDone = 0;             // the file stands under its final name / the test found the folder
inline constexpr int kFtpStopped = 100;        // the user stopped it in the progress window
inline constexpr int kFtpNoRemoteFolder = -100;  // the connection test could not enter the remote folder
inline constexpr int kFtpNoServer = -2;        // no server is set: nothing was sent, the file stays where it is

// The outcome of one transfer, filled by the transfer and read by its caller.
struct TFtpResult {
    int RequestsFound = 0;       // request files of the store listed on the server
    int RequestsDownloaded = 0;  // of those, fetched into the local folder (and removed from the server)
    int ResultCode = kFtpFailed;
    // Request files of the store listed on the server but not fetched (refused by the server, too large, not
    // storable here). They stay on the server; a good upload still counts as done.
    QStringList FailedRequests;
};

// Before each transfer: counts 0, no failed requests, result code -1.
void ResetFtpResult(TFtpResult& result);

// What a send's result says, for the exporters' logs: the success (with or without the request files fetched),
// the user's stop, the missing remote folder, or a failure naming the file (`path` without its folder).
QString FtpOutcomeText(const TFtpResult& result, const QString& path);
// "Pobrano <fetched> z <found> plików z brakami".
QString FtpRequestsText(const TFtpResult& result);

// Kinds of TFtpProgressSink::PutMessage.
inline constexpr int kFtpMessageClosingError = 1;
inline constexpr int kFtpMessageNewRow = 101;
inline constexpr int kFtpMessageRowStatus = 102;

// What a transfer reports to the progress window that watches it. Every call comes from the transfer's thread
// and must hand its work over without waiting for the window.
class TFtpProgressSink {
public:
    virtual ~TFtpProgressSink() = default;
    // 101: a new row (operation, status); 102: the status of the last row (second text); 1: the closing error.
    virtual void PutMessage(const QString& first, const QString& second, int kind) = 0;
    // 0..100 shows the bar at that value; any other value hides it.
    virtual void SetProgress(int percent) = 0;
    // The user asked to stop.
    virtual bool ShouldStop() = 0;
    // The one-line state under the list ("Plik wysłano", "Operacja nie powiodła się"...).
    virtual void SetPanelCaption(const QString& caption) = 0;
    // Disables and hides the stop button "Przerwij".
    virtual void HideStopButton() = 0;
    // How long the finished list stays to be read before the transfer ends and the window closes itself.
    virtual int ClosingPauseMs() const { return 3000; }
};

// Where the transfer writes its log lines (why a send failed, a refused chain code); may be empty.
using TFtpLog = std::function<void(const QString& line)>;

// Uploads the local file into the remote folder under a temporary name of this attempt (UploadAttemptName),
// checks that the server holds all of it and renames it to its own name, then fetches the request files of the
// store into the local folder and removes them from the server. True when the result code is 0 at the end: the
// file stands whole under its own name, whatever became of the request files (see TFtpResult::FailedRequests).
// Without a server set nothing is sent: false, result code kFtpNoServer, and the log says so.
bool FtpSendFile(TFtpProgressSink* progress, const QString& localFilePath, TFtpResult& result, TKonfigFTP settings,
                 const TFtpLog& log = {});

// Connects, logs in and enters the remote folder. True when the result code is 0 at the end; -100 when the
// folder cannot be entered.
bool FtpTestConnection(TFtpProgressSink* progress, TFtpResult& result, TKonfigFTP settings,
                       const TFtpLog& log = {});

// A chain code goes into file names here and on the server: it must not hold a path separator, "..", a wildcard
// or a control character. The empty code is valid (it stands for every store).
bool IsValidChainCode(const QString& code);

// "<code>_braki.dvl"
QString RequestFileName(const QString& code);

// A remote name is a request file of the store only when it is exactly "<code>_braki.dvl", letter case aside;
// for the empty code, a request file of any store with a valid code.
bool IsRequestFileOf(const QString& remoteName, const QString& code);

// A remote name of its own for one upload attempt of `fileName`: "<fileName>.<process id>-<8 hex digits>.tmp".
// Two attempts never share it, so a late transfer of a killed process cannot empty the file of the next one.
QString UploadAttemptName(const QString& fileName);

// A remote name left by an earlier upload attempt of the file `fileName` (or of the same store's file of the same
// day, built at another second): its attempt name, or the plain "<name>.tmp" of older versions. Removed before
// the next upload of that file.
bool IsUploadAttemptOf(const QString& remoteName, const QString& fileName);

// The largest request file taken: a day a line, larger files are not requests.
inline constexpr qint64 kMaxRequestFileBytes = 64 * 1024;

// The percentage of a transfer: done x 100 / size, at most 100, truncated.
int TransferPercent(qint64 done, qint64 size);

// Adds the days of a fetched request file to the request file in the local folder, keeping the lines that still
// wait there first and in their order; every line is kept once (blank lines and spaces around a line aside).
// The fetched file is consumed. False (and both files as they were) when the files cannot be read or written,
// or the fetched file is larger than kMaxRequestFileBytes.
bool MergeRequestFile(const QString& fetchedPath, const QString& localPath);

// One transfer: created by FtpSendFile or FtpTestConnection on the caller's thread, run once, freed.
class TDmFtp {
public:
    TDmFtp(TFtpProgressSink* progress, TFtpResult& result, TKonfigFTP settings, TFtpLog log);
    ~TDmFtp();
    TDmFtp(const TDmFtp&) = delete;
    TDmFtp& operator=(const TDmFtp&) = delete;

    QString LocalFilePath;  // the data file to upload

    bool ConnectServer();
    bool DialUp();
    void HangUp();
    void DisconnectServer();
    void CancelTransfer();
    void ReportError(const QString& text);
    bool ChangeRemoteDir(const QString& folder);
    bool PutFile(const QString& localPath);
    bool GetFile(const QString& remoteName, const QString& localPath);
    bool RenameRemoteFile(const QString& oldName, const QString& newName);
    bool DeleteRemoteFile(const QString& name);
    void UploadFile();
    void DownloadRequests();
    bool TestConnect();
    // The client's progress: reports the percentage and answers false when the user asked to stop.
    bool FtpWork(qint64 done);

private:
    bool StopRequested() const;
    // The first setting that must not reach the control connection (CR, LF or NUL in it), or empty.
    QString UnsafeSetting() const;
    void RemoveStaleAttempts(const QString& fileName);
    bool RemoteSizeIs(const QString& remoteName, qint64 size);
    // Best effort: an attempt that did not complete leaves nothing behind while the connection lasts.
    void DiscardAttempt(const QString& remoteName);
    void RequestFailed(const QString& name);
    void Report(const QString& first, const QString& second, int kind);
    void Log(const QString& line);
    void ClientFailed(const std::exception& error);
    // Runs one transfer of the client (which calls BeginTransfer with the size it moves): the progress
    // bookkeeping ends however it ends, a failure is reported like every client failure and a stop request
    // cancels the transfer.
    bool RunTransfer(const std::function<void()>& work);
    void BeginTransfer(qint64 size);

    TFtpProgressSink* progress_;
    TFtpResult& result_;
    TKonfigFTP settings_;
    TFtpLog log_;
    std::unique_ptr<TMFtpClient> client_;
    bool connected_ = false;
    bool dialUpMadeHere_ = false;
    TMDialUpHandle dialUpHandle_ = 0;
    bool dialUpNotNeeded_ = false;
    int progressShown_ = -1;
    QString currentRemoteFolder_ = QStringLiteral("./");
    int downloadedCount_ = 0;
    bool transferring_ = false;
    qint64 transferSize_ = 0;
    QString lastError_;  // why the last client operation failed, for the log
    bool stopped_ = false;  // an operation ended on a stop request: nothing further is tried
};
