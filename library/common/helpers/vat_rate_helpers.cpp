// library/common/helpers/vat_rate_helpers.cpp
#include "library/common/helpers/vat_rate_helpers.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "platform/database/connection.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"
#include "platform/foundation/query.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_UOrxVat");
constexpr int kBladStawki = 2401;

qint16 StawkaZWartosci(const TMField& field, bool poprzednia) {
    if (poprzednia ? field.GetWasNull() : field.GetIsNull()) return 0;
    // A stored rate far outside the range must not overflow on the way to an int.
    const long double value = poprzednia ? field.GetPreviousExtended() : field.GetAsExtended();
    if (value < -1) return -1;
    if (value > 10000) return 10000;
    return OgraniczStawkeVat(poprzednia ? field.GetPreviousInteger() : field.GetAsInteger());
}

// The rate as a fraction (23 % is 0.23), for a positive held rate only; 0 otherwise.
long double Ulamek(int rate) {
    const int held = OgraniczStawkeVat(rate);
    return held > 0 ? held / 10000.0L : 0;
}

}  // namespace

qint16 OgraniczStawkeVat(int rate) {
    return static_cast<qint16>(std::clamp(rate, -1, 10000));
}

qint16 PobierzStawkeVat(const TMField& field) { return StawkaZWartosci(field, false); }

qint16 PobierzPoprzedniaStawkeVat(const TMField& field) { return StawkaZWartosci(field, true); }

QString StawkaVatNaTekst(int rate, bool zProcentem) {
    const int held = OgraniczStawkeVat(rate);
    if (held == -1) return TMLgTools::GetString(kSekcja, QStringLiteral("return"), 0, QStringLiteral("ZW"));
    QString text = TxfTools::ToString(held / 100.0L, 0, 2);
    if (zProcentem) text += QStringLiteral(" %");
    return text;
}

qint16 TekstNaStawkeVat(const QString& text, bool ulamkowe) {
    const QString typed = QString(text).remove(QLatin1Char('%')).trimmed();
    const QString exempt =
        TMLgTools::GetString(kSekcja, QStringLiteral("ifstrncmpistrc_str"), 0, QStringLiteral("ZW"));
    // At most two letters compared, stopping at the end of either text: "zwolniony" is exempt, a lone "Z" is not.
    if (QString::compare(typed.left(2), exempt.left(2), Qt::CaseInsensitive) == 0 && !exempt.isEmpty())
        return -1;
    long double value = 0;
    try {
        value = TxfTools::FromString(typed, ulamkowe ? 1 : 0, false);
    } catch (const EMException& e) {
        throw EORXWDError(kBladStawki, {}, std::make_shared<EMException>(e));
    }
    // The small addition lets a value held just below a hundredth of a per cent (8.7) still reach it.
    const double scaled = static_cast<double>(value * 100 + 0.001L);
    const long double rounded = TxfTools::Round(scaled, 0);
    if (rounded < -1 || rounded > 10000) throw EORXWDError(kBladStawki);
    return static_cast<qint16>(std::trunc(rounded));
}

int StawkaVatDoObliczen(int rate) { return rate == -1 ? 0 : rate; }

long double NettoNaBrutto(int rate, long double x) {
    const long double r = Ulamek(rate);
    return r > 0 ? x * (r + 1) : x;
}

long double BruttoNaNetto(int rate, long double x) {
    const long double r = Ulamek(rate);
    return r > 0 ? x / (r + 1) : x;
}

long double VatOdNetto(int rate, long double x) { return x * Ulamek(rate); }

long double VatOdBrutto(int rate, long double x) {
    const long double r = Ulamek(rate);
    return r > 0 ? (x * r) / (r + 1) : 0;
}

long double PrzeliczNettoDlaStawki(int staraStawka, int nowaStawka, bool przeliczaj, long double x) {
    if (!przeliczaj) return x;
    if (StawkaVatDoObliczen(staraStawka) == StawkaVatDoObliczen(nowaStawka)) return x;
    if (x == 0) return x;
    return BruttoNaNetto(nowaStawka, TxfTools::Round(NettoNaBrutto(staraStawka, x), 2));
}

long double NettoZZaokraglonymBrutto(int rate, long double x) {
    if (Ulamek(rate) > 0) return BruttoNaNetto(rate, TxfTools::Round(NettoNaBrutto(rate, x), 2));
    return TxfTools::Round(x, 2);
}

void PoliczNettoIVat(long double& netto, long double& vat, int rate, bool dwaMiejsca, bool odBrutto,
                     long double cena, long double ilosc) {
    const int places = dwaMiejsca ? 2 : 6;
    auto R = [places](long double value) { return TxfTools::Round(value, places); };
    if (odBrutto) {
        const long double gross = R(NettoNaBrutto(rate, cena));
        const long double unitVat = R(VatOdBrutto(rate, gross));
        vat = R(PomnozPrzezIlosc(ilosc, unitVat));
        netto = R(PomnozPrzezIlosc(ilosc, gross) - vat);
    } else {
        const long double net = R(cena);
        const long double unitVat = R(VatOdNetto(rate, net));
        vat = R(PomnozPrzezIlosc(ilosc, unitVat));
        netto = R(PomnozPrzezIlosc(ilosc, net));
    }
}

// --- TORXStawkiVat -----------------------------------------------------------------------------------------------

TORXStawkiVat::TORXStawkiVat() : stawki_(100) {}

int TORXStawkiVat::GetIlosc() const { return stawki_.GetCount(); }

// The set keeps its members ascending; the class counts from the top.
qint16 TORXStawkiVat::GetStawka(int index) const {
    return static_cast<qint16>(stawki_.GetValues(stawki_.GetCount() - 1 - index));
}

void TORXStawkiVat::Dodaj(int rate) { stawki_.Add(OgraniczStawkeVat(rate)); }

void TORXStawkiVat::Usun(int index) { stawki_.Remove(GetStawka(index)); }

void TORXStawkiVat::Wyczysc() { stawki_.Clear(); }

bool TORXStawkiVat::Zawiera(int rate) const { return stawki_.Contains(rate); }

int TORXStawkiVat::IndeksStawki(int rate) const {
    for (int i = 0; i < GetIlosc(); ++i)
        if (GetStawka(i) == rate) return i;
    return -1;
}

bool TORXStawkiVat::CzyRowne(const TORXStawkiVat& other) const { return stawki_ == other.stawki_; }

void TORXStawkiVat::Wczytaj(TORXBazaDanych& db) {
    TKMQuery query;
    db.PowiazQuery(query);
    query.SetForwardOnly(true);
    query.GetSQL() = QStringLiteral("select Stawka from Vat");
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const long double value = query.FieldByName(QStringLiteral("Stawka"))->GetAsExtended();
        if (value >= -1 && value <= 10000) stawki_.Add(static_cast<int>(value));
    }
    query.Close();
}
