// exporters/service_engine/request_file.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The central system's request for missing days: "<code>_braki.dvl" in the export folder, fetched from the FTP
// server. One requested day a line, its first eight characters YYYYMMDD (the rest of the line is ignored), lines
// ended by CR LF; served from the first line, a served line removed, the file removed with its last line.

// The day a request line names; 0 when its first eight characters are not the digits of a real date.
TDateTime RequestLineDay(const QByteArray& line);

// The lines of the file, without their endings. Raises when it cannot be read.
QList<QByteArray> ReadRequestLines(const QString& path);

// Replaces the file's lines: a new file "<path>~" is written whole and then renamed over the file, so that a
// crash leaves either the old lines or the new ones, never fewer. No lines: the file is removed. Raises on
// failure (the file then stays as it was).
void RewriteRequestFile(const QString& path, const QList<QByteArray>& lines);

// The request file of the store code in the folder, whatever the letter case of its name; empty when there is
// none.
QString FindRequestFile(const QString& folder, const QString& storeCode);
