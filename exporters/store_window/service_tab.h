// exporters/store_window/service_tab.h
#pragma once

#include "platform/system/autostart.h"
#include "platform/system/service_control.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

// The name of Kolvan's service of a database. The service process calls itself "KolvanSrv_" + the database; the
// window installs, finds and controls it under this name.
QString KolvanServiceName(const QString& database);

// The service's command line: the program, "-BAZA=", "-IDENT=", "-srv" and, with a delay above 0,
// "-PIERWSZE_POLACZENIE_PO_N_s=" with the seconds. Each item is one argument of the service's process.
QStringList KolvanServiceCommandLine(const QString& program, const QString& database, const QString& user,
                                     int delaySeconds);

// The page "Usługa" of Kolvan's window: installs the database's service, removes, starts and stops it. The
// window gives it the names at each connection (SetNames) and the state it found (SetServiceState); the page
// tells the window when the service appeared or went (OnServicePresentChanged).
class TServiceTab : public QWidget {
    Q_OBJECT
public:
    explicit TServiceTab(QWidget* parent = nullptr);

    QLabel* LblNazwaUsl = nullptr;
    QLabel* LblNazwaUslugi = nullptr;
    QLabel* Label5 = nullptr;
    QSpinBox* SpOpoznienieUslugi = nullptr;
    QLabel* LblOpoznienieSek = nullptr;
    QPushButton* BtnInstalacjaUslugi = nullptr;
    QPushButton* BtnUsunUsluge = nullptr;
    QPushButton* BtnUruchomUsluge = nullptr;
    QPushButton* BtnZatrzymajUsluge = nullptr;

    // --- what the window sets ----------------------------------------------------------------------------------
    // The service manager (tests replace its seams) and the window's autostart entry.
    TMServiceControl Control;
    TMAutostart Autostart;
    // The program the service runs (this program's full path).
    QString ProgramPath;
    // The window's log, without blinking.
    std::function<void(const QString& line)> WriteLog;
    // After an installation, once the autostart entry has been removed: the window unticks CBAutoStart and saves
    // its configuration when ParAutoStart is set.
    std::function<void()> OnAutostartGivesWay;
    // The service was installed (true) or removed (false).
    std::function<void(bool present)> OnServicePresentChanged;

    // The configuration's database and user name; the service name follows and is shown.
    void SetNames(const QString& database, const QString& user);
    QString ServiceName() const { return KolvanServiceName(database_); }
    // The buttons after the window asked for the service's state (0: not installed).
    void SetServiceState(int state);
    bool ServicePresent() const { return present_; }

    // --- handlers (never throw) --------------------------------------------------------------------------------
    void BtnInstalacjaUslugiClick();
    void BtnUsunUslugeClick();
    void BtnUruchomUslugeClick();
    void BtnZatrzymajUslugeClick();

private:
    void Log(const QString& line);
    void Announce(const QString& text, bool log);
    void SetPresent(bool present);

    QString database_;
    QString user_;
    bool present_ = false;
};
