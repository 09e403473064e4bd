// platform/testing/fake_service_manager.h
#pragma once

#include "platform/system/service_control.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The service manager as a test sees it, behind TMServiceControl::RunCommand: units and their states, every
// command recorded, nothing reaching the real manager.
struct FakeServiceManager {
    std::map<QString, QString> activeState;  // unit -> ActiveState ("frozen" stands for a frozen unit); a unit
                                             // missing here is not loaded
    std::vector<QStringList> commands;       // every command, "systemctl" left out
    int failing = 0;                         // exit status of every start and stop; 0 passes
    QString stateAfterStop = QStringLiteral("inactive");

    TMCommandResult Run(const QString& program, const QStringList& arguments) {
        if (program != QLatin1String("systemctl"))
            return {};
        commands.push_back(arguments);
        const QString verb = arguments.value(0);
        const QString unit = arguments.value(arguments.size() - 1);
        if (verb == QLatin1String("show")) {
            if (!activeState.count(unit))
                return {0, QStringLiteral("LoadState=not-found\nActiveState=inactive\nFreezerState=running\n")};
            const QString state = activeState[unit];
            const QString freezer = state == QLatin1String("frozen") ? state : QStringLiteral("running");
            return {0, QStringLiteral("LoadState=loaded\nActiveState=%1\nFreezerState=%2\n").arg(state, freezer)};
        }
        if ((verb == QLatin1String("start") || verb == QLatin1String("stop")) && failing != 0)
            return {failing, {}};
        if (verb == QLatin1String("start"))
            activeState[unit] = QStringLiteral("active");
        else if (verb == QLatin1String("stop"))
            activeState[unit] = stateAfterStop;
        else if (verb == QLatin1String("enable"))
            activeState[unit] = QStringLiteral("inactive");
        else if (verb == QLatin1String("disable"))
            activeState.erase(unit);
        return {0, {}};
    }

    // The commands other than queries.
    std::vector<QStringList> Changes() const {
        std::vector<QStringList> changes;
        for (const QStringList& c : commands) {
            if (c.value(0) != QLatin1String("show"))
                changes.push_back(c);
        }
        return changes;
    }

    // Points the control at this manager, the unit folder and a clock that moves only when the control waits.
    void Attach(TMServiceControl& control, const QString& unitFolder, const bool& root, const bool& running,
                qint64& now) {
        control.UnitFolder = unitFolder;
        control.RunCommand = [this](const QString& p, const QStringList& a) { return Run(p, a); };
        control.IsRoot = [&root] { return root; };
        control.ManagerRunning = [&running] { return running; };
        control.Sleep = [&now](int ms) { now += ms; };
        control.TickCount = [&now] { return now; };
    }
};
