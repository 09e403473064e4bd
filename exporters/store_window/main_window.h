// exporters/store_window/main_window.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/shared_window/tray.h"
#include "exporters/shared_window/window_schedule.h"
#include "exporters/shared_window/window_log.h"
#include "exporters/store_window/service_tab.h"
#include "exporters/shared_window/window_command_line.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TExportSettingsPage;
class TFmORXProgress;
class TFtpSettingsPage;
class TMFileLock;
class TORXKontekst;
class QPlainTextEdit;
class QTabWidget;
class TMStatusButton;
class TMStatusButtonBar;

// Kolvan's window when it does not run as a service. Started with fewer than two items it is shown, connects
// (with the login window when no names are known) and waits for the user; started with "BAZA=" and "IDENT=" it
// writes its start to "Kolvan.log", hides in the tray and runs the export schedule on its timer, unless the
// service of the database is installed: then it stays visible, idle, and the service exports. Closing the window
// hides it in the tray (the schedule runs); only "Zakończ" ends the program.
//
// Hidden, the window holds no database connection: every check connects and disconnects at its end. A check
// that cannot connect is logged (blinking) and waits for the next one: an unattended window never blocks on a
// box and never ends by itself.
class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* LogFileName = "Kolvan.log";

    // `items`: the command line after the program's name; the log goes to `folder` (the program's folder).
    Tfrm_main(const QStringList& items, const QString& folder, TServiceClock& clock = SystemClock());
    ~Tfrm_main() override;

    // --- seams -------------------------------------------------------------------------------------------------
    // The state of the database's service: 0 not installed, else 1..7 (stopped .. paused). The service page's
    // service manager unless set (tests point that manager at a fake one and a folder of their own).
    std::function<int(const QString& serviceName)> ServiceState;
    // Whether the user may change what starts with the system (the service page's manager unless set).
    std::function<bool()> IsAdministrator;
    // Connecting (ConnectExportSession unless set).
    TExportSessionFactory Connect;
    // The work of one check, with the connection held (between ConnectWithoutWindow and DisconnectWindow); the
    // schedule's own check unless set.
    std::function<void(Tfrm_main&)> OnCheck;
    // The choice of the export list (the warehouse list window in its mode of several marks unless set).
    TWarehouseChooser ChooseWarehouses;
    // The choice of the grid warehouse among the export list's (the warehouse list window unless set); false
    // when nothing was chosen.
    std::function<bool(const std::vector<TWarehouseEntry>& stores, int& id)> ChooseGridWarehouse;
    // A send the user watches, through the FTP progress window with "Przerwij" (SendFileWithProgress unless
    // set). Raises what the transfer raises.
    std::function<void(const QString& path, TFtpResult& result, TKonfigFTP settings)> SendWithProgress;
    // Runs a manual export's file build in the worker of a progress window (UruchomZPostepem unless set).
    std::function<bool(TORXKontekst* context, const std::function<void(TFmORXProgress*)>& work)> RunWithProgress;
    // Registers (true) or removes (false) the program's start with the user's session: called whenever
    // "Uruchamiaj program podczas startu systemu" changes, by the user or by a loaded configuration. The service
    // page's autostart entry ("BAZA=" and "IDENT=" with the window's names) unless set.
    std::function<void(bool on)> AutostartChanged;
    // The folder picker of the exchange folder: `folder` comes in as the edit's text and goes out as the choice;
    // false when the user cancelled (the folder picker dialog unless set).
    std::function<bool(QString& folder)> PickFolder;
    // The folder where a running exporter of the database holds its lock, besides the export folder (the
    // program's folder unless set).
    QString LockFolder;

    // --- start-up and connection -------------------------------------------------------------------------------
    void FormShow();
    // The command line (the start timer's one tick).
    void StartTimerTimer();
    // The first connection of an interactive start; false when none was made (the window then closes).
    bool ConnectOnShow();
    // (Re)connects with the window's names, without any box; false (logged) when the database cannot be reached.
    bool ConnectWithoutWindow();
    // Saves the configuration and disconnects.
    void DisconnectWindow();
    // One tick of the schedule's timer: the first tick waits for the first connection's delay, every other
    // one is a check.
    void TimerTimer();

    // --- settings ----------------------------------------------------------------------------------------------
    // The configuration of the connection into the controls, and back (which set of consents: the mode's).
    void ConfigToControls();
    void ControlsToConfig(TKonfiguracja& config);
    // Saves the controls where "Zapisuj konfigurację" says; without a connection it connects first, keeping what
    // the controls show. The last exported days are written only where the window changed them: the others
    // keep what storage holds now (a day the service recorded never moves back). False when nothing was saved.
    bool SaveWindowConfig();
    void ShowStoreSettings();
    void ShowWarehouseSummary();
    void CBIndywidualizacjaMagazynowClick();
    void SBMagazynyClick();
    void ZmienMagazynClick();
    void BtnUstawDateOstEkspClick();
    void MStatusButtonBar1ButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);

    // --- export ------------------------------------------------------------------------------------------------
    // The manual export of the pickers' range, day by day; days from today on are skipped.
    void ExportRange();
    // Sends a built file with the store's chain code: 2 sent (or kept with no server set), 4 failed.
    int SendDataFile(const QString& path, const QString& storeCode);
    // The connection test of the FTP page's (hidden) button.
    void TestFtpFromWindow();
    void SBKatalogEksportuClick();
    // The schedule's work of one check.
    void RunScheduleCheck();
    const TWindowSchedule& Schedule() const { return *schedule_; }

    // --- log and tray ------------------------------------------------------------------------------------------
    void WriteLog(const QString& text, bool blink = false);
    void KomunikatyClick();
    void PrzywrocClick();
    void ZakocznczClick();
    void PageControlChange();
    void StatBarButtonBarButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);

    // --- state -------------------------------------------------------------------------------------------------
    const TWindowCommandLine& Settings() const { return settings_; }
    const QString& DatabaseName() const { return database_; }
    const QString& UserName() const { return user_; }
    QString ServiceName() const { return KolvanServiceName(database_); }
    bool InTray() const { return inTray_; }
    bool Unattended() const { return unattended_; }
    bool CloseAllowed() const { return closeAllowed_; }
    bool ServicePresent() const { return servicePresent_; }
    bool ConfigurationLoaded() const { return configLoaded_; }
    // Whether the program was told to end.
    bool TerminateRequested() const { return terminateRequested_; }
    TExportSession* Session() const { return session_.get(); }
    TDateTime TodayOfCheck() const { return today_; }

    TExporterTray& Tray() { return *tray_; }
    TExporterWindowLog& Log() { return *log_; }
    QTimer& Timer() { return timer_; }
    QTabWidget* PageControl = nullptr;
    QWidget* TSEksport = nullptr;
    QWidget* TSKomunikaty = nullptr;
    QPlainTextEdit* Memo = nullptr;
    TMStatusButtonBar* MStatusButtonBar = nullptr;
    TExportSettingsPage* ExportPage = nullptr;
    QWidget* TSFTP = nullptr;
    TFtpSettingsPage* FtpPage = nullptr;
    // The page "Usługa": the service's name, its buttons, the service manager and the autostart entry.
    TServiceTab* TSUsluga = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool FormCloseQuery();
    void Terminate();
    // Ends the application's event loop.
    void EndProgram();
    void HideInTray();
    void UpdateTrayItems();
    // The state found by a start or a connection, on the service page and in the window's flag.
    void ShowServiceState(int state);
    // The autostart entry follows "Uruchamiaj program…"; a failure is shown, or logged while nobody watches.
    void ApplyAutostart(bool on);
    // After a first connection: the entry exists exactly when the box is ticked.
    void SyncAutostart();
    void TakeSession(std::unique_ptr<TExportSession> session);
    TExportConnection ConnectionSettings();
    class TScheduleHost;
    // The schedule's locks: none while a service of the database is installed or holds the lock.
    bool TakeScheduleLock();
    bool HoldFolderLock(std::unique_ptr<TMFileLock>& lock, const QString& folder);
    void ScheduleIdle(const QString& why);
    void ReleaseScheduleLock();
    std::vector<TScheduleStore> ScheduleStores(TKonfiguracja& config);
    TDailyFileSettings FileSettings(const TKonfiguracja& config, int magId) const;
    QString BuildDayFile(int magId, TDateTime day, TDateTime today, bool withProgress, bool* opened = nullptr);
    void RecordWindowDay(int magId, TDateTime day);
    void KeepStoredDays(TKonfiguracja& config);
    // The controls into the configuration, saved where it says (the days as KeepStoredDays leaves them).
    void SaveSessionConfig();
    void ShowFinalFailure();

    TServiceClock& clock_;
    QStringList items_;
    QString folder_;
    TWindowCommandLine settings_;
    QString database_;
    QString user_;
    QString host_;
    QString port_;
    bool test_ = false;
    bool unattended_ = false;
    bool inTray_ = false;
    bool closeAllowed_ = false;
    bool shownOnce_ = false;
    bool started_ = false;
    bool servicePresent_ = false;
    bool configLoaded_ = false;
    bool terminateRequested_ = false;
    TDateTime today_ = 0;
    bool keepControls_ = false;
    bool checking_ = false;         // a check of the schedule runs: no box may wait for an answer     // a connection made to save what the controls show
    QSet<QString> changedDays_;     // keys of the last exported days the window set since the last save
    QString idleReason_;            // why the schedule is idle, logged once
    std::unique_ptr<TMFileLock> programLock_;
    std::unique_ptr<TMFileLock> folderLock_;
    std::unique_ptr<TWindowSchedule> schedule_;

    std::unique_ptr<TExportSession> session_;
    std::unique_ptr<TExporterWindowLog> log_;
    TExporterTray* tray_ = nullptr;
    QTimer timer_;
    QTimer startTimer_;
};
