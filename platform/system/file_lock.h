// platform/system/file_lock.h
#pragma once

#include <QString>

// An exclusive lock on a file that every process on the machine sees, whoever runs it: flock(2) on a file in a
// folder they share. The lock holds while the object lives and goes with the process however it ends (the
// kernel drops it with the last descriptor), so a killed program never leaves it behind. The file itself stays:
// removing it would let two processes lock two different files of the same name.
class TMFileLock {
public:
    enum class TResult {
        Acquired,  // held until Release or the object goes
        Busy,      // another open of the file holds it (another process, or another object here)
        Failed,    // the file cannot be made or opened (no folder, no rights, not a plain file)
    };

    explicit TMFileLock(QString path);
    ~TMFileLock();
    TMFileLock(const TMFileLock&) = delete;
    TMFileLock& operator=(const TMFileLock&) = delete;

    // Takes the lock without waiting. A second call while held answers Acquired again.
    TResult Acquire();
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

    const QString& GetPath() const { return path_; }
    // Why the last Acquire failed (the system's text); empty after Acquired or Busy.
    const QString& GetError() const { return error_; }

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

// A name that can stand in a file name for any text: letters, digits, "-", "_" and "." stay, every other byte of
// its UTF-8 form becomes "%" and two hexadecimal digits, so that different texts never give the same name.
QString FileNameSafeText(const QString& text);
