// library/lists/list_filters.h
#pragma once

#include <QString>

#include <memory>
#include <vector>

class QWidget;
class TORXWykLadWTle_Abstrakcyjny;

// What a filter's button on the window's filter panel shows (button n of the filter).
struct TORXOpisPrzyciskuFiltra {
    int PodId = 0;
    bool Edytowalny = false;
    bool Zamykalny = true;
    QString Podpowiedz;
    QString Tekst;
    QString Etykieta;
    QString Obrazek;
    int Skrot = 0;
};

// The base of every filter that narrows a background list. A filter is identified by its number: two filters
// are the same filter when their numbers are equal. It carries no SQL of its own; the concrete list reads its
// state when it builds the index query. Filters live in the user-interface thread only.
class TORXWykLadWTle_Filtr {
public:
    // shortcutText in the key notation of menus ("Ctrl+F5"); one that names no key gives no shortcut.
    explicit TORXWykLadWTle_Filtr(bool shownByDefault, const QString& shortcutText = {});
    virtual ~TORXWykLadWTle_Filtr();
    TORXWykLadWTle_Filtr(const TORXWykLadWTle_Filtr&) = delete;
    TORXWykLadWTle_Filtr& operator=(const TORXWykLadWTle_Filtr&) = delete;

    virtual QString PobierzNazwe() const = 0;
    virtual int PobierzIdFiltra() const = 0;
    virtual QString PobierzOpis() const = 0;
    // A locked filter's buttons ignore clicks, menus and editing and show no close mark.
    virtual bool CzyZablokowany() const { return false; }
    // The filter's editing frame in the filters dialog; owned by the filter (Ramka) once made.
    virtual QWidget* UtworzRamke(QWidget* dialog) = 0;
    virtual std::unique_ptr<TORXWykLadWTle_Filtr> Klonuj() const = 0;
    // True when the other has the same number; derived filters then copy its settings.
    virtual bool Przypisz(const TORXWykLadWTle_Filtr& other);
    // The filter's own values under a registry key path (from the hive's top).
    virtual void ZapiszUstawienia(const QString& /*keyPath*/) const {}
    virtual void WczytajUstawienia(const QString& /*keyPath*/) {}
    virtual void Przygotuj(TORXWykLadWTle_Abstrakcyjny* /*list*/) {}
    virtual bool CzyWielokrotny() const { return false; }
    virtual bool CzyMoznaUsunac() const { return true; }
    virtual void Odswiez(TORXWykLadWTle_Abstrakcyjny* /*list*/) {}
    // Fills the defaults of button n; true for each button the filter shows (asked n = 0, 1, ... until false).
    virtual bool OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const;
    // The change reports below make the window save the filter's settings and start a new request.
    virtual bool UstawTekst(int /*subId*/, const QString& /*text*/, bool /*final*/) { return false; }
    virtual void PobierzTekstDoEdycji(int /*subId*/, QString& /*text*/) {}
    virtual bool ZatwierdzTekst(int /*subId*/) { return false; }
    virtual bool PobierzPozycjeMenu(int /*subId*/, int /*item*/, TORXWykLadWTle_Abstrakcyjny* /*list*/,
                                    QString& caption, int& /*state*/) {
        caption.clear();
        return false;
    }
    virtual bool WybierzPozycjeMenu(int /*subId*/, int /*item*/) { return false; }
    virtual bool Kliknij(int /*subId*/, TORXWykLadWTle_Abstrakcyjny* /*list*/) { return false; }
    virtual bool Wyczysc(int /*subId*/) { return false; }
    // A key in the button's editor; true moves the panel to the filter's button with the returned sub-id.
    virtual bool ObsluzKlawisz(int& /*subId*/, int /*key*/) { return false; }

    void UstawSkrot(const QString& text);
    void UtworzRamkeFiltra(QWidget* dialog);
    void ZwolnijRamke();

    bool Domyslny;
    QWidget* Ramka = nullptr;  // owned while it exists
    int Skrot = 0;             // a key with its modifiers (QKeyCombination's combined form); 0 none
};

// The ordered, owning list of the filters of a request: shortcuts kept unique, lists merged by filter number,
// the whole list saved under the list window's key.
class TORXWykLadWTle_ListaFiltrow {
public:
    TORXWykLadWTle_ListaFiltrow() = default;
    ~TORXWykLadWTle_ListaFiltrow();
    TORXWykLadWTle_ListaFiltrow(const TORXWykLadWTle_ListaFiltrow&) = delete;
    TORXWykLadWTle_ListaFiltrow& operator=(const TORXWykLadWTle_ListaFiltrow&) = delete;

    static constexpr int kMaksLiczbaZapisanych = 100;

    int PobierzLiczbe() const { return static_cast<int>(filtry_.size()); }
    TORXWykLadWTle_Filtr* PobierzPozycje(int i) const;
    void Usun(int i);
    void Wyczysc();
    bool CzySkrotZajety(int shortcut, int exceptPosition) const;
    int Dodaj(std::unique_ptr<TORXWykLadWTle_Filtr> filter);
    int DodajKopie(const TORXWykLadWTle_Filtr& filter);
    int ZnajdzPoNazwie(const QString& name, int from = 0) const;
    int ZnajdzPoId(int number, int from = 0) const;
    bool Przesun(int position, bool down);
    // Makes this list hold the source's filters in its order (see the .cpp).
    void Uzgodnij(const TORXWykLadWTle_ListaFiltrow& source, bool assign, const TORXWykLadWTle_ListaFiltrow* allowed,
                  bool onlyDefault);
    // `key` is the list window's key ("WykLadWTle\..."); position -1: the whole list, else that filter alone.
    void ZapiszUstawieniaFiltrow(const QString& key, int position) const;
    void WczytajUstawieniaFiltrow(const TORXWykLadWTle_ListaFiltrow& available, const QString& key, int position);

    // The registry path of a filter's own values: its name and its occurrence among the filters of its number.
    static QString SciezkaFiltra(const QString& key, const QString& name, int occurrence);
    static QString SciezkaListy(const QString& key);

private:
    int wystapienie(int position) const;

    std::vector<std::unique_ptr<TORXWykLadWTle_Filtr>> filtry_;
};
