// library/parameters/registry/value_helpers.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QString>

class TMacSetOfIntegers;

// Small value and SQL text helpers that the whole library uses: minutes and seconds to date-time values and
// back, trimming, and identifier sets written as lists and as SQL conditions. None of them fails: arguments out
// of range are clamped.

// The text without blanks and control characters at either end.
QString TrimBlanksAndControls(const QString& text);

// Minutes since midnight (clamped to 0..1439) as a time of day: 1080 is 18:00.
TDateTime MinutyNaPoreDnia(int minuty);
// Minutes (below 0 taken as 0) as a duration: 1500 is one day and 01:00.
TDateTime MinutyNaCzas(int minuty);
// Whole minutes since midnight of the value's time of day (day and seconds dropped).
int CzasNaMinuty(TDateTime czas);
// Seconds (below 0 taken as 0) as a duration.
TDateTime SekundyNaCzas(int sekundy);
// Whole seconds since midnight of the value's time of day (day and milliseconds dropped).
int CzasNaSekundy(TDateTime czas);
// The trimmed text cut to at most `maxLength` characters (below 0 taken as 0) and trimmed again.
QString PrzytnijTekst(const QString& text, int maxLength);

// The set's numbers from position `start` on, at most `largestCount` of them (0 or less: all), separated by
// ", "; after every `perLine` numbers (1..64) comes "," CR LF and the indent of `indent` spaces (0..80), which
// also goes before the first number when `indentFirst` is set.
QString FormatujZbiorLiczb(const TMacSetOfIntegers& set, int indent, int perLine, bool indentFirst, int start,
                           int largestCount);
// The SQL condition that selects the set's members in `column`: "column = n" for one member, "column in (...)"
// for up to `limit` members, and for more a bracketed "or" of lists of `chunk` members each. An empty set gives
// the empty text. Limit and chunk below 1 count as 1.
QString ZbudujWarunekIn(const QString& column, const TMacSetOfIntegers& set, int indent, int perLine, int chunk,
                        int limit);
