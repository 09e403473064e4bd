// platform/system/secret_cipher.cpp
#include "platform/system/secret_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QString kPrefix = QStringLiteral("v1:");

std::mutex keysMutex;
// Keys read so far, by file; each file is read once.
std::map<QString, QByteArray>& keys() {
    static std::map<QString, QByteArray> cache;
    return cache;
}

[[noreturn]] void fail(const QString& text) { throw ESecretCipherError(text); }

void refuseNul(const QString& text, const char* what) {
    if (text.contains(QChar(0)))
        fail(QStringLiteral("Tekst zawiera znak NUL (%1) i nie może zostać zaszyfrowany").arg(QLatin1String(what)));
}

QByteArray readKey(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(QStringLiteral("Nie można odczytać pliku klucza \"%1\"").arg(path));
    QByteArray key(kKeySize + 1, '\0');
    ssize_t total = 0;
    while (total < key.size()) {
        const ssize_t got = ::read(fd, key.data() + total, static_cast<size_t>(key.size() - total));
        if (got <= 0) break;
        total += got;
    }
    ::close(fd);
    if (total != kKeySize)
        fail(QStringLiteral("Plik klucza \"%1\" jest uszkodzony: klucz musi mieć %2 bajty").arg(path).arg(kKeySize));
    key.truncate(kKeySize);
    return key;
}

// Makes the key file owner-only with a fresh random key; a file made meanwhile by another process wins.
void createKey(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) fail(QStringLiteral("Nie można utworzyć folderu klucza \"%1\"").arg(folder));
    unsigned char key[kKeySize];
    if (RAND_bytes(key, kKeySize) != 1) fail(QStringLiteral("Nie można wylosować klucza szyfrowania"));
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        OPENSSL_cleanse(key, sizeof key);
        if (errno == EEXIST) return;
        fail(QStringLiteral("Nie można utworzyć pliku klucza \"%1\"").arg(path));
    }
    const ssize_t written = ::write(fd, key, kKeySize);
    OPENSSL_cleanse(key, sizeof key);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (written != kKeySize || !synced) {
        ::unlink(native.constData());
        fail(QStringLiteral("Nie można zapisać pliku klucza \"%1\"").arg(path));
    }
}

QByteArray key(bool createWhenMissing) {
    const QString path = SecretCipher::KeyFilePath();
    std::lock_guard lock(keysMutex);
    const auto found = keys().find(path);
    if (found != keys().end()) return found->second;
    if (!QFileInfo::exists(path)) {
        if (!createWhenMissing)
            fail(QStringLiteral("Brak pliku klucza \"%1\": hasła nie mogą zostać odczytane").arg(path));
        createKey(path);
    }
    QByteArray read = readKey(path);
    keys()[path] = read;
    return read;
}

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

}  // namespace

QString SecretCipher::KeyFilePath() {
    QString folder = qEnvironmentVariable("ORX_MACHINE_CONFIG_DIR");
    if (folder.isEmpty()) folder = QStringLiteral("/etc");
    return folder + QStringLiteral("/orx/chain.key");
}

QString SecretCipher::Encrypt(const QString& plain, const QString& name) {
    refuseNul(plain, "hasło");
    refuseNul(name, "identyfikator");
    const QByteArray k = key(true);
    const QByteArray text = plain.toUtf8();
    const QByteArray aad = name.toUtf8();
    QByteArray out(kNonceSize + text.size() + kTagSize, '\0');
    if (RAND_bytes(bytes(out), kNonceSize) != 1) fail(QStringLiteral("Nie można wylosować wektora szyfrowania"));

    CipherContext c;
    int length = 0;
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytes(k), bytes(out)) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &length, bytes(aad), static_cast<int>(aad.size())) == 1 &&
              EVP_EncryptUpdate(c.ctx, bytes(out) + kNonceSize, &length, bytes(text), static_cast<int>(text.size())) == 1 &&
              EVP_EncryptFinal_ex(c.ctx, bytes(out) + kNonceSize + length, &length) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(out) + kNonceSize + text.size()) == 1;
    if (!ok) fail(QStringLiteral("Szyfrowanie hasła nie powiodło się"));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

QString SecretCipher::Decrypt(const QString& stored, const QString& name) {
    if (stored.isEmpty()) return {};
    refuseNul(name, "identyfikator");
    const QString invalid = QStringLiteral("Zapisane hasło jest uszkodzone albo należy do innego identyfikatora");
    if (!stored.startsWith(kPrefix)) fail(invalid);
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize) fail(invalid);
    const QByteArray& data = decoded.decoded;
    const QByteArray k = key(false);
    const QByteArray aad = name.toUtf8();
    const int textSize = static_cast<int>(data.size()) - kNonceSize - kTagSize;
    QByteArray tag = data.right(kTagSize);
    QByteArray plain(textSize, '\0');

    CipherContext c;
    int length = 0;
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytes(k), bytes(data)) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &length, bytes(aad), static_cast<int>(aad.size())) == 1 &&
              EVP_DecryptUpdate(c.ctx, bytes(plain), &length, bytes(data) + kNonceSize, textSize) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
              EVP_DecryptFinal_ex(c.ctx, bytes(plain) + length, &length) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
        fail(invalid);
    }
    const QString result = QString::fromUtf8(plain);
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    return result;
}
