// platform/system/exe_version.h
#pragma once

#include <QString>

// The program's version text, shown in windows and logs and sent with the connection's application name.
class TMExeVersion {
public:
    // The application's version when the program set one (QCoreApplication::applicationVersion), otherwise the
    // version the build was made with (compile definition ORX_VERSION), otherwise "1.0.0.0".
    static QString GetFileVersion();
};
