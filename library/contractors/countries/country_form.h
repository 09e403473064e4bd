// library/contractors/countries/country_form.h
#pragma once

#include "library/base/forms/element_form.h"

class QLabel;
class QLineEdit;
class TDmORXKraj;
class TMHeader;
class TMTextGrid;
class TORXSpeedButton;

// The card of one country: name, code, the basic currency chosen from the currency list, the flag picture and
// the country's VAT rates in a one-column grid. The grid edits the rates in place: the "<nowa>" row adds a rate,
// a cleared row removes its rate, a changed row replaces it, and a rate the country has already is refused with
// a message; after each change the row of the new rate becomes current. Everything goes into the record; only
// its save writes. Editing needs right 1 and an editable record.
class TFmORXFormularzKraju : public TFmORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzKraju(QWidget* owner, TDmORXKraj* kraj);

    QLabel* LblNazwa = nullptr;
    QLineEdit* EdNazwa = nullptr;
    QLabel* LblKod = nullptr;
    QLineEdit* EdKod = nullptr;
    QLabel* LblWaluta = nullptr;
    QLineEdit* EdWaluta = nullptr;
    TORXSpeedButton* SbWaluta = nullptr;
    TORXSpeedButton* SbZdjecie = nullptr;
    QLabel* LblZdjecie = nullptr;
    QWidget* PanDolny = nullptr;
    QLabel* LblStawki = nullptr;
    QWidget* PanStawki = nullptr;
    TMHeader* HdStawki = nullptr;
    TMTextGrid* GrStawki = nullptr;

    bool CzyMoznaZapisac() override;
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Kraj"); }
    void PobierzNazwyIkon(QString& main, QString& overlay) override;
    void PokazElement() override;
    void UstawIkone() override;
    QLabel* PobierzObrazek() override;
    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    void SbWalutaClick();
    void SbZdjecieClick();
    // The rate grid's events.
    void GrStawkiGetText(int col, int row, QString& text);
    void GrStawkiGetEditText(int col, int row, QString& text);
    void GrStawkiGetEditStyle(int col, int row, int& style, bool& allowEdit);
    void GrStawkiAcceptText(int col, int row, const QString& text);
    // Whether the flag picture may be chosen: the card may save and the head office does not impose the flags.
    bool CzyMoznaZmienicFlage();

private:
    // The grid's row count: the rates, and the "<nowa>" row when the card may save.
    void PokazStawki();
    // Makes the row current once the events of the present change are done.
    void WybierzWierszPozniej(int row);
    // The display name of the country's currency: empty for none, "???" when it cannot be read.
    QString NazwaWaluty();

    TDmORXKraj* kraj_;
    // The head office's lock of the flags: unknown until first asked.
    int blokadaFlag_ = -1;
};
