// library/contractors/countries/region_list.h
#pragma once

#include <QString>
#include <QStringList>

class TDmORXWDWykazy;

// The configured list of regions (voivodeships) of one database, offered by the region drop lists of the
// contractor card, the company parameters and the registry import. It holds what the users configured, empty
// until the first name is added. Stored in Konfig group "Dane_wojewodztwa" as the names joined by ";" and cut
// into pieces "Wojewodztwa_0", "Wojewodztwa_1"... that fit the parameter values.
//
// One per session: the system data module makes it on first request (PobierzDaneWojewodztw, once
// ZarejestrujDaneWojewodztw has filled its slot) and loads it once.
class TORXDaneWojewodztwa {
public:
    explicit TORXDaneWojewodztwa(TDmORXWDWykazy* context);

    // Replaces the names by the stored list, in the stored order.
    void Wczytaj();
    // Replaces the stored list by the names, in one transaction (joined when the caller has one open).
    void Zapisz();

    int GetIlosc() const { return static_cast<int>(nazwy_.size()); }
    // The name at the index; empty outside the list.
    QString GetNazwa(int index) const;
    // The names themselves; the contractor card and the registry import read them by position.
    const QStringList& Nazwy() const { return nazwy_; }
    QStringList& Nazwy() { return nazwy_; }

    // Opens the configuration dialog on the names; true when the user saved, after which the names are the
    // edited list in alphabetical order and are stored. A failed store leaves the new names in memory.
    bool Konfiguruj(bool edycja);

    // Whether a contractor has this region (the name compared by LIKE, so "%" and "_" in it match any text);
    // then `komunikat` says which contractors and why the region cannot be removed. An empty name is never used.
    bool CzyWojewodztwoUzywane(const QString& nazwa, QString& komunikat) const;

    // The storage, for the tests of its edges: the joined text cut into the stored pieces, in order.
    static QStringList PodzielNaCzesci(const QString& tekst);

private:
    TDmORXWDWykazy* context_;
    QStringList nazwy_;
};

// Fills the system data module's slots, so that PobierzDaneWojewodztw<TORXDaneWojewodztwa>() makes and loads the
// session's list and the region parameter's drop list offers its names. A program calls it at start-up.
void ZarejestrujDaneWojewodztw();
