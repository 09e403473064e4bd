// exporters/head_office/command_line.cpp
#include "exporters/head_office/command_line.h"

#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/convert_error.h"

#include <QLocale>

#include <algorithm>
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
    text.replace(separator, QLatin1Char('.'));
    bool ok = false;
    const double hours = text.toDouble(&ok);
    if (!ok || !std::isfinite(hours))
        Refuse(value);
    const double ms = std::trunc(hours * kMsPerHour);
    if (ms < 1 || ms > std::numeric_limits<int>::max())
        Refuse(value);
    return static_cast<int>(ms);
}

}  // namespace

TMorvanCommandLine ReadMorvanCommandLine(const QStringList& items) {
    TMorvanCommandLine line;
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
        const auto is = [&upper](const char* name) { return upper.startsWith(QLatin1String(name)); };
        const auto value = [&trimmed](const char* name) { return trimmed.mid(int(qstrlen(name))).trimmed(); };
        if (is("BAZA="))
            line.Database = value("BAZA=");
        else if (is("IDENT="))
            line.User = value("IDENT=");
        else if (is("TEST"))
            line.Test = true;
        else if (is("PIERWSZE_POLACZENIE_PO_N_S="))
            line.FirstConnectionDelayMs =
                std::max(1, WholeNumber(value("PIERWSZE_POLACZENIE_PO_N_S="), 0, kMaxSeconds) * 1000);
        else if (is("SPRAWDAJ_CO_N_H="))
            line.CheckPeriodMs = HoursAsMs(value("SPRAWDAJ_CO_N_H="));
        else if (is("PONAWIAJ_PROBE_WYSLANIA_CO_N_H="))
            line.RetryPeriodMs = HoursAsMs(value("PONAWIAJ_PROBE_WYSLANIA_CO_N_H="));
        else if (is("MAX_LICZBA_PROBFTP="))
            line.MaxAttempts = WholeNumber(value("MAX_LICZBA_PROBFTP="), 1, std::numeric_limits<int>::max());
    }
    // The timer's interval tells the schedule's phase: no setting may look like another phase.
    constexpr int firstTick = TMorvanCommandLine::kFirstTick;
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
