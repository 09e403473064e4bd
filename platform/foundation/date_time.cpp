// platform/foundation/date_time.cpp
#include "platform/foundation/date_time.h"

#include <cmath>

namespace {
// 30.12.1899 as a Julian day: a constant, so conversions made while other files' globals are being set up
// already count from the right day.
constexpr qint64 kEpochJulianDay = 2415019;
constexpr qint64 kMsecPerDay = 86400000;
qint64 DayNumber(const QDate& date) { return date.toJulianDay() - kEpochJulianDay; }
}

QDate TDateTimeParts::date() const { return QDate::fromJulianDay(day + kEpochJulianDay); }

TDateTimeParts SplitDateTime(TDateTime value) {
    const double whole = std::trunc(value);
    TDateTimeParts parts{static_cast<qint64>(whole), std::llround(std::fabs(value - whole) * kMsecPerDay)};
    if (parts.msec >= kMsecPerDay) {  // rounded up to the next midnight
        parts.msec -= kMsecPerDay;
        parts.day += 1;
    }
    return parts;
}

TDateTime JoinDateTime(qint64 day, qint64 msec) {
    const double fraction = static_cast<double>(msec) / static_cast<double>(kMsecPerDay);
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

TDateTime DateTimeFromQDate(const QDate& date) {
    return date.isValid() ? JoinDateTime(DayNumber(date), 0) : kNoDate;
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return kNoDate;
    return JoinDateTime(DayNumber(value.date()), value.time().msecsSinceStartOfDay());
}

QDate QDateFromDateTime(TDateTime value) { return SplitDateTime(value).date(); }

QDateTime QDateTimeFromDateTime(TDateTime value) {
    const TDateTimeParts parts = SplitDateTime(value);
    // UTC only as a label: a calendar value must not move at a daylight-saving change.
    return QDateTime(parts.date(), QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msec)), Qt::UTC);
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& out) {
    out = kNoDate;
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second, msec)) return false;
    out = JoinDateTime(DayNumber(date), QTime(hour, minute, second, msec).msecsSinceStartOfDay());
    return true;
}

TDateTime Today() { return DateTimeFromQDate(QDate::currentDate()); }
TDateTime Now() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
