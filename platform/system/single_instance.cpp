// platform/system/single_instance.cpp
#include "platform/system/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QString DefaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

TMSingleInstance::TMSingleInstance(const QString& name, const QString& folder)
    : path_(QDir(folder.isEmpty() ? DefaultFolder() : folder).filePath(name + QStringLiteral(".lock"))) {}

TMSingleInstance::~TMSingleInstance() { Release(); }

TMSingleInstance::TResult TMSingleInstance::Acquire() {
    if (lock_ && lock_->isLocked())
        return TResult::Acquired;
    auto lock = std::make_unique<QLockFile>(path_);
    // The lock lasts as long as the program: only a dead owner makes it stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return TResult::Acquired;
    }
    return lock->error() == QLockFile::LockFailedError ? TResult::AlreadyRunning : TResult::Failed;
}

void TMSingleInstance::Release() {
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}
