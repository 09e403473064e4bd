// platform/foundation/number_tools.cpp
#include "platform/foundation/number_tools.h"

#include "platform/foundation/convert_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace TxfTools {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMaxDigits = 18;  // what a long double holds exactly in decimal

// A rounded number in decimal: value = digits * 10^-scale, digits without leading zeros ("0" for zero).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int scale = 0;
};

// The significant digits of |value| (`precision` of them) and the decimal exponent of the first one.
void Scientific(long double value, int precision, std::string& digits, int& exponent) {
    char buf[128];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   precision - 1);
    const std::string text(buf, res.ptr);  // "d.ddd...e+XX"
    const std::size_t ePos = text.find('e');
    digits = text.substr(0, 1) + (ePos > 2 ? text.substr(2, ePos - 2) : std::string());
    exponent = std::stoi(text.substr(ePos + 1));
}

// Adds one to a text of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds `value` to `decimals` places in decimal (see the header); false for infinity and NaN.
// Numbers that keep fewer than 15 significant digits are read at 15 digits, which hides the binary
// representation error; longer ones are read at one digit more than kept (at most 18).
bool ToDecimal(long double value, int decimals, Decimal& out) {
    if (!std::isfinite(value)) return false;
    out = Decimal{};
    out.scale = std::max(decimals, 0);
    if (value == 0) return true;

    std::string mantissa;
    int exponent = 0;
    Scientific(value, kSignificantDigits, mantissa, exponent);
    const int wanted = exponent + decimals + 1;  // digits kept, counted from the first significant one
    if (wanted >= kSignificantDigits) Scientific(value, std::min(wanted + 1, kMaxDigits), mantissa, exponent);
    const int keep = exponent + decimals + 1;
    const int have = static_cast<int>(mantissa.size());
    std::string head;
    if (keep >= have) {
        head = mantissa + std::string(static_cast<std::size_t>(keep - have), '0');
    } else if (keep >= 0) {
        head = mantissa.substr(0, static_cast<std::size_t>(keep));
        if (head.empty()) head = "0";
        if (mantissa[static_cast<std::size_t>(keep)] >= '5') Increment(head);  // a half goes away from zero
    } else {
        head = "0";
    }
    if (decimals < 0) head += std::string(static_cast<std::size_t>(-decimals), '0');
    const std::size_t first = head.find_first_not_of('0');
    out.digits = first == std::string::npos ? "0" : head.substr(first);
    out.negative = value < 0 && out.digits != "0";
    return true;
}

// The decimal as text with `minDecimals`..scale decimals and the given mark.
std::string Format(const Decimal& d, int minDecimals, char mark) {
    std::string digits = d.digits;
    if (digits.size() <= static_cast<std::size_t>(d.scale)) {
        digits.insert(0, static_cast<std::size_t>(d.scale) + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d.scale));
    std::string fraction = digits.substr(whole.size());
    const std::size_t keep = static_cast<std::size_t>(std::clamp(minDecimals, 0, d.scale));
    while (fraction.size() > keep && fraction.back() == '0') fraction.pop_back();
    std::string out = d.negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += mark;
        out += fraction;
    }
    return out;
}

long double Parse(const std::string& text) {
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Checks the text's form and gives it in the form from_chars reads ("-12.5e3"); false when it is no number.
bool Normalise(const QString& text, bool allowExponent, bool allowSign, std::string& out) {
    const QString bare = text.trimmed();
    out.clear();
    qsizetype i = 0;
    if (i < bare.size() && (bare[i] == QLatin1Char('-') || bare[i] == QLatin1Char('+'))) {
        if (!allowSign) return false;
        if (bare[i] == QLatin1Char('-')) out += '-';
        ++i;
    }
    int digits = 0;
    bool mark = false;
    for (; i < bare.size(); ++i) {
        const QChar c = bare[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += static_cast<char>(c.unicode());
            ++digits;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !mark) {
            out += '.';
            mark = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < bare.size() && allowExponent && (bare[i] == QLatin1Char('e') || bare[i] == QLatin1Char('E'))) {
        out += 'e';
        ++i;
        if (i < bare.size() && (bare[i] == QLatin1Char('-') || bare[i] == QLatin1Char('+'))) {
            if (bare[i] == QLatin1Char('-')) out += '-';
            ++i;
        }
        int expDigits = 0;
        for (; i < bare.size() && bare[i] >= QLatin1Char('0') && bare[i] <= QLatin1Char('9'); ++i, ++expDigits) {
            out += static_cast<char>(bare[i].unicode());
        }
        if (expDigits == 0) return false;
    }
    if (i != bare.size()) return false;
    long double value = 0;
    const auto res = std::from_chars(out.data(), out.data() + out.size(), value);
    return res.ec == std::errc() && std::isfinite(value);
}

[[noreturn]] void RaiseNotANumber(const QString& text) {
    throw EMConvertError(QStringLiteral("\"%1\" nie jest poprawną liczbą").arg(text));
}

std::string DecimalText(const Decimal& d) { return Format(d, d.scale, '.'); }

}  // namespace

long double Round(long double value, int decimals) {
    Decimal d;
    if (!ToDecimal(value, decimals, d)) return value;
    return Parse(DecimalText(d));
}

QString ToString(long double value, int minDecimals, int maxDecimals) {
    maxDecimals = std::max(maxDecimals, minDecimals);
    Decimal d;
    if (!ToDecimal(value, maxDecimals, d)) {
        return std::isnan(value) ? QStringLiteral("NaN") : value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    }
    return QString::fromStdString(Format(d, minDecimals, ','));
}

QString ToDBField(long double value, int fewestDecimals, int mostDecimals) {
    mostDecimals = std::max(mostDecimals, fewestDecimals);
    Decimal d;
    if (!ToDecimal(value, mostDecimals, d)) {
        throw EMConvertError(QStringLiteral("Wartość nieskończona lub nieokreślona nie może być zapisana do bazy"));
    }
    return QString::fromStdString(Format(d, fewestDecimals, '.'));
}

long double FromDBField(const QString& text) {
    std::string normal;
    if (!Normalise(text, true, true, normal)) RaiseNotANumber(text);
    return Parse(normal);
}

long double FromString(const QString& text, int decimals, bool allowSign) {
    std::string normal;
    if (!Normalise(text, false, allowSign, normal)) RaiseNotANumber(text);
    return Round(Parse(normal), decimals);
}

long double Value(const QString& text, long double fallback) {
    std::string normal;
    return Normalise(text, true, true, normal) ? Parse(normal) : fallback;
}

}  // namespace TxfTools
