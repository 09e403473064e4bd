// exporters/service_engine/tests/ftp_transfer_test.cpp
#include "exporters/service_engine/ftp_transfer.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

QStringList Names(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Plays the progress window: rows as the window would show them, its caption, its stop button.
class RecordingSink : public TFtpProgressSink {
public:
    using Row = std::pair<QString, QString>;

    void PutMessage(const QString& first, const QString& second, int kind) override {
        std::lock_guard lock(mutex_);
        if (kind == kFtpMessageNewRow)
            rows_.emplace_back(first, second);
        else if (kind == kFtpMessageRowStatus && !rows_.empty())
            rows_.back().second = second;
        else if (kind == kFtpMessageClosingError)
            closingErrors_ << first;
    }
    void SetProgress(int percent) override {
        if (onProgress)
            onProgress(percent);
    }
    bool ShouldStop() override { return stop; }
    void SetPanelCaption(const QString& caption) override {
        std::lock_guard lock(mutex_);
        caption_ = caption;
    }
    void HideStopButton() override { stopButtonHidden = true; }
    int ClosingPauseMs() const override { return 0; }

    std::vector<Row> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    QStringList closingErrors() const {
        std::lock_guard lock(mutex_);
        return closingErrors_;
    }
    QString caption() const {
        std::lock_guard lock(mutex_);
        return caption_;
    }
    bool hasRow(const QString& operation, const QString& status) const {
        for (const Row& row : rows()) {
            if (row.first == operation && row.second == status)
                return true;
        }
        return false;
    }

    std::function<void(int)> onProgress;  // called on the transfer's thread
    std::atomic<bool> stop{false};
    std::atomic<bool> stopButtonHidden{false};

private:
    mutable std::mutex mutex_;
    std::vector<Row> rows_;
    QStringList closingErrors_;
    QString caption_;
};

const QString kDataFile = QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT");

// Store 1234 sending to `server`, its request files stored in `localFolder`.
TKonfigFTP SettingsFor(const TestFtpServer& server, const QString& localFolder) {
    TKonfigFTP s;
    s.Server = server.host();
    s.Port = server.port();
    s.User = server.user();
    s.Password = server.password();
    s.LocalFolder = localFolder;
    s.RequestCode = "1234";
    s.ConnectTimeout = 10;
    s.TransferTimeout = 10;
    return s;
}

class FtpTransferTest : public testing::Test {
protected:
    TestFtpServer server;
    QTemporaryDir exportDir;
    QStringList log;
    std::mutex logMutex;
    TFtpResult result;

    void SetUp() override {
        QDir(server.root()).mkpath("in");
        WriteBytes(exportDir.filePath(kDataFile), "data line 1\r\ndata line 2\r\n");
    }

    TKonfigFTP settings() const {
        TKonfigFTP s = SettingsFor(server, exportDir.path());
        s.RemoteFolder = "in";
        return s;
    }
    TFtpLog logger() {
        return [this](const QString& line) {
            std::lock_guard lock(logMutex);
            log << line;
        };
    }
    QString remote(const QString& name) const { return server.root() + "/in/" + name; }
    QString dataFile() const { return exportDir.filePath(kDataFile); }
    bool send(const TKonfigFTP& s, TFtpProgressSink* sink = nullptr) {
        ResetFtpResult(result);
        return FtpSendFile(sink, dataFile(), result, s, logger());
    }
    bool logContains(const QString& text) const { return log.join('\n').contains(text); }
};

TEST_F(FtpTransferTest, SendUploadsUnderTemporaryNameAndRenamesWhenComplete) {
    // Large enough for several progress reports while the data flows.
    WriteBytes(dataFile(), QByteArray(4 * 1024 * 1024, 'x'));
    RecordingSink sink;
    std::atomic<bool> finalNameSeenEarly{false};
    std::atomic<bool> temporarySeen{false};
    sink.onProgress = [&](int percent) {
        if (percent <= 0 || percent > 100)
            return;
        if (QFile::exists(remote(kDataFile)))
            finalNameSeenEarly = true;
        for (const QString& name : Names(server.root() + "/in")) {
            if (name.startsWith(kDataFile + ".") && name.endsWith(".tmp") && IsUploadAttemptOf(name, kDataFile))
                temporarySeen = true;
        }
    };

    EXPECT_TRUE(send(settings(), &sink));

    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_FALSE(finalNameSeenEarly);
    EXPECT_TRUE(temporarySeen);
    EXPECT_EQ(Names(server.root() + "/in"), QStringList{kDataFile});
    EXPECT_EQ(ReadAll(remote(kDataFile)), ReadAll(dataFile()));
    EXPECT_TRUE(sink.hasRow("Łączenie z internetem", "OK"));
    EXPECT_TRUE(sink.hasRow("Łączenie z 127.0.0.1", "OK"));
    EXPECT_TRUE(sink.hasRow("Wysyłanie pliku: " + kDataFile, "OK"));
    EXPECT_EQ(sink.caption(), "Plik wysłano");
    EXPECT_TRUE(sink.stopButtonHidden);
    EXPECT_EQ(result.RequestsFound, 0);
    EXPECT_EQ(result.RequestsDownloaded, 0);
}

TEST_F(FtpTransferTest, OnlyThisStoresRequestFileIsFetchedAndRemoved) {
    WriteBytes(remote("1234_braki.dvl"), "20240101\r\n20240102\r\n");
    const QStringList others = {"01234_braki.dvl", "12345_braki.dvl", "1234_braki.dvl.tmp", "x1234_braki.dvl"};
    for (const QString& name : others)
        WriteBytes(remote(name), "20240301\r\n");
    RecordingSink sink;

    EXPECT_TRUE(send(settings(), &sink));

    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_EQ(result.RequestsFound, 1);
    EXPECT_EQ(result.RequestsDownloaded, 1);
    EXPECT_EQ(ReadAll(exportDir.filePath("1234_braki.dvl")), "20240101\r\n20240102\r\n");
    QStringList left = others;
    left << kDataFile;
    left.sort();
    EXPECT_EQ(Names(server.root() + "/in"), left);
    EXPECT_EQ(Names(exportDir.path()), (QStringList{"1234_braki.dvl", kDataFile}));
    EXPECT_TRUE(sink.hasRow("Pobieranie pliku: 1234_braki.dvl", "OK"));
    EXPECT_EQ(sink.caption(), "Plik pobrano");
}

TEST_F(FtpTransferTest, RequestFileInOtherLetterCaseIsStoredUnderTheNameTheExporterSeeks) {
    WriteBytes(remote("1234_BRAKI.DVL"), "20240101\r\n");
    EXPECT_TRUE(send(settings()));
    EXPECT_EQ(result.RequestsDownloaded, 1);
    EXPECT_EQ(ReadAll(exportDir.filePath("1234_braki.dvl")), "20240101\r\n");
    EXPECT_FALSE(QFile::exists(remote("1234_BRAKI.DVL")));
}

TEST_F(FtpTransferTest, FetchedRequestKeepsTheDaysStillWaitingLocally) {
    WriteBytes(exportDir.filePath("1234_braki.dvl"), "20240101\r\n20240102\r\n");
    WriteBytes(remote("1234_braki.dvl"), "20240102\r\n20240105\r\n");
    EXPECT_TRUE(send(settings()));
    EXPECT_EQ(ReadAll(exportDir.filePath("1234_braki.dvl")), "20240101\r\n20240102\r\n20240105\r\n");
    EXPECT_EQ(Names(exportDir.path()), (QStringList{"1234_braki.dvl", kDataFile}));
}

TEST_F(FtpTransferTest, HeadOfficeWithoutCodeFetchesEveryStoresRequest) {
    WriteBytes(remote("1234_braki.dvl"), "20240101\r\n");
    WriteBytes(remote("5678_braki.dvl"), "20240102\r\n");
    WriteBytes(remote("5678_braki.dvl.tmp"), "partial");
    TKonfigFTP s = settings();
    s.RequestCode.clear();

    EXPECT_TRUE(send(s));

    EXPECT_EQ(result.RequestsFound, 2);
    EXPECT_EQ(result.RequestsDownloaded, 2);
    EXPECT_EQ(ReadAll(exportDir.filePath("5678_braki.dvl")), "20240102\r\n");
    EXPECT_EQ(Names(server.root() + "/in"), (QStringList{"5678_braki.dvl.tmp", kDataFile}));
}

TEST_F(FtpTransferTest, RequestFilesThatCannotBeStoredLeaveTheUploadDone) {
    WriteBytes(remote("1234_braki.dvl"), "20240101\r\n");
    WriteBytes(remote("5678_braki.dvl"), "20240102\r\n");
    TKonfigFTP s = settings();
    s.RequestCode.clear();
    s.LocalFolder = exportDir.filePath("missing");

    EXPECT_TRUE(send(s));

    // The data file stands on the server; the request files wait there for a later send.
    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_EQ(result.RequestsFound, 2);
    EXPECT_EQ(result.RequestsDownloaded, 0);
    EXPECT_EQ(result.FailedRequests, (QStringList{"1234_braki.dvl", "5678_braki.dvl"}));
    EXPECT_EQ(Names(server.root() + "/in"), (QStringList{"1234_braki.dvl", "5678_braki.dvl", kDataFile}));
    EXPECT_TRUE(logContains("Błąd pobierania pliku 1234_braki.dvl"));
    EXPECT_FALSE(QDir(exportDir.filePath("missing")).exists());
}

// What a server can hold under the name of a request file and refuse to hand over.
enum class BadRequestEntry { Folder, DanglingLink, TooLarge };
void PrintTo(BadRequestEntry entry, std::ostream* os) {
    *os << (entry == BadRequestEntry::Folder ? "folder" : entry == BadRequestEntry::DanglingLink ? "dangling link" : "too large");
}

class RefusedRequestFile : public FtpTransferTest, public testing::WithParamInterface<BadRequestEntry> {
protected:
    void placeBadEntry(const QString& name) {
        switch (GetParam()) {
        case BadRequestEntry::Folder:
            QDir(server.root() + "/in").mkpath(name);
            break;
        case BadRequestEntry::DanglingLink:
            QFile::link(server.root() + "/gone.dvl", remote(name));
            break;
        case BadRequestEntry::TooLarge:
            WriteBytes(remote(name), QByteArray("20240101\r\n").repeated(kMaxRequestFileBytes / 10 + 1));
            break;
        }
    }
};

TEST_P(RefusedRequestFile, LeavesTheUploadDoneIsLoggedOncePerCycleAndKeepsTheOthersComing) {
    placeBadEntry("1234_braki.dvl");
    WriteBytes(remote("5678_braki.dvl"), "20240102\r\n");
    TKonfigFTP s = settings();
    s.RequestCode.clear();

    EXPECT_TRUE(send(s));

    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_TRUE(QFile::exists(remote(kDataFile)));
    EXPECT_EQ(result.FailedRequests, QStringList{"1234_braki.dvl"});
    EXPECT_EQ(result.RequestsDownloaded, 1);
    EXPECT_EQ(ReadAll(exportDir.filePath("5678_braki.dvl")), "20240102\r\n");
    EXPECT_FALSE(QFile::exists(exportDir.filePath("1234_braki.dvl")));
    EXPECT_FALSE(QFile::exists(exportDir.filePath("1234_braki.dvl.part")));
    ASSERT_EQ(log.filter("1234_braki.dvl").size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter("1234_braki.dvl")[0].startsWith("Błąd pobierania pliku 1234_braki.dvl: "));

    // The next send of the same cycle: the entry still fails, the log does not repeat it.
    s.RequestFailuresLogged = result.FailedRequests;
    log.clear();
    EXPECT_TRUE(send(s));
    EXPECT_EQ(result.FailedRequests, QStringList{"1234_braki.dvl"});
    EXPECT_TRUE(log.filter("1234_braki.dvl").isEmpty()) << log.join('\n').toStdString();
}
INSTANTIATE_TEST_SUITE_P(Entries, RefusedRequestFile,
                         testing::Values(BadRequestEntry::Folder, BadRequestEntry::DanglingLink, BadRequestEntry::TooLarge));

TEST_F(FtpTransferTest, RequestDaysAreKeptOnceWhenFetchedAndMerged) {
    WriteBytes(remote("1234_braki.dvl"), "20240102\r\n20240105\r\n20240102\r\n 20240105\r\n");
    EXPECT_TRUE(send(settings()));
    EXPECT_EQ(ReadAll(exportDir.filePath("1234_braki.dvl")), "20240102\r\n20240105\r\n");

    WriteBytes(exportDir.filePath("1234_braki.dvl"), "20240101\r\n20240101\r\n20240102\r\n");
    WriteBytes(remote("1234_braki.dvl"), "20240102\r\n20240107\r\n20240107\r\n");
    EXPECT_TRUE(send(settings()));
    EXPECT_EQ(ReadAll(exportDir.filePath("1234_braki.dvl")), "20240101\r\n20240102\r\n20240107\r\n");
}

TEST_F(FtpTransferTest, EachAttemptUploadsUnderANameOfItsOwnAndClearsEarlierAttemptsOfTheFile) {
    const QStringList stale = {kDataFile + ".4242-deadbeef.tmp", kDataFile + ".tmp",
                               "PSHD_1234_HD0001_20240305_050505.DAT.77-0123abcd.tmp"};
    const QStringList foreign = {"PSHD_1234_HD0001_20240306_060708.DAT.77-0123abcd.tmp",
                                 "PSHD_5678_HD0001_20240305_060708.DAT.77-0123abcd.tmp", "1234_braki.dvl.tmp",
                                 "PSHD_1234_HD0001_20240305_060708_Mag3.DAT.77-0123abcd.tmp"};
    for (const QString& name : stale + foreign)
        WriteBytes(remote(name), "left by a killed process");

    EXPECT_TRUE(send(settings()));

    QStringList expected = foreign;
    expected << kDataFile;
    expected.sort();
    EXPECT_EQ(Names(server.root() + "/in"), expected);
    EXPECT_EQ(ReadAll(remote(kDataFile)), ReadAll(dataFile()));
    for (const QString& name : stale)
        EXPECT_TRUE(logContains("pozostałość wcześniejszej próby wysłania: " + name)) << name.toStdString();
}

TEST(UploadAttempt, NamesDifferAndAreKnownAsAttemptsOfTheirFile) {
    const QString first = UploadAttemptName(kDataFile);
    const QString second = UploadAttemptName(kDataFile);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(kDataFile + "."));
    EXPECT_TRUE(first.endsWith(".tmp"));
    EXPECT_TRUE(IsUploadAttemptOf(first, kDataFile));
    EXPECT_FALSE(IsUploadAttemptOf(first, "PSHD_1234_HD0001_20240305_060708_Mag1.DAT"));
    EXPECT_FALSE(IsUploadAttemptOf(kDataFile, kDataFile));
}

TEST(FtpTransferFaultyServer, UploadTheServerCutShortIsAFailedSendAndNeverTakesItsName) {
    TestFtpServer server(TestFtpServer::Fault::TruncateUploads);
    QTemporaryDir exportDir;
    const QString path = exportDir.filePath(kDataFile);
    WriteBytes(path, QByteArray(1000, 'x'));
    const TKonfigFTP s = SettingsFor(server, exportDir.path());
    QStringList log;
    TFtpResult result;
    ResetFtpResult(result);

    EXPECT_FALSE(FtpSendFile(nullptr, path, result, s, [&](const QString& line) { log << line; }));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    EXPECT_TRUE(Names(server.root()).isEmpty()) << Names(server.root()).join(' ').toStdString();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Błąd wysyłania pliku " + path)) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("przyjął %1 B").arg(TestFtpServer::TruncatedUploadBytes)));
    EXPECT_TRUE(log[0].contains("zamiast 1000 B"));
}

struct UnsafeSettingCase { const char* field; QString TKonfigFTP::*member; QString breaker; };
void PrintTo(const UnsafeSettingCase& c, std::ostream* os) {
    *os << c.field << " + " << c.breaker.toUtf8().toPercentEncoding().constData();
}
class UnsafeFtpSetting : public FtpTransferTest, public testing::WithParamInterface<UnsafeSettingCase> {};

TEST_P(UnsafeFtpSetting, IsRefusedBeforeConnectingAndThePasswordIsNeverLogged) {
    WriteBytes(remote("5678_braki.dvl"), "20240102\r\n");
    TKonfigFTP s = settings();
    // What such a value would do if it reached the server: remove another store's request file.
    s.*GetParam().member += GetParam().breaker + "DELE 5678_braki.dvl";
    RecordingSink sink;

    EXPECT_FALSE(send(s, &sink));
    ResetFtpResult(result);
    EXPECT_FALSE(FtpTestConnection(nullptr, result, s, logger()));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    const QString line = QStringLiteral("Ustawienie FTP „%1” zawiera niedozwolony znak (CR, LF lub NUL): nie "
                                        "połączono z serwerem").arg(QString::fromUtf8(GetParam().field));
    EXPECT_EQ(log, (QStringList{line, line}));
    EXPECT_EQ(sink.closingErrors(), QStringList{line});
    EXPECT_EQ(sink.caption(), "Operacja nie powiodła się");
    EXPECT_TRUE(QFile::exists(remote("5678_braki.dvl")));
    EXPECT_FALSE(QFile::exists(remote(kDataFile)));
}
INSTANTIATE_TEST_SUITE_P(Fields, UnsafeFtpSetting, testing::Values(
    UnsafeSettingCase{"hasło", &TKonfigFTP::Password, "\r\n"}, UnsafeSettingCase{"hasło", &TKonfigFTP::Password, "\n"},
    UnsafeSettingCase{"hasło", &TKonfigFTP::Password, QString(QChar(0))}, UnsafeSettingCase{"użytkownik", &TKonfigFTP::User, "\r"},
    UnsafeSettingCase{"serwer", &TKonfigFTP::Server, "\n"}, UnsafeSettingCase{"katalog zdalny", &TKonfigFTP::RemoteFolder, "\r\n"},
    UnsafeSettingCase{"katalog zdalny", &TKonfigFTP::RemoteFolder, QString(QChar(0))}));

TEST_F(FtpTransferTest, WithoutAServerNothingIsSentAndTheOutcomeSaysSo) {
    TKonfigFTP s = settings();
    s.Server = " ";

    EXPECT_FALSE(send(s));
    EXPECT_EQ(result.ResultCode, kFtpNoServer);
    ResetFtpResult(result);
    EXPECT_FALSE(FtpTestConnection(nullptr, result, s, logger()));
    EXPECT_EQ(result.ResultCode, kFtpNoServer);

    EXPECT_EQ(log, (QStringList{"Nie ustawiono serwera FTP: plik " + kDataFile +
                                    " nie został wysłany i pozostaje w katalogu eksportu",
                                "Nie ustawiono serwera FTP"}));
    EXPECT_TRUE(QFile::exists(dataFile()));
    EXPECT_TRUE(Names(server.root() + "/in").isEmpty());
}

TEST_F(FtpTransferTest, ChainCodeThatCouldLeaveTheExportFolderIsRefused) {
    TKonfigFTP s = settings();
    s.RequestCode = "../evil";
    RecordingSink sink;

    EXPECT_FALSE(send(s, &sink));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Nieprawidłowy kod sieci „../evil”"));
    EXPECT_FALSE(log[0].contains(server.password()));
    EXPECT_EQ(sink.closingErrors(), QStringList{log[0]});
    EXPECT_EQ(sink.caption(), "Operacja nie powiodła się");
    EXPECT_TRUE(Names(server.root() + "/in").isEmpty());
    EXPECT_FALSE(QFile::exists(QFileInfo(exportDir.path()).dir().filePath("evil_braki.dvl")));
    EXPECT_EQ(Names(exportDir.path()), QStringList{kDataFile});
}

TEST_F(FtpTransferTest, ConnectionTestEntersTheRemoteFolder) {
    ResetFtpResult(result);
    EXPECT_TRUE(FtpTestConnection(nullptr, result, settings(), logger()));
    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FtpTransferTest, ConnectionTestOfMissingRemoteFolderAnswersMinus100) {
    TKonfigFTP s = settings();
    s.RemoteFolder = "nowy";
    RecordingSink sink;
    ResetFtpResult(result);

    EXPECT_FALSE(FtpTestConnection(&sink, result, s, logger()));

    EXPECT_EQ(result.ResultCode, kFtpNoRemoteFolder);
    EXPECT_EQ(sink.closingErrors(), QStringList{"Błąd zmiany katalogu nowy"});
    EXPECT_FALSE(QDir(server.root() + "/nowy").exists());
}

TEST_F(FtpTransferTest, SendToMissingRemoteFolderFailsWithoutCreatingIt) {
    TKonfigFTP s = settings();
    s.RemoteFolder = "nowy";
    RecordingSink sink;

    EXPECT_FALSE(send(s, &sink));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    EXPECT_EQ(sink.closingErrors(), QStringList{"Błąd zmiany lub tworzenia katalogu nowy"});
    EXPECT_EQ(sink.caption(), "Operacja nie powiodła się");
    EXPECT_FALSE(QDir(server.root() + "/nowy").exists());
    EXPECT_TRUE(logContains("Błąd zmiany lub tworzenia katalogu nowy"));
}

TEST_F(FtpTransferTest, RefusedLoginFailsTheSendAndNoPasswordIsLogged) {
    TKonfigFTP s = settings();
    s.Password = "zle-haslo-77";
    RecordingSink sink;

    EXPECT_FALSE(send(s, &sink));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    EXPECT_TRUE(sink.hasRow("Łączenie z 127.0.0.1", "Błąd !!!"));
    EXPECT_EQ(sink.caption(), "Operacja nie powiodła się");
    EXPECT_TRUE(logContains("odmówił zalogowania użytkownika " + server.user()));
    EXPECT_FALSE(logContains("zle-haslo-77"));
    EXPECT_TRUE(Names(server.root() + "/in").isEmpty());
}

TEST_F(FtpTransferTest, MissingLocalFileFailsTheSend) {
    RecordingSink sink;
    ResetFtpResult(result);
    const QString missing = exportDir.filePath("missing.DAT");

    EXPECT_FALSE(FtpSendFile(&sink, missing, result, settings(), logger()));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    EXPECT_EQ(sink.closingErrors(), QStringList{"Błąd wysyłania pliku " + missing});
    EXPECT_TRUE(Names(server.root() + "/in").isEmpty());
}

TEST_F(FtpTransferTest, StopRequestDuringTheUploadEndsTheSendAsStopped) {
    WriteBytes(dataFile(), QByteArray(8 * 1024 * 1024, 'x'));
    WriteBytes(remote("1234_braki.dvl"), "20240101\r\n");
    RecordingSink sink;
    std::mutex mutex;
    std::condition_variable changed;
    bool begun = false;
    // The first percentage reported waits for the other thread's stop request, so the stop lands mid-upload.
    sink.onProgress = [&](int percent) {
        if (percent <= 0 || percent > 100)
            return;
        std::unique_lock lock(mutex);
        begun = true;
        changed.notify_all();
        changed.wait(lock, [&] { return sink.stop.load(); });
    };

    bool answer = true;
    std::thread transfer([&] { answer = send(settings(), &sink); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return begun; });
        sink.stop = true;
    }
    changed.notify_all();
    transfer.join();

    EXPECT_FALSE(answer);
    EXPECT_EQ(result.ResultCode, kFtpStopped);
    EXPECT_EQ(sink.closingErrors(), QStringList{"Operacja przerwana przez użytkownika"});
    EXPECT_EQ(sink.caption(), "Operacja przerwana przez użytkownika");
    EXPECT_TRUE(sink.stopButtonHidden);
    EXPECT_FALSE(QFile::exists(remote(kDataFile)));
    EXPECT_TRUE(QFile::exists(remote("1234_braki.dvl")));
    EXPECT_EQ(result.RequestsFound, 0);
}

TEST_F(FtpTransferTest, PortTakesOnlyItsLow16Bits) {
    TKonfigFTP s = settings();
    s.Port = server.port() + 65536;
    ResetFtpResult(result);
    EXPECT_TRUE(FtpTestConnection(nullptr, result, s, logger()));
}

TEST_F(FtpTransferTest, DialUpSettingWithoutEntryUsesTheExistingConnection) {
    TKonfigFTP s = settings();
    s.DialUp = 1;
    EXPECT_TRUE(send(s));
    EXPECT_EQ(result.ResultCode, kFtpDone);
}

TEST_F(FtpTransferTest, ConfiguredDialUpEntryFailsClearlyWithoutConnecting) {
    TKonfigFTP s = settings();
    s.DialUp = 1;
    s.PhoneBookEntry = "Modem DVL";
    s.DialUpUser = "dialer";
    s.DialUpPassword = "modem-haslo-9";

    EXPECT_FALSE(send(s));

    EXPECT_EQ(result.ResultCode, kFtpFailed);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Błąd ustanowienia połączenia modemowego: "));
    EXPECT_TRUE(log[0].contains("Modem DVL"));
    EXPECT_FALSE(log[0].contains("modem-haslo-9"));
    EXPECT_TRUE(Names(server.root() + "/in").isEmpty());
}

TEST(FtpTransferSilentServer, ServerThatNeverAnswersFailsTheSendAndTheTest) {
    TestSilentServer silent;
    QTemporaryDir exportDir;
    WriteBytes(exportDir.filePath(kDataFile), "data\r\n");
    TKonfigFTP s;
    s.Server = "127.0.0.1";
    s.Port = silent.port();
    s.User = "orx";
    s.Password = "secret";
    s.LocalFolder = exportDir.path();
    s.RequestCode = "1234";
    s.ConnectTimeout = 1;
    s.TransferTimeout = 1;
    QStringList log;
    const TFtpLog logger = [&](const QString& line) { log << line; };
    TFtpResult result;

    ResetFtpResult(result);
    EXPECT_FALSE(FtpSendFile(nullptr, exportDir.filePath(kDataFile), result, s, logger));
    EXPECT_EQ(result.ResultCode, kFtpFailed);
    ResetFtpResult(result);
    EXPECT_FALSE(FtpTestConnection(nullptr, result, s, logger));
    EXPECT_EQ(result.ResultCode, kFtpFailed);

    ASSERT_EQ(log.size(), 2);
    for (const QString& line : log)
        EXPECT_TRUE(line.contains("przekroczono czas oczekiwania")) << line.toStdString();
}

// A stop request from another thread (the service being stopped) while the server holds the send: it must end
// within seconds, long before the time-outs of 10 minutes set here.
struct StalledCase { const char* what; qint64 size; };
void PrintTo(const StalledCase& c, std::ostream* os) { *os << c.what; }
class ThreadedFtpStop : public testing::TestWithParam<StalledCase> {};

TEST_P(ThreadedFtpStop, EndsASendTheServerHoldsWithinSeconds) {
    TestFtpServer server(TestFtpServer::Fault::StallTransfers);
    QTemporaryDir exportDir;
    const QString path = exportDir.filePath(kDataFile);
    WriteBytes(path, QByteArray(GetParam().size, 'x'));
    std::atomic<bool> stop{false};
    TKonfigFTP s = SettingsFor(server, exportDir.path());
    s.ConnectTimeout = 600;
    s.TransferTimeout = 600;
    s.StopRequested = [&] { return stop.load(); };
    TFtpResult result;
    ResetFtpResult(result);
    bool answer = true;
    std::chrono::steady_clock::time_point ended;

    std::thread transfer([&] {
        answer = FtpSendFile(nullptr, path, result, s);
        ended = std::chrono::steady_clock::now();
    });
    const bool stalled = server.waitForStalledTransfer();
    const auto stopped = std::chrono::steady_clock::now();
    stop = true;
    transfer.join();

    ASSERT_TRUE(stalled);
    EXPECT_FALSE(answer);
    EXPECT_EQ(result.ResultCode, kFtpStopped);
    EXPECT_LT(ended - stopped, std::chrono::seconds(15));
    EXPECT_FALSE(QFile::exists(server.root() + "/" + kDataFile));
}
INSTANTIATE_TEST_SUITE_P(Stalls, ThreadedFtpStop, testing::Values(
    StalledCase{"data that stops flowing", 16 * 1024 * 1024}, StalledCase{"a reply that never comes", 100}));

TEST(ThreadedFtpStopSilentServer, EndsASendWaitingForTheServersGreeting) {
    TestSilentServer silent;
    QTemporaryDir exportDir;
    const QString path = exportDir.filePath(kDataFile);
    WriteBytes(path, "data\r\n");
    std::atomic<bool> stop{false};
    TKonfigFTP s;
    s.Server = "127.0.0.1";
    s.Port = silent.port();
    s.User = "orx";
    s.Password = "secret";
    s.LocalFolder = exportDir.path();
    s.ConnectTimeout = 600;
    s.TransferTimeout = 600;
    s.StopRequested = [&] { return stop.load(); };
    TFtpResult result;
    ResetFtpResult(result);
    bool answer = true;

    std::thread transfer([&] { answer = FtpSendFile(nullptr, path, result, s); });
    const bool reached = silent.waitForConnections(1);
    const auto stopped = std::chrono::steady_clock::now();
    stop = true;
    transfer.join();

    ASSERT_TRUE(reached);
    EXPECT_FALSE(answer);
    EXPECT_EQ(result.ResultCode, kFtpStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(15));
}

TEST(FtpResult, ResetClearsCountsAndMarksFailed) {
    TFtpResult result{3, 2, kFtpDone, {"1234_braki.dvl"}};
    ResetFtpResult(result);
    EXPECT_EQ(result.RequestsFound, 0);
    EXPECT_EQ(result.RequestsDownloaded, 0);
    EXPECT_EQ(result.ResultCode, kFtpFailed);
    EXPECT_TRUE(result.FailedRequests.isEmpty());
}

struct PercentCase { qint64 done; qint64 size; int percent; };
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.done << " of " << c.size; }
class TransferPercentOf : public testing::TestWithParam<PercentCase> {};
TEST_P(TransferPercentOf, IsTruncatedAndCappedAt100) {
    EXPECT_EQ(TransferPercent(GetParam().done, GetParam().size), GetParam().percent);
}
INSTANTIATE_TEST_SUITE_P(Bytes, TransferPercentOf, testing::Values(
    PercentCase{0, 1000, 0}, PercentCase{333, 1000, 33}, PercentCase{1000, 1000, 100}, PercentCase{1200, 1000, 100},
    PercentCase{5, 0, 0}));

struct RequestNameCase { const char* name; const char* code; bool request; };
void PrintTo(const RequestNameCase& c, std::ostream* os) { *os << c.name << " for code '" << c.code << "'"; }
class RequestFileOf : public testing::TestWithParam<RequestNameCase> {};
TEST_P(RequestFileOf, MatchesTheWholeName) {
    EXPECT_EQ(IsRequestFileOf(GetParam().name, GetParam().code), GetParam().request);
}
INSTANTIATE_TEST_SUITE_P(Names, RequestFileOf, testing::Values(
    RequestNameCase{"1234_braki.dvl", "1234", true}, RequestNameCase{"1234_BRAKI.DVL", "1234", true},
    RequestNameCase{"01234_braki.dvl", "1234", false}, RequestNameCase{"1234_braki.dvl.tmp", "1234", false},
    RequestNameCase{"12345_braki.dvl", "1234", false}, RequestNameCase{"x1234_braki.dvl", "1234", false},
    RequestNameCase{"5678_braki.dvl", "", true}, RequestNameCase{"_braki.dvl", "", false},
    RequestNameCase{"5678_braki.dvl.tmp", "", false}, RequestNameCase{"a..b_braki.dvl", "", false},
    RequestNameCase{"*_braki.dvl", "", false}, RequestNameCase{"../x_braki.dvl", "../x", false}));

struct ChainCodeCase { const char* code; bool valid; };
void PrintTo(const ChainCodeCase& c, std::ostream* os) { *os << QString(c.code).toUtf8().toPercentEncoding().constData(); }
class ChainCode : public testing::TestWithParam<ChainCodeCase> {};
TEST_P(ChainCode, RefusesPathsAndWildcards) { EXPECT_EQ(IsValidChainCode(GetParam().code), GetParam().valid); }
INSTANTIATE_TEST_SUITE_P(Codes, ChainCode, testing::Values(
    ChainCodeCase{"1234", true}, ChainCodeCase{"", true}, ChainCodeCase{"AB-12.x", true},
    ChainCodeCase{"../x", false}, ChainCodeCase{"a/b", false}, ChainCodeCase{"a\\b", false},
    ChainCodeCase{"..", false}, ChainCodeCase{"12*", false}, ChainCodeCase{"12?4", false},
    ChainCodeCase{"[12]", false}, ChainCodeCase{"12\n34", false}));

}  // namespace
