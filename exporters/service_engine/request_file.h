// exporters/service_engine/request_file.h
#pragma once

#include "exporters/service_engine/ftp_transfer.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/exception.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The central system's request for missing days: "<code>_braki.dvl" in the export folder, fetched from the FTP
// server. One requested day a line, its first eight characters YYYYMMDD (the rest of the line is ignored), lines
// ended by CR LF; served from the first line, a served line removed, the file removed with its last line.

// The day a request line names; 0 when its first eight characters are not the digits of a real date.
TDateTime RequestLineDay(const QByteArray& line);

// A file too big to be a request file; its text says so.
class ERequestFileTooBig : public EMException {
public:
    using EMException::EMException;
};

// The lines of the file, without their endings. Raises when it cannot be read, ERequestFileTooBig when it is
// bigger than kMaxRequestFileBytes, the limit of a fetched one (then nothing of it is read).
QList<QByteArray> ReadRequestLines(const QString& path);

// The lines of a request file sorted out: each past day once, in the order of its first line; the rest (lines
// that name no real day, today or a later day, and repeated days) counted, with the first of them kept for the
// log.
struct TRequestLines {
    QList<QByteArray> Days;
    int Dropped = 0;
    QByteArray FirstDropped;
};
TRequestLines SortOutRequestLines(const QList<QByteArray>& lines, TDateTime today);

// Replaces the file's lines: a new file "<path>~" is written whole and then renamed over the file, so that a
// crash leaves either the old lines or the new ones, never fewer. No lines: the file is removed. Raises on
// failure (the file then stays as it was).
void RewriteRequestFile(const QString& path, const QList<QByteArray>& lines);

// Removes the line of the served day from the file, wherever it stands now (a fetch may have merged new lines
// into it since it was read); the file goes with its last line. True when the line was there and other lines are left. Raises when
// the file cannot be read or rewritten.
bool DropRequestDay(const QString& path, TDateTime day);

// The request file of the store code in the folder, whatever the letter case of its name; empty when there is
// none.
QString FindRequestFile(const QString& folder, const QString& storeCode);
