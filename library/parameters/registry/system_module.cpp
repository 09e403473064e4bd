// library/parameters/registry/system_module.cpp
#include "library/parameters/registry/system_module.h"

#include "library/parameters/catalogue/catalogue_groups.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/catalogue/catalogue_localisation.h"
#include "library/parameters/registry/shared_assortment.h"
#include "platform/database/goods_buffer.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/query.h"

#include "platform/widgets/picture_list.h"

#include <QLockFile>

namespace {

// Parameter 598: the day of the VAT rate change.
constexpr int kParametrDataZmianyStawekVAT = 598;

}  // namespace

TDmORXWDWykazy::TDmORXWDWykazy(QObject* owner, const TORXListaSterownikow* drivers, TORXBazaDanych* connection,
                               TORXBuforTowarow* goodsBuffer)
    : TDmORXWDBase(owner), ListaSterownikow(drivers), BazaDanych(connection) {
    if (connection == nullptr) throw EMException(QStringLiteral("Moduł systemowy wymaga połączenia z bazą danych"));
    setObjectName(QStringLiteral("DmORXWDWykazy"));

    // The groups, in the order the module declares them; the twelve of the catalogue get their items with the
    // handlers this module binds, the four built at run time stay empty until the first reload.
    procedury_ = std::make_unique<TCfgHandlerRegistry>();
    PowiazProceduryParametrow();
    CfgWykazy = NowaGrupa("CfgWykazy");
    CfgZakupy = NowaGrupa("CfgZakupy");
    CfgSprzedaz = NowaGrupa("CfgSprzedaz");
    CfgFirma = NowaGrupa("CfgFirma");
    CfgInne = NowaGrupa("CfgInne");
    CfgKsiegowosc = NowaGrupa("CfgKsiegowosc");
    CfgCentrala = NowaGrupa("CfgCentrala");
    CfgVeduVazi = NowaGrupa("CfgVeduVazi");
    CfgUrzadzenia = NowaGrupa("CfgUrzadzenia");
    CfgReplKth = NowaGrupa("CfgReplKth");
    CfgReplTow = NowaGrupa("CfgReplTow");
    CfgArtPola = NowaGrupa("CfgArtPola");
    CfgPartie = NowaGrupa("CfgPartie");
    CfgReplDok = NowaGrupa("CfgReplDok");
    CfgProdukcja = NowaGrupa("CfgProdukcja");
    CfgNaprStanCenMag = NowaGrupa("CfgNaprStanCenMag");
    for (const TCatalogueGroup& group : CatalogueGroups()) {
        BuildCatalogueGroup(*GrupaKatalogu(group.id), group.id, *procedury_);
    }

    PrzekazJezykBibliotekom();
    for (const TCatalogueGroup& group : CatalogueGroups()) LocaliseCatalogueGroup(*GrupaKatalogu(group.id), group.id);

    // A new session starts from a fresh assortment tree and verifies its default assortment again.
    WspolneAsortymenty::Zapomnij();
    WspolneAsortymenty::UstawDomyslnyAsortyment(-1);

    ZegarLokalny = &Now;
    if (goodsBuffer != nullptr) {
        BuforTowarow = goodsBuffer;
        BuforTowarowPozyczony = true;
    } else {
        wlasnyBuforTowarow_ = std::make_unique<TORXBuforTowarow>(*BazaDanych);
        BuforTowarow = wlasnyBuforTowarow_.get();
    }
    if (const TORXFabrykaUslugi factory = PobierzFabrykeUslugi(TORXUslugaWspolna::BuforyStanowMag)) {
        Obiekt(TORXUslugaWspolna::BuforyStanowMag) = factory(*this);
    }
    KontrolaCentralna = std::make_unique<TORXKontrolaCentralna>(*this, [this] { return CzyKontrolaCentralna(); });
    LiczbaParametrowUrzadzen = CfgUrzadzenia->GetParams().GetCount();

    // The whole cache now: afterwards parameter reads only read it, from whichever thread.
    WypelnijPamiecParametrow();
    ParametrDataZmianyStawekVAT = PobierzParametr(kParametrDataZmianyStawekVAT, true);

    WczytajWeryfikacjePozycji();
    // The fuel-station options belong to the programs of application types 3 and 5 (not to the exporters, 4,
    // nor to cloned connections, 32), whatever the database.
    const int applicationType = BazaDanych->GetTypAplikacji();
    if (applicationType == 3 || applicationType == 5) WczytajStanStacjiPaliw();
}

TDmORXWDWykazy::~TDmORXWDWykazy() {
    ZapytanieZmianyVAT.reset();
    WspolneAsortymenty::Zwolnij(this);
    ZamknijBlokadePlikowLokalnych();
    KontrolaCentralna.reset();
    Obiekt(TORXUslugaWspolna::UstawieniaEDIOrxeon).Zwolnij();
    Obiekt(TORXUslugaWspolna::UstawieniaEDIOrxEDI).Zwolnij();
    Etykiety.Zwolnij();
    Kontrahent.Zwolnij();
    ListaKontrahentowStalych.Zwolnij();
    ListaKontrahentowCentrali.Zwolnij();
    ListaKontrahentowProdukcji.Zwolnij();
    ListaMagazynow.Zwolnij();
    FormyPlatnosci.Zwolnij();
    ListaAsortymentow.Zwolnij();
    ListaKrajow.Zwolnij();
    ListaJednostek.Zwolnij();
    wybraneId_.reset();
    wybraneTeksty_.reset();
    Obiekt(TORXUslugaWspolna::NumeryDokumentow).Zwolnij();
    Obiekt(TORXUslugaWspolna::Drukarka).Zwolnij();
    Obiekt(TORXUslugaWspolna::Inwentaryzator).Zwolnij();
    KodyKreskowe.Zwolnij();
    Obiekt(TORXUslugaWspolna::BuforyStanowMag).Zwolnij();
    wlasnyBuforTowarow_.reset();
    BuforTowarow = nullptr;
    Obiekt(TORXUslugaWspolna::DaneLogistyczne).Zwolnij();
    Obiekt(TORXUslugaWspolna::DaneWojewodztw).Zwolnij();
    Obiekt(TORXUslugaWspolna::Schowek).Zwolnij();
    pamiec_.fill(nullptr);
    // The groups and their items go with the base (they are its children).
}

TMConfig* TDmORXWDWykazy::NowaGrupa(const char* name) {
    auto* group = new TMConfig(this);
    group->setObjectName(QLatin1String(name));
    return group;
}

TMConfig* TDmORXWDWykazy::GrupaKatalogu(TCatalogueGroupId id) const {
    switch (id) {
    case TCatalogueGroupId::Wykazy: return CfgWykazy;
    case TCatalogueGroupId::Zakupy: return CfgZakupy;
    case TCatalogueGroupId::Sprzedaz: return CfgSprzedaz;
    case TCatalogueGroupId::Firma: return CfgFirma;
    case TCatalogueGroupId::Inne: return CfgInne;
    case TCatalogueGroupId::Ksiegowosc: return CfgKsiegowosc;
    case TCatalogueGroupId::Centrala: return CfgCentrala;
    case TCatalogueGroupId::VeduVazi: return CfgVeduVazi;
    case TCatalogueGroupId::Urzadzenia: return CfgUrzadzenia;
    case TCatalogueGroupId::Partie: return CfgPartie;
    case TCatalogueGroupId::Produkcja: return CfgProdukcja;
    case TCatalogueGroupId::NaprStanCenMag: return CfgNaprStanCenMag;
    }
    return nullptr;
}

void TDmORXWDWykazy::PowiazProceduryParametrow() {
    // The registry holds the standard list pair from the start; the handlers of this module are bound here.
    PowiazProceduryWspolne();
    PowiazProceduryWykazow();
    PowiazProceduryCentrali();
    PowiazProceduryNarzucania();
    PowiazProceduryReplikacji();
    PowiazProceduryHandlowe();
    PowiazProceduryUrzadzenIFirmy();
    PowiazProceduryZamknieciaOkresu();
    PowiazProceduryCenIDokumentow();
    PowiazProceduryInnych();
}

void TDmORXWDWykazy::PowiazProceduryZGrupami() {
    for (const TCatalogueGroup& group : CatalogueGroups()) {
        BindCatalogueHandlers(*GrupaKatalogu(group.id), group.id, *procedury_);
    }
}

void TDmORXWDWykazy::PrzekazJezykBibliotekom() {
    if (ListaSterownikow == nullptr) return;
    for (TORXBibliotekaSterownika* library : *ListaSterownikow) {
        // The language texts serve one current language, number 0.
        if (library != nullptr) library->UstawJezyk(0);
    }
}

TDateTime TDmORXWDWykazy::Teraz() const { return ZegarLokalny ? ZegarLokalny() : Now(); }
