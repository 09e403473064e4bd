// exporters/service_engine/text_helpers.cpp
#include "exporters/service_engine/text_helpers.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <sys/utsname.h>

namespace {

constexpr int kOsNameLimit = 256;

// The value of KEY=value in an os-release text; quotes around the value are dropped and backslash escapes read.
QString OsReleaseValue(const QString& text, const QString& key) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (!line.startsWith(key + QLatin1Char('=')))
            continue;
        QString value = line.mid(key.size() + 1);
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString unescaped;
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
                ++i;
            unescaped += value[i];
        }
        return unescaped.trimmed();
    }
    return {};
}

// The word size of a processor as uname names it; empty when it is neither a known 64-bit nor 32-bit one.
QString WordSize(const QString& machine) {
    static const QStringList k64 = {QStringLiteral("x86_64"), QStringLiteral("amd64"), QStringLiteral("aarch64"),
                                    QStringLiteral("arm64")};
    static const QStringList k32 = {QStringLiteral("i386"), QStringLiteral("i486"), QStringLiteral("i586"),
                                    QStringLiteral("i686"), QStringLiteral("x86")};
    if (k64.contains(machine))
        return QStringLiteral(", 64-bit");
    if (k32.contains(machine) || machine.startsWith(QLatin1String("armv")))
        return QStringLiteral(", 32-bit");
    return {};
}

}  // namespace

bool DescribeOs(const QString& osRelease, const QString& kernelRelease, const QString& machine, QString& name) {
    name.clear();
    QString system = OsReleaseValue(osRelease, QStringLiteral("PRETTY_NAME"));
    if (system.isEmpty()) {
        system = OsReleaseValue(osRelease, QStringLiteral("NAME"));
        const QString version = OsReleaseValue(osRelease, QStringLiteral("VERSION"));
        if (!system.isEmpty() && !version.isEmpty())
            system += QLatin1Char(' ') + version;
    }
    if (system.isEmpty())
        return false;
    QString text = system;
    if (!kernelRelease.isEmpty())
        text += QStringLiteral(" (kernel %1)").arg(kernelRelease);
    text += WordSize(machine);
    // The text goes into one field of a pipe-separated line: nothing in it may start a new line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    name = text.left(kOsNameLimit);
    return true;
}

bool GetOsName(QString& name) {
    QString osRelease;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = QString::fromUtf8(file.readAll());
            break;
        }
    }
    QString release;
    QString machine;
    struct utsname info {};
    if (uname(&info) == 0) {
        release = QString::fromUtf8(info.release);
        machine = QString::fromUtf8(info.machine);
    }
    return DescribeOs(osRelease, release, machine, name);
}

void NormalizeDecimalSeparator(QString& text, QChar systemSeparator) {
    const QChar from = systemSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const int at = text.indexOf(from);
    if (at >= 0)
        text[at] = systemSeparator;
}

void NormalizeDecimalSeparator(QString& text) {
    const QString separator = QLocale::system().decimalPoint();
    NormalizeDecimalSeparator(text, separator.isEmpty() ? QLatin1Char('.') : separator.front());
}

QString FormatDateMask(TDateTime date, const QString& mask) {
    const QDate day = SplitDateTime(date).date();
    QString text = mask.toLower();
    const auto replaceFirst = [&text](const QString& part, const QString& value) {
        const int at = text.indexOf(part);
        if (at < 0)
            return false;
        text.replace(at, part.size(), value);
        return true;
    };
    if (!replaceFirst(QStringLiteral("rrrr"), QStringLiteral("%1").arg(day.year(), 4)))
        replaceFirst(QStringLiteral("rr"), QStringLiteral("%1").arg(day.year() % 100, 2, 10, QLatin1Char('0')));
    replaceFirst(QStringLiteral("mm"), QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')));
    replaceFirst(QStringLiteral("dd"), QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0')));
    return text;
}

namespace {

QString Cut(QString text, int maxLength) {
    if (maxLength >= 0 && text.size() > maxLength) {
        text.truncate(maxLength);
        text += QChar(0x2026);
    }
    return text;
}

}  // namespace

QString EscapeForLog(const QString& text, int maxLength) {
    QString shown;
    for (const QChar c : text) {
        if (maxLength >= 0 && shown.size() > maxLength)
            break;
        if (c == QLatin1Char('\\'))
            shown += QStringLiteral("\\\\");
        else if (c == QLatin1Char('|') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (!c.isPrint() && !c.isSurrogate())
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return Cut(shown, maxLength);
}

QString EscapeBytesForLog(const QByteArray& bytes, int maxLength) {
    QString shown;
    for (const char byte : bytes) {
        if (maxLength >= 0 && shown.size() > maxLength)
            break;
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\')
            shown += QStringLiteral("\\\\");
        else if (c >= 0x20 && c < 0x7F && c != '|')
            shown += QLatin1Char(static_cast<char>(c));
        else
            shown += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return Cut(shown, maxLength);
}
