// library/contractors/excise/excise_group_form.h
#pragma once

#include "library/base/forms/element_form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class TDmORXGrupaAkcyzowa;
class TMEditor;
class TMHeader;
class TMTextGrid;

// The card of one excise group: code, name, units with the conversion factor, formula kind, additional
// parameter and CN prefixes above, and the group's rate periods in a grid below, added, changed and removed
// through the period dialog (Ins, Enter, Del on the grid, or its menu). Everything goes into the record and its
// period data set; only the record's save writes. Editing needs right 1 and a group not imposed by the head
// office; otherwise every control is disabled. The save is refused while a period lacks a rate its formula
// kind needs.
class TFmORXFormularzGrupyAkcyzowej : public TFmORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzGrupyAkcyzowej(QWidget* owner, TDmORXGrupaAkcyzowa* grupa);

    QWidget* PanOgolne = nullptr;
    QLabel* LblNazwa = nullptr;
    QLineEdit* EdNazwa = nullptr;
    QLabel* LblKod = nullptr;
    QLineEdit* EdKod = nullptr;
    QLabel* LblAkcJM = nullptr;
    QLineEdit* EdAkcJM = nullptr;
    QLabel* LblDodJM = nullptr;
    QLineEdit* EdDodJM = nullptr;
    QLabel* LblIleDodJMWAkcJM1 = nullptr;
    TMEditor* MEdIleDodJMWAkcJM = nullptr;
    QLabel* LblIleDodJMWAkcJM2 = nullptr;
    QLabel* LblWzor = nullptr;
    QComboBox* CbWzor = nullptr;
    QLabel* LblSklad = nullptr;
    QComboBox* CbSklad = nullptr;
    QLabel* LblPrefiksyCN = nullptr;
    QLineEdit* EdPrefiksyCN = nullptr;
    QLabel* LblTabele = nullptr;
    QWidget* PanTabele = nullptr;
    TMHeader* HdTabele = nullptr;
    TMTextGrid* GrTabele = nullptr;
    QMenu* PopMen = nullptr;
    QAction* PMIEdytuj = nullptr;
    QAction* PMIDodaj = nullptr;
    QAction* PMIUsun = nullptr;

    TDmORXGrupaAkcyzowa* PobierzGrupe() const { return grupa_; }

    bool CzyMoznaZapisac() override;
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("GrupaAkcyzowa"); }
    void PobierzNazwyIkon(QString& main, QString& overlay) override { main = QStringLiteral("Waluta"); }
    void PokazElement() override;
    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void OdswiezTekstyEdytorow() override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void SprawdzPrzedZapisem() override;

    // The period actions of the grid's menu; each does nothing when the card cannot be edited or (edit, remove)
    // when no period is current.
    void PMIEdytujClick();
    void PMIDodajClick();
    void PMIUsunClick();
    // The grid's menu at a point of the grid, its items enabled for the current period.
    void PokazMenuTabel(const QPoint& pozycja);

private:
    // The grid's current row is a period.
    bool CzyBiezacyOkres();
    // The text of a cell: date, rate, or the rates the formula kind uses.
    QString TekstKomorki(int col, int row);
    void PokazTabele();

    TDmORXGrupaAkcyzowa* grupa_;
};
