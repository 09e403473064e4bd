// library/stock/warehouse.h
#pragma once

#include "library/base/modules/element_module.h"
#include "platform/foundation/date_time.h"

#include <QString>

class TDmORXWDWykazy;
class TMacSetOfIntegers;

// One warehouse: its row of Magazyn and its setting of which sales price deliveries into it may change, kept as
// an optional row of Zasob (Tabela 1088, Id = MagId, Typ empty, Sciezka "1", "2" or "3"; no row means 0).
//
// Fields of the record: MagId (NULL while new), Nazwa, Numer (read only from a shop's copy that has one),
// CenySp (the setting as text). Saving checks the name (2835 empty, 2836 taken), writes the setting, gives a
// new warehouse its stock rows and registers the change (121 added, 123 changed) for the other programs.
class TDmORXMagazyn : public TDmORXElement {
public:
    // The kind of owner of a warehouse's rows in Zasob.
    static constexpr int kTabelaZasobu = 1088;
    // The kind of object under which warehouse changes are registered, and the change codes.
    static constexpr int kRodzajObiektu = 5;
    static constexpr int kZmianaDodany = 121;
    static constexpr int kZmianaUsuniety = 122;
    static constexpr int kZmianaZmieniony = 123;

    TDmORXMagazyn(QObject* owner, TORXKontekst* wykazy);

    // Nazwa as stored.
    QString PobierzNazwe() const;
    // Sets Nazwa without the blanks around it.
    void UstawNazwe(const QString& nazwa);
    // Numer, or -1 when it is NULL.
    int PobierzNumer() const;
    // The sales-price setting: 1 retail, 2 wholesale, 3 night; 0 (every price) for anything else.
    int PobierzCenySp() const;
    void UstawCenySp(int cenySp);

    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("MagId"); }
    void PrzygotujWczytanie(int id) override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;
    // A shop's copy from SklepMagazyn; its SklepMagId stands as the record's id.
    void PrzygotujKopiowanie() override;

private:
    // The trimmed name, refused with 2835 when empty.
    QString NazwaDoZapisu() const;
    // Raises 2836 when another warehouse (any but `pomijaneId`, -1 none) has the name.
    void SprawdzNazwe(const QString& nazwa, int pomijaneId);
};

// The text registered with a warehouse change: "[nr <numer>] <nazwa>", or the name alone for a negative number.
QString OpisZmianyMagazynu(const QString& nazwa, int numer);

// Gives warehouse `magId` a stock row for every goods item that has none there (stock 0, the item's CenaEw as
// warehouse price).
void DodajStanyMagazynu(TORXKontekst* wykazy, int magId);

// Gives goods item `towId` a stock row in every warehouse that has none for it, with these price and limits.
void DodajStanyTowaru(TORXKontekst* wykazy, int towId, double cena, double stanMin, double stanMax);

// Deletes a warehouse with its stock rows, numbering counters and setting, and registers the change (122).
// Refuses with 2805 while a device uses it, 2806 while documents name it, 2993 while a shop record names it;
// a refusal changes nothing. Runs in the caller's transaction or one of its own.
void UsunMagazyn(TORXBazaDanych& bazaDanych, int magId);

// The latest active opening balance of the record's warehouse: its document id, or -1 (date 0, sequence -1,
// number empty) when there is none. The date is the day alone.
int PobierzOstatniBO(TDmORXMagazyn& magazyn, TDateTime& data, int& kolejnyWDniu, QString& nrDok);

// The latest date of the warehouses' opening balances (of the warehouses in `magazyny`, or of all when none is
// given) and the lowest and highest sequence within that day among them. False (date 0, sequences -1) when no
// warehouse has one.
bool PobierzOstatniBOMagazynow(TDmORXWDWykazy* wykazy, TDateTime& data, int& kolejnyOd, int& kolejnyDo,
                               const TMacSetOfIntegers* magazyny);
