// platform/foundation/text_file.h
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file on disk, read and written as bytes at a position. The caller converts texts to and from the code page
// of the file (code_page.h). Every failure raises EMException with a message naming the path and the
// operating system's reason.
class TMCustomFile {
public:
    TMCustomFile() = default;
    virtual ~TMCustomFile();
    TMCustomFile(const TMCustomFile&) = delete;
    TMCustomFile& operator=(const TMCustomFile&) = delete;

    // The file to open next; an open file is closed first.
    void SetPath(const QString& path);
    const QString& GetPath() const { return path_; }
    // Read-only opens for reading only and never creates the file; otherwise (the default) the file is opened
    // for reading and writing and made when missing. Takes effect at the next Open.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool GetReadOnly() const { return readOnly_; }

    // Opens the file with the pointer at its start (an open file is closed first).
    void Open();
    // Writes what is pending and closes; nothing happens when the file is not open.
    void Close();
    bool GetIsOpen() const { return file_.isOpen(); }

    // The size in bytes of the open file.
    qint64 GetSize() const;
    // The position of the next read or write, in bytes from the start.
    qint64 GetPointer() const;
    void SetPointer(qint64 position);

protected:
    QFile& File() { return file_; }
    void RequireOpen(const char* operation) const;
    void RequireWritable() const;
    [[noreturn]] void Fail(const QString& what) const;

private:
    QString path_;
    bool readOnly_ = false;
    mutable QFile file_;
};

// A file of lines ended by CR LF.
class TMFile : public TMCustomFile {
public:
    // Cuts the file at the pointer: what follows it is gone.
    void SetEof();
    // Reads the line at the pointer into `line`, without its ending (CR LF, or a lone LF); false, with `line`
    // empty, when the pointer is at the end. A last line without an ending is still a line.
    bool ReadLine(QByteArray& line);
    // Writes the bytes at the pointer, followed by CR LF.
    void WriteLine(const QByteArray& line);
    // Writes the bytes at the pointer as they are.
    void Write(const QByteArray& bytes);
};
