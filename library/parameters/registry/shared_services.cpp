// library/parameters/registry/shared_services.cpp
#include "library/parameters/registry/shared_services.h"

#include "library/parameters/registry/system_module.h"
#include "platform/foundation/exception.h"

#include <array>
#include <mutex>

namespace {

struct Sloty {
    std::mutex mutex;
    std::array<TORXFabrykaUslugi, kLiczbaUslugWspolnych> factories;
    TORXOdswiezanieBuforaTowarow goodsBufferRefresh;
    TORXWyszukiwanieKontrahenta makroContractor;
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

void UstawOdswiezanieBuforaTowarow(TORXOdswiezanieBuforaTowarow refresh) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    s.goodsBufferRefresh = std::move(refresh);
}

TORXOdswiezanieBuforaTowarow PobierzOdswiezanieBuforaTowarow() {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    return s.goodsBufferRefresh;
}

void UstawWyszukiwanieKontrahentaMakro(TORXWyszukiwanieKontrahenta find) {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    s.makroContractor = std::move(find);
}

TORXWyszukiwanieKontrahenta PobierzWyszukiwanieKontrahentaMakro() {
    Sloty& s = sloty();
    std::lock_guard lock(s.mutex);
    return s.makroContractor;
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
