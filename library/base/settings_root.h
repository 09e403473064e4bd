// library/base/settings_root.h
#pragma once

#include <QString>

// The registry key under which the system keeps its settings, in either hive: windows, lists, connections and
// installation options are subkeys of it. Given from the hive's top, so it opens the same key whatever key a
// registry object has open. (A function, not a constant, so that constants of other files may be built from it
// whatever order they are made in.)
inline QString OrxSettingsRoot() { return QStringLiteral("\\SOFTWARE\\KALDOR\\ORXWin"); }

// The path of a subkey of the settings root ("Okna\Progress" gives "\SOFTWARE\KALDOR\ORXWin\Okna\Progress").
inline QString OrxSettingsKey(const QString& subkey) { return OrxSettingsRoot() + QLatin1Char('\\') + subkey; }
