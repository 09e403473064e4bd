// library/base/printing/list_printing.h
#pragma once

#include "library/base/printing/table_columns.h"
#include "platform/foundation/date_time.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TMCustomDataSet;
class TMHeader;
class TMSection;
class TORXKontekst;

// Where a table goes.
enum : int {
    cwDrukarka = 0,        // printer, with preview
    cwArkusz = 1,          // spreadsheet
    cwPlikTekstowy = 2,    // text file
    cwOpenOffice = 3,      // text file opened in OpenOffice
    cwPdf = 4,             // PDF file (for e-mail)
    cwArkuszEmail = 5,     // spreadsheet file for e-mail
};

// One value of a printed cell: the engine reads the place that matches the data field's value type.
struct TORXWartoscKolumny {
    QString Tekst;
    int Calkowita = 0;
    long double Liczba = 0;
    TDateTime Data = 0;
};

// The calls through which the engine asks the list for its table: the columns, then for every printed row n
// (0 .. count - 1) the row made current and each field's value. The first three are required.
struct TORXWywolaniaWydruku {
    std::function<void(TORXListaDanychKolumnyTabeli& pola, TORXListaKolumnTabeli& kolumny, int cel)>
        DefiniujKolumnyWydruku;
    std::function<void(int n)> UstawWierszWydruku;
    std::function<void(const TORXDaneKolumnyTabeli& pole, TORXWartoscKolumny& wartosc)> PobierzWartoscKolumny;
    std::function<void(TORXDaneKolumnyTabeli& pole)> PowiazPoleWydruku;
    // Columns that do not come from the list's rows, and their values by table column and printed row.
    std::function<void(TORXListaDanychKolumnyTabeli& pola, TORXListaKolumnTabeli& kolumny)> DefiniujKolumnyDodatkowe;
    std::function<void(int kolumna, int wiersz, TORXWartoscKolumny& wartosc)> PobierzWartoscKolumnyDodatkowej;
};

struct TORXZadanieWydruku {
    QString Tytul;
    QString Podtytul;
    QString Klucz;  // the engine names its files from it
    int Cel = cwDrukarka;
    int LiczbaWierszy = 0;
};

// The table print and export engine. The printing library installs one; until then every print is declined
// silently. Both calls run on the user-interface thread.
class TORXSilnikWydruku {
public:
    virtual ~TORXSilnikWydruku() = default;
    // Prints or exports the table; the full name of the file written for the spreadsheet and PDF targets (1, 4
    // and 5), empty for the others. Failures are the engine's to show and pass on.
    virtual QString DrukujTabele(TORXKontekst* kontekst, const TORXZadanieWydruku& zadanie,
                                 const TORXWywolaniaWydruku& wywolania) = 0;
    // The e-mail export flag of the context's printer: while set, PDF output goes to the user's temporary folder.
    virtual void UstawEksportDoEmail(TORXKontekst* kontekst, bool wlaczony) = 0;
};

// Installs the engine (none removes it).
void UstawSilnikWydruku(std::shared_ptr<TORXSilnikWydruku> silnik);
std::shared_ptr<TORXSilnikWydruku> SilnikWydruku();

// Prints or exports a table through the installed engine; the name of the file it wrote. Ends with the silent
// abort (EMAbort, no message, nothing done) when a required call is missing or no engine is installed.
QString DrukujTabele(TORXKontekst* kontekst, const TORXZadanieWydruku& zadanie, const TORXWywolaniaWydruku& wywolania);

// A file name made from a print key: every character that cannot stand in a file name (\ / : * < > | " ' & ^)
// becomes "_".
QString NazwaPlikuZKlucza(const QString& klucz);

// The e-mail module through which a list sends its printed or exported file. The mail library installs the
// factory; without it lists offer nothing to send.
class TORXPoczta {
public:
    virtual ~TORXPoczta() = default;
    virtual void WyczyscWiadomosc() = 0;
    virtual void UstawKonfiguracje(bool wymus) = 0;
    virtual void UstawRodzajDokumentu(const QString& rodzaj) = 0;
    virtual void UstawTemat(const QString& temat) = 0;
    virtual void UstawTresc(const QString& tresc) = 0;
    // -1 lets the user pick the contractor.
    virtual void UstawOdbiorceKontrahenta(int kontrahent) = 0;
    virtual void DodajZalacznik(const QString& plik) = 0;
    virtual void WyslijEmail() = 0;
    // The mail program's message window is still open (a list window then refuses to close).
    virtual bool CzyWysylanieTrwa() const = 0;
};
using TORXFabrykaPoczty = std::function<std::unique_ptr<TORXPoczta>(TORXKontekst* kontekst)>;
void UstawFabrykePoczty(TORXFabrykaPoczty fabryka);
// A new e-mail module of the context, none when no mail library is installed.
std::unique_ptr<TORXPoczta> UtworzPoczte(TORXKontekst* kontekst);

// The printed columns of a list, taken from its column header: every section the description accepts gives a
// data field (and a summary field when the summary description accepts it); every shown one gives a table column
// whose width is its share of the shown sections' sizes. Values are read from the data set's field of the
// section's name at its current row.
class TORXKolumnyWydruku {
public:
    // Fills the title, alignment and value type of a section's data field; false leaves the section out. The
    // base: the section's title and alignment, a display text, true (and false for the summary).
    using Opis = std::function<bool(const TMSection& sekcja, QString& tytul, int cel, int& wyrownanie,
                                    int& typWartosci)>;

    TORXKolumnyWydruku(const TMHeader& naglowek, const TMCustomDataSet* dane);

    Opis OpisKolumny;
    Opis OpisPodsumowania;
    // Columns not from the data set (see TORXWywolaniaWydruku).
    std::function<void(TORXListaDanychKolumnyTabeli&, TORXListaKolumnTabeli&)> DefiniujKolumnyDodatkowe;
    std::function<void(int, int, TORXWartoscKolumny&)> PobierzWartoscKolumnyDodatkowej;

    void DefiniujKolumny(TORXListaDanychKolumnyTabeli& pola, TORXListaKolumnTabeli& kolumny, int cel) const;
    // Binds the field to the data set's field of its name (none when there is none).
    void PowiazPole(TORXDaneKolumnyTabeli& pole) const;
    // The bound field's value at the current row, in the place its value type reads; nothing when unbound.
    static void PobierzWartosc(const TORXDaneKolumnyTabeli& pole, TORXWartoscKolumny& wartosc);

    const TMHeader& Naglowek() const { return naglowek_; }
    const TMCustomDataSet* Dane() const { return dane_; }

private:
    bool Opisz(const Opis& opis, bool podsumowanie, const TMSection& sekcja, QString& tytul, int cel,
               int& wyrownanie, int& typWartosci) const;

    const TMHeader& naglowek_;
    const TMCustomDataSet* dane_;
};

// The rows a list prints: its data set (whose current row the print moves), and in the modes that mark rows the
// test of the current row's mark. With a mark test the user is asked whether to print only the marked rows.
struct TORXWierszeListy {
    TMCustomDataSet* Dane = nullptr;
    std::function<bool()> CzyBiezacyZaznaczony;
};

// What the list window does around a print; every call is optional.
struct TORXZdarzeniaWydruku {
    // Before anything is asked (background work paused, the window's busy counter taken) and after every run
    // that got that far, also a declined one.
    std::function<void()> PrzedWydrukiem;
    std::function<void()> PoWydruku;
    // Around the engine's run: the list must not refresh while the engine walks it. (The data set's scroll
    // bracket is kept by the print itself: the grid does not follow the walk and the list comes back to its row.)
    std::function<void()> ZablokujOdswiezanie;
    std::function<void()> OdblokujOdswiezanie;
    // The list's own template print: when given, it runs instead of the table, with the rows chosen by the
    // marked-rows question (none: the whole list), and no engine is needed.
    std::function<void(const std::vector<int>* wiersze)> DrukujWgSzablonu;
};

struct TORXNaglowekWydruku {
    QString Tytul;
    QString Podtytul;
    QString Klucz;
};

// The print and export of a list window: the questions about an empty list and about the marked rows, then the
// table through the engine, or for e-mail the file through the engine and the mail module.
class TORXWydrukListy {
public:
    // Prints or exports the list to `cel`; with `email` (PDF or spreadsheet file), sends the file through
    // `poczta` to a contractor the user picks. Returns the name of the file the engine wrote (targets 1, 4, 5).
    // A template print (TORXZdarzeniaWydruku::DrukujWgSzablonu) counts as a print, whatever the target.
    // Every decline (no engine, no mail module for e-mail, an empty list or an empty marked set not confirmed,
    // the marked-rows question cancelled) ends with the silent abort (EMAbort): nothing printed, no message.
    // Failures of the engine pass on after OdblokujOdswiezanie and PoWydruku ran; the e-mail flag of the printer
    // is cleared again on every path.
    static QString Drukuj(TORXKontekst* kontekst, const TORXNaglowekWydruku& naglowek,
                          const TORXKolumnyWydruku& kolumny, const TORXWierszeListy& wiersze, int cel,
                          bool email = false, TORXPoczta* poczta = nullptr, const TORXZdarzeniaWydruku& zdarzenia = {});

    // The row of the list that printed row n stands for: n within 0 .. size - 1 of the chosen rows (all rows
    // when none are chosen), -1 when there is no row to go to.
    static int WierszListy(int n, int liczbaWierszy, const std::vector<int>* wybrane);
};
