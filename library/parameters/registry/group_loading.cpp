// library/parameters/registry/group_loading.cpp
#include "library/parameters/registry/system_module.h"

#include "platform/database/connection.h"

namespace {

// Parameter 568: settlements use the Kostfil pricing program.
constexpr int kParametrCenaFifoWCenieMag = 568;
// The parameter set under which device drivers declare their parameters.
constexpr int kZestawParametrowUrzadzen = 102;

}  // namespace

void TDmORXWDWykazy::WczytajGrupeParametrow(TMConfig& group, const QString& konfigGroup) {
    TMConfig stored;
    BazaDanych->WczytajKonfiguracje(stored, konfigGroup);
    TMCfgParams& items = group.GetParams();
    for (int i = 0; i < items.GetCount(); ++i) {
        TMCfgParam& item = items[i];
        const TMCfgParam* row = stored.FindParam(item.GetName());
        if (row == nullptr) continue;
        item.SetValue(row->GetValue());
        // A lock is never undone: a later load of a row no longer imposed leaves the item locked.
        if (row->GetImposed() > 0) {
            item.SetEditStyle(mesText);
            item.SetAllowEdit(false);
            item.SetImposed(1);
        }
    }
}

void TDmORXWDWykazy::UzupelnijParametryUrzadzen() {
    if (ListaSterownikow == nullptr) return;
    PrzekazJezykBibliotekom();
    // The count is read again at every step: a library may load others.
    for (std::size_t i = 0; i < ListaSterownikow->size(); ++i) {
        TORXBibliotekaSterownika* library = (*ListaSterownikow)[i];
        if (library != nullptr && CzySterownikUrzadzen(library->PobierzRodzaj())) {
            library->UzupelnijParametry(*CfgUrzadzenia, kZestawParametrowUrzadzen);
        }
    }
}

void TDmORXWDWykazy::WczytajParametry() {
    DataOstatniegoBilansuOtwarcia = 0;
    DataOstatniegoBilansuOtwarciaWczytana = false;
    CzasWczytaniaParametrow = Teraz();
    KontrolaCentralna->Wczytaj();
    UzupelnijParametryUrzadzen();
    UzupelnijParametryReplKth();
    UzupelnijParametryReplTow();
    UzupelnijParametryReplDok();
    UzupelnijParametryArtPola();

    // The services that exist reread their own settings; the reload makes none of them.
    Obiekt(TORXUslugaWspolna::Inwentaryzator).WczytajUstawienia();
    KodyKreskowe.WczytajUstawienia();
    Obiekt(TORXUslugaWspolna::Drukarka).WczytajUstawienia();
    Obiekt(TORXUslugaWspolna::UstawieniaEDIOrxeon).WczytajUstawienia();
    Obiekt(TORXUslugaWspolna::UstawieniaEDIOrxEDI).WczytajUstawienia();

    // "Sprzedaz" and "Inne" feed several groups; each takes the rows named like its own items.
    const std::pair<TMConfig*, const char*> loads[] = {
        {CfgWykazy, "Wykazy"},      {CfgZakupy, "Zakupy"},         {CfgSprzedaz, "Sprzedaz"},
        {CfgVeduVazi, "Sprzedaz"},  {CfgFirma, "Firma"},           {CfgCentrala, "Centrala"},
        {CfgInne, "Inne"},          {CfgPartie, "Inne"},           {CfgKsiegowosc, "Ksiegowosc"},
        {CfgUrzadzenia, "Kasy"},    {CfgReplKth, "ReplKth"},       {CfgReplTow, "ReplTow"},
        {CfgReplDok, "ReplDok"},    {CfgArtPola, "ArtPola"},       {CfgProdukcja, "Produkcja"},
        {CfgNaprStanCenMag, "Inne"},
    };
    for (const auto& [group, konfigGroup] : loads) WczytajGrupeParametrow(*group, QLatin1String(konfigGroup));

    if (PobierzParametr(kParametrCenaFifoWCenieMag, true)->GetAsInteger() == 1) UstawPoziomyCenKostfil();
    OdswiezKonfiguracjeShoper();
}
