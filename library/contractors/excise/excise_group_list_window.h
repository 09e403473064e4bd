// library/contractors/excise/excise_group_list_window.h
#pragma once

#include "library/base/forms/plain_list_window.h"

class TDmORXListaGrupAkcyzowych;

// The excise groups in the plain list window: browsed, chosen one or several at a time, added and deleted with
// right 1 (a delete asks first, No being the default). Cloning and restoring are not offered. The id and the two
// unit columns are hidden at first.
class TFmORXWykazGrupAkcyzowych : public TFmORXWykazZwykly {
    Q_OBJECT
public:
    TFmORXWykazGrupAkcyzowych(QWidget* owner, int tryb, TDmORXListaGrupAkcyzowych* lista);

    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("GrupyAkcyzowe"); }
    bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) override;
    // The caption by mode, with the number of groups once the list is loaded.
    void UstawKolumny(bool poOdswiezeniu) override;
    bool CzyDodawanieDostepne() override { return true; }
    bool CzyMoznaDodac() override;
    bool CzyUsuwanieDostepne() override { return true; }
    bool CzyMoznaUsunac() override;
    bool Usun() override;

private:
    bool CzyMaPrawoEdycji() const;
};
