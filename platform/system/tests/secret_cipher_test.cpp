// platform/system/tests/secret_cipher_test.cpp
#include "platform/system/secret_cipher.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <vector>

namespace {

class SecretCipherTest : public testing::Test {
protected:
    QString keyFile() const { return folders_.machineDir() + "/orx/chain.key"; }
    void writeKeyFile(const QByteArray& bytes) {
        QDir().mkpath(folders_.machineDir() + "/orx");
        QFile file(keyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    template <class F>
    QString errorOf(F&& f) {
        try {
            f();
        } catch (const ESecretCipherError& e) {
            return e.Message();
        }
        return {};
    }

    TemporaryConfigFolders folders_;
};

}  // namespace

TEST_F(SecretCipherTest, CodingCreatesAnOwnerOnlyKeyAndReadsBackUnderTheSameName) {
    const QString plain = QStringLiteral("Zażółć gęślą jaźń; 'x' = \"y\"") + QString(30, QChar('q'));
    const QString stored = SecretCipher::Encrypt(plain, "jan");
    EXPECT_TRUE(stored.startsWith("v1:"));
    EXPECT_FALSE(stored.contains("Zażółć"));
    EXPECT_NE(stored, SecretCipher::Encrypt(plain, "jan"));  // a fresh nonce each time
    EXPECT_EQ(SecretCipher::Decrypt(stored, "jan"), plain);
    const QFileInfo key(keyFile());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(SecretCipherTest, ATextThatDoesNotAuthenticateIsAnErrorNeverGarbage) {
    const QString stored = SecretCipher::Encrypt("tajne", "jan");
    QString flipped = stored;
    flipped[10] = flipped[10] == QChar('A') ? QChar('B') : QChar('A');
    const std::vector<std::pair<QString, QString>> cases{
        {stored, "anna"}, {flipped, "jan"}, {"v1:@@@", "jan"}, {"tajne", "jan"}, {"v1:" + stored.mid(3, 8), "jan"}};
    for (const auto& [text, name] : cases)
        EXPECT_FALSE(errorOf([&] { SecretCipher::Decrypt(text, name); }).isEmpty()) << text.toStdString();
    EXPECT_EQ(SecretCipher::Decrypt("", "jan"), QString());
}

TEST_F(SecretCipherTest, ReadingWithoutAKeyFileFailsAndCreatesNothing) {
    const QString message = errorOf([] { SecretCipher::Decrypt("v1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "jan"); });
    EXPECT_TRUE(message.contains("Brak pliku klucza")) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
}

TEST_F(SecretCipherTest, AShortKeyFileIsRefused) {
    writeKeyFile(QByteArray(16, 'k'));
    const QString message = errorOf([] { SecretCipher::Encrypt("tajne", "jan"); });
    EXPECT_TRUE(message.contains("uszkodzony")) << message.toStdString();
    EXPECT_EQ(QFileInfo(keyFile()).size(), 16);
}

TEST_F(SecretCipherTest, AKeyFileCopiedToAnotherMachineReadsTheSameTexts) {
    writeKeyFile(QByteArray(32, '\x5a'));
    const QString stored = SecretCipher::Encrypt("hasło", "kasjer1");
    QTemporaryDir other;
    QDir().mkpath(other.path() + "/orx");
    ASSERT_TRUE(QFile::copy(keyFile(), other.path() + "/orx/chain.key"));
    ScopedEnvironmentVariable machine("ORX_MACHINE_CONFIG_DIR", other.path());
    EXPECT_EQ(SecretCipher::Decrypt(stored, "kasjer1"), QStringLiteral("hasło"));
}

TEST_F(SecretCipherTest, ANulCharacterIsRefused) {
    const QString withNul = QStringLiteral("ja") + QChar(0) + QStringLiteral("n");
    EXPECT_FALSE(errorOf([&] { SecretCipher::Encrypt("tajne", withNul); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { SecretCipher::Encrypt(withNul, "jan"); }).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
}

// Threads that code and read at once share one key, made once.
using ThreadedSecretCipher = SecretCipherTest;
TEST_F(ThreadedSecretCipher, ThreadsCodingAtOnceShareOneKey) {
    std::vector<QString> stored(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < stored.size(); ++i)
        threads.emplace_back([&stored, i] { stored[i] = SecretCipher::Encrypt(QString::number(i), "jan"); });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(SecretCipher::Decrypt(stored[i], "jan"), QString::number(i));
    EXPECT_EQ(QFileInfo(keyFile()).size(), 32);
}
