// platform/system/dial_up.cpp
#include "platform/system/dial_up.h"

namespace TMDialUp {

int ActiveConnections(const TMDialUpEntry& configured) {
    // The host reaches the network on its own; only a named dial-up entry is something that is not up.
    return configured.Name.trimmed().isEmpty() ? 1 : 0;
}

bool Dial(const TMDialUpEntry& entry, TMDialUpHandle& handle, QString& error) {
    handle = 0;
    const QString name = entry.Name.trimmed();
    if (name.isEmpty()) {
        error = QStringLiteral("Nie podano nazwy połączenia modemowego");
        return false;
    }
    error = QStringLiteral("Połączenia modemowe nie są obsługiwane w tym systemie: nie można wybrać połączenia „%1”. "
                           "Wyłącz łączenie przez modem w ustawieniach FTP, jeśli komputer ma stały dostęp do sieci.")
                .arg(name);
    return false;
}

bool HangUp(TMDialUpHandle handle) {
    // Dial never makes a connection here, so there is nothing to end.
    return true;
}

}  // namespace TMDialUp
