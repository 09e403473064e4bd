// exporters/store_window/entry_point.cpp
#include "exporters/store_window/entry_point.h"

#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/service_module.h"
#include "exporters/shared_window/library_windows.h"
#include "exporters/store_window/main_window.h"
#include "platform/foundation/message_box.h"
#include "platform/system/service_host.h"
#include "platform/system/single_instance.h"
#include "platform/widgets/application.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {

int RunService(int argc, char** argv, const QStringList& arguments) {
    // Before anything starts a thread: the stop signals then reach only the host's wait.
    TMServiceApplication::BlockStopSignals();
    QCoreApplication application(argc, argv);
    TMServiceApplication host;
    host.Title = QStringLiteral("Kolvan Service");
    TKolvanSrv service;
    service.ParseServiceParameters(CommandLineText(arguments), arguments);
    return host.Run(service);
}

int RunWindow(int& argc, char** argv, const QStringList& arguments) {
    TMSingleInstance instance(QStringLiteral("Kolvan"));
    switch (instance.Acquire()) {
    case TMSingleInstance::TResult::Failed:
        TxTools::MsgBox(QStringLiteral("Błąd utworzenia mutex"), QStringLiteral("Kolvan"), MB_OK);
        return 0;
    case TMSingleInstance::TResult::AlreadyRunning:
        TxTools::MsgBox(QStringLiteral("Aplikacja jest już uruchomiona"), QStringLiteral("Kolvan"), MB_OK);
        return 0;
    case TMSingleInstance::TResult::Acquired:
        break;
    }
    // From here on the program has windows: what a handler lets through is shown, and the program goes on.
    TMApplication application(argc, argv);
    // The window hidden in the tray is still the program: only its own commands end it.
    QApplication::setQuitOnLastWindowClosed(false);
    ZainstalujOknaBiblioteki();
    Tfrm_main window(arguments, ProgramDirectory());
    // An automatic start shows the window only when the service of its database does the exporting.
    if (arguments.size() < 2)
        window.show();
    return application.exec();
}

}  // namespace

bool FindCmdLineSwitch(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        if (argument.size() == name.size() + 1 &&
            (argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'))) &&
            argument.mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString CommandLineText(const QStringList& arguments) {
    QStringList parts;
    for (const QString& argument : arguments) {
        const bool quote = argument.isEmpty() || argument.contains(QLatin1Char(' ')) ||
                           argument.contains(QLatin1Char('\t')) || argument.contains(QLatin1Char(';')) ||
                           argument.contains(QLatin1Char('"'));
        parts << (quote ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    }
    return parts.join(QLatin1Char(' '));
}

int KolvanMain(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool service = FindCmdLineSwitch(arguments, QStringLiteral("srv"));
    try {
        return service ? RunService(argc, argv, arguments) : RunWindow(argc, argv, arguments);
    } catch (const std::exception& error) {
        if (service) {
            // Nobody can answer a box here; the service manager's journal keeps stderr.
            std::fprintf(stderr, "Kolvan Service: %s\n", error.what());
            return kServiceExitStartRefused;
        }
        EMException::ShowExceptionNow(&error);
        return 0;
    }
}
