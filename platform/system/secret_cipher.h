// platform/system/secret_cipher.h
#pragma once

#include "platform/foundation/exception.h"

#include <QString>

// A secret that could not be coded or read back: no key, an unreadable key, a stored text that does not
// authenticate under its name.
class ESecretCipherError : public EMException {
public:
    using EMException::EMException;
    std::unique_ptr<EMException> Clone() const override { return std::make_unique<ESecretCipherError>(*this); }
    [[noreturn]] void Raise() const override { throw ESecretCipherError(*this); }
};

// Secrets the system must read back (user passwords, FTP passwords), coded with AES-256-GCM. The name the
// secret is kept under (a login identifier, an FTP user name) is bound in as associated data, so a stored text
// moved under another name fails to read instead of giving another user's secret. The stored text is
// "v1:" followed by base64 of nonce, cipher text and tag.
//
// The key is one per chain of shops: 32 random bytes in $ORX_MACHINE_CONFIG_DIR (else /etc) + /orx/chain.key,
// readable by its owner only; a head office and its stores share it by copying the file. Coding creates the
// key when the file does not exist; reading back never does. The key is read once per file and never logged.
namespace SecretCipher {

QString KeyFilePath();

// Raises ESecretCipherError when the key cannot be made or read, or a text holds a NUL character.
QString Encrypt(const QString& plain, const QString& name);
// An empty stored text reads as an empty secret (none was ever set). Raises ESecretCipherError when there is no
// key, or the text is not one this helper made with this key and this name.
QString Decrypt(const QString& stored, const QString& name);

}  // namespace SecretCipher
