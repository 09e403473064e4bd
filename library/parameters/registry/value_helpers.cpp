// library/parameters/registry/value_helpers.cpp
#include "library/parameters/registry/value_helpers.h"

#include "platform/foundation/integer_sets.h"

#include <algorithm>

namespace {

constexpr double kMsNaDobe = 86400000.0;
const QString kNowaLinia = QStringLiteral("\r\n");

TDateTime Czas(int hours, int minutes, int seconds) {
    return (hours * 3600000.0 + minutes * 60000.0 + seconds * 1000.0) / kMsNaDobe;
}

constexpr TDateTime kGodzina = 1.0 / 24.0;

// The time of day of the value in whole milliseconds.
long long MsDoby(TDateTime value) { return SplitDateTime(value).msec; }

bool Bialy(QChar c) { return c.unicode() <= 32; }

}  // namespace

QString TrimBlanksAndControls(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && Bialy(text.at(start))) ++start;
    while (end > start && Bialy(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

TDateTime MinutyNaPoreDnia(int minuty) {
    minuty = std::clamp(minuty, 0, 1439);
    return Czas(minuty / 60, minuty % 60, 0);
}

TDateTime MinutyNaCzas(int minuty) {
    minuty = std::max(minuty, 0);
    return (minuty / 60) * kGodzina + Czas(0, minuty % 60, 0);
}

int CzasNaMinuty(TDateTime czas) {
    const long long ms = MsDoby(czas);
    return static_cast<int>(ms / 3600000 * 60 + ms / 60000 % 60);
}

TDateTime SekundyNaCzas(int sekundy) {
    sekundy = std::max(sekundy, 0);
    return (sekundy / 3600) * kGodzina + Czas(0, sekundy / 60 % 60, sekundy % 60);
}

int CzasNaSekundy(TDateTime czas) {
    return static_cast<int>(MsDoby(czas) / 1000);
}

QString PrzytnijTekst(const QString& text, int maxLength) {
    const QString trimmed = TrimBlanksAndControls(text);
    maxLength = std::max(maxLength, 0);
    if (trimmed.size() <= maxLength) return trimmed;
    return TrimBlanksAndControls(trimmed.left(maxLength));
}

QString FormatujZbiorLiczb(const TMacSetOfIntegers& set, int indent, int perLine, bool indentFirst, int start,
                           int largestCount) {
    const QString pad(std::clamp(indent, 0, 80), QLatin1Char(' '));
    perLine = std::clamp(perLine, 1, 64);
    QString text;
    int written = 0;
    for (int i = std::max(start, 0); i < set.GetCount(); ++i) {
        if (largestCount > 0 && written >= largestCount) break;
        if (written == 0) {
            if (indentFirst) text += pad;
        } else if (written % perLine == 0) {
            text += QLatin1Char(',') + kNowaLinia + pad;
        } else {
            text += QStringLiteral(", ");
        }
        text += QString::number(set.GetValues(i));
        ++written;
    }
    return text;
}

QString ZbudujWarunekIn(const QString& column, const TMacSetOfIntegers& set, int indent, int perLine, int chunk,
                        int limit) {
    limit = std::max(limit, 1);
    chunk = std::max(chunk, 1);
    const int count = set.GetCount();
    if (count == 0) return QString();
    if (count == 1) return column + QStringLiteral(" = ") + QString::number(set.GetValues(0));
    auto list = [&](int listIndent, int from, int most) {
        return column + QStringLiteral(" in (") + kNowaLinia +
               FormatujZbiorLiczb(set, listIndent, perLine, true, from, most) + QLatin1Char(')');
    };
    if (count <= limit) return list(indent, 0, limit);

    const int wider = std::clamp(indent + 1, 0, 80);
    QString text = QStringLiteral("(");
    for (int from = 0; from < count; from += chunk) {
        if (from > 0) text += QStringLiteral(" or") + kNowaLinia + QString(wider, QLatin1Char(' '));
        text += list(wider, from, chunk);
    }
    return text + QLatin1Char(')');
}
