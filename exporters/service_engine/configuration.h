// exporters/service_engine/configuration.h
#pragma once

#include "exporters/service_engine/ftp_transfer.h"
#include "platform/foundation/integer_sets.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The ten consent flags, in the order the daily data file lists them (also the order of their keys).
enum TZgoda {
    zgCenySp,              // sale prices
    zgIlwMag,              // stock quantity
    zgWartwMag,            // stock value
    zgDzWartZakwCenZak,    // day's purchase value
    zgDzWartSprzwCenZak,   // day's sales value at purchase prices
    zgDzWartSprzwCenSprz,  // day's sales value at sale prices
    zgDzLPar,              // day's number of receipts
    zgSrLPLUnaPar,         // average lines per receipt
    zgSrWartPar,           // average receipt value
    zgNIPKontrPar,         // supplier tax number
};
inline constexpr int kZgodyCount = 10;
using TZgody = std::array<int, kZgodyCount>;  // each 0 or 1

// A warehouse as the configuration sees it.
struct TWarehouseEntry {
    int Id = 0;
    QString Nazwa;
};

// Gives the warehouses of the database in name order (Nazwa ascending), read anew at every call. The
// warehouse list module fills it; a failure raises.
using TWarehouseLoader = std::function<std::vector<TWarehouseEntry>()>;

// Lets the user pick warehouses out of `all`: `chosen` comes in as the preselection and goes out as the choice.
// False when the user cancelled.
using TWarehouseChooser = std::function<bool(const std::vector<TWarehouseEntry>& all, TMacSetOfIntegers& chosen)>;

// The settings of one warehouse exported as a store of its own.
struct TParamEksportuWgMag {
    TZgody Zgody{};
    int DataOstEksp = 0;  // last exported day (whole days of the date value), 0 none
    QString KodDVL;       // the store's code for DVL
    QString Serwis_IT;    // IT service text, shown and stored only
    bool DayRefused = false;  // the stored last day did not read: the store must not run on a fallback

    TParamEksportuWgMag() { SetDefaults(); }
    void SetDefaults();
};

// Every setting of the export: where files go, what the store consents to send, its code, the FTP and dial-up
// settings, the daily hour, the last exported day, where the record itself is stored, and in per-store mode one
// row of settings per warehouse. Built after connecting, freed before disconnecting.
class TKonfiguracja {
public:
    // Loads the warehouses once for the per-store rows (a warehouse added later has no row until the record is
    // built again); the export list starts as all of them. The export directory defaults to `programDirectory`.
    TKonfiguracja(TWarehouseLoader warehouses, const QString& programDirectory);
    explicit TKonfiguracja(TWarehouseLoader warehouses);  // the running program's directory

    // Defaults of the general members and the FTP settings; not the per-store rows, not the selections.
    void SetDefaults();

    // The per-store row of the warehouse, -1 when it has none.
    int FindStoreRow(int id) const;
    // The row itself, or none.
    TParamEksportuWgMag* StoreRow(int id);
    const TParamEksportuWgMag* StoreRow(int id) const;
    // The last exported day of the store (a warehouse id, -1 the store as a whole); 0 when it has none.
    int GetLastExportedDay(int magId) const;
    // Records the store's last exported day (whole days); false when the warehouse has no row.
    bool SetLastExportedDay(int magId, int day);
    // Name of the warehouse; empty when it is not one of the warehouses.
    QString GetStoreName(int id) const;

    // The warehouse whose per-store values the settings show.
    int GetGridStoreId() const { return gridStoreId_; }
    int GetGridStoreRow() const { return FindStoreRow(gridStoreId_); }
    // The id when it names a warehouse, else the first warehouse; no warehouses: unchanged.
    void SetGridStore(int id);

    // The warehouse being exported in per-store mode.
    int GetCurrentStoreId() const { return currentStoreId_; }
    int GetCurrentStoreRow() const { return FindStoreRow(currentStoreId_); }
    // The id when it names a warehouse; otherwise unchanged.
    void SetCurrentStore(int id);

    // The ids of the export list joined by "#"; the first warehouse's id when the list is empty.
    QString GetExportStoresText() const;
    // Reads an id text ("3#7#12"; parts that are not ids above 0 are skipped) and reloads the export list:
    // the warehouses of the database whose ids were named, in name order.
    void SetExportStores(const QString& text);
    // Lets the user choose the exported warehouses (preselected: the export list, or every warehouse when it
    // is empty) and reloads the export list from the choice. False when the user cancelled.
    bool ChooseExportStores(const TWarehouseChooser& chooser);

    // The warehouses as loaded at construction; row n of the per-store rows belongs to entry n.
    const std::vector<TWarehouseEntry>& GetAllStores() const { return allStores_; }
    // The warehouses chosen for per-store export, in name order.
    const std::vector<TWarehouseEntry>& GetExportStores() const { return exportStores_; }
    const TMacSetOfIntegers& GetChosenStoreIds() const { return chosenStoreIds_; }

    int LiczbaMagazynow = 0;                          // warehouses at construction
    std::vector<TParamEksportuWgMag> ParametryMag;    // per-store rows, one per warehouse at construction
    QString NazwaBazy;                                // the connection's database, for the window
    QString NazwaUzytkownika;                         // the connection's user, for the window
    TKonfigFTP KonfigFTP;
    QString EksportDir;                               // without a trailing "/"
    QString KodDVL;
    QString Serwis_IT;
    TZgody Zgody{};
    int IndywMag = 0;                                 // 1: every warehouse of the export list is a store
    int AutoStart = 0;
    int KonfigZPliku = 0;                             // 1: the next connection reads the file
    int ZapisKonfig = 0;                              // 0 file and database, 1 database only, 2 file only
    quint16 Godz = 20;
    quint16 Min = 0;
    int DataOstEksp = 0;                              // last exported day, 0 none

    // Stored values that were refused when read (unreadable, out of range, longer than a stored value may be):
    // one text per value naming its key and the value, for the log.
    QStringList RefusedValues;
    // A refused value on which no store may run: the hour or minute of the export, the save choice, the FTP
    // port, or any value too long to read whole.
    bool SettingsRefused = false;
    // The general last exported day was refused (the per-store days: TParamEksportuWgMag::DayRefused).
    bool DayRefused = false;
    // The stored text of every refused value, by its key as stored ("ParGodz", "ParDataOstEkspMag#3"): saving
    // writes it back unchanged, so that a save made for another store never turns it into a fallback. Whoever
    // sets such a member anew removes its key here.
    QHash<QString, QString> KeptValues;
    // Notes a refused value (its text for the log, escaped and shortened, and its stored text to keep). A secret
    // value is named by its length only.
    void RefuseValue(const QString& key, const QString& value, bool secret = false);
    // Whether the store (a warehouse id in per-store mode, -1 the store as a whole) may be run.
    bool CanRunStore(int magId) const;

private:
    // The warehouses of the database now, those named in the chosen ids only.
    void ReloadExportStores();

    TWarehouseLoader loadWarehouses_;
    QString programDirectory_;
    int gridStoreId_ = 0;
    int currentStoreId_ = 0;
    TMacSetOfCoords storeRows_{200};  // (warehouse id, row)
    std::vector<TWarehouseEntry> allStores_;
    std::vector<TWarehouseEntry> exportStores_;
    TMacSetOfIntegers chosenStoreIds_{100};
};

// Why the chain code cannot be used to send or fetch anything for the store (a warehouse id in per-store mode,
// -1 the store as a whole); empty when it can. An empty code would fetch the requests of every store on the
// shared server and send files named without a code, and a code that is a path would write outside the folder.
QString StoreCodeProblem(const QString& code, int magId);

// The FTP settings of one send: the local folder becomes the export directory and the request code the store
// code of the export, both kept in the record (and saved with it); the result is the copy to send with.
TKonfigFTP BuildFtpSettings(TKonfiguracja& config, const QString& storeCode);

// The running program's file (the exporters keep their .cfg file beside it).
QString ProgramFilePath();
// Its directory, without a trailing "/".
QString ProgramDirectory();
