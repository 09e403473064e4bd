// exporters/store_window/service_tab.cpp
#include "exporters/store_window/service_tab.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kInfo = QStringLiteral("Info");

// A handler's error is shown, never passed into the event loop.
template <class F>
void Guarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
    }
}

// The hourglass while the window waits for the service manager.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

QString KolvanServiceName(const QString& database) {
    return QStringLiteral("KOLVANSrv_") + database;
}

QStringList KolvanServiceCommandLine(const QString& program, const QString& database, const QString& user,
                                     int delaySeconds) {
    QStringList line{program, QStringLiteral("-BAZA=") + database, QStringLiteral("-IDENT=") + user,
                     QStringLiteral("-srv")};
    if (delaySeconds > 0)
        line << QStringLiteral("-PIERWSZE_POLACZENIE_PO_N_s=") + QString::number(delaySeconds);
    return line;
}

TServiceTab::TServiceTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TSUsluga"));
    auto* layout = new QGridLayout(this);
    LblNazwaUsl = new QLabel(QStringLiteral("Nazwa usługi:"), this);
    LblNazwaUsl->setObjectName(QStringLiteral("LblNazwaUsl"));
    LblNazwaUslugi = new QLabel(this);
    LblNazwaUslugi->setObjectName(QStringLiteral("LblNazwaUslugi"));
    Label5 = new QLabel(QStringLiteral("Opóźnienie startu po uruchomieniu usługi:"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    SpOpoznienieUslugi = new QSpinBox(this);
    SpOpoznienieUslugi->setObjectName(QStringLiteral("SpOpoznienieUslugi"));
    SpOpoznienieUslugi->setRange(0, 1200);
    SpOpoznienieUslugi->setValue(60);
    LblOpoznienieSek = new QLabel(QStringLiteral("sekund"), this);
    LblOpoznienieSek->setObjectName(QStringLiteral("LblOpoznienieSek"));
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    BtnInstalacjaUslugi = button("BtnInstalacjaUslugi", "Instalacja usługi");
    BtnUsunUsluge = button("BtnUsunUsluge", "Usunięcie usługi");
    BtnUruchomUsluge = button("BtnUruchomUsluge", "Uruchomienie usługi");
    BtnZatrzymajUsluge = button("BtnZatrzymajUsluge", "Zatrzymanie usługi");
    BtnUsunUsluge->setEnabled(false);
    BtnUruchomUsluge->setEnabled(false);
    BtnZatrzymajUsluge->setEnabled(false);

    layout->addWidget(LblNazwaUsl, 0, 0);
    layout->addWidget(LblNazwaUslugi, 0, 1, 1, 2);
    layout->addWidget(Label5, 1, 0);
    layout->addWidget(SpOpoznienieUslugi, 1, 1);
    layout->addWidget(LblOpoznienieSek, 1, 2);
    layout->addWidget(BtnInstalacjaUslugi, 2, 0);
    layout->addWidget(BtnUsunUsluge, 3, 0);
    layout->addWidget(BtnUruchomUsluge, 4, 0);
    layout->addWidget(BtnZatrzymajUsluge, 5, 0);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);

    Control.WriteLog = [this](const QString& line) { Log(line); };
    connect(BtnInstalacjaUslugi, &QPushButton::clicked, this, [this] { Guarded([this] { BtnInstalacjaUslugiClick(); }); });
    connect(BtnUsunUsluge, &QPushButton::clicked, this, [this] { Guarded([this] { BtnUsunUslugeClick(); }); });
    connect(BtnUruchomUsluge, &QPushButton::clicked, this, [this] { Guarded([this] { BtnUruchomUslugeClick(); }); });
    connect(BtnZatrzymajUsluge, &QPushButton::clicked, this, [this] { Guarded([this] { BtnZatrzymajUslugeClick(); }); });
}

void TServiceTab::SetNames(const QString& database, const QString& user) {
    database_ = database;
    user_ = user;
    LblNazwaUslugi->setText(ServiceName());
}

void TServiceTab::SetServiceState(int state) {
    present_ = state != kServiceNotInstalled;
    if (!present_)
        return;
    BtnInstalacjaUslugi->setEnabled(false);
    BtnUsunUsluge->setEnabled(true);
    const bool running =
        state == kServiceStartPending || state == kServiceRunning || state == kServiceContinuePending;
    BtnUruchomUsluge->setEnabled(!running);
    BtnZatrzymajUsluge->setEnabled(running);
}

void TServiceTab::Log(const QString& line) {
    if (WriteLog)
        WriteLog(line);
}

void TServiceTab::Announce(const QString& text, bool log) {
    if (log)
        Log(text);
    TxTools::MsgBox(text, kInfo, MB_ICONINFORMATION);
}

void TServiceTab::SetPresent(bool present) {
    present_ = present;
    if (OnServicePresentChanged)
        OnServicePresentChanged(present);
}

void TServiceTab::BtnInstalacjaUslugiClick() {
    const QString name = ServiceName();
    if (!Control.InstallService(name, name,
                                KolvanServiceCommandLine(ProgramPath, database_, user_, SpOpoznienieUslugi->value()),
                                QStringLiteral("KOLVANSrv - ") + database_))
        return;
    BtnUsunUsluge->setEnabled(true);
    BtnUruchomUsluge->setEnabled(true);
    BtnInstalacjaUslugi->setEnabled(false);
    SetPresent(true);
    Announce(QStringLiteral("Usługa %1 została zainstalowana.").arg(name), true);
    // The service exports from now on: the window no longer starts with the session.
    if (Autostart.IsRegistered())
        Autostart.Unregister();
    if (OnAutostartGivesWay)
        OnAutostartGivesWay();
    BtnUruchomUsluge->setFocus();
}

void TServiceTab::BtnUsunUslugeClick() {
    const QString name = ServiceName();
    if (TxTools::MsgBox(QStringLiteral("Usunąć teraz usługę %1?").arg(name), QString(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // A service that cannot be stopped is not removed.
    if (!Control.StopNamedService(name, true))
        return;
    if (!Control.UninstallService(name)) {
        Announce(QStringLiteral("Usługa %1 nie została odinstalowana.").arg(name), true);
        return;
    }
    Announce(QStringLiteral("Usługa %1 została odinstalowana.").arg(name), true);
    BtnUsunUsluge->setEnabled(false);
    BtnZatrzymajUsluge->setEnabled(false);
    BtnUruchomUsluge->setEnabled(false);
    BtnInstalacjaUslugi->setEnabled(true);
    SetPresent(false);
}

void TServiceTab::BtnUruchomUslugeClick() {
    bool started = false;
    {
        WaitCursor wait;
        started = Control.StartNamedService(ServiceName());
    }
    if (!started) {
        Announce(QStringLiteral("Nie udało się uruchomić usługi: ") + ServiceName(), false);
        return;
    }
    BtnUruchomUsluge->setEnabled(false);
    BtnZatrzymajUsluge->setEnabled(true);
    BtnZatrzymajUsluge->setFocus();
    Announce(QStringLiteral("Uruchomiono usługę: ") + ServiceName(), false);
}

void TServiceTab::BtnZatrzymajUslugeClick() {
    bool stopped = false;
    {
        WaitCursor wait;
        stopped = Control.StopNamedService(ServiceName(), false);
    }
    if (!stopped) {
        Announce(QStringLiteral("Nie udało się zatrzymać usługi: ") + ServiceName(), false);
        return;
    }
    BtnUruchomUsluge->setEnabled(true);
    BtnZatrzymajUsluge->setEnabled(false);
    BtnUruchomUsluge->setFocus();
    Announce(QStringLiteral("Zatrzymano usługę: ") + ServiceName(), false);
}
