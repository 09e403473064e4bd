// platform/system/autostart.cpp
#include "platform/system/autostart.h"

#include "platform/foundation/exception.h"
#include "platform/system/service_control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// One argument of the entry's Exec key: quoted, with the characters the desktop entry format reserves inside
// quotes escaped; then "%" doubled (field codes) and every backslash doubled again (the key's value is itself
// an escaped string).
QString ExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

}  // namespace

TMAutostart::TMAutostart(QString name) : Folder(DefaultFolder()), name_(std::move(name)) {}

QString TMAutostart::DefaultFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart"));
}

QString TMAutostart::EntryPath() const {
    return QDir(Folder).filePath(name_ + QStringLiteral(".desktop"));
}

bool TMAutostart::IsRegistered() const {
    return QFileInfo(EntryPath()).isFile();
}

QString TMAutostart::EntryText(const QStringList& command) const {
    QStringList arguments;
    for (const QString& item : command)
        arguments << ExecArgument(item);
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name_ + QStringLiteral("\nExec=") +
           arguments.join(QLatin1Char(' ')) + QStringLiteral("\nTerminal=false\n");
}

void TMAutostart::Register(const QStringList& command) const {
    if (command.isEmpty() || std::any_of(command.begin(), command.end(), HasControlCharacter))
        throw EMException(QStringLiteral("Nazwa bazy danych lub użytkownika zawiera znak sterujący; wpis "
                                         "autostartu %1 nie może zostać zapisany.")
                              .arg(name_));
    if (!QDir().mkpath(Folder))
        throw EMException(QStringLiteral("Nie można utworzyć folderu %1").arg(Folder));
    QSaveFile file(EntryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(EntryText(command).toUtf8()) < 0 || !file.commit())
        throw EMException(QStringLiteral("Nie można zapisać pliku %1: %2").arg(EntryPath(), file.errorString()));
}

void TMAutostart::Unregister() const {
    QFile file(EntryPath());
    if (file.exists() && !file.remove())
        throw EMException(QStringLiteral("Nie można usunąć pliku %1: %2").arg(EntryPath(), file.errorString()));
}
