// platform/foundation/date_time.cpp
#include "platform/foundation/date_time.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsecPerDay = 86400000;
}

QDate TDateTimeParts::date() const { return kEpoch.addDays(day); }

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
    return date.isValid() ? JoinDateTime(kEpoch.daysTo(date), 0) : kNoDate;
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return kNoDate;
    return JoinDateTime(kEpoch.daysTo(value.date()), value.time().msecsSinceStartOfDay());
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
    out = JoinDateTime(kEpoch.daysTo(date), QTime(hour, minute, second, msec).msecsSinceStartOfDay());
    return true;
}

TDateTime Today() { return DateTimeFromQDate(QDate::currentDate()); }
TDateTime Now() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
