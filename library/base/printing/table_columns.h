// library/base/printing/table_columns.h
#pragma once

#include <QString>

#include <memory>
#include <vector>

class TMField;

// The column model through which a list describes its table to the print and export engine: a list of data
// fields (what each printed value is and where it comes from) and a list of table columns (a title, a width as a
// percentage of the page, the data fields shown in it and an optional summary field).

// Value types of a data field: 1 and 2 integer, 3 and 4 number, 5 to 7 date and time; every other code is a
// display text.
enum : int {
    wtTekst = 0,
    wtCalkowita = 1,
    wtCalkowitaDuza = 2,
    wtLiczba = 3,
    wtKwota = 4,
    wtData = 5,
    wtCzas = 6,
    wtDataICzas = 7,
};

class TORXDaneKolumnyTabeli {
public:
    TORXDaneKolumnyTabeli(const QString& nazwa, const QString& tytul, const TMField* obiekt, int wyrownanie,
                          int typWartosci);

    const QString& Nazwa() const { return nazwa_; }
    const QString& Tytul() const { return tytul_; }
    // The source the list bound the field to (its query field), none when unbound.
    const TMField* Obiekt() const { return obiekt_; }
    void UstawObiekt(const TMField* obiekt) { obiekt_ = obiekt; }
    // Qt::Alignment flags as an int.
    int Wyrownanie() const { return wyrownanie_; }
    int TypWartosci() const { return typWartosci_; }

    bool CzyCalkowita() const { return typWartosci_ == wtCalkowita || typWartosci_ == wtCalkowitaDuza; }
    bool CzyLiczba() const { return typWartosci_ == wtLiczba || typWartosci_ == wtKwota; }
    bool CzyData() const { return typWartosci_ >= wtData && typWartosci_ <= wtDataICzas; }

private:
    QString nazwa_;
    QString tytul_;
    const TMField* obiekt_;
    int wyrownanie_;
    int typWartosci_;
};

class TORXListaDanychKolumnyTabeli {
public:
    TORXListaDanychKolumnyTabeli() = default;
    virtual ~TORXListaDanychKolumnyTabeli() = default;
    TORXListaDanychKolumnyTabeli(const TORXListaDanychKolumnyTabeli&) = delete;
    TORXListaDanychKolumnyTabeli& operator=(const TORXListaDanychKolumnyTabeli&) = delete;

    // Appends a field: the name trimmed (as a data set names its fields), the caption trimmed or, when empty,
    // the name. Returns its index.
    virtual int DodajPole(const QString& nazwa, const QString& tytul, const TMField* obiekt, int wyrownanie,
                          int typWartosci);

    int Liczba() const { return static_cast<int>(pola_.size()); }
    // Field n, none when out of range.
    TORXDaneKolumnyTabeli* Pobierz(int n) const;
    // The field of the name (data-set names: letter case ignored), none when there is none.
    TORXDaneKolumnyTabeli* Znajdz(const QString& nazwa) const;

private:
    std::vector<std::unique_ptr<TORXDaneKolumnyTabeli>> pola_;
};

class TORXListaKolumnTabeli;

class TORXKolumnaTabeli {
public:
    TORXKolumnaTabeli(TORXListaKolumnTabeli& lista, const QString& tytul) : lista_(lista), tytul_(tytul) {}
    TORXKolumnaTabeli(const TORXKolumnaTabeli&) = delete;
    TORXKolumnaTabeli& operator=(const TORXKolumnaTabeli&) = delete;

    const QString& Tytul() const { return tytul_; }
    // Width in percent of the page, 0..100.
    int Szerokosc() const { return szerokosc_; }

    // Adds a copy of the list's field of that name; its index in this column, -1 (nothing added) when the list
    // has no such field.
    int DodajPoleZListy(const QString& nazwa, const TORXListaDanychKolumnyTabeli& pola);
    int LiczbaPol() const { return static_cast<int>(pola_.size()); }
    TORXDaneKolumnyTabeli* Pole(int n) const;

    // Sets this width (clamped to 0..100), then keeps the other columns, in order, within what is left, so that
    // all widths add up to at most 100.
    void UstawSzerokoscProcentowa(int procent);

    // The summary field becomes a copy of the list's field of that name; nothing changes when there is none.
    void UstawPolePodsumowania(const QString& nazwa, const TORXListaDanychKolumnyTabeli& pola);
    const TORXDaneKolumnyTabeli* PolePodsumowania() const { return podsumowanie_.get(); }

private:
    friend class TORXListaKolumnTabeli;
    TORXListaKolumnTabeli& lista_;
    QString tytul_;
    int szerokosc_ = 0;
    std::vector<std::unique_ptr<TORXDaneKolumnyTabeli>> pola_;
    std::unique_ptr<TORXDaneKolumnyTabeli> podsumowanie_;
};

class TORXListaKolumnTabeli {
public:
    TORXListaKolumnTabeli() = default;
    TORXListaKolumnTabeli(const TORXListaKolumnTabeli&) = delete;
    TORXListaKolumnTabeli& operator=(const TORXListaKolumnTabeli&) = delete;

    // Appends a column with that caption, width 0 %, no summary field; its index.
    int DodajKolumne(const QString& tytul);
    // Column n, none when out of range.
    TORXKolumnaTabeli* PobierzKolumne(int n) const;
    int Liczba() const { return static_cast<int>(kolumny_.size()); }

private:
    friend class TORXKolumnaTabeli;
    std::vector<std::unique_ptr<TORXKolumnaTabeli>> kolumny_;
};
