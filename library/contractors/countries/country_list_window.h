// library/contractors/countries/country_list_window.h
#pragma once

#include "library/base/forms/plain_list_window.h"

class QComboBox;
class QLabel;
class QWidget;
class TDmORXListaKrajow;

// The countries in the plain list window: browsed, chosen one or several at a time, added, deleted and restored
// with right 1 on an editable list (each change asks first, No being the default). A status filter above the
// grid (F6) shows the active, the deleted or all countries; deleted rows carry the deleted-element picture.
class TFmORXWykazKrajow : public TFmORXWykazZwykly {
    Q_OBJECT
public:
    TFmORXWykazKrajow(QWidget* owner, bool edytowalny, int tryb, TDmORXListaKrajow* lista);

    QWidget* Panel1 = nullptr;
    QLabel* LblFiltrAktywni1 = nullptr;
    QLabel* LblFiltrAktywni2 = nullptr;
    QComboBox* CbFiltrAktywni = nullptr;

    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Kraje"); }
    bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) override;
    // The caption by mode, with the number of countries once the list is loaded.
    void UstawKolumny(bool poOdswiezeniu) override;
    bool CzyDodawanieDostepne() override { return edytowalny_; }
    bool CzyMoznaDodac() override;
    bool CzyUsuwanieDostepne() override { return edytowalny_; }
    bool CzyMoznaUsunac() override;
    bool Usun() override;
    bool CzyPrzywracanieDostepne() override { return true; }
    bool CzyMoznaPrzywrocic() override;
    bool Przywroc() override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void ZapiszKontrolke(QWidget* control) override;

private:
    bool CzyMaPrawoEdycji() const;

    TDmORXListaKrajow* kraje_;
    const bool edytowalny_;
};
