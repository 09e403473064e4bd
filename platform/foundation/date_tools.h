// platform/foundation/date_tools.h
#pragma once

#include "platform/foundation/date_time.h"
#include "platform/foundation/query_link.h"

#include <QString>

// Date-times as text, as SQL literals, and by the day. Every reader and writer works on the value rounded to
// the millisecond, so a text written and read back gives the same date-time to the second, and no day boundary
// slips through a floating-point remainder.
//
// The text forms (the `form` argument):
//   0, 1  the date as people read it        dd.mm.yyyy            05.03.2024
//   2     the time of day                   hh:nn:ss              14:30:05
//   3     the hour and minute               hh:nn                 14:30
//   7     the date and time                 dd.mm.yyyy hh:nn:ss   05.03.2024 14:30:05
//   9     the day, ISO                      yyyy-mm-dd            2024-03-05
//   10    the date and time, ISO            yyyy-mm-dd hh:nn:ss   2024-03-05 14:30:05
//   13    compact, 14 digits                yyyymmddhhnnss        20240305143005
// Writers drop the milliseconds. Any other form raises EMConvertError.
namespace TdtTools {

inline constexpr int kFormDate = 1;
inline constexpr int kFormTime = 2;
inline constexpr int kFormHourMinute = 3;
inline constexpr int kFormDateTime = 7;
inline constexpr int kFormSqlDay = 9;
inline constexpr int kFormSqlDateTime = 10;
inline constexpr int kFormCompact = 13;

// The value in the given text form (table above).
QString ToString(TDateTime value, int form);

// Reads a text (blanks around it ignored); raises EMConvertError naming the text when it does not read.
//   13: 14 digits yyyymmddhhnnss, or 8 digits yyyymmdd (midnight). Nothing else.
//   0, 1, 7, 9, 10: a date as dd.mm.yyyy (day and month may have one digit) or yyyy-mm-dd, optionally followed
//     by a blank (or "T") and a time hh:nn[:ss[.fraction]] (the fraction rounded to the millisecond, so the
//     server's "2024-03-05 14:30:05.123456" reads).
//   2, 3: a time of day h:nn[:ss[.fraction]]; the result is the fraction of the day (day 0).
TDateTime FromString(const QString& text, int form);

// The value as an SQL literal of the dialect. Form 9, the day (the time cut off); form 10, the date and time
// (to the second):
//   PostgreSQL  timestamp '2024-01-10 00:00:00'       timestamp '2024-01-10 14:30:05'
//   T-SQL       '20240110'                            '2024-01-10T14:30:05'
//   MySQL       '2024-01-10 00:00:00'                 '2024-01-10 14:30:05'
// Any other form raises EMConvertError.
QString ToDBField(TDateTime value, int form, TMSqlDialect dialect = TMSqlDialect::PostgreSQL);

// The day of the value (its time cut off).
TDateTime Date(TDateTime value);
// The time of day of the value (its day cut off), from 0 up to, not including, 1.
TDateTime Time(TDateTime value);
// Compares the days of two values: below 0 when `a` falls on an earlier day, 0 on the same day, above 0 later.
int DateCompare(TDateTime a, TDateTime b);

// The Polish name of a day of the week, 1 Monday ... 7 Sunday ("poniedziałek" ... "niedziela"); with `capital`
// set it starts with a capital letter. The empty text for another number.
QString DayOfWeekNamePl(int day, bool capital = false);
// The Polish name of the value's day of the week ("wtorek", with `capital` "Wtorek").
QString ToDayOfWeekNamePl(TDateTime value, bool capital = false);

}  // namespace TdtTools
