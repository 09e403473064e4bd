// exporters/shared_window/window_command_line.h
#pragma once

#include <QString>
#include <QStringList>

// The command line of an exporter's window, Kolvan's and Morvan's: with two items or more the program starts
// unattended. Each item is trimmed and matched, upper-cased, by its beginning against "BAZA=", "IDENT=", "TEST",
// "PIERWSZE_POLACZENIE_PO_N_S=" (whole seconds), "SPRAWDAJ_CO_N_H=" and "PONAWIAJ_PROBE_WYSLANIA_CO_N_H="
// (hours, "." or "," as the decimal mark) and "MAX_LICZBA_PROBFTP="; the value is the trimmed rest in its own
// letter case; unknown items are ignored and a later item wins.
struct TWindowCommandLine {
    static constexpr int kFirstTick = 100;  // the timer's interval that marks the schedule's first tick

    bool Automatic = false;  // two items or more
    bool Usage = false;      // the first item is "?" or "/?"
    QString Database;
    QString User;
    bool Test = false;
    int FirstConnectionDelayMs = 180000;
    int CheckPeriodMs = 30000;
    int RetryPeriodMs = 900000;
    int MaxAttempts = 5;
};

// Reads the items after the program's name. Raises EMConvertError naming the value when a number does not read
// or is out of range (a period of 0 or less, too big for the timer, a count below 1). The periods are then
// moved off the values that mark the schedule's phases (the first tick and the first connection's delay).
TWindowCommandLine ReadWindowCommandLine(const QStringList& items);
