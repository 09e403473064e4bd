// library/common/helpers/number_helpers.h
#pragma once

#include <QString>

class TMField;

// The number rules of the library: how quantities, amounts, prices, line values, exchange rates and spreads are
// read from typed text and from data-set fields, written to fields and SQL, shown and compared. Each kind has
// fixed decimals and bounds; the shared workers below carry the rules, the kind functions only pick them.
//
// Words used below:
//   p       a number of decimals; each function clamps it to its own range first (0..4 unless it says).
//   u(p)    the unit of the last decimal: 1, 0.1, 0.01, 0.001, 0.0001.
//   L       the limit: kLimitTekstu (10^10) for typed text, kLimitPola (10^11) for field values.
//   U       the upper bound L - u(p).
//   mode    the lower bound: kDolnaGranicaUjemna (-U), kDolnaGranicaZero (0), kDolnaGranicaJednostka (u(p)).
//   W       the write limit 99 999 999 999.9999, for every field write and SQL literal.
// Failures are EORXWDError with an empty extra text: 2405 (typed text that is no number), 2406 (typed number
// out of range), 2006 (a write beyond W), 2414 (a typed spread out of range). Field reads never fail: values out
// of range are clamped.

inline constexpr long double kLimitTekstu = 1e10L;
inline constexpr long double kLimitPola = 1e11L;
inline constexpr int kDolnaGranicaUjemna = 0;
inline constexpr int kDolnaGranicaZero = 1;
inline constexpr int kDolnaGranicaJednostka = 2;

// --- the shared workers -------------------------------------------------------------------------------------
// Typed text (blanks and control characters around it ignored) at precision p, checked against the bounds of
// `mode` and `limit` (the bounds themselves are accepted); not rounded further.
long double PobierzLiczbeZTekstu(const QString& text, int p, int mode, long double limit);
// The field's value rounded to p decimals (NULL reads 0), clamped into the bounds.
long double PobierzLiczbeZPola(const TMField& field, int p, int mode, long double limit);
// The same of the value the field had when its row was loaded.
long double PobierzPoprzedniaLiczbeZPola(const TMField& field, int p, int mode, long double limit);
// x with at least (showDecimals ? p : 0) and at most max(p, 3) decimals.
QString FormatujLiczbe(int p, bool showDecimals, long double x);
// x rounded to p decimals with exactly p decimals and the user's decimal mark; `grouped` puts the user's
// thousand separator (a plain space when it is no ASCII character) between groups of three digits.
QString FormatujLiczbeZSeparatorem(bool grouped, int p, long double x);
// x rounded to 4 decimals into the field; beyond W raises 2006 and the field keeps its value.
void UstawLiczbeWPolu(TMField& field, long double x);
// x rounded to 4 decimals as an SQL numeric literal (at least 1 decimal); beyond W raises 2006.
QString FormatujLiczbeDlaBazy(long double x);

// --- quantities: typed with 0..3 decimals, read with 3, written with 4 ----------------------------------------
long double PobierzIloscZTekstu(const QString& text, int p, bool allowNegative);
long double PobierzIloscZTekstuTysiecznych(const QString& text, bool allowNegative);
long double PobierzIloscZPola(const TMField& field, bool allowNegative);
QString FormatujIlosc(int p, bool showDecimals, long double x);
QString FormatujIloscWTysiecznych(long double x);
void UstawIloscWPolu(TMField& field, long double x);
QString FormatujIloscDlaBazy(long double x);
void DodajIloscWPolu(TMField& field, long double delta);
long double PodzielPrzezIlosc(long double quantity, long double x);
long double PomnozPrzezIlosc(long double quantity, long double x);
long double IloscZWartosci(int p, long double price, long double value);

// --- amounts: typed with 2 decimals, read with 0..4 ------------------------------------------------------------
long double PobierzKwoteZTekstu(const QString& text);
long double PobierzKwoteZTekstuSetnych(const QString& text);
long double PobierzKwoteZPola(const TMField& field, int p);
long double PobierzPoprzedniaKwoteZPola(const TMField& field, int p);
QString FormatujKwote(bool grouped, long double x);
void UstawKwoteWPolu(TMField& field, long double x);
QString FormatujKwoteDlaBazy(long double x);

// --- prices: typed with 2 decimals, read with 4, never negative -----------------------------------------------
long double PobierzCeneZTekstu(const QString& text);
long double PobierzCeneNettoZTekstuBrutto(const QString& text, int vatRate);
long double PobierzCeneZPola(const TMField& field);
QString FormatujCene(bool grouped, long double x);
QString FormatujCeneBrutto(int vatRate, bool grouped, long double netPrice);
QString FormatujCeneWSetnych(long double x);
void UstawCeneWPolu(TMField& field, long double x);
QString FormatujCeneDlaBazy(long double x);

// --- line values ---------------------------------------------------------------------------------------------
long double PobierzWartoscZPola(const TMField& field, bool allowNegative);
QString FormatujWartosc(bool grouped, long double x);
void UstawWartoscWPolu(TMField& field, long double x);

// --- exchange rates: 4 decimals, typed at least 0.0001 ---------------------------------------------------------
long double PobierzKursZTekstu(const QString& text);
long double PobierzKursZPola(const TMField& field);
QString FormatujKurs(bool grouped, long double x);
void UstawKursWPolu(TMField& field, long double x);
QString FormatujKursDlaBazy(long double x);
// 1 / rate, both at least 0.0001, rounded to 4 decimals.
long double OdwrocKurs(long double rate);
// A price converted into a currency at that currency's rate: x / rate, rounded to 4 decimals.
long double PrzeliczWgKursu(long double x, long double rate);

// --- spreads: a fraction by which a rate differs from its source rate ------------------------------------------
// Holds 1 + spread within 0.0001..1.9999. Out of it: with raiseError 2414 and the spread unchanged, else the
// spread is clamped. The spread ends rounded to 4 decimals.
void SprawdzSpread(long double& spread, bool raiseError);
long double KursZeSpreadem(long double rate, long double spread);
long double KursBezSpreadu(long double rate, long double spread);
// The spread in per cent with at least p (0..2) and at most 2 decimals.
QString FormatujSpread(int p, long double spread);
// A spread typed in per cent (the text is converted as it stands); 2414 when out of range.
long double PobierzSpreadZTekstu(const QString& text);
long double PobierzSpreadZPola(const TMField& field);
void UstawSpreadWPolu(TMField& field, long double x);

// --- arithmetic and comparison ---------------------------------------------------------------------------------
long double Pomnoz(long double a, long double b);
// a / b; exactly 0 when b is 0.
long double Podziel(long double a, long double b);
// a and b rounded to n decimals: 1 when b is the greater, -1 when a is, 0 when they are equal.
int PorownajLiczby(int n, long double a, long double b);
int PorownajIlosci(int p, long double a, long double b);
int PorownajKwoty(long double a, long double b);
int PorownajCenyBrutto(int vatRate, long double a, long double b);
