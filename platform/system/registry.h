// platform/system/registry.h
#pragma once

#include "platform/foundation/exception.h"

#include <QString>
#include <QStringList>

// The two hives the programs use: the user's own settings (window placement, column layouts) and the
// installation's settings shared by every user of the machine.
enum class TMRegistryRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The type a value was written with. Readers rely on it: a number written as text is not a number.
enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger };

// A registry operation that failed: a missing value, a value of another type, a store that cannot be written.
class ERegistryException : public EMException {
public:
    using EMException::EMException;
    std::unique_ptr<EMException> Clone() const override { return std::make_unique<ERegistryException>(*this); }
    [[noreturn]] void Raise() const override { throw ERegistryException(*this); }
};

// A registry of keys and typed values kept in a file of our own:
//   HKEY_CURRENT_USER   $ORX_USER_CONFIG_DIR, else $XDG_CONFIG_HOME, else ~/.config   + /orx/registry.ini
//   HKEY_LOCAL_MACHINE  $ORX_MACHINE_CONFIG_DIR, else /etc                             + /orx/registry.ini
// Keys are paths with "\" between names ("SOFTWARE\KALDOR\ORXWin\Okna\Progress"); key and value names compare
// without regard to letter case and keep the case they were created with. Values are 32-bit integers (the
// registry's DWORD) or texts.
//
// Like a registry handle, one object opens one key at a time; several objects (in any threads or processes)
// may use the same store. Every write rewrites the file under a lock file (no write of another object or
// process is lost) and replaces it in one step (a reader never sees half a file). Lines of the file that
// cannot be read are skipped with a warning on stderr.
//
// File format, one key per section, every key listed (so that empty keys stay):
//   [SOFTWARE\KALDOR\ORXWin\Okna\Progress]
//   "Left"=dword:120
//   "Sort"=sz:"Nazwa"
//   "Path"=expand_sz:"$HOME/orx"
// Texts are in double quotes with \\, \", \n, \r, \t and \uXXXX escapes.
class TMRegistry {
public:
    explicit TMRegistry(TMRegistryRoot root = TMRegistryRoot::HKEY_CURRENT_USER);

    // Changes the hive; closes the open key.
    void SetRootKey(TMRegistryRoot root);
    TMRegistryRoot GetRootKey() const { return root_; }

    // Opens a key for reading and writing. A path that starts with "\" is from the hive's top, any other is
    // relative to the open key (from the top when none is open). With canCreate a missing key is created,
    // with the keys above it; without, a missing key leaves the open key unchanged and gives false.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only: the Write and Delete...Value calls raise until CloseKey.
    bool OpenKeyReadOnly(const QString& key);
    // With no key open, values are those of the hive's top.
    void CloseKey();
    // The open key's path, without a leading "\"; empty when none is open.
    QString GetCurrentPath() const { return current_; }

    bool KeyExists(const QString& key) const;
    bool HasSubKeys() const;
    QStringList GetKeyNames() const;  // names of the open key's subkeys, in order of their names
    // Deletes the key with its subkeys and values; false when it does not exist. The hive's top cannot be
    // deleted.
    bool DeleteKey(const QString& key);

    bool ValueExists(const QString& name) const;
    TRegDataType GetDataType(const QString& name) const;  // rdUnknown when there is no such value
    QStringList GetValueNames() const;                     // in the order the values were first written

    // Raise ERegistryException when the value is missing or of another type. ReadString reads plain and
    // expandable texts.
    int ReadInteger(const QString& name) const;
    QString ReadString(const QString& name) const;

    // Write, replacing the value and its type. Raise ERegistryException when the key was opened read-only,
    // no longer exists, or the store cannot be written.
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    void WriteExpandString(const QString& name, const QString& value);
    // False when there was no such value.
    bool DeleteValue(const QString& name);

    // The file that holds the hive.
    static QString StorePath(TMRegistryRoot root);

private:
    QString Resolve(const QString& key) const;
    void CheckWritable() const;

    TMRegistryRoot root_;
    QString current_;
    bool open_ = false;
    bool readOnly_ = false;
};
