// platform/system/exe_version.cpp
#include "platform/system/exe_version.h"

#include <QCoreApplication>

QString TMExeVersion::GetFileVersion() {
    // Set by the program (with or without an application object) before it asks.
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        return version;
#ifdef ORX_VERSION
    return QStringLiteral(ORX_VERSION);
#else
    return QStringLiteral("1.0.0.0");
#endif
}
