// library/lists/filters_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/lists/list_filters.h"

#include <QStringList>

class QMenu;
class QScrollArea;
class TORXWykLadWTle_Abstrakcyjny;

// The dialog in which the user edits a background list's filters on a working copy: which filters stand in the
// window, in which order, with which values and shortcuts. "Zastosuj" hands the copy back to the list,
// "Rezygnacja" leaves the list exactly as it was. Each filter shows itself through its frame, stacked in SBox.
class TFmORXWykLadWTleFiltry : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXWykLadWTleFiltry(QWidget* owner, int initialFilter, int initialParameter, TORXWykLadWTle_Abstrakcyjny* list);
    ~TFmORXWykLadWTleFiltry() override;

    QScrollArea* SBox = nullptr;
    QWidget* SBoxContents = nullptr;

    TORXWykLadWTle_Abstrakcyjny* const Lista;
    QStringList TekstySkrotow;
    bool PierwszePokazanie = true;
    const int FiltrPoczatkowy;
    const int ParametrPoczatkowy;
    TORXWykLadWTle_ListaFiltrow Dostepne;
    TORXWykLadWTle_ListaFiltrow Robocze;
    QMenu* MenuFiltrow = nullptr;

    // Called by the frames.
    int IndeksRamki(const QWidget* frame) const;
    bool PrzesunFiltr(int index, bool down);
    bool UsunFiltrNr(int index);

    int DodajFiltrWgId(int filterId);
    void WczytajFiltryListy();
    void PrzywrocDomyslneFiltry();
    void ZastosujFiltry();
    void UlozRamki(bool onlyAfterResize);
    int IndeksAktywnego() const;
    void WybierzFiltr(int index, bool open, bool ignoreCurrent, int parameter);
    int ZbudujMenuFiltrow();

    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int ostatniaSzerokosc_ = -1;
    int ostatniaWysokosc_ = -1;
};

// The filters keys a filter may take in the list window (the list's WypelnijSkrotyFiltrow).
void WypelnijSkrotyFiltrow(QStringList& keys);

// Runs the dialog for the list; true when the user applied the filters.
bool PokazOknoFiltrow(TORXWykLadWTle_Abstrakcyjny* list, int initialFilter, int initialParameter);
