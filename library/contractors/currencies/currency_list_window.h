// library/contractors/currencies/currency_list_window.h
#pragma once

#include "library/base/forms/plain_list_window.h"

#include <memory>

class QComboBox;
class QLabel;
class TDmORXListaWalut;
class TORXFiltrAktywnosciWykazu;

// The currencies in the plain list window: browsed, chosen one or several at a time, added, edited, deleted and
// restored (with right 1), with the choice of active, deleted or all currencies (F6).
class TFmORXWykazWalut : public TFmORXWykazZwykly {
    Q_OBJECT
public:
    TFmORXWykazWalut(QWidget* owner, int tryb, TDmORXListaWalut* lista);
    ~TFmORXWykazWalut() override;

    QLabel* LblFiltrAktywne1 = nullptr;
    QLabel* LblFiltrAktywne2 = nullptr;
    // Items 0, 1, 2: active, deleted, all currencies.
    QComboBox* CbFiltrAktywne = nullptr;

    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Waluty"); }
    bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) override;
    // The caption by mode, with the number of currencies once the list is loaded.
    void UstawKolumny(bool poOdswiezeniu) override;
    bool CzyDodawanieDostepne() override { return true; }
    bool CzyMoznaDodac() override;
    bool CzyUsuwanieDostepne() override { return true; }
    bool CzyMoznaUsunac() override;
    bool Usun() override;
    bool CzyPrzywracanieDostepne() override { return true; }
    bool CzyMoznaPrzywrocic() override;
    bool Przywroc() override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void ZapiszKontrolke(QWidget* control) override;

private:
    bool CzyMaPrawoEdycji() const;
    // The current row is an active currency.
    bool CzyBiezacyAktywny() const;

    TDmORXListaWalut* waluty_;
    std::unique_ptr<TORXFiltrAktywnosciWykazu> filtr_;
};
