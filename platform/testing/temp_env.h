// platform/testing/temp_env.h
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

// Sets an environment variable for the life of the object, then puts back the value it had (or removes it).
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QString& value)
        : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), oldValue_(qgetenv(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironmentVariable() {
        if (hadValue_) qputenv(name_.constData(), oldValue_);
        else qunsetenv(name_.constData());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    QByteArray name_;
    bool hadValue_;
    QByteArray oldValue_;
};

// Empty per-user and per-machine settings folders for one test: two folders under a temporary folder, set as
// ORX_USER_CONFIG_DIR and ORX_MACHINE_CONFIG_DIR (where the settings store looks instead of the XDG config
// folder and /etc). Both variables get their old values back and the folders go when the object does.
class TemporaryConfigFolders {
public:
    TemporaryConfigFolders()
        : userDir_(makeFolder("user")), machineDir_(makeFolder("machine")),
          user_("ORX_USER_CONFIG_DIR", userDir_), machine_("ORX_MACHINE_CONFIG_DIR", machineDir_) {}

    QString userDir() const { return userDir_; }
    QString machineDir() const { return machineDir_; }

private:
    QString makeFolder(const QString& name) {
        if (!root_.isValid() || !QDir(root_.path()).mkpath(name))
            throw std::runtime_error("cannot create a temporary settings folder");
        return root_.filePath(name);
    }

    QTemporaryDir root_;  // first: the folders below are made in it
    QString userDir_;
    QString machineDir_;
    ScopedEnvironmentVariable user_;
    ScopedEnvironmentVariable machine_;
};
