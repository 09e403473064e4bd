// platform/foundation/text_tools.h
#pragma once

#include "platform/foundation/query_link.h"

#include <QString>
#include <QStringList>

// Small operations on a text, as the whole library uses them. Each takes the text as its first argument and
// gives a new text (the argument is never changed). Positions count from 0; a search that finds nothing gives -1.
// A `chars` argument is a set of characters: the order and repetition of its characters do not matter.
// (TxTools::MsgBox lives in message_box.h.)
namespace TxTools {

// --- searching -----------------------------------------------------------------------------------------------
// Position of the first `what` at or after `from`; -1 when there is none (an empty `what` is found at `from`).
int FindStr(const QString& text, const QString& what, int from = 0, bool ignoreCase = false);
// Position of the first character `c` at or after `from`, or -1.
int FindChar(const QString& text, QChar c, int from = 0);
// Position of the first character at or after `from` that is one of `chars`, or -1.
int FindAnyChar(const QString& text, const QString& chars, int from = 0);
// Position of the first character at or after `from` that is none of `chars`, or -1.
int FindAnyOtherChar(const QString& text, const QString& chars, int from = 0);

// --- tests ---------------------------------------------------------------------------------------------------
// Whether `what` occurs anywhere in the text (an empty `what` always does).
bool ContainsStr(const QString& text, const QString& what, bool ignoreCase = false);
bool ContainsChar(const QString& text, QChar c);
// Whether some character of the text is none of `chars` (false for the empty text).
bool ContainsAnyOtherChar(const QString& text, const QString& chars);

// --- comparing -----------------------------------------------------------------------------------------------
// Below 0, 0 or above 0 as `a` sorts before, equal to or after `b`, character by character (code order);
// `ignoreCase` compares without regard to letter case.
int Compare(const QString& a, const QString& b, bool ignoreCase = false);
// As Compare over the first `count` characters of each text only: 0 when they agree ("Tekst12" and "Tekst"
// agree over 5). A text shorter than `count` takes part whole, so "Tek" and "Tekst" differ over 5.
int NCompare(const QString& a, const QString& b, int count, bool ignoreCase = false);

// --- cutting, deleting, inserting ----------------------------------------------------------------------------
// The text from position `start` on, `count` characters (-1: to the end). Out-of-range parts give less.
QString ExtractFrom(const QString& text, int start, int count = -1);
// The text without its `count` characters from `start` on (-1: all from `start`).
QString DelCharsFrom(const QString& text, int start, int count = -1);
// The text without the character at `position` (unchanged when there is none).
QString DelCharNo(const QString& text, int position);
// The text without any character `c`.
QString DelChars(const QString& text, QChar c);
// The text without any character of `chars`.
QString DelAnyChar(const QString& text, const QString& chars);
// Only the characters of the text that are among `chars` ("0123456789" keeps the digits).
QString DelAnyOtherChar(const QString& text, const QString& chars);
// `c` (or `what`) inserted before `position`; a position past the end appends, a negative one prepends.
QString InsChar(const QString& text, int position, QChar c);
QString InsStr(const QString& text, int position, const QString& what);

// --- replacing -----------------------------------------------------------------------------------------------
// Every character of `chars` replaced by `replacement` ("1;2;3" with ";" and ',' gives "1,2,3").
QString AnyChar2Char(const QString& text, const QString& chars, QChar replacement);
// Every run of characters of `chars` replaced by one `replacement` ("a  \t b" with " \t" and ' ' gives "a b").
QString Chars2Char(const QString& text, const QString& chars, QChar replacement);
// Every `from` replaced by `to` (an empty `from` changes nothing).
QString Str2Str(const QString& text, const QString& from, const QString& to, bool ignoreCase = false);
// The Polish letters replaced by their letters without diacritics ("Zażółć" gives "Zazolc").
QString NoPl(const QString& text);

// --- padding -------------------------------------------------------------------------------------------------
// The text padded with `fill` on the left (PadLeft) or the right (PadRight) to `length` characters; a text that
// is already as long or longer is returned unchanged.
QString PadLeft(const QString& text, int length, QChar fill = QLatin1Char(' '));
QString PadRight(const QString& text, int length, QChar fill = QLatin1Char(' '));

// --- splitting -----------------------------------------------------------------------------------------------
// Splits the text at every `separator` into `fields` (replacing their content) and gives the field count. Empty
// fields count ("a;;c" gives 3 fields, "a;" gives 2); the empty text gives no field. Quotes have no meaning.
int ParseLineFields(const QString& text, QStringList& fields, QChar separator = QLatin1Char(';'));
// Field `n` (from 0) of the text, fields being the pieces between any characters of `separators` (empty pieces
// count: field 1 of "a;;c" is empty); the empty text when there is no such field.
QString SelectWord(const QString& text, int n, const QString& separators);
// The same as SelectWord.
inline QString SelectWordEx(const QString& text, int n, const QString& separators) {
    return SelectWord(text, n, separators);
}

// --- SQL -----------------------------------------------------------------------------------------------------
// The text as a quoted SQL string literal: apostrophes doubled, NUL characters dropped (the server refuses
// them). `maxLength` >= 0 first cuts the text to that many characters (255 for the short text columns); -1
// keeps it whole. This is the one quoting helper of the system: every outside text that reaches SQL without a
// bound parameter goes through it.
QString ToDBField(const QString& text, int maxLength = -1);
// The same for a given SQL dialect: MySQL reads a backslash in a literal as an escape, so there it is doubled.
QString ToDBField(const QString& text, int maxLength, TMSqlDialect dialect);

// --- folders -------------------------------------------------------------------------------------------------
// The folder for temporary files and the process's current folder, without a closing "/".
QString TempDirectory();
QString CurrentDirectory();

}  // namespace TxTools
