// exporters/service_engine/configuration_storage.cpp
#include "exporters/service_engine/configuration_storage.h"

#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

const QString kTextInactive = QStringLiteral("Połączenie nie jest aktywne");
const QString kTextFileWriteFailed = QStringLiteral("Zapis konfiguracji do pliku nie powiódł się");
const QString kTextFileReadFailed = QStringLiteral("Odczyt konfiguracji z pliku nie powiódł się");
const QString kReadFromFileKey = QStringLiteral("ParKonfigZPliku");

// Values past the name field, as the readers of the stored form take them.
constexpr int kCfgValueLength = 254;

// The shift of the byte at `position` in the stored form of a password. Every peer that reads or writes the
// stored form uses these two rules; with offsets of 5..17 every byte stays within the three digits.
int ScrambleOffset(int position) {
    return position % 2 == 0 ? 7 + position % 11 : 13 - position % 9;
}

QString WithoutLineBreaks(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

// --- Name/value lines --------------------------------------------------------------------------------------------

void AddConfigLine(QStringList& lines, const QString& name, const QString& value) {
    lines << WithoutLineBreaks(name).leftJustified(kCfgNameWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
                 WithoutLineBreaks(value);
}

QString GetCfgLineName(const QStringList& lines, int index, int width) {
    if (index < 0 || index >= lines.size())
        return {};
    return lines[index].left(width).trimmed();
}

QString GetCfgLineValue(const QStringList& lines, int index, int width) {
    if (index < 0 || index >= lines.size())
        return {};
    // The value starts after the name field. (Reading one character earlier, as the blank-padded form would
    // allow, takes the last letter of a name that fills the whole field as a value.)
    return lines[index].mid(width, kCfgValueLength).trimmed();
}

int ParseKeyNumberSuffix(const QString& text, QChar marker) {
    long long value = 0;
    long long weight = 1;
    int i = text.size() - 1;
    for (; i > 0 && text[i].isDigit() && text[i].unicode() < 128; --i) {
        if (weight > std::numeric_limits<int>::max())
            return 0;
        value += (text[i].unicode() - '0') * weight;
        if (value > std::numeric_limits<int>::max())
            return 0;
        weight *= 10;
    }
    if (i < 0 || i == text.size() - 1 || text[i] != marker)
        return 0;
    return static_cast<int>(value);
}

bool ParseConfigNumber(const QString& value, int& number) {
    const QString text = value.trimmed();
    int start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start >= text.size())
        return false;
    for (int i = start; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int read = text.toInt(&ok, 10);
    if (ok)
        number = read;
    return ok;
}

int ReadConfigNumber(const QString& value, int fallback) {
    int number = fallback;
    return ParseConfigNumber(value, number) ? number : fallback;
}

QString ScramblePassword(const QString& password) {
    const QByteArray bytes = ToCp1250(password);
    QString scrambled;
    scrambled.reserve(bytes.size() * 3);
    for (int i = 0; i < bytes.size(); ++i) {
        const int stored = static_cast<unsigned char>(bytes[i]) + ScrambleOffset(i);
        scrambled += QStringLiteral("%1").arg(stored, 3, 10, QLatin1Char('0'));
    }
    return scrambled;
}

QString UnscramblePassword(const QString& scrambled) {
    QByteArray bytes;
    for (int start = 0, position = 0; start + 3 <= scrambled.size(); start += 3, ++position) {
        const QString group = scrambled.mid(start, 3);
        bool digits = true;
        for (const QChar c : group)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits)
            continue;
        const int byte = group.toInt() - ScrambleOffset(position);
        if (byte >= 0 && byte <= 255)
            bytes.append(static_cast<char>(byte));
    }
    return FromCp1250(bytes);
}

// --- The configuration file --------------------------------------------------------------------------------------

QString ConfigFilePath(const QString& programFilePath) {
    const QFileInfo program(programFilePath);
    return program.absolutePath() + QLatin1Char('/') + program.fileName() + QStringLiteral(".cfg");
}

QString ConfigBackupPath(const QString& configFilePath) {
    const int slash = configFilePath.lastIndexOf(QLatin1Char('/'));
    const int dot = configFilePath.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return configFilePath + QLatin1Char('~');
    QString backup = configFilePath;
    backup.insert(dot + 1, QLatin1Char('~'));
    return backup;
}

TConfigFileRead ReadConfigFile(const QString& path, QStringList& lines) {
    if (!QFileInfo::exists(path))
        return TConfigFileRead::Missing;
    try {
        TMFile file;
        file.SetPath(path);
        file.SetReadOnly(true);
        file.Open();
        QStringList read;
        QByteArray line;
        while (file.ReadLine(line))
            read << FromCp1250(line);
        file.Close();
        lines = std::move(read);
        return TConfigFileRead::Read;
    } catch (const std::exception&) {
        return TConfigFileRead::Failed;
    }
}

namespace {

// A new file in the folder of `path` holding `bytes`, flushed to the disk, mode 0600; still under its
// temporary name (removed when the object goes unless it was renamed).
bool WriteTemporary(QTemporaryFile& file, const QByteArray& bytes, QString& error) {
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        error = file.errorString();
        return false;
    }
    file.close();
    return true;
}

bool RenameOver(const QString& from, const QString& to, QString& error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

QString TemporaryTemplate(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX");
}

}  // namespace

bool WriteConfigFile(const QString& path, const QStringList& lines, QString* error) {
    QString reason;
    const auto fail = [&](const QString& what) {
        if (error)
            *error = path + QStringLiteral(": ") + what;
        return false;
    };

    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToCp1250(line) + QByteArrayLiteral("\r\n");

    QTemporaryFile next(TemporaryTemplate(path));
    if (!WriteTemporary(next, bytes, reason))
        return fail(reason);

    if (QFileInfo::exists(path)) {
        // The old content becomes the backup by a copy renamed over the old backup, so the configuration file
        // itself is never missing, not even for a moment.
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return fail(old.errorString());
        const QByteArray previous = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return fail(old.errorString());
        old.close();
        const QString backupPath = ConfigBackupPath(path);
        QTemporaryFile backup(TemporaryTemplate(backupPath));
        if (!WriteTemporary(backup, previous, reason) || !RenameOver(backup.fileName(), backupPath, reason))
            return fail(reason);
        backup.setAutoRemove(false);
    }

    if (!RenameOver(next.fileName(), path, reason))
        return fail(reason);
    next.setAutoRemove(false);
    return true;
}

// --- Table Konfig ------------------------------------------------------------------------------------------------

void ReplaceConfigRows(TORXBazaDanych& db, const QString& group, const QStringList& lines) {
    TORXZakresTransakcji transaction(db);
    db.ExecSQL(QStringLiteral("delete from Konfig where ParGrupa = $1"), {group});
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = GetCfgLineName(lines, i);
        if (name.isEmpty())
            continue;
        db.ExecSQL(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ($1, $2, $3)"),
                   {group, name, GetCfgLineValue(lines, i)});
    }
    transaction.Zatwierdz();
}

QStringList ReadConfigRows(TORXBazaDanych& db, const QString& group) {
    const TORXResult result =
        db.Execute(QStringLiteral("select ParNazwa, ParWartosc from Konfig where ParGrupa = $1"), {group});
    QStringList lines;
    for (const TMRawRow& row : result.rows) {
        const QString name = row.size() > 0 && row[0] ? row[0]->trimmed() : QString();
        if (name.isEmpty())
            continue;
        AddConfigLine(lines, name, row.size() > 1 && row[1] ? row[1]->trimmed() : QString());
    }
    return lines;
}

void ReplaceReadFromFileFlagRow(TORXBazaDanych& db, const QString& group, int value) {
    TORXZakresTransakcji transaction(db);
    db.ExecSQL(QStringLiteral("delete from Konfig where ParGrupa = $1 and ParNazwa = $2"), {group, kReadFromFileKey});
    db.ExecSQL(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ($1, $2, $3)"),
               {group, kReadFromFileKey, QString::number(value)});
    transaction.Zatwierdz();
}

// --- One program's storage ---------------------------------------------------------------------------------------

TConfigStorage::TConfigStorage(TORXBazaDanych* db, QString group, QString filePath, TBuildLines build,
                               TApplyLines apply, TConfigLog log)
    : db_(db), group_(std::move(group)), filePath_(std::move(filePath)), build_(std::move(build)),
      apply_(std::move(apply)), log_(std::move(log)) {}

bool TConfigStorage::ConnectionActive() {
    if (db_ && db_->GetPolaczenieAktywne())
        return true;
    if (log_)
        log_(kTextInactive);
    return false;
}

bool TConfigStorage::SaveConfigFile() {
    QStringList lines;
    build_(lines);
    if (WriteConfigFile(filePath_, lines))
        return true;
    if (log_)
        log_(kTextFileWriteFailed);
    return false;
}

void TConfigStorage::SaveConfigDatabase() {
    if (!ConnectionActive())
        return;
    QStringList lines;
    build_(lines);
    ReplaceConfigRows(*db_, group_, lines);
}

void TConfigStorage::SaveConfig(int where) {
    switch (where) {
    case 0:
        SaveConfigFile();
        SaveConfigDatabase();
        break;
    case 1:
        SaveConfigDatabase();
        break;
    case 2:
        SaveConfigFile();
        break;
    default:
        break;
    }
}

int TConfigStorage::ReadFlagRow() {
    const TORXResult result = db_->Execute(
        QStringLiteral("select ParNazwa, ParWartosc from Konfig where ParGrupa = $1 and ParNazwa = $2"),
        {group_, kReadFromFileKey});
    if (result.rows.size() != 1 || result.rows.front().size() < 2 || !result.rows.front()[1])
        return 0;
    return ReadConfigNumber(result.rows.front()[1]->trimmed(), 0);
}

int TConfigStorage::ReadConfigFromFileFlag() {
    if (!ConnectionActive())
        return 0;
    try {
        return ReadFlagRow();
    } catch (const std::exception&) {
        return 0;
    }
}

TConfigFileRead TConfigStorage::LoadConfigFile() {
    QStringList lines;
    const TConfigFileRead read = ReadConfigFile(filePath_, lines);
    if (read == TConfigFileRead::Read)
        apply_(lines);
    else if (read == TConfigFileRead::Failed && log_)
        log_(kTextFileReadFailed);
    return read;
}

int TConfigStorage::LoadConfigDatabase() {
    if (!ConnectionActive())
        return -1;
    QStringList lines;
    try {
        lines = ReadConfigRows(*db_, group_);
    } catch (const std::exception&) {
        return -1;
    }
    if (lines.isEmpty())
        return -1;
    apply_(lines);
    return 1;
}

void TConfigStorage::LoadConfig() {
    // A database that fails to answer here fails the load: a record left at its defaults would send with the
    // wrong code or not at all, count a day without a server as sent, and its next save would write the defaults
    // over the stored configuration. Only a connection that is not active, or a group without rows, leaves the
    // record as it is.
    const bool active = ConnectionActive();
    const auto loadRows = [&] {
        if (!active)
            return;
        const QStringList lines = ReadConfigRows(*db_, group_);
        if (!lines.isEmpty())
            apply_(lines);
    };
    if (!active || ReadFlagRow() == 0) {
        loadRows();
        // Saved to the file only, the record's rows keep what they held before: the file is the record.
        if (FileHoldsRecord()) {
            if (LoadConfigFile() == TConfigFileRead::Read) {
                if (log_)
                    log_(QStringLiteral("Konfiguracja jest zapisywana tylko do pliku: odczytano ją z pliku %1")
                             .arg(filePath_));
            } else if (log_) {
                log_(QStringLiteral("Konfiguracja jest zapisywana tylko do pliku, a pliku %1 nie udało się "
                                    "odczytać: zostaje konfiguracja z bazy")
                         .arg(filePath_));
            }
        }
        return;
    }
    switch (LoadConfigFile()) {
    case TConfigFileRead::Read:
        return;
    case TConfigFileRead::Missing:
        if (log_)
            log_(QStringLiteral("Nie znaleziono pliku konfiguracji %1, konfiguracja zostanie odczytana z bazy")
                     .arg(filePath_));
        break;
    case TConfigFileRead::Failed:
        if (log_)
            log_(QStringLiteral("Konfiguracja zostanie odczytana z bazy"));
        break;
    }
    loadRows();
}

// --- Kolvan ------------------------------------------------------------------------------------------------------

namespace {

// What a stored value does to the record when it is refused.
enum class TRefusal {
    Fallback,   // the member takes its fallback; the rest runs on
    Settings,   // no store may run on a fallback (TKonfiguracja::SettingsRefused)
    Day,        // the store whose last day it is may not run (DayRefused)
};

// One general key: how its value is written from the record and how a stored value sets the record (false:
// the value was refused).
struct TGeneralKey {
    QString name;
    std::function<QString(const TKonfiguracja&)> write;
    std::function<bool(TKonfiguracja&, const QString&)> read;
    bool matchContains = false;  // the stored name need only contain the key
    TRefusal refusal = TRefusal::Fallback;
    TRefusal tooLong = TRefusal::Settings;  // a value cut to what a line holds is another value
};

// One per-store key (written with "#" and the warehouse id).
struct TStoreKey {
    QString name;
    std::function<QString(const TParamEksportuWgMag&)> write;
    std::function<bool(TParamEksportuWgMag&, const QString&)> read;
    TRefusal refusal = TRefusal::Fallback;
    TRefusal tooLong = TRefusal::Settings;
};

// The range a stored number may take.
struct TRange {
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
};

// `access` is a generic lambda giving the member of a record, const or not.
template <typename Record, typename Access>
auto NumberKey(int fallback, TRange range, Access access) {
    return std::pair{
        std::function<QString(const Record&)>([access](const Record& r) { return QString::number(access(r)); }),
        std::function<bool(Record&, const QString&)>([access, fallback, range](Record& r, const QString& value) {
            auto& member = access(r);
            using TMember = std::remove_reference_t<decltype(member)>;
            int number = 0;
            const bool ok = ParseConfigNumber(value, number) && number >= range.low && number <= range.high;
            member = static_cast<TMember>(ok ? number : fallback);
            return ok;
        })};
}

template <typename Record, typename Access>
auto TextKey(Access access) {
    return std::pair{std::function<QString(const Record&)>([access](const Record& r) { return access(r); }),
                     std::function<bool(Record&, const QString&)>([access](Record& r, const QString& value) {
                         access(r) = value;
                         return true;
                     })};
}

template <typename Access>
TGeneralKey Number(const char* name, int fallback, TRange range, Access access,
                   TRefusal refusal = TRefusal::Fallback) {
    auto [write, read] = NumberKey<TKonfiguracja>(fallback, range, access);
    return {QString::fromLatin1(name), write, read, false, refusal};
}

template <typename Access>
TGeneralKey Text(const char* name, Access access) {
    auto [write, read] = TextKey<TKonfiguracja>(access);
    return {QString::fromLatin1(name), write, read};
}

template <typename Access>
TGeneralKey Password(const char* name, Access access) {
    return {QString::fromLatin1(name), [access](const TKonfiguracja& c) { return ScramblePassword(access(c)); },
            [access](TKonfiguracja& c, const QString& value) {
                access(c) = UnscramblePassword(value);
                return true;
            }};
}

// A dial-up byte flag: 1 for any stored number but 0.
template <typename Access>
TGeneralKey ByteFlag(const char* name, Access access) {
    return {QString::fromLatin1(name), [access](const TKonfiguracja& c) { return QString::number(access(c)); },
            [access](TKonfiguracja& c, const QString& value) {
                int number = 0;
                const bool ok = ParseConfigNumber(value, number);
                access(c) = ok && number != 0 ? 1 : 0;
                return ok;
            }};
}

constexpr TRange kFlag{0, 1};
// A last exported day: none (0), or a day from 1 January 1990 on (1899 or a day before the date value's start
// would export decades of days one by one).
bool ValidDay(int day) { return day == 0 || (day >= 32874 && day <= 2958465); }

TGeneralKey Consent(const char* name, TZgoda flag) {
    return Number(name, 1, kFlag, [flag](auto& c) -> auto& { return c.Zgody[flag]; });
}

TStoreKey StoreConsent(const char* name, TZgoda flag) {
    auto [write, read] =
        NumberKey<TParamEksportuWgMag>(1, kFlag, [flag](auto& r) -> auto& { return r.Zgody[flag]; });
    return {QString::fromLatin1(name), write, read};
}

template <typename Record, typename Access>
auto DayKey(Access access) {
    auto [write, read] = NumberKey<Record>(0, TRange{}, access);
    return std::pair{write, std::function<bool(Record&, const QString&)>(
                                [read = read, access](Record& r, const QString& value) {
                                    if (read(r, value) && ValidDay(access(r)))
                                        return true;
                                    access(r) = 0;
                                    return false;
                                })};
}

// The general keys before the per-store block, in key order.
const std::vector<TGeneralKey>& KeysBeforeStores() {
    static const std::vector<TGeneralKey> keys = {
        {QStringLiteral("ParWybranyMagazynId"), [](const TKonfiguracja& c) { return c.GetExportStoresText(); },
         [](TKonfiguracja& c, const QString& value) {
             c.SetExportStores(value);
             return true;
         },
         true},
        {QStringLiteral("ParMagazynDoGridowId"),
         [](const TKonfiguracja& c) { return QString::number(c.GetGridStoreId()); },
         [](TKonfiguracja& c, const QString& value) {
             c.SetGridStore(ReadConfigNumber(value, 1));
             return true;
         }},
        Number("ParIndywMag", 0, kFlag, [](auto& c) -> auto& { return c.IndywMag; }, TRefusal::Settings),
        Text("ParEksportDir", [](auto& c) -> auto& { return c.EksportDir; }),
        Consent("ParCenySp", zgCenySp),
        Consent("ParIlwMag", zgIlwMag),
        Consent("ParWartwMag", zgWartwMag),
        Consent("ParDzWartZakwCenZak", zgDzWartZakwCenZak),
        Consent("ParDzWartSprzwCenZak", zgDzWartSprzwCenZak),
        Consent("ParDzWartSprzwCenSprz", zgDzWartSprzwCenSprz),
        Consent("ParDzLPar", zgDzLPar),
        Consent("ParSrLPLUnaPar", zgSrLPLUnaPar),
        Consent("ParSrWartPar", zgSrWartPar),
        Consent("ParNIPKontrPar", zgNIPKontrPar),
        Text("ParKodDVL", [](auto& c) -> auto& { return c.KodDVL; }),
        // A note that is only shown: too long, it is left out and nothing else stops.
        [] {
            TGeneralKey key = Text("ParSerwis_IT", [](auto& c) -> auto& { return c.Serwis_IT; });
            key.tooLong = TRefusal::Fallback;
            return key;
        }(),
    };
    return keys;
}

// The thirteen keys of every warehouse, in key order.
const std::vector<TStoreKey>& StoreKeys() {
    static const std::vector<TStoreKey> keys = [] {
        std::vector<TStoreKey> k = {
            StoreConsent("ParCenySpMag", zgCenySp),
            StoreConsent("ParIlwMagMag", zgIlwMag),
            StoreConsent("ParWartwMagMag", zgWartwMag),
            StoreConsent("ParDzWartZakwCenZakMag", zgDzWartZakwCenZak),
            StoreConsent("ParDzWartSprzwCenZakMag", zgDzWartSprzwCenZak),
            StoreConsent("ParDzWartSprzwCenSprzMag", zgDzWartSprzwCenSprz),
            StoreConsent("ParDzLParMag", zgDzLPar),
            StoreConsent("ParSrLPLUnaParMag", zgSrLPLUnaPar),
            StoreConsent("ParSrWartParMag", zgSrWartPar),
            StoreConsent("ParNIPKontrParMag", zgNIPKontrPar),
        };
        auto [codeWrite, codeRead] = TextKey<TParamEksportuWgMag>([](auto& r) -> auto& { return r.KodDVL; });
        k.push_back({QStringLiteral("ParKodDVLMag"), codeWrite, codeRead});
        auto [itWrite, itRead] = TextKey<TParamEksportuWgMag>([](auto& r) -> auto& { return r.Serwis_IT; });
        k.push_back({QStringLiteral("ParSerwis_ITMag"), itWrite, itRead, TRefusal::Fallback, TRefusal::Fallback});
        auto [dayWrite, dayRead] = DayKey<TParamEksportuWgMag>([](auto& r) -> auto& { return r.DataOstEksp; });
        k.push_back({QStringLiteral("ParDataOstEkspMag"), dayWrite, dayRead, TRefusal::Day});
        return k;
    }();
    return keys;
}

// The general keys after the per-store block, in key order.
const std::vector<TGeneralKey>& KeysAfterStores() {
    static const std::vector<TGeneralKey> keys = {
        [] {
            auto [write, read] = DayKey<TKonfiguracja>([](auto& c) -> auto& { return c.DataOstEksp; });
            return TGeneralKey{QStringLiteral("ParDataOstEksp"), write, read, false, TRefusal::Day};
        }(),
        Number("ParAutoStart", 1, kFlag, [](auto& c) -> auto& { return c.AutoStart; }),
        Number("ParKonfigZPliku", 0, kFlag, [](auto& c) -> auto& { return c.KonfigZPliku; }),
        Number("ParZapisKonfig", 0, {0, 2}, [](auto& c) -> auto& { return c.ZapisKonfig; }, TRefusal::Settings),
        // 24: an hour never reached (only catch-up and requests run).
        Number("ParGodz", 24, {0, 24}, [](auto& c) -> auto& { return c.Godz; }, TRefusal::Settings),
        Number("ParMin", 0, {0, 59}, [](auto& c) -> auto& { return c.Min; }, TRefusal::Settings),
        Text("ParSerwerFTP", [](auto& c) -> auto& { return c.KonfigFTP.Server; }),
        Text("ParUserFTP", [](auto& c) -> auto& { return c.KonfigFTP.User; }),
        Password("ParHasloFTP", [](auto& c) -> auto& { return c.KonfigFTP.Password; }),
        Number("ParPortFTP", 21, {1, 65535}, [](auto& c) -> auto& { return c.KonfigFTP.Port; }, TRefusal::Settings),
        Number("ParDomyslnyPortFTP", 1, kFlag, [](auto& c) -> auto& { return c.KonfigFTP.UseDefaultPort; }),
        // Transfers are always passive, whatever was stored.
        {QStringLiteral("ParTrybPasywnyFTP"), [](const TKonfiguracja& c) { return QString::number(c.KonfigFTP.Passive); },
         [](TKonfiguracja& c, const QString&) {
             c.KonfigFTP.Passive = 1;
             return true;
         }},
        Text("ParFolderFTP", [](auto& c) -> auto& { return c.KonfigFTP.RemoteFolder; }),
        Text("ParFolderLokalFTP", [](auto& c) -> auto& { return c.KonfigFTP.LocalFolder; }),
        ByteFlag("ParPbkCzyModem", [](auto& c) -> auto& { return c.KonfigFTP.DialUp; }),
        ByteFlag("ParCzyPlikPbk", [](auto& c) -> auto& { return c.KonfigFTP.UsePhoneBookFile; }),
        Text("ParNazwaPlikuPbk", [](auto& c) -> auto& { return c.KonfigFTP.PhoneBookFile; }),
        Text("ParPbkEntry", [](auto& c) -> auto& { return c.KonfigFTP.PhoneBookEntry; }),
        Text("ParPbkUser", [](auto& c) -> auto& { return c.KonfigFTP.DialUpUser; }),
        Password("ParPbkHaslo", [](auto& c) -> auto& { return c.KonfigFTP.DialUpPassword; }),
        Number("ParTimeoutPolFTP", 30, {0, 3600}, [](auto& c) -> auto& { return c.KonfigFTP.ConnectTimeout; }),
        Number("ParTimeoutTransFTP", 120, {0, 3600}, [](auto& c) -> auto& { return c.KonfigFTP.TransferTimeout; }),
    };
    return keys;
}

const TGeneralKey* FindGeneralKey(const QString& name) {
    for (const auto* keys : {&KeysBeforeStores(), &KeysAfterStores()}) {
        for (const TGeneralKey& key : *keys) {
            if (!key.matchContains && key.name == name)
                return &key;
        }
    }
    return nullptr;
}

void Refuse(TKonfiguracja& config, const QString& name, const QString& value, TRefusal refusal,
            TParamEksportuWgMag* row) {
    // A password, even in its stored form, never reaches the log.
    config.RefuseValue(name, value, name.contains(QLatin1String("Haslo")));
    switch (refusal) {
    case TRefusal::Fallback:
        break;
    case TRefusal::Settings:
        config.SettingsRefused = true;
        break;
    case TRefusal::Day:
        (row ? row->DayRefused : config.DayRefused) = true;
        break;
    }
}

void ApplyConfigLine(TKonfiguracja& config, const QString& name, const QString& value, bool tooLong) {
    // A value cut to what a line may hold is another value (a cut folder is its parent): it is refused whole, and
    // no store runs on what the key would otherwise be.
    const auto apply = [&](const auto& key, auto& record, TParamEksportuWgMag* row) {
        if (tooLong)
            Refuse(config, name, value, key.tooLong, row);
        else if (!key.read(record, value))
            Refuse(config, name, value, key.refusal, row);
    };
    // Names equal to a general key never contain a per-store key, so the exact keys may go first.
    if (const TGeneralKey* key = FindGeneralKey(name)) {
        apply(*key, config, nullptr);
        return;
    }
    for (const TStoreKey& key : StoreKeys()) {
        if (name.contains(key.name)) {
            if (TParamEksportuWgMag* row = config.StoreRow(ParseKeyNumberSuffix(name, QLatin1Char('#'))))
                apply(key, *row, row);
            return;
        }
    }
    for (const TGeneralKey& key : KeysBeforeStores()) {
        if (key.matchContains && name.contains(key.name)) {
            apply(key, config, nullptr);
            return;
        }
    }
}

// A line, with the stored text of a refused value in place of what the record now holds.
void AddKeptLine(const TKonfiguracja& config, QStringList& lines, const QString& name, const QString& value) {
    const auto kept = config.KeptValues.constFind(name);
    AddConfigLine(lines, name, kept != config.KeptValues.constEnd() ? *kept : value);
}

void AddGeneralLines(const TKonfiguracja& config, const std::vector<TGeneralKey>& keys, QStringList& lines) {
    for (const TGeneralKey& key : keys)
        AddKeptLine(config, lines, key.name, key.write(config));
}

}  // namespace

void BuildConfigLines(const TKonfiguracja& config, QStringList& lines) {
    lines.clear();
    AddGeneralLines(config, KeysBeforeStores(), lines);
    for (const TWarehouseEntry& store : config.GetAllStores()) {
        const TParamEksportuWgMag* row = config.StoreRow(store.Id);
        if (!row)
            continue;
        const QString suffix = QLatin1Char('#') + QString::number(store.Id);
        for (const TStoreKey& key : StoreKeys())
            AddKeptLine(config, lines, key.name + suffix, key.write(*row));
    }
    AddGeneralLines(config, KeysAfterStores(), lines);
}

void ApplyConfigLines(TKonfiguracja& config, const QStringList& lines) {
    // What was refused before is judged again by these lines.
    config.RefusedValues.clear();
    config.KeptValues.clear();
    config.SettingsRefused = false;
    config.DayRefused = false;
    for (TParamEksportuWgMag& row : config.ParametryMag)
        row.DayRefused = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString value = lines[i].mid(kCfgNameWidth).trimmed();
        if (!value.isEmpty())
            ApplyConfigLine(config, GetCfgLineName(lines, i), value, value.size() > kCfgValueLength - 1);
    }
    if (!config.GetExportStores().empty())
        config.SetCurrentStore(config.GetExportStores().front().Id);
}

TKolvanConfigStorage::TKolvanConfigStorage(TKonfiguracja& config, TORXBazaDanych* db,
                                           const QString& configFilePath, TConfigLog log)
    : TConfigStorage(
          db, QString::fromLatin1(kKolvanConfigGroup), configFilePath,
          [&config](QStringList& lines) { BuildConfigLines(config, lines); },
          [&config](const QStringList& lines) { ApplyConfigLines(config, lines); }, std::move(log)),
      config_(config) {}
