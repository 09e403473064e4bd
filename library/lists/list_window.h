// library/lists/list_window.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/integer_sets.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QFrame;
class QMenu;
class QSplitter;
class QTimer;
class TMAdvFilterPanel;
class TMHeader;
class TMSection;
class TMTextGrid;
class TORXPoczta;
class TORXKontekst;
class TORXListaDanychKolumnyTabeli;
class TORXListaKolumnTabeli;
class TORXDaneKolumnyTabeli;
struct TORXWartoscKolumny;
class TORXWykLadWTle_Abstrakcyjny;
class TORXWykLadWTle_RekDlaDrukEksp;
class TORXWykLadWTle_Filtr;

// The one window of every background-loaded list. The list owns the settings, columns, filters, marks and
// workers; the window shows what the workers delivered so far and drives the list from a 100 ms timer in the
// user-interface thread (the workers never touch it). Its commands ask the list whether they are offered.
class TFmORXWykLadWTleOkno : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXWykLadWTleOkno(QWidget* owner, TORXWykLadWTle_Abstrakcyjny* list);
    ~TFmORXWykLadWTleOkno() override;

    // --- controls
    QWidget* PanGora = nullptr;
    QWidget* PanFiltryKontekstowe = nullptr;
    TMAdvFilterPanel* FiltPan = nullptr;
    TMAdvFilterPanel* FiltTools = nullptr;
    QFrame* BvGora = nullptr;
    QWidget* PanDol = nullptr;
    QWidget* PanSrodek = nullptr;
    QWidget* PanDrzewko = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* PanTabela = nullptr;
    TMHeader* HdTabela = nullptr;
    TMTextGrid* GrTabela = nullptr;
    TMTextGrid* GrSumy = nullptr;
    QTimer* TimerWykLadWTle = nullptr;
    QMenu* PopMen = nullptr;
    QAction* PMISzczegoly = nullptr;
    QAction* PMIDodaj = nullptr;
    QAction* PMIKlonuj = nullptr;
    QAction* PMIUsun = nullptr;
    QAction* PMIPrzywroc = nullptr;
    QAction* PMIKopiujTekstKomorki = nullptr;
    QMenu* PopMenDrukuj = nullptr;
    QAction* PMIDrukuj[7] = {};  // by print kind 0..6

    // --- operations
    void PrzygotujOkno();
    // Shows the window modally; true for OK or no choice (noChoice then set).
    bool PokazModalnie(bool& noChoice);
    void ZapiszUkladOkna();
    void OdswiezWiersze(int row);
    TORXKontekst* PobierzKontekst() const;

    // --- hooks
    virtual bool CzyFokusWPaneluBocznym(QWidget* control);
    virtual void OdswiezWykaz(bool refreshFilters);
    virtual void UstawMenuPodreczne(int row, int columnId);

    // --- overrides of the dialog form
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    // --- filter panel
    void PrzebudujPanelFiltrow(bool refreshFilters, bool withoutStatusRefresh);
    void DopasujPanelGorny();
    // The panel button of the first text filter (number 9999); -1 none.
    int ZnajdzPrzyciskKontekstowy() const;
    void PokazOknoFiltrowWykLad();
    void FiltPanFilterButtonClick(int index);
    void FiltPanFilterButtonClose(int index);
    void FiltPanFilterButtonEdit(int index, int notification, QString& text);
    int FiltPanGetNextFilterEditOnKey(int index, int key);
    // A character typed into the grid (Ctrl+V: the clipboard) goes to the text filter; true when taken.
    bool GrTabelaKeyPress(const QString& typed, bool paste);

    // --- print and export
    bool CzyDrukowanieMozliwe(bool forEnabling);
    void PokazMenuWydruku(TMStatusButton* button);
    // Kinds 0..6 (template, printer, Excel, text file, OpenOffice, PDF by e-mail, spreadsheet by e-mail). A
    // refusal ends with the silent abort.
    void DrukujLubEksportuj(int kind);

    // --- timer and events (the tests drive them directly)
    void TimerWykLadWTleTimer();
    void HdTabelaSectionClick(TMSection& section, Qt::MouseButton button);
    void FormShow();
    void FormClose();

    // --- state (read by the tests and the filter panel)
    TORXWykLadWTle_Abstrakcyjny* const Lista;
    bool PierwszePokazanie = true;
    bool PodpowiedzCtrlPokazana = false;
    std::int64_t CzasEdycjiFiltra = 0;  // the list clock at the last filter-text edit, 0 none pending
    std::int64_t CzasZmianyZaznaczenia = 0;
    bool IndeksWczytany = false;
    int WierszeWTytule = 0;
    int PopupIdSklepu = -1;
    int PopupId = -1;
    bool PopupUsuniety = false;
    QString PopupTekstKomorki;
    int SzukaneIdSklepu = -1;
    int SzukaneId = -1;

    // Picture indexes of the sort pictures: digits 0..9, then ascending and descending.
    static constexpr int kObrazekRosnaco = 10;
    static constexpr int kObrazekMalejaco = 11;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void FormCloseQuery(bool& canClose) override;
    void done(int result) override;

private:
    int idKolumnyWGridzie(int col) const;
    void zbudujSekcje();
    void wczytajUklad();
    TORXWykLadWTle_Filtr* filtrPrzycisku(int index) const;
    void zapiszFiltr(int filterIndex);
    void przewinNaglowekDoSortowania();
    bool jestBiezacyWiersz() const;
    bool jedenBiezacyWiersz() const;
    void wybraneWiersze(TMacSetOfIntegers& rows) const;
    bool edycjaFiltra() const;
    void aktywujWiersz(int row, bool details);
    void kliknijPrzycisk(const char* name);
    void znajdzId();
    void sortujWgNumeru(int number);
    void klawiszTabeli(int& key, Qt::KeyboardModifiers modifiers);
    void kliknietoKomorke(int col, int row, bool doubleClick, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                          const QPoint& position);
    void zaznaczenieCheckBoxem(int row, bool state);
    void akcjaMenu(int which);
    void opiszKolumnyWydruku(TORXListaDanychKolumnyTabeli& fields, TORXListaKolumnTabeli& columns);
    void powiazPoleWydruku(TORXDaneKolumnyTabeli& field);
    int pobierzWierszWydruku(int n);
    void pobierzWartoscPolaWydruku(const TORXDaneKolumnyTabeli& field, TORXWartoscKolumny& value);
    void tyknij();

    std::unique_ptr<TORXPoczta> poczta_;
    std::unique_ptr<TMacSetOfIntegers> wierszeDoWydruku_;
    std::unique_ptr<TORXWykLadWTle_RekDlaDrukEksp> rekord_;
    // The bound fields of a printout: data field name -> row cursor binding (column id).
    std::vector<std::pair<QString, int>> powiazania_;
    // The text of the last error a tick showed: the same failure repeating every 100 ms is shown once.
    QString ostatniBladTyku_;
};
