// library/common/filters/context_filter_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/base/modules/context_filter.h"

#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class TDmORXListaElementow;
class TFmORXFiltryKontekstowe;

// One filter of the dialog: the searched text, or one or two number conditions, and the columns it looks at.
// It edits a working copy of the list's filter, so that cancelling the dialog leaves the list as it was; the copy
// is a member and goes with the frame.
class TFmORXFiltrKontekstowy : public TFmORXWDBase {
    Q_OBJECT
public:
    TFmORXFiltrKontekstowy(QWidget* owner, TFmORXFiltryKontekstowe* dialog, int rodzaj,
                           const TORXPolaFiltrowane* polaTekstowe, const TORXPolaFiltrowane* polaLiczbowe,
                           const TORXFiltrKontekstowy* zrodlo);
    ~TFmORXFiltrKontekstowy() override;

    TORXFiltrKontekstowy Filtr;

    QLabel* LblTekst = nullptr;
    QLineEdit* EdTekst = nullptr;
    QLabel* LblLiczby = nullptr;
    QComboBox* CbOperator1 = nullptr;
    QLabel* LblOd = nullptr;
    QLineEdit* EdWartosc1 = nullptr;
    QComboBox* CbLub = nullptr;
    QComboBox* CbOperator2 = nullptr;
    QLabel* LblDo = nullptr;
    QLineEdit* EdWartosc2 = nullptr;
    QLabel* LblKolumny = nullptr;
    QLabel* LblWybraneKolumny = nullptr;
    QToolButton* SbGdzie = nullptr;

    // Shows the controls of the filter's kind and option; the focus moves to the first editor when it stood on a
    // control now hidden, or when asked.
    void UstawWidoczneKontrolki(bool fokusNaPierwszy);
    QWidget* PierwszyEdytor() const;
    QWidget* OstatniEdytor() const;
    bool CzyMaFokus() const;
    // The kind and columns through the drop-down under the column row; true when the user applied.
    bool WybierzKolumny();
    // Places the controls for the frame's width and fixes its height.
    void UlozPoziomo(int szerokosc);

    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;

private:
    bool rozszerzone() const;
    bool odswiezanieTekstow() const;
    void zapiszWartosc(QLineEdit* edit, int& op, long double& value, int defaultOperator, int chosenOperator);
    void pokazWartosc(QLineEdit* edit, int op, long double value);

    TFmORXFiltryKontekstowe* dialog_;
};

// "Filtrowanie listy": the context filters of a list, one frame each, stacked in a scroll box.
class TFmORXFiltryKontekstowe : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmORXFiltryKontekstowe(TDmORXListaElementow* lista);
    ~TFmORXFiltryKontekstowe() override;

    TDmORXListaElementow* Lista;
    QScrollArea* SbRamki = nullptr;
    std::vector<TFmORXFiltrKontekstowy*> Ramki;
    // The editor whose caret goes to the end of its text instead of selecting it, once.
    QLineEdit* EdytorNaKoniec = nullptr;

    // A new frame at the end for the filter (none: a new filter with the list's defaults); none when the list has
    // no filterable column.
    TFmORXFiltrKontekstowy* DodajRamke(const TORXFiltrKontekstowy* zrodlo);
    void Uloz(bool zmienRozmiar);
    TFmORXFiltrKontekstowy* RamkaZFokusem() const;
    // Removes the frame holding the focus, asking first when its filter has content; false when the user kept it.
    bool UsunRamke(TFmORXFiltrKontekstowy* ramka);
    void ZapomnijRamke(TFmORXFiltrKontekstowy* ramka);

    void OdswiezStan() override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* tresc_ = nullptr;
    bool ukladanie_ = false;
};

// Opens the dialog for the list (see TORXEdytorFiltrowKontekstowych); on OK the list's filters are replaced by the
// frames that have content. True when confirmed.
bool PokazFiltryKontekstowe(TDmORXListaElementow* lista, const QString& klucz, const QString& pole,
                            const QString& tekstStartowy, int indeksFiltra);

// Makes the list modules open this dialog for their context filters.
void ZarejestrujFiltryKontekstowe();
