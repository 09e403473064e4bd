// platform/system/dial_up.h
#pragma once

#include <QString>

// A dial-up (modem) connection entry as the exporter's settings name it.
struct TMDialUpEntry {
    QString PhoneBookFile;  // empty: the system's own list of entries
    QString Name;           // the entry to dial; empty: none configured
    QString User;
    QString Password;       // never goes into a message
};

// Handle of a connection that Dial made; 0 is none.
using TMDialUpHandle = quintptr;

// Dial-up networking. This system has none: the host's own network counts as the one connection that is up,
// so a transfer goes ahead at once, unless the settings name a dial-up entry, which can never be up here and
// which cannot be dialled (Dial fails with a reason that says so).
namespace TMDialUp {

// How many connections are up, or -1 when they cannot be read.
int ActiveConnections(const TMDialUpEntry& configured);

// Dials the entry and waits until it is connected. False with the reason in `error` (and `handle` 0) when no
// connection was made.
bool Dial(const TMDialUpEntry& entry, TMDialUpHandle& handle, QString& error);

// Ends a connection that Dial made; true when it is down.
bool HangUp(TMDialUpHandle handle);

}  // namespace TMDialUp
