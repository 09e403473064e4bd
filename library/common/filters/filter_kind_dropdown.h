// library/common/filters/filter_kind_dropdown.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/base/modules/context_filter.h"

class QListWidget;
class QListWidgetItem;
class QMouseEvent;
class QTimer;

// "Typ i kolumny": chooses whether a filter searches a text or compares numbers, and ticks the columns it looks
// at. Rows: a heading, the two kinds, a heading, then one row per available column of the chosen kind. It works
// on its own copies of the filter's column sets; only Apply hands them back.
//
// It drops down like a menu: while the pointer is outside it, it holds the mouse (checked on every move and every
// 100 ms while shown), so a left click outside applies (when OK may) and a click with another button cancels.
class TFmORXTypIKolumnyFiltraKontekstowego : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXTypIKolumnyFiltraKontekstowego(const TORXFiltrKontekstowy& filtr, TORXPolaFiltrowane* listaTekstowe,
                                         TORXPolaFiltrowane* listaLiczbowe);

    static constexpr int RowKindHeading = 0;
    static constexpr int RowText = 1;
    static constexpr int RowNumber = 2;
    static constexpr int RowColumnsHeading = 3;
    static constexpr int FirstColumnRow = 4;

    int Rodzaj = TORXFiltrKontekstowy::KindText;
    TORXPolaFiltrowane PolaTekstowe;
    TORXPolaFiltrowane PolaLiczbowe;
    QListWidget* Siatka = nullptr;

    TORXPolaFiltrowane& PolaRodzaju() { return Rodzaj == TORXFiltrKontekstowy::KindText ? PolaTekstowe : PolaLiczbowe; }
    bool MoznaZastosowac() const;
    void UstawRodzaj(int rodzaj);
    // Fills the rows from the kind and the choice, keeping the current row.
    void Wypelnij();

    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void klikniety(QListWidgetItem* item);
    void podwojnieKlikniety(QListWidgetItem* item);
    void wszystkie(bool chosen);
    void zastosuj();
    // Holds the mouse while the pointer at `global` is outside, lets it go when inside.
    void sledzMysz(const QPointF& global);
    void kliknietoMysza(QMouseEvent* event);

    TORXPolaFiltrowane* listaTekstowe_;
    TORXPolaFiltrowane* listaLiczbowe_;
    int poprzedniWiersz_ = -1;
    QTimer* myszPozaOknem_;
};

// The drop-down for a frame's filter at the given place and width. True when the user applied: the filter then
// has the chosen kind and columns. Nothing is shown when the filter has no available column.
bool WybierzTypIKolumny(TORXFiltrKontekstowy& filtr, int left, int top, int width, TORXPolaFiltrowane* listaTekstowe,
                        TORXPolaFiltrowane* listaLiczbowe);
