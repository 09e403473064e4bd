// exporters/head_office/head_office_configuration.cpp
#include "exporters/head_office/head_office_configuration.h"

#include <algorithm>
#include <utility>

namespace morvan {

namespace {

// Kolvan's keys that a head office neither reads nor writes: the warehouse selection and the general chain code.
bool IsStoreOnlyKey(const QString& name) {
    static const QStringList keys = {QStringLiteral("ParWybranyMagazynId"), QStringLiteral("ParMagazynDoGridowId"),
                                     QStringLiteral("ParIndywMag")};
    return keys.contains(name) || name.contains(QLatin1String(kShopCodeKey));
}

}  // namespace

TKonfiguracja::TKonfiguracja(TShopLoader shops, const QString& programDirectory)
    : Ogolne(TWarehouseLoader{}, programDirectory), loadShops_(std::move(shops)) {
    LoadShops();
}

void TKonfiguracja::LoadShops() {
    shops_ = loadShops_ ? loadShops_() : std::vector<TShopEntry>{};
}

int TKonfiguracja::FindStoreRow(int id) const {
    const auto found = std::find_if(shops_.begin(), shops_.end(), [id](const TShopEntry& s) { return s.Id == id; });
    return found == shops_.end() ? -1 : static_cast<int>(found - shops_.begin());
}

QString TKonfiguracja::GetShopName(int id) const {
    if (id == 0)
        return QStringLiteral("Centrala");
    const int row = FindStoreRow(id);
    return row < 0 ? QString() : shops_[static_cast<std::size_t>(row)].Nazwa;
}

bool TKonfiguracja::SetShopCode(int id, const QString& code) {
    if (FindStoreRow(id) < 0)
        return false;
    codes_.insert(id, code);
    return true;
}

void BuildConfigLines(const TKonfiguracja& config, QStringList& lines) {
    QStringList general;
    ::BuildConfigLines(config.Ogolne, general);
    lines.clear();
    for (int i = 0; i < general.size(); ++i)
        if (!IsStoreOnlyKey(GetCfgLineName(general, i)))
            lines << general[i];
    for (const TShopEntry& shop : config.GetShops())
        AddConfigLine(lines, QStringLiteral("%1#%2").arg(QLatin1String(kShopCodeKey)).arg(shop.Id),
                      config.GetShopCode(shop.Id));
}

void ApplyConfigLines(TKonfiguracja& config, const QStringList& lines) {
    QStringList general;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = GetCfgLineName(lines, i);
        if (name.contains(QLatin1String(kShopCodeKey))) {
            const QString value = GetCfgLineValue(lines, i);
            if (!value.isEmpty())
                config.SetShopCode(ParseKeyNumberSuffix(name, QLatin1Char('#')), value);
        } else if (!IsStoreOnlyKey(name)) {
            general << lines[i];
        }
    }
    ::ApplyConfigLines(config.Ogolne, general);
}

TConfigStorageCentrali::TConfigStorageCentrali(TKonfiguracja& config, TORXBazaDanych* db,
                                               const QString& configFilePath, TConfigLog log)
    : TConfigStorage(
          db, QString::fromLatin1(kConfigGroup), configFilePath,
          [&config](QStringList& lines) { BuildConfigLines(config, lines); },
          [&config](const QStringList& lines) { ApplyConfigLines(config, lines); }, std::move(log)),
      config_(config) {}

}  // namespace morvan
