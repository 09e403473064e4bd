// platform/foundation/date_time.h
#pragma once

#include <QDate>
#include <QDateTime>

// A date-time as the whole system counts it: days since 1899-12-30, the time of day as the fraction.
// 0 means "no date"; a value below 0.1 counts as empty.
using TDateTime = double;

constexpr TDateTime kNoDate = 0.0;
inline bool IsEmptyDate(TDateTime value) { return value < 0.1; }

// Conversions to and from Qt's types. A date before day 0 is kept as a negative count, with the time counted
// forward from that day's midnight, the way the fraction is read everywhere else.
TDateTime DateTimeFromQDate(const QDate& date);
TDateTime DateTimeFromQDateTime(const QDateTime& value);
QDate QDateFromDateTime(TDateTime value);
QDateTime QDateTimeFromDateTime(TDateTime value);
// Builds a date-time from its parts; false (and 0) when the parts are no valid date or time.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& out);
// Today and now on the local clock.
TDateTime Today();
TDateTime Now();
