// platform/foundation/field_value.cpp
#include "platform/foundation/field_value.h"

#include "platform/foundation/convert_error.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace TMFieldValues {

namespace {

constexpr long double kInt64Limit = 9.2e18L;

[[noreturn]] void RaiseNotInteger(const QString& text) {
    throw EMConvertError(QStringLiteral("\"%1\" nie jest poprawną liczbą całkowitą").arg(text));
}

bool ParseInteger(const QString& text, qint64& out) {
    if (ReadPlainInteger(text.utf16(), text.size(), out)) return true;
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return false;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// A plain decimal text: optional sign, digits, optional point and digits. Its text is kept as the value's text,
// only completed where it starts or ends with the point.
bool ParsePlainDecimal(const QString& text, TMDecimal& out) {
    qint64 plainDigits = 0;
    qint8 scale = 0;
    // The form a result's numbers come in, read without copying.
    if (TMDecimal::ReadPlainDigits(text, plainDigits, scale)) {
        out = TMDecimal::FromPlainDigits(plainDigits, scale);
        return true;
    }
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    const int start = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (int i = start; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
        else if (c == QLatin1Char('.') && points == 0) ++points;
        else return false;
    }
    if (digits == 0) return false;
    if (t.at(start) == QLatin1Char('.')) t.insert(start, QLatin1Char('0'));
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (TMDecimal::ReadPlainDigits(t, plainDigits, scale)) {
        out = TMDecimal::FromPlainDigits(plainDigits, scale);
        return true;
    }
    const QByteArray bytes = t.toLatin1();
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec != std::errc() || ptr != bytes.constData() + bytes.size()) return false;
    out = TMDecimal(value, t);
    return true;
}

// The text of a number computed by code: 18 significant digits, which hides the binary remainder of a value that
// stands for a decimal one and keeps every decimal typed with fewer digits exact.
QString FormatExtended(long double value) {
    if (value == 0) return QStringLiteral("0");
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 18);
    if (std::find(buffer, result.ptr, 'e') != result.ptr) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    }
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

TMDecimal DecimalFromText(const QString& text) {
    TMDecimal d;
    if (ParsePlainDecimal(text, d)) return d;
    return DecimalOf(TxfTools::FromDBField(text));  // a comma, an exponent; raises for no number
}

qint64 RoundToInt64(long double value, const QString& text) {
    if (!(std::fabs(value) < kInt64Limit)) RaiseOutOfRange(text);
    return std::llround(value);
}

qint64 IntegerFromText(const QString& text) {
    qint64 value = 0;
    if (ParseInteger(text, value)) return value;
    TMDecimal d;
    if (ParsePlainDecimal(text, d) && d.Value() == std::trunc(d.Value())) return RoundToInt64(d.Value(), text);
    RaiseNotInteger(text);
}

bool ParseDigits(QStringView s, int from, int count, int& out) {
    if (from + count > s.size()) return false;
    out = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = s.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        out = out * 10 + (c.unicode() - '0');
    }
    return true;
}

// The canonical date texts of the database: yyyy-mm-dd, optionally " hh:nn:ss" and a fraction of a second of
// any length (the server writes up to six digits), which is cut to the millisecond.
bool ParseIsoDateTime(const QString& text, TDateTime& out) {
    const QString t = text.trimmed();
    const QStringView s(t);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (s.size() < 10 || !ParseDigits(s, 0, 4, year) || s.at(4) != QLatin1Char('-') || !ParseDigits(s, 5, 2, month) ||
        s.at(7) != QLatin1Char('-') || !ParseDigits(s, 8, 2, day)) {
        return false;
    }
    if (s.size() > 10) {
        if ((s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T')) || s.size() < 16 ||
            !ParseDigits(s, 11, 2, hour) || s.at(13) != QLatin1Char(':') || !ParseDigits(s, 14, 2, minute)) {
            return false;
        }
        int at = 16;
        if (at < s.size()) {
            if (s.at(at) != QLatin1Char(':') || !ParseDigits(s, at + 1, 2, second)) return false;
            at += 3;
        }
        if (at < s.size()) {
            if (s.at(at) != QLatin1Char('.') || at + 1 >= s.size()) return false;
            int scale = 100;
            for (int i = at + 1; i < s.size(); ++i) {
                const QChar c = s.at(i);
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
                msec += (c.unicode() - '0') * scale;
                scale /= 10;
            }
        }
    }
    return TryEncodeDateTime(year, month, day, hour, minute, second, msec, out);
}

TDateTime DateFromText(const QString& text) {
    TDateTime value = 0;
    if (ParseIsoDateTime(text, value)) return value;
    return TdtTools::FromString(text, TdtTools::kFormSqlDateTime);  // dd.mm.yyyy too; raises for no date
}

QString DateText(TDateTime value) {
    return TdtTools::ToString(value, TdtTools::Time(value) == 0 ? TdtTools::kFormDate : TdtTools::kFormDateTime);
}

bool BooleanFromText(const QString& text) {
    qint64 number = 0;
    if (ParseInteger(text, number)) return number != 0;
    const QString t = text.trimmed().toLower();
    static const char* const kTrue[] = {"t", "true", "y", "yes", "tak"};
    static const char* const kFalse[] = {"f", "false", "n", "no", "nie"};
    for (const char* word : kTrue) {
        if (t == QLatin1String(word)) return true;
    }
    for (const char* word : kFalse) {
        if (t == QLatin1String(word)) return false;
    }
    throw EMConvertError(QStringLiteral("\"%1\" nie jest poprawną wartością logiczną").arg(text));
}

TMValue IntegerValue(qint64 value, TMFieldType type) {
    if (type == TMFieldType::ftInteger &&
        (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())) {
        RaiseOutOfRange(QString::number(value));
    }
    return value;
}

bool IsBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

bool IsTextType(TMFieldType type) {
    return type == TMFieldType::ftString || type == TMFieldType::ftBlob || type == TMFieldType::ftUnknown;
}

[[noreturn]] void RaiseOutOfRange(const QString& text) {
    throw EMConvertError(QStringLiteral("Wartość %1 jest poza zakresem liczby całkowitej").arg(text));
}

TMDecimal DecimalOf(long double value) {
    if (!std::isfinite(value)) throw EMConvertError(QStringLiteral("Wartość nie jest liczbą skończoną"));
    return {value, FormatExtended(value)};
}

TMValue ToFieldType(const TMValue& source, TMFieldType type) {
    using FT = TMFieldType;
    const bool integer = type == FT::ftInteger || type == FT::ftLargeInt;
    if (std::holds_alternative<std::monostate>(source)) return std::monostate{};
    if (const auto* i = std::get_if<qint64>(&source)) {
        if (integer) return IntegerValue(*i, type);
        if (type == FT::ftExtended) return TMDecimal{static_cast<long double>(*i), QString::number(*i)};
        if (type == FT::ftDateTime) return TMDateValue{static_cast<double>(*i)};
        if (type == FT::ftBoolean) return *i != 0;
        return QString::number(*i);
    }
    if (const auto* d = std::get_if<TMDecimal>(&source)) {
        if (integer) return IntegerValue(RoundToInt64(d->Value(), d->Text()), type);
        if (type == FT::ftExtended) return *d;
        if (type == FT::ftDateTime) return TMDateValue{static_cast<double>(d->Value())};
        if (type == FT::ftBoolean) return d->Value() != 0;
        return d->Text();
    }
    if (const auto* s = std::get_if<QString>(&source)) {
        if (IsTextType(type)) return *s;
        if (IsBlank(*s)) return std::monostate{};
        if (integer) return IntegerValue(IntegerFromText(*s), type);
        if (type == FT::ftExtended) return DecimalFromText(*s);
        if (type == FT::ftDateTime) return TMDateValue{DateFromText(*s)};
        return BooleanFromText(*s);
    }
    if (const auto* t = std::get_if<TMDateValue>(&source)) {
        if (integer) return IntegerValue(RoundToInt64(std::trunc(t->value), QString::number(t->value)), type);
        if (type == FT::ftExtended) return DecimalOf(t->value);
        if (type == FT::ftDateTime) return *t;
        if (type == FT::ftBoolean) return t->value != 0;
        return DateText(t->value);
    }
    const bool b = std::get<bool>(source);
    if (integer) return qint64(b ? 1 : 0);
    if (type == FT::ftExtended) return TMDecimal{b ? 1.0L : 0.0L, b ? QStringLiteral("1") : QStringLiteral("0")};
    if (type == FT::ftDateTime) return TMDateValue{b ? 1.0 : 0.0};
    if (type == FT::ftBoolean) return b;
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

bool SameValue(const TMValue& a, const TMValue& b) { return a == b; }

bool SameValues(const std::vector<TMValue>& a, const std::vector<TMValue>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameValue);
}

const TMValue& NullValue() {
    static const TMValue null;
    return null;
}

}  // namespace TMFieldValues
