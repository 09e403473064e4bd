// exporters/head_office/head_office_configuration.h
#pragma once

#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/configuration_storage.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TORXBazaDanych;

// Morvan's configuration lives in namespace morvan: its record shares its name with Kolvan's, which Morvan
// links too.
namespace morvan {

inline constexpr const char* kConfigGroup = "Morvan";
// The key of a shop's chain code: the prefix, "#" and the shop's id.
inline constexpr const char* kShopCodeKey = "ParKodDVL";

// A shop of the head office as the configuration sees it.
struct TShopEntry {
    int Id = 0;
    QString Nazwa;
};

// Gives the shops of the head office (the contractors of list kind 6 the user may see), sorted by name, read
// anew at every call. A failure raises.
using TShopLoader = std::function<std::vector<TShopEntry>()>;

// Morvan's settings: Kolvan's general settings (export folder, consents, hour, last exported day, FTP and dial-up,
// where the record is stored; no per-warehouse settings), the head office's shops and one DVL chain code per shop.
//
// The codes are kept by shop id, not by row of the list: when the shops change between two loads of the list
// every code stays with its shop, a new shop has the empty code and a code of a shop that is gone is kept (it is
// written again only when the shop comes back).
class TKonfiguracja {
public:
    // Loads the shops once; the export directory defaults to `programDirectory`.
    TKonfiguracja(TShopLoader shops, const QString& programDirectory);

    // Reloads the shop list (after a new connection).
    void LoadShops();
    void SetDefaults() { Ogolne.SetDefaults(); }

    int GetShopCount() const { return static_cast<int>(shops_.size()); }
    const std::vector<TShopEntry>& GetShops() const { return shops_; }
    // The row of the shop in the list, -1 when it is not a shop of the list.
    int FindStoreRow(int id) const;
    // "Centrala" for id 0; the name from the list; empty when the id is not a shop of the list.
    QString GetShopName(int id) const;
    // The chain code of the shop (empty when none was given).
    QString GetShopCode(int id) const { return codes_.value(id); }
    // Sets the code of a shop of the list; false (nothing changed) for any other id.
    bool SetShopCode(int id, const QString& code);
    // Every code, by shop id (also of shops no longer in the list).
    const QHash<int, QString>& GetShopCodes() const { return codes_; }
    void SetShopCodes(const QHash<int, QString>& codes) { codes_ = codes; }

    // The general settings, as Kolvan's record holds them.
    ::TKonfiguracja Ogolne;

private:
    TShopLoader loadShops_;
    std::vector<TShopEntry> shops_;
    QHash<int, QString> codes_;
};

// Every key of the record: the general keys (no per-warehouse key, no general chain code) and, for each shop of
// the list in list order, "ParKodDVL#" and its id with its code.
void BuildConfigLines(const TKonfiguracja& config, QStringList& lines);
// Sets the record from the lines. A name that holds "ParKodDVL" is a shop's code, the shop being the number
// after the final "#" (0 without one): a key of a shop not in the list is ignored. Every other line is read as
// Kolvan reads its general keys (values that do not read take their fallbacks, the refusal being noted in the
// record); an empty value changes nothing.
void ApplyConfigLines(TKonfiguracja& config, const QStringList& lines);

// Morvan's storage of a record: group "Morvan", the .cfg file beside the program.
class TConfigStorageCentrali : public TConfigStorage {
public:
    TConfigStorageCentrali(TKonfiguracja& config, TORXBazaDanych* db, const QString& configFilePath,
                           TConfigLog log = {});
    // Saves where the record's `ParZapisKonfig` says.
    void SaveConfig() { TConfigStorage::SaveConfig(config_.Ogolne.ZapisKonfig); }
    using TConfigStorage::SaveConfig;

protected:
    bool FileHoldsRecord() const override { return config_.Ogolne.ZapisKonfig == 2; }

private:
    TKonfiguracja& config_;
};

}  // namespace morvan
