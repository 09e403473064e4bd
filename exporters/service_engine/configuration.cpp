// exporters/service_engine/configuration.cpp
#include "exporters/service_engine/configuration.h"

#include "exporters/service_engine/text_helpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <utility>

void TParamEksportuWgMag::SetDefaults() {
    Zgody.fill(1);
    DataOstEksp = 0;
    KodDVL.clear();
    Serwis_IT.clear();
    DayRefused = false;
}

TKonfiguracja::TKonfiguracja(TWarehouseLoader warehouses)
    : TKonfiguracja(std::move(warehouses), ProgramDirectory()) {}

TKonfiguracja::TKonfiguracja(TWarehouseLoader warehouses, const QString& programDirectory)
    : loadWarehouses_(std::move(warehouses)), programDirectory_(programDirectory) {
    allStores_ = loadWarehouses_ ? loadWarehouses_() : std::vector<TWarehouseEntry>{};
    exportStores_ = allStores_;
    LiczbaMagazynow = static_cast<int>(allStores_.size());
    for (int row = 0; row < LiczbaMagazynow; ++row) {
        const int id = allStores_[static_cast<std::size_t>(row)].Id;
        if (row == 0) {
            gridStoreId_ = id;
            currentStoreId_ = id;
        }
        storeRows_.Add(id, row);
    }
    ParametryMag.resize(allStores_.size());
    SetDefaults();
}

void TKonfiguracja::SetDefaults() {
    Zgody.fill(1);
    IndywMag = 0;
    Godz = 20;
    Min = 0;
    DataOstEksp = 0;
    AutoStart = 0;
    KonfigZPliku = 0;
    ZapisKonfig = 0;
    EksportDir = programDirectory_;
    if (EksportDir.endsWith(QLatin1Char('/')))
        EksportDir.chop(1);
    KodDVL.clear();
    Serwis_IT.clear();
    KonfigFTP.Port = 21;
    KonfigFTP.UseDefaultPort = 1;
    KonfigFTP.Passive = 1;
    KonfigFTP.DialUp = 0;
    KonfigFTP.UsePhoneBookFile = 0;
    KonfigFTP.ConnectTimeout = 30;
    KonfigFTP.TransferTimeout = 120;
    RefusedValues.clear();
    SettingsRefused = false;
    DayRefused = false;
    KeptValues.clear();
}

void TKonfiguracja::RefuseValue(const QString& key, const QString& value, bool secret) {
    RefusedValues << (secret ? QStringLiteral("%1 = (ukryta wartość, %2 znaków)").arg(EscapeForLog(key)).arg(value.size())
                             : QStringLiteral("%1 = „%2”").arg(EscapeForLog(key), EscapeForLog(value, 80)));
    KeptValues.insert(key, value);
}

bool TKonfiguracja::CanRunStore(int magId) const {
    if (SettingsRefused)
        return false;
    if (IndywMag != 1)
        return !DayRefused;
    const TParamEksportuWgMag* row = StoreRow(magId);
    return !row || !row->DayRefused;
}

QString StoreCodeProblem(const QString& code, int magId) {
    const QString key = magId < 0 ? QStringLiteral("ParKodDVL") : QStringLiteral("ParKodDVLMag#%1").arg(magId);
    if (code.isEmpty())
        return QStringLiteral("Brak kodu sieci (%1): dla tego sklepu nic nie zostanie wysłane ani pobrane").arg(key);
    if (!IsValidChainCode(code))
        return QStringLiteral("Nieprawidłowy kod sieci „%1” (%2): kod nie może zawierać separatora ścieżki, „..”, "
                              "znaków * ? [ ] ani znaków sterujących; dla tego sklepu nic nie zostanie wysłane ani "
                              "pobrane")
            .arg(EscapeForLog(code, 80), key);
    return {};
}

int TKonfiguracja::FindStoreRow(int id) const {
    int warehouse = 0;
    int row = 0;
    for (int i = 0; storeRows_.GetValues(i, warehouse, row); ++i) {
        if (warehouse == id)
            return row;
    }
    return -1;
}

TParamEksportuWgMag* TKonfiguracja::StoreRow(int id) {
    const int row = FindStoreRow(id);
    return row >= 0 && row < static_cast<int>(ParametryMag.size()) ? &ParametryMag[static_cast<std::size_t>(row)]
                                                                     : nullptr;
}

const TParamEksportuWgMag* TKonfiguracja::StoreRow(int id) const {
    const int row = FindStoreRow(id);
    return row >= 0 && row < static_cast<int>(ParametryMag.size()) ? &ParametryMag[static_cast<std::size_t>(row)]
                                                                     : nullptr;
}

QString TKonfiguracja::GetStoreName(int id) const {
    for (const TWarehouseEntry& store : allStores_) {
        if (store.Id == id)
            return store.Nazwa;
    }
    return {};
}

void TKonfiguracja::SetGridStore(int id) {
    if (allStores_.empty())
        return;
    for (const TWarehouseEntry& store : allStores_) {
        if (store.Id == id) {
            gridStoreId_ = id;
            return;
        }
    }
    gridStoreId_ = allStores_.front().Id;
}

void TKonfiguracja::SetCurrentStore(int id) {
    for (const TWarehouseEntry& store : allStores_) {
        if (store.Id == id) {
            currentStoreId_ = id;
            return;
        }
    }
}

QString TKonfiguracja::GetExportStoresText() const {
    QStringList ids;
    for (const TWarehouseEntry& store : exportStores_)
        ids << QString::number(store.Id);
    if (ids.isEmpty() && !allStores_.empty())
        ids << QString::number(allStores_.front().Id);
    return ids.join(QLatin1Char('#'));
}

void TKonfiguracja::SetExportStores(const QString& text) {
    chosenStoreIds_.Clear();
    for (const QString& part : text.split(QLatin1Char('#'))) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (ok && id > 0)
            chosenStoreIds_.Add(id);
    }
    ReloadExportStores();
}

bool TKonfiguracja::ChooseExportStores(const TWarehouseChooser& chooser) {
    const std::vector<TWarehouseEntry> all = loadWarehouses_ ? loadWarehouses_() : std::vector<TWarehouseEntry>{};
    TMacSetOfIntegers chosen(100);
    for (const TWarehouseEntry& store : exportStores_.empty() ? all : exportStores_)
        chosen.Add(store.Id);
    if (!chooser || !chooser(all, chosen))
        return false;
    chosenStoreIds_.CopySet(chosen);
    ReloadExportStores();
    return true;
}

void TKonfiguracja::ReloadExportStores() {
    std::vector<TWarehouseEntry> stores = loadWarehouses_ ? loadWarehouses_() : std::vector<TWarehouseEntry>{};
    std::erase_if(stores, [this](const TWarehouseEntry& store) { return !chosenStoreIds_.Contains(store.Id); });
    exportStores_ = std::move(stores);
}

TKonfigFTP BuildFtpSettings(TKonfiguracja& config, const QString& storeCode) {
    config.KonfigFTP.LocalFolder = config.EksportDir;
    config.KonfigFTP.RequestCode = storeCode;
    return config.KonfigFTP;
}

QString ProgramFilePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramDirectory() {
    QString directory = QFileInfo(ProgramFilePath()).absolutePath();
    if (directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    return directory;
}

int TKonfiguracja::GetLastExportedDay(int magId) const {
    if (magId < 0)
        return DataOstEksp;
    const TParamEksportuWgMag* row = StoreRow(magId);
    return row ? row->DataOstEksp : 0;
}

bool TKonfiguracja::SetLastExportedDay(int magId, int day) {
    if (magId < 0) {
        DataOstEksp = day;
        return true;
    }
    TParamEksportuWgMag* row = StoreRow(magId);
    if (!row)
        return false;
    row->DataOstEksp = day;
    return true;
}
