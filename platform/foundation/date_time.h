// platform/foundation/date_time.h
#pragma once

#include <QDate>
#include <QDateTime>

// A date-time as the whole system counts it: days since 1899-12-30, the time of day as the fraction.
// 0 means "no date"; a value below 0.1 counts as empty.
using TDateTime = double;

constexpr TDateTime kNoDate = 0.0;
inline bool IsEmptyDate(TDateTime value) { return value < 0.1; }

// A date-time split into its calendar day (days since 1899-12-30) and the milliseconds of that day. The value's
// integer part is the day and its fraction, whatever the sign, the forward time of that day (-1.25 is
// 29.12.1899 06:00). Every conversion below goes through this one split, so all of them agree.
struct TDateTimeParts {
    qint64 day = 0;
    qint64 msec = 0;

    QDate date() const;
    int hour() const { return static_cast<int>(msec / 3600000); }
    int minute() const { return static_cast<int>(msec / 60000 % 60); }
    int second() const { return static_cast<int>(msec / 1000 % 60); }
    int millisecond() const { return static_cast<int>(msec % 1000); }
};
TDateTimeParts SplitDateTime(TDateTime value);
TDateTime JoinDateTime(qint64 day, qint64 msec);

// Conversions to and from Qt's types, as plain calendar values: no time zone or daylight-saving shift applies.
TDateTime DateTimeFromQDate(const QDate& date);
TDateTime DateTimeFromQDateTime(const QDateTime& value);
QDate QDateFromDateTime(TDateTime value);
QDateTime QDateTimeFromDateTime(TDateTime value);
// Builds a date-time from its parts; false (and 0) when the parts are no valid date or time.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& out);
// Today and now on the local clock.
TDateTime Today();
TDateTime Now();
