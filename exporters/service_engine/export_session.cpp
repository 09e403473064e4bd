// exporters/service_engine/export_session.cpp
// The export worker's session on the store's database.
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/export_worker.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"

#include <algorithm>

namespace {

// The application type of the exporters.
constexpr int kExporterApplication = 4;

class TKolvanExportSession : public TExportSession {
public:
    explicit TKolvanExportSession(const TExportConnection& connection) {
        db_ = std::make_unique<TORXBazaDanych>(kExporterApplication, connection.Version, 0);
        db_->UstawSerwer(connection.Host, connection.Port);
        db_->PolaczBezOkna(connection.Database, connection.User, true);
        if (!db_->GetPolaczenieAktywne())
            return;

        wykazy_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, db_.get(), nullptr);
        wykazy_->WczytajParametry();

        allStores_ = NewList();
        exportStores_ = NewList();
        config_ = std::make_unique<TKonfiguracja>([this] { return ReadAll(); });
        storage_ = std::make_unique<TKolvanConfigStorage>(*config_, db_.get(), connection.ConfigFilePath,
                                                          connection.Log);
        storage_->LoadConfig();

        // The export list keeps the chosen warehouses only (its rows, never the table).
        for (int row = exportStores_->PobierzLiczbe() - 1; row >= 0; --row) {
            exportStores_->UstawPozycje(row);
            const int id = exportStores_->PobierzId();
            const auto& chosen = config_->GetExportStores();
            if (std::none_of(chosen.begin(), chosen.end(), [id](const TWarehouseEntry& e) { return e.Id == id; }))
                exportStores_->UsunWiersz();
        }
        // A database without warehouses cannot be exported: the first row does not exist and this raises.
        allStores_->UstawPozycje(0);
        if (exportStores_->PobierzLiczbe() > 0) {
            exportStores_->UstawPozycje(0);
            config_->SetCurrentStore(exportStores_->PobierzId());
        }

        configFile_ = connection.ConfigFilePath;
        writer_ = std::make_unique<TDailyFileWriter>(*db_, connection.Log);
        if (connection.Clock)
            writer_->SetClock(connection.Clock);
        active_ = true;
    }

    ~TKolvanExportSession() override {
        // What lives on the connection goes before it.
        writer_.reset();
        storage_.reset();
        config_.reset();
        exportStores_.reset();
        allStores_.reset();
        wykazy_.reset();
        if (db_)
            db_->Odlacz();
    }

    bool IsActive() const { return active_; }

    TKonfiguracja& Konfiguracja() override { return *config_; }

    std::vector<TWarehouseEntry> ExportStores() override {
        std::vector<TWarehouseEntry> stores;
        for (int row = 0; row < exportStores_->PobierzLiczbe(); ++row) {
            exportStores_->UstawPozycje(row);
            TWarehouseEntry entry;
            entry.Id = exportStores_->PobierzId();
            exportStores_->PobierzNazwe(entry.Nazwa);
            stores.push_back(entry);
        }
        return stores;
    }

    void SaveConfig() override { storage_->SaveConfig(); }
    bool ConnectionLost() override { return !db_->GetPolaczenieAktywne(); }

    bool OpenExportFile(TDateTime day, const TDailyFileSettings& settings) override {
        return writer_->OpenExportFile(day, settings);
    }
    QString GetFilePath() const override { return writer_->GetFilePath(); }
    bool BuildExportFile(TDateTime today) override { return writer_->BuildExportFile(today); }

    TORXBazaDanych* Database() override { return db_.get(); }
    TDmORXWDWykazy* Wykazy() override { return wykazy_.get(); }
    void SetBuildProgress(TDailyFileProgress progress) override { writer_->SetProgress(std::move(progress)); }
    void SetBuildAlert(TDailyFileAlert alert) override { writer_->SetAlert(std::move(alert)); }
    QString ConfigFile() const override { return configFile_; }

private:
    TORXModul<TDmORXListaMagazynow> NewList() {
        auto list = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, wykazy_.get());
        list->UstawPoleSortowania(QStringLiteral("Nazwa"));
        list->UstawSortowanieRosnace(true);
        list->Odswiez();
        return list;
    }

    // Every warehouse of the database, read anew, in name order.
    std::vector<TWarehouseEntry> ReadAll() {
        allStores_->Odswiez();
        std::vector<TWarehouseEntry> stores;
        for (int row = 0; row < allStores_->PobierzLiczbe(); ++row) {
            allStores_->UstawPozycje(row);
            TWarehouseEntry entry;
            entry.Id = allStores_->PobierzId();
            allStores_->PobierzNazwe(entry.Nazwa);
            stores.push_back(entry);
        }
        return stores;
    }

    bool active_ = false;
    QString configFile_;
    std::unique_ptr<TORXBazaDanych> db_;
    TORXModul<TDmORXWDWykazy> wykazy_;
    TORXModul<TDmORXListaMagazynow> allStores_;
    TORXModul<TDmORXListaMagazynow> exportStores_;
    std::unique_ptr<TKonfiguracja> config_;
    std::unique_ptr<TKolvanConfigStorage> storage_;
    std::unique_ptr<TDailyFileWriter> writer_;
};

}  // namespace

std::unique_ptr<TExportSession> ConnectExportSession(const TExportConnection& connection) {
    auto session = std::make_unique<TKolvanExportSession>(connection);
    if (!session->IsActive())
        return nullptr;
    return session;
}
