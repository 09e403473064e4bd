// library/base/forms/root_form.h
#pragma once

#include "platform/widgets/key_dispatcher.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <functional>
#include <vector>

class TMacListOfIntegers;
class TMEditor;
class TMRegistry;
class TMStatusButton;
class TMStatusButtonBar;

// A speed button: a flat button whose click handler a form may also run by itself, showing the button pressed
// (KliknijPrzycisk); the handler reports through Tag whether it did its work.
class TORXSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TORXSpeedButton(QWidget* parent = nullptr);

    std::function<void()> OnClick;
    int Tag = 0;
};

// The root of every window of the library. It carries what all windows share:
//
//  - The control-change protocol. When the user leaves a control (or clicks a check box, picks from a list) the
//    form moves the control's value into its data (ZapiszKontrolke), then shows the data again in the control
//    and in what depends on it (PoZmianieKontrolki) and refreshes the window's state (OdswiezStan). A value the
//    data refuses is reported by throwing from ZapiszKontrolke: the form refills the control from the data,
//    puts the focus back into it and shows the error. While a value is being moved, change events that this
//    causes (a message box, a focus move, another control refilled) are ignored.
//  - Embedded forms: a form may sit inside another one (a panel of a card). The hooks that concern one control
//    go to the embedded form that holds it; the status-bar hooks go to the visible embedded forms; state
//    refreshes go up to the window.
//  - The dialog keys, through the form's key dispatcher (function keys and arrows to the status-button bar).
//  - Placement: position, size and a list of small integer settings stored per user in the registry.
//
// A form ends with a modal result (modal_result.h): SetModalResult asks CloseQuery and closes the window when it
// agrees; the close box ends with mrCancel the same way. No exception leaves an event handler of a form: errors
// are shown where the event arrives.
class TFmORXWDBase : public QDialog, public TMDialogKeyForm {
    Q_OBJECT
public:
    explicit TFmORXWDBase(QWidget* owner = nullptr);
    ~TFmORXWDBase() override;

    // --- hooks -----------------------------------------------------------------------------------------------
    // Refreshes the window's state display. The base passes it to the window that holds this form.
    virtual void OdswiezStan();
    // The focus is about to leave a grid at its edge (PrevCtrl on its first row, NextCtrl on its last); clearing
    // `leave` keeps it in the grid. The base passes it to the embedded form that holds the grid.
    virtual void ObsluzCofniecie(bool& leave, QWidget* grid, bool forward);
    // Lets the form move the focus itself for PrevCtrl/NextCtrl; true when it did. The base passes it on.
    virtual bool ObsluzNawigacje(QWidget* control, bool forward);
    // Moves the value of every control into the data (before a save). A failing control is shown and focused and
    // the error goes to the caller.
    virtual void OdswiezTekstyEdytorow();
    // Fills every control from the data, then refreshes the state.
    virtual void OdswiezKontrolki();
    // After the placement was read (written): the form's own settings under the same key path (from the hive's
    // top; the registry has no key open). The base does nothing.
    virtual void WczytajUstawieniaZRejestru(TMRegistry& registry, const QString& keyPath);
    virtual void ZapiszUstawieniaWRejestrze(TMRegistry& registry, const QString& keyPath);
    // The text a value editor shows: for editing (display false) or for display. Arrives holding the editor's
    // own text. The base passes it to the embedded form that holds the control.
    virtual void PobierzTekstKontrolki(QString& text, QWidget* control, bool display);
    // Moves the control's value into the data; throws to refuse it. The base passes it on.
    virtual void ZapiszKontrolke(QWidget* control);
    // Enter (or Ctrl+Enter) on the control; clearing goToNext keeps the focus where it is. The base passes it on.
    virtual void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl);
    // Shows the data in the control and in the controls that depend on it, with their enabled states. The base
    // passes it on.
    virtual void PoZmianieKontrolki(QWidget* control);
    // Sets the texts, visibility and enabled states of the bar's buttons. The base asks the visible embedded
    // forms.
    virtual void UstawPasekStanu(TMStatusButtonBar* bar);
    // A bar button was pressed; true when the form handled it. mayAct is false while the focused control is in a
    // state in which the button must not act (a list dropped down, a grid cell being edited). The base offers it
    // to the visible embedded forms in tab order; the first that handles it wins.
    virtual bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct);

    // While the bar is blocked (as many blocks as unblocks not yet made), none of its buttons acts. The root
    // passes these to the window's form; a window without a bar is never blocked.
    virtual void BlokujPasekStanu();
    virtual void OdblokujPasekStanu();
    virtual bool CzyPasekStanuZablokowany();

    // --- event handlers (never throw) ------------------------------------------------------------------------
    // The control's value changed or the user left it.
    void ZmianaKontrolki(QObject* sender);
    // Value editors: the accepted text, and the texts for editing and for display. MEditorAcceptText throws to
    // refuse the text (the editor shows the error and the data's value).
    void MEditorAcceptText(QObject* sender, const QString& text);
    void MEditorGetEditText(QObject* sender, QString& text);
    void MEditorGetText(QObject* sender, QString& text);

    // Binds a control's change events to ZmianaKontrolki: leaving it (edits, spin boxes, date edits, memos and
    // editable lists), clicking it (check boxes and radio buttons) and picking from it (lists). Typing into an
    // edit refreshes the window's state (OdswiezStan), as does every move of the focus inside the window.
    void PodlaczKontrolke(QWidget* control);
    // Binds a value editor's text events to the MEditor handlers.
    void PodlaczEdytor(TMEditor* editor);

    // --- operations ------------------------------------------------------------------------------------------
    // Puts the form inside `parent` as one of its controls.
    void Osadz(QWidget* parent);
    // The window's form when this one is embedded in another form, otherwise none.
    TFmORXWDBase* FormularzNadrzedny() const;
    // The embedded form nearest to this one on the way up from the control, none when the control sits on this
    // form itself.
    TFmORXWDBase* ZnajdzFormularzKontrolki(QWidget* control) const;
    // The control of the window that holds the focus (a grid for its cell editor), or none.
    QWidget* PobierzAktywnaKontrolke() const;
    // Brings the control into view (the tab pages on its way become current) and gives it the focus. Nothing
    // is focused when a page on the way is hidden.
    void PokazKontrolke(QWidget* control);
    // Moves the focus to the next (previous) control of the window in tab order.
    void PrzejdzDoKontrolki(bool forward);
    // Shows the button pressed for a moment and runs its click handler; false for none, a disabled button or
    // one without a handler, otherwise whether the handler set the button's Tag.
    bool KliknijPrzycisk(TORXSpeedButton* button);
    // Moves the focused control's value into the data before an action; errors go to the caller.
    void ZatwierdzAktywnaKontrolke();

    // Restores the placement stored under "SOFTWARE\KALDOR\ORXWin\" + key (with the small settings into
    // `params`); true when a stored position or maximised state was found.
    bool WczytajPolozenieOkna(const QString& key, TMacListOfIntegers* params);
    void ZapiszPolozenieOkna(const QString& key, const TMacListOfIntegers* params);

    // Sizeable windows keep their size; the others keep the size of their layout and store only their position.
    bool GetSizeable() const { return sizeable_; }
    void SetSizeable(bool sizeable);

    // The library does no scaling of its own (the platform scales): never true.
    bool CzySkalowanie() const { return false; }
    bool GetZmianaWToku() const { return zmianaWToku_; }
    bool GetOdswiezanieTekstow() const { return odswiezanieTekstow_; }

    // --- modal showing ---------------------------------------------------------------------------------------
    // Shows the form modally; the modal result.
    virtual int ShowModal();
    // Ends the modal showing with this result when CloseQuery agrees (mrNone does nothing).
    void SetModalResult(int modalResult);
    // The result the form ended with (mrNone while it runs).
    int GetModalResult() const { return modalResult_; }

    // The dispatcher of the form's dialog keys.
    TMKeyDispatcher* KeyDispatcher() const { return dispatcher_; }

protected:
    // Whether the window may close now; the base asks FormCloseQuery.
    virtual bool CloseQuery();
    // The window's own check before it closes; the base lets it close.
    virtual void FormCloseQuery(bool& canClose);

    // The form's windowed controls in tab order (the parts of composite controls, labels and status bars left
    // out), embedded forms' controls included.
    std::vector<QWidget*> KontrolkiWKolejnosci() const;

    // The visible embedded forms whose nearest enclosing form is this one, in tab order.
    std::vector<TFmORXWDBase*> FormularzeOsadzone() const;

    void done(int result) override;
    void changeEvent(QEvent* event) override;

    bool zmianaWToku_ = false;
    bool odswiezanieTekstow_ = false;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    void RefocusAndShow(QWidget* control, std::exception_ptr error);

    TMKeyDispatcher* dispatcher_;
    bool sizeable_ = true;
    int modalResult_ = 0;
    std::vector<QPointer<QWidget>> exitControls_;  // controls whose leaving is a change
};
