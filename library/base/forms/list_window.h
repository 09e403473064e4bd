// library/base/forms/list_window.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/base/modules/module_windows.h"
#include "platform/foundation/integer_sets.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class TDmORXElement;
class TDmORXListaElementow;
class TORXKolumnyWydruku;
class TORXPoczta;
class TFmORXProgress;
class TORXKontekst;

// A status-bar button whose text the language may replace, and the key of its text.
struct TORXTekstPrzycisku {
    const char* Przycisk;
    const char* Klucz;
};

// What a filter button of the filter panel shows.
struct TORXInfoFiltra {
    QString Caption;
    QString Detail;
    QString Hint;
    bool Shown = false;
};

// A strip of buttons, one per filter of a list, each with a small close button. The panel asks its owner what
// each button shows (index 0, 1, ... until an index is not shown) whenever it is told to arrange its buttons, and
// reports clicks on a button (close false) or on its close button (close true).
class TORXPanelFiltrow : public QWidget {
    Q_OBJECT
public:
    explicit TORXPanelFiltrow(QWidget* parent = nullptr);

    std::function<bool(int index, TORXInfoFiltra& info)> OnGetFilterInfo;
    std::function<void(int index, bool close)> OnFilterClick;
    QString CloseHint;

    // Rebuilds the buttons from OnGetFilterInfo and lays them out in rows across the panel's width.
    void AdjustFilterButtons();
    // The height the arranged buttons need (0 with none).
    int NeedsHeightForFilterButtons() const;
    int FilterButtonCount() const { return static_cast<int>(buttons_.size()); }
    // The button of filter `index` and its close button; none out of range.
    QToolButton* FilterButton(int index) const;
    QToolButton* CloseButton(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    struct Pair {
        QToolButton* button;
        QToolButton* close;
    };
    std::vector<Pair> buttons_;
    int neededHeight_ = 0;
};

// The window in which a list module's rows are browsed and chosen from, in one of the modes 0..6:
//   0 browse; 1 choose one; 2 choose one with a search text ("Wszystko" ends without a choice);
//   3 choose by the query's bookmarks; 4 as 3 with "all" and "none"; 5 choose several (id pairs);
//   6 show the marked pairs without changing them.
// The window ends with mrOk (a choice), mrCancel or mrBrakWyboru (no choice, or "all"). It holds no grid: the
// derived windows show the rows in the client area (ObszarListy) and call WybierzWiersz and PokazMenuPodreczne.
//
// Work on the list runs under a busy counter with owners: the user-interface thread is owner 0; a background
// thread of a derived window takes the counter under a number of its own without waiting and skips its pass when
// the list is busy. A refresh runs the list's query in the worker of the progress window and keeps the row the
// user stood on, the marks and the fixed pairs.
//
// Details, add, clone, delete and restore go through the list module's hooks. A row of a shop's copy (second id
// 0 or more) is shown through the list's WczytajBiezacy, view only, and is never deleted or restored here.
class TFmORXWykazElementow : public TFmORXWDDlgBase, public IORXOknoWykazu {
    Q_OBJECT
public:
    TFmORXWykazElementow(QWidget* owner, TDmORXListaElementow* lista, int tryb);
    ~TFmORXWykazElementow() override;

    // --- controls ----------------------------------------------------------------------------------------------
    QWidget* PanFiltry = nullptr;              // the filter controls of derived windows
    QWidget* PanFiltryKontekstowe = nullptr;   // follows the height of its filter buttons
    QFrame* BvFiltryKontekstowe = nullptr;
    TORXPanelFiltrow* FPFiltryKontekstowe = nullptr;
    QMenu* PopMen = nullptr;
    QAction* PMISzczegoly = nullptr;
    QAction* PMIDodaj = nullptr;
    QAction* PMIUsun = nullptr;
    QAction* PMIPrzywroc = nullptr;
    QAction* KopiujWartoscKomorki = nullptr;
    // The print menu of the Drukuj button.
    QMenu* PopMenDrukuj = nullptr;
    QAction* PMIDrukujNaDrukarce = nullptr;
    QAction* PMIDrukujDoExcel = nullptr;
    QAction* PMIDrukujDoPliku = nullptr;
    QAction* PMIDrukujDoOpenOffice = nullptr;
    QAction* PMIDrukujWgSzablonu = nullptr;
    QAction* PMIDrukujEksportPdfNaEmail = nullptr;
    QAction* PMIDrukujEksportXlsNaEmail = nullptr;
    // Where derived windows put their grid.
    QWidget* ObszarListy() const { return obszarListy_; }

    // --- fields ------------------------------------------------------------------------------------------------
    // Modes 5 and 6: OK may accept an empty set of marks.
    bool PustyWyborDozwolony = false;
    // Pairs that keep their state through refreshes and marking; none until first needed.
    std::unique_ptr<TMacSetOfCoords> StaleZaznaczone;
    std::unique_ptr<TMacSetOfCoords> StaleOdznaczone;
    // The marked (second id, id) pairs of modes 5 and 6.
    TMacSetOfCoords Zaznaczone{200};
    // The list shown; not owned (the list makes and frees the window).
    TDmORXListaElementow* Lista;
    const int Tryb;
    // The cell text the row menu copies; derived grid windows fill it when the menu opens over a cell.
    QString WartoscKomorki;

    // --- IORXOknoWykazu ---------------------------------------------------------------------------------------
    void SetPustyWyborDozwolony(bool dozwolony) override { PustyWyborDozwolony = dozwolony; }
    TMacSetOfCoords& GetZaznaczone() override { return Zaznaczone; }
    void UstawStaleZaznaczenia(const TMacSetOfCoords* stale, const TMacSetOfCoords* zaznaczone) override;
    void PrzywrocStaleZaznaczenia() override;
    bool CzyZaznaczanieDozwolone() override;
    void Przygotuj(bool full) override;
    void UstawTekstWszystko(const QString& text) override;
    int ShowModal() override;
    void ZapiszUstawieniaOkna() override;

    // --- hooks -------------------------------------------------------------------------------------------------
    // Before every user action (and by derived windows). Base nothing.
    virtual void PrzedAkcja(bool reset);
    // The add or clone goes on to the new element's form when true. Base true.
    virtual bool PrzedDodaniem(TDmORXElement* element);
    // After an element was added or cloned and saved. Base nothing.
    virtual void PoDodaniu(TDmORXElement* element);
    // The shortcut texts of Szczegoly and OK (which of them Enter presses).
    virtual void UstawSkrotyPaska();
    // The refresh work; runs in the progress window's worker.
    virtual void OdswiezListe(TFmORXProgress& okno);
    virtual void WczytajPolozenie(const QString& key);
    virtual void ZapiszPolozenie(const QString& key);
    // The chosen search fields of the list's two filterable-field lists.
    virtual void WczytajOpcjeSzukania(const QString& key);
    virtual void ZapiszOpcjeSzukania(const QString& key);
    virtual bool CzyBiezacyZaznaczony();
    // Activates a row (Enter, double click): details, OK or marking, by mode.
    virtual void WybierzWiersz(int row, bool details);
    virtual void UstawMenuPodreczne(bool naWierszu);
    // The list's registry key name ("GrupyTowarowe").
    virtual void PobierzNazweKlucza(QString& key) = 0;
    // Picture names of the current row; asked twice by grid windows (second false, then true).
    virtual bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) = 0;
    // Sets the caption: during the refresh (false) and after it (true).
    virtual void UstawKolumny(bool poOdswiezeniu) = 0;
    virtual bool CzyOdswiezycPrzyPokazaniu();
    virtual bool CzyWybrano();
    virtual bool CzyDozwolonyBrakWyboru();
    virtual bool CzyMoznaWybracWszystko();
    virtual void PobierzOpisSzczegolow(bool zAkceleratorem, QString& text);
    virtual bool CzyMoznaPokazacSzczegoly();
    // Shows the row's element; true asks for a refresh.
    virtual bool PokazSzczegoly();
    virtual bool CzyDodawanieDostepne();
    virtual bool CzyKlonowanieDostepne();
    virtual bool CzyMoznaDodac();
    virtual bool CzyMoznaKlonowac();
    virtual bool Dodaj();
    virtual bool Klonuj();
    virtual bool CzyUsuwanieDostepne();
    virtual bool CzyMoznaUsunac();
    virtual bool Usun();
    virtual bool CzyPrzywracanieDostepne();
    virtual bool CzyMoznaPrzywrocic();
    virtual bool Przywroc();
    virtual void PrzyZamknieciuOkna();
    // Fits the context filter panel to its buttons; only in the user-interface thread.
    virtual void DopasujPanelFiltrow();
    // Printing: the button shows when CzyDrukowanieDostepne (the list has a template print, or the window a
    // print header) and acts when CzyMoznaDrukowac; Drukuj drops the print menu down from the button.
    virtual bool CzyDrukowanieDostepne();
    virtual bool CzyMoznaDrukowac();
    virtual void Drukuj();
    // What the list can be printed to (base all): printer, spreadsheet, spreadsheet by e-mail, template, PDF by
    // e-mail, OpenOffice, text file.
    virtual void PobierzOpcjeWydruku(bool& drukarka, bool& arkusz, bool& arkuszEmail, bool& szablon, bool& pdfEmail,
                                     bool& openOffice, bool& plikTekstowy);
    // The print's title, subtitle and file key; false (the base) offers no table print.
    virtual bool PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz);
    // The printed columns and how their values are read; none (the base) declines a table print. Grid windows
    // build them from their header over the list's query.
    virtual std::unique_ptr<TORXKolumnyWydruku> KolumnyWydruku();
    // Around every print that got past its first check, also a declined one: derived windows pause and resume
    // their background work here. Base nothing.
    virtual void PrzedWydrukiem();
    virtual void PoWydruku();
    // Prints or exports the list (target: cwDrukarka .. cwArkuszEmail; `szablon` runs the list's template
    // print instead); the name of the file written (spreadsheet and PDF targets). A decline ends with the
    // silent abort; nothing happens when CzyMoznaDrukowac is false.
    QString DrukujEksportuj(bool szablon, int cel);
    // The e-mail exports: the file (cwPdf or cwArkuszEmail) goes to a contractor the user picks.
    void WyslijEmailem(int cel);
    // Sets the print menu's items and drops it down under the button (or at the cursor without one).
    void PokazMenuDrukowania(TMStatusButton* button);
    virtual void ZaznaczWszystkie();
    virtual void OdznaczWszystkie();
    virtual void OdwrocZaznaczenie();
    virtual void ZaznaczBiezacy(bool on);
    virtual void ZaznaczTylkoBiezacy();
    // Gates every row action. Base true.
    virtual bool CzyEdycjaDozwolona();
    virtual void PrzywrocFokus();
    // The row the refresh will return to, told before the query runs.
    virtual void UstawPowrot(int drugieId, int id);
    // A row number 0 or more makes the refresh return to that row. Base -1.
    virtual int PobierzPozycjePowrotu();
    // Refreshes the list under the progress window, keeping row and marks.
    virtual void Odswiez(bool full);
    virtual bool CzyJedenZaznaczony();
    virtual void PoZmianieZaznaczenia(bool repaint);
    // The row menu at (x, y) (window coordinates) over `row` (-1 none).
    virtual void PokazMenuPodreczne(int row, int x, int y);

    // --- overrides of the dialog form --------------------------------------------------------------------------
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    // --- operations ------------------------------------------------------------------------------------------
    // Whether the pair is fixed, and its fixed state.
    bool CzyStaleZaznaczenie(int drugieId, int id, bool& state) const;
    TORXKontekst* PobierzWykazy() const;
    // The busy counter. A grant to the owner that holds it nests; another owner waits (`wait`) or is refused.
    bool RozpocznijOperacje(bool wait, int owner);
    // Gives back one count of `owner`. When the list becomes free the filter panel is fitted, in the
    // user-interface thread whichever thread gives the count back.
    void ZakonczOperacje(int owner);
    bool CzyTrwaOperacja() const;
    // Replaces the texts of the bar's buttons named in the table (those the bar has) by the language's texts of
    // the section, each button's current text being the default.
    void UstawTekstyPrzyciskow(const QString& sekcja, std::initializer_list<TORXTekstPrzycisku> teksty);
    // The same for the buttons every list window keys alike: PrevCtrl .. Del under "StatBarButtons1Text_00001"
    // .. "StatBarButtons1Text_00010"; Enter and Kontekst keep their design texts.
    void UstawTekstyWspolnychPrzyciskow(const QString& sekcja);

    // --- handlers (never throw) ------------------------------------------------------------------------------
    void PMISzczegolyClick();
    void PMIDodajClick();
    void PMIUsunClick();
    void PMIPrzywrocClick();
    void KopiujWartoscKomorkiClick();
    void PMIDrukujNaDrukarceClick();
    void PMIDrukujDoExcelClick();
    void PMIDrukujDoPlikuClick();
    void PMIDrukujDoOpenOfficeClick();
    void PMIDrukujWgSzablonuClick();
    void PMIDrukujEksportPdfNaEmailClick();
    void PMIDrukujEksportXlsNaEmailClick();
    // Refuses closing while the mail program's message window is open.
    void FormCloseQuery(bool& canClose) override;
    bool FPFiltryKontekstoweGetFilterInfo(int index, TORXInfoFiltra& info);
    void FPFiltryKontekstoweFilterClick(int index, bool close);

protected:
    void done(int result) override;

private:
    void WrocNaDodany(TDmORXElement* element);
    // Runs `work` holding the busy counter as owner 0 (waiting for another owner), giving it back on every path.
    template <class Work>
    auto PodLicznikiem(Work work);
    // The registry key of the window: "Wykazy\" + the list's key name.
    QString KluczOkna();
    // The current row's pair; false when no row is current or its id is NULL.
    bool ParaBiezacego(int& drugieId, int& id);
    bool CzyWierszBiezacy();
    // The current row belongs to a shop's copy.
    bool CzyWierszKopii();
    // Runs an action of a handler: the action, then a refresh when it asks for one; errors are shown.
    void WykonajAkcje(const std::function<bool()>& akcja);
    bool EdytujFiltry(bool wgPolaSortowania, int indeks);
    // Walks every row inside the scroll-update bracket; marking operations.
    void PrzejdzWiersze(const std::function<void(int drugieId, int id)>& krok);
    void UstawPrzycisk(TMStatusButtonBar* bar, const char* name, bool enabled, bool visible);
    // Gives the count back and reports a failure of the panel fitting instead of throwing (cleanup paths).
    void ZakonczOperacjeBezWyjatku(int owner) noexcept;
    QString Wydrukuj(bool szablon, int cel, bool email);
    // Runs a print of a menu item; a decline ends it silently, failures are shown.
    void WykonajWydruk(const std::function<void()>& wydruk);

    QWidget* obszarListy_ = nullptr;
    mutable std::mutex sekcjaZajetosci_;
    int licznikZajetosci_ = 0;
    int wlascicielZajetosci_ = 0;
    QString podpisOdswiezania_;
    std::unique_ptr<TORXPoczta> poczta_;  // made at the first e-mail export  // the caption the refresh shows in its progress window
};
