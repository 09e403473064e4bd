// library/common/helpers/number_helpers.cpp
#include "library/common/helpers/number_helpers.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/number_tools.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace {

constexpr int kBladFormatu = 2405;
constexpr int kPozaZakresem = 2406;
constexpr int kLimitZapisu = 2006;
constexpr int kBladSpreadu = 2414;

// The units are the double constants widened, not powers of ten computed in extended precision: the bounds
// must come out exactly as the callers compare them.
constexpr std::array<double, 5> kJednostki = {1.0, 0.1, 0.01, 0.001, 0.0001};

int Precyzja(int p, int most = 4) { return std::clamp(p, 0, most); }

long double Jednostka(int p) { return static_cast<long double>(kJednostki[static_cast<std::size_t>(Precyzja(p))]); }

long double GornaGranica(int p, long double limit) { return limit - Jednostka(p); }

long double DolnaGranica(int p, int mode, long double limit) {
    switch (mode) {
    case kDolnaGranicaZero: return 0;
    case kDolnaGranicaJednostka: return Jednostka(p);
    default: return -GornaGranica(p, limit);
    }
}

long double LimitZapisu() { return TxfTools::Round(1e11L - 0.0001L, 4); }

QString BezBialychZnakow(const QString& text) {
    int start = 0;
    int end = static_cast<int>(text.size());
    while (start < end && text.at(start).unicode() <= 32) ++start;
    while (end > start && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(start, end - start);
}

long double Ogranicz(long double value, int p, int mode, long double limit) {
    const long double lower = DolnaGranica(p, mode, limit);
    const long double upper = GornaGranica(p, limit);
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

long double ZaokraglonaDoZapisu(long double x) {
    const long double rounded = TxfTools::Round(x, 4);
    const long double w = LimitZapisu();
    if (rounded > w || rounded < -w) throw EORXWDError(kLimitZapisu);
    return rounded;
}

// The whole number as decimal digits, no decimals.
QString Calkowita(long double x) { return TxfTools::ToString(TxfTools::Round(x, 0), 0, 0); }

}  // namespace

// --- the shared workers -------------------------------------------------------------------------------------

long double PobierzLiczbeZTekstu(const QString& text, int p, int mode, long double limit) {
    p = Precyzja(p);
    long double value = 0;
    try {
        value = TxfTools::FromString(BezBialychZnakow(text), p, true);
    } catch (const EMException& e) {
        throw EORXWDError(kBladFormatu, QString(), std::shared_ptr<const EMException>(e.Clone()));
    } catch (...) {
        throw EORXWDError(kBladFormatu);
    }
    if (value < DolnaGranica(p, mode, limit) || value > GornaGranica(p, limit)) throw EORXWDError(kPozaZakresem);
    return value;
}

long double PobierzLiczbeZPola(const TMField& field, int p, int mode, long double limit) {
    p = Precyzja(p);
    const long double value = field.GetIsNull() ? 0 : TxfTools::Round(field.GetAsExtended(), p);
    return Ogranicz(value, p, mode, limit);
}

long double PobierzPoprzedniaLiczbeZPola(const TMField& field, int p, int mode, long double limit) {
    p = Precyzja(p);
    const long double value = field.GetWasNull() ? 0 : TxfTools::Round(field.GetPreviousExtended(), p);
    return Ogranicz(value, p, mode, limit);
}

QString FormatujLiczbe(int p, bool showDecimals, long double x) {
    p = Precyzja(p);
    return TxfTools::ToString(x, showDecimals ? p : 0, std::max(p, 3));
}

QString FormatujLiczbeZSeparatorem(bool grouped, int p, long double x) {
    p = Precyzja(p);
    const long double rounded = TxfTools::Round(x, p);
    if (!grouped) return TxfTools::ToString(rounded, p, p);

    const QLocale locale;
    QString thousands = locale.groupSeparator();
    if (thousands.size() != 1 || thousands.at(0).unicode() < 1 || thousands.at(0).unicode() > 127) {
        thousands = QStringLiteral(" ");
    }
    const bool negative = rounded < 0;
    // The foundation's text has a comma before exactly p decimals and no grouping.
    const QString plain = TxfTools::ToString(negative ? -rounded : rounded, p, p);
    const qsizetype mark = p > 0 ? plain.size() - p - 1 : plain.size();
    const QString digits = plain.left(mark);
    const QString decimals = p > 0 ? plain.mid(mark + 1) : QString();

    QString result = negative ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += thousands;
        result += digits.at(i);
    }
    if (p > 0) result += locale.decimalPoint() + decimals;
    return result;
}

void UstawLiczbeWPolu(TMField& field, long double x) { field.SetAsExtended(ZaokraglonaDoZapisu(x)); }

QString FormatujLiczbeDlaBazy(long double x) { return TxfTools::ToDBField(ZaokraglonaDoZapisu(x), 1, 4); }

// --- quantities ----------------------------------------------------------------------------------------------

long double PobierzIloscZTekstu(const QString& text, int p, bool allowNegative) {
    return PobierzLiczbeZTekstu(text, Precyzja(p, 3), allowNegative ? kDolnaGranicaUjemna : kDolnaGranicaZero,
                                kLimitTekstu);
}

long double PobierzIloscZTekstuTysiecznych(const QString& text, bool allowNegative) {
    const long double thousandths =
        PobierzLiczbeZTekstu(text, 0, allowNegative ? kDolnaGranicaUjemna : kDolnaGranicaZero, kLimitTekstu);
    return TxfTools::Round(thousandths / 1000, 3);
}

long double PobierzIloscZPola(const TMField& field, bool allowNegative) {
    return PobierzLiczbeZPola(field, 3, allowNegative ? kDolnaGranicaUjemna : kDolnaGranicaZero, kLimitPola);
}

QString FormatujIlosc(int p, bool showDecimals, long double x) {
    return FormatujLiczbe(Precyzja(p, 3), showDecimals, x);
}

QString FormatujIloscWTysiecznych(long double x) { return Calkowita(TxfTools::Round(x, 3) * 1000); }

void UstawIloscWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

QString FormatujIloscDlaBazy(long double x) { return FormatujLiczbeDlaBazy(x); }

void DodajIloscWPolu(TMField& field, long double delta) {
    UstawIloscWPolu(field, TxfTools::Round(PobierzIloscZPola(field, true) + delta, 3));
}

long double PodzielPrzezIlosc(long double quantity, long double x) { return x / std::max(quantity, 0.001L); }

long double PomnozPrzezIlosc(long double quantity, long double x) { return x * std::max(quantity, 0.001L); }

long double IloscZWartosci(int p, long double price, long double value) {
    return TxfTools::Round(value / price, Precyzja(p, 3));
}

// --- amounts -------------------------------------------------------------------------------------------------

long double PobierzKwoteZTekstu(const QString& text) {
    return PobierzLiczbeZTekstu(text, 2, kDolnaGranicaUjemna, kLimitTekstu);
}

long double PobierzKwoteZTekstuSetnych(const QString& text) {
    return TxfTools::Round(PobierzLiczbeZTekstu(text, 0, kDolnaGranicaUjemna, kLimitTekstu) / 100, 2);
}

long double PobierzKwoteZPola(const TMField& field, int p) {
    return PobierzLiczbeZPola(field, Precyzja(p), kDolnaGranicaUjemna, kLimitPola);
}

long double PobierzPoprzedniaKwoteZPola(const TMField& field, int p) {
    return PobierzPoprzedniaLiczbeZPola(field, Precyzja(p), kDolnaGranicaUjemna, kLimitPola);
}

QString FormatujKwote(bool grouped, long double x) { return FormatujLiczbeZSeparatorem(grouped, 2, x); }

void UstawKwoteWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

QString FormatujKwoteDlaBazy(long double x) { return FormatujLiczbeDlaBazy(x); }

// --- prices --------------------------------------------------------------------------------------------------

long double PobierzCeneZTekstu(const QString& text) {
    return PobierzLiczbeZTekstu(text, 2, kDolnaGranicaZero, kLimitTekstu);
}

long double PobierzCeneNettoZTekstuBrutto(const QString& text, int vatRate) {
    return BruttoNaNetto(vatRate, PobierzCeneZTekstu(text));
}

long double PobierzCeneZPola(const TMField& field) {
    return PobierzLiczbeZPola(field, 4, kDolnaGranicaZero, kLimitPola);
}

QString FormatujCene(bool grouped, long double x) { return FormatujLiczbeZSeparatorem(grouped, 2, x); }

QString FormatujCeneBrutto(int vatRate, bool grouped, long double netPrice) {
    return FormatujLiczbeZSeparatorem(grouped, 2, NettoNaBrutto(vatRate, netPrice));
}

QString FormatujCeneWSetnych(long double x) { return Calkowita(TxfTools::Round(x, 2) * 100); }

void UstawCeneWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

QString FormatujCeneDlaBazy(long double x) { return FormatujLiczbeDlaBazy(x); }

// --- line values ---------------------------------------------------------------------------------------------

long double PobierzWartoscZPola(const TMField& field, bool allowNegative) {
    return PobierzLiczbeZPola(field, 4, allowNegative ? kDolnaGranicaUjemna : kDolnaGranicaZero, kLimitPola);
}

QString FormatujWartosc(bool grouped, long double x) { return FormatujLiczbeZSeparatorem(grouped, 2, x); }

void UstawWartoscWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

// --- exchange rates ------------------------------------------------------------------------------------------

namespace {

long double KursDoLiczenia(long double rate) { return std::max(TxfTools::Round(rate, 4), 0.0001L); }

}  // namespace

long double PobierzKursZTekstu(const QString& text) {
    return PobierzLiczbeZTekstu(text, 4, kDolnaGranicaJednostka, kLimitTekstu);
}

long double PobierzKursZPola(const TMField& field) {
    return PobierzLiczbeZPola(field, 4, kDolnaGranicaZero, kLimitPola);
}

QString FormatujKurs(bool grouped, long double x) { return FormatujLiczbeZSeparatorem(grouped, 4, x); }

void UstawKursWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

QString FormatujKursDlaBazy(long double x) { return FormatujLiczbeDlaBazy(x); }

long double OdwrocKurs(long double rate) {
    return std::max(TxfTools::Round(1 / KursDoLiczenia(rate), 4), 0.0001L);
}

long double PrzeliczWgKursu(long double x, long double rate) {
    return TxfTools::Round(TxfTools::Round(x, 4) / KursDoLiczenia(rate), 4);
}

// --- spreads -------------------------------------------------------------------------------------------------

void SprawdzSpread(long double& spread, bool raiseError) {
    long double factor = TxfTools::Round(1 + spread, 4);
    bool outside = false;
    if (TxfTools::Round(factor - 0.0001L, 4) < 0) {
        factor = 0.0001L;
        outside = true;
    } else if (TxfTools::Round(1.9999L - factor, 4) < 0) {
        factor = 1.9999L;
        outside = true;
    }
    if (outside && raiseError) throw EORXWDError(kBladSpreadu);
    spread = TxfTools::Round(factor - 1, 4);
}

long double KursZeSpreadem(long double rate, long double spread) {
    SprawdzSpread(spread, false);
    return TxfTools::Round(KursDoLiczenia(rate) * TxfTools::Round(1 + spread, 4), 4);
}

long double KursBezSpreadu(long double rate, long double spread) {
    SprawdzSpread(spread, false);
    return TxfTools::Round(KursDoLiczenia(rate) / TxfTools::Round(1 + spread, 4), 4);
}

QString FormatujSpread(int p, long double spread) {
    SprawdzSpread(spread, false);
    return TxfTools::ToString(spread * 100, Precyzja(p, 2), 2);
}

long double PobierzSpreadZTekstu(const QString& text) {
    long double spread = TxfTools::FromString(text, 2, true) / 100;
    SprawdzSpread(spread, true);
    return spread;
}

long double PobierzSpreadZPola(const TMField& field) {
    return PobierzLiczbeZPola(field, 4, kDolnaGranicaUjemna, kLimitPola);
}

void UstawSpreadWPolu(TMField& field, long double x) { UstawLiczbeWPolu(field, x); }

// --- arithmetic and comparison ---------------------------------------------------------------------------------

long double Pomnoz(long double a, long double b) { return a * b; }

long double Podziel(long double a, long double b) { return b == 0 ? 0 : a / b; }

int PorownajLiczby(int n, long double a, long double b) {
    const long double difference = TxfTools::Round(TxfTools::Round(b, n) - TxfTools::Round(a, n), n + 1);
    if (difference > 0) return 1;
    if (difference < 0) return -1;
    return 0;
}

int PorownajIlosci(int p, long double a, long double b) { return PorownajLiczby(Precyzja(p, 3), a, b); }

int PorownajKwoty(long double a, long double b) { return PorownajLiczby(2, a, b); }

int PorownajCenyBrutto(int vatRate, long double a, long double b) {
    return PorownajLiczby(2, NettoNaBrutto(vatRate, a), NettoNaBrutto(vatRate, b));
}
