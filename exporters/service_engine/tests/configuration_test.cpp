// exporters/service_engine/tests/configuration_test.cpp
#include "exporters/service_engine/configuration.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// The warehouses of a test database, in name order; a test may change them between loads.
struct Warehouses {
    std::shared_ptr<std::vector<TWarehouseEntry>> rows = std::make_shared<std::vector<TWarehouseEntry>>();

    TWarehouseLoader loader() {
        return [rows = rows] { return *rows; };
    }
};

Warehouses ThreeWarehouses() {
    Warehouses w;
    *w.rows = {{12, "Hurtownia"}, {3, "Sklep"}, {20, "Zaplecze"}};
    return w;
}

std::vector<int> Ids(const std::vector<TWarehouseEntry>& stores) {
    std::vector<int> ids;
    for (const TWarehouseEntry& store : stores)
        ids.push_back(store.Id);
    return ids;
}

}  // namespace

TEST(Configuration, UnloadedRecordHoldsTheDefaults) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan/");

    EXPECT_EQ(config.Zgody, (TZgody{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(config.Godz, 20);
    EXPECT_EQ(config.Min, 0);
    EXPECT_EQ(config.IndywMag, 0);
    EXPECT_EQ(config.AutoStart, 0);
    EXPECT_EQ(config.KonfigZPliku, 0);
    EXPECT_EQ(config.ZapisKonfig, 0);
    EXPECT_EQ(config.DataOstEksp, 0);
    EXPECT_EQ(config.EksportDir, "/opt/kolvan");
    EXPECT_TRUE(config.KodDVL.isEmpty());
    EXPECT_EQ(config.KonfigFTP.Port, 21);
    EXPECT_EQ(config.KonfigFTP.UseDefaultPort, 1);
    EXPECT_EQ(config.KonfigFTP.Passive, 1);
    EXPECT_EQ(config.KonfigFTP.DialUp, 0);
    EXPECT_EQ(config.KonfigFTP.UsePhoneBookFile, 0);
    EXPECT_EQ(config.KonfigFTP.ConnectTimeout, 30);
    EXPECT_EQ(config.KonfigFTP.TransferTimeout, 120);
    EXPECT_TRUE(config.KonfigFTP.Server.isEmpty());
    ASSERT_EQ(config.ParametryMag.size(), 3u);
    for (const TParamEksportuWgMag& row : config.ParametryMag) {
        EXPECT_EQ(row.Zgody, (TZgody{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(row.DataOstEksp, 0);
        EXPECT_TRUE(row.KodDVL.isEmpty());
    }
}

TEST(Configuration, SetDefaultsLeavesPerStoreRowsAndFtpTextsAlone) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");
    config.ParametryMag[1].KodDVL = "77";
    config.KonfigFTP.Server = "ftp.dvl.pl";
    config.Godz = 5;
    config.Zgody[zgIlwMag] = 0;

    config.SetDefaults();

    EXPECT_EQ(config.Godz, 20);
    EXPECT_EQ(config.Zgody[zgIlwMag], 1);
    EXPECT_EQ(config.ParametryMag[1].KodDVL, "77");
    EXPECT_EQ(config.KonfigFTP.Server, "ftp.dvl.pl");
}

TEST(Configuration, RowsFollowTheWarehouseListAndTheFirstIsGridAndCurrent) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");

    EXPECT_EQ(config.LiczbaMagazynow, 3);
    EXPECT_EQ(config.FindStoreRow(12), 0);
    EXPECT_EQ(config.FindStoreRow(3), 1);
    EXPECT_EQ(config.FindStoreRow(20), 2);
    EXPECT_EQ(config.FindStoreRow(99), -1);
    EXPECT_EQ(config.StoreRow(99), nullptr);
    EXPECT_EQ(config.StoreRow(20), &config.ParametryMag[2]);
    EXPECT_EQ(config.GetGridStoreId(), 12);
    EXPECT_EQ(config.GetCurrentStoreId(), 12);
    EXPECT_EQ(config.GetStoreName(3), "Sklep");
    EXPECT_EQ(config.GetStoreName(99), "");
    EXPECT_EQ(Ids(config.GetExportStores()), (std::vector<int>{12, 3, 20}));
}

TEST(Configuration, WithoutWarehousesEveryLookupFindsNothing) {
    Warehouses w;
    TKonfiguracja config(w.loader(), "/opt/kolvan");

    EXPECT_EQ(config.LiczbaMagazynow, 0);
    EXPECT_TRUE(config.ParametryMag.empty());
    EXPECT_EQ(config.GetGridStoreId(), 0);
    EXPECT_EQ(config.GetCurrentStoreId(), 0);
    EXPECT_EQ(config.GetGridStoreRow(), -1);
    EXPECT_EQ(config.GetCurrentStoreRow(), -1);
    EXPECT_EQ(config.GetExportStoresText(), "");
    config.SetGridStore(5);
    EXPECT_EQ(config.GetGridStoreId(), 0);
}

struct ExportStoresCase {
    const char* text;
    std::vector<int> chosen;     // the ids read from the text
    std::vector<int> exported;   // the export list, in name order
    const char* writtenBack;
};

std::ostream& operator<<(std::ostream& out, const ExportStoresCase& c) { return out << '"' << c.text << '"'; }

class ExportStoresText : public testing::TestWithParam<ExportStoresCase> {};

TEST_P(ExportStoresText, ReadsIdsAndKeepsOnlyExistingWarehousesInNameOrder) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");

    config.SetExportStores(GetParam().text);

    EXPECT_EQ(config.GetChosenStoreIds().Values(), GetParam().chosen);
    EXPECT_EQ(Ids(config.GetExportStores()), GetParam().exported);
    EXPECT_EQ(config.GetExportStoresText(), GetParam().writtenBack);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExportStoresText,
    testing::Values(ExportStoresCase{"3#7#12", {3, 7, 12}, {12, 3}, "12#3"},
                    ExportStoresCase{"7", {7}, {}, "12"},  // nothing left: the first warehouse is written
                    ExportStoresCase{"#5##x#9", {5, 9}, {}, "12"},
                    ExportStoresCase{"20#-3#0#3", {3, 20}, {3, 20}, "3#20"},
                    ExportStoresCase{"", {}, {}, "12"}));

TEST(Configuration, ExportListIsReloadedFromTheDatabaseAndANewWarehouseHasNoRow) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");
    w.rows->insert(w.rows->begin(), TWarehouseEntry{30, "Filia"});

    config.SetExportStores("30#3");

    EXPECT_EQ(Ids(config.GetExportStores()), (std::vector<int>{30, 3}));
    EXPECT_EQ(config.FindStoreRow(30), -1);
    config.SetCurrentStore(30);  // not one of the warehouses the record was built with
    EXPECT_EQ(config.GetCurrentStoreId(), 12);
}

TEST(Configuration, GridStoreOfAMissingWarehouseIsTheFirstAndCurrentStoreStays) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");

    config.SetGridStore(20);
    EXPECT_EQ(config.GetGridStoreId(), 20);
    EXPECT_EQ(config.GetGridStoreRow(), 2);
    config.SetGridStore(99);
    EXPECT_EQ(config.GetGridStoreId(), 12);

    config.SetCurrentStore(3);
    EXPECT_EQ(config.GetCurrentStoreRow(), 1);
    config.SetCurrentStore(99);
    EXPECT_EQ(config.GetCurrentStoreId(), 3);
}

TEST(Configuration, ChooseExportStoresPreselectsTheListAndTakesTheAcceptedChoice) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");
    config.SetExportStores("20");

    std::vector<int> offered;
    std::vector<int> preselected;
    const bool accepted = config.ChooseExportStores([&](const std::vector<TWarehouseEntry>& all, TMacSetOfIntegers& chosen) {
        offered = Ids(all);
        preselected = chosen.Values();
        chosen.Clear();
        chosen.Add(3);
        chosen.Add(12);
        return true;
    });

    EXPECT_TRUE(accepted);
    EXPECT_EQ(offered, (std::vector<int>{12, 3, 20}));
    EXPECT_EQ(preselected, (std::vector<int>{20}));
    EXPECT_EQ(Ids(config.GetExportStores()), (std::vector<int>{12, 3}));
}

TEST(Configuration, ChooseExportStoresWithAnEmptyListPreselectsAllAndCancelChangesNothing) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");
    config.SetExportStores("99");

    std::vector<int> preselected;
    const bool accepted = config.ChooseExportStores([&](const std::vector<TWarehouseEntry>&, TMacSetOfIntegers& chosen) {
        preselected = chosen.Values();
        chosen.Clear();
        return false;
    });

    EXPECT_FALSE(accepted);
    EXPECT_EQ(preselected, (std::vector<int>{3, 12, 20}));
    EXPECT_TRUE(config.GetExportStores().empty());
}

TEST(Configuration, FtpSettingsOfASendTakeTheExportDirectoryAndStoreCodeAndKeepThem) {
    Warehouses w = ThreeWarehouses();
    TKonfiguracja config(w.loader(), "/opt/kolvan");
    config.EksportDir = "/srv/eksport";
    config.KonfigFTP.Server = "ftp.dvl.pl";
    config.KonfigFTP.ConnectTimeout = 15;
    config.KonfigFTP.TransferTimeout = 300;

    const TKonfigFTP settings = BuildFtpSettings(config, "1234");

    EXPECT_EQ(settings.LocalFolder, "/srv/eksport");
    EXPECT_EQ(settings.RequestCode, "1234");
    EXPECT_EQ(settings.Server, "ftp.dvl.pl");
    EXPECT_EQ(settings.ConnectTimeout, 15);
    EXPECT_EQ(settings.TransferTimeout, 300);
    EXPECT_EQ(config.KonfigFTP.LocalFolder, "/srv/eksport");
    EXPECT_EQ(config.KonfigFTP.RequestCode, "1234");
}

TEST(Configuration, DefaultExportDirectoryIsTheProgramsDirectory) {
    Warehouses w;
    TKonfiguracja config(w.loader());
    EXPECT_FALSE(config.EksportDir.isEmpty());
    EXPECT_FALSE(config.EksportDir.endsWith('/'));
    EXPECT_EQ(config.EksportDir, ProgramDirectory());
}
