// exporters/store_window/main_window.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/shared_window/tray.h"
#include "exporters/shared_window/window_log.h"
#include "exporters/store_window/window_command_line.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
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
    // The state of the database's service: 0 not installed, else 1..7 (stopped .. paused). Nothing installed
    // unless set.
    std::function<int(const QString& serviceName)> ServiceState;
    // Whether the user may change what starts with the system.
    std::function<bool()> IsAdministrator;
    // Connecting (ConnectExportSession unless set).
    TExportSessionFactory Connect;
    // The work of one check, with the connection held (between ConnectWithoutWindow and DisconnectWindow).
    std::function<void(Tfrm_main&)> OnCheck;
    // Saves the configuration before a disconnection. Nothing is saved unless set: the window must not write back
    // what it read (a day the service recorded meanwhile would move back).
    std::function<void(Tfrm_main&)> OnSaveConfig;
    // A status button of the "Eksport" page other than "Wyjscie", while the window is shown.
    std::function<void(Tfrm_main&, TMStatusButton&)> OnExportCommand;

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

    // --- log and tray ------------------------------------------------------------------------------------------
    void WriteLog(const QString& text, bool blink = false);
    void KomunikatyClick();
    void PrzywrocClick();
    void ZakocznczClick();
    void PageControlChange();
    void StatBarButtonBarButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);

    // --- state -------------------------------------------------------------------------------------------------
    const TKolvanWindowCommandLine& Settings() const { return settings_; }
    const QString& DatabaseName() const { return database_; }
    const QString& UserName() const { return user_; }
    QString ServiceName() const { return QStringLiteral("KOLVANSrv_") + database_; }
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
    QLabel* LblNazwaUslugi = nullptr;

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
    void ShowServiceState(int state);
    void TakeSession(std::unique_ptr<TExportSession> session);
    TExportConnection ConnectionSettings();

    TServiceClock& clock_;
    QStringList items_;
    QString folder_;
    TKolvanWindowCommandLine settings_;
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

    std::unique_ptr<TExportSession> session_;
    std::unique_ptr<TExporterWindowLog> log_;
    TExporterTray* tray_ = nullptr;
    QTimer timer_;
    QTimer startTimer_;
};
