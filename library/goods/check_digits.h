// library/goods/check_digits.h
#pragma once

#include <QString>

// Check-digit arithmetic of EAN-8, EAN-13 and UPC-A codes and the price check digit that some weighed codes carry
// inside the code. Plain functions without state: they raise nothing and never touch the database.
//
// The completing functions first drop every character that is not a digit 0..9, so a code typed with dashes or
// blanks is completed from its digits alone; they accept a code with or without its old check digit and always
// compute the digit anew.

// The code becomes its first 7 digits (filled with 0 on the right when fewer) and their EAN-8 check digit.
void ObliczKodEAN8(QString& kod);
// The code becomes its first 12 digits (filled with 0 on the right when fewer) and their EAN-13 check digit.
void ObliczKodEAN13(QString& kod);
// With 12 or more digits: the first 11 and their UPC-A check digit (12 characters). With fewer: the first 10,
// filled with 0 in front, and the check digit computed as if a 0 stood before them (11 characters; that leading
// zero is not written).
void ObliczKodUPCA(QString& kod);

// True when the text is exactly 8 or 13 characters, all digits (nothing trimmed). `zaczynaSieOd2`, when given,
// tells whether such a code begins with 2 (the range of internal and weighed codes); false otherwise.
bool CzyKodEAN(const QString& kod, bool* zaczynaSieOd2 = nullptr);

// The answers of SprawdzKodEAN.
enum : int {
    kKodEAN8Poprawny = 0,
    kKodEAN8Bledny = 1,
    kKodEAN13Poprawny = 2,
    kKodEAN13Bledny = 3,
    kKodNieEAN = 4,
};
// 0 EAN-8 with a right check digit, 1 EAN-8 with a wrong one, 2 and 3 the same for EAN-13, 4 not an EAN code.
int SprawdzKodEAN(const QString& kod);

// The price check digit of a price field of width 4 or 5, as one character. A shorter text is filled with 0 in
// front; only the first `szerokosc` characters count. `obliczono` turns false, and the answer is "0", for any
// other width, and for a field that holds anything but digits.
QString ObliczCyfreKontrolnaCeny(const QString& cena, int szerokosc, bool& obliczono);
