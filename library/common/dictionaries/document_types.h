// library/common/dictionaries/document_types.h
#pragma once

#include <QString>

class TMacSetOfIntegers;

// The short symbolic name of a document type code (1..998): "PZ", "FAKT_ODB", "WZORZEC"... Document lists show
// it and keep their per-type settings under it, so a name once shipped must not change. Codes without a name
// (0, negative codes, the unused codes and a parked document's stored form) give the empty text.
//
// Only code 39 looks at the option sets: `opcje1` holds the `Opcja1` values a list is filtered on (5 picks the
// import names), `opcje3` the `Opcja3` values (0 and 2 pick the invoice names, 1 and 3 the correcting ones).
// Either may be absent.
QString PobierzSkrotTypuDok(int typDok, const TMacSetOfIntegers* opcje1 = nullptr,
                            const TMacSetOfIntegers* opcje3 = nullptr);

// The document kinds the replication settings offer, one setting per kind. Callers ask with index 0, 1, 2...
// until the answer is false; a valid index sets the kind's code and description, any other leaves both as
// they were.
bool WyliczTypDokumentu(unsigned int index, int& typDok, QString& opis);
