// library/goods/check_digits.cpp
#include "library/goods/check_digits.h"

#include <array>

namespace {

bool CzyCyfra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString TylkoCyfry(const QString& kod) {
    QString cyfry;
    cyfry.reserve(kod.size());
    for (const QChar c : kod)
        if (CzyCyfra(c)) cyfry.append(c);
    return cyfry;
}

// The modulo-10 check digit: weights 3 and 1 alternating, 3 on the digit next to the check digit.
QChar CyfraKontrolna(const QString& dane) {
    int suma = 0;
    bool waga3 = true;
    for (qsizetype i = dane.size() - 1; i >= 0; --i) {
        const int cyfra = dane.at(i).unicode() - '0';
        suma += waga3 ? 3 * cyfra : cyfra;
        waga3 = !waga3;
    }
    return QLatin1Char(static_cast<char>('0' + (10 - suma % 10) % 10));
}

// The first `ile` digits of the code, filled with 0 on the right, followed by their check digit.
void UzupelnijEAN(QString& kod, qsizetype ile) {
    QString dane = TylkoCyfry(kod).left(ile);
    while (dane.size() < ile) dane.append(QLatin1Char('0'));
    kod = dane + CyfraKontrolna(dane);
}

// The products of the price check digit's weighting factors, digit by digit.
using Wagi = std::array<int, 10>;
constexpr Wagi kWaga2Minus = {0, 2, 4, 6, 8, 9, 1, 3, 5, 7};
constexpr Wagi kWaga3 = {0, 3, 6, 9, 2, 5, 8, 1, 4, 7};
constexpr Wagi kWaga5Plus = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
constexpr Wagi kWaga5Minus = {0, 5, 9, 4, 8, 3, 7, 2, 6, 1};

}  // namespace

void ObliczKodEAN8(QString& kod) { UzupelnijEAN(kod, 7); }

void ObliczKodEAN13(QString& kod) { UzupelnijEAN(kod, 12); }

void ObliczKodUPCA(QString& kod) {
    QString dane = TylkoCyfry(kod);
    if (dane.size() >= 12) {
        UzupelnijEAN(dane, 11);
        kod = dane;
        return;
    }
    // The short form lacks the leading zero; an eleventh digit is the old check digit.
    dane = dane.left(10);
    while (dane.size() < 10) dane.prepend(QLatin1Char('0'));
    kod = dane + CyfraKontrolna(QLatin1Char('0') + dane);
}

bool CzyKodEAN(const QString& kod, bool* zaczynaSieOd2) {
    if (zaczynaSieOd2) *zaczynaSieOd2 = false;
    if (kod.size() != 8 && kod.size() != 13) return false;
    for (const QChar c : kod)
        if (!CzyCyfra(c)) return false;
    if (zaczynaSieOd2) *zaczynaSieOd2 = kod.at(0) == QLatin1Char('2');
    return true;
}

int SprawdzKodEAN(const QString& kod) {
    if (!CzyKodEAN(kod)) return kKodNieEAN;
    QString wzor = kod;
    if (kod.size() == 13) {
        ObliczKodEAN13(wzor);
        return wzor == kod ? kKodEAN13Poprawny : kKodEAN13Bledny;
    }
    ObliczKodEAN8(wzor);
    return wzor == kod ? kKodEAN8Poprawny : kKodEAN8Bledny;
}

QString ObliczCyfreKontrolnaCeny(const QString& cena, int szerokosc, bool& obliczono) {
    obliczono = true;
    const QString zero = QStringLiteral("0");
    if (szerokosc != 4 && szerokosc != 5) {
        obliczono = false;
        return zero;
    }
    QString pole = cena;
    while (pole.size() < szerokosc) pole.prepend(QLatin1Char('0'));
    pole.truncate(szerokosc);
    std::array<int, 5> cyfry{};
    for (int i = 0; i < szerokosc; ++i) {
        if (!CzyCyfra(pole.at(i))) {
            // Not a price: no digit rather than an arbitrary one.
            obliczono = false;
            return zero;
        }
        cyfry[static_cast<size_t>(i)] = pole.at(i).unicode() - '0';
    }

    int wynik = 0;
    if (szerokosc == 4) {
        const int suma = kWaga2Minus[cyfry[0]] + kWaga2Minus[cyfry[1]] + kWaga3[cyfry[2]] + kWaga5Minus[cyfry[3]];
        wynik = suma * 3 % 10;
    } else {
        const int suma = kWaga5Plus[cyfry[0]] + kWaga2Minus[cyfry[1]] + kWaga5Minus[cyfry[2]] +
                         kWaga5Plus[cyfry[3]] + kWaga2Minus[cyfry[4]];
        const int szukany = (10 - suma % 10) % 10;
        for (int c = 0; c < 10; ++c)
            if (kWaga5Minus[static_cast<size_t>(c)] == szukany) wynik = c;
    }
    return QString(QLatin1Char(static_cast<char>('0' + wynik)));
}
