// library/users/roles/role_list_window.h
#pragma once

#include "library/base/forms/plain_list_window.h"

#include <memory>

class QComboBox;
class QLabel;
class TDmORXListaRol;
class TORXFiltrAktywnosciWykazu;

// The roles of one kind in the plain list window, with the choice of active, deleted or all roles (F6). Adding
// (user roles only) and deleting need right 1, restoring right 294; roles the head office imposes on this shop
// are neither opened, added, deleted nor restored here. The built-in roles (ids up to 8) are never deleted, and a
// role is not restored while an active role of its kind has its name.
class TFmORXWykazRol : public TFmORXWykazZwykly {
    Q_OBJECT
public:
    TFmORXWykazRol(QWidget* owner, int tryb, TDmORXListaRol* lista);
    ~TFmORXWykazRol() override;

    QLabel* LblFiltrAktywni1 = nullptr;
    QLabel* LblFiltrAktywni2 = nullptr;
    // Items 0, 1, 2: active, deleted, all roles.
    QComboBox* CbFiltrAktywni = nullptr;

    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Role"); }
    bool PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) override;
    void UstawKolumny(bool poOdswiezeniu) override;
    bool CzyMoznaPokazacSzczegoly() override;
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
    bool Prawo(int prawo) const;

    TDmORXListaRol* role_;
    std::unique_ptr<TORXFiltrAktywnosciWykazu> filtr_;
};
