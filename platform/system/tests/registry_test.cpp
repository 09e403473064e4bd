// platform/system/tests/registry_test.cpp
#include "platform/system/registry.h"

#include "platform/system/exe_version.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString orxKey = QStringLiteral("SOFTWARE\\KALDOR\\ORXWin");

// Each test gets its own user and machine folders.
class Registry : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setenv("ORX_USER_CONFIG_DIR", QFile::encodeName(dir_.filePath("user")).constData(), 1);
        setenv("ORX_MACHINE_CONFIG_DIR", QFile::encodeName(dir_.filePath("machine")).constData(), 1);
    }
    void TearDown() override {
        unsetenv("ORX_USER_CONFIG_DIR");
        unsetenv("ORX_MACHINE_CONFIG_DIR");
    }

    // Runs the function in a child process and waits for it; true when it succeeded there.
    static bool inChildProcess(const std::function<void()>& work) {
        const pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                work();
            } catch (...) {
                code = 1;
            }
            _exit(code);
        }
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(Registry, IntegerAndStringValuesKeepTheirType) {
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKey(orxKey + "\\Instalacja", true));
    reg.WriteInteger("WeryfikacjaPozycji", 2);
    reg.WriteString("Numer", "1");
    reg.WriteExpandString("TablePath", "$HOME/tab");

    EXPECT_EQ(reg.GetDataType("WeryfikacjaPozycji"), TRegDataType::rdInteger);
    EXPECT_EQ(reg.GetDataType("Numer"), TRegDataType::rdString);
    EXPECT_EQ(reg.GetDataType("TablePath"), TRegDataType::rdExpandString);
    EXPECT_EQ(reg.GetDataType("Brak"), TRegDataType::rdUnknown);
    EXPECT_EQ(reg.ReadInteger("WeryfikacjaPozycji"), 2);
    EXPECT_EQ(reg.ReadString("Numer"), "1");
    EXPECT_EQ(reg.ReadString("TablePath"), "$HOME/tab");

    EXPECT_THROW(reg.ReadString("WeryfikacjaPozycji"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Numer"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Brak"), ERegistryException);
    EXPECT_THROW(reg.ReadString("Brak"), ERegistryException);

    reg.WriteString("WeryfikacjaPozycji", "tak");  // a write replaces the type too
    EXPECT_EQ(reg.GetDataType("WeryfikacjaPozycji"), TRegDataType::rdString);
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"WeryfikacjaPozycji", "Numer", "TablePath"}));
}

TEST_F(Registry, KeyAndValueNamesCompareWithoutLetterCase) {
    {
        TMRegistry writer;
        ASSERT_TRUE(writer.OpenKey(orxKey + "\\Okna\\Progress", true));
        writer.WriteInteger("Left", 120);
    }
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("software\\kaldor\\ORXWIN\\okna\\PROGRESS"));
    EXPECT_TRUE(reg.ValueExists("LEFT"));
    EXPECT_EQ(reg.ReadInteger("left"), 120);

    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Kaldor\\orxwin\\OKNA\\progress", false));
    reg.WriteInteger("LEFT", 130);
    EXPECT_EQ(reg.GetValueNames(), QStringList{"Left"});  // the name keeps its first spelling
    EXPECT_EQ(reg.ReadInteger("Left"), 130);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(orxKey, false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Okna"});
}

TEST_F(Registry, ValuesSurviveTheRoundTripThroughAnotherProcess) {
    struct Case {
        const char* name;
        bool integer;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"Zero", true, 0, nullptr},           {"Min", true, INT_MIN, nullptr},
        {"Max", true, INT_MAX, nullptr},      {"Minus", true, -1, nullptr},
        {"Empty", false, 0, ""},              {"Polish", false, 0, "Zażółć gęślą jaźń"},
        {"Quotes", false, 0, "a \"b\" \\c\\"}, {"Lines", false, 0, "one\r\ntwo\tthree\x01"},
        {"Brackets", false, 0, "[Sekcja]"},   {"Name \"with\" = signs", false, 0, "=dword:5"},
    };
    const QString key = orxKey + "\\Wykazy\\Towary\\[Nazwa]";
    ASSERT_TRUE(inChildProcess([&] {
        TMRegistry reg;
        if (!reg.OpenKey(key, true))
            throw 1;
        for (const Case& c : cases) {
            if (c.integer)
                reg.WriteInteger(c.name, c.number);
            else
                reg.WriteString(c.name, QString::fromUtf8(c.text));
        }
    }));

    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.integer) {
            EXPECT_EQ(reg.GetDataType(c.name), TRegDataType::rdInteger);
            EXPECT_EQ(reg.ReadInteger(c.name), c.number);
        } else {
            EXPECT_EQ(reg.GetDataType(c.name), TRegDataType::rdString);
            EXPECT_EQ(reg.ReadString(c.name), QString::fromUtf8(c.text));
        }
    }
}

TEST_F(Registry, WritersInTwoProcessesAndTwoThreadsLoseNothing) {
    constexpr int perWriter = 25;
    auto writeMany = [](const QString& prefix) {
        TMRegistry reg;
        if (!reg.OpenKey(orxKey + "\\Wspolne", true))
            throw 1;
        for (int i = 0; i < perWriter; ++i)
            reg.WriteInteger(prefix + QString::number(i), i);
    };
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        try {
            writeMany("child");
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    std::thread a([&] { writeMany("threadA"); });
    std::thread b([&] { writeMany("threadB"); });
    a.join();
    b.join();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(orxKey + "\\Wspolne"));
    EXPECT_EQ(reg.GetValueNames().size(), 3 * perWriter);
    EXPECT_EQ(reg.ReadInteger("child24"), 24);
    EXPECT_EQ(reg.ReadInteger("threadB7"), 7);
}

TEST_F(Registry, DeleteKeyRemovesItsSubkeysAndValues) {
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKey(orxKey + "\\Wykazy\\Towary\\Nazwa", true));
    reg.WriteInteger("Index", 0);
    ASSERT_TRUE(reg.OpenKey("\\" + orxKey + "\\Wykazy\\Kontrahenci", true));  // empty key
    reg.CloseKey();

    EXPECT_TRUE(reg.DeleteKey(orxKey + "\\Wykazy\\towary"));
    EXPECT_FALSE(reg.KeyExists(orxKey + "\\Wykazy\\Towary"));
    EXPECT_FALSE(reg.KeyExists(orxKey + "\\Wykazy\\Towary\\Nazwa"));
    EXPECT_TRUE(reg.KeyExists(orxKey + "\\Wykazy\\Kontrahenci"));
    EXPECT_FALSE(reg.DeleteKey(orxKey + "\\Wykazy\\Towary"));
    EXPECT_FALSE(reg.DeleteKey(""));  // the hive's top stays

    ASSERT_TRUE(inChildProcess([&] {  // the deletion and the empty key are in the file, not only in memory
        TMRegistry other;
        if (other.KeyExists(orxKey + "\\Wykazy\\Towary\\Nazwa") || !other.KeyExists(orxKey + "\\Wykazy\\Kontrahenci"))
            throw 1;
    }));
}

TEST_F(Registry, OpeningFollowsTheOpenKeyUnlessThePathStartsWithABackslash) {
    TMRegistry reg;
    EXPECT_FALSE(reg.OpenKey(orxKey, false));
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\KALDOR", true));
    ASSERT_TRUE(reg.OpenKey("ORXWin", true));
    EXPECT_EQ(reg.GetCurrentPath(), orxKey);
    EXPECT_FALSE(reg.OpenKey("Brak", false));  // a failed open leaves the open key as it was
    EXPECT_EQ(reg.GetCurrentPath(), orxKey);
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE", false));
    EXPECT_EQ(reg.GetCurrentPath(), "SOFTWARE");
    EXPECT_TRUE(reg.HasSubKeys());
}

TEST_F(Registry, KeyOpenedReadOnlyRefusesWrites) {
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKey(orxKey, true));
    reg.WriteInteger("A", 1);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\" + orxKey));
    EXPECT_THROW(reg.WriteInteger("A", 2), ERegistryException);
    EXPECT_THROW(reg.WriteString("B", "x"), ERegistryException);
    EXPECT_THROW(reg.DeleteValue("A"), ERegistryException);
    EXPECT_EQ(reg.ReadInteger("A"), 1);
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Brak"));
}

TEST_F(Registry, DeleteValueRemovesOnlyThatValue) {
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKey(orxKey, true));
    reg.WriteString("Sort", "Nazwa");
    reg.WriteInteger("Order", 1);
    EXPECT_TRUE(reg.DeleteValue("SORT"));
    EXPECT_FALSE(reg.DeleteValue("Sort"));
    EXPECT_EQ(reg.GetValueNames(), QStringList{"Order"});
}

TEST_F(Registry, EnvironmentChoosesTheFoldersOfBothHives) {
    EXPECT_EQ(TMRegistry::StorePath(TMRegistryRoot::HKEY_CURRENT_USER), dir_.filePath("user/orx/registry.ini"));
    EXPECT_EQ(TMRegistry::StorePath(TMRegistryRoot::HKEY_LOCAL_MACHINE), dir_.filePath("machine/orx/registry.ini"));

    TMRegistry machine(TMRegistryRoot::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(orxKey + "\\Instalacja", true));
    machine.WriteInteger("WeryfikacjaPozycji", 1);

    EXPECT_TRUE(QFile::exists(dir_.filePath("machine/orx/registry.ini")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("user/orx/registry.ini")));
    TMRegistry user(TMRegistryRoot::HKEY_CURRENT_USER);
    EXPECT_FALSE(user.KeyExists(orxKey + "\\Instalacja"));
}

TEST_F(Registry, UnreadableLinesAreSkippedWithAWarning) {
    const QString path = TMRegistry::StorePath(TMRegistryRoot::HKEY_CURRENT_USER);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SOFTWARE\\KALDOR\\ORXWin]\n"
            "\"Left\"=dword:120\n"
            "\"Top\"=dword:abc\n"
            "garbage without quotes\n"
            "\"Sort\"=sz:\"unterminated\n"
            "\"Name\"=sz:\"Nazwa\"\n"
            "\xff\xfe\x00\x01\n");
    f.close();

    testing::internal::CaptureStderr();
    TMRegistry reg;
    ASSERT_TRUE(reg.OpenKey(orxKey, false));
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"Left", "Name"}));
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("warning: registry file"), std::string::npos) << warning;

    reg.WriteInteger("Top", 5);  // the readable values stay when the file is written again
    ASSERT_TRUE(inChildProcess([&] {
        TMRegistry other;
        if (!other.OpenKeyReadOnly(orxKey) || other.ReadInteger("Left") != 120 || other.ReadString("Name") != "Nazwa" ||
            other.ReadInteger("Top") != 5)
            throw 1;
    }));
}

TEST_F(Registry, StoreThatCannotBeWrittenRaises) {
    QFile blocker(dir_.filePath("machine"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMRegistry machine(TMRegistryRoot::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.OpenKeyReadOnly(orxKey));
    EXPECT_THROW(machine.OpenKey(orxKey, true), ERegistryException);
}

TEST(RegistryExeVersion, ProgramsVersionIsTheApplicationVersionWhenSet) {
    EXPECT_FALSE(TMExeVersion::GetFileVersion().isEmpty());
    QCoreApplication::setApplicationVersion("7.1.2.3");
    EXPECT_EQ(TMExeVersion::GetFileVersion(), "7.1.2.3");
    QCoreApplication::setApplicationVersion(QString());
}
