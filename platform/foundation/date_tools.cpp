// platform/foundation/date_tools.cpp
#include "platform/foundation/date_tools.h"

#include "platform/foundation/convert_error.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace TdtTools {

namespace {

constexpr qint64 kMsecPerDay = 86400000;

using Moment = TDateTimeParts;
inline Moment Split(TDateTime value) { return SplitDateTime(value); }
inline TDateTime Join(qint64 day, qint64 msec) { return JoinDateTime(day, msec); }

QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString Four(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

QString DayText(const Moment& m, const QString& pattern) {
    const QDate d = m.date();
    return QString(pattern)
        .replace(QLatin1String("yyyy"), Four(d.year()))
        .replace(QLatin1String("mm"), Two(d.month()))
        .replace(QLatin1String("dd"), Two(d.day()));
}

QString TimeText(const Moment& m, bool seconds) {
    QString out = Two(m.hour()) + QLatin1Char(':') + Two(m.minute());
    if (seconds) out += QLatin1Char(':') + Two(m.second());
    return out;
}

[[noreturn]] void RaiseBadText(const QString& text) {
    throw EMConvertError(QStringLiteral("\"%1\" nie jest poprawną datą ani godziną").arg(text));
}

[[noreturn]] void RaiseBadForm(int form) {
    throw EMConvertError(QStringLiteral("Nieznany format daty: %1").arg(form));
}

// Builds the value of checked parts; raises for a date or time that does not exist (31.02, 24:00). `msec` may
// be 1000 (a fraction of a second rounded up), which carries into the next second.
TDateTime Encode(const QString& text, int year, int month, int day, int hour, int minute, int second, int msec) {
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second, std::min(msec, 999))) RaiseBadText(text);
    qint64 dayNumber = static_cast<qint64>(DateTimeFromQDate(date));
    qint64 time = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    if (time >= kMsecPerDay) {  // rounded up past midnight: the next calendar day, on either side of day 0
        time -= kMsecPerDay;
        ++dayNumber;
    }
    return Join(dayNumber, time);
}

int Cap(const QRegularExpressionMatch& m, int n) { return m.captured(n).toInt(); }

// The digits after the seconds' point as milliseconds, rounded: ".5" is 500, ".123456" (as the server writes
// microseconds) 123, ".9996" 1000.
int Millis(const QString& digits) {
    if (digits.isEmpty()) return 0;
    const qint64 nanos = QString(digits).leftJustified(9, QLatin1Char('0')).toLongLong();
    return static_cast<int>((nanos + 500000) / 1000000);
}

TDateTime ReadCompact(const QString& text, const QString& bare) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:(\\d{2})(\\d{2})(\\d{2}))?$"));
    const auto m = pattern.match(bare);
    if (!m.hasMatch()) RaiseBadText(text);
    return Encode(text, Cap(m, 1), Cap(m, 2), Cap(m, 3), Cap(m, 4), Cap(m, 5), Cap(m, 6), 0);
}

TDateTime ReadDate(const QString& text, const QString& bare) {
    static const QString time = QStringLiteral("(?:(?:\\s+|T)(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,9}))?)?)?$");
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})") + time);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})") + time);
    if (const auto m = dotted.match(bare); m.hasMatch()) {
        return Encode(text, Cap(m, 3), Cap(m, 2), Cap(m, 1), Cap(m, 4), Cap(m, 5), Cap(m, 6), Millis(m.captured(7)));
    }
    if (const auto m = iso.match(bare); m.hasMatch()) {
        return Encode(text, Cap(m, 1), Cap(m, 2), Cap(m, 3), Cap(m, 4), Cap(m, 5), Cap(m, 6), Millis(m.captured(7)));
    }
    RaiseBadText(text);
}

TDateTime ReadTime(const QString& text, const QString& bare) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,9}))?)?$"));
    const auto m = pattern.match(bare);
    if (!m.hasMatch()) RaiseBadText(text);
    return Encode(text, 1899, 12, 30, Cap(m, 1), Cap(m, 2), Cap(m, 3), Millis(m.captured(4)));
}

}  // namespace

QString ToString(TDateTime value, int form) {
    const Moment m = Split(value);
    switch (form) {
    case 0:
    case kFormDate: return DayText(m, QStringLiteral("dd.mm.yyyy"));
    case kFormTime: return TimeText(m, true);
    case kFormHourMinute: return TimeText(m, false);
    case kFormDateTime: return DayText(m, QStringLiteral("dd.mm.yyyy ")) + TimeText(m, true);
    case kFormSqlDay: return DayText(m, QStringLiteral("yyyy-mm-dd"));
    case kFormSqlDateTime: return DayText(m, QStringLiteral("yyyy-mm-dd ")) + TimeText(m, true);
    case kFormCompact: return DayText(m, QStringLiteral("yyyymmdd")) + TimeText(m, true).remove(QLatin1Char(':'));
    default: RaiseBadForm(form);
    }
}

TDateTime FromString(const QString& text, int form) {
    const QString bare = text.trimmed();
    switch (form) {
    case kFormCompact: return ReadCompact(text, bare);
    case 0:
    case kFormDate:
    case kFormDateTime:
    case kFormSqlDay:
    case kFormSqlDateTime: return ReadDate(text, bare);
    case kFormTime:
    case kFormHourMinute: return ReadTime(text, bare);
    default: RaiseBadForm(form);
    }
}

QString ToDBField(TDateTime value, int form, TMSqlDialect dialect) {
    if (form != kFormSqlDay && form != kFormSqlDateTime) RaiseBadForm(form);
    const Moment m = Split(form == kFormSqlDay ? Date(value) : value);
    switch (dialect) {
    case TMSqlDialect::PostgreSQL:
        return QStringLiteral("timestamp '%1'").arg(ToString(Join(m.day, m.msec), kFormSqlDateTime));
    case TMSqlDialect::MySql:
        return QStringLiteral("'%1'").arg(ToString(Join(m.day, m.msec), kFormSqlDateTime));
    case TMSqlDialect::TSql:
        if (form == kFormSqlDay) return DayText(m, QStringLiteral("'yyyymmdd'"));
        return DayText(m, QStringLiteral("'yyyy-mm-ddT")) + TimeText(m, true) + QLatin1Char('\'');
    }
    RaiseBadForm(form);
}

TDateTime Date(TDateTime value) { return Join(Split(value).day, 0); }

TDateTime Time(TDateTime value) {
    return static_cast<double>(Split(value).msec) / static_cast<double>(kMsecPerDay);
}

int DateCompare(TDateTime a, TDateTime b) {
    const qint64 da = Split(a).day;
    const qint64 db = Split(b).day;
    return da < db ? -1 : da > db ? 1 : 0;
}

QString DayOfWeekNamePl(int day, bool capital) {
    static const char16_t* const kNames[] = {u"poniedziałek", u"wtorek", u"środa",    u"czwartek",
                                             u"piątek",       u"sobota", u"niedziela"};
    if (day < 1 || day > 7) return {};
    QString name = QString::fromUtf16(kNames[day - 1]);
    if (capital) name[0] = name[0].toUpper();
    return name;
}

QString ToDayOfWeekNamePl(TDateTime value, bool capital) {
    return DayOfWeekNamePl(Split(value).date().dayOfWeek(), capital);
}

}  // namespace TdtTools
