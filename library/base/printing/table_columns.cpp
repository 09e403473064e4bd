#include "library/base/printing/table_columns.h"

#include "platform/foundation/data_set.h"

#include <algorithm>

namespace {

std::unique_ptr<TORXDaneKolumnyTabeli> kopia(const TORXDaneKolumnyTabeli& pole) {
    return std::make_unique<TORXDaneKolumnyTabeli>(pole.Nazwa(), pole.Tytul(), pole.Obiekt(), pole.Wyrownanie(),
                                                   pole.TypWartosci());
}

}  // namespace

TORXDaneKolumnyTabeli::TORXDaneKolumnyTabeli(const QString& nazwa, const QString& tytul, const TMField* obiekt,
                                             int wyrownanie, int typWartosci)
    : nazwa_(nazwa), tytul_(tytul), obiekt_(obiekt), wyrownanie_(wyrownanie), typWartosci_(typWartosci) {}

int TORXListaDanychKolumnyTabeli::DodajPole(const QString& nazwa, const QString& tytul, const TMField* obiekt,
                                            int wyrownanie, int typWartosci) {
    const QString name = nazwa.trimmed();
    const QString caption = tytul.trimmed();
    pola_.push_back(std::make_unique<TORXDaneKolumnyTabeli>(name, caption.isEmpty() ? name : caption, obiekt,
                                                            wyrownanie, typWartosci));
    return Liczba() - 1;
}

TORXDaneKolumnyTabeli* TORXListaDanychKolumnyTabeli::Pobierz(int n) const {
    return n >= 0 && n < Liczba() ? pola_[static_cast<std::size_t>(n)].get() : nullptr;
}

TORXDaneKolumnyTabeli* TORXListaDanychKolumnyTabeli::Znajdz(const QString& nazwa) const {
    const QString name = nazwa.trimmed();
    for (const auto& pole : pola_)
        if (TMField::IsTheSameName(pole->Nazwa(), name)) return pole.get();
    return nullptr;
}

int TORXKolumnaTabeli::DodajPoleZListy(const QString& nazwa, const TORXListaDanychKolumnyTabeli& pola) {
    const TORXDaneKolumnyTabeli* pole = pola.Znajdz(nazwa);
    if (pole == nullptr) return -1;
    pola_.push_back(kopia(*pole));
    return LiczbaPol() - 1;
}

TORXDaneKolumnyTabeli* TORXKolumnaTabeli::Pole(int n) const {
    return n >= 0 && n < LiczbaPol() ? pola_[static_cast<std::size_t>(n)].get() : nullptr;
}

void TORXKolumnaTabeli::UstawSzerokoscProcentowa(int procent) {
    szerokosc_ = std::clamp(procent, 0, 100);
    int razem = szerokosc_;
    for (const auto& inna : lista_.kolumny_) {
        if (inna.get() == this) continue;
        inna->szerokosc_ = std::clamp(inna->szerokosc_, 0, 100 - razem);
        razem += inna->szerokosc_;
    }
}

void TORXKolumnaTabeli::UstawPolePodsumowania(const QString& nazwa, const TORXListaDanychKolumnyTabeli& pola) {
    if (const TORXDaneKolumnyTabeli* pole = pola.Znajdz(nazwa)) podsumowanie_ = kopia(*pole);
}

int TORXListaKolumnTabeli::DodajKolumne(const QString& tytul) {
    kolumny_.push_back(std::make_unique<TORXKolumnaTabeli>(*this, tytul));
    return Liczba() - 1;
}

TORXKolumnaTabeli* TORXListaKolumnTabeli::PobierzKolumne(int n) const {
    return n >= 0 && n < Liczba() ? kolumny_[static_cast<std::size_t>(n)].get() : nullptr;
}
