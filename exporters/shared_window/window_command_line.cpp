// exporters/shared_window/window_command_line.cpp
#include "exporters/shared_window/window_command_line.h"

#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/convert_error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr double kMsPerHour = 3600000.0;

[[noreturn]] void Refuse(const QString& value) {
    throw EMConvertError(QStringLiteral("„%1” nie jest prawidłową wartością").arg(value));
}

int WholeNumber(const QString& value, int lowest, int highest) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < lowest || number > highest)
        Refuse(value);
    return static_cast<int>(number);
}

// Hours with a fraction as milliseconds, cut to a whole number; a period the timer can run (at least 1 ms).
int HoursAsMs(const QString& value) {
    QString text = value;
    const QChar separator = QLocale::system().decimalPoint().front();
    NormalizeDecimalSeparator(text, separator);
    bool ok = false;
    QString plain = text;
    plain.replace(separator, QLatin1Char('.'));
    const double hours = plain.toDouble(&ok);
    if (!ok || !std::isfinite(hours))
        Refuse(value);
    const double ms = std::trunc(hours * kMsPerHour);
    if (ms < 1 || ms > std::numeric_limits<int>::max())
        Refuse(value);
    return static_cast<int>(ms);
}

}  // namespace

TWindowCommandLine ReadWindowCommandLine(const QStringList& items) {
    TWindowCommandLine line;
    if (items.size() < 2)
        return line;
    line.Automatic = true;
    const QString first = items.front().trimmed();
    if (first == QLatin1String("?") || first == QLatin1String("/?")) {
        line.Usage = true;
        return line;
    }
    constexpr int kMaxSeconds = std::numeric_limits<int>::max() / 1000;
    for (const QString& item : items) {
        const QString trimmed = item.trimmed();
        const QString upper = trimmed.toUpper();
        const auto value = [&](const char* name) { return trimmed.mid(int(qstrlen(name))).trimmed(); };
        if (upper.startsWith(QLatin1String("BAZA="))) {
            line.Database = value("BAZA=");
        } else if (upper.startsWith(QLatin1String("IDENT="))) {
            line.User = value("IDENT=");
        } else if (upper.startsWith(QLatin1String("TEST"))) {
            line.Test = true;
        } else if (upper.startsWith(QLatin1String("PIERWSZE_POLACZENIE_PO_N_S="))) {
            // A delay of 0 s still has to fire: the timer waits at least 1 ms.
            line.FirstConnectionDelayMs = std::max(1, WholeNumber(value("PIERWSZE_POLACZENIE_PO_N_S="), 0, kMaxSeconds) * 1000);
        } else if (upper.startsWith(QLatin1String("SPRAWDAJ_CO_N_H="))) {
            line.CheckPeriodMs = HoursAsMs(value("SPRAWDAJ_CO_N_H="));
        } else if (upper.startsWith(QLatin1String("PONAWIAJ_PROBE_WYSLANIA_CO_N_H="))) {
            line.RetryPeriodMs = HoursAsMs(value("PONAWIAJ_PROBE_WYSLANIA_CO_N_H="));
        } else if (upper.startsWith(QLatin1String("MAX_LICZBA_PROBFTP="))) {
            line.MaxAttempts = WholeNumber(value("MAX_LICZBA_PROBFTP="), 1, std::numeric_limits<int>::max());
        }
    }
    // The timer's interval tells the schedule's phase: no setting may look like another phase.
    constexpr int firstTick = TWindowCommandLine::kFirstTick;
    if (line.FirstConnectionDelayMs == firstTick)
        line.FirstConnectionDelayMs = firstTick + 1;
    if (line.CheckPeriodMs == firstTick)
        line.CheckPeriodMs = firstTick + 2;
    if (line.RetryPeriodMs == firstTick)
        line.RetryPeriodMs = firstTick + 3;
    if (line.CheckPeriodMs == line.FirstConnectionDelayMs)
        line.CheckPeriodMs = line.FirstConnectionDelayMs + 110;
    if (line.RetryPeriodMs == line.FirstConnectionDelayMs)
        line.RetryPeriodMs = line.FirstConnectionDelayMs + 120;
    return line;
}
