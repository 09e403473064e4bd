// library/parameters/registry/shared_services.cpp
#include "library/parameters/registry/shared_services.h"

#include "library/base/modules/list_module.h"
#include "library/parameters/registry/system_module.h"
#include "platform/foundation/exception.h"

#include <array>
#include <mutex>

namespace {

struct Sloty {
    std::mutex mutex;
    std::array<TORXFabrykaUslugi, kLiczbaUslugWspolnych> factories;
    TORXNazwyWojewodztw regionNames;
    TORXWyszukiwanieKontrahenta makroContractor;
    std::array<TORXFabrykaListy, kLiczbaListWyboru> lists;
    TORXNajpozniejszyBilansOtwarcia openingBalance;
    TORXOstatniRozliczonyDzien settledDay;
    TORXWyborDatyZmianyStawekVAT vatChangeDay;
    TORXPodsumowaniaWCenachSp salesPriceSummaries;
};

Sloty& sloty() {
    static Sloty s;
    return s;
}

const char* NazwaUslugi(TORXUslugaWspolna service) {
    switch (service) {
    case TORXUslugaWspolna::Drukarka: return "Drukarka";
    case TORXUslugaWspolna::Inwentaryzator: return "Inwentaryzator";
    case TORXUslugaWspolna::NumeryDokumentow: return "NumeryDokumentow";
    case TORXUslugaWspolna::UstawieniaEDIOrxeon: return "UstawieniaEDIOrxeon";
    case TORXUslugaWspolna::UstawieniaEDIOrxEDI: return "UstawieniaEDIOrxEDI";
    case TORXUslugaWspolna::DaneLogistyczne: return "DaneLogistyczne";
    case TORXUslugaWspolna::DaneWojewodztw: return "DaneWojewodztw";
    case TORXUslugaWspolna::Schowek: return "Schowek";
    case TORXUslugaWspolna::BuforyStanowMag: return "BuforyStanowMag";
    }
    return "?";
}

// One slot written and read under the slots' lock.
template <class T>
void UstawSlot(T Sloty::*slot, T value) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    s.*slot = std::move(value);
}

template <class T>
T PobierzSlot(T Sloty::*slot) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    return s.*slot;
}

// Services are made on the first call of whichever thread asks first: the making is one turn per service, so a
// second thread waits for the one being made instead of making another. The lock is taken again by a factory
// that asks for another service, or for its own, on the same thread.
std::recursive_mutex& blokadaUslugi(TORXUslugaWspolna service) {
    static std::array<std::recursive_mutex, kLiczbaUslugWspolnych> locks;
    return locks[static_cast<std::size_t>(service)];
}

// The same for the module's small lazily made lists.
std::mutex blokadaList;

}  // namespace

void UstawFabrykeUslugi(TORXUslugaWspolna service, TORXFabrykaUslugi factory) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    s.factories[static_cast<std::size_t>(service)] = std::move(factory);
}

TORXFabrykaUslugi PobierzFabrykeUslugi(TORXUslugaWspolna service) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    return s.factories[static_cast<std::size_t>(service)];
}

void UstawNazwyWojewodztw(TORXNazwyWojewodztw names) { UstawSlot(&Sloty::regionNames, std::move(names)); }

TORXNazwyWojewodztw PobierzNazwyWojewodztw() { return PobierzSlot(&Sloty::regionNames); }

void UstawWyszukiwanieKontrahentaMakro(TORXWyszukiwanieKontrahenta find) {
    UstawSlot(&Sloty::makroContractor, std::move(find));
}

TORXWyszukiwanieKontrahenta PobierzWyszukiwanieKontrahentaMakro() { return PobierzSlot(&Sloty::makroContractor); }

void UstawFabrykeListy(TORXListaWyboru list, TORXFabrykaListy factory) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    s.lists[static_cast<std::size_t>(list)] = std::move(factory);
}

TORXFabrykaListy PobierzFabrykeListy(TORXListaWyboru list) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    return s.lists[static_cast<std::size_t>(list)];
}

void UstawNajpozniejszyBilansOtwarcia(TORXNajpozniejszyBilansOtwarcia find) {
    UstawSlot(&Sloty::openingBalance, std::move(find));
}

TORXNajpozniejszyBilansOtwarcia PobierzNajpozniejszyBilansOtwarcia() { return PobierzSlot(&Sloty::openingBalance); }

void UstawOstatniRozliczonyDzien(TORXOstatniRozliczonyDzien find) { UstawSlot(&Sloty::settledDay, std::move(find)); }

TORXOstatniRozliczonyDzien PobierzOstatniRozliczonyDzien() { return PobierzSlot(&Sloty::settledDay); }

void UstawWyborDatyZmianyStawekVAT(TORXWyborDatyZmianyStawekVAT window) {
    UstawSlot(&Sloty::vatChangeDay, std::move(window));
}

TORXWyborDatyZmianyStawekVAT PobierzWyborDatyZmianyStawekVAT() { return PobierzSlot(&Sloty::vatChangeDay); }

void UstawPodsumowaniaWCenachSp(TORXPodsumowaniaWCenachSp services) {
    UstawSlot(&Sloty::salesPriceSummaries, std::move(services));
}

TORXPodsumowaniaWCenachSp PobierzPodsumowaniaWCenachSp() { return PobierzSlot(&Sloty::salesPriceSummaries); }

QString NazwaListyWyboru(TORXListaWyboru list) {
    switch (list) {
    case TORXListaWyboru::Jednostki: return QStringLiteral("jednostek miary (podsystem towarów)");
    case TORXListaWyboru::Asortymenty: return QStringLiteral("asortymentów (podsystem drzewa asortymentów)");
    case TORXListaWyboru::Magazyny: return QStringLiteral("magazynów (podsystem magazynów)");
    case TORXListaWyboru::KontrahenciProdukcji:
        return QStringLiteral("kontrahentów produkcji (podsystem kontrahentów)");
    case TORXListaWyboru::KontrahenciCentrali: return QStringLiteral("central sieci (podsystem kontrahentów)");
    case TORXListaWyboru::KontrahenciStali: return QStringLiteral("stałych klientów (podsystem kontrahentów)");
    case TORXListaWyboru::Kraje: return QStringLiteral("krajów (podsystem krajów i stawek VAT)");
    }
    return QStringLiteral("?");
}

// --- the module's getters ----------------------------------------------------------------------------------------

TORXObiektModulu& TDmORXWDWykazy::PobierzUsluge(TORXUslugaWspolna service) {
    std::lock_guard turn(blokadaUslugi(service));
    TORXObiektModulu& field = Obiekt(service);
    if (field) return field;
    const TORXFabrykaUslugi factory = PobierzFabrykeUslugi(service);
    if (!factory) BrakUslugi(service);
    // Stored before its first load: a load that fails leaves the object in place, and later calls return it
    // as it is until a reload refreshes it.
    field = factory(*this);
    if (!field) BrakUslugi(service);
    field.WczytajUstawienia();
    return field;
}

bool TDmORXWDWykazy::CzyJestUsluga(TORXUslugaWspolna service) const {
    std::lock_guard turn(blokadaUslugi(service));
    return static_cast<bool>(uslugi_[static_cast<std::size_t>(service)]);
}

void TDmORXWDWykazy::BrakUslugi(TORXUslugaWspolna service) {
    throw EMException(QStringLiteral("Usługa \"%1\" nie jest dostępna w tym programie")
                          .arg(QLatin1String(NazwaUslugi(service))));
}

TMacSetOfIntegers& TDmORXWDWykazy::PobierzWybraneId() {
    std::lock_guard turn(blokadaList);
    if (!wybraneId_) wybraneId_ = std::make_unique<TMacSetOfIntegers>(100);
    return *wybraneId_;
}

QStringList& TDmORXWDWykazy::PobierzWybraneTeksty() {
    std::lock_guard turn(blokadaList);
    if (!wybraneTeksty_) wybraneTeksty_ = std::make_unique<QStringList>();
    return *wybraneTeksty_;
}

int TDmORXWDWykazy::SkopiujOstatnieZlecenia(const TMacSetOfIntegers* ids, const QStringList* texts,
                                            const QString& caption) {
    if (ids == nullptr || texts == nullptr) return 0;
    const int count = std::min(ids->GetCount(), static_cast<int>(texts->size()));
    if (count < 1) return 0;
    TMacSetOfIntegers& keptIds = PobierzWybraneId();
    QStringList& keptTexts = PobierzWybraneTeksty();
    keptIds.Clear();
    keptTexts.clear();
    for (int i = 0; i < count; ++i) {
        keptIds.Add(ids->GetValues(i));
        keptTexts.append(texts->at(i));
    }
    WybranyOpis = caption;
    return count;
}

TDateTime TDmORXWDWykazy::PobierzCzasWczytaniaParametrow() {
    const TDateTime now = Teraz();
    if (CzasWczytaniaParametrow > now) CzasWczytaniaParametrow = now;
    return CzasWczytaniaParametrow;
}

// --- picker lists ------------------------------------------------------------------------------------------------

TORXObiektModulu& TDmORXWDWykazy::PoleListy(TORXListaWyboru list) {
    switch (list) {
    case TORXListaWyboru::Jednostki: return ListaJednostek;
    case TORXListaWyboru::Asortymenty: return ListaAsortymentow;
    case TORXListaWyboru::Magazyny: return ListaMagazynow;
    case TORXListaWyboru::KontrahenciProdukcji: return ListaKontrahentowProdukcji;
    case TORXListaWyboru::KontrahenciCentrali: return ListaKontrahentowCentrali;
    case TORXListaWyboru::KontrahenciStali: return ListaKontrahentowStalych;
    case TORXListaWyboru::Kraje: return ListaKrajow;
    }
    throw EMException(QStringLiteral("Nieznana lista wyboru"));
}

TDmORXListaElementow& TDmORXWDWykazy::ListaWyboru(TORXListaWyboru list, int rodzaj, bool dlaWyboru) {
    TORXObiektModulu& field = PoleListy(list);
    bool& failed = listaNieWczytana_[static_cast<std::size_t>(list)];
    TDmORXListaElementow* result = field.Pobierz<TDmORXListaElementow>();
    if (result != nullptr && !(failed && dlaWyboru)) return *result;
    if (result == nullptr) {
        const TORXFabrykaListy factory = PobierzFabrykeListy(list);
        TORXModul<TDmORXListaElementow> made = factory ? factory(*this, rodzaj) : nullptr;
        if (!made) {
            throw EMException(
                QStringLiteral("Lista %1 nie jest dostępna w tym programie").arg(NazwaListyWyboru(list)));
        }
        result = made.get();
        field.Ustaw(std::move(made));
    }
    try {
        result->Odswiez();
        failed = false;
    } catch (...) {
        if (dlaWyboru) {
            field.Zwolnij();
            failed = false;
            throw;
        }
        // The names show "?" meanwhile; the next choice loads the list again.
        failed = true;
    }
    return *result;
}

TDmORXListaElementow& TDmORXWDWykazy::ListaDoNazwy(TORXListaWyboru list, int rodzaj) {
    return ListaWyboru(list, rodzaj, false);
}

TDmORXListaElementow& TDmORXWDWykazy::ListaDoWyboru(TORXListaWyboru list, int rodzaj) {
    return ListaWyboru(list, rodzaj, true);
}
