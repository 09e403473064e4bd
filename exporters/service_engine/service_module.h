// exporters/service_engine/service_module.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/service_log.h"
#include "platform/system/exe_version.h"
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
    // Called with each new worker before it starts, to give it other seams (tests).
    std::function<void(TKolvanServiceThread& worker)> OnWorkerCreated;

private:
    TServiceClock& clock_;
    QString database_;
    QString user_;
    int startDelay_ = kDefaultStartDelay;
    std::unique_ptr<TServiceLog> log_;
    std::unique_ptr<TKolvanServiceThread> worker_;
};

// The text as the system trims it: blanks and control characters off both ends.
QString TrimControl(const QString& text);
