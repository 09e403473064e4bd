// library/contractors/currencies/currency_form.h
#pragma once

#include "library/base/forms/element_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QWidget;
class TDmORXWaluta;
class TMDataGrid;
class TMEditor;
class TMHeader;

// The card of one currency: its identity and flags (right 1), its sale and purchase rates in both directions
// (right 42) with their default spreads (right 1), and its rate history, where the rate entry dialog adds or
// changes one side's rate of a day. Rates and spreads of the default currency are 1 and 0 and cannot be typed.
class TFmORXFormularzWaluty : public TFmORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzWaluty(QWidget* owner, TDmORXWaluta* waluta);
    ~TFmORXFormularzWaluty() override;

    // The code of the default (domestic) currency, read once when the card is made.
    QString KodWalutyKrajowej = QStringLiteral("PLN");

    QWidget* PanOgolne = nullptr;
    QLabel* LblNazwa = nullptr;
    QLineEdit* EdNazwa = nullptr;
    QLabel* LblKod = nullptr;
    QLineEdit* EdKod = nullptr;
    QLabel* LblSkrot1 = nullptr;
    QLineEdit* EdSkrot1 = nullptr;
    QLabel* LblSkrot100 = nullptr;
    QLineEdit* EdSkrot100 = nullptr;
    QCheckBox* CbDomyslna = nullptr;
    QCheckBox* CbReszta = nullptr;
    QCheckBox* CbDlaZakupu = nullptr;
    QCheckBox* CbDlaSprzedazy = nullptr;
    QCheckBox* CbImportKursuZakupu = nullptr;
    QCheckBox* CbImportKursuSprzedazy = nullptr;
    QCheckBox* CbUkryjNaTILLAN = nullptr;
    QLabel* LblSprzedaz = nullptr;
    QLabel* LblKurs = nullptr;
    TMEditor* MEdPLN = nullptr;
    QLabel* LblPLN = nullptr;
    QLabel* Lbl1PLN = nullptr;
    TMEditor* MEdEUR = nullptr;
    QLabel* LblEUR = nullptr;
    QLabel* LblSpread = nullptr;
    TMEditor* MEdSpread = nullptr;
    QLabel* LblZakupy = nullptr;
    QLabel* LblKursZak = nullptr;
    TMEditor* MEdPLNZak = nullptr;
    QLabel* LblPLNZak = nullptr;
    QLabel* Lbl1PLNZak = nullptr;
    TMEditor* MEdEURZak = nullptr;
    QLabel* LblEURZak = nullptr;
    QLabel* LblSpreadZak = nullptr;
    TMEditor* MEdSpreadZak = nullptr;
    QWidget* PanKursy = nullptr;
    TMHeader* HdCeny = nullptr;
    TMDataGrid* GrKursy = nullptr;
    QWidget* PanOpisy = nullptr;
    QLabel* LblNrTabeliZak = nullptr;
    QLineEdit* MEdNrTabeliZak = nullptr;
    QLabel* LblNrTabeli = nullptr;
    QLineEdit* MEdNrTabeli = nullptr;
    QMenu* PopMen = nullptr;
    QAction* PMIKursZak = nullptr;
    QAction* PMIKursSp = nullptr;

    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void OdswiezStan() override;
    bool CzyPorzucicZmiany() override;
    void SprawdzPrzedZapisem() override;
    bool CzyMoznaZapisac() override;
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Waluta"); }
    void PobierzNazwyIkon(QString& main, QString& overlay) override;
    void PokazElement() override;
    int ShowModal() override;

    void PMIKursZakClick();
    void PMIKursSpClick();

private:
    bool Prawo1() const;
    bool Prawo42() const;
    // Opens the rate entry for the side and shows the rates again after OK.
    void EdytujKurs(bool sprzedaz);
    void OdswiezKursy();
    void OdswiezEdytor(TMEditor* editor, bool tylkoOdczyt);
    // The inverse rate typed: the rate changes only when the typed inverse differs from the shown one.
    void ZapiszOdwrotnosc(TMEditor* editor, bool sprzedaz);

    TDmORXWaluta* waluta_;
};
