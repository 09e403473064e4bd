// library/base/forms/plain_list_window.h
#pragma once

#include "library/base/forms/list_window.h"
#include "library/base/search/incremental_search.h"
#include "platform/widgets/grids.h"

#include <QString>

class QTimer;
class TMCustomGrid;
class TMDataGrid;
class TMHeader;
class TMSection;
class TMTextGrid;

// The plain list window: the list's query in one data grid under a column header. Over the list window it adds
// sorting (a click on a column title, Ctrl+1 .. Ctrl+9 and Ctrl+0), a search strip in which text typed into the
// grid searches the sorted column (or, by the common option, opens the context filter), marking by the keypad's
// keys and by check boxes in the marking modes, the column layout and sort stored per list, the column dialog
// (Kolumny) and the print columns taken from the header.
//
// Derived windows give the header its sections in their constructor, and the key name, pictures and caption.
class TFmORXWykazZwykly : public TFmORXWykazElementow {
    Q_OBJECT
public:
    TFmORXWykazZwykly(QWidget* owner, TDmORXListaElementow* lista, int tryb);
    ~TFmORXWykazZwykly() override;

    // --- controls ----------------------------------------------------------------------------------------------
    TMHeader* Header = nullptr;
    TMTextGrid* GrZnajdz = nullptr;  // the search strip, one row
    TMDataGrid* GrDane = nullptr;
    QTimer* TimerKasowaniePrzeszukiwarki = nullptr;

    // --- fields ------------------------------------------------------------------------------------------------
    int KolumnaSzukania = -1;  // grid column in which typing searches; -1 none
    QString TekstSzukania;
    qint64 CzasOstatniegoZnaku = 0;  // milliseconds since the epoch
    qint64 CzasZmianyZaznaczenia = 0;
    bool KursorWidoczny = false;
    bool WTrakcieSzukania = false;  // a search moves the grid: its cell change must not clear the search
    bool ZnakiPomijaneGotowe = false;
    QString PoprzedniePoleSortowania;
    TORXZnakiPomijane ZnakiPomijane{};
    QWidget* OstatniaSiatka = nullptr;

    // --- hooks -------------------------------------------------------------------------------------------------
    // Shows or hides the search strip and repaints it.
    virtual void OdswiezWyszukiwarke();
    // False only when the data grid is the active control, `sprawdzFokus` is set and the grid lacks the focus.
    virtual bool CzySzukanieAktywne(bool sprawdzFokus);
    // The print description of a section (title, alignment, value type); false leaves it out. Base: every section
    // as a display text.
    virtual bool PobierzOpisKolumny(const TMSection& sekcja, QString& tytul, int cel, int& wyrownanie,
                                    int& typWartosci);
    // The same for the section's summary field. Base: none.
    virtual bool PobierzOpisPodsumowania(const TMSection& sekcja, QString& tytul, int cel, int& wyrownanie,
                                         int& typWartosci);
    QWidget* ZapamietajAktywnaSiatke();
    // Whether typing may search the column of this field. Base false.
    virtual bool CzyMoznaSzukacWKolumnie(const QString& pole);
    // The strip hides while there is no search column. Base true.
    virtual bool CzyUkrycWyszukiwarke();
    // The characters the database skips when it sorts (system parameter 57, "-" added for NIP); none compares
    // every character.
    virtual const unsigned char* PobierzZnakiPomijane();
    virtual void PobierzKoloryWiersza(int kolumna, int wiersz, bool zaznaczony, QColor& czcionka, QColor& tlo);
    virtual void UstawObrazki();
    virtual void PoWyborzeKomorki();
    // True: the double click was handled and no row is chosen.
    virtual bool ObsluzPodwojneKlikniecie(int kolumna, int wiersz, bool ctrl);
    virtual bool CzyZapisacWidocznoscKolumny(const QString& sekcja);
    virtual void PoZmianieWSiatce(QWidget* siatka);
    // True makes the window post itself the deferred call of ObsluzOdlozone(parametr).
    virtual bool CzyOdlozycObsluge(int& parametr, QWidget* siatka);
    virtual void ObsluzOdlozone(int parametr);
    virtual void PoNawigacji(QWidget* siatka, int rodzaj, int przed1, int przed2, int po1, int po2);
    virtual void OdswiezWiersz(int wiersz);

    // --- overrides -------------------------------------------------------------------------------------------
    void OdswiezStan() override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void PoZmianieKontrolki(QWidget* control) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void PrzedAkcja(bool reset) override;
    void WczytajPolozenie(const QString& key) override;
    void ZapiszPolozenie(const QString& key) override;
    void PrzyZamknieciuOkna() override;
    std::unique_ptr<TORXKolumnyWydruku> KolumnyWydruku() override;
    void ZaznaczWszystkie() override;
    void OdznaczWszystkie() override;
    void OdwrocZaznaczenie() override;
    void ZaznaczTylkoBiezacy() override;
    bool CzyEdycjaDozwolona() override;
    void PrzywrocFokus() override;
    void Odswiez(bool full) override;
    void PoZmianieZaznaczenia(bool repaint) override;

    // --- handlers ----------------------------------------------------------------------------------------------
    // A click on a column title: sorts by it, or reverses the sort of the sorted column.
    void HeaderSectionClick(TMSection& sekcja, Qt::MouseButton button);
    void TimerKasowaniePrzeszukiwarkiTimer();

protected:
    void showEvent(QShowEvent* event) override;
    // The texts of this window's buttons from the language section, with `dodatkowe` after them.
    void UstawTekstyPrzyciskowWykazu(const QString& sekcja, std::initializer_list<TORXTekstPrzycisku> dodatkowe = {});

private:
    void GrDaneKeyDown(int& key, Qt::KeyboardModifiers shift);
    void GrDaneKeyPress(QChar& key);
    void GrDaneButtonClick(bool stan);
    void GrDaneCheckState(int wiersz, TMCheckState& stan);
    void GrDaneColors(int kolumna, int wiersz, bool zaznaczony, QColor& czcionka, QColor& tlo);
    void GrDaneGraphicNames(int kolumna, int wiersz, TMCellGraphics& obrazki);
    void GrDaneCellClick(int kolumna, int wiersz, const TMCellClick& klik);
    void GrDaneSelectCell(bool wSzukaniu);
    // The cell's text for the row menu's copy: the query's field of the column's section at that row.
    QString TekstKomorki(int kolumna, int wiersz);
    void Szukaj(QChar znak);
    void OdlozJesliTrzeba();
    // Runs `f` with the list moved to `wiersz` inside the query's scroll bracket; the list comes back after.
    template <class F>
    auto NaWierszu(int wiersz, F f);
    bool CzyTrybZaznaczania() const { return Tryb == 5 || Tryb == 6; }
    // The search timeout in milliseconds, from the common option clamped to 1..59 seconds.
    static qint64 LimitSzukania();
};
