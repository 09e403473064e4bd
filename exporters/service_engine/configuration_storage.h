// exporters/service_engine/configuration_storage.h
#pragma once

#include "exporters/service_engine/configuration.h"

#include <QString>
#include <QStringList>

#include <functional>

class TORXBazaDanych;

// --- Name/value lines --------------------------------------------------------------------------------------------
// One key per line: the name padded with blanks to 35 characters, one blank, the value. Both exporters store their
// configuration in this form, in the .cfg file and in the rows of table Konfig.

inline constexpr int kCfgNameWidth = 35;

// Appends one line. A line break inside the name or the value becomes a blank, so that a value can never
// become a line of its own.
void AddConfigLine(QStringList& lines, const QString& name, const QString& value);
// The name of line `index`: its first `width` characters, trimmed.
QString GetCfgLineName(const QStringList& lines, int index, int width = kCfgNameWidth);
// The value of line `index`: what follows the name field, at most 254 characters, trimmed (so a value of more
// than 253 characters is cut); empty for a line no longer than the name field.
QString GetCfgLineValue(const QStringList& lines, int index, int width = kCfgNameWidth);
// The decimal number that ends `text` when `marker` stands right before it ("ParCenySpMag#12" gives 12),
// else 0 (also when the number does not fit an integer).
int ParseKeyNumberSuffix(const QString& text, QChar marker);
// `value` read as a decimal integer (an optional sign, digits, within the 32-bit range), else `fallback`.
int ReadConfigNumber(const QString& value, int fallback);
// The same, answering whether it read (`number` unchanged when not).
bool ParseConfigNumber(const QString& value, int& number);

// The stored form of a password: three decimal digits per character of its code page 1250 form, each byte
// shifted by an offset that depends on its position. The empty password is the empty text.
QString ScramblePassword(const QString& password);
// The password back from its stored form. A group that is not three digits, or that does not give a byte, is
// skipped; a shorter rest at the end is ignored.
QString UnscramblePassword(const QString& scrambled);

// --- The configuration file --------------------------------------------------------------------------------------

// The .cfg file of a program: "<directory>/<program file name>.cfg".
QString ConfigFilePath(const QString& programFilePath);
// The backup of a file: "~" inserted after the dot of its extension (kolvan.cfg -> kolvan.~cfg).
QString ConfigBackupPath(const QString& configFilePath);

enum class TConfigFileRead { Read, Missing, Failed };
// Reads the lines of the file (code page 1250, CR LF). `lines` is filled only when the file was read.
TConfigFileRead ReadConfigFile(const QString& path, QStringList& lines);
// Writes the lines (code page 1250, CR LF) readable and writable by the owner only. The new text goes to a
// temporary file first; then the old file's content becomes the backup; then the new file replaces the old one
// in one rename. On any failure the old file stays as it was, the temporary file is gone and `error` (when
// given) says why; false.
bool WriteConfigFile(const QString& path, const QStringList& lines, QString* error = nullptr);

// --- Table Konfig ------------------------------------------------------------------------------------------------

// Replaces every row of the group by one row per line with a non-empty name (name and value trimmed), inside a
// transaction started here when none is open. On failure a transaction started here is rolled back and the
// error raised again.
void ReplaceConfigRows(TORXBazaDanych& db, const QString& group, const QStringList& lines);
// The rows of the group as lines (rows with an empty name skipped), in no particular order. Raises on error.
QStringList ReadConfigRows(TORXBazaDanych& db, const QString& group);
// Replaces the one row `ParKonfigZPliku` of the group (transaction as above).
void ReplaceReadFromFileFlagRow(TORXBazaDanych& db, const QString& group, int value);

// --- One program's storage ---------------------------------------------------------------------------------------

// Where the storage reports what went wrong. Lines never carry a password.
using TConfigLog = std::function<void(const QString& line)>;

// The configuration store of one program: its group of table Konfig and its .cfg file, with the record it
// serves reached through two functions (lines from the record, the record from lines). Kolvan's worker and
// window and Morvan differ only in these and in the group.
class TConfigStorage {
public:
    using TBuildLines = std::function<void(QStringList& lines)>;
    using TApplyLines = std::function<void(const QStringList& lines)>;

    // `db` may be none (then every database step finds no active connection).
    TConfigStorage(TORXBazaDanych* db, QString group, QString filePath, TBuildLines build, TApplyLines apply,
                   TConfigLog log = {});
    virtual ~TConfigStorage() = default;

    const QString& GetGroup() const { return group_; }
    const QString& GetFilePath() const { return filePath_; }

    // Writes the file (with its backup); logs "Zapis konfiguracji do pliku nie powiódł się" and answers false
    // when it could not.
    bool SaveConfigFile();
    // Replaces the group's rows; logs "Połączenie nie jest aktywne" without an active connection. A failure of
    // the database is raised (after the rollback of what was started here).
    void SaveConfigDatabase();
    // Saves by `where`: 0 the file then the database, 1 the database, 2 the file, anything else nowhere.
    void SaveConfig(int where);
    // `ParKonfigZPliku` as the group's row holds it; 0 when absent, unreadable or on any error.
    int ReadConfigFromFileFlag();
    // Applies the file when it exists. Read: the lines were applied; Missing: nothing changed; Failed: logs
    // "Odczyt konfiguracji z pliku nie powiódł się" and nothing changed.
    TConfigFileRead LoadConfigFile();
    // Applies the group's rows: 1 when there were rows, -1 when none, no active connection or on error.
    int LoadConfigDatabase();
    // The load after connecting: the file when the database says so, else the rows. When the file is missing or
    // unreadable the rows are applied instead (and a line is logged): the record must not fall back to its
    // defaults, which the next save would write over the stored configuration. For the same reason an error of
    // the database while reading is raised, not taken for "no rows". Rows that say the record is saved to the
    // file only (FileHoldsRecord) are followed by the file, which then holds the newer values.
    void LoadConfig();

protected:
    // Whether the record, as applied, is saved to the file only.
    virtual bool FileHoldsRecord() const { return false; }

private:
    bool ConnectionActive();
    // `ParKonfigZPliku` of the group's row, 0 when absent or unreadable; raises on a database error.
    int ReadFlagRow();

    TORXBazaDanych* db_;
    QString group_;
    QString filePath_;
    TBuildLines build_;
    TApplyLines apply_;
    TConfigLog log_;
};

// --- Kolvan ------------------------------------------------------------------------------------------------------

inline constexpr const char* kKolvanConfigGroup = "Kolvan";

// Every key of the record in key order: the general keys with the per-store block (thirteen keys with "#" and
// the warehouse id, for every warehouse of the record, in list order) after `ParSerwis_IT`, the FTP and dial-up
// keys after it; the two passwords scrambled.
void BuildConfigLines(const TKonfiguracja& config, QStringList& lines);
// Sets the record from the lines: an empty value never changes anything; names that match no key, and per-store
// keys of warehouses without a row, are ignored. A value that does not read, is out of its key's range or is
// longer than a line may hold is refused (TKonfiguracja::RefuseValue): its member takes its fallback, and for the
// last exported days, the hour and minute, the save choice, the per-store switch and the FTP port the record
// says that the store may not run on it. Afterwards
// the first warehouse of the export list, when there is one, becomes the current warehouse.
void ApplyConfigLines(TKonfiguracja& config, const QStringList& lines);

// Kolvan's storage of a record: group "Kolvan", the .cfg file beside the program.
class TKolvanConfigStorage : public TConfigStorage {
public:
    TKolvanConfigStorage(TKonfiguracja& config, TORXBazaDanych* db, const QString& configFilePath,
                         TConfigLog log = {});
    // Saves where the record's `ParZapisKonfig` says.
    void SaveConfig() { TConfigStorage::SaveConfig(config_.ZapisKonfig); }
    using TConfigStorage::SaveConfig;

protected:
    bool FileHoldsRecord() const override { return config_.ZapisKonfig == 2; }

private:
    TKonfiguracja& config_;
};
