// library/base/dialogs/column_config_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TMHeader;
class TMTextGrid;

// ---- common search options -------------------------------------------------------------------------------------

// The search options that every list of the program shares. One copy in the process, read and changed on the
// user-interface thread.
struct TORXOpcjeWyszukiwania {
    // false: typing into a list opens its context filter; true: typing searches the sorted column.
    bool WyszukiwanieWSortowanejKolumnie = false;
    // Seconds without a keystroke after which a search text is cleared, 1..59.
    int Timeout = 10;
    // Numeric conditions of context filters are edited in the extended form.
    bool RozszerzoneWarunkiLiczbowe = false;
};
TORXOpcjeWyszukiwania& OpcjeWyszukiwania();

// Reads the options from the user's "Wykazy" key: a value that is missing or not an integer gives the option's
// default, the timeout is kept within 1..59. When the key does not exist the options stay as they are.
void WczytajOpcjeWyszukiwania();
// Writes the three options (the flags as 1 or 0), creating the key when missing.
void ZapiszOpcjeWyszukiwania();

// ---- the columns of a background-loaded list -------------------------------------------------------------------

struct TORXDomyslnaKolumnaWTle {
    QString Nazwa;
    QString Tytul;
    int Szerokosc = 1;
    bool Widoczna = true;
};

// The column definitions of a background-loaded list's settings, as the column dialog reads them. The
// background list engine implements it.
class TORXDomyslneKolumnyWTle {
public:
    virtual ~TORXDomyslneKolumnyWTle() = default;
    virtual int LiczbaKolumn() const = 0;
    // Column n, none when n is out of range.
    virtual const TORXDomyslnaKolumnaWTle* PobierzKolumne(int n) const = 0;

protected:
    TORXDomyslneKolumnyWTle() = default;
    TORXDomyslneKolumnyWTle(const TORXDomyslneKolumnyWTle&) = default;
    TORXDomyslneKolumnyWTle& operator=(const TORXDomyslneKolumnyWTle&) = default;
};

// ---- the columns being configured ------------------------------------------------------------------------------

struct TORXKonfKolumna {
    QString Nazwa;  // unique in its collection, compared exactly
    QString Tytul;
    bool Widoczna = true;
    int Rozmiar = 0;  // 0..10000
    bool Przypieta = false;       // stays at the top, before every column that is not pinned
    bool ZawszeWidoczna = false;  // visibility forced on
    bool ZawszeUkryta = false;    // visibility forced off

    // Forced on (and not off) makes it visible, forced off (and not on) hidden; both or neither leave it free.
    void UstawWidocznosc(bool widoczna);
    bool CzyMoznaZmienic() const { return !ZawszeWidoczna && !ZawszeUkryta; }
};

class TORXKonfKolumny {
public:
    TORXKonfKolumny() = default;
    TORXKonfKolumny(const TORXKonfKolumny&) = delete;
    TORXKonfKolumny& operator=(const TORXKonfKolumny&) = delete;

    void Wyczysc() { kolumny_.clear(); }
    // False, adding nothing, when a column of that name exists; otherwise the size is kept within 0..10000, the
    // forcing rule sets the visibility, the column is appended and the collection put in order.
    bool Dodaj(const QString& nazwa, const QString& tytul, bool zawszeUkryta, bool zawszeWidoczna, bool przypieta,
               int rozmiar, bool widoczna);
    int Liczba() const { return static_cast<int>(kolumny_.size()); }
    const TORXKonfKolumna* Pobierz(int index) const;
    int Znajdz(const QString& nazwa) const;
    // Moves the column one place at a time towards `to` (clamped to the collection); with keepPinned a pinned
    // column does not pass below an unpinned one nor an unpinned one above a pinned one, and the collection is
    // put in order afterwards. Returns the column's final index (`from` when it is out of range).
    int Przesun(int from, int to, bool keepPinned);
    bool UstawWidocznosc(int index, bool widoczna);
    bool UstawRozmiar(int index, int rozmiar);
    // Applies the forcing rule to every column and moves the pinned ones to the top in their order.
    void Uporzadkuj();
    static void Kopiuj(TORXKonfKolumny& target, const TORXKonfKolumny& source);
    bool CzyJestWidoczna() const;

private:
    std::vector<std::unique_ptr<TORXKonfKolumna>> kolumny_;
};

// ---- the dialog ------------------------------------------------------------------------------------------------

// "Konfiguracja kolumn wykazu": which columns of a list are shown and in which order, the way back to the default
// columns, and the common search options. It works on its own copy; the caller's header changes only on OK.
class TFmORXKonfiguracjaKolumn : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmORXKonfiguracjaKolumn(QWidget* owner = nullptr);

    QWidget* PanKolumny = nullptr;
    TMHeader* HdKolumny = nullptr;
    TMTextGrid* GrKolumny = nullptr;
    QLabel* LblDrzewkoAsPoLewej = nullptr;
    QComboBox* CbDrzewkoAsPoLewej = nullptr;
    QLabel* LblWspolne = nullptr;
    QLabel* LblWyszukiwarka = nullptr;
    QComboBox* CbWyszukiwarka = nullptr;
    QLabel* LblTimeout = nullptr;
    QLineEdit* EdTimeout = nullptr;
    QLabel* LblRozszerzoneWarunkiLiczbowe = nullptr;
    QComboBox* CbRozszerzoneWarunkiLiczbowe = nullptr;

    TORXKonfKolumny KolumnyDomyslne;
    TORXKonfKolumny KolumnyRobocze;
    bool SaDomyslne = false;
    bool SzukanieWKolumnie = false;
    int CzasCzyszczenia = 10;
    bool WarunkiRozszerzone = false;

    // Hides the assortment choice and gives its room to the column list.
    void UkryjWyborDrzewka();
    // Row count follows the working columns; the grid is repainted.
    void OdswiezSiatke();

    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    void EdTimeoutChange();
    void KlawiszSiatki(int& key, Qt::KeyboardModifiers shift);
    void UstawWszystkie(bool widoczna);
    bool CzySiatkaAktywna() const;
};

// Lets the user configure the header's columns: `domyslne` (a header of a fresh window of the same kind) gives the
// defaults that "Domyślne" brings back, or none; `pinned` names the column kept first and shown (the list's key
// column); `hidden` names columns kept hidden; `assortmentTree` (goods lists only) is the choice of where the
// assortment tree is shown. True when the user confirmed with a visible column: the header's sections then show
// the chosen order, widths and visibility (the caller stores its layout). The common options change on OK.
bool KonfigurujKolumnyWykazu(TMHeader* sekcje, const TMHeader* domyslne, const QString& przypieta = {},
                             bool* drzewkoAsortymentu = nullptr, const QStringList* ukryte = nullptr);
// The same for a background-loaded list, whose settings give the default columns.
bool KonfigurujKolumnyWTle(TMHeader* sekcje, const TORXDomyslneKolumnyWTle* ustawienia,
                           const QString& przypieta = {}, bool* drzewkoAsortymentu = nullptr,
                           const QStringList* ukryte = nullptr);
// The common body of both.
bool KonfigurujKolumny(TMHeader* sekcje, const TMHeader* domyslne, const TORXDomyslneKolumnyWTle* ustawienia,
                       bool* drzewkoAsortymentu, const QStringList* ukryte, const QString& przypieta);
