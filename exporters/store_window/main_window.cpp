// exporters/store_window/main_window.cpp
#include "exporters/store_window/main_window.h"

#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/service_module.h"
#include "exporters/service_engine/text_helpers.h"
#include "exporters/shared_window/folder_picker.h"
#include "exporters/shared_window/form_bases.h"
#include "exporters/shared_window/ftp_progress_window.h"
#include "exporters/shared_window/settings_tabs.h"
#include "library/base/dialogs/progress_window.h"
#include "library/base/forms/login_dialog.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/exe_version.h"
#include "platform/system/file_lock.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>


#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace {

constexpr int kExporterApplication = 4;
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 561;
constexpr int kMessagesWidth = 700;
constexpr int kFtpWidth = 410;
constexpr int kStartTimerMs = 1000;
constexpr int kClosePauseMs = 500;

QString ServiceStateText(int state) {
    switch (state) {
    case 1: return QStringLiteral("Zatrzymana");
    case 2: return QStringLiteral("Trwa uruchamianie");
    case 3: return QStringLiteral("Trwa zatrzymywanie");
    case 4: return QStringLiteral("Uruchomiona");
    case 5: return QStringLiteral("Trwa wznawianie");
    case 6: return QStringLiteral("Trwa wstrzymywanie");
    case 7: return QStringLiteral("Wstrzymana");
    default: return QString();
    }
}

}  // namespace

Tfrm_main::Tfrm_main(const QStringList& items, const QString& folder, TServiceClock& clock)
    : clock_(clock), items_(items), folder_(folder) {
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("Kolvan"));
    setFont(ExporterFont());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TSEksport = new QWidget(PageControl);
    TSEksport->setObjectName(QStringLiteral("TSEksport"));
    auto* exportLayout = new QVBoxLayout(TSEksport);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    ExportPage = new TExportSettingsPage(TSEksport);
    ExportPage->setObjectName(QStringLiteral("ExportPage"));
    exportLayout->addWidget(ExportPage);
    MStatusButtonBar = new TMStatusButtonBar(TSEksport);
    MStatusButtonBar->setObjectName(QStringLiteral("MStatusButtonBar"));
    MStatusButtonBar->AddButton(QStringLiteral("Eksport"), QStringLiteral("Eksport"), QKeyCombination(Qt::Key_F2));
    MStatusButtonBar->AddButton(QStringLiteral("Konfig"), QStringLiteral("Zap. Konfig."),
                                QKeyCombination(Qt::AltModifier, Qt::Key_F2));
    MStatusButtonBar->AddButton(QStringLiteral("ZmienMagazyn"), QStringLiteral("Zmień magazyn"),
                                QKeyCombination(Qt::Key_F3))
        ->SetEnabled(false);
    MStatusButtonBar->AddButton(QStringLiteral("Wyjscie"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));
    MStatusButtonBar->SetHelpKey(QKeyCombination(Qt::Key_F1));
    MStatusButtonBar->OnButtonClick = [this](TMStatusButtonBar& sender, TMStatusButton& button, bool& handled) {
        StatBarButtonBarButtonClick(sender, button, handled);
    };
    exportLayout->addWidget(MStatusButtonBar);
    PageControl->addTab(TSEksport, QStringLiteral("Eksport"));

    TSFTP = new QWidget(PageControl);
    TSFTP->setObjectName(QStringLiteral("TSFTP"));
    auto* ftpLayout = new QVBoxLayout(TSFTP);
    ftpLayout->setContentsMargins(0, 0, 0, 0);
    FtpPage = new TFtpSettingsPage(TSFTP);
    FtpPage->setObjectName(QStringLiteral("FtpPage"));
    ftpLayout->addWidget(FtpPage);
    FtpPage->MStatusButtonBar1->OnButtonClick = [this](TMStatusButtonBar& sender, TMStatusButton& button,
                                                       bool& handled) {
        MStatusButtonBar1ButtonClick(sender, button, handled);
    };
    PageControl->addTab(TSFTP, QStringLiteral("FTP"));

    connect(ExportPage->CBIndywidualizacjaMagazynow, &QCheckBox::clicked, this,
            [this] { CBIndywidualizacjaMagazynowClick(); });
    connect(ExportPage->SBMagazyny, &QToolButton::clicked, this, [this] { SBMagazynyClick(); });
    connect(ExportPage->SBKatalogEksportu, &QToolButton::clicked, this, [this] { SBKatalogEksportuClick(); });
    connect(FtpPage->BtnTestPolaczenia, &QPushButton::clicked, this, [this] { TestFtpFromWindow(); });
    connect(ExportPage->CBAutoStart, &QCheckBox::toggled, this, [this](bool on) {
        if (AutostartChanged)
            AutostartChanged(on);
    });
    connect(ExportPage->BtnUstawDateOstEksp, &QPushButton::clicked, this, [this] { BtnUstawDateOstEkspClick(); });
    ExportPage->EdMagazyny->setEnabled(false);
    ExportPage->SBMagazyny->setEnabled(false);

    TSKomunikaty = new QWidget(PageControl);
    TSKomunikaty->setObjectName(QStringLiteral("TSKomunikaty"));
    auto* messagesLayout = new QVBoxLayout(TSKomunikaty);
    Memo = new QPlainTextEdit(TSKomunikaty);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    messagesLayout->addWidget(Memo);
    PageControl->addTab(TSKomunikaty, QStringLiteral("Komunikaty"));

    TSUsluga = new TServiceTab(PageControl);
    TSUsluga->ProgramPath = QCoreApplication::applicationFilePath();
    TSUsluga->WriteLog = [this](const QString& line) { WriteLog(line); };
    TSUsluga->OnServicePresentChanged = [this](bool present) { servicePresent_ = present; };
    TSUsluga->OnAutostartGivesWay = [this] {
        // The service starts with the system now: the window no longer does, in the box and in what is stored.
        const bool stored = session_ && session_->Konfiguracja().AutoStart != 0;
        ExportPage->CBAutoStart->setChecked(false);
        if (stored)
            SaveWindowConfig();
    };
    PageControl->addTab(TSUsluga, QStringLiteral("Usługa"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });

    tray_ = new TExporterTray(QStringLiteral("Kolvan"), this);
    connect(tray_->Komunikaty, &QAction::triggered, this, [this] { KomunikatyClick(); });
    connect(tray_->Przywroc, &QAction::triggered, this, [this] { PrzywrocClick(); });
    connect(tray_->Zakoczncz, &QAction::triggered, this, [this] { ZakocznczClick(); });

    log_ = std::make_unique<TExporterWindowLog>(folder_, QLatin1String(LogFileName), Memo, clock_);
    log_->OnWritten = [this] { tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1); };
    log_->OnBlink = [this] { tray_->SetBlinking(true); };

    // The starting state: nothing known, nothing scheduled, the tray's items off until the start decides.
    timer_.setInterval(TWindowCommandLine::kFirstTick);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
    tray_->Komunikaty->setEnabled(false);
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(false);

    Connect = ConnectExportSession;
    LockFolder = folder_;
    // Both choices go through the warehouse list window on the connection, in name order.
    const auto warehouseList = [this] {
        auto list = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, session_->Wykazy());
        list->UstawPoleSortowania(QStringLiteral("Nazwa"));
        list->UstawSortowanieRosnace(true);
        return list;
    };
    ChooseWarehouses = [this, warehouseList](const std::vector<TWarehouseEntry>&, TMacSetOfIntegers& chosen) {
        return session_ && session_->Wykazy() && warehouseList()->WybierzWiele(chosen, false, nullptr, false);
    };
    ChooseGridWarehouse = [this, warehouseList](const std::vector<TWarehouseEntry>&, int& id) {
        int row = 0;
        return session_ && session_->Wykazy() && warehouseList()->Wybierz(&row, &id);
    };
    SendWithProgress = [](const QString& path, TFtpResult& result, TKonfigFTP settings) {
        SendFileWithProgress(path, &result, std::move(settings));
    };
    PickFolder = [this](QString& chosen) { return ::PickFolder(this, chosen); };
    RunWithProgress = [](TORXKontekst* context, const std::function<void(TFmORXProgress*)>& work) {
        return UruchomZPostepem(context, false, nullptr, [&work](TFmORXProgress& window) { work(&window); });
    };
    ServiceState = [this](const QString& name) { return TSUsluga->Control.QueryServiceState(name); };
    IsAdministrator = [this] { return TSUsluga->Control.IsUserAdministrator(); };
    AutostartChanged = [this](bool on) { ApplyAutostart(on); };

    schedule_ = std::make_unique<TWindowSchedule>(settings_.MaxAttempts);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartTimerMs);
    connect(&startTimer_, &QTimer::timeout, this, [this] { StartTimerTimer(); });
    startTimer_.start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Tfrm_main::~Tfrm_main() {
    timer_.stop();
    // Destruction saves nothing: what was to be kept was saved when the connection was closed.
    session_.reset();
    tray_->UpdateTrayIcon(TExporterTray::Delete);
}

// --- start-up --------------------------------------------------------------------------------------------------

void Tfrm_main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_)
        FormShow();
}

void Tfrm_main::FormShow() {
    if (inTray_ || shownOnce_ || items_.size() >= 2) {
        shownOnce_ = true;
        return;
    }
    tray_->UpdateTrayIcon(TExporterTray::Add);
    closeAllowed_ = true;
    shownOnce_ = true;
    try {
        if (!ConnectOnShow()) {
            Terminate();
            return;
        }
        closeAllowed_ = false;
        setWindowTitle(QStringLiteral("Kolvan SFTP (%1)").arg(database_));
        PageControl->setCurrentWidget(TSEksport);
        MStatusButtonBar->setFocus();
    } catch (const std::exception& error) {
        closeAllowed_ = true;
        EMException::ShowExceptionNow(&error);
    }
    if (!session_)
        Terminate();
    else if (isVisible())
        activateWindow();
}

void Tfrm_main::StartTimerTimer() {
    if (started_)
        return;  // the command line is read once
    started_ = true;
    startTimer_.stop();
    timer_.stop();
    log_->Open();
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(true);
    if (items_.size() < 2) {
        inTray_ = false;
        unattended_ = false;
        return;
    }
    inTray_ = true;
    unattended_ = true;
    try {
        settings_ = ReadWindowCommandLine(items_);
        schedule_ = std::make_unique<TWindowSchedule>(settings_.MaxAttempts);
    } catch (const std::exception& error) {
        // Nothing is scheduled: the window stays, idle, for the user to see and close.
        EMException::ShowExceptionNow(&error);
        show();
        return;
    }
    if (settings_.Usage) {
        TxTools::MsgBox(QStringLiteral("Składnia: Kolvan Baza=NazwaBazy Ident=NazwaUzytkownika"),
                        QStringLiteral("Informacja"), MB_OK);
        Terminate();
        return;
    }
    database_ = settings_.Database;
    user_ = settings_.User;
    test_ = settings_.Test;
    const auto refuse = [this](const QString& box, const QString& line) {
        TxTools::MsgBox(box, windowTitle(), MB_OK);
        WriteLog(line);
        Terminate();
    };
    if (database_.isEmpty() || user_.isEmpty()) {
        if (test_) {
            show();  // idle, for the user to see and close
            return;
        }
        if (database_.isEmpty())
            refuse(QStringLiteral("Nie podano nazwy bazy"), QStringLiteral("Nie podano nazwy bazy."));
        else
            refuse(QStringLiteral("Nie podano nazwy użytkownika"), QStringLiteral("Nie podano nazwy użytkownika."));
        return;
    }
    setWindowTitle(QStringLiteral("Kolvan SFTP (%1)").arg(database_));
    WriteLog(QStringLiteral("Uruchomiono program"));
    WriteLog(QStringLiteral("Baza: ") + database_);
    WriteLog(QStringLiteral("Użytkownik: ") + user_);
    TSUsluga->SetNames(database_, user_);
    if (const int state = ServiceState(ServiceName()); state != 0) {
        // The service exports: the window stays as a panel, without a schedule, and closing it ends the program.
        ShowServiceState(state);
        show();
        return;
    }
    tray_->UpdateTrayIcon(TExporterTray::Add);
    hide();
    timer_.setInterval(TWindowCommandLine::kFirstTick);
    timer_.start();
}

void Tfrm_main::ShowServiceState(int state) {
    TSUsluga->SetServiceState(state);
    servicePresent_ = state != 0;
}

void Tfrm_main::ApplyAutostart(bool on) {
    try {
        if (on)
            TSUsluga->Autostart.Register({TSUsluga->ProgramPath, QStringLiteral("BAZA=") + database_,
                                          QStringLiteral("IDENT=") + user_});
        else
            TSUsluga->Autostart.Unregister();
    } catch (const std::exception& error) {
        // A box would hold up a check of the schedule; nobody would answer it.
        if (checking_ || !isVisible())
            WriteLog(EscapeForLog(QString::fromUtf8(error.what()), 1000), true);
        else
            EMException::ShowExceptionNow(&error);
    }
}

void Tfrm_main::SyncAutostart() {
    const bool on = ExportPage->CBAutoStart->isChecked();
    if (on != TSUsluga->Autostart.IsRegistered() && AutostartChanged)
        AutostartChanged(on);
}

// --- connection ------------------------------------------------------------------------------------------------

TExportConnection Tfrm_main::ConnectionSettings() {
    TExportConnection connection;
    connection.Database = database_;
    connection.User = user_;
    connection.Host = host_;
    connection.Port = port_;
    connection.Version = TMExeVersion::GetFileVersion();
    connection.ConfigFilePath = ::ConfigFilePath(QDir(folder_).filePath(QStringLiteral("kolvan")));
    connection.Log = [this](const QString& text) {
        // A manual export builds its file in a progress window's worker: the log belongs to this thread.
        if (QThread::currentThread() != thread())
            QMetaObject::invokeMethod(this, [this, text] { WriteLog(text, unattended_); },
                                      Qt::BlockingQueuedConnection);
        else
            WriteLog(text, unattended_);
    };
    connection.Clock = [this] { return clock_.Now(); };
    return connection;
}

void Tfrm_main::TakeSession(std::unique_ptr<TExportSession> session) {
    session_ = std::move(session);
    TKonfiguracja& config = session_->Konfiguracja();
    config.NazwaBazy = database_;
    config.NazwaUzytkownika = user_;
    TSUsluga->SetNames(database_, user_);
    configLoaded_ = true;
    WriteLog(QStringLiteral("Połączono się z bazą %1").arg(database_));
    changedDays_.clear();
    // The user of a shown window sees the writer's warnings in a box; the schedule's never wait for an answer:
    // they become blinking log lines and the schedule goes on.
    session_->SetBuildAlert([this](const QString& text, const QString& caption) {
        if (checking_ || !isVisible())
            WriteLog(text, true);
        else
            TxTools::MsgBox(text, caption, MB_OK);
    });
    if (keepControls_)
        return;  // the controls hold what is to be saved
    const QDate today = QDateFromDateTime(TdtTools::Date(clock_.Now()));
    ExportPage->DateTimePicker1->setDate(today);
    ExportPage->DateTimePicker2->setDate(today);
    ExportPage->CBIndywidualizacjaMagazynow->setChecked(config.IndywMag != 0);
    ExportPage->CBAutoStart->setEnabled(IsAdministrator());
    ConfigToControls();
    CBIndywidualizacjaMagazynowClick();
}

bool Tfrm_main::ConnectOnShow() {
    if (database_.isEmpty() && user_.isEmpty()) {
        // The names come from the login window; the window's own connection is made with them below.
        TORXBazaDanych login(kExporterApplication, TMExeVersion::GetFileVersion(), 0);
        if (!TFmORXLogowanie::Polacz(login, QStringLiteral("Kolvan"), QString(), QString()))
            return false;
        database_ = login.GetNazwaBazy();
        user_ = login.GetNazwaUzytkownika();
        // The window's connections go to the server the login reached.
        host_ = login.GetSerwer();
        port_ = login.GetPort();
        login.Odlacz();
    }
    std::unique_ptr<TExportSession> session = Connect(ConnectionSettings());
    if (!session)
        return false;
    TakeSession(std::move(session));
    SyncAutostart();
    const int state = ServiceState(ServiceName());
    ShowServiceState(state);
    if (servicePresent_)
        TxTools::MsgBox(QStringLiteral("Stan usługi %1: %2").arg(ServiceName(), ServiceStateText(state)),
                        QStringLiteral("Informacja"), MB_OK);
    return true;
}

bool Tfrm_main::ConnectWithoutWindow() {
    if (session_)
        DisconnectWindow();
    QString problem;
    std::unique_ptr<TExportSession> session;
    try {
        session = Connect(ConnectionSettings());
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
    }
    if (!session) {
        // Logged, and tried again at the next check: an unattended window never ends by itself.
        QString line = QStringLiteral("Nie udało się połączyć z bazą %1").arg(database_);
        if (!problem.isEmpty())
            line += QStringLiteral(": ") + problem;
        WriteLog(line, unattended_);
        return false;
    }
    TakeSession(std::move(session));
    return true;
}

void Tfrm_main::DisconnectWindow() {
    if (!session_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SaveSessionConfig();
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("Błąd zapisu konfiguracji: ") + EscapeForLog(QString::fromUtf8(error.what()), 1000),
                 unattended_);
    }
    QApplication::restoreOverrideCursor();
    session_.reset();
    WriteLog(QStringLiteral("Rozłączono się z bazą %1").arg(database_));
}

void Tfrm_main::TimerTimer() {
    // No tick overlaps another: the timer is off until this one ends.
    timer_.stop();
    if (timer_.interval() == TWindowCommandLine::kFirstTick) {
        timer_.setInterval(settings_.FirstConnectionDelayMs);
        timer_.start();
        return;
    }
    today_ = TdtTools::Date(clock_.Now());
    if (TakeScheduleLock() && ConnectWithoutWindow()) {
        checking_ = true;
        try {
            if (OnCheck)
                OnCheck(*this);
            else
                RunScheduleCheck();
        } catch (const std::exception& error) {
            WriteLog(EscapeForLog(QString::fromUtf8(error.what()), 1000), unattended_);
        }
        checking_ = false;
        DisconnectWindow();
    }
    ReleaseScheduleLock();
    timer_.setInterval(schedule_->AtRetryPeriod() ? settings_.RetryPeriodMs : settings_.CheckPeriodMs);
    timer_.start();
}

// --- log and tray ----------------------------------------------------------------------------------------------

void Tfrm_main::WriteLog(const QString& text, bool blink) { log_->Write(text, blink); }

void Tfrm_main::UpdateTrayItems() {
    tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1);
    tray_->Przywroc->setEnabled(true);
    tray_->Zakoczncz->setEnabled(true);
}

void Tfrm_main::KomunikatyClick() {
    tray_->Komunikaty->setEnabled(false);
    tray_->Przywroc->setEnabled(true);
    tray_->Zakoczncz->setEnabled(true);
    tray_->SetBlinking(false);
    PageControl->setCurrentWidget(TSKomunikaty);
    Memo->viewport()->update();
    inTray_ = false;
    show();
}

void Tfrm_main::PrzywrocClick() {
    // The schedule pauses while the window is open this way.
    inTray_ = false;
    timer_.stop();
    UpdateTrayItems();
    PageControl->setCurrentWidget(TSEksport);
    if (!session_)
        ConnectWithoutWindow();
    show();
    raise();
    activateWindow();
}

void Tfrm_main::ZakocznczClick() {
    if (TxTools::MsgBox(QStringLiteral("Czy rzeczywiście zamknąć program?"), QStringLiteral("UWAGA"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        Terminate();
}

void Tfrm_main::PageControlChange() {
    int width = kClientWidth;
    if (PageControl->currentWidget() == TSKomunikaty) {
        width = kMessagesWidth;
        tray_->SetBlinking(false);
    } else if (PageControl->currentWidget() && PageControl->currentWidget()->objectName() == QLatin1String("TSFTP")) {
        width = kFtpWidth;
    }
    setFixedSize(width, kClientHeight);
}

void Tfrm_main::StatBarButtonBarButtonClick(TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
    handled = true;
    if (PageControl->currentWidget() != TSEksport || inTray_)
        return;
    if (button.HasName(QStringLiteral("Wyjscie"))) {
        close();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (button.HasName(QStringLiteral("Konfig")))
            SaveWindowConfig();
        else if (button.HasName(QStringLiteral("ZmienMagazyn")))
            ZmienMagazynClick();
        else if (button.HasName(QStringLiteral("Eksport")))
            ExportRange();
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
    }
    QApplication::restoreOverrideCursor();
}

// --- closing ---------------------------------------------------------------------------------------------------

void Tfrm_main::Terminate() {
    terminateRequested_ = true;
    closeAllowed_ = true;
    timer_.stop();
    EndProgram();
}

void Tfrm_main::EndProgram() {
    terminateRequested_ = true;
    // Queued: the first show runs before the application's event loop, where a direct quit would be lost.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void Tfrm_main::HideInTray() {
    inTray_ = true;
    unattended_ = true;
    if (session_)
        DisconnectWindow();
    tray_->UpdateTrayIcon(TExporterTray::Add);
    hide();
    if (!timer_.isActive())
        timer_.start();  // a window never hidden before starts from the schedule's first tick
    UpdateTrayItems();
}

bool Tfrm_main::FormCloseQuery() {
    if (closeAllowed_ || servicePresent_) {
        timer_.stop();
        TStopRequest noStop;
        clock_.Sleep(std::chrono::milliseconds(kClosePauseMs), noStop);
        EndProgram();
        return true;
    }
    if (inTray_) {
        timer_.stop();
        EndProgram();
        return true;
    }
    HideInTray();
    return false;
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// --- settings --------------------------------------------------------------------------------------------------

namespace {

constexpr int kSent = 2;
constexpr int kSendFailed = 4;

const QString kGroupCaption = QStringLiteral("Zgoda na eksport i inne parametry");

QString DayKey(int magId) {
    return magId < 0 ? QStringLiteral("ParDataOstEksp") : QStringLiteral("ParDataOstEkspMag#%1").arg(magId);
}

// The record's lines by name, as the record itself holds them (the kept texts of refused values left aside).
QHash<QString, QString> OwnLines(TKonfiguracja& config) {
    const QHash<QString, QString> kept = std::exchange(config.KeptValues, {});
    QStringList lines;
    BuildConfigLines(config, lines);
    config.KeptValues = kept;
    QHash<QString, QString> byName;
    for (int i = 0; i < lines.size(); ++i)
        byName.insert(GetCfgLineName(lines, i), lines[i]);
    return byName;
}

}  // namespace

void Tfrm_main::ConfigToControls() {
    if (!session_)
        return;
    TKonfiguracja& config = session_->Konfiguracja();
    ShowStoreSettings();
    ExportPage->CBAutoStart->setChecked(config.AutoStart != 0);
    ExportPage->CBKonfigZPliku->setChecked(config.KonfigZPliku != 0);
    ExportPage->CBZapisKonfig->setCurrentIndex(config.ZapisKonfig >= 0 && config.ZapisKonfig <= 2 ? config.ZapisKonfig
                                                                                                : -1);
    config.EksportDir = ExchangeFolderWithoutSlash(config.EksportDir);
    ExportPage->EdKatalogWymiany->setText(config.EksportDir);
    ExportPage->CSGodzEdit->setValue(config.Godz);
    ExportPage->CSMinEdit->setValue(config.Min);
    FtpPage->ShowFtp(config.KonfigFTP);
}

void Tfrm_main::ControlsToConfig(TKonfiguracja& config) {
    const QHash<QString, QString> before = OwnLines(config);

    TZgody zgody{};
    QString code;
    QString serwisIT;
    ExportPage->TakeStoreValues(zgody, code, serwisIT);
    TParamEksportuWgMag* row = nullptr;
    if (ExportPage->CBIndywidualizacjaMagazynow->isChecked())
        row = config.StoreRow(config.GetGridStoreId());
    if (row) {
        row->Zgody = zgody;
        row->KodDVL = code;
        row->Serwis_IT = serwisIT;
    } else if (!ExportPage->CBIndywidualizacjaMagazynow->isChecked()) {
        config.Zgody = zgody;
        config.KodDVL = code;
        config.Serwis_IT = serwisIT;
    }
    config.IndywMag = ExportPage->CBIndywidualizacjaMagazynow->isChecked() ? 1 : 0;
    config.AutoStart = ExportPage->CBAutoStart->isChecked() ? 1 : 0;
    config.KonfigZPliku = ExportPage->CBKonfigZPliku->isChecked() ? 1 : 0;
    config.ZapisKonfig = ExportPage->CBZapisKonfig->currentIndex();
    config.EksportDir = ExchangeFolderWithoutSlash(ExportPage->EdKatalogWymiany->text());
    ExportPage->EdKatalogWymiany->setText(config.EksportDir);
    config.Godz = static_cast<quint16>(ExportPage->CSGodzEdit->value());
    config.Min = static_cast<quint16>(ExportPage->CSMinEdit->value());
    FtpPage->TakeFtp(config.KonfigFTP);
    config.KonfigFTP.LocalFolder = config.EksportDir;

    // A value the user changed replaces the stored text of a value refused at loading; the others keep theirs.
    const QHash<QString, QString> after = OwnLines(config);
    for (auto line = after.constBegin(); line != after.constEnd(); ++line) {
        if (before.value(line.key()) != line.value())
            config.KeptValues.remove(line.key());
    }
}

void Tfrm_main::KeepStoredDays(TKonfiguracja& config) {
    TORXBazaDanych* db = session_ ? session_->Database() : nullptr;
    if (!db)
        return;
    // What storage holds now: the service may have recorded days since this connection read them.
    const std::vector<TWarehouseEntry> all = config.GetAllStores();
    TKonfiguracja stored([all] { return all; }, folder_);
    TKolvanConfigStorage storage(stored, db, session_->ConfigFile());
    storage.LoadConfig();
    const auto keep = [&](const QString& key, int& day, int storedDay) {
        if (changedDays_.contains(key))
            return;
        day = storedDay;
        config.KeptValues.remove(key);
        if (const auto kept = stored.KeptValues.constFind(key); kept != stored.KeptValues.constEnd())
            config.KeptValues.insert(key, *kept);
    };
    keep(DayKey(-1), config.DataOstEksp, stored.DataOstEksp);
    for (const TWarehouseEntry& store : all) {
        TParamEksportuWgMag* row = config.StoreRow(store.Id);
        const TParamEksportuWgMag* storedRow = stored.StoreRow(store.Id);
        if (row && storedRow)
            keep(DayKey(store.Id), row->DataOstEksp, storedRow->DataOstEksp);
    }
}

void Tfrm_main::SaveSessionConfig() {
    TKonfiguracja& config = session_->Konfiguracja();
    ControlsToConfig(config);
    KeepStoredDays(config);
    session_->SaveConfig();
    // Saved to the file only: the database's row tells the next connection to read the file.
    if (config.ZapisKonfig == 2 && session_->Database())
        ReplaceReadFromFileFlagRow(*session_->Database(), QString::fromLatin1(kKolvanConfigGroup),
                                   config.KonfigZPliku);
    changedDays_.clear();
}

bool Tfrm_main::SaveWindowConfig() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool connectedHere = false;
    bool saved = false;
    try {
        if (!session_) {
            // The connection loads the stored configuration; what is saved is what the controls show.
            keepControls_ = true;
            connectedHere = ConnectWithoutWindow();
            keepControls_ = false;
        }
        if (session_) {
            SaveSessionConfig();
            saved = true;
        }
    } catch (const std::exception& error) {
        keepControls_ = false;
        WriteLog(QStringLiteral("Błąd zapisu konfiguracji: ") + EscapeForLog(QString::fromUtf8(error.what()), 1000),
                 unattended_);
    }
    if (connectedHere)
        DisconnectWindow();
    QApplication::restoreOverrideCursor();
    return saved;
}

void Tfrm_main::ShowStoreSettings() {
    if (!session_)
        return;
    const TKonfiguracja& config = session_->Konfiguracja();
    const TParamEksportuWgMag* row = nullptr;
    if (ExportPage->CBIndywidualizacjaMagazynow->isChecked())
        row = config.StoreRow(config.GetGridStoreId());
    if (row) {
        ExportPage->ShowStoreValues(row->Zgody, row->KodDVL, row->Serwis_IT, row->DataOstEksp);
        ExportPage->GBZgodaiInne->setTitle(kGroupCaption + QStringLiteral(" [") +
                                           config.GetStoreName(config.GetGridStoreId()) + QLatin1Char(']'));
    } else {
        ExportPage->ShowStoreValues(config.Zgody, config.KodDVL, config.Serwis_IT, config.DataOstEksp);
        ExportPage->GBZgodaiInne->setTitle(kGroupCaption);
    }
}

void Tfrm_main::ShowWarehouseSummary() {
    if (!session_)
        return;
    const TKonfiguracja& config = session_->Konfiguracja();
    const auto chosen = static_cast<int>(config.GetExportStores().size());
    const auto all = static_cast<int>(config.GetAllStores().size());
    QString text = QStringLiteral("<wszystkie>");
    if (ExportPage->CBIndywidualizacjaMagazynow->isChecked()) {
        if (chosen == 1)
            text = config.GetExportStores().front().Nazwa;
        else if (chosen != all)
            text = QStringLiteral("<%1 z %2>").arg(chosen).arg(all);
    }
    ExportPage->EdMagazyny->setText(text);
}

void Tfrm_main::CBIndywidualizacjaMagazynowClick() {
    const bool perStore = ExportPage->CBIndywidualizacjaMagazynow->isChecked();
    ExportPage->EdMagazyny->setEnabled(perStore);
    ExportPage->SBMagazyny->setEnabled(perStore);
    ShowWarehouseSummary();
    ShowStoreSettings();
    if (TMStatusButton* button = MStatusButtonBar->ButtonByName(QStringLiteral("ZmienMagazyn")))
        button->SetEnabled(perStore);
    if (!perStore && session_) {
        TKonfiguracja& config = session_->Konfiguracja();
        if (!config.GetExportStores().empty())
            config.SetCurrentStore(config.GetExportStores().front().Id);
    }
}

void Tfrm_main::SBMagazynyClick() {
    if (!session_)
        return;
    TKonfiguracja& config = session_->Konfiguracja();
    // Offered again while the accepted choice is empty: an export list needs a warehouse. Cancelling keeps the
    // list as it was.
    while (config.ChooseExportStores(ChooseWarehouses) && config.GetExportStores().empty())
        WriteLog(QStringLiteral("Nie Wybrano magazynów."));
    ShowWarehouseSummary();
}

void Tfrm_main::ZmienMagazynClick() {
    if (!session_)
        return;
    TKonfiguracja& config = session_->Konfiguracja();
    const std::vector<TWarehouseEntry>& stores = config.GetExportStores();
    int id = config.GetGridStoreId();
    if (ChooseGridWarehouse && ChooseGridWarehouse(stores, id)) {
        if (std::none_of(stores.begin(), stores.end(), [id](const TWarehouseEntry& e) { return e.Id == id; }) &&
            !stores.empty())
            id = stores.front().Id;
        config.SetGridStore(id);
    }
    ShowStoreSettings();
}

void Tfrm_main::BtnUstawDateOstEkspClick() {
    QDateEdit* picker = ExportPage->DataOstatniegoEksportu;
    if (!picker->isEnabled()) {
        ExportPage->BtnUstawDateOstEksp->setText(QStringLiteral("Zapisz"));
        picker->setEnabled(true);
        return;
    }
    ExportPage->BtnUstawDateOstEksp->setText(QStringLiteral("Ustaw"));
    picker->setEnabled(false);
    if (!session_ && !ConnectWithoutWindow())
        return;
    TKonfiguracja& config = session_->Konfiguracja();
    const int magId = ExportPage->CBIndywidualizacjaMagazynow->isChecked() ? config.GetGridStoreId() : -1;
    RecordWindowDay(magId, ExportPage->ShownLastDay());
}

void Tfrm_main::MStatusButtonBar1ButtonClick(TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
    handled = false;
    if (PageControl->currentWidget() != TSFTP || !button.HasName(QStringLiteral("Zapisz")))
        return;
    handled = true;
    SaveWindowConfig();
}

void Tfrm_main::RecordWindowDay(int magId, TDateTime day) {
    if (!session_)
        return;
    TKonfiguracja& config = session_->Konfiguracja();
    const int whole = static_cast<int>(TdtTools::Date(day));
    if (!config.SetLastExportedDay(magId, whole))
        return;
    changedDays_.insert(DayKey(magId));
    config.KeptValues.remove(DayKey(magId));
    const bool perStore = ExportPage->CBIndywidualizacjaMagazynow->isChecked();
    if ((magId < 0 && !perStore) || (perStore && magId == config.GetGridStoreId()))
        ExportPage->ShowLastDay(whole);
    SaveWindowConfig();
}

// --- export ----------------------------------------------------------------------------------------------------

TDailyFileSettings Tfrm_main::FileSettings(const TKonfiguracja& config, int magId) const {
    TDailyFileSettings settings;
    settings.EksportDir = config.EksportDir;
    settings.Wersja = TMExeVersion::GetFileVersion();
    const TParamEksportuWgMag* row = magId >= 0 ? config.StoreRow(magId) : nullptr;
    settings.MagId = row ? magId : -1;
    settings.KodSklepu = row ? row->KodDVL : config.KodDVL;
    settings.Zgody = row ? row->Zgody : config.Zgody;
    return settings;
}

QString Tfrm_main::BuildDayFile(int magId, TDateTime day, TDateTime today, bool withProgress, bool* opened) {
    if (opened)
        *opened = false;
    TKonfiguracja& config = session_->Konfiguracja();
    const TDailyFileSettings settings = FileSettings(config, magId);
    if (!config.CanRunStore(settings.MagId)) {
        WriteLog(QStringLiteral("Nieprawidłowa wartość w konfiguracji: sklep nie będzie eksportowany do czasu jej "
                                "poprawienia"),
                 unattended_);
        return {};
    }
    if (const QString problem = StoreCodeProblem(settings.KodSklepu, settings.MagId); !problem.isEmpty()) {
        WriteLog(problem, unattended_);
        return {};
    }
    if (!session_->OpenExportFile(day, settings))
        return {};
    if (opened)
        *opened = true;
    bool built = false;
    if (withProgress && RunWithProgress) {
        TFmORXProgress* shown = nullptr;
        session_->SetBuildProgress([&shown](int position, const QString& text) {
            if (!shown)
                return;
            if (position >= 0)
                shown->UstawPozycje(position);
            if (!text.isNull())
                shown->UstawTekst2(text);
        });
        RunWithProgress(session_->Wykazy(), [&](TFmORXProgress* window) {
            shown = window;
            if (window)
                window->UstawTekst1(QStringLiteral("Eksport dokumentów do FK"));
            built = session_->BuildExportFile(today);
        });
        session_->SetBuildProgress({});
    } else {
        built = session_->BuildExportFile(today);
    }
    return built ? session_->GetFilePath() : QString();
}

int Tfrm_main::SendDataFile(const QString& path, const QString& storeCode) {
    TKonfiguracja& config = session_->Konfiguracja();
    if (config.KonfigFTP.Server.isEmpty())
        return kSent;  // the file stays in the exchange folder and counts as exported
    TKonfigFTP ftp = BuildFtpSettings(config, storeCode);
    TFtpResult result;
    ResetFtpResult(result);
    try {
        if (unattended_ || !SendWithProgress)
            FtpSendFile(nullptr, path, result, std::move(ftp), [this](const QString& line) { WriteLog(line); });
        else
            SendWithProgress(path, result, std::move(ftp));
    } catch (const std::exception& error) {
        WriteLog(EscapeForLog(QString::fromUtf8(error.what()), 1000), unattended_);
        result.ResultCode = kFtpFailed;
    }
    const bool failed = result.ResultCode != kFtpDone;
    WriteLog(FtpOutcomeText(result, path), unattended_ && failed);
    if (result.RequestsFound > 0)
        WriteLog(FtpRequestsText(result), unattended_ && failed);
    return failed ? kSendFailed : kSent;
}

void Tfrm_main::TestFtpFromWindow() {
    TKonfigFTP ftp;
    FtpPage->TakeFtp(ftp);
    ftp.LocalFolder = ExchangeFolderWithoutSlash(ExportPage->EdKatalogWymiany->text());
    TFtpResult result;
    ResetFtpResult(result);
    try {
        FtpTestConnection(nullptr, result, std::move(ftp), [this](const QString& line) { WriteLog(line); });
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        WriteLog(QStringLiteral("UWAGA! ") +
                 (text.isEmpty() ? QStringLiteral("Blad podczas testu polaczenia") : EscapeForLog(text, 1000)));
        result.ResultCode = kFtpFailed;
    }
}

void Tfrm_main::SBKatalogEksportuClick() {
    QString folder = ExportPage->EdKatalogWymiany->text();
    if (PickFolder && PickFolder(folder))
        ExportPage->EdKatalogWymiany->setText(folder);
}

void Tfrm_main::ExportRange() {
    if (!session_ && !ConnectWithoutWindow())
        return;
    const TDateTime today = TdtTools::Date(clock_.Now());
    const int first = static_cast<int>(DateTimeFromQDate(ExportPage->DateTimePicker1->date()));
    const int last = static_cast<int>(DateTimeFromQDate(ExportPage->DateTimePicker2->date()));
    for (int day = first; day <= last && day < today; ++day) {
        TKonfiguracja& config = session_->Konfiguracja();
        // What the controls show when the day starts is what its files carry.
        ControlsToConfig(config);
        std::vector<int> stores;
        if (config.IndywMag == 1) {
            for (const TWarehouseEntry& store : config.GetExportStores())
                stores.push_back(store.Id);
        } else {
            stores.push_back(-1);
        }
        for (const int magId : stores) {
            if (magId >= 0)
                config.SetCurrentStore(magId);
            bool opened = false;
            const QString path = BuildDayFile(magId, day, today, true, &opened);
            if (path.isEmpty() && opened) {
                if (magId < 0)
                    return;  // a build that failed ends the manual export
                break;
            }
            if (path.isEmpty())
                continue;  // not opened: the next day, or the next store
            if (SendDataFile(path, FileSettings(config, magId).KodSklepu) != kSent) {
                if (magId < 0)
                    return;
                break;  // this day's other stores wait; the next day follows
            }
            RecordWindowDay(magId, day);
        }
    }
}

// --- schedule --------------------------------------------------------------------------------------------------

class Tfrm_main::TScheduleHost : public TScheduleWindow {
public:
    explicit TScheduleHost(Tfrm_main& window) : window_(window) {}
    QString BuildDayFile(const TScheduleStore& store, TDateTime day, TDateTime today) override {
        if (store.MagId >= 0)
            window_.session_->Konfiguracja().SetCurrentStore(store.MagId);
        return window_.BuildDayFile(store.MagId, day, today, false);
    }
    bool SendFile(const QString& path, const TScheduleStore& store) override {
        return window_.SendDataFile(path, store.StoreCode) == kSent;
    }
    void RecordDay(int magId, TDateTime day) override { window_.RecordWindowDay(magId, day); }
    void Log(const QString& text, bool news) override { window_.WriteLog(text, news && window_.unattended_); }
    void SetTrayItemsEnabled(bool enabled) override {
        window_.tray_->Przywroc->setEnabled(enabled);
        window_.tray_->Zakoczncz->setEnabled(enabled);
    }
    void ShowFinalFailure() override { window_.ShowFinalFailure(); }

private:
    Tfrm_main& window_;
};

std::vector<TScheduleStore> Tfrm_main::ScheduleStores(TKonfiguracja& config) {
    std::vector<int> ids;
    if (config.IndywMag == 1) {
        for (const TWarehouseEntry& store : config.GetExportStores())
            ids.push_back(store.Id);
    } else {
        ids.push_back(-1);
    }
    std::vector<TScheduleStore> stores;
    for (const int magId : ids) {
        const TDailyFileSettings settings = FileSettings(config, magId);
        TScheduleStore store;
        store.MagId = settings.MagId;
        store.StoreCode = settings.KodSklepu;
        store.Decision.LastExportedDay = config.GetLastExportedDay(store.MagId);
        store.Decision.Hour = config.Godz;
        store.Decision.Minute = config.Min;
        store.Decision.ExportDir = config.EksportDir;
        store.Decision.StoreCode = store.StoreCode;
        // A store that cannot run is never decided for: its request file is not even read.
        if (!config.CanRunStore(store.MagId) || !StoreCodeProblem(store.StoreCode, store.MagId).isEmpty())
            continue;
        stores.push_back(store);
    }
    return stores;
}

void Tfrm_main::RunScheduleCheck() {
    TKonfiguracja& config = session_->Konfiguracja();
    ControlsToConfig(config);
    if (!HoldFolderLock(folderLock_, config.EksportDir))
        return;
    idleReason_.clear();
    TScheduleHost host(*this);
    schedule_->Check(host, ScheduleStores(config), clock_.Now());
}

void Tfrm_main::ShowFinalFailure() {
    inTray_ = false;
    tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1);
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(true);
    PageControl->setCurrentWidget(TSKomunikaty);
    show();
    raise();
    activateWindow();
}

bool Tfrm_main::TakeScheduleLock() {
    if (const int state = ServiceState(ServiceName()); state != 0) {
        ScheduleIdle(QStringLiteral("Zainstalowano usługę %1: eksportuje usługa").arg(ServiceName()));
        return false;
    }
    return HoldFolderLock(programLock_, LockFolder);
}

bool Tfrm_main::HoldFolderLock(std::unique_ptr<TMFileLock>& lock, const QString& folder) {
    if (folder.isEmpty())
        return true;
    const QString path = QDir(folder).filePath(ExporterLockFileName(database_));
    // The program's folder and the export folder may be one.
    for (const TMFileLock* held : {programLock_.get(), folderLock_.get()}) {
        if (held && held->IsHeld() && QFileInfo(held->GetPath()).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return true;
    }
    auto next = std::make_unique<TMFileLock>(path);
    switch (next->Acquire()) {
    case TMFileLock::TResult::Acquired:
        lock = std::move(next);
        return true;
    case TMFileLock::TResult::Busy:
        ScheduleIdle(QStringLiteral("Bazę %1 eksportuje inny program (usługa): harmonogram okna czeka").arg(database_));
        return false;
    case TMFileLock::TResult::Failed:
        break;
    }
    // A folder where no lock can be taken (a missing export folder) is reported by the export itself.
    return true;
}

void Tfrm_main::ScheduleIdle(const QString& why) {
    if (idleReason_ == why)
        return;
    idleReason_ = why;
    WriteLog(why);
}

void Tfrm_main::ReleaseScheduleLock() {
    folderLock_.reset();
    programLock_.reset();
}
