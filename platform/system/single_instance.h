// platform/system/single_instance.h
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy of a program per user: a lock file named after the instance in the user's runtime folder.
// The lock holds while the object lives and goes with the process, also when it crashes (a lock whose process is
// gone is taken over), so it never outlives the program that made it.
class TMSingleInstance {
public:
    enum class TResult {
        Acquired,        // this is the only copy; the lock is held until the object goes
        AlreadyRunning,  // another living process holds the lock
        Failed,          // the lock file cannot be made (no folder, no rights)
    };

    // `folder`: where the lock file lives; empty: the user's runtime folder (XDG_RUNTIME_DIR), else the
    // temporary folder.
    explicit TMSingleInstance(const QString& name, const QString& folder = {});
    ~TMSingleInstance();
    TMSingleInstance(const TMSingleInstance&) = delete;
    TMSingleInstance& operator=(const TMSingleInstance&) = delete;

    // Takes the lock without waiting. A second call after Acquired answers Acquired again.
    TResult Acquire();
    // Gives the lock up (also done by the destructor).
    void Release();

    QString GetLockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
