// library/contractors/taxes/gtu_codes.h
#pragma once

#include <QString>
#include <QStringList>

// The fixed catalogue of GTU goods group codes, "01" to "13". Goods carry at most one of them; the goods card,
// the goods list and the group change offer the codes in catalogue order and map a drop-list position back to
// the catalogue by that order, so the order never changes.

// Appends the 13 codes in catalogue order (the list is not cleared first); nothing without a list.
void WypelnijListeKodowGTU(QStringList* lista);

// The description of a code; empty for any text that is not exactly one of the 13 codes (" 01", "1" and
// "GTU_01" included). Some descriptions end with a blank, as the law's texts were copied; it is kept.
QString OpisKoduGTU(const QString& kod);

// Every code with its description, as the text that PokazOpisGrupGTU shows.
QString OpisGrupGTU();

// Shows every description in the library's text window, caption "Opis grup GTU", with the save to a file.
void PokazOpisGrupGTU();
