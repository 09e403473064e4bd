// platform/net/tests/ftp_client_test.cpp
#include "platform/net/ftp_client.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// A failure of `operation`, or none.
template <typename Operation>
std::optional<TMFtpFailure> FailureOf(Operation operation) {
    try {
        operation();
    } catch (const EMFtpError& error) {
        return error.Failure();
    }
    return std::nullopt;
}

class FtpClientTest : public testing::Test {
protected:
    TestFtpServer server;
    QTemporaryDir local;

    TMFtpSettings settings() const {
        TMFtpSettings s;
        s.Host = server.host();
        s.Port = server.port();
        s.User = server.user();
        s.Password = server.password();
        s.ConnectTimeout = 10;
        s.TransferTimeout = 10;
        return s;
    }
    QString serverPath(const QString& path) const { return server.root() + QLatin1Char('/') + path; }
    QString localPath(const QString& name) const { return local.filePath(name); }
};

TEST_F(FtpClientTest, UploadsIntoFolderAndRenamesThere) {
    QDir(server.root()).mkpath("in/dvl");
    WriteBytes(localPath("a.dat"), "line 1\r\nline 2\r\n");
    TMFtpClient client(settings());
    client.Connect();
    client.ChangeDir("in/dvl");
    client.Put(localPath("a.dat"), "a.dat.tmp");
    client.Rename("a.dat.tmp", "a.dat");
    EXPECT_EQ(ReadAll(serverPath("in/dvl/a.dat")), "line 1\r\nline 2\r\n");
    EXPECT_FALSE(QFile::exists(serverPath("in/dvl/a.dat.tmp")));
}

TEST_F(FtpClientTest, ListsSizesDownloadsAndDeletesInTheCurrentFolder) {
    QDir(server.root()).mkpath("out");
    WriteBytes(serverPath("out/1234_braki.dvl"), "20240101\r\n");
    WriteBytes(serverPath("out/other.txt"), "x");
    TMFtpClient client(settings());
    client.Connect();
    client.ChangeDir("/out");
    QStringList names = client.List();
    names.sort();
    EXPECT_EQ(names, (QStringList{"1234_braki.dvl", "other.txt"}));
    testing::internal::CaptureStdout();  // a service's standard output is its journal: nothing may leak there
    EXPECT_EQ(client.Size("1234_braki.dvl"), 10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    client.Get("1234_braki.dvl", localPath("got.dvl"));
    EXPECT_EQ(ReadAll(localPath("got.dvl")), "20240101\r\n");
    client.Delete("1234_braki.dvl");
    EXPECT_FALSE(QFile::exists(serverPath("out/1234_braki.dvl")));
    EXPECT_TRUE(QFile::exists(serverPath("out/other.txt")));
}

TEST_F(FtpClientTest, NamesWithSpacesAndPolishLettersTravelIntact) {
    QDir(server.root()).mkpath("katalog ż");
    WriteBytes(localPath("plik ą.dat"), "ą");
    TMFtpClient client(settings());
    client.Connect();
    client.ChangeDir("katalog ż");
    client.Put(localPath("plik ą.dat"), "plik ą.dat");
    EXPECT_EQ(client.List(), QStringList{"plik ą.dat"});
    EXPECT_EQ(ReadAll(serverPath("katalog ż/plik ą.dat")), "ą");
}

TEST_F(FtpClientTest, ActiveModeTransfersToo) {
    WriteBytes(localPath("a.dat"), "active");
    TMFtpSettings s = settings();
    s.Passive = false;
    TMFtpClient client(s);
    client.Connect();
    client.Put(localPath("a.dat"), "a.dat");
    EXPECT_EQ(client.List(), QStringList{"a.dat"});
    EXPECT_EQ(ReadAll(serverPath("a.dat")), "active");
}

TEST_F(FtpClientTest, ChangingToMissingFolderFailsAndKeepsTheCurrentOne) {
    QDir(server.root()).mkpath("in");
    TMFtpClient client(settings());
    client.Connect();
    client.ChangeDir("in");
    EXPECT_EQ(FailureOf([&] { client.ChangeDir("missing"); }), TMFtpFailure::Remote);
    EXPECT_EQ(client.CurrentDir(), "in");
    EXPECT_TRUE(client.Connected());
    EXPECT_FALSE(QDir(serverPath("missing")).exists());
}

TEST_F(FtpClientTest, FailedDownloadLeavesNoLocalFile) {
    TMFtpClient client(settings());
    client.Connect();
    EXPECT_EQ(FailureOf([&] { client.Get("missing.dvl", localPath("missing.dvl")); }), TMFtpFailure::Remote);
    EXPECT_FALSE(QFile::exists(localPath("missing.dvl")));
}

TEST_F(FtpClientTest, RefusedLoginIsALoginFailureWithoutThePassword) {
    TMFtpSettings s = settings();
    s.Password = "wrong-secret-42";
    TMFtpClient client(s);
    try {
        client.Connect();
        FAIL() << "login accepted";
    } catch (const EMFtpError& error) {
        EXPECT_EQ(error.Failure(), TMFtpFailure::Login);
        EXPECT_FALSE(error.Message().contains("wrong-secret-42"));
        EXPECT_TRUE(error.Message().contains(server.user()));
    }
    EXPECT_FALSE(client.Connected());
}

TEST_F(FtpClientTest, NoServerListeningIsAConnectFailure) {
    TMFtpSettings s = settings();
    server.stop();
    TMFtpClient client(s);
    EXPECT_EQ(FailureOf([&] { client.Connect(); }), TMFtpFailure::Connect);
}

TEST_F(FtpClientTest, OperationsBeforeConnectFail) {
    TMFtpClient client(settings());
    EXPECT_EQ(FailureOf([&] { client.List(); }), TMFtpFailure::Connect);
}

TEST(FtpClientSilentServer, ServerThatNeverAnswersTimesOut) {
    TestSilentServer silent;
    TMFtpSettings s;
    s.Host = "127.0.0.1";
    s.Port = silent.port();
    s.User = "u";
    s.Password = "p";
    s.ConnectTimeout = 1;
    s.TransferTimeout = 1;
    TMFtpClient client(s);
    EXPECT_EQ(FailureOf([&] { client.Connect(); }), TMFtpFailure::TimedOut);
    EXPECT_FALSE(client.Connected());
    EXPECT_GE(silent.acceptedConnections(), 1);
}

struct LineBreakCase { QString TMFtpSettings::*member; QString value; };
void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.value.toUtf8().toPercentEncoding().constData(); }
class FtpSettingWithLineBreak : public testing::TestWithParam<LineBreakCase> {};

// Refused before a byte goes out: the server never even sees a connection.
TEST_P(FtpSettingWithLineBreak, IsRefusedBeforeConnecting) {
    TestSilentServer silent;
    TMFtpSettings s;
    s.Host = "127.0.0.1";
    s.Port = silent.port();
    s.User = "orx";
    s.Password = "secret";
    s.*GetParam().member = GetParam().value;
    TMFtpClient client(s);
    try {
        client.Connect();
        FAIL() << "connected";
    } catch (const EMFtpError& error) {
        EXPECT_EQ(error.Failure(), TMFtpFailure::Local);
        EXPECT_FALSE(error.Message().contains("DELE"));
    }
    EXPECT_FALSE(client.Connected());
    silent.stop();
    EXPECT_EQ(silent.acceptedConnections(), 0);
}
INSTANTIATE_TEST_SUITE_P(Values, FtpSettingWithLineBreak, testing::Values(
    LineBreakCase{&TMFtpSettings::Password, "secret\r\nDELE x"}, LineBreakCase{&TMFtpSettings::Password, "secret\nDELE x"},
    LineBreakCase{&TMFtpSettings::Password, QString("secret") + QChar(0) + "DELE x"},
    LineBreakCase{&TMFtpSettings::User, "orx\rDELE x"}, LineBreakCase{&TMFtpSettings::Host, "127.0.0.1\nDELE x"}));

TEST_F(FtpClientTest, FolderWithLineBreakIsRefused) {
    QDir(server.root()).mkpath("in");
    TMFtpClient client(settings());
    client.Connect();
    EXPECT_EQ(FailureOf([&] { client.ChangeDir("in\r\nDELE x"); }), TMFtpFailure::Local);
    EXPECT_EQ(client.CurrentDir(), "");
}

TEST_F(FtpClientTest, DownloadPastItsLimitIsRefusedAndLeavesNoLocalFile) {
    WriteBytes(serverPath("big.dvl"), QByteArray(200 * 1024, 'x'));
    TMFtpClient client(settings());
    client.Connect();
    EXPECT_EQ(FailureOf([&] { client.Get("big.dvl", localPath("big.dvl"), 64 * 1024); }), TMFtpFailure::Local);
    EXPECT_FALSE(QFile::exists(localPath("big.dvl")));
    EXPECT_FALSE(client.Connected());
    client.Connect();
    client.Get("big.dvl", localPath("whole.dvl"), 200 * 1024);
    EXPECT_EQ(QFileInfo(localPath("whole.dvl")).size(), 200 * 1024);
}

// A server that takes the upload's first bytes and then neither reads nor answers: the stop ends it anyway.
TEST(ThreadedFtpClientStop, EndsATransferTheServerHolds) {
    TestFtpServer server(TestFtpServer::Fault::StallTransfers);
    QTemporaryDir local;
    WriteBytes(local.filePath("big.dat"), QByteArray(16 * 1024 * 1024, 'x'));
    TMFtpSettings s;
    s.Host = server.host();
    s.Port = server.port();
    s.User = server.user();
    s.Password = server.password();
    s.ConnectTimeout = 600;
    s.TransferTimeout = 600;
    std::atomic<bool> stop{false};
    TMFtpClient client(s);
    client.SetStop([&] { return stop.load(); });
    client.Connect();

    std::optional<TMFtpFailure> failure;
    std::thread transfer([&] { failure = FailureOf([&] { client.Put(local.filePath("big.dat"), "big.dat"); }); });
    const bool stalled = server.waitForStalledTransfer();
    stop = true;
    transfer.join();

    ASSERT_TRUE(stalled);
    EXPECT_EQ(failure, TMFtpFailure::Stopped);
    EXPECT_FALSE(client.Connected());
}

// Another thread asks to stop once the upload has begun; the handler on the transfer's thread passes it on.
TEST_F(FtpClientTest, StopRequestFromAnotherThreadEndsTheUpload) {
    const qint64 size = 8 * 1024 * 1024;
    {
        QFile big(localPath("big.dat"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(size));
    }
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable started;
    bool begun = false;

    TMFtpClient client(settings());
    // The first report of data sent waits for the other thread's answer, so the stop lands mid-transfer.
    client.SetProgress([&](qint64 done, qint64 total) {
        if (done > 0) {
            std::unique_lock lock(mutex);
            begun = true;
            started.notify_all();
            started.wait(lock, [&] { return stop.load(); });
        }
        return !stop.load();
    });
    client.Connect();
    std::optional<TMFtpFailure> failure;
    std::thread transfer([&] { failure = FailureOf([&] { client.Put(localPath("big.dat"), "big.dat.tmp"); }); });
    {
        std::unique_lock lock(mutex);
        started.wait(lock, [&] { return begun; });
        stop = true;
    }
    started.notify_all();
    transfer.join();

    EXPECT_EQ(failure, TMFtpFailure::Stopped);
    EXPECT_FALSE(client.Connected());
    EXPECT_LT(QFileInfo(serverPath("big.dat.tmp")).size(), size);
}

}  // namespace
