// library/base/dialogs/page_range_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

class QLabel;
class QLineEdit;

// Which pages of a document to print or export, and for a printout how many copies. Pages are counted from 0
// and shown from 1; every change keeps 0 <= OdStrony <= DoStrony <= LiczbaStron - 1, and the copies stay in
// 1..100 once the field is committed. Text that is no whole number keeps the value it replaced.
class TFmORXPageRange : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXPageRange(QWidget* owner, int liczbaKopii, bool eksport, int liczbaStron, int doStrony, int odStrony);

    QLabel* LblOdStrony = nullptr;
    QLineEdit* EdOdStrony = nullptr;
    QLabel* LblDoStrony = nullptr;
    QLineEdit* EdDoStrony = nullptr;
    QLabel* LblIleKopii = nullptr;
    QLineEdit* EdIleKopii = nullptr;

    int OdStrony = 0;
    int DoStrony = 0;
    int LiczbaStron = 1;
    int LiczbaKopii = 1;
    bool Eksport = false;

    void UstawOdStrony(int page);
    void UstawDoStrony(int page);
    void UstawLiczbeKopii(int count);

    void ZapiszKontrolke(QWidget* control) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    // The field on which Enter confirms: the last page of an export, the copies of a printout.
    QLineEdit* OstatniePole() const;
};

// Asks for the pages (from 0) and, unless exporting, the copies. True when the user confirmed with OK; only then
// are the three values written back.
bool PodajZakresStron(int& odStrony, int& doStrony, int liczbaStron, int& liczbaKopii, bool eksport);
