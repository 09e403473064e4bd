// exporters/service_engine/request_file.cpp
#include "exporters/service_engine/request_file.h"

#include "exporters/service_engine/ftp_transfer.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/text_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

TDateTime RequestLineDay(const QByteArray& line) {
    if (line.size() < 8)
        return 0;
    for (int i = 0; i < 8; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
    }
    const QDate date(line.left(4).toInt(), line.mid(4, 2).toInt(), line.mid(6, 2).toInt());
    return date.isValid() ? DateTimeFromQDate(date) : 0;
}

QList<QByteArray> ReadRequestLines(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && info.size() > kMaxRequestFileBytes)
        throw ERequestFileTooBig(QStringLiteral("Plik %1 ma %2 bajtów, a plik braków może mieć najwyżej %3: nie został "
                                         "odczytany")
                              .arg(path)
                              .arg(info.size())
                              .arg(kMaxRequestFileBytes));
    TMFile file;
    file.SetPath(path);
    file.SetReadOnly(true);
    file.Open();
    QList<QByteArray> lines;
    QByteArray line;
    while (file.ReadLine(line))
        lines.append(line);
    file.Close();
    return lines;
}

void RewriteRequestFile(const QString& path, const QList<QByteArray>& lines) {
    if (lines.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            throw EMException(QStringLiteral("Nie można usunąć pliku %1").arg(path));
        return;
    }
    const QString temporary = path + QLatin1Char('~');
    try {
        TMFile file;
        file.SetPath(temporary);
        file.SetReadOnly(false);
        file.Open();
        file.SetPointer(0);
        file.SetEof();
        for (const QByteArray& line : lines)
            file.WriteLine(line);
        file.Close();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        throw EMException(QStringLiteral("Nie można zastąpić pliku %1: %2").arg(path, reason));
    }
}

QString FindRequestFile(const QString& folder, const QString& storeCode) {
    if (!IsValidChainCode(storeCode))
        return {};
    const QString wanted = RequestFileName(storeCode);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

TRequestLines SortOutRequestLines(const QList<QByteArray>& lines, TDateTime today) {
    TRequestLines sorted;
    QSet<int> seen;
    for (const QByteArray& line : lines) {
        const TDateTime day = RequestLineDay(line);
        const int whole = static_cast<int>(day);
        if (day > 0 && day < today && !seen.contains(whole)) {
            seen.insert(whole);
            sorted.Days.append(line);
        } else {
            if (sorted.Dropped == 0)
                sorted.FirstDropped = line;
            ++sorted.Dropped;
        }
    }
    return sorted;
}

bool DropRequestDay(const QString& path, TDateTime day) {
    QList<QByteArray> lines = ReadRequestLines(path);
    const auto served =
        std::find_if(lines.begin(), lines.end(), [day](const QByteArray& line) { return RequestLineDay(line) == day; });
    if (served == lines.end())
        return false;
    lines.erase(served);
    RewriteRequestFile(path, lines);
    return !lines.isEmpty();
}
