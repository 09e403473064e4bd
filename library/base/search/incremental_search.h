// library/base/search/incremental_search.h
#pragma once

#include <QChar>
#include <QString>

#include <array>

class TMCustomDataSet;
class TMField;

// Incremental search in a list whose rows the database returned sorted by one column: the text typed into the
// grid moves it to the first row whose value in that column begins with the text. The search reads the loaded
// rows only and compares characters by their collation value (TORXBuforTowarow::WartoscZnakuDoPorownania), so
// it agrees with the database's sort. Characters the database ignores when it sorts are skipped on both sides
// through a skip table.

// The skip table: one entry per character of code page 1250 (indexed by its byte there); a non-zero entry marks
// a character that is skipped. Characters that code page 1250 lacks are never skipped. A table may be absent
// (nullptr): then no character is skipped.
using TORXZnakiPomijane = std::array<unsigned char, 256>;

// Marks every character of `chars` in the table (those code page 1250 has).
void OznaczZnakiPomijane(TORXZnakiPomijane& table, const QString& chars);
// Whether the table marks the character; false without a table.
bool CzyZnakPomijany(const unsigned char* table, QChar c);

// The counted character number n (from 0) of the text: without a table the character at position n, with one
// the n-th among those the table does not mark. QChar(0) when n < 0 or the text has fewer counted characters.
QChar ZnakNaPozycji(const QString& text, int n, const unsigned char* table);

// Narrows the range of rows first..last (sorted by the field's column, and agreeing on their first n counted
// characters) to the rows whose counted character n of the field's text has the collation value of `wanted`.
// False, with first and last unchanged, when no row of the range has it. Moves the data set while it reads;
// runs of equal characters are crossed by jumps of 64, 8 and 1 rows.
bool ZawezZakresDoZnaku(TMCustomDataSet* dataSet, int& first, int& last, const unsigned char* table, QChar wanted,
                        int n, TMField* field);

// The row to show for the typed text: the first row whose value in the field begins with the longest matching
// beginning of the text. The text is cut to that beginning (its characters up to the last counted one that
// matched); when not even the first counted character matches (or the text is empty) the text becomes empty
// and the current row is returned. A field name the data set does not know leaves the text as it is and
// returns the current row. The data set is back on its current row afterwards: the caller moves it (and its
// grid) to the row returned. Errors reading the data set pass to the caller.
int SzukajWSortowanejKolumnie(TMCustomDataSet* dataSet, const QString& fieldName, QString& text,
                              const unsigned char* table);
