// platform/foundation/number_tools.h
#pragma once

#include <QString>

// Decimal work on extended numbers (long double): rounding, text for people, text for SQL, and reading back.
// Nothing here looks at the user's locale: the same number gives the same text on every machine.
//
// Rounding is decimal: it works on the number's 15 leading significant digits, so a binary value that stands
// for a decimal one rounds as that decimal does (2.675, held as 2.67499999..., rounds to 2.68), and a half is
// rounded away from zero (-2.5 to -3). Amounts of the system (up to 10^11 with 4 decimals) fit in 15 digits.
namespace TxfTools {

// `value` rounded to `decimals` places; a negative count rounds to tens (-1), hundreds (-2) and so on.
long double Round(long double value, int decimals);

// The number for people: rounded to `maxDecimals` places, written with at least `minDecimals` and at most
// `maxDecimals` decimals (trailing zeros beyond the minimum dropped), a comma as the decimal mark, no grouping,
// "-" before a negative number (a number that rounds to zero has no sign). ToString(3.5, 0, 3) is "3,5",
// ToString(3.5, 2, 4) is "3,50", ToString(2, 0, 2) is "2".
QString ToString(long double value, int minDecimals, int maxDecimals);

// The number as an SQL numeric literal: as ToString, with a point as the decimal mark. ToDBField(1.23456, 0, 4)
// is "1.2346", ToDBField(5, 1, 4) is "5.0". Raises EMConvertError for infinity and NaN.
QString ToDBField(long double value, int fewestDecimals, int mostDecimals);

// Reads a number written for SQL or files: optional sign, digits with a point (a comma is taken too), an
// optional exponent ("1e-05"); blanks around it are ignored. Raises EMConvertError naming the text when it is
// no number (the empty text included).
long double FromDBField(const QString& text);

// Reads a number typed by a person: optional sign, digits, at most one decimal mark ("," or "."), blanks
// around it ignored; no grouping, no exponent. The result is rounded to `decimals` places. With `allowSign`
// false a sign is refused. Raises EMConvertError naming the text when it is no number.
long double FromString(const QString& text, int decimals, bool allowSign = true);

// The number of a text as FromDBField reads it, or `fallback` when the text is no number; never raises.
long double Value(const QString& text, long double fallback = 0);

}  // namespace TxfTools
