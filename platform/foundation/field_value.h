// platform/foundation/field_value.h
#pragma once

#include "platform/foundation/date_time.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <variant>
#include <vector>

// The values a data set keeps in its rows, and how a value of one type reads as another: the rules behind
// TMField's reads and writes and behind the reading of query results.
namespace TMFieldValues {

// 10^0 .. 10^18, each exact in a long double.
inline constexpr int kMostPlainDigits = 18;
inline constexpr long double kPowersOfTen[kMostPlainDigits + 1] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L,
    1e17L, 1e18L};

// A number kept as the decimal text it came as ("12.3456" from a numeric(15,4) column stays "12.3456") beside
// the value it reads as.
//
// Large results are mostly such texts: plain digits with a point. Those are kept as their digits and the count
// after the point, and both the text and the value are made again when read; the division by a power of ten
// rounds once, so it gives exactly the value the text reads as. A value then takes no memory beyond its slot.
// Any other text (leading zeros, "-0", more than 18 digits, or a computed value that its text does not give
// back) is kept whole, with its value.
class TMDecimal {
public:
    TMDecimal() = default;
    TMDecimal(long double value, const QString& text) {
        if (ReadPlainDigits(text, digits_, scale_) && Value() == value) return;
        digits_ = 0;
        scale_ = 0;
        whole_ = std::make_unique<Whole>(Whole{value, text});
    }
    TMDecimal(const TMDecimal& other)
        : digits_(other.digits_), whole_(other.whole_ ? std::make_unique<Whole>(*other.whole_) : nullptr),
          scale_(other.scale_) {}
    TMDecimal& operator=(const TMDecimal& other) {
        if (this != &other) *this = TMDecimal(other);
        return *this;
    }
    TMDecimal(TMDecimal&&) noexcept = default;
    TMDecimal& operator=(TMDecimal&&) noexcept = default;

    // The number of a text known to be plain digits (ReadPlainDigits).
    static TMDecimal FromPlainDigits(qint64 digits, int scale) {
        TMDecimal d;
        d.digits_ = digits;
        d.scale_ = static_cast<qint8>(scale);
        return d;
    }

    long double Value() const { return whole_ ? whole_->value : digits_ / kPowersOfTen[scale_]; }
    QString Text() const {
        if (whole_) return whole_->text;
        char buffer[kMostPlainDigits + 4];
        char* end = buffer + sizeof buffer;
        char* at = end;
        quint64 rest = digits_ < 0 ? 0 - static_cast<quint64>(digits_) : static_cast<quint64>(digits_);
        for (int written = 0; rest > 0 || written <= scale_; ++written) {
            if (written == scale_ && scale_ > 0) *--at = '.';
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (digits_ < 0) *--at = '-';
        return QString::fromLatin1(at, static_cast<qsizetype>(end - at));
    }

    // A text of the form -?(0|[1-9][0-9]*)(.[0-9]+)? with at most 18 digits as its digits ("-12.30": -1230) and
    // the count after the point (2). False for any other text, and for a negative zero, whose sign the digits
    // could not keep.
    static bool ReadPlainDigits(QStringView text, qint64& digits, qint8& scale) {
        return ReadPlainDigits(text.utf16(), text.size(), digits, scale);
    }
    // The same of a text's bytes (or UTF-16 code units).
    template <class Char>
    static bool ReadPlainDigits(const Char* text, qsizetype size, qint64& digits, qint8& scale) {
        qsizetype at = 0;
        const bool negative = size > 0 && text[0] == Char('-');
        if (negative) ++at;
        const qsizetype first = at;
        qint64 value = 0;
        int count = 0;
        int afterPoint = -1;
        for (; at < size; ++at) {
            const Char c = text[at];
            if (c == Char('.') && afterPoint < 0 && at > first && at + 1 < size) {
                afterPoint = 0;
                continue;
            }
            if (c < Char('0') || c > Char('9')) return false;
            // A leading zero only right before the point.
            if (at == first && c == Char('0') && at + 1 < size && text[at + 1] != Char('.')) return false;
            if (++count > kMostPlainDigits) return false;
            value = value * 10 + (c - Char('0'));
            if (afterPoint >= 0) ++afterPoint;
        }
        if (count == 0 || (negative && value == 0)) return false;
        digits = negative ? -value : value;
        scale = static_cast<qint8>(afterPoint < 0 ? 0 : afterPoint);
        return true;
    }

    friend bool operator==(const TMDecimal& a, const TMDecimal& b) { return a.Value() == b.Value(); }

private:
    struct Whole {
        long double value;
        QString text;
    };
    qint64 digits_ = 0;
    std::unique_ptr<Whole> whole_;  // none for plain digits
    qint8 scale_ = 0;
};

struct TMDateValue {
    TDateTime value = 0;
    friend bool operator==(const TMDateValue& a, const TMDateValue& b) { return a.value == b.value; }
};

// One value of a row; the alternative always matches the field's type (monostate is NULL):
// integers qint64, numbers TMDecimal, texts and blobs QString, date-times TMDateValue, booleans bool.
using TMValue = std::variant<std::monostate, qint64, TMDecimal, QString, TMDateValue, bool>;

// Texts and blobs, and columns of a type the data set does not know, are kept as text.
bool IsTextType(TMFieldType type);

// Plain digits with an optional "-", the form every integer of a result comes in: read without copying.
template <class Char>
bool ReadPlainInteger(const Char* text, qsizetype size, qint64& out) {
    constexpr int kMostDigits = 18;  // no overflow to guard against
    const qsizetype first = size > 0 && text[0] == Char('-') ? 1 : 0;
    if (size == first || size - first > kMostDigits) return false;
    qint64 value = 0;
    for (qsizetype at = first; at < size; ++at) {
        const Char c = text[at];
        if (c < Char('0') || c > Char('9')) return false;
        value = value * 10 + (c - Char('0'));
    }
    out = first ? -value : value;
    return true;
}

// Raises EMConvertError for a value beyond the integer range, showing `text`.
[[noreturn]] void RaiseOutOfRange(const QString& text);

// A number computed by code as a value; raises EMConvertError for infinity and NaN.
TMDecimal DecimalOf(long double value);

// `source` as a value of a field of `type`. Raises EMConvertError when it does not read as that type (a text
// that is no number, an integer beyond the range of ftInteger).
TMValue ToFieldType(const TMValue& source, TMFieldType type);

// Numbers compare by value: "12.30" and "12.3" are one value.
bool SameValue(const TMValue& a, const TMValue& b);
bool SameValues(const std::vector<TMValue>& a, const std::vector<TMValue>& b);

// The NULL value, for reads with no row.
const TMValue& NullValue();

}  // namespace TMFieldValues
