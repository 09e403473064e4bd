// library/users/roles/role_form.h
#pragma once

#include "library/base/forms/element_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDmORXRola;

// The card of one role: its name and whether it is the default role of its kind. Editing needs right 1 and is
// closed for roles of a kind the head office imposes on this shop; the record's save checks the name.
class TFmORXFormularzRoli : public TFmORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzRoli(QWidget* owner, TDmORXRola* rola);

    QLabel* LblNazwa = nullptr;
    QLineEdit* EdNazwa = nullptr;
    QCheckBox* CbDomyslna = nullptr;
    // 0 not asked yet, 1 the head office imposes roles of this kind, -1 it does not.
    int StanNarzucenia = 0;

    TDmORXRola* PobierzRole() const { return rola_; }
    // Asked once per card.
    bool CzyRolaNarzucona();

    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    // A new role gets its built-in companions before the save's transaction opens.
    void SprawdzPrzedZapisem() override;
    bool CzyMoznaZapisac() override;
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("Rola"); }
    void PobierzNazwyIkon(QString& main, QString& overlay) override;
    void PokazElement() override;

private:
    bool CzyEdycja();

    TDmORXRola* rola_;
};
