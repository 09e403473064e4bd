// platform/foundation/code_page.h
#pragma once

#include <QByteArray>
#include <QString>

// The one converter between the code pages the system reads and writes: Windows-1250 (the system's own 8-bit
// code page, the "ANSI" code page of the programs this system exchanges files with), UTF-8, ISO 8859-2, IBM 852
// and the old Polish DOS pages, which differ from each other only in the bytes of the 18 Polish letters
// Ą Ć Ę Ł Ń Ó Ś Ż Ź ą ć ę ł ń ó ś ż ź.
//
// Two numberings of the encodings are in use; both lead to the same table:
//   index  KonwertujPolskieZnaki / NazwaKodowania    ConvertCodePage
//   0      Windows-1250                              Windows-1250
//   1      IBM 852 ("LATIN 2")                       IBM 852
//   2      Mazovia                                   Mazovia
//   3      ASCII letters without diacritics          ASCII letters without diacritics
//   4      "DOS"                                     "DOS"
//   5      "LOGIC"                                   "LOGIC"
//   6      "CSK"                                     "CSK"
//   7      UTF-8                                     ISO 8859-2
//   8      ISO 8859-2                                UTF-8

// --- Windows-1250 and Unicode ----------------------------------------------------------------------------------
// The text in code page 1250; a character that has no byte there becomes '?'. Our own table, the same on every
// machine, so files written for other programs never depend on how the libraries were built.
QByteArray ToCp1250(const QString& text);
// The bytes read in code page 1250. Every byte has a character (the five bytes 1250 leaves free, 81 83 88 90 98,
// read as the control characters of the same number), so ToCp1250(FromCp1250(b)) gives b back.
QString FromCp1250(const QByteArray& bytes);

// The bytes, read in code page 1250, as UTF-8.
QByteArray KonwertujNaUtf8(const QByteArray& text);
// The UTF-8 bytes in code page 1250 ('?' for a character 1250 lacks, and for bytes that are no UTF-8).
QByteArray KonwertujZUtf8(const QByteArray& text);

// --- Polish letters between encodings --------------------------------------------------------------------------
// Converts `text` in place from encoding `source` to `target` (first numbering). Equal indexes, a negative index
// or one above 8 leave the text unchanged. Between two 8-bit encodings only the bytes of Polish letters of the
// source change (each to the target's byte of the same letter) and the length stays; every other byte passes
// as it is. To or from UTF-8 the whole text is converted, through Windows-1250 when the other side is another
// 8-bit encoding.
void KonwertujPolskieZnaki(QByteArray& text, int source, int target);
// The name of an encoding (first numbering) in the user's language; the empty text for an index outside 0..8.
QString NazwaKodowania(int index);

// The same conversion with the second numbering (7 ISO 8859-2, 8 UTF-8).
void ConvertCodePage(QByteArray& text, int source, int target);
