// library/parameters/tests/group_loading_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/parameters/registry/dynamic_groups.h"

namespace {

using Reload = ModuleOnDatabase;

TEST_F(Reload, ReadsEveryGroupFromItsKonfigGroup) {
    struct Row { TMConfig* TDmORXWDWykazy::*group; const char* konfig; const char* name; };
    const Row rows[] = {
        {&TDmORXWDWykazy::CfgWykazy, "Wykazy", "CenySprzedazyBrutto"},
        {&TDmORXWDWykazy::CfgZakupy, "Zakupy", "ZakupyKwotyPrzedRabatem"},
        {&TDmORXWDWykazy::CfgSprzedaz, "Sprzedaz", "SprzedazPodatekOdBrutto"},
        {&TDmORXWDWykazy::CfgVeduVazi, "Sprzedaz", "VeduVaziOnline"},
        {&TDmORXWDWykazy::CfgFirma, "Firma", "Nazwa1"},
        {&TDmORXWDWykazy::CfgCentrala, "Centrala", "ReplikacjaKodowWlasnychEAN13"},
        {&TDmORXWDWykazy::CfgInne, "Inne", "AutoNowaPozycja"},
        {&TDmORXWDWykazy::CfgPartie, "Inne", "GodzinaZamknieciaDnia"},
        {&TDmORXWDWykazy::CfgKsiegowosc, "Ksiegowosc", "KoniecOkresuZamknietego"},
        {&TDmORXWDWykazy::CfgUrzadzenia, "Kasy", "ZSKTylkoSprawdzarki"},
        {&TDmORXWDWykazy::CfgReplKth, "ReplKth", "ReplKthNazwa"},
        {&TDmORXWDWykazy::CfgReplTow, "ReplTow", "StawkaVat"},
        {&TDmORXWDWykazy::CfgReplDok, "ReplDok", "TypDok2"},
        {&TDmORXWDWykazy::CfgArtPola, "ArtPola", "CenaEw"},
        {&TDmORXWDWykazy::CfgProdukcja, "Produkcja", "ProdukcjaKalkulacjaAktualizujeCeneEw"},
        {&TDmORXWDWykazy::CfgNaprStanCenMag, "Inne", "GodzinaNaprawyDnia"},
    };
    int i = 0;
    for (const Row& row : rows) store(row.konfig, row.name, QStringLiteral("v%1").arg(i++));
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    i = 0;
    for (const Row& row : rows) EXPECT_EQ(value(context.*row.group, row.name), QStringLiteral("v%1").arg(i++)) << row.name;
}

TEST_F(Reload, IgnoresUnknownRowsAndKeepsValuesWithoutARow) {
    store("Wykazy", "NieMaTakiegoParametru", QStringLiteral("1"));
    store("Sprzedaz", "GodzinaZamknieciaDnia", QStringLiteral("999"));  // an item of CfgPartie, fed by "Inne"
    TDmORXWDWykazy& context = module();
    context.CfgFirma->ParamByName(QStringLiteral("Nazwa2")).SetValue(QStringLiteral("zmieniona w pamięci"));
    context.WczytajParametry();
    EXPECT_EQ(context.CfgWykazy->GetParams().GetCount(), 97);
    EXPECT_EQ(context.CfgWykazy->FindParam(QStringLiteral("NieMaTakiegoParametru")), nullptr);
    EXPECT_EQ(value(context.CfgFirma, "Nazwa2"), QStringLiteral("zmieniona w pamięci"));
    EXPECT_EQ(value(context.CfgPartie, "GodzinaZamknieciaDnia"), QStringLiteral("1080"));
}

TEST_F(Reload, AnImposedRowLocksItsItemForGood) {
    store("Wykazy", "CenySprzedazyBrutto", QStringLiteral("0"), 1);
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    TMCfgParam& item = context.CfgWykazy->ParamByName(QStringLiteral("CenySprzedazyBrutto"));
    EXPECT_EQ(item.GetValue(), QStringLiteral("0"));
    EXPECT_EQ(item.GetEditStyle(), mesText);
    EXPECT_FALSE(item.GetAllowEdit());
    EXPECT_EQ(item.GetImposed(), 1);

    store("Wykazy", "CenySprzedazyBrutto", QStringLiteral("1"), 0);
    context.WczytajParametry();
    EXPECT_EQ(item.GetValue(), QStringLiteral("1"));
    EXPECT_EQ(item.GetImposed(), 1);
    EXPECT_FALSE(item.GetAllowEdit());
}

TEST_F(Reload, SetsTheReloadTimeAndClearsTheOpeningBalanceCache) {
    TDmORXWDWykazy& context = module();
    context.ZegarLokalny = [] { return 45000.5; };
    context.DataOstatniegoBilansuOtwarcia = 44000;
    context.DataOstatniegoBilansuOtwarciaWczytana = true;
    context.IdKontrahentaMakro = 17;
    context.WczytajParametry();
    EXPECT_EQ(context.CzasWczytaniaParametrow, 45000.5);
    EXPECT_EQ(context.DataOstatniegoBilansuOtwarcia, 0);
    EXPECT_FALSE(context.DataOstatniegoBilansuOtwarciaWczytana);
    EXPECT_EQ(context.IdKontrahentaMakro, 17);
}

TEST_F(Reload, AFailureStopsTheReloadAfterTheTimeWasSet) {
    TDmORXWDWykazy& context = module();
    context.ZegarLokalny = [] { return 45000.5; };
    db().Odlacz();
    EXPECT_ANY_THROW(context.WczytajParametry());
    EXPECT_EQ(context.CzasWczytaniaParametrow, 45000.5);
}

TEST_F(Reload, LoadsTheHeadOfficeControlWhenTheInstallationHasIt) {
    store("KontrolaCentralna", "ZarzTowK", QStringLiteral("1"));
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    EXPECT_FALSE(context.KontrolaCentralna->ZarzTowK);
    context.UstawRoleSieci(false, 3, false, true);
    context.WczytajParametry();
    EXPECT_TRUE(context.KontrolaCentralna->ZarzTowK);
}

// --- the groups built at run time -------------------------------------------------------------------------------

TEST_F(Reload, BuildsTheRunTimeGroupsWithTheirDefaultsOnce) {
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    EXPECT_EQ(context.CfgReplKth->GetParams().GetCount(), 66);
    EXPECT_EQ(context.CfgReplTow->GetParams().GetCount(), 44);
    EXPECT_EQ(context.CfgReplDok->GetParams().GetCount(), 75);
    EXPECT_EQ(context.CfgArtPola->GetParams().GetCount(), 37);

    const auto contractorFields = PolaReplikacjiKontrahenta();
    int item = 0;
    for (std::size_t n = 0; n < contractorFields.size(); ++n) {
        if (contractorFields[n].name == nullptr) continue;
        const bool headOffice = (n >= 39 && n <= 45) || n == 48 || n == 60;
        EXPECT_EQ(context.CfgReplKth->GetParams()[item++].GetValue(), headOffice ? "1" : "0") << n;
    }
    for (int n = 0; n < 44; ++n) {
        const bool mode1 = (n >= 2 && n <= 14) || n == 16 || n == 17 || (n >= 20 && n <= 22) || n == 25 || n == 27 ||
                           (n >= 29 && n <= 31) || n == 33;
        EXPECT_EQ(context.CfgReplTow->GetParams()[n].GetValue(), mode1 ? "1" : "0") << n;
    }
    EXPECT_EQ(context.CfgReplDok->GetParams()[0].GetName(), QStringLiteral("TypDok2"));
    EXPECT_EQ(context.CfgReplDok->GetParams()[12].GetName(), QStringLiteral("TypDok1"));

    context.CfgArtPola->ParamByName(QStringLiteral("CenaEw")).SetValue(QStringLiteral("0"));
    context.WczytajParametry();
    EXPECT_EQ(context.CfgReplKth->GetParams().GetCount(), 66);
    EXPECT_EQ(context.CfgArtPola->GetParams().GetCount(), 37);
    EXPECT_EQ(value(context.CfgArtPola, "CenaEw"), QStringLiteral("0"));
}

TEST_F(Reload, RunTimeItemsAreReadOnlyDropLists) {
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    TMCfgParam& vat = context.CfgReplTow->ParamByName(QStringLiteral("StawkaVat"));
    EXPECT_EQ(vat.GetEditStyle(), mesDrop);
    EXPECT_FALSE(vat.GetAllowEdit());
    EXPECT_EQ(vat.GetDropList(),
              (QStringList{QStringLiteral("w sklepie (z wyj. towarów z którąś z blokad cen)"),
                           QStringLiteral("w centrali dla towarów z blokadą zmian"),
                           QStringLiteral("w centrali dla wszystkich towarów")}));
    EXPECT_EQ(context.CfgReplKth->ParamByName(QStringLiteral("ReplKartaMatka")).GetDropList(),
              (QStringList{QStringLiteral("w sklepie bez nadpisania danych w centrali"), QStringLiteral("tylko w centrali")}));
    EXPECT_EQ(context.CfgReplKth->ParamByName(QStringLiteral("ReplKthDostPlatnikLista")).GetTitle(),
              QStringLiteral("dostawcy płatnika"));

    // Without a bound rule the choice is the plain list store; a stored value off the list shows the last line.
    context.ProceduraReplKthSetText = {};
    TMCfgParam& name = context.CfgReplKth->ParamByName(QStringLiteral("ReplKthNazwa"));
    name.OnSetText(name, QString(), 1);
    EXPECT_EQ(name.GetValue(), QStringLiteral("1"));
    name.OnSetText(name, QString(), 5);
    EXPECT_EQ(name.GetValue(), QStringLiteral("1"));
    vat.SetValue(QStringLiteral("7"));
    QString shown;
    vat.OnGetText(vat, shown, true);
    EXPECT_EQ(shown, QStringLiteral("w centrali dla wszystkich towarów"));

    int calls = 0;
    context.ProceduraReplKthSetText = [&calls](TMCfgParam&, const QString&, int) { ++calls; };
    name.OnSetText(name, QString(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(name.GetValue(), QStringLiteral("1"));
}

// --- device parameters --------------------------------------------------------------------------------------------

class FakeDriver : public TORXBibliotekaSterownika {
public:
    explicit FakeDriver(int kind) : kind_(kind) {}
    int PobierzRodzaj() const override { return kind_; }
    QString PobierzNazwe() const override { return QStringLiteral("fake"); }
    void UstawJezyk(int) override { ++languageCalls; }
    void UzupelnijParametry(TMConfig& group, int set) override {
        EXPECT_EQ(set, 102);
        const QString name = QStringLiteral("Sterownik%1Port").arg(kind_);
        if (group.FindParam(name) != nullptr) return;
        group.Params().Add().SetName(name);
    }
    int languageCalls = 0;

private:
    int kind_;
};

TEST_F(Reload, DeviceDriversAppendTheirParametersOnceAndTheyLoad) {
    FakeDriver device(2), edi(4);
    const TORXListaSterownikow drivers{&device, &edi};
    store("Kasy", "Sterownik2Port", QStringLiteral("COM3"));
    module_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, &drivers, &db(), nullptr);
    EXPECT_EQ(device.languageCalls, 1);
    module_->WczytajParametry();
    module_->WczytajParametry();
    EXPECT_EQ(module_->CfgUrzadzenia->GetParams().GetCount(), 11);
    EXPECT_EQ(module_->LiczbaParametrowUrzadzen, 10);
    EXPECT_EQ(value(module_->CfgUrzadzenia, "Sterownik2Port"), QStringLiteral("COM3"));
    EXPECT_EQ(device.languageCalls, 3);
}

// --- services refreshed by the reload ---------------------------------------------------------------------------

struct LoadCounter {
    int loads = 0;
};

TORXFabrykaUslugi Counting() {
    return [](TDmORXWDWykazy&) {
        auto counter = std::make_unique<LoadCounter>();
        LoadCounter* raw = counter.get();
        TORXObiektModulu object;
        object.Ustaw(std::move(counter));
        object.UstawWczytywanieUstawien([raw] { ++raw->loads; });
        return object;
    };
}

TEST_F(Reload, RefreshesThePrinterButMakesNoServiceAndLeavesTheShippingDataAlone) {
    UstawFabrykeUslugi(TORXUslugaWspolna::Drukarka, Counting());
    UstawFabrykeUslugi(TORXUslugaWspolna::DaneLogistyczne, Counting());
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    EXPECT_FALSE(context.CzyJestUsluga(TORXUslugaWspolna::Drukarka));
    LoadCounter& printer = context.PobierzDrukarke<LoadCounter>();
    LoadCounter& shipping = context.PobierzDaneLogistyczne<LoadCounter>();
    context.WczytajParametry();
    EXPECT_EQ(printer.loads, 2);
    EXPECT_EQ(shipping.loads, 1);
}

// --- follow-up steps ------------------------------------------------------------------------------------------------

TEST_F(Reload, SetsTheKostfilPriceLevelsOncePerDatabase) {
    store("Inne", "CenaFifoWCenieMag", QStringLiteral("1"));
    store("Inne", "PoziomCenNaMWZak", QStringLiteral("0"));  // the other two levels have no row yet
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    for (const char* name : {"PoziomCenNaMWZak", "PoziomCenNaRecepturze", "PoziomCenNaStracie"}) {
        EXPECT_EQ(scalar(QStringLiteral("select ParWartosc from Konfig where ParGrupa = 'Inne' and ParNazwa = '%1'")
                             .arg(QLatin1String(name))),
                  QStringLiteral("2"))
            << name;
        EXPECT_EQ(value(context.CfgInne, name), QStringLiteral("2")) << name;
    }
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Kostfil' and ParNazwa = 'UstawionoPoziomyCen'"),
              QStringLiteral("1"));

    store("Inne", "PoziomCenNaStracie", QStringLiteral("1"));
    context.WczytajParametry();
    EXPECT_EQ(value(context.CfgInne, "PoziomCenNaStracie"), QStringLiteral("1"));
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Kostfil'"), QStringLiteral("1"));
}

TEST_F(Reload, AFlagThatDoesNotReadLeavesTheKostfilStepOut) {
    store("Inne", "CenaFifoWCenieMag", QStringLiteral("tak"));
    module().WczytajParametry();
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Kostfil'"), QStringLiteral("0"));
    EXPECT_EQ(value(module().CfgInne, "PoziomCenNaMWZak"), QStringLiteral("0"));
}

TEST_F(Reload, TheShoperStateNeedsAllThreeValues) {
    store("ShoperKonfiguracja", "Login", QStringLiteral("sklep"));
    store("ShoperKonfiguracja", "Haslo", QStringLiteral("tajne"));
    store("ShoperKonfiguracja", "AdresWWWSklepu", QStringLiteral("   "));
    TDmORXWDWykazy& context = module();
    context.WczytajParametry();
    EXPECT_FALSE(context.ShoperSkonfigurowany);
    store("ShoperKonfiguracja", "AdresWWWSklepu", QStringLiteral("https://sklep.example"));
    context.WczytajParametry();
    EXPECT_TRUE(context.ShoperSkonfigurowany);
}

}  // namespace
