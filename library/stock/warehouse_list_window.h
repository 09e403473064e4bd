// library/stock/warehouse_list_window.h
#pragma once

#include "library/base/forms/plain_list_window.h"

class TDmORXListaMagazynow;

// The warehouses in the plain list window: browsed, added, edited and deleted (with right 1), chosen one or
// several at a time. The id column is hidden at first; typing searches while the list is sorted by name.
class TFmORXWykazMagazynow : public TFmORXWykazZwykly {
    Q_OBJECT
public:
    TFmORXWykazMagazynow(QWidget* owner, int tryb, TDmORXListaMagazynow* lista);

    void PobierzNazweKlucza(QString& key) override;
    bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) override;
    // The caption by mode, with the number of warehouses once the list is loaded.
    void UstawKolumny(bool poOdswiezeniu) override;
    bool CzyDodawanieDostepne() override { return true; }
    bool CzyMoznaDodac() override;
    bool CzyUsuwanieDostepne() override { return true; }
    bool CzyMoznaUsunac() override;
    // Asks first (No is the default); deletes on Yes.
    bool Usun() override;
    bool CzyMoznaSzukacWKolumnie(const QString& pole) override;
    bool PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz) override;

private:
    bool CzyMaPrawoEdycji() const;
};
