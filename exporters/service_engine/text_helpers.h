// exporters/service_engine/text_helpers.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QByteArray>
#include <QChar>
#include <QString>

// Small text helpers that Kolvan and Morvan share: the operating-system description of the data file's INFO
// line, the decimal mark of numbers read from the command line, and dates written by a Polish mask for log
// texts. (The code-page conversion of the data file is ConvertCodePage of platform/foundation/code_page.h.)

// A description of the running system, for example
//     "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit"
// built from /etc/os-release and uname. False, with `name` empty, when the system does not describe itself.
bool GetOsName(QString& name);

// The description built from the text of an os-release file and uname's kernel release and machine. The name
// is PRETTY_NAME, else NAME with VERSION; then " (kernel <release>)" when the release is known, then ", 64-bit"
// or ", 32-bit" when the machine names a 64-bit or a 32-bit PC or ARM processor. Cut to 256 characters. False
// (and `name` empty) when the os-release text names no system.
bool DescribeOs(const QString& osRelease, const QString& kernelRelease, const QString& machine, QString& name);

// Makes the first decimal mark of a number text the system's decimal separator: with "," as the separator the
// first "." becomes ","; otherwise the first "," becomes the separator. One character changes at most.
void NormalizeDecimalSeparator(QString& text);
void NormalizeDecimalSeparator(QString& text, QChar systemSeparator);

// The date written by a mask: the mask in lower case with its first "rrrr" replaced by the year (or, without
// "rrrr", its first "rr" by the year's last two digits), then its first "mm" by the month and its first "dd" by
// the day, each of two digits. "dd.mm.rrrr" on 5 March 2024 gives "05.03.2024".
QString FormatDateMask(TDateTime date, const QString& mask);

// A text from outside (a chain code, a name, a stored value, a line of a fetched file) as a log line may show it:
// a backslash doubled, every control character, "|" and other character that is not printable written as "\x"
// and two hexadecimal digits (or "\u" and four), and more than `maxLength` characters cut with "…" after them.
// The log then keeps one line per message and shows what was there.
QString EscapeForLog(const QString& text, int maxLength = 200);
// Bytes of unknown encoding shown the same way: printable ASCII stays, every other byte is "\x" and two digits.
QString EscapeBytesForLog(const QByteArray& bytes, int maxLength = 200);
