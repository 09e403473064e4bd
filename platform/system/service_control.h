// platform/system/service_control.h
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Installs, removes, starts, stops and queries a service of the system's service manager (systemd): a service
// is a unit "<escaped name>.service" in the unit folder, of type "simple", enabled for the multi-user start,
// restarted on failure, run as root (the local system account). Every command goes through a command runner
// that can be replaced, so tests never reach the real manager.
//
// Errors are answered as the program's users know them: boxes (TxTools::MsgBox) with the texts of the service
// manager's error codes, log lines through WriteLog. Which code stands for which failure here:
//   5     not run by the administrator (root), or the unit folder refuses the write or the removal
//   87    a name the service manager cannot carry (longer than a unit name may be)
//   1060  no unit of that name
//   1073  the unit exists already
//   other the exit status of the service manager's command
//
// Where no service manager runs (a container, CI), the unit file in the unit folder alone tells whether a
// service is installed; such a service counts as stopped, and starting or stopping it fails.

// What a command gave: its exit status (-1 when it could not be run) and its standard output.
struct TMCommandResult {
    int ExitCode = -1;
    QString Output;
};

using TMCommandRunner = std::function<TMCommandResult(const QString& program, const QStringList& arguments)>;

// Service states, the values the callers store and compare.
inline constexpr int kServiceNotInstalled = 0;
inline constexpr int kServiceStopped = 1;
inline constexpr int kServiceStartPending = 2;
inline constexpr int kServiceStopPending = 3;
inline constexpr int kServiceRunning = 4;
inline constexpr int kServiceContinuePending = 5;
inline constexpr int kServicePausePending = 6;
inline constexpr int kServicePaused = 7;

// The unit name of a service name, escaped as the service manager escapes names (systemd-escape): "/" becomes
// "-", a leading "." and every byte of the UTF-8 form outside [A-Za-z0-9:_.] become "\xNN"; ".service" follows.
QString ServiceUnitName(const QString& serviceName);

// One word of a unit's command line, quoted so that the manager passes it to the program unchanged.
QString QuotedUnitWord(const QString& word);

// A text holds a character that a unit file cannot carry (a control character: a line break would start a new
// setting of the unit).
bool HasControlCharacter(const QString& text);

class TMServiceControl {
public:
    TMServiceControl();

    // --- what a test replaces ----------------------------------------------------------------------------------
    // Runs "systemctl" with its arguments (QProcess unless replaced).
    TMCommandRunner RunCommand;
    // Where unit files are installed ("/etc/systemd/system"; the folder ORX_SERVICE_UNIT_DIR names instead, where
    // the programs' tests keep their units, the manager then not asked).
    QString UnitFolder;
    // The administrator: the root user.
    std::function<bool()> IsRoot;
    // Whether the service manager runs (the system was started by systemd: "/run/systemd/system" exists, and no
    // ORX_SERVICE_UNIT_DIR is set).
    std::function<bool()> ManagerRunning;
    // The waits while a service starts or stops, and the clock that limits them (milliseconds).
    std::function<void(int ms)> Sleep;
    std::function<qint64()> TickCount;

    // Where log lines go (the window's log); nothing when empty.
    std::function<void(const QString& line)> WriteLog;

    // --- operations ----------------------------------------------------------------------------------------------
    // Installs and enables the service: `commandLine` is the program's full path and its items, `description`
    // the unit's description. The display name is the service name here (the manager has no other).
    bool InstallService(const QString& serviceName, const QString& displayName, const QStringList& commandLine,
                        const QString& description);
    // Disables the service and removes its unit.
    bool UninstallService(const QString& serviceName);
    // True when the service reached the running state.
    bool StartNamedService(const QString& serviceName);
    // True when the service is stopped; `quiet` leaves out the log line "Usługa została zatrzymana".
    bool StopNamedService(const QString& serviceName, bool quiet);
    // 1..7, 0 when not installed or when the manager does not answer. Names are compared exactly.
    int QueryServiceState(const QString& serviceName);
    bool IsUserAdministrator();

    // The text of the unit file the installation writes.
    static QString UnitFileText(const QStringList& commandLine, const QString& description);

    // The wait a starting or stopping service is given before the next look (systemd gives no hint).
    static constexpr int kWaitHintMs = 30000;
    // The limit of a stop.
    static constexpr int kStopLimitMs = 30000;

private:
    QString UnitPath(const QString& serviceName) const;
    bool UnitInstalled(const QString& serviceName) const;
    TMCommandResult Systemctl(const QStringList& arguments);
    // The state, or -1 after the manager failed to answer (with the code in `failure`).
    int ReadState(const QString& serviceName, int& failure);
    // Before a start or a stop: the state of an installed service, or -1 after the failure was shown (not the
    // administrator, no answer, not installed).
    int OpenService(const QString& serviceName);
    void Log(const QString& line);
    // The reporters: each shows the text of its code in a box.
    void CheckManagerHandle(int code);
    void CheckServiceHandle(int code);
    void ReportServiceError(int code);
    void ReportStartError(int code);
};
