// library/contractors/excise/excise_period_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/date_time.h"

class QDateEdit;
class QFrame;
class QLabel;
class TMDataSet;
class TMEditor;
class TORXKontekst;

// One dated period of an excise group's rates: the day it starts (only for a new period), the rate, and, when
// the group's formula uses them, the percentage of the maximum price and the minimum rate. The dialog edits its
// own copies; its callers take them back on OK. A typed rate outside 0.0001..999999.9999 (a percentage outside
// 0.0001..100) is refused with a message and the previous value stays. A new period on a day the group already
// has is refused at OK and the dialog stays open.
class TFmORXTabelaAkcyzowa : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXTabelaAkcyzowa(QWidget* owner, TORXKontekst* wykazy);

    QLabel* LblOdDaty = nullptr;
    QDateEdit* DtpOdDaty = nullptr;
    QLabel* LblStawkaAkc = nullptr;
    TMEditor* MEdStawkaAkc = nullptr;
    QLabel* LblProcCenyMax = nullptr;
    TMEditor* MEdProcCenyMax = nullptr;
    QLabel* LblMinStawkaAkc = nullptr;
    TMEditor* MEdMinStawkaAkc = nullptr;
    QFrame* Bevel1 = nullptr;

    // The context given (not owned) and the values edited.
    TORXKontekst* Wykazy;
    TDateTime OdDaty = 0;
    long double StawkaAkc = 0;
    long double ProcCenyMax = 0;
    long double MinStawkaAkc = 0;
    // A new period: its day can be chosen and is checked against the existing periods.
    bool Nowy = false;
    bool ProcCenyMaxUzywany = false;
    bool MinStawkaAkcUzywana = false;
    // The group's periods (field OdDaty), not owned; none skips the day check.
    TMDataSet* Okresy = nullptr;

    void PoZmianieKontrolki(QWidget* control) override;
    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    // The value editor whose Enter confirms the dialog: the last one in use.
    TMEditor* OstatniEdytor() const;
    // The value an editor stands for, whether it is in use, and its upper limit; none for another control.
    long double* WartoscEdytora(QWidget* control, bool& uzywany, long double& limit);
    void Potwierdz();
};

// Asks for a new period: its day (in and out), the rate, the minimum rate and the percentage (each in and out;
// those not in use come back as they went in). True when confirmed; on cancel nothing changes.
bool DodajOkresStawekAkcyzowych(TORXKontekst* wykazy, TDateTime& odDaty, long double& stawkaAkc,
                                bool minStawkaUzywana, bool procCenyUzywany, TMDataSet* okresy,
                                long double& minStawkaAkc, long double& procCenyMax);

// Changes the rates of the period of day `odDaty`, whose day stays. True when confirmed.
bool EdytujOkresStawekAkcyzowych(TORXKontekst* wykazy, long double& stawkaAkc, long double& procCenyMax,
                                 bool minStawkaUzywana, bool procCenyUzywany, long double& minStawkaAkc,
                                 TDateTime odDaty);
