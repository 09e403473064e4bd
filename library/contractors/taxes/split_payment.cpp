// library/contractors/taxes/split_payment.cpp
#include "library/contractors/taxes/split_payment.h"

#include "library/common/helpers/number_helpers.h"
#include "platform/foundation/number_tools.h"

#include <cmath>

namespace {

constexpr int kWydanie = 5;
constexpr int kFakturaZakupu = 31;
constexpr int kKorektaZakupu = 32;
constexpr int kFakturaSprzedazy = 33;
constexpr int kKorektaSprzedazy = 34;
constexpr int kZamowienieOdbiorcy = 49;

constexpr int kRodzajZakupuMPP = 7;
constexpr int kRodzajSprzedazyMPP = 6;

constexpr long double kProgKwoty = 15000;

// The first day of the mechanism, 2019-11-01, as a day count.
const TDateTime kPoczatekMPP = DateTimeFromQDate(QDate(2019, 11, 1));

// The sign of a - b with both at 2 decimals. The shared helper gives the sign of its second argument less its
// first, hence the swap.
int znakRoznicy(long double a, long double b) { return PorownajLiczby(2, b, a); }

bool zakup(int typ) { return typ == kFakturaZakupu || typ == kKorektaZakupu; }
bool sprzedaz(int typ) { return typ == kFakturaSprzedazy || typ == kKorektaSprzedazy; }
bool wydanieLubZamowienie(int typ) { return typ == kWydanie || typ == kZamowienieOdbiorcy; }

bool fakturaMPP(int typ, int rodzaj) {
    return (zakup(typ) && rodzaj == kRodzajZakupuMPP) || (sprzedaz(typ) && rodzaj == kRodzajSprzedazyMPP);
}

bool duzeWydanieLubZamowienie(int typ, long double doZaplaty) {
    return wydanieLubZamowienie(typ) && znakRoznicy(doZaplaty, kProgKwoty) > 0;
}

bool zakupKrajowy(int rodzaj) { return rodzaj != 3 && rodzaj != 4 && rodzaj != 5; }
bool sprzedazKrajowa(int rodzaj) { return rodzaj != 2 && rodzaj != 3 && rodzaj != 5; }

}  // namespace

bool CzyMoznaPlacicMPP(int typ, int rodzaj, bool niezweryfikowany, long double doZaplatyPodatek) {
    if (doZaplatyPodatek == 0 || niezweryfikowany) return false;
    if (zakup(typ)) return zakupKrajowy(rodzaj);
    if (sprzedaz(typ)) return sprzedazKrajowa(rodzaj);
    return wydanieLubZamowienie(typ);
}

bool CzyMusiBycPlaconeMPP(int typ, int rodzaj, bool niezweryfikowany, long double doZaplaty,
                          long double doZaplatyPodatek, long double minVatMPP, long double zaplaconoPodatek) {
    if (doZaplatyPodatek == 0 || minVatMPP == 0 || niezweryfikowany) return false;
    if (!fakturaMPP(typ, rodzaj) && !duzeWydanieLubZamowienie(typ, doZaplaty)) return false;
    if (doZaplaty > 0) return znakRoznicy(zaplaconoPodatek, minVatMPP) < 0;
    return znakRoznicy(zaplaconoPodatek, minVatMPP) > 0;
}

bool SprawdzMPP(int typ, int rodzaj, TDateTime data, long double doZaplaty, long double zaplacono,
                long double zaplaconoPodatek, long double minVatMPP) {
    if (!fakturaMPP(typ, rodzaj)) {
        if (!wydanieLubZamowienie(typ)) return true;
        if (std::floor(data) < kPoczatekMPP) return true;
        if (!duzeWydanieLubZamowienie(typ, doZaplaty)) return true;
    }
    if (minVatMPP == 0) return true;
    const long double pozostaloVatMPP = TxfTools::Round(minVatMPP - zaplaconoPodatek, 2);
    const long double pozostalo = TxfTools::Round(doZaplaty - zaplacono, 2);
    const bool wszystkoToVatMPP = znakRoznicy(pozostaloVatMPP, pozostalo) == 0;
    if (doZaplaty > 0) return !(pozostaloVatMPP > 0 && wszystkoToVatMPP);
    return !(pozostaloVatMPP < 0 && wszystkoToVatMPP);
}
