// exporters/service_engine/export_worker.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/day_decision.h"
#include "exporters/service_engine/daily_file.h"
#include "exporters/service_engine/ftp_transfer.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/thread.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class TDmORXWDWykazy;
class TMExeVersion;
class TORXBazaDanych;

// What one connection to the store's database gives the export worker: the configuration read from its storage
// at connecting, the warehouses of the export list and the daily data file writer. Made on the worker's thread
// when it connects, freed there when it disconnects (which closes the connection).
class TExportSession {
public:
    virtual ~TExportSession() = default;

    virtual TKonfiguracja& Konfiguracja() = 0;
    // The warehouses of the export list, in list order.
    virtual std::vector<TWarehouseEntry> ExportStores() = 0;
    // Saves the configuration where its own setting says (file, database or both). Raises on a database error.
    virtual void SaveConfig() = 0;
    // Whether the connection to the database went away (a restart of the server, a broken network).
    virtual bool ConnectionLost() { return false; }

    // The writer's steps (TDailyFileWriter): name and create the file of the day, then build it.
    virtual bool OpenExportFile(TDateTime day, const TDailyFileSettings& settings) = 0;
    virtual QString GetFilePath() const = 0;
    virtual bool BuildExportFile(TDateTime today) = 0;

    // For a window, which opens list and progress windows on the connection and reads what storage holds now:
    // the connection, its system data module, the writer's progress reports and the .cfg file. None, nothing and
    // empty where the session has no database of its own.
    virtual TORXBazaDanych* Database() { return nullptr; }
    virtual TDmORXWDWykazy* Wykazy() { return nullptr; }
    virtual void SetBuildProgress(TDailyFileProgress) {}
    virtual void SetBuildAlert(TDailyFileAlert) {}
    virtual QString ConfigFile() const { return {}; }
};

// What the worker connects with.
struct TExportConnection {
    QString Database;
    QString User;
    QString Host;                                  // the server's host and port; empty: libpq's defaults
    QString Port;
    QString Version;                               // the program's version text
    QString ConfigFilePath;                        // the .cfg file beside the program
    std::function<void(const QString&)> Log;       // the worker's log
    std::function<TDateTime()> Clock;              // the worker's local date and time
};

// Connects and builds a session. Raises when connecting or building fails; none when the connection simply did
// not become active.
using TExportSessionFactory = std::function<std::unique_ptr<TExportSession>(const TExportConnection&)>;
// Sends one file (FtpSendFile).
using TExportSender = std::function<bool(TFtpProgressSink* progress, const QString& path, TFtpResult& result,
                                         TKonfigFTP settings, const TFtpLog& log)>;

// The parts of a daily data file's name "PSHD_<code>_HD0001_<yyyymmdd>_<hhnnss>[_Mag<id>].DAT".
struct TDataFileName {
    bool Ok = false;
    QString StoreCode;
    TDateTime Day = 0;
    int MagId = -1;  // -1: not a per-store file
};
TDataFileName ParseDataFileName(const QString& path);

// The export worker of the service: connects to the store's database, decides which day is due, has the daily
// data file written and sent, records the day, serves the central system's requests for missing days, retries
// files that failed to go out, and then sleeps until the configured hour and minute of the next day. In
// per-store mode every warehouse of the export list is a store of its own, with its own code and last day.
//
// The day: the one after the last exported day (none: 101 days back), exported at once while that day is before
// yesterday and less than 100 days back (catch-up), otherwise once the configured hour and minute have come and
// it is before yesterday. When neither holds, the store's request file names the day. A file that failed to go
// out is sent again every 600 seconds, at most 6 attempts in a row (4 for a request's file); whatever still waits
// at the next cycle's start is deleted and its day exported anew. A day is recorded only after its file went out
// (or, with no server set, once it stands in the export folder).
//
// A store without a usable chain code, or whose stored settings were refused, is not run at all: nothing is
// built, sent or fetched for it. A connection lost in the middle of a cycle ends the cycle like a failed
// connection: the worker connects again after the retry period and goes on with what is still due. At the first
// connection (and after a lost one) the files of days after the recorded day, which never went out, and the
// leftovers of builds that died are removed: those days are exported again.
//
// Time and sleeping go through the clock, connecting and sending through the two seams, so that the schedule can
// be driven by a test without waiting.
class TKolvanServiceThread {
public:
    using TLogEvent = std::function<void(const QString& text, int number)>;

    static constexpr int kConnectRetrySeconds = 60;
    static constexpr int kSendRetrySeconds = 600;
    static constexpr int kDataFileAttempts = 6;
    static constexpr int kRequestFileAttempts = 4;
    // The day decision's bounds (day_decision.h).
    static constexpr int kCatchUpDays = ::kCatchUpDays;
    static constexpr int kNoLastDayBack = ::kNoLastDayBack;
    // The daily wait starts with this pause when the cycle ends within the hour of the export, so that the same
    // minute does not start the next cycle.
    static constexpr int kSameHourPauseSeconds = 60;
    // With stored settings refused the hour of the export is unknown: the configuration is read again after this
    // pause instead of at that hour, so that a corrected value is taken the same day.
    static constexpr int kRefusedSettingsPauseSeconds = 3600;

    explicit TKolvanServiceThread(TServiceClock& clock = SystemClock());
    // Asks the worker to end and waits for it.
    ~TKolvanServiceThread();
    TKolvanServiceThread(const TKolvanServiceThread&) = delete;
    TKolvanServiceThread& operator=(const TKolvanServiceThread&) = delete;

    // Takes what the worker needs. Without a database name logs the hand-over message and answers false.
    bool InitExportThread(const QString& database, const QString& user, TLogEvent log, const TMExeVersion* version,
                          int startDelaySeconds);

    // Runs Execute on a thread of its own. An error that leaves Execute is logged and ends the worker.
    void Start();
    // Asks the worker to end: every wait ends at once; a connection attempt, a build or a transfer in progress
    // runs to its end first.
    void Terminate();
    bool GetTerminated() const { return stop_.IsRequested(); }
    // Waits until the worker has ended.
    void WaitFor();
    bool GetRunning() const { return thread_.GetAlive(); }
    // Called on the worker's thread when it has ended, on request or by itself.
    std::function<void()> OnTerminate;
    // Called after each connection with the configuration just read; false ends the worker (another exporter
    // works on the same store).
    std::function<bool(const TKonfiguracja& config)> OnConnected;

    // The daily cycle, until Terminate. Raises what a step could not handle (a database error outside the
    // writer), after disconnecting.
    void Execute();

    // The seams: the database session (ConnectExportSession by default) and the transfer (FtpSendFile).
    TExportSessionFactory Connect;
    TExportSender Send;
    // The configuration file the session reads and writes (the .cfg beside the program by default).
    QString ConfigFilePath;

    // Files that failed to go out and wait for their next attempt (full paths).
    QStringList GetFailedDataFiles() const;
    QStringList GetFailedRequestFiles() const;

private:
    struct TStore {
        int MagId = -1;  // -1: the store as a whole (not per-store mode)
        QString Name;
    };
    enum class TDecisionKind { Nothing, Due, Request, Pending };
    struct TDecision {
        TDecisionKind Kind = TDecisionKind::Nothing;
        TDateTime Day = 0;
        QString RequestPath;
        QByteArray RequestLine;
    };
    struct TFailedFile {
        QString Path;
        QString RequestPath;  // a request's file: the request file it serves
    };

    void Log(const QString& text);
    void SleepSeconds(int seconds);

    enum class TSendOutcome { Sent, Kept, Failed };  // Kept: no server set, the file stays in the folder

    void CleanFailedFiles();
    void RemoveUnsentFiles();
    // Whether the store may be exported at all (its code, its stored settings); logs why not.
    bool CanRun(const TStore& store);
    bool ConnectDatabase();
    void DisconnectDatabase() noexcept;
    // The cycle on one connection: the passes, the retries and the re-checks. A lost connection ends it early
    // (connectionLost_).
    void RunExports();
    void RunPasses();
    bool Pass();
    void Retries();
    bool ReCheck();
    void DailyWait(int hour, int minute, bool settingsRefused);

    bool PerStore();
    std::vector<TStore> Stores();
    void SelectStoreParameters(int magId);
    int LastExportedDay(int magId);
    void RecordDay(int magId, TDateTime day);
    TDecision Decide(const TStore& store, TDateTime now, bool forExport);
    bool DropMissingDataRequest(const QString& requestPath, TDateTime day);
    bool IsDatePending(TDateTime day, int magId) const;
    void ExportDay(const TStore& store, const TDecision& decision, TDateTime today);
    TSendOutcome SendExportFile(const QString& path, const QString& storeCode);

    TServiceClock& clock_;
    TStopRequest stop_;
    TMThread thread_;

    QString database_;
    QString user_;
    TLogEvent log_;
    const TMExeVersion* version_ = nullptr;
    int startDelay_ = 0;
    bool connectionLost_ = false;  // the last cycle ended because the database connection went away
    bool unsentRemoved_ = false;   // the unsent files of days not recorded are gone (at start, after a loss)

    std::unique_ptr<TExportSession> session_;
    // The current store's parameters.
    QString storeCode_;
    TZgody zgody_{};

    std::vector<TFailedFile> failedData_;
    std::vector<TFailedFile> failedRequests_;
    // Stores that cannot go on in this cycle (a file that cannot be written, a request file that cannot be read,
    // a file given up after its attempts): they wait for the next cycle instead of being tried again at once.
    std::set<int> blocked_;
    // Request files on the server whose failed download is logged already in this cycle.
    QStringList requestFailuresLogged_;
    mutable std::mutex failedMutex_;
};

// The worker's session on the store's database: the connection (application type 4), the system data module
// with its parameters, the list of all warehouses and the export list, the configuration loaded from its storage,
// and the daily data file writer.
std::unique_ptr<TExportSession> ConnectExportSession(const TExportConnection& connection);
