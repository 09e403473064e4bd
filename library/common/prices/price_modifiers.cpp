// library/common/prices/price_modifiers.cpp
#include "library/common/prices/price_modifiers.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kBladWartosci = 2402;
constexpr long double kNajwiekszaWartosc = 999999.9999L;
constexpr long double kNajwiekszyUlamek = 0.9999L;
constexpr long double kNajmniejszaCena = 0.01L;

long double Round(long double x, int n) { return TxfTools::Round(x, n); }

// A price rounded to hundredths; below 0.01 it counts as 0.01 and `ok` drops, so no division sees 0.
long double CenaDoDzielenia(long double cena, bool& ok) {
    cena = Round(cena, 2);
    if (Round(cena - kNajmniejszaCena, 2) < 0) {
        ok = false;
        return kNajmniejszaCena;
    }
    return cena;
}

const QString kProcent = QStringLiteral(" %");

}  // namespace

// --- TORXModyfikatorBase ----------------------------------------------------------------------------------------

long double TORXModyfikatorBase::MinWartosc() const { return CzyNarzut() ? -kNajwiekszyUlamek : -kNajwiekszaWartosc; }

long double TORXModyfikatorBase::MaxWartosc() const { return CzyNarzut() ? kNajwiekszaWartosc : kNajwiekszyUlamek; }

bool TORXModyfikatorBase::Ogranicz(long double& v) const {
    const long double lo = Round(MinWartosc(), 4);
    const long double hi = Round(MaxWartosc(), 4);
    v = Round(v, 4);
    if (v < lo) {
        v = lo;
        return false;
    }
    if (v > hi) {
        v = hi;
        return false;
    }
    return true;
}

long double TORXModyfikatorBase::PobierzWartosc() const {
    long double v = Wartosc;
    Ogranicz(v);
    return v;
}

bool TORXModyfikatorBase::UstawWartosc(long double v) {
    const bool wZakresie = Ogranicz(v);
    Wartosc = v;
    return wZakresie;
}

void TORXModyfikatorBase::UstawTrybNarzutu(bool narzut) {
    if (narzut == CzyNarzut()) return;
    // The old value is read within the old range, the new one clamped to the new range.
    const long double stara = PobierzWartosc();
    Narzut = narzut ? 1 : 0;
    UstawWartosc(narzut ? 1 / (1 - stara) - 1 : 1 - 1 / (1 + stara));
}

namespace {

// The value as shown: with the opposite sign when the modifier says so, never as a negative zero.
long double WartoscPokazywana(const TORXModyfikatorBase& m) {
    const long double v = m.PobierzWartosc();
    return m.CzyWartoscUjemna() && v != 0 ? -v : v;
}

}  // namespace

QString TORXModyfikatorBase::JakoTekstZProcentem() const { return JakoTekst() + kProcent; }

QString TORXModyfikatorBase::JakoTekst() const { return TxfTools::ToString(WartoscPokazywana(*this) * 100, 0, 2); }

QString TORXModyfikatorBase::JakoTekstDwaMiejsca() const {
    return TxfTools::ToString(WartoscPokazywana(*this) * 100, 2, 2);
}

QString TORXModyfikatorBase::JakoTekstFormat(int miejsca, bool pokazZero, bool zProcentem) const {
    miejsca = std::clamp(miejsca, 0, 2);
    const long double r = Round(WartoscPokazywana(*this) * 100, miejsca);
    if (r == 0 && !pokazZero) return {};
    QString tekst = TxfTools::ToString(r, miejsca, miejsca);
    if (zProcentem) tekst += kProcent;
    return tekst;
}

void TORXModyfikatorBase::UstawZTekstu(const QString& tekst) {
    long double v = 0;
    try {
        v = TxfTools::FromString(tekst, 2, true) / 100;
    } catch (const EMException& e) {
        ZglosBladZakresu(&e);
    } catch (...) {
        ZglosBladZakresu();
    }
    if (CzyWartoscUjemna() && v != 0) v = -v;
    // A typed value outside the range is refused, never clamped: the user must see what was stored.
    if (!Ogranicz(v)) ZglosBladZakresu();
    Wartosc = v;
}

void TORXModyfikatorBase::UstawZKonfiguracji(const QString& tekst) {
    long double v = 0;
    try {
        v = TxfTools::FromString(tekst, 0, true) / 10000;
    } catch (...) {
        v = 0;
    }
    Ogranicz(v);
    Wartosc = v;
}

void TORXModyfikatorBase::ZglosBladZakresu(const EMException* przyczyna) const {
    long double lo = MinWartosc();
    long double hi = MaxWartosc();
    if (CzyWartoscUjemna()) {
        const long double dolna = -hi;
        hi = -lo;
        lo = dolna;
    }
    const QString tekst = TMLgTools::GetString(QStringLiteral("OrxWyDok_UOrxMod"), QStringLiteral("str"), 0,
                                               QStringLiteral("Dopuszczalny zakres:\r\n")) +
                          TxfTools::ToString(lo * 100, 0, 2) + QStringLiteral(" % .. ") +
                          TxfTools::ToString(hi * 100, 0, 2) + kProcent;
    std::shared_ptr<const EMException> cause;
    if (przyczyna != nullptr) cause = std::shared_ptr<const EMException>(przyczyna->Clone());
    throw EORXWDError(kBladWartosci, tekst, std::move(cause));
}

bool TORXModyfikatorBase::PoliczZCen(long double cenaKoncowa, long double cenaBazowa, long double* surowa) {
    bool ok = true;
    const long double b = CenaDoDzielenia(cenaBazowa, ok);
    const long double f = CenaDoDzielenia(cenaKoncowa, ok);
    long double r = CzyNarzut() ? f / b - 1 : 1 - b / f;
    if (surowa != nullptr) *surowa = r;
    if (!Ogranicz(r)) ok = false;
    Wartosc = r;
    return ok;
}

long double TORXModyfikatorBase::NaliczNaCene(long double x) const {
    const long double m = PobierzWartosc();
    return CzyNarzut() ? x * (1 + m) : x / (1 - m);
}

long double TORXModyfikatorBase::OdliczOdCeny(long double x) const {
    const long double m = PobierzWartosc();
    return CzyNarzut() ? x / (1 + m) : x * (1 - m);
}

// --- subclasses --------------------------------------------------------------------------------------------------

bool TORXMarzaNB::PoliczZCen(qint16 stawkaVat, long double sprzedazNetto, long double zakupNetto, long double* surowa) {
    bool ok = true;
    const long double p = std::max(Round(zakupNetto, 2), 0.0L);
    const long double s = std::max(Round(sprzedazNetto, 2), 0.0L);
    // The gross price comes from the unrounded net price, as the document line holds it.
    long double g = Round(NettoNaBrutto(stawkaVat, sprzedazNetto), 2);
    if (Round(g - kNajmniejszaCena, 2) < 0) {
        g = kNajmniejszaCena;
        ok = false;
    }
    long double m = (s - p) / g;
    if (surowa != nullptr) *surowa = m;
    if (!UstawWartosc(m)) ok = false;
    return ok;
}

long double TORXRabatKontrahenta::MinWartosc() const {
    return MozeBycUjemny ? TORXModyfikatorBase::MinWartosc() : 0;
}

namespace {

// Runs `krok` on the gross price rounded to hundredths and turns the rounded result net again; a rate of 0 or
// exempt works on the net price directly.
template <typename Krok>
long double NaCenieBrutto(qint16 stawkaVat, long double x, Krok krok) {
    if (stawkaVat > 0) x = NettoNaBrutto(stawkaVat, x);
    long double y = Round(krok(Round(x, 2)), 2);
    if (stawkaVat > 0) y = BruttoNaNetto(stawkaVat, y);
    return y;
}

}  // namespace

long double TORXRabatKontrahenta::CenaPoRabacieBrutto(qint16 stawkaVat, long double cenaPrzedRabatemNetto) const {
    return NaCenieBrutto(stawkaVat, cenaPrzedRabatemNetto, [this](long double x) { return OdliczOdCeny(x); });
}

long double TORXRabatKontrahenta::CenaPrzedRabatemBrutto(qint16 stawkaVat, long double cenaPoRabacieNetto) const {
    return NaCenieBrutto(stawkaVat, cenaPoRabacieNetto, [this](long double x) { return NaliczNaCene(x); });
}

void TORXMarginesZmianyCen::UstawKwote(long double kwota) { Kwota = Round(std::max(kwota, 0.0L), 2); }

long double TORXMarginesZmianyCen::DolnaGranica(long double cenaOdniesienia) const {
    return cenaOdniesienia * (1 - PobierzWartosc()) - Kwota;
}

long double TORXMarginesZmianyCen::GornaGranica(long double cenaOdniesienia) const {
    return cenaOdniesienia * (1 + PobierzWartosc()) + Kwota;
}

bool TORXMarginesZmianyCen::DopasujCene(long double& cena, bool dolna, bool brutto, qint16 stawkaVat, bool gorna,
                                        long double cenaOdniesienia) const {
    bool przesunieta = false;
    long double q = cena;
    long double odniesienie = cenaOdniesienia;
    if (brutto) {
        odniesienie = NettoNaBrutto(stawkaVat, odniesienie);
        q = NettoNaBrutto(stawkaVat, q);
    }
    odniesienie = Round(odniesienie, 2);
    q = Round(q, 2);
    if (dolna) {
        const long double lo = Round(DolnaGranica(odniesienie), 2);
        if (PorownajLiczby(2, q, lo) > 0) {
            q = lo;
            przesunieta = true;
        }
    }
    if (gorna) {
        const long double hi = Round(GornaGranica(odniesienie), 2);
        if (PorownajLiczby(2, q, hi) < 0) {
            q = hi;
            przesunieta = true;
        }
    }
    if (!przesunieta) return false;
    if (brutto) q = BruttoNaNetto(stawkaVat, q);
    cena = q;
    return true;
}

bool TORXMarginesZmianyCen::CzyCenaWMarginesie(bool dolna, bool gorna, bool brutto, qint16 stawkaVat,
                                               long double nowaCena, long double cenaOdniesienia) const {
    long double kopia = nowaCena;
    return !DopasujCene(kopia, dolna, brutto, stawkaVat, gorna, cenaOdniesienia);
}

long double TORXRabatIlosciowy::MaxWartosc() const { return kNajwiekszyUlamek; }

long double TORXStratyMiesa::MaxWartosc() const { return kNajwiekszyUlamek; }
