// library/base/dialogs/date_range_dialog.h
#pragma once

#include "library/base/dialogs/date_range_presets.h"
#include "library/base/forms/dialog_form.h"

#include <QRadioButton>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class TMEditor;

// A preset's radio button: taking the focus (by Tab, an arrow or the dialog's own move) selects it and reports
// that as a click, so moving through the column of presets changes the preset at once. The focus coming back
// with the window does not.
class TORXRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// The choice of a document list's date range: eight presets, one a row with its Ctrl+letter key and its
// parameter, and the switch that also shows documents dated after today. The dialog edits a working copy
// (Ustawienia): OK hands it back, Esc drops it, "Zapisz jako domyślny" stores it at once as the user's default
// for the list and leaves the dialog open. The two payment rows are there only when the caller offers them.
class TFmORXZakresDat : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXZakresDat(QWidget* owner, bool zPlatnosciami, const QString& klucz, const TORXUstawieniaZakresuDat& preset);
    ~TFmORXZakresDat() override;

    QLabel* LblWybor = nullptr;
    QLabel* LblWszystkie = nullptr;
    TORXRadioButton* RbWszystkie = nullptr;
    QLabel* LblWczorajszy = nullptr;
    TORXRadioButton* RbWczorajszy = nullptr;
    QLabel* LblDzisiaj = nullptr;
    TORXRadioButton* RbDzisiaj = nullptr;
    QLabel* LblOstatnieDni = nullptr;
    TORXRadioButton* RbOstatnieDni = nullptr;
    TMEditor* MEdIleDni = nullptr;
    QLabel* LblOstatnichDni = nullptr;
    QLabel* LblOdDaty = nullptr;
    TORXRadioButton* RbOdDaty = nullptr;
    QDateEdit* DtpOdDaty = nullptr;
    QLabel* LblDoDzisiaj = nullptr;
    QLabel* LblZakres = nullptr;
    TORXRadioButton* RbZakres = nullptr;
    QDateEdit* DtpPoczatek = nullptr;
    QLabel* LblKoniec = nullptr;
    QDateEdit* DtpKoniec = nullptr;
    QLabel* LblPlatneDoTerminu = nullptr;
    TORXRadioButton* RbPlatneDoTerminu = nullptr;
    TMEditor* MEdTermin = nullptr;
    QLabel* LblPlatne = nullptr;
    QLabel* LblPlatneDoDaty = nullptr;
    TORXRadioButton* RbPlatneDoDaty = nullptr;
    QDateEdit* DtpDataPlat = nullptr;
    QFrame* BvPrzyszlosc = nullptr;
    QLabel* LblPrzyszlosc = nullptr;
    QCheckBox* CbPrzyszlosc = nullptr;

    QWidget* OstatniaKontrolka = nullptr;  // the parameter control focused last
    TORXUstawieniaZakresuDat Ustawienia{0};
    QString Klucz;
    bool ZPlatnosciami = false;

    void OdswiezStan() override;
    bool ObsluzNawigacje(QWidget* control, bool forward) override;
    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    void MEdIleDniButtonClick(bool down);
    void MEdTerminButtonClick(bool down);

    // The radio button of the current preset: where the focus starts.
    TORXRadioButton* WybranyPrzycisk() const;

    // Up and Down stay with the number editors and the single date pickers (they step their values); other keys
    // go to the bar as in every dialog.
    bool BroadcastDialogKey(QWidget* form, QKeyCombination key) override;

protected:
    // A key with Alt that no control used reaches the bar here (the dispatcher leaves Alt keys to the controls),
    // so that "Zapisz jako domyślny" answers its Alt+F2.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Wiersz;
    bool CzyParametrowa(QWidget* control) const;
    // The last control of its row: Enter there accepts the dialog.
    bool CzyOstatniaWWierszu(QWidget* control) const;
    // A parameter that is alone in its row: Up and Down step its value instead of moving.
    bool CzyZachowujeStrzalki(QWidget* control) const;
    void UstawDate(QDateEdit* picker, TDateTime date);
    TDateTime DataZ(QDateEdit* picker) const;
    void PrzestawLiczbe(TMEditor* editor, std::int32_t& value, int step);

    std::vector<Wiersz> wiersze_;
};

// Lets the user edit the preset; true when the user accepted (the preset then holds the edited values, its kind
// unchanged). `klucz` names the list: the placement is kept under "Okna\" + klucz and the default the user may
// store under the list's key (TORXUstawieniaZakresuDat::ZapiszWRejestrze).
bool WybierzZakresDat(TORXUstawieniaZakresuDat& preset, const QString& klucz, bool zPlatnosciami);

// Makes the presets' Wybierz open this dialog. Programs with windows call it once at start-up.
void ZarejestrujOknoZakresuDat();
