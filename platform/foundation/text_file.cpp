// platform/foundation/text_file.cpp
#include "platform/foundation/text_file.h"

#include "platform/foundation/exception.h"

TMCustomFile::~TMCustomFile() {
    if (file_.isOpen()) file_.close();  // no raising from a destructor: a caller who cares calls Close
}

void TMCustomFile::SetPath(const QString& path) {
    Close();
    path_ = path;
}

void TMCustomFile::Open() {
    Close();
    if (path_.isEmpty()) throw EMException(QStringLiteral("Nie podano ścieżki pliku"));
    file_.setFileName(path_);
    const QIODevice::OpenMode mode = readOnly_ ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!file_.open(mode)) Fail(QStringLiteral("Nie można otworzyć pliku"));
}

void TMCustomFile::Close() {
    if (!file_.isOpen()) return;
    const bool flushed = readOnly_ || file_.flush();
    const QString reason = file_.errorString();
    file_.close();
    if (!flushed) {
        throw EMException(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(path_, reason));
    }
}

qint64 TMCustomFile::GetSize() const {
    RequireOpen("GetSize");
    return file_.size();
}

qint64 TMCustomFile::GetPointer() const {
    RequireOpen("GetPointer");
    return file_.pos();
}

void TMCustomFile::SetPointer(qint64 position) {
    RequireOpen("SetPointer");
    if (position < 0 || !file_.seek(position)) {
        Fail(QStringLiteral("Nie można ustawić pozycji %1 w pliku").arg(position));
    }
}

void TMCustomFile::RequireOpen(const char* operation) const {
    if (!file_.isOpen()) {
        throw EMException(QStringLiteral("Plik \"%1\" nie jest otwarty (%2)").arg(path_, QLatin1String(operation)));
    }
}

void TMCustomFile::RequireWritable() const {
    if (readOnly_) throw EMException(QStringLiteral("Plik \"%1\" jest otwarty tylko do odczytu").arg(path_));
}

void TMCustomFile::Fail(const QString& what) const {
    throw EMException(QStringLiteral("%1 \"%2\": %3").arg(what, path_, file_.errorString()));
}

void TMFile::SetEof() {
    RequireOpen("SetEof");
    RequireWritable();
    const qint64 position = File().pos();
    if (!File().flush() || !File().resize(position)) Fail(QStringLiteral("Nie można skrócić pliku"));
    File().seek(position);
}

bool TMFile::ReadLine(QByteArray& line) {
    RequireOpen("ReadLine");
    line.clear();
    if (File().atEnd()) return false;
    line = File().readLine();
    if (line.isEmpty() && File().error() != QFileDevice::NoError) Fail(QStringLiteral("Nie można czytać pliku"));
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return true;
}

void TMFile::WriteLine(const QByteArray& line) { Write(line + "\r\n"); }

void TMFile::Write(const QByteArray& bytes) {
    RequireOpen("Write");
    RequireWritable();
    if (File().write(bytes) != bytes.size()) Fail(QStringLiteral("Nie można zapisać pliku"));
}
