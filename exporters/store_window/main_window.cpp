// exporters/store_window/main_window.cpp
#include "exporters/store_window/main_window.h"

#include "exporters/service_engine/configuration_storage.h"
#include "exporters/shared_window/form_bases.h"
#include "library/base/forms/login_dialog.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/system/exe_version.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <unistd.h>

#include <chrono>
#include <exception>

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
    LblNazwaUslugi = new QLabel(TSEksport);
    LblNazwaUslugi->setObjectName(QStringLiteral("LblNazwaUslugi"));
    exportLayout->addWidget(LblNazwaUslugi);
    exportLayout->addStretch();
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

    TSKomunikaty = new QWidget(PageControl);
    TSKomunikaty->setObjectName(QStringLiteral("TSKomunikaty"));
    auto* messagesLayout = new QVBoxLayout(TSKomunikaty);
    Memo = new QPlainTextEdit(TSKomunikaty);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    messagesLayout->addWidget(Memo);
    PageControl->addTab(TSKomunikaty, QStringLiteral("Komunikaty"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });

    tray_ = new TExporterTray(QStringLiteral("Kolvan"), this);
    connect(tray_->Komunikaty, &QAction::triggered, this, [this] { KomunikatyClick(); });
    connect(tray_->Przywroc, &QAction::triggered, this, [this] { PrzywrocClick(); });
    connect(tray_->Zakoczncz, &QAction::triggered, this, [this] { ZakocznczClick(); });

    log_ = std::make_unique<TExporterWindowLog>(folder_, QLatin1String(LogFileName), Memo, clock_);
    log_->OnWritten = [this] { tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1); };
    log_->OnBlink = [this] { tray_->SetBlinking(true); };

    // The starting state: nothing known, nothing scheduled, the tray's items off until the start decides.
    timer_.setInterval(TKolvanWindowCommandLine::kFirstTick);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
    tray_->Komunikaty->setEnabled(false);
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(false);

    Connect = ConnectExportSession;
    ServiceState = [](const QString&) { return 0; };
    IsAdministrator = [] { return geteuid() == 0; };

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
    LblNazwaUslugi->setText(ServiceName());
    if (ServiceState(ServiceName()) != 0) {
        // The service exports: the window stays as a panel, without a schedule, and closing it ends the program.
        servicePresent_ = true;
        show();
        return;
    }
    tray_->UpdateTrayIcon(TExporterTray::Add);
    hide();
    timer_.setInterval(TKolvanWindowCommandLine::kFirstTick);
    timer_.start();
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
    connection.Log = [this](const QString& text) { WriteLog(text, unattended_); };
    connection.Clock = [this] { return clock_.Now(); };
    return connection;
}

void Tfrm_main::TakeSession(std::unique_ptr<TExportSession> session) {
    session_ = std::move(session);
    TKonfiguracja& config = session_->Konfiguracja();
    config.NazwaBazy = database_;
    config.NazwaUzytkownika = user_;
    LblNazwaUslugi->setText(ServiceName());
    configLoaded_ = true;
    WriteLog(QStringLiteral("Połączono się z bazą %1").arg(database_));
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
    const int state = ServiceState(ServiceName());
    servicePresent_ = state != 0;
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
    if (OnSaveConfig) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            OnSaveConfig(*this);
        } catch (const std::exception& error) {
            WriteLog(QStringLiteral("Błąd zapisu konfiguracji: ") + QString::fromUtf8(error.what()), unattended_);
        }
        QApplication::restoreOverrideCursor();
    }
    session_.reset();
    WriteLog(QStringLiteral("Rozłączono się z bazą %1").arg(database_));
}

void Tfrm_main::TimerTimer() {
    // No tick overlaps another: the timer is off until this one ends.
    timer_.stop();
    if (timer_.interval() == TKolvanWindowCommandLine::kFirstTick) {
        timer_.setInterval(settings_.FirstConnectionDelayMs);
        timer_.start();
        return;
    }
    today_ = TdtTools::Date(clock_.Now());
    if (ConnectWithoutWindow()) {
        try {
            if (OnCheck)
                OnCheck(*this);
        } catch (const std::exception& error) {
            WriteLog(QString::fromUtf8(error.what()), unattended_);
        }
        DisconnectWindow();
    }
    timer_.setInterval(settings_.CheckPeriodMs);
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
    if (OnExportCommand)
        OnExportCommand(*this, button);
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
