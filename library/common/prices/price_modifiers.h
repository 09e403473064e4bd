// library/common/prices/price_modifiers.h
#pragma once

#include <QString>
#include <QtGlobal>

class EMException;

// A price modifier holds one percentage as a fraction (0.25 is 25 %) and turns one price into another. Every
// margin, markup, discount, surcharge, loss norm and tolerated price change of the library goes through these
// classes, so one rounding and range policy holds everywhere.
//
// Two kinds:
//   markup (Narzut not 0): final = base * (1 + k)
//   margin (Narzut 0):     final = base / (1 - m), so base = final * (1 - m)
// The value is always rounded to 4 places and inside the modifier's range; the ranges keep the divisors 1 + k and
// 1 - m at 0.0001 or more, so applying a modifier never divides by zero.
//
// Modifiers are value objects made on the caller's stack, often one per grid cell painted: construction sets two
// fields and nothing else. They are never deleted through the base, hence the protected destructor there.
class TORXModyfikatorBase {
public:
    explicit TORXModyfikatorBase(int narzut) : Narzut(narzut) {}
    TORXModyfikatorBase(const TORXModyfikatorBase&) = default;
    TORXModyfikatorBase& operator=(const TORXModyfikatorBase&) = default;

    // Whether the value is shown and typed with the opposite sign.
    virtual bool CzyWartoscUjemna() const { return false; }
    // The allowed range: [-0.9999, 999999.9999] for a markup, [-999999.9999, 0.9999] for a margin.
    virtual long double MinWartosc() const;
    virtual long double MaxWartosc() const;

    int PobierzNarzut() const { return Narzut; }
    bool CzyNarzut() const { return Narzut != 0; }

    // The value rounded and clamped (the field itself is not touched).
    long double PobierzWartosc() const;
    // Clamps v and stores it; true when v was already inside the range.
    bool UstawWartosc(long double v);
    // Switches the kind and converts the value so that it describes the same pair of prices.
    void UstawTrybNarzutu(bool narzut);

    // The value in per cent with up to two decimals, " %" appended.
    QString JakoTekstZProcentem() const;
    // The value in per cent with up to two decimals.
    QString JakoTekst() const;
    // The value in per cent with exactly two decimals.
    QString JakoTekstDwaMiejsca() const;
    // The value in per cent rounded to `miejsca` (held within 0..2) decimals and shown with exactly that many;
    // empty when that rounds to zero unless `pokazZero`; " %" appended with `zProcentem`.
    QString JakoTekstFormat(int miejsca, bool pokazZero, bool zProcentem) const;

    // A percentage typed by the user, in the form in which it is shown. Raises EORXWDError 2402 with the allowed
    // range for a text that is no number and for a value outside the range; the value then stays as it was.
    void UstawZTekstu(const QString& tekst);
    // A stored text in hundredths of a per cent (1250 is 12.5 %): clamped into the range, 0 when unreadable.
    void UstawZKonfiguracji(const QString& tekst);

    // The value relating a final and a base price. A price below 0.01 counts as 0.01 and, like a value outside the
    // range, makes the result false. `surowa` receives the value before rounding and clamping.
    bool PoliczZCen(long double cenaKoncowa, long double cenaBazowa, long double* surowa = nullptr);
    // The final price of a base price, and the base price of a final price; not rounded.
    long double NaliczNaCene(long double x) const;
    long double OdliczOdCeny(long double x) const;

    // Rounds v and the bounds to 4 places and clamps v; false when v had to be moved.
    bool Ogranicz(long double& v) const;
    // Raises EORXWDError 2402 whose extra text is the allowed range as the user sees it.
    [[noreturn]] void ZglosBladZakresu(const EMException* przyczyna = nullptr) const;

protected:
    ~TORXModyfikatorBase() = default;

private:
    int Narzut;              // 0 margin kind, anything else markup kind
    long double Wartosc = 0;  // written only through Ogranicz
};

// The margin (or markup) of a sale price over the purchase price; kind given by the caller.
class TORXMarza final : public TORXModyfikatorBase {
public:
    explicit TORXMarza(int narzut) : TORXModyfikatorBase(narzut) {}

    bool PoliczZCen(long double cenaSprzedazy, long double cenaZakupu, long double* surowa = nullptr) {
        return TORXModyfikatorBase::PoliczZCen(cenaSprzedazy, cenaZakupu, surowa);
    }
    long double CenaSprzedazy(long double cenaZakupu) const { return NaliczNaCene(cenaZakupu); }
};

// The margin of a document line: net sale less net purchase over the gross sale price.
class TORXMarzaNB final : public TORXModyfikatorBase {
public:
    TORXMarzaNB() : TORXModyfikatorBase(0) {}

    bool PoliczZCen(qint16 stawkaVat, long double sprzedazNetto, long double zakupNetto, long double* surowa = nullptr);
};

// The wholesale discount: the retail price is final, the wholesale price base; kind given by the caller.
class TORXRabatHurtowy final : public TORXModyfikatorBase {
public:
    explicit TORXRabatHurtowy(int narzut) : TORXModyfikatorBase(narzut) {}

    bool PoliczZCen(long double cenaHurtowa, long double cenaDetaliczna, long double* surowa = nullptr) {
        return TORXModyfikatorBase::PoliczZCen(cenaDetaliczna, cenaHurtowa, surowa);
    }
    long double CenaHurtowa(long double cenaDetaliczna) const { return OdliczOdCeny(cenaDetaliczna); }
};

// The night markup: the night price is final, the retail price base; kind given by the caller.
class TORXNarzutNocny final : public TORXModyfikatorBase {
public:
    explicit TORXNarzutNocny(int narzut) : TORXModyfikatorBase(narzut) {}

    bool PoliczZCen(long double cenaNocna, long double cenaDetaliczna, long double* surowa = nullptr) {
        return TORXModyfikatorBase::PoliczZCen(cenaNocna, cenaDetaliczna, surowa);
    }
    long double CenaNocna(long double cenaDetaliczna) const { return NaliczNaCene(cenaDetaliczna); }
};

// A contractor's discount, always of the margin kind: the price before the discount is final, after it base.
// The price after a discount is the base OdliczOdCeny of the price before it.
class TORXRabatKontrahenta final : public TORXModyfikatorBase {
public:
    TORXRabatKontrahenta(bool mozeBycUjemny, bool pokazujUjemnie)
        : TORXModyfikatorBase(0), MozeBycUjemny(mozeBycUjemny), PokazujUjemnie(pokazujUjemnie) {}

    bool CzyWartoscUjemna() const override { return PokazujUjemnie; }
    // 0, or the base minimum when a surcharge (a negative discount) is allowed.
    long double MinWartosc() const override;

    bool PoliczZCen(long double cenaPrzedRabatem, long double cenaPoRabacie, long double* surowa = nullptr) {
        return TORXModyfikatorBase::PoliczZCen(cenaPrzedRabatem, cenaPoRabacie, surowa);
    }
    long double CenaPrzedRabatem(long double cenaPoRabacie) const { return NaliczNaCene(cenaPoRabacie); }
    // The discount taken on the gross price rounded to hundredths; the result is net again (not rounded).
    long double CenaPoRabacieBrutto(qint16 stawkaVat, long double cenaPrzedRabatemNetto) const;
    long double CenaPrzedRabatemBrutto(qint16 stawkaVat, long double cenaPoRabacieNetto) const;

    bool MozeBycUjemny;
    bool PokazujUjemnie;
};

// The accepted range of prices around a reference price: a markup fraction (0..1) on both sides widened by an
// absolute amount.
class TORXMarginesZmianyCen final : public TORXModyfikatorBase {
public:
    TORXMarginesZmianyCen() : TORXModyfikatorBase(1) {}

    long double MinWartosc() const override { return 0; }
    long double MaxWartosc() const override { return 1; }

    // The amount, never negative, kept to 2 decimals.
    void UstawKwote(long double kwota);
    long double DolnaGranica(long double cenaOdniesienia) const;
    long double GornaGranica(long double cenaOdniesienia) const;
    // Moves `cena` onto the bound it violates (the lower and/or the upper one, compared at 2 decimals, gross at
    // the VAT rate when asked); true when it moved it. An unmoved price is left exactly as it was.
    bool DopasujCene(long double& cena, bool dolna, bool brutto, qint16 stawkaVat, bool gorna,
                     long double cenaOdniesienia) const;
    // Whether the new price lies inside the bounds asked for.
    bool CzyCenaWMarginesie(bool dolna, bool gorna, bool brutto, qint16 stawkaVat, long double nowaCena,
                            long double cenaOdniesienia) const;

    long double PobierzKwote() const { return Kwota; }

private:
    long double Kwota = 0;
};

// A quantity discount: a margin of 0..99.99 %.
class TORXRabatIlosciowy final : public TORXModyfikatorBase {
public:
    TORXRabatIlosciowy() : TORXModyfikatorBase(0) {}

    long double MinWartosc() const override { return 0; }
    long double MaxWartosc() const override;
};

// A meat loss norm: a margin of 0..99.99 %.
class TORXStratyMiesa final : public TORXModyfikatorBase {
public:
    TORXStratyMiesa() : TORXModyfikatorBase(0) {}

    long double MinWartosc() const override { return 0; }
    long double MaxWartosc() const override;
};
