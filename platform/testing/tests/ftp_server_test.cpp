// platform/testing/tests/ftp_server_test.cpp
#include "platform/testing/ftp_server.h"

#include "platform/net/ftp_client.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Uploads `contents` as `name` to the server on `port` with the product's FTP client; nothing when it went
// through, otherwise why not.
std::optional<TMFtpFailure> upload(int port, const QString& name, const QString& user, const QString& password,
                                   const QByteArray& contents, int connectTimeout = 20) {
    QTemporaryDir local;
    QFile file(local.filePath(QStringLiteral("upload")));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) return TMFtpFailure::Local;
    file.close();
    TMFtpSettings settings;
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = port;
    settings.User = user;
    settings.Password = password;
    settings.ConnectTimeout = connectTimeout;
    try {
        TMFtpClient client(settings);
        client.Connect();
        client.Put(file.fileName(), name);
        return std::nullopt;
    } catch (const EMFtpError& e) {
        return e.Failure();
    }
}

QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(TestFtpServer, StoresAnUploadInItsRoot) {
    TestFtpServer server;
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(upload(server.port(), "dane.txt", server.user(), server.password(), "1|2|3\r\n"), std::nullopt);
    EXPECT_EQ(fileContents(server.root() + "/dane.txt"), "1|2|3\r\n");
    EXPECT_EQ(server.url("dane.txt"), QStringLiteral("ftp://127.0.0.1:%1/dane.txt").arg(server.port()));
}

TEST(TestFtpServer, RefusesAWrongPasswordAndIsGoneAfterStop) {
    TestFtpServer server;
    EXPECT_EQ(upload(server.port(), "a.txt", server.user(), "wrong", "x"), TMFtpFailure::Login);

    const int port = server.port();
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(upload(port, "b.txt", server.user(), server.password(), "x"), TMFtpFailure::Connect);

    server.start();
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(upload(port, "b.txt", server.user(), server.password(), "again"), std::nullopt);
    EXPECT_EQ(fileContents(server.root() + "/b.txt"), "again");
    EXPECT_FALSE(QFile::exists(server.root() + "/a.txt"));
}

TEST(TestSilentServer, AcceptsAndNeverAnswers) {
    TestSilentServer server;
    // The client connects, then waits in vain for the server's greeting.
    EXPECT_EQ(upload(server.port(), "a.txt", "u", "p", "x", 1), TMFtpFailure::TimedOut);
    EXPECT_TRUE(server.waitForConnections(1));
    EXPECT_EQ(server.acceptedConnections(), 1);
}
