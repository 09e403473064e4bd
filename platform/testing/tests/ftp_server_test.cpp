// platform/testing/tests/ftp_server_test.cpp
#include "platform/testing/ftp_server.h"

#include <QFile>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Upload {
    std::string data;
    size_t offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, upload->data.size() - upload->offset);
    std::memcpy(buffer, upload->data.data() + upload->offset, n);
    upload->offset += n;
    return n;
}

// Uploads `contents` to `url` with libcurl and returns its result code.
CURLcode upload(const QString& url, const QString& user, const QString& password, const std::string& contents,
                long timeoutMs = 20000) {
    CURL* curl = curl_easy_init();
    Upload source{contents};
    const std::string address = url.toStdString();
    const std::string login = user.toStdString();
    const std::string secret = password.toStdString();
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(contents.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result;
}

QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(TestFtpServer, StoresAnUploadInItsRoot) {
    TestFtpServer server;
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(upload(server.url("dane.txt"), server.user(), server.password(), "1|2|3\r\n"), CURLE_OK);
    EXPECT_EQ(fileContents(server.root() + "/dane.txt"), "1|2|3\r\n");
}

TEST(TestFtpServer, RefusesAWrongPasswordAndIsGoneAfterStop) {
    TestFtpServer server;
    EXPECT_EQ(upload(server.url("a.txt"), server.user(), "wrong", "x"), CURLE_LOGIN_DENIED);

    const QString url = server.url("b.txt");
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(upload(url, server.user(), server.password(), "x"), CURLE_COULDNT_CONNECT);

    server.start();
    EXPECT_EQ(server.url("b.txt"), url);
    EXPECT_EQ(upload(url, server.user(), server.password(), "again"), CURLE_OK);
    EXPECT_EQ(fileContents(server.root() + "/b.txt"), "again");
    EXPECT_FALSE(QFile::exists(server.root() + "/a.txt"));
}

TEST(TestSilentServer, AcceptsAndNeverAnswers) {
    TestSilentServer server;
    // The client connects, then waits in vain for the server's greeting.
    EXPECT_EQ(upload(server.url("a.txt"), "u", "p", "x", 300), CURLE_OPERATION_TIMEDOUT);
    EXPECT_TRUE(server.waitForConnections(1));
    EXPECT_EQ(server.acceptedConnections(), 1);
}
