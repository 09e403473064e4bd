// platform/system/registry.cpp
#include "platform/system/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const QChar separator = QLatin1Char('\\');

QString fold(const QString& name) { return name.toCaseFolded(); }

// ---- the hive in memory ----

struct RegValue {
    QString name;
    TRegDataType type = TRegDataType::rdUnknown;
    int integer = 0;
    QString text;
};

struct RegKey {
    QString path;  // as created
    std::vector<RegValue> values;

    const RegValue* Find(const QString& name) const {
        const QString f = fold(name);
        for (const RegValue& v : values)
            if (fold(v.name) == f)
                return &v;
        return nullptr;
    }
};

struct RegData {
    std::map<QString, RegKey> keys;  // folded path -> key; "" is the hive's top and is always there

    RegData() { keys.emplace(QString(), RegKey{}); }

    const RegKey* Find(const QString& path) const {
        auto it = keys.find(fold(path));
        return it == keys.end() ? nullptr : &it->second;
    }
    RegKey* Find(const QString& path) {
        auto it = keys.find(fold(path));
        return it == keys.end() ? nullptr : &it->second;
    }
    // The key, created with the keys above it when missing.
    RegKey& Ensure(const QString& path) {
        QString built;
        RegKey* key = &keys.at(QString());
        for (const QString& part : path.split(separator, Qt::SkipEmptyParts)) {
            built = built.isEmpty() ? part : built + separator + part;
            auto [it, inserted] = keys.try_emplace(fold(built), RegKey{built, {}});
            key = &it->second;
            built = key->path;  // keep the case of keys that existed already
        }
        return *key;
    }
    bool IsBelow(const QString& foldedPath, const QString& foldedParent) const {
        return foldedParent.isEmpty() ? !foldedPath.isEmpty()
                                      : foldedPath.startsWith(foldedParent + separator);
    }
};

// ---- the file format ----

QString quoted(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at pos (at the opening quote); pos ends after the closing quote.
bool unquote(const QString& line, qsizetype& pos, QString& out) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case '"': out += QLatin1Char('"'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'u': {
            bool ok = false;
            const uint code = line.mid(pos + 1, 4).toUInt(&ok, 16);
            if (!ok || pos + 4 >= line.size())
                return false;
            out += QChar(static_cast<char16_t>(code));
            pos += 4;
            break;
        }
        default: return false;
        }
    }
    return false;
}

struct TypeName {
    TRegDataType type;
    const char* name;
};
const TypeName typeNames[] = {
    {TRegDataType::rdInteger, "dword"},
    {TRegDataType::rdString, "sz"},
    {TRegDataType::rdExpandString, "expand_sz"},
};

bool parseValue(const QString& line, RegValue& value) {
    qsizetype pos = 0;
    if (!unquote(line, pos, value.name) || pos >= line.size() || line[pos] != QLatin1Char('='))
        return false;
    const qsizetype colon = line.indexOf(QLatin1Char(':'), pos + 1);
    if (colon < 0)
        return false;
    const QString typeName = line.mid(pos + 1, colon - pos - 1);
    const QString data = line.mid(colon + 1);
    for (const TypeName& t : typeNames) {
        if (typeName != QLatin1String(t.name))
            continue;
        value.type = t.type;
        if (t.type == TRegDataType::rdInteger) {
            bool ok = false;
            value.integer = data.toInt(&ok);
            return ok;
        }
        qsizetype textPos = 0;
        return unquote(data, textPos, value.text) && textPos == data.size();
    }
    return false;
}

std::shared_ptr<RegData> parse(const QByteArray& bytes, const QString& file) {
    auto data = std::make_shared<RegData>();
    RegKey* key = &data->keys.at(QString());
    int firstBad = 0;
    int badCount = 0;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        bool ok = false;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            key = &data->Ensure(line.mid(1, line.size() - 2));
            ok = true;
        } else {
            RegValue value;
            if (parseValue(line, value) && key->Find(value.name) == nullptr) {
                key->values.push_back(std::move(value));
                ok = true;
            }
        }
        if (!ok && badCount++ == 0)
            firstBad = static_cast<int>(i + 1);
    }
    if (badCount > 0) {
        const QByteArray warning = QStringLiteral("warning: registry file %1: %2 unreadable line(s) skipped, the first "
                                                  "at line %3")
                                       .arg(file)
                                       .arg(badCount)
                                       .arg(firstBad)
                                       .toUtf8();
        std::fprintf(stderr, "%s\n", warning.constData());
    }
    return data;
}

QByteArray serialize(const RegData& data) {
    QString out = QStringLiteral("; Registry of the ORX programs; written by the programs, values keep their type.\n");
    for (const auto& [folded, key] : data.keys) {
        if (folded.isEmpty() && key.values.empty())
            continue;  // the hive's top is always there
        out += QLatin1Char('\n');
        out += QLatin1Char('[') + key.path + QLatin1String("]\n");
        for (const RegValue& v : key.values) {
            out += quoted(v.name) + QLatin1Char('=');
            for (const TypeName& t : typeNames)
                if (t.type == v.type)
                    out += QLatin1String(t.name) + QLatin1Char(':');
            out += v.type == TRegDataType::rdInteger ? QString::number(v.integer) : quoted(v.text);
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

// ---- the files, shared by all objects of the process ----

// What identifies one version of a file: a write replaces the file by a new one.
struct Signature {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeSec = 0;
    long long mtimeNsec = 0;
    bool operator==(const Signature&) const = default;
};

Signature signatureOf(const QString& file) {
    struct stat st {};
    Signature s;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    return s;
}

struct Cached {
    Signature signature;
    std::shared_ptr<const RegData> data;
};

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::map<QString, Cached>& cache() {
    static std::map<QString, Cached> c;
    return c;
}
// Writers of this process take turns before they take the lock file, which keeps other processes out.
std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const RegData> readStore(const QString& file) {
    const Signature signature = signatureOf(file);
    {
        std::lock_guard lock(cacheMutex());
        auto it = cache().find(file);
        if (it != cache().end() && it->second.signature == signature)
            return it->second.data;
    }
    std::shared_ptr<const RegData> data;
    if (signature.exists) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            data = parse(f.readAll(), file);
        } else {
            const QByteArray warning =
                QStringLiteral("warning: registry file %1 cannot be read: %2").arg(file, f.errorString()).toUtf8();
            std::fprintf(stderr, "%s\n", warning.constData());
        }
    }
    if (!data)
        data = std::make_shared<RegData>();
    std::lock_guard lock(cacheMutex());
    cache()[file] = Cached{signature, data};
    return data;
}

// Applies a change to the newest version of the file and writes it back, all under the lock file.
void modifyStore(const QString& file, const std::function<void(RegData&)>& change) {
    std::lock_guard processLock(writeMutex());
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        throw ERegistryException(QStringLiteral("Nie można utworzyć folderu rejestru \"%1\"").arg(folder));
    QLockFile lockFile(file + QStringLiteral(".lock"));
    if (!lockFile.tryLock(10000))
        throw ERegistryException(QStringLiteral("Rejestr w pliku \"%1\" jest zablokowany lub niedostępny").arg(file));

    auto data = std::make_shared<RegData>(*readStore(file));
    change(*data);

    QSaveFile out(file);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(serialize(*data)) < 0 || !out.commit())
        throw ERegistryException(
            QStringLiteral("Nie można zapisać rejestru w pliku \"%1\": %2").arg(file, out.errorString()));

    std::lock_guard lock(cacheMutex());
    cache()[file] = Cached{signatureOf(file), std::move(data)};
}

QString configFolder(const char* overrideVariable, const QString& fallback) {
    const QString folder = qEnvironmentVariable(overrideVariable);
    return folder.isEmpty() ? fallback : folder;
}

}  // namespace

// ---- TMRegistry ----

TMRegistry::TMRegistry(TMRegistryRoot root) : root_(root) {}

QString TMRegistry::StorePath(TMRegistryRoot root) {
    QString folder;
    if (root == TMRegistryRoot::HKEY_LOCAL_MACHINE) {
        folder = configFolder("ORX_MACHINE_CONFIG_DIR", QStringLiteral("/etc"));
    } else {
        QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (xdg.isEmpty() || QDir::isRelativePath(xdg))
            xdg = QDir::homePath() + QStringLiteral("/.config");
        folder = configFolder("ORX_USER_CONFIG_DIR", xdg);
    }
    return folder + QStringLiteral("/orx/registry.ini");
}

void TMRegistry::SetRootKey(TMRegistryRoot root) {
    CloseKey();
    root_ = root;
}

QString TMRegistry::Resolve(const QString& key) const {
    QStringList parts;
    if (open_ && !key.startsWith(separator))
        parts = current_.split(separator, Qt::SkipEmptyParts);
    for (const QString& part : key.split(separator, Qt::SkipEmptyParts)) {
        for (QChar c : part)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                throw ERegistryException(QStringLiteral("Nieprawidłowa nazwa klucza rejestru \"%1\"").arg(key));
        parts << part;
    }
    return parts.join(separator);
}

bool TMRegistry::OpenKey(const QString& key, bool canCreate) {
    const QString path = Resolve(key);
    if (readStore(StorePath(root_))->Find(path) == nullptr) {
        if (!canCreate)
            return false;
        modifyStore(StorePath(root_), [&](RegData& data) { data.Ensure(path); });
    }
    current_ = path;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TMRegistry::OpenKeyReadOnly(const QString& key) {
    const QString path = Resolve(key);
    if (readStore(StorePath(root_))->Find(path) == nullptr)
        return false;
    current_ = path;
    open_ = true;
    readOnly_ = true;
    return true;
}

void TMRegistry::CloseKey() {
    current_.clear();
    open_ = false;
    readOnly_ = false;
}

bool TMRegistry::KeyExists(const QString& key) const {
    return readStore(StorePath(root_))->Find(Resolve(key)) != nullptr;
}

QStringList TMRegistry::GetKeyNames() const {
    const auto data = readStore(StorePath(root_));
    const QString parent = fold(current_);
    const qsizetype skip = parent.isEmpty() ? 0 : parent.size() + 1;
    std::map<QString, QString> names;  // folded name -> name
    for (const auto& [folded, key] : data->keys)
        if (data->IsBelow(folded, parent) && folded.indexOf(separator, skip) < 0)
            names.emplace(folded.mid(skip), key.path.section(separator, -1));
    QStringList out;
    for (const auto& [folded, name] : names)
        out << name;
    return out;
}

bool TMRegistry::HasSubKeys() const { return !GetKeyNames().isEmpty(); }

bool TMRegistry::DeleteKey(const QString& key) {
    const QString path = Resolve(key);
    if (path.isEmpty() || readStore(StorePath(root_))->Find(path) == nullptr)
        return false;
    bool deleted = false;
    modifyStore(StorePath(root_), [&](RegData& data) {
        const QString folded = fold(path);
        for (auto it = data.keys.begin(); it != data.keys.end();) {
            if (it->first == folded || data.IsBelow(it->first, folded)) {
                it = data.keys.erase(it);
                deleted = true;
            } else {
                ++it;
            }
        }
    });
    return deleted;
}

bool TMRegistry::ValueExists(const QString& name) const { return GetDataType(name) != TRegDataType::rdUnknown; }

TRegDataType TMRegistry::GetDataType(const QString& name) const {
    const auto data = readStore(StorePath(root_));
    const RegKey* key = data->Find(current_);
    const RegValue* value = key != nullptr ? key->Find(name) : nullptr;
    return value != nullptr ? value->type : TRegDataType::rdUnknown;
}

QStringList TMRegistry::GetValueNames() const {
    const auto data = readStore(StorePath(root_));
    QStringList out;
    if (const RegKey* key = data->Find(current_))
        for (const RegValue& v : key->values)
            out << v.name;
    return out;
}

int TMRegistry::ReadInteger(const QString& name) const {
    const auto data = readStore(StorePath(root_));
    const RegKey* key = data->Find(current_);
    const RegValue* value = key != nullptr ? key->Find(name) : nullptr;
    if (value == nullptr)
        throw ERegistryException(QStringLiteral("Brak wartości \"%1\" w kluczu \"%2\" rejestru").arg(name, current_));
    if (value->type != TRegDataType::rdInteger)
        throw ERegistryException(
            QStringLiteral("Wartość \"%1\" w kluczu \"%2\" rejestru nie jest liczbą").arg(name, current_));
    return value->integer;
}

QString TMRegistry::ReadString(const QString& name) const {
    const auto data = readStore(StorePath(root_));
    const RegKey* key = data->Find(current_);
    const RegValue* value = key != nullptr ? key->Find(name) : nullptr;
    if (value == nullptr)
        throw ERegistryException(QStringLiteral("Brak wartości \"%1\" w kluczu \"%2\" rejestru").arg(name, current_));
    if (value->type != TRegDataType::rdString && value->type != TRegDataType::rdExpandString)
        throw ERegistryException(
            QStringLiteral("Wartość \"%1\" w kluczu \"%2\" rejestru nie jest tekstem").arg(name, current_));
    return value->text;
}

void TMRegistry::CheckWritable() const {
    if (readOnly_)
        throw ERegistryException(
            QStringLiteral("Klucz \"%1\" rejestru jest otwarty tylko do odczytu").arg(current_));
}

namespace {

void writeValue(const QString& file, const QString& keyPath, RegValue value) {
    modifyStore(file, [&](RegData& data) {
        RegKey* key = data.Find(keyPath);
        if (key == nullptr)
            throw ERegistryException(QStringLiteral("Klucz \"%1\" rejestru nie istnieje").arg(keyPath));
        const QString folded = fold(value.name);
        for (RegValue& v : key->values) {
            if (fold(v.name) == folded) {
                value.name = v.name;  // a value keeps the name it was created with
                v = std::move(value);
                return;
            }
        }
        key->values.push_back(std::move(value));
    });
}

}  // namespace

void TMRegistry::WriteInteger(const QString& name, int value) {
    CheckWritable();
    writeValue(StorePath(root_), current_, RegValue{name, TRegDataType::rdInteger, value, {}});
}

void TMRegistry::WriteString(const QString& name, const QString& value) {
    CheckWritable();
    writeValue(StorePath(root_), current_, RegValue{name, TRegDataType::rdString, 0, value});
}

void TMRegistry::WriteExpandString(const QString& name, const QString& value) {
    CheckWritable();
    writeValue(StorePath(root_), current_, RegValue{name, TRegDataType::rdExpandString, 0, value});
}

bool TMRegistry::DeleteValue(const QString& name) {
    CheckWritable();
    if (!ValueExists(name))
        return false;
    bool deleted = false;
    modifyStore(StorePath(root_), [&](RegData& data) {
        if (RegKey* key = data.Find(current_)) {
            const QString folded = fold(name);
            for (auto it = key->values.begin(); it != key->values.end(); ++it) {
                if (fold(it->name) == folded) {
                    key->values.erase(it);
                    deleted = true;
                    return;
                }
            }
        }
    });
    return deleted;
}
