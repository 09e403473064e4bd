// library/parameters/handlers/change_markers.h
#pragma once

#include <QString>

class TORXBazaDanych;

// Markers of configuration changes: one row per kind of slowly changing data in `Konfig` group
// "ZmianyKonfiguracji", holding the server time of the last change. Programs that keep copies of such data
// keep the marker they saw last and reload when the stored one differs (TDmORXWDWykazy::CzyZmienionoAsortymenty
// for the assortments). The data modules that save such data stamp the marker after their change; inside the caller's
// transaction the stamp belongs to the caller's change, otherwise a stamp runs in a transaction of its own.
// Failures pass on.

inline constexpr const char* kGrupaZmianKonfiguracji = "ZmianyKonfiguracji";

// Banks, registers and other devices, own bank accounts, weighed code definitions, roles: "Parametry", written
// through a parameter item (the 14-digit date-time text).
void OznaczZmianeParametrow(TORXBazaDanych& connection);
// Categories and goods parameters: "KategorieIParametry".
void OznaczZmianeKategoriiIParametrow(TORXBazaDanych& connection);
// Assortments: "Asortymenty".
void OznaczZmianeAsortymentow(TORXBazaDanych& connection);
// Kits of goods: "Komplety".
void OznaczZmianeKompletow(TORXBazaDanych& connection);
