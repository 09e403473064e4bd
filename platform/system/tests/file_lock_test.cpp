// platform/system/tests/file_lock_test.cpp
#include "platform/system/file_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TResult = TMFileLock::TResult;

TEST(FileLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("Kolvan_Sklep.lock");
    auto first = std::make_unique<TMFileLock>(path);
    ASSERT_EQ(first->Acquire(), TResult::Acquired);
    EXPECT_EQ(first->Acquire(), TResult::Acquired);

    TMFileLock second(path);
    EXPECT_EQ(second.Acquire(), TResult::Busy);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(TMFileLock(QDir(folder.path()).filePath("Kolvan_Inna.lock")).Acquire(), TResult::Acquired);

    first.reset();
    EXPECT_EQ(second.Acquire(), TResult::Acquired);
    EXPECT_TRUE(QFile::exists(path));  // the file stays; only the lock goes
}

TEST(FileLock, LockOfAKilledProcessIsGoneWithIt) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("Kolvan_Sklep.lock");
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls in the child: it holds the lock until it is killed.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0666);
        const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        if (::write(ready[1], &answer, 1) != 1)
            _exit(1);
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');

    TMFileLock lock(path);
    EXPECT_EQ(lock.Acquire(), TResult::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.Acquire(), TResult::Acquired);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileLock, FolderMissingOrALinkOrAPipeInPlaceOfTheFileFails) {
    QTemporaryDir folder;
    TMFileLock missing(QDir(folder.path()).filePath("no/such/Kolvan_Sklep.lock"));
    EXPECT_EQ(missing.Acquire(), TResult::Failed);
    EXPECT_FALSE(missing.GetError().isEmpty());

    const QString target = QDir(folder.path()).filePath("elsewhere");
    const QString link = QDir(folder.path()).filePath("Kolvan_Sklep.lock");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(TMFileLock(link).Acquire(), TResult::Failed);
    EXPECT_FALSE(QFile::exists(target));

    const QString pipe = QDir(folder.path()).filePath("Kolvan_Rura.lock");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(TMFileLock(pipe).Acquire(), TResult::Failed);
}

TEST(FileLock, AnyTextGivesADistinctFileName) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Sklep_1-a.b", "Sklep_1-a.b"},
        {"../etc", "..%2Fetc"},
        {"..", "%2E%2E"},
        {"a b|c", "a%20b%7Cc"},
        {"Łódź", "%C5%81%C3%B3d%C5%BA"},
        {"a%2F", "a%252F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameSafeText(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

}  // namespace
