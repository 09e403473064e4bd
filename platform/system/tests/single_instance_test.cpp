// platform/system/tests/single_instance_test.cpp
#include "platform/system/single_instance.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TResult = TMSingleInstance::TResult;

TEST(SingleInstance, SecondCopyFindsTheFirstUntilItEnds) {
    QTemporaryDir folder;
    auto first = std::make_unique<TMSingleInstance>("Kolvan", folder.path());
    ASSERT_EQ(first->Acquire(), TResult::Acquired);
    EXPECT_EQ(first->Acquire(), TResult::Acquired);

    TMSingleInstance second("Kolvan", folder.path());
    EXPECT_EQ(second.Acquire(), TResult::AlreadyRunning);
    EXPECT_EQ(TMSingleInstance("Morvan", folder.path()).Acquire(), TResult::Acquired);

    first.reset();
    EXPECT_EQ(second.Acquire(), TResult::Acquired);
}

TEST(SingleInstance, LockOfAProcessThatIsGoneIsTakenOver) {
    QTemporaryDir folder;
    TMSingleInstance instance("Kolvan", folder.path());
    QFile stale(instance.GetLockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file's own form: pid, application name, host name. No process has this pid.
    stale.write("2147483646\nkolvan\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_EQ(instance.Acquire(), TResult::Acquired);
}

TEST(SingleInstance, MissingFolderFails) {
    QTemporaryDir folder;
    TMSingleInstance instance("Kolvan", folder.filePath("no/such/folder"));
    EXPECT_EQ(instance.Acquire(), TResult::Failed);
}

}  // namespace
