// library/common/helpers/vat_rate_helpers.h
#pragma once

#include "platform/foundation/integer_sets.h"

#include <QString>
#include <QtGlobal>

class TMField;
class TORXBazaDanych;

// VAT rates as the library keeps them: a 16-bit integer in hundredths of a per cent (2300 is 23 %), -1 for an
// exempt rate. Every rate is held within -1..10000 before it is used.

// The rate held within -1..10000.
qint16 OgraniczStawkeVat(int rate);
// The rate of a database field: NULL gives 0, below -1 gives -1, above 10000 gives 10000.
qint16 PobierzStawkeVat(const TMField& field);
// The same for the field's value before the pending edit.
qint16 PobierzPoprzedniaStawkeVat(const TMField& field);

// The rate as grids and lists show it: "23", "5,5", "0,05"; the exempt text ("ZW") for -1, never with a
// suffix; " %" appended to every other rate when asked.
QString StawkaVatNaTekst(int rate, bool zProcentem);
// A typed rate: "%" signs dropped, blanks trimmed; a text beginning with the exempt text's first two letters
// (any case) is -1; otherwise a number with one decimal when `ulamkowe` is set, whole per cents when clear.
// Raises EORXWDError 2401 for a text that is no number or a rate outside -1..10000.
qint16 TekstNaStawkeVat(const QString& text, bool ulamkowe);

// The rate for arithmetic: exempt counts as 0.
int StawkaVatDoObliczen(int rate);

// The gross amount of a net amount: x * (1 + rate / 10000) for a rate above 0, else x; not rounded.
long double NettoNaBrutto(int rate, long double x);
// The net amount of a gross amount: x / (1 + rate / 10000) for a rate above 0, else x; not rounded.
long double BruttoNaNetto(int rate, long double x);
// The VAT of a net amount; 0 for a rate of 0 or exempt; not rounded.
long double VatOdNetto(int rate, long double x);
// The VAT contained in a gross amount; 0 for a rate of 0 or exempt; not rounded.
long double VatOdBrutto(int rate, long double x);
// A net price re-priced for a new rate so that the gross price (rounded to hundredths) stays the same. Returns x
// when `przeliczaj` is clear, when both rates count the same (exempt and 0 do) or when x is 0.
long double PrzeliczNettoDlaStawki(int staraStawka, int nowaStawka, bool przeliczaj, long double x);
// The net amount whose gross is a whole number of hundredths; for 0 or exempt, x rounded to 2 decimals.
long double NettoZZaokraglonymBrutto(int rate, long double x);
// The net value and VAT of a line of `ilosc` units at net unit price `cena`. The VAT is taken per unit, then
// multiplied. With `odBrutto` the unit gross price is rounded first and the net value is the gross value less the
// VAT. Every step is rounded to 2 decimals with `dwaMiejsca`, else to 6.
void PoliczNettoIVat(long double& netto, long double& vat, int rate, bool dwaMiejsca, bool odBrutto,
                     long double cena, long double ilosc);

// A set of VAT rates handed out highest first; exempt, when present, is the last.
class TORXStawkiVat {
public:
    TORXStawkiVat();

    int GetIlosc() const;
    // The rate at `index` (0 is the highest); `index` must be below GetIlosc.
    qint16 GetStawka(int index) const;
    // Adds the rate held within -1..10000; a rate already present stays once.
    void Dodaj(int rate);
    // Removes the rate at `index` (0 is the highest).
    void Usun(int index);
    void Wyczysc();
    // Whether the rate is in the set, as given (not held within the range).
    bool Zawiera(int rate) const;
    // The index of the rate (0 is the highest), -1 when absent.
    int IndeksStawki(int rate) const;
    bool CzyRowne(const TORXStawkiVat& other) const;
    // Adds the company's rates of table `Vat` to what the set holds; a stored rate outside -1..10000 is skipped.
    // A database failure passes on; the rates added before it stay.
    void Wczytaj(TORXBazaDanych& db);

private:
    TMacSetOfIntegers stawki_;
};
