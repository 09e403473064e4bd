// library/parameters/tests/system_module_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/parameters/registry/shared_assortment.h"
#include "platform/database/collation.h"
#include "platform/system/registry.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using SystemModule = ModuleWithoutDatabase;

TEST_F(SystemModule, IsMadeAndFreedWithoutADisplayAndHoldsOnlyItsGroups) {
    // No application object at all, as in the exporter's service: a widget or a picture made by the constructor
    // would stop the process here.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TDmORXWDWykazy& context = module();
    const QObjectList children = context.children();
    EXPECT_EQ(children.size(), 16);
    for (QObject* child : children) EXPECT_NE(dynamic_cast<TMConfig*>(child), nullptr) << child->objectName().toStdString();
    module_.reset();
}

TEST_F(SystemModule, GroupsHoldTheCatalogueAndTheRunTimeGroupsStartEmpty) {
    TDmORXWDWykazy& context = module();
    const std::pair<TMConfig*, int> counts[] = {
        {context.CfgWykazy, 97},     {context.CfgZakupy, 105},   {context.CfgSprzedaz, 128},
        {context.CfgFirma, 31},      {context.CfgInne, 160},     {context.CfgKsiegowosc, 3},
        {context.CfgCentrala, 116},  {context.CfgVeduVazi, 45},  {context.CfgUrzadzenia, 10},
        {context.CfgPartie, 24},     {context.CfgProdukcja, 12}, {context.CfgNaprStanCenMag, 25},
        {context.CfgReplKth, 0},     {context.CfgReplTow, 0},    {context.CfgReplDok, 0},
        {context.CfgArtPola, 0},
    };
    int total = 0;
    for (const auto& [group, count] : counts) {
        EXPECT_EQ(group->GetParams().GetCount(), count) << group->objectName().toStdString();
        total += group->GetParams().GetCount();
    }
    EXPECT_EQ(total, 756);
    EXPECT_EQ(context.LiczbaParametrowUrzadzen, 10);
    // A drop list of the catalogue shows its list text through the standard pair.
    TMCfgParam& prices = context.CfgWykazy->ParamByName(QStringLiteral("CenySprzedazyBrutto"));
    ASSERT_TRUE(prices.OnGetText);
    QString shown;
    prices.OnGetText(prices, shown, true);
    EXPECT_EQ(shown, prices.GetDropList().at(1));
}

TEST_F(SystemModule, StartsAsASingleStoreWithItsOwnGoodsBuffer) {
    TDmORXWDWykazy& context = module();
    EXPECT_NE(context.BuforTowarow, nullptr);
    EXPECT_FALSE(context.BuforTowarowPozyczony);
    EXPECT_NE(context.KontrolaCentralna, nullptr);
    EXPECT_FALSE(context.KontrolaCentralna->CzyAktywna());
    EXPECT_FALSE(context.RolaCentraliSieci);
    EXPECT_EQ(context.LiczbaSklepowSieci, 0);
    EXPECT_EQ(context.IdKontrahentaMakro, -2);
    EXPECT_FALSE(context.ShoperSkonfigurowany);
    EXPECT_EQ(context.CzasWczytaniaParametrow, 0);
    EXPECT_FALSE(context.WyslijKontrahentowNaSklepy);
    EXPECT_FALSE(context.CzyJestUsluga(TORXUslugaWspolna::Drukarka));
    EXPECT_EQ(context.PobierzBuforyStanowMag<int>(), nullptr);
}

TEST_F(SystemModule, ABorrowedGoodsBufferIsNotFreed) {
    TORXBuforTowarow shared(connection_);
    auto context = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &connection_, &shared);
    EXPECT_EQ(context->BuforTowarow, &shared);
    EXPECT_TRUE(context->BuforTowarowPozyczony);
    context.reset();
    EXPECT_EQ(TORXBuforTowarow::WartoscZnakuDoPorownania(QLatin1Char('a')),
              TORXBuforTowarow::WartoscZnakuDoPorownania(QLatin1Char('A')));
}

TEST_F(SystemModule, NeedsAConnection) {
    EXPECT_THROW(TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, nullptr, nullptr), EMException);
}

// --- installation options -------------------------------------------------------------------------------------

void WriteMachineValues(const QString& key, const std::function<void(TMRegistry&)>& write) {
    TMRegistry registry(TMRegistryRoot::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(key, true));
    write(registry);
}

const QString kInstallationKey = QStringLiteral("SOFTWARE\\KALDOR\\ORXWin\\Instalacja");
const QString kFuelKey = QStringLiteral("SOFTWARE\\KALDOR\\ORXWin\\StanStacjiPaliw");

TEST_F(SystemModule, LineVerificationIsOnForANonZeroInteger) {
    WriteMachineValues(kInstallationKey, [](TMRegistry& r) { r.WriteInteger(QStringLiteral("WeryfikacjaPozycji"), 2); });
    EXPECT_TRUE(module().WeryfikacjaPozycji);
}

TEST_F(SystemModule, LineVerificationIgnoresAText) {
    WriteMachineValues(kInstallationKey, [](TMRegistry& r) { r.WriteString(QStringLiteral("WeryfikacjaPozycji"), "1"); });
    EXPECT_FALSE(module().WeryfikacjaPozycji);
}

TEST_F(SystemModule, LineVerificationIsOffWithoutTheKey) { EXPECT_FALSE(module().WeryfikacjaPozycji); }

void WriteFuelStation() {
    WriteMachineValues(kFuelKey, [](TMRegistry& r) {
        r.WriteString(QStringLiteral("CmdLine"), QStringLiteral("stacja.exe"));
        r.WriteString(QStringLiteral("FilePath"), QStringLiteral("  /var/stacja \t"));
        r.WriteString(QStringLiteral("BackupPath"), QStringLiteral("/var/kopia"));
        r.WriteExpandString(QStringLiteral("TablePath"), QStringLiteral("$HOME/tabele"));
    });
}

TEST_F(SystemModule, TheExportersApplicationTypeReadsNoFuelStationOptions) {
    WriteFuelStation();
    TDmORXWDWykazy& context = module();
    EXPECT_TRUE(context.StacjaPaliwCmdLine.isEmpty());
    EXPECT_TRUE(context.StacjaPaliwFilePath.isEmpty());
    EXPECT_TRUE(context.StacjaPaliwBackupPath.isEmpty());
    EXPECT_TRUE(context.StacjaPaliwTablePath.isEmpty());
}

class FuelStationProgram : public ModuleWithoutDatabase {
protected:
    FuelStationProgram() : ModuleWithoutDatabase(3) {}
};

TEST_F(FuelStationProgram, ReadsPlainTextsTrimmedAndIgnoresExpandableOnes) {
    WriteFuelStation();
    TDmORXWDWykazy& context = module();
    EXPECT_EQ(context.StacjaPaliwCmdLine, QStringLiteral("stacja.exe"));
    EXPECT_EQ(context.StacjaPaliwFilePath, QStringLiteral("/var/stacja"));
    EXPECT_EQ(context.StacjaPaliwBackupPath, QStringLiteral("/var/kopia"));
    EXPECT_TRUE(context.StacjaPaliwTablePath.isEmpty());
}

// --- shared services ------------------------------------------------------------------------------------------

struct FakeService {
    int loads = 0;
};

TORXFabrykaUslugi CountingFactory(int* made) {
    return [made](TDmORXWDWykazy&) {
        ++*made;
        auto service = std::make_unique<FakeService>();
        FakeService* raw = service.get();
        TORXObiektModulu object;
        object.Ustaw(std::move(service));
        object.UstawWczytywanieUstawien([raw] { ++raw->loads; });
        return object;
    };
}

TEST_F(SystemModule, AServiceIsMadeOnceAndLoadedOnce) {
    int made = 0;
    UstawFabrykeUslugi(TORXUslugaWspolna::Drukarka, CountingFactory(&made));
    TDmORXWDWykazy& context = module();
    EXPECT_FALSE(context.CzyJestUsluga(TORXUslugaWspolna::Drukarka));
    FakeService& first = context.PobierzDrukarke<FakeService>();
    FakeService& second = context.PobierzDrukarke<FakeService>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.loads, 1);
}

using ThreadedSharedServices = SystemModule;

TEST_F(ThreadedSharedServices, AServiceAskedByFourThreadsAtOnceIsMadeOnce) {
    std::atomic<int> made{0};
    UstawFabrykeUslugi(TORXUslugaWspolna::Drukarka, [&](TDmORXWDWykazy&) {
        ++made;
        // A slow make: the other threads ask while it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        TORXObiektModulu object;
        object.Ustaw(std::make_unique<FakeService>());
        return object;
    });
    TDmORXWDWykazy& context = module();
    std::vector<FakeService*> got(4, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { got[t] = &context.PobierzDrukarke<FakeService>(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made, 1);
    for (FakeService* service : got) EXPECT_EQ(service, got[0]);
}

TEST_F(SystemModule, AServiceWithoutAProviderRaises) {
    EXPECT_THROW(module().PobierzNumeryDokumentow<FakeService>(), EMException);
    EXPECT_FALSE(module().CzyJestUsluga(TORXUslugaWspolna::NumeryDokumentow));
}

TEST_F(SystemModule, AFailedMakeLeavesTheFieldEmptyAndAFailedLoadKeepsTheObject) {
    bool failMake = true;
    int made = 0;
    UstawFabrykeUslugi(TORXUslugaWspolna::DaneLogistyczne, [&](TDmORXWDWykazy&) -> TORXObiektModulu {
        if (failMake) throw EMException(QStringLiteral("brak bazy"));
        ++made;
        TORXObiektModulu object;
        object.Ustaw(std::make_unique<FakeService>());
        object.UstawWczytywanieUstawien([] { throw EMException(QStringLiteral("błąd odczytu")); });
        return object;
    });
    TDmORXWDWykazy& context = module();
    EXPECT_THROW(context.PobierzDaneLogistyczne<FakeService>(), EMException);
    EXPECT_FALSE(context.CzyJestUsluga(TORXUslugaWspolna::DaneLogistyczne));
    failMake = false;
    EXPECT_THROW(context.PobierzDaneLogistyczne<FakeService>(), EMException);
    EXPECT_TRUE(context.CzyJestUsluga(TORXUslugaWspolna::DaneLogistyczne));
    EXPECT_NO_THROW(context.PobierzDaneLogistyczne<FakeService>());
    EXPECT_EQ(made, 1);
}

TEST_F(SystemModule, StockBuffersAreMadeByTheConstructorWhenProvided) {
    int made = 0;
    UstawFabrykeUslugi(TORXUslugaWspolna::BuforyStanowMag, CountingFactory(&made));
    EXPECT_NE(module().PobierzBuforyStanowMag<FakeService>(), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(SystemModule, ABatchOfOrdersIsReplacedWholeOrKept) {
    TDmORXWDWykazy& context = module();
    TMacSetOfIntegers five;
    for (int id : {1, 2, 3, 4, 5}) five.Add(id);
    const QStringList fiveTexts{"a", "b", "c", "d", "e"};
    EXPECT_EQ(context.SkopiujOstatnieZlecenia(&five, &fiveTexts, QStringLiteral("IMPORT PARAGONU")), 5);

    TMacSetOfIntegers three;
    for (int id : {7, 8, 9}) three.Add(id);
    const QStringList two{"x", "y"};
    EXPECT_EQ(context.SkopiujOstatnieZlecenia(&three, &two, QStringLiteral("TEST POŁĄCZENIA")), 2);
    EXPECT_EQ(context.PobierzWybraneId().Values(), (std::vector<int>{7, 8}));
    EXPECT_EQ(context.PobierzWybraneTeksty(), two);
    EXPECT_EQ(context.WybranyOpis, QStringLiteral("TEST POŁĄCZENIA"));

    const TMacSetOfIntegers empty;
    EXPECT_EQ(context.SkopiujOstatnieZlecenia(&empty, &two, QStringLiteral("INNY")), 0);
    EXPECT_EQ(context.SkopiujOstatnieZlecenia(nullptr, &two, QStringLiteral("INNY")), 0);
    EXPECT_EQ(context.PobierzWybraneId().GetCount(), 2);
    EXPECT_EQ(context.WybranyOpis, QStringLiteral("TEST POŁĄCZENIA"));
}

TEST_F(SystemModule, ReloadTimeFollowsAClockThatWentBack) {
    TDmORXWDWykazy& context = module();
    TDateTime now = 45000.5;
    context.ZegarLokalny = [&now] { return now; };
    context.CzasWczytaniaParametrow = now;
    now -= 0.25;
    EXPECT_EQ(context.PobierzCzasWczytaniaParametrow(), 45000.25);
    now += 1;
    EXPECT_EQ(context.PobierzCzasWczytaniaParametrow(), 45000.25);
}

// --- the process-wide assortment tree -------------------------------------------------------------------------

class FakeTree : public TDmORXWDBase {
public:
    explicit FakeTree(bool* freed) : TDmORXWDBase(nullptr), freed_(freed) {}
    ~FakeTree() override { *freed_ = true; }

private:
    bool* freed_;
};

std::shared_ptr<TDmORXWDBase> MakeTree(bool* freed) {
    return std::shared_ptr<TDmORXWDBase>(TDmORXWDBase::Create<FakeTree>(freed).release(), TDmORXWDBaseDeleter{});
}

TEST_F(SystemModule, ANewModuleForgetsTheTreeButItsUserKeepsIt) {
    TDmORXWDWykazy& first = module();
    bool freed = false;
    WspolneAsortymenty::UstawListe(&first, MakeTree(&freed));
    WspolneAsortymenty::UstawDomyslnyAsortyment(12);
    std::shared_ptr<TDmORXWDBase> inUse = WspolneAsortymenty::PobierzListe(&first);
    ASSERT_NE(inUse, nullptr);

    auto second = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &connection_, nullptr);
    EXPECT_EQ(WspolneAsortymenty::PobierzListe(&first), nullptr);
    EXPECT_EQ(WspolneAsortymenty::PobierzDomyslnyAsortyment(), -1);
    EXPECT_FALSE(freed);
    inUse.reset();
    EXPECT_TRUE(freed);
}

TEST_F(SystemModule, AModuleFreesOnlyTheTreeMadeForIt) {
    TDmORXWDWykazy& first = module();
    auto second = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &connection_, nullptr);
    bool freed = false;
    WspolneAsortymenty::UstawListe(second.get(), MakeTree(&freed));
    EXPECT_EQ(WspolneAsortymenty::PobierzListe(&first), nullptr);
    module_.reset();
    EXPECT_FALSE(freed);
    EXPECT_NE(WspolneAsortymenty::PobierzListe(second.get()), nullptr);
    second.reset();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(WspolneAsortymenty::JestLista());
}

}  // namespace
