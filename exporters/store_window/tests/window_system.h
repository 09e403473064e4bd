// exporters/store_window/tests/window_system.h
#pragma once

#include "exporters/store_window/main_window.h"
#include "platform/testing/fake_service_manager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The system around Kolvan's window as a test sees it: a fake service manager (no systemd running unless the test
// says so, as in CI), temporary unit and autostart folders. Nothing reaches the real manager or the user's
// session.
struct TWindowSystem {
    QTemporaryDir folder;
    FakeServiceManager manager;
    bool root = true;
    bool running = false;
    qint64 now = 0;

    QString UnitFolder() const { return folder.path(); }
    QString AutostartFolder() const { return QDir(folder.path()).filePath(QStringLiteral("autostart")); }
    QString AutostartEntry() const { return QDir(AutostartFolder()).filePath(QStringLiteral("ORX2DVL.desktop")); }
    QString UnitPath(const QString& database) const {
        return QDir(UnitFolder()).filePath(ServiceUnitName(KolvanServiceName(database)));
    }
    // A unit as an installation leaves it: without a running manager the file alone is the service.
    void InstallUnit(const QString& database) const {
        QFile unit(UnitPath(database));
        if (unit.open(QIODevice::WriteOnly))
            unit.write(TMServiceControl::UnitFileText({QStringLiteral("/opt/orx/kolvan")}, QString()).toUtf8());
    }
    QString AutostartText() const {
        QFile entry(AutostartEntry());
        return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : QString();
    }

    // Before the window is shown or started.
    void Attach(Tfrm_main& window) {
        manager.Attach(window.TSUsluga->Control, UnitFolder(), root, running, now);
        window.TSUsluga->Autostart.Folder = AutostartFolder();
        window.TSUsluga->ProgramPath = QStringLiteral("/opt/orx/kolvan");
    }
};
