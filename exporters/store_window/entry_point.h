// exporters/store_window/entry_point.h
#pragma once

#include <QString>
#include <QStringList>

// Kolvan is one program that runs in one of two ways: with the switch "srv" ("-srv" or "/srv", any letter case)
// as a service in the foreground under the service manager, stopped by SIGTERM; without it as a single-instance
// window.

// Whether the arguments hold the switch `name` with "-" or "/" in front, letter case ignored.
bool FindCmdLineSwitch(const QStringList& arguments, const QString& name);

// The command line after the program's name as one text, as the service reads its packed block from it: the
// arguments joined by blanks, each that is empty or holds a blank, a tab, a ";" or a double quote written in
// double quotes (so -cpar "Baza=S;Id=U" reads back as it was typed).
QString CommandLineText(const QStringList& arguments);

// The program: the exit status of the process. The service ends with 0 when it was stopped, and with another
// status when it could not start or its work ended by itself (the service manager then restarts it).
int KolvanMain(int argc, char** argv);
