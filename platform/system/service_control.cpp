// platform/system/service_control.cpp
#include "platform/system/service_control.h"

#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kAccessDenied = 5;
constexpr int kInvalidParameter = 87;
constexpr int kServiceDoesNotExist = 1060;
constexpr int kServiceExists = 1073;

// The longest unit name the manager accepts.
constexpr int kMaxUnitNameLength = 255;

const QString kSection = QStringLiteral("kolvan_service");
const QString kError = QStringLiteral("Błąd");

// A text of the service section, by its code; the last entry (code 0) serves every other code, with the code
// appended.
struct TCodeText {
    int code;
    const char* key;
    const char* text;
};

QString CodeText(const TCodeText* table, size_t size, int code) {
    for (size_t i = 0; i + 1 < size; ++i) {
        if (table[i].code == code)
            return TMLgTools::GetString(kSection, QString::fromUtf8(table[i].key), 0, QString::fromUtf8(table[i].text));
    }
    const TCodeText& other = table[size - 1];
    return TMLgTools::GetString(kSection, QString::fromUtf8(other.key), 0, QString::fromUtf8(other.text)) +
           QString::number(code);
}

template <size_t N>
void ShowCodeBox(const TCodeText (&table)[N], const char* captionKey, int code) {
    const QString caption = TMLgTools::GetString(kSection, QString::fromUtf8(captionKey), 0, kError);
    TxTools::MsgBox(CodeText(table, N, code), caption, MB_ICONERROR);
}

const TCodeText kManagerTexts[] = {
    {5, "TFOrxForErrorSCMblad", "Brak uprawnień do menadżera usług"},
    {1065, "TFOrxForErrorSCMblad_00001", "Podana baza danych nie istnieje"},
    {0, "TFOrxForErrorSCMblad_00002", "Nie udało się otworzyć menadżera usług, kod błędu: "},
};

const TCodeText kServiceHandleTexts[] = {
    {1060, "TFOrxForErrorSerblad", "Usługa o podanej nazwie nie istnieje -> kod błędu: 1060"},
    {0, "TFOrxForErrorSerblad_00001", "Błąd deinstalacji usługi, kod błędu: "},
};

const TCodeText kServiceErrorTexts[] = {
    {5, "TFOrxForErrorSerblad_00002", "Brak uprawnień do menadżera usług"},
    {1059, "TFOrxForErrorSerblad_00003", "Podano zależność usługi kolistej."},
    {1078, "TFOrxForErrorSerblad_00004",
     "Nazwa usługi jest już określona w menadżerze kontroli usług jako nazwa usługi lub inna wyświetlana nazwa."},
    {6, "TFOrxForErrorSerblad_00005", "Odwołanie do menadżera kontroli usług jest nieprawidłowe."},
    {87, "TFOrxForErrorSerblad_00006", "Określony parametr jest nieprawidłowy."},
    {1057, "TFOrxForErrorSerblad_00007",
     "Nazwa konta użytkownika określona w parametrze lpServiceStartName nie istnieje."},
    {1073, "TFOrxForErrorSerblad_00008", "Wybrana usługa znajduje się na liście usług."},
    {1072, "TFOrxForErrorSerblad_00009",
     "Zamknięcie instalatora zakończy odinstalowywanie usługi.\r\nThe specified service already exists in this "
     "database and has been marked for deletion."},
    {0, "TFOrxForErrorSerblad_00010", "Nie udało się zainstalować usługi, kod błędu: "},
};

const TCodeText kStartErrorTexts[] = {
    {5, "TFOrxForErrorSerblad_00011", "Brak uprawnień do uruchomienia usługi"},
    {1056, "TFOrxForErrorSerblad_00012", "Usługa jest już uruchomiona"},
    {1072, "TFOrxForErrorSerblad_00013", "Usługa jest w trakcie odinstalowywania"},
    {0, "TFOrxForErrorSerblad_00014", "Nie udało się uruchomić usługi: "},
};

// The installation's and the removal's own texts (not language texts).
QString InstallErrorText(int code) {
    static const struct {
        int code;
        const char* text;
    } texts[] = {
        {5, "Brak uprawnień do menadżera usług"},
        {6, "The handle to the specified service control manager database is invalid."},
        {87, "A parameter that was specified is invalid."},
        {1057, "The user account name specified in the lpServiceStartName parameter does not exist."},
        {1059, "A circular service dependency was specified."},
        {1072, "The specified service already exists in this database and has been marked for deletion."},
        {1073, "The specified service already exists in this database."},
        {1078,
         "The display name already exists in the service control manager database either as a service name or as "
         "another display name."},
    };
    for (const auto& t : texts) {
        if (t.code == code)
            return QString::fromUtf8(t.text);
    }
    return QStringLiteral("Nie udało się zainstalować usługi, kod błędu: ") + QString::number(code);
}

QString UninstallErrorText(int code) {
    switch (code) {
    case 5:
        return QStringLiteral("Brak uprawnień do menadżera usług");
    case 1060:
        return QStringLiteral("Usługa o podanej nazwie nie istnieje -> kod błędu: 1060");
    default:
        return QStringLiteral("Nie udało się odinstalować usługi, kod błędu: ") + QString::number(code);
    }
}

void ErrorBox(const QString& text) {
    TxTools::MsgBox(text, kError, MB_ICONERROR);
}

// The unit's settings are subject to the manager's "%" specifiers; a literal "%" is written twice.
QString NoSpecifiers(QString text) {
    return text.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// The manager's states as the service states: a frozen unit is the paused one.
int StateOf(const QString& loadState, const QString& activeState, const QString& freezerState) {
    if (loadState == QLatin1String("not-found") || loadState.isEmpty())
        return kServiceNotInstalled;
    if (freezerState == QLatin1String("frozen"))
        return kServicePaused;
    if (freezerState == QLatin1String("freezing"))
        return kServicePausePending;
    if (freezerState == QLatin1String("thawing"))
        return kServiceContinuePending;
    if (activeState == QLatin1String("active") || activeState == QLatin1String("reloading"))
        return kServiceRunning;
    if (activeState == QLatin1String("activating"))
        return kServiceStartPending;
    if (activeState == QLatin1String("deactivating"))
        return kServiceStopPending;
    return kServiceStopped;
}

// A name as a box may show it: its control characters as "?".
QString Printable(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

// A unit folder of a test's own (the programs' tests set ORX_SERVICE_UNIT_DIR): its units are none of the
// service manager's, so the manager is never asked about them.
QString UnitFolderOverride() {
    return qEnvironmentVariable("ORX_SERVICE_UNIT_DIR");
}

int ClampedWait(int waitHintMs) {
    return std::clamp(waitHintMs / 10, 1000, 10000);
}

}  // namespace

QString ServiceUnitName(const QString& serviceName) {
    const QByteArray bytes = serviceName.toUtf8();
    QString name;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
                           c == '_' || (c == '.' && i > 0);
        if (c == '/')
            name += QLatin1Char('-');
        else if (plain)
            name += QLatin1Char(static_cast<char>(c));
        else
            name += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
    }
    return name + QStringLiteral(".service");
}

QString QuotedUnitWord(const QString& word) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('$'))
            quoted += QLatin1Char('$');  // "$$" is a literal "$", not a variable of the environment
        quoted += c;
    }
    return NoSpecifiers(quoted + QLatin1Char('"'));
}

bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

TMServiceControl::TMServiceControl()
    : RunCommand([](const QString& program, const QStringList& arguments) {
          QProcess process;
          process.start(program, arguments);
          TMCommandResult result;
          if (!process.waitForStarted() || !process.waitForFinished(-1))
              return result;
          result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
          result.Output = QString::fromUtf8(process.readAllStandardOutput());
          return result;
      }),
      UnitFolder(UnitFolderOverride().isEmpty() ? QStringLiteral("/etc/systemd/system") : UnitFolderOverride()),
      IsRoot([] { return geteuid() == 0; }),
      ManagerRunning([] {
          return UnitFolderOverride().isEmpty() && QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
      }),
      Sleep([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      TickCount([] {
          static QElapsedTimer clock;
          if (!clock.isValid())
              clock.start();
          return clock.elapsed();
      }) {}

QString TMServiceControl::UnitFileText(const QStringList& commandLine, const QString& description) {
    QStringList words;
    for (const QString& item : commandLine)
        words << QuotedUnitWord(item);
    QString text;
    text += QStringLiteral("[Unit]\n");
    if (!description.isEmpty())
        text += QStringLiteral("Description=") + NoSpecifiers(description) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    text += QStringLiteral("[Service]\n");
    text += QStringLiteral("Type=simple\n");
    text += QStringLiteral("ExecStart=") + words.join(QLatin1Char(' ')) + QLatin1Char('\n');
    text += QStringLiteral("Restart=on-failure\n\n");
    text += QStringLiteral("[Install]\n");
    text += QStringLiteral("WantedBy=multi-user.target\n");
    return text;
}

QString TMServiceControl::UnitPath(const QString& serviceName) const {
    return QDir(UnitFolder).filePath(ServiceUnitName(serviceName));
}

bool TMServiceControl::UnitInstalled(const QString& serviceName) const {
    return QFileInfo(UnitPath(serviceName)).isFile();
}

TMCommandResult TMServiceControl::Systemctl(const QStringList& arguments) {
    return RunCommand(QStringLiteral("systemctl"), arguments);
}

void TMServiceControl::Log(const QString& line) {
    if (WriteLog)
        WriteLog(line);
}

void TMServiceControl::CheckManagerHandle(int code) {
    ShowCodeBox(kManagerTexts, "CMTxToolsMsgBoxbladc_str", code);
}

void TMServiceControl::CheckServiceHandle(int code) {
    ShowCodeBox(kServiceHandleTexts, "erTxToolsMsgBoxbladc_str", code);
}

void TMServiceControl::ReportServiceError(int code) {
    ShowCodeBox(kServiceErrorTexts, "erTxToolsMsgBoxbladc_str_00001", code);
}

void TMServiceControl::ReportStartError(int code) {
    ShowCodeBox(kStartErrorTexts, "erTxToolsMsgBoxbladc_str_00002", code);
}

bool TMServiceControl::IsUserAdministrator() {
    return IsRoot();
}

bool TMServiceControl::InstallService(const QString& serviceName, const QString& displayName,
                                      const QStringList& commandLine, const QString& description) {
    Q_UNUSED(displayName);
    if (!IsRoot()) {
        ErrorBox(InstallErrorText(kAccessDenied));
        return false;
    }
    // A line break in a name would add settings of its own to the unit: such a name is refused, not cleaned.
    const bool control = HasControlCharacter(serviceName) || HasControlCharacter(description) ||
                         std::any_of(commandLine.begin(), commandLine.end(), HasControlCharacter);
    if (control) {
        ErrorBox(QStringLiteral("Nazwa bazy danych lub użytkownika zawiera znak sterujący; usługa %1 nie może zostać "
                                "zainstalowana.")
                     .arg(Printable(serviceName)));
        return false;
    }
    // A trailing backslash would join the description to the next line of the unit.
    if (ServiceUnitName(serviceName).size() > kMaxUnitNameLength || commandLine.isEmpty() ||
        description.endsWith(QLatin1Char('\\'))) {
        ErrorBox(InstallErrorText(kInvalidParameter));
        return false;
    }
    const QString unit = ServiceUnitName(serviceName);
    if (UnitInstalled(serviceName)) {
        ErrorBox(InstallErrorText(kServiceExists));
        return false;
    }
    QSaveFile file(UnitPath(serviceName));
    if (!file.open(QIODevice::WriteOnly) || file.write(UnitFileText(commandLine, description).toUtf8()) < 0 ||
        !file.commit()) {
        ErrorBox(InstallErrorText(file.error() == QFileDevice::PermissionsError || file.error() == QFileDevice::OpenError
                                      ? kAccessDenied
                                      : static_cast<int>(file.error())));
        return false;
    }
    // Without a running manager the unit file is the whole installation.
    if (!ManagerRunning())
        return true;
    for (const QStringList& command : {QStringList{QStringLiteral("daemon-reload")},
                                       QStringList{QStringLiteral("enable"), unit}}) {
        const TMCommandResult result = Systemctl(command);
        if (result.ExitCode != 0) {
            // A failed installation leaves nothing behind.
            QFile::remove(UnitPath(serviceName));
            Systemctl({QStringLiteral("daemon-reload")});
            ErrorBox(InstallErrorText(result.ExitCode));
            return false;
        }
    }
    return true;
}

bool TMServiceControl::UninstallService(const QString& serviceName) {
    if (!IsRoot()) {
        ErrorBox(UninstallErrorText(kAccessDenied));
        return false;
    }
    if (!UnitInstalled(serviceName)) {
        ErrorBox(UninstallErrorText(kServiceDoesNotExist));
        return false;
    }
    const QString unit = ServiceUnitName(serviceName);
    const bool manager = ManagerRunning();
    if (manager) {
        const TMCommandResult result = Systemctl({QStringLiteral("disable"), unit});
        if (result.ExitCode != 0) {
            ErrorBox(UninstallErrorText(result.ExitCode));
            return false;
        }
    }
    QFile file(UnitPath(serviceName));
    if (!file.remove()) {
        ErrorBox(UninstallErrorText(kAccessDenied));
        return false;
    }
    if (manager)
        Systemctl({QStringLiteral("daemon-reload")});
    return true;
}

int TMServiceControl::ReadState(const QString& serviceName, int& failure) {
    failure = 0;
    if (!ManagerRunning())
        return UnitInstalled(serviceName) ? kServiceStopped : kServiceNotInstalled;
    const TMCommandResult result =
        Systemctl({QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState,FreezerState"),
                   ServiceUnitName(serviceName)});
    if (result.ExitCode != 0) {
        failure = result.ExitCode;
        return -1;
    }
    QString load;
    QString active;
    QString freezer;
    for (const QString& line : result.Output.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (line.startsWith(QLatin1String("LoadState=")))
            load = value;
        else if (line.startsWith(QLatin1String("ActiveState=")))
            active = value;
        else if (line.startsWith(QLatin1String("FreezerState=")))
            freezer = value;
    }
    return StateOf(load, active, freezer);
}

int TMServiceControl::QueryServiceState(const QString& serviceName) {
    int failure = 0;
    return std::max(ReadState(serviceName, failure), kServiceNotInstalled);
}

int TMServiceControl::OpenService(const QString& serviceName) {
    if (!IsRoot()) {
        CheckManagerHandle(kAccessDenied);
        return -1;
    }
    int failure = 0;
    const int state = ReadState(serviceName, failure);
    if (state < 0) {
        ReportServiceError(failure);
        return -1;
    }
    if (state == kServiceNotInstalled) {
        CheckServiceHandle(kServiceDoesNotExist);
        return -1;
    }
    return state;
}

bool TMServiceControl::StartNamedService(const QString& serviceName) {
    int state = OpenService(serviceName);
    if (state < 0)
        return false;
    int failure = 0;
    if (state != kServiceStopped && state != kServiceStopPending) {
        Log(QStringLiteral("Usługa jest już uruchomiona"));
        return false;
    }
    qint64 since = TickCount();
    while (state == kServiceStopPending) {
        Sleep(ClampedWait(kWaitHintMs));
        state = ReadState(serviceName, failure);
        if (state < 0) {
            ReportServiceError(failure);
            return false;
        }
        if (state == kServiceStopPending && TickCount() - since > kWaitHintMs) {
            Log(QStringLiteral("Został przekroczony czas oczekiwania na zatrzymanie usługi"));
            return false;
        }
    }
    if (!ManagerRunning()) {
        // Nobody could run it: the unit file is there, the manager is not.
        ReportStartError(-1);
        return false;
    }
    const TMCommandResult started = Systemctl({QStringLiteral("start"), ServiceUnitName(serviceName)});
    if (started.ExitCode != 0) {
        ReportStartError(started.ExitCode);
        return false;
    }
    state = ReadState(serviceName, failure);
    if (state < 0) {
        ReportServiceError(failure);
        return false;
    }
    since = TickCount();
    while (state == kServiceStartPending) {
        Sleep(ClampedWait(kWaitHintMs));
        state = ReadState(serviceName, failure);
        if (state < 0) {
            ReportServiceError(failure);
            break;
        }
        if (TickCount() - since > kWaitHintMs)
            break;
    }
    if (state == kServiceRunning) {
        Log(QStringLiteral("Usługa została uruchomiona"));
        return true;
    }
    Log(QStringLiteral("Usługa nie została uruchomiona"));
    return false;
}

bool TMServiceControl::StopNamedService(const QString& serviceName, bool quiet) {
    const qint64 start = TickCount();
    const auto stopped = [&] {
        if (!quiet)
            Log(QStringLiteral("Usługa została zatrzymana"));
        return true;
    };
    int state = OpenService(serviceName);
    if (state < 0)
        return false;
    int failure = 0;
    if (state == kServiceStopped)
        return stopped();
    while (state == kServiceStopPending) {
        Sleep(ClampedWait(kWaitHintMs));
        state = ReadState(serviceName, failure);
        if (state < 0) {
            ReportServiceError(failure);
            return false;
        }
        if (state == kServiceStopped)
            return stopped();
        if (TickCount() - start > kStopLimitMs) {
            Log(QStringLiteral("Usługa nie została zatrzymana.\r\nZostał przekroczony czas oczekiwania na zatrzymanie "
                               "usługi. Próba pierwsza."));
            return false;
        }
    }
    // The manager stops the units that depend on this one by itself.
    const TMCommandResult result = Systemctl({QStringLiteral("stop"), ServiceUnitName(serviceName)});
    if (result.ExitCode != 0) {
        ReportServiceError(result.ExitCode);
        return false;
    }
    state = ReadState(serviceName, failure);
    if (state < 0) {
        ReportServiceError(failure);
        return false;
    }
    while (state != kServiceStopped) {
        Sleep(ClampedWait(kWaitHintMs));
        state = ReadState(serviceName, failure);
        if (state < 0) {
            ReportServiceError(failure);
            return false;
        }
        if (state == kServiceStopped)
            break;
        if (TickCount() - start > kStopLimitMs) {
            Log(QStringLiteral("Usługa nie została zatrzymana.\r\n Został przekroczony czas oczekiwania na zatrzymanie "
                               "usługi. Próba druga."));
            return false;
        }
    }
    return stopped();
}
