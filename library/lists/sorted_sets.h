// library/lists/sorted_sets.h
#pragma once

#include <QString>
#include <utility>
#include <vector>

class TMacSetOfCoords;
class TMacSetOfIntegers;

// A row of a background list: (shop id, id). Shop id -1 when the row belongs to no shop.
using TORXParaWiersza = std::pair<int, int>;

// The condition over the rows with shop id >= 0 of `rows`, in their order: one row gives "S = s and I = i",
// several a bracketed "or" of such pairs, four to a line. Empty when no row has a shop.
QString WarunekParWierszy(const std::vector<TORXParaWiersza>& rows, const QString& shopField,
                          const QString& idField);
// The condition over the ids of the rows with shop id < 0: "I = i" for one, else "I in (...)", sixteen to a
// line. Empty when no such row.
QString WarunekIdWierszy(const std::vector<TORXParaWiersza>& rows, const QString& idField);

// Pairs kept in ascending order of shop id, then id, in arrays that grow by a step.
class TORXWykLadWTle_IdentyfikatoryPosortowane {
public:
    explicit TORXWykLadWTle_IdentyfikatoryPosortowane(int step);

    void Wyczysc();
    void Kopiuj(const TORXWykLadWTle_IdentyfikatoryPosortowane& other);
    void UstawZPar(const TMacSetOfCoords& set);
    void UstawZId(const TMacSetOfIntegers& set);
    bool Zawiera(int shopId, int id) const;
    // Appends "and   I in (...)" over the ids of the pairs without shop; "and   I = -1" (false) when none.
    bool WarunekIdBezSklepu(QString& sql, const QString& idField) const;
    // Appends the pairs grouped by shop; a condition that admits no row (false) when no pair has a shop.
    bool WarunekParWgSklepow(QString& sql, const QString& shopField, const QString& idField) const;

    int GetLiczba() const { return liczba_; }
    int GetPojemnosc() const { return pojemnosc_; }
    bool GetBezSklepow() const { return bezSklepow_; }

private:
    void Zarezerwuj(int count);

    int krok_;
    int pojemnosc_ = 0;
    int liczba_ = 0;
    std::vector<int> idSklepow_;
    std::vector<int> idWierszy_;
    bool bezSklepow_ = true;
};

// Distinct integers kept ascending in an array that grows by a step.
class TORXWykLadWTle_LiczbyPosortowane {
public:
    explicit TORXWykLadWTle_LiczbyPosortowane(int step);

    void Wyczysc() { liczba_ = 0; }
    void Kopiuj(const TORXWykLadWTle_LiczbyPosortowane& other);
    void Dodaj(int n);
    bool Zawiera(int n) const;
    // The i-th number; 0 out of range.
    int Pobierz(int i) const;
    // Appends "F in (...)" followed by CR LF; false and nothing appended when empty.
    bool Warunek(QString& sql, const QString& field) const;
    void DoZbioru(TMacSetOfIntegers& set) const;

    int GetLiczba() const { return liczba_; }
    int GetPojemnosc() const { return pojemnosc_; }

private:
    int krok_;
    int pojemnosc_ = 0;
    int liczba_ = 0;
    std::vector<int> liczby_;
};
