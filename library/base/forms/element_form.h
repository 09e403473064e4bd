// library/base/forms/element_form.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/base/modules/module_windows.h"

#include <QString>

class QLabel;
class TDmORXElement;
class TMacListOfIntegers;
class TORXKontekst;

// The base of every record's edit form (card): a dialog over one element module, shown by the module for
// editing (PokazFormularz) or for viewing only (Podglad). It gives every card one way to save:
//   OK (F2)             save and close ("Zapis i wyjście"; in view-only mode "OK": check and close, no save);
//   Zastosuj (Shift+F2) save and stay, for cards that offer it (CzyMoznaZastosowac);
//   Anuluj (Esc)        leave without saving ("Wyjście bez zapisu"; after a Zastosuj it ends with mrOk).
// A save runs in a transaction of the context's connection that the form starts only when none is open, and
// commits or rolls back only its own. Errors of a save are shown, the controls are refilled from the element and
// the window stays open. The element's icon is drawn in the window's corner; the placement and the card's own
// settings are stored per user under "Formularze\" + the card's key.
//
// Everything that depends on the kind of record comes from the derived card through the hooks: the rights test,
// the settings key, the icon, the caption, the checks before saving and what is saved besides the element; the
// controls map to the element's fields through ZapiszKontrolke and PoZmianieKontrolki. The form never frees the
// element module.
class TFmORXFormularzElementu : public TFmORXWDDlgBase, public IORXFormularzElementu {
    Q_OBJECT
public:
    TFmORXFormularzElementu(QWidget* owner, TDmORXElement* element);
    ~TFmORXFormularzElementu() override;

    // The element's icon, in the window's top-left corner.
    QLabel* Image = nullptr;
    // A save through this form has succeeded; never cleared. With it, Anuluj ends with mrOk.
    bool Zapisano = false;
    // The element edited (not owned) and its context.
    TDmORXElement* Element = nullptr;
    TORXKontekst* Wykazy = nullptr;
    // The element was a new record when the form was made; fixed for the form's life, also after a Zastosuj
    // made it a loaded record.
    const bool BylNowy;
    // View-only mode, set by the element module before the form is prepared.
    bool TylkoPodglad = false;
    // OK asks "Czy na pewno zapisać?" before it saves.
    bool PytajOZapis = true;

    // Where the card puts its controls: right of the icon.
    QWidget* ControlsArea() const { return controlsArea_; }

    // --- hooks -----------------------------------------------------------------------------------------------
    // Draws the element's icon.
    virtual void UstawIkone();
    // The user leaves while the element holds unsaved changes; true lets them go. Base true.
    virtual bool CzyPorzucicZmiany();
    // The checks before a save; throws to refuse. Base nothing.
    virtual void SprawdzPrzedZapisem();
    // Saves the element (its Zapisz), then PoZapisieElementu; inside the save's transaction.
    virtual void ZapiszElement(bool bylNowy);
    // Writes what the card keeps besides the element, inside the save's transaction. Base nothing.
    virtual void PoZapisieElementu(bool bylNowy);
    // After the commit. Errors are shown; the save stands. Base nothing.
    virtual void PoZatwierdzeniu(bool bylNowy);
    // Whether the user may save this record (enables OK and Zastosuj and guards both).
    virtual bool CzyMoznaZapisac() = 0;
    // The card's settings key ("Bank").
    virtual void PobierzNazweKlucza(QString& key) = 0;
    // The picture control of the icon; none draws no icon. Base Image.
    virtual QLabel* PobierzObrazek();
    // The names of the main and overlay pictures; both arrive empty.
    virtual void PobierzNazwyIkon(QString& main, QString& overlay) = 0;
    // Shows what the per-control refresh does not cover, above all the caption.
    virtual void PokazElement() = 0;
    // The card's small integer settings, stored with the placement. Base nothing.
    virtual void ZapiszParametry(TMacListOfIntegers* params);
    virtual void WczytajParametry(TMacListOfIntegers* params);
    // Whether the card offers Zastosuj; `zmieniony` arrives as the element's CzyZmieniony and decides, as the hook
    // leaves it, whether Zastosuj is enabled. Base false.
    virtual bool CzyMoznaZastosowac(bool& zmieniony);
    // Whether the control holds a typed value not yet in the element. Base false.
    virtual bool ObsluzPoleEdycji(QWidget* control);
    // The last check before the window closes; false keeps it open. Base true.
    virtual bool CzyMoznaZamknac(bool zatwierdzony, bool bylNowy);
    // Reloads the element after Zastosuj.
    virtual void WczytajPonownie();
    // The card's own settings under the relative key "Formularze\" + the card's key. Base nothing.
    virtual void ZapiszUstawienia(const QString& key);
    virtual void WczytajUstawienia(const QString& key);

    // --- as the element module shows it ----------------------------------------------------------------------
    void SetTylkoPodglad(bool tylkoPodglad) override;
    void WczytajUstawieniaFormularza() override;
    // Every control from the element, the state, the icon and the caption.
    void OdswiezKontrolki() override;
    // Asked in edit mode before the form is shown. Base true.
    bool CzyMoznaPokazac() override;
    int ShowModal() override;
    void ZapiszUstawieniaFormularza() override;
    bool CzyZapisano() const override { return Zapisano; }

    void UstawZapisano();

    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    bool NacisnietoOK(bool mayAct);
    bool NacisnietoZastosuj(bool mayAct);
    bool NacisnietoAnuluj(bool mayAct);
    bool PotwierdzZapis(const QString& key);
    void ZapiszWTransakcji(bool bylNowy);
    void PoZatwierdzeniuPokazujacBledy(bool bylNowy);
    void OdswiezPoBledzie();
    QString KluczUstawien();

    QWidget* controlsArea_ = nullptr;
};
