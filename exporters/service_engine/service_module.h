// exporters/service_engine/service_module.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/service_log.h"
#include "platform/system/exe_version.h"
#include "platform/system/file_lock.h"
#include "platform/system/service_host.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Kolvan as a service: reads the database and user name from its command line, keeps its log beside the
// program and runs the export worker, which does all the work. One service per database ("KolvanSrv_" and the
// database name).
class TKolvanSrv : public TMService {
public:
    static constexpr int kDefaultStartDelay = 30;

    // The worker sleeps and reads the time through `clock`.
    explicit TKolvanSrv(TServiceClock& clock = SystemClock());
    // Frees what a refused start left behind (a started service is freed by its stop handler).
    ~TKolvanSrv() override;

    // The program's version text for the worker.
    TMExeVersion ExeVersion;

    // Database name, user name and start delay from the command line: the packed block when it is there, else
    // the items BAZA=, IDENT= and PIERWSZE_POLACZENIE_PO_N_s= (also with "-" in front, any letter case; a later
    // item of a kind wins). Names the service "KolvanSrv_" + the database name. `commandLine` is the text after
    // the program's name; `parameters` its items one by one.
    void ParseServiceParameters(const QString& commandLine, const QStringList& parameters);
    // The packed block: -cpar "Baza=<database>;Id=<user>". False, with both outputs empty or as far as they were
    // read, when the block is missing or either name is empty.
    static bool FindPackedParameters(const QString& commandLine, QString& database, QString& user);

    // Opens the service log (beside the program unless LogPath says otherwise); raises when it cannot.
    void OpenServiceLog();
    // One line of the service log; the number is not used. Nothing while the log is closed.
    void WriteServiceLog(const QString& text, int number);

    // The start and stop handlers.
    void ServiceStart(TMService& sender, bool& started);
    void ServiceStop(TMService& sender, bool& stopped);
    // The worker has ended: the service reports itself stopped.
    void WorkerTerminated();

    const QString& GetDatabaseName() const { return database_; }
    const QString& GetUserName() const { return user_; }
    int GetStartDelay() const { return startDelay_; }

    // Where the log goes; empty: "KOLVAN_Srv.log" beside the program.
    QString LogPath;
    // Where the lock of the database is taken at the start; empty: beside the program (the export folder until
    // one is configured).
    QString LockFolder;
    // Called with each new worker before it starts, to give it other seams (tests).
    std::function<void(TKolvanServiceThread& worker)> OnWorkerCreated;

private:
    TServiceClock& clock_;
    QString database_;
    QString user_;
    int startDelay_ = kDefaultStartDelay;
    // One exporter per database: its lock beside the program from the start (the first connection's delay
    // included) and in the export folder once the configuration names it, both until the stop.
    bool HoldLock(std::unique_ptr<TMFileLock>& lock, const QString& folder);
    bool HoldExportFolderLock(const TKonfiguracja& config);

    std::unique_ptr<TServiceLog> log_;
    std::unique_ptr<TMFileLock> startLock_;
    std::unique_ptr<TMFileLock> folderLock_;
    std::unique_ptr<TKolvanServiceThread> worker_;
};

// The name of the file whose lock says that an exporter works on the database: every exporter of the database
// (the service, the window's schedule) takes it in the export folder before it exports, and in the program's
// folder from its start.
QString ExporterLockFileName(const QString& database);

// The text as the system trims it: blanks and control characters off both ends.
QString TrimControl(const QString& text);
