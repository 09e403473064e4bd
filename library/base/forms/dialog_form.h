// library/base/forms/dialog_form.h
#pragma once

#include "library/base/forms/root_form.h"

#include <QKeyCombination>
#include <QString>

#include <vector>

class TMStatusButton;
class TMStatusButtonBar;

// A button a dialog puts on its bar.
struct TORXPrzyciskPaska {
    QString Name;
    QString Text;
    QKeyCombination ShortCut = QKeyCombination(Qt::Key_unknown);
    bool Visible = true;
};

// The base of nearly every window of the library: a root form with the status-button bar in its lowest strip.
// The bar holds four hidden buttons that act through their keys: PrevCtrl (Up) and NextCtrl (Down) move between
// the controls, Enter and CtrlEnter confirm the focused control. Derived dialogs add their own buttons (OK,
// Anuluj...) and handle them in KliknietoPrzyciskPaska; whether a key acts depends on the focused control (a
// memo keeps its arrows and Enter, a grid its rows, a dropped-down list every key).
//
// Shown modally, the dialog registers with the automatic logout, which may close it (with mrCancel, without the
// window's own questions); while a logout runs the dialog is not shown at all.
class TFmORXWDDlgBase : public TFmORXWDBase {
    Q_OBJECT
public:
    explicit TFmORXWDDlgBase(QWidget* owner = nullptr);

    // The bar (a child of the dialog).
    TMStatusButtonBar* StatBar = nullptr;
    // The area above the bar that holds the dialog's own controls.
    QWidget* ClientArea() const { return clientArea_; }

    // Whether ShowModal registers the window with the automatic logout. Base true.
    virtual bool CzyObslugiwacAutoWylogowanie();
    // Whether the window is closed when an automatic logout runs. Base true.
    virtual bool CzyZamknacPrzyAutoWylogowaniu();
    // Closes the window for the logout: base mrCancel; true.
    virtual bool AnulujPrzyAutoWylogowaniu();
    // No automatic logout is running.
    bool CzyBezAutoWylogowania();

    int ShowModal() override;
    // Resets the navigation buttons (enabled, hidden), then UstawPasekStanu and UstawPrzyciskiDialogu with the
    // bar.
    void OdswiezStan() override;
    // The dialog's own buttons, set after the embedded forms had theirs. Base nothing.
    virtual void UstawPrzyciskiDialogu(TMStatusButtonBar* bar);

    // A counter: blocks need not be balanced, and an unblock without a block leaves the bar unblocked.
    void BlokujPasekStanu() override { ++blokady_; }
    void OdblokujPasekStanu() override { --blokady_; }
    bool CzyPasekStanuZablokowany() override { return blokady_ > 0; }

    // The bar's click handler: navigation, Enter, and every other button to KliknietoPrzyciskPaska. Errors go to
    // the bar, which shows them.
    void StatBarButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);

protected:
    // The dialog with these buttons on the bar before the navigation buttons.
    TFmORXWDDlgBase(QWidget* owner, const std::vector<TORXPrzyciskPaska>& firstButtons);

    bool CloseQuery() override;

private:
    QWidget* clientArea_ = nullptr;
    int blokady_ = 0;
};
