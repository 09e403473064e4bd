// platform/foundation/date_time.cpp
#include "platform/foundation/date_time.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecPerDay = 86400000.0;
}

TDateTime DateTimeFromQDate(const QDate& date) {
    return date.isValid() ? static_cast<double>(kEpoch.daysTo(date)) : kNoDate;
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return kNoDate;
    const double days = static_cast<double>(kEpoch.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / kMsecPerDay;
    return days + fraction;
}

QDate QDateFromDateTime(TDateTime value) {
    // Negative values: the integer part is the day, the fraction is still a forward time of day.
    const double whole = std::trunc(value);
    return kEpoch.addDays(static_cast<qint64>(whole));
}

QDateTime QDateTimeFromDateTime(TDateTime value) {
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 msec = std::llround(fraction * kMsecPerDay);
    QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    if (msec >= static_cast<qint64>(kMsecPerDay)) {  // rounding up to the next midnight
        msec -= static_cast<qint64>(kMsecPerDay);
        date = date.addDays(1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msec)));
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& out) {
    out = kNoDate;
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second, msec)) return false;
    out = DateTimeFromQDateTime(QDateTime(date, QTime(hour, minute, second, msec)));
    return true;
}

TDateTime Today() { return DateTimeFromQDate(QDate::currentDate()); }
TDateTime Now() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
