// platform/system/file_lock.cpp
#include "platform/system/file_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TMFileLock::TMFileLock(QString path) : path_(std::move(path)) {}

TMFileLock::~TMFileLock() { Release(); }

TMFileLock::TResult TMFileLock::Acquire() {
    if (fd_ >= 0)
        return TResult::Acquired;
    error_.clear();
    const QByteArray name = QFile::encodeName(path_);
    // A link planted in a shared folder must not make us create or lock a file elsewhere, nor a pipe of that
    // name hold the open.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd >= 0) {
        // Made by a service running as root, the file must still open for a program run by a user; fails
        // harmlessly when someone else made it.
        ::fchmod(fd, 0666);
    } else if (errno == EACCES) {
        // flock needs no write access: a file made by another user still locks.
        fd = ::open(name.constData(), O_RDONLY | kFlags);
    }
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return TResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = QStringLiteral("not a regular file");
        ::close(fd);
        return TResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return TResult::Busy;
        error_ = QString::fromLocal8Bit(std::strerror(error));
        return TResult::Failed;
    }
    fd_ = fd;
    return TResult::Acquired;
}

void TMFileLock::Release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

QString FileNameSafeText(const QString& text) {
    QString safe;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.')
            safe += QLatin1Char(static_cast<char>(c));
        else
            safe += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    // "." and ".." alone name folders, not files.
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.replace(QLatin1Char('.'), QStringLiteral("%2E"));
    return safe;
}
