// exporters/head_office/main_window.h
#pragma once

#include "exporters/shared_window/window_command_line.h"
#include "exporters/head_office/head_office_configuration.h"
#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/daily_file.h"
#include "exporters/shared_window/tray.h"
#include "exporters/shared_window/window_log.h"
#include "exporters/shared_window/window_schedule.h"
#include "library/base/modules/root_module.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDmORXWDWykazy;
class TExportSettingsPage;
class TFtpSettingsPage;
class TMStatusButton;
class TMStatusButtonBar;
class TORXBazaDanych;

namespace morvan {

// One connection to the head office's database: the connection, its system data module and the daily file
// writer. Made for the work of a check or a command and freed right after it.
class TShopSession {
public:
    // None when the connection did not become active; raises what connecting raises.
    static std::unique_ptr<TShopSession> Open(const QString& database, const QString& user,
                                              const TDailyFileLog& log, const TDailyFileClock& clock);
    ~TShopSession();

    TORXBazaDanych& Database() { return *db_; }
    TDmORXWDWykazy* Wykazy() { return wykazy_.get(); }
    TDailyFileWriter& Writer() { return *writer_; }

private:
    TShopSession() = default;

    std::unique_ptr<TORXBazaDanych> db_;
    TORXModul<TDmORXWDWykazy> wykazy_;
    std::unique_ptr<TDailyFileWriter> writer_;
};

// Morvan's window. Started with fewer than two items it is shown, connects and waits for the user; started with
// "BAZA=" and "IDENT=" it writes its start to "Morvan.log", hides in the tray and runs the schedule on its timer.
// Closing the window hides it in the tray (the schedule runs); only "Zakończ" ends the program.
//
// Every check connects, lets the schedule export the due day of every shop with a usable chain code (each with
// its own request file), and disconnects. A shop without a usable code is skipped with a log line and never holds
// back the others. The head office's last exported day moves on once every shop of the check has sent the day;
// a shop that already sent it waits for the others. A check that cannot connect is logged (blinking) and the
// schedule goes on: an unattended window never blocks on a box and never ends by itself.
class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* LogFileName = "Morvan.log";

    Tfrm_main(const QStringList& items, const QString& folder, TServiceClock& clock = SystemClock());
    ~Tfrm_main() override;

    // --- start-up and connection -------------------------------------------------------------------------------
    void FormShow();
    void StartTimerTimer();
    bool ConnectWithoutWindow();
    void DisconnectWindow();
    void TimerTimer();

    // --- settings ----------------------------------------------------------------------------------------------
    void ConfigToControls();
    void ControlsToConfig();
    bool SaveWindowConfig();
    void BtnUstawDateOstEkspClick();
    void SBKodyDVLClick();

    // --- export ------------------------------------------------------------------------------------------------
    void ExportRange();
    void RunScheduleCheck();
    const TWindowSchedule& Schedule() const { return *schedule_; }

    // --- log and tray ------------------------------------------------------------------------------------------
    void WriteLog(const QString& text, bool blink = false);
    void KomunikatyClick();
    void PrzywrocClick();
    void ZakocznczClick();
    void StatBarButtonBarButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);

    // --- state -------------------------------------------------------------------------------------------------
    const TWindowCommandLine& Settings() const { return settings_; }
    bool InTray() const { return inTray_; }
    bool Unattended() const { return unattended_; }
    TKonfiguracja* Konfiguracja() { return config_.get(); }
    TExporterTray& Tray() { return *tray_; }
    QTimer& Timer() { return timer_; }

    QTabWidget* PageControl = nullptr;
    QWidget* TSEksport = nullptr;
    QWidget* TSFTP = nullptr;
    QWidget* TSKomunikaty = nullptr;
    TExportSettingsPage* ExportPage = nullptr;
    TFtpSettingsPage* FtpPage = nullptr;
    QToolButton* SBKodyDVL = nullptr;
    QPlainTextEdit* Memo = nullptr;
    TMStatusButtonBar* MStatusButtonBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class TScheduleHost;
    bool FormCloseQuery();
    void Terminate();
    void HideInTray();
    void UpdateTrayItems();
    void ShowFinalFailure();
    // The storage of the record on the connection of the moment.
    TConfigStorageCentrali Storage();
    std::vector<TScheduleStore> ScheduleStores();
    // The last day a shop sent in this run, never before the head office's last exported day.
    int ShopDay(int shopId) const;
    void RecordShopDay(const QString& storeCode, int shopId, TDateTime day);
    QString BuildShopFile(int shopId, const QString& code, TDateTime day, TDateTime today);
    bool SendShopFile(const QString& path, const QString& code);

    TServiceClock& clock_;
    QStringList items_;
    QString folder_;
    TWindowCommandLine settings_;
    QString database_;
    QString user_;
    bool test_ = false;
    bool unattended_ = false;
    bool inTray_ = false;
    bool closeAllowed_ = false;
    bool shownOnce_ = false;
    bool started_ = false;
    bool checking_ = false;
    std::vector<int> checkedShops_;  // the shops of the check that runs
    QHash<int, int> shopDays_;       // shop id -> the last day it sent in this run
    std::unique_ptr<TShopSession> session_;
    std::unique_ptr<TKonfiguracja> config_;
    std::unique_ptr<TWindowSchedule> schedule_;
    std::unique_ptr<TExporterWindowLog> log_;
    TExporterTray* tray_ = nullptr;
    QTimer timer_;
    QTimer startTimer_;
};

// The program: single instance "Morvan", the window, the message loop. The exit status of the process.
int MorvanMain(int argc, char** argv);

}  // namespace morvan
