// library/stock/warehouse_form.h
#pragma once

#include "library/base/forms/element_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TDmORXMagazyn;

// The card of one warehouse: its name and, where every sales price is reckoned from the purchase price (system
// parameter 4), which sales price deliveries into it may change. Editing needs right 1; without it the card
// only shows the warehouse. Saving goes through the record, which refuses an empty name (2835) and a name
// another warehouse has (2836); the card then stays open with what was typed.
class TFmORXFormularzMagazynu : public TFmORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzMagazynu(QWidget* owner, TDmORXMagazyn* magazyn);

    QLabel* LblNazwa = nullptr;
    QLineEdit* EdNazwa = nullptr;
    QLabel* LblCenySp = nullptr;
    // Items in the order of the setting: 0 every price, 1 retail, 2 wholesale, 3 night.
    QComboBox* CbCenySp = nullptr;
    // The sales-price choice is shown and saved; fixed when the card is made.
    bool PokazCenySp = false;

    // Shows or hides the sales-price choice and fits the window's height to what is shown.
    void UlozKontrolki();
    TDmORXMagazyn* PobierzMagazyn() const { return magazyn_; }

    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    bool CzyMoznaZapisac() override;
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Magazyn"); }
    void PobierzNazwyIkon(QString& main, QString& overlay) override;
    void PokazElement() override;

private:
    TDmORXMagazyn* magazyn_;
};
