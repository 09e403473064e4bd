// library/common/dictionaries/payment_forms.h
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TKMQuery;
class TORXBazaDanych;

// The payment forms by code, as records store them in FormaPlat: codes 0 to 4 are built into the system, codes
// above 4 are the user's forms of table FormaPlatnosci. Code n is row n; a code without a user form is an empty
// row, and the last row is never an empty user row. Each caller makes its own dictionary and calls Wczytaj.
class TORXFormyPlatnosci {
public:
    // The five built-in forms; the table is read by Wczytaj, on the given connection (not owned).
    explicit TORXFormyPlatnosci(TORXBazaDanych& bazaDanych);

    // Replaces the user forms by those of table FormaPlatnosci. A database error passes on; the forms read
    // before it stay.
    void Wczytaj();

    // The number of rows: 5 and the user forms with their gaps.
    int PobierzLiczbe() const { return static_cast<int>(teksty_.size()); }
    // The text of code n, trimmed; a negative code counts as 0, a code beyond the rows has the empty text.
    QString PobierzTekst(int n) const;
    // The short name of code n: for the built-in forms their short names ("czek" for "czek potwierdzony"),
    // for a user form its text. A negative code counts as 0.
    QString PobierzNazweSkrocona(int n) const;

    // Sets the text (trimmed) of user form n, filling the gap before it with empty rows; empty rows left at the
    // end are dropped. The built-in forms (n up to 4) never change.
    void UstawTekst(int n, const QString& tekst);
    // Appends a user form at the next code.
    void Dodaj(const QString& tekst);
    // Removes the last user form and the empty rows before it; nothing when only the built-in forms are held.
    void UsunOstatnia();

    // Clears the list, adds `pierwszaPozycja` trimmed when it is not blank (a drop list's "none" item), then the
    // short name of every code in order, gaps included, so an item's index is its code (shifted by one with a
    // first item).
    void WypelnijListe(QStringList& lista, const QString& pierwszaPozycja) const;

private:
    TORXBazaDanych& bazaDanych_;
    std::vector<QString> teksty_;  // row n: the text of code n
};

// Fills the list with the full texts of the built-in forms, then each user form of table FormaPlatnosci at its
// code (gaps as empty items), texts as stored; read through the caller's query, already bound to a database,
// which is closed again also when reading fails (the error passes on).
void WypelnijListeFormPlatnosci(QStringList& lista, TKMQuery& query);
