// platform/widgets/key_dispatcher.h
#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QWidget;
class TMStatusButton;

// The kinds of focused control that the dialog keys and the status-button bar tell apart.
enum class TMControlKind {
    Other,
    ComboBox,        // a combo box (its list may be dropped down)
    DateTimePicker,  // a date or time edit (its calendar may be dropped down)
    Grid,            // a grid that is neither a text nor a data grid: the value editor
    DataGrid,        // a text grid or a data grid
    Menu,            // the library's menu control: Tab and the side arrows go to the bar
    Memo,            // a multi-line text
    FilterEdit,      // the library's filter edit
    TreeView,
};

// What the focused control lets the bar's buttons do, for one button: leave (PrevCtrl/NextCtrl may move the
// focus out), enter (Enter/CtrlEnter may act), keys-free and may-act (passed to the form's button handler).
struct TMBarKeyFlags {
    bool Leave = true;
    bool Enter = true;
    bool KeysFree = true;
    bool MayAct = true;
};

// A memo takes Enter itself unless this dynamic property of it is false (setProperty(kWantReturnsProperty,
// false)): the bar's Enter button then acts in it.
inline constexpr char kWantReturnsProperty[] = "WantReturns";

// What a form supplies to its key dispatcher.
class TMDialogKeyForm {
public:
    virtual ~TMDialogKeyForm() = default;

    // The kind of a control that only the form knows (the library's menu control, its filter edit); Other lets
    // the dispatcher tell the kind itself.
    virtual TMControlKind DialogKeyControlKind(QWidget* control) const { return TMControlKind::Other; }

    // Hands a key to the form's controls; true when one of them took it. The default offers it to the status-
    // button bars of the form (TMStatusButtonBar::HandleShortCut), whose click event is the form's handler.
    // Errors go to the dispatcher, which shows them.
    virtual bool BroadcastDialogKey(QWidget* form, QKeyCombination key);
};

// The one key dispatcher of a form: an event filter that sees every key pressed in the form (in any control of
// it, embedded forms included) before the control does, and applies the dialog-key rules:
//   - with Alt held the key is the control's;
//   - Ctrl+Tab is swallowed;
//   - Tab, Left and Right go to the form's controls (the bar) only when a menu control has the focus, otherwise
//     they are the control's (Tab moves the focus as usual);
//   - Up and Down go to the form's controls (the bar turns them into PrevCtrl and NextCtrl); a key nobody took
//     goes on to the control;
//   - F2 to F10 go to the form's controls and are used up whether or not one took them;
//   - every other key goes to the form's controls first (the bar's shortcuts) and on to the control when
//     nobody took it.
// Esc and Enter that no control used do not reach the window itself (a dialog window would close on them):
// a window ends only through its own buttons. Errors of the handlers are shown; no exception leaves the filter.
//
// The form creates it with itself; it lives as the form's child. It also serves the form's status-bar click
// handler with the state of the focused control (FlagsFor) and the focus moves (MoveFocus).
class TMKeyDispatcher : public QObject {
    Q_OBJECT
public:
    TMKeyDispatcher(QWidget* form, TMDialogKeyForm* handler);
    ~TMKeyDispatcher() override;

    QWidget* GetForm() const { return form_; }

    // The control of the form that holds the focus, as the dialog rules see it: the grid whose cell editor has
    // it, the combo box or spin box whose inner line has it, otherwise the focus widget itself. None when the
    // focus is not in the form.
    QWidget* FocusedControl() const;
    TMControlKind KindOf(QWidget* control) const;

    // What the focused control (none: no control focused) lets the button do. For a grid, leave is true for
    // PrevCtrl on its first row, NextCtrl on its last row, and both when it has no rows; the form may still
    // withdraw it.
    TMBarKeyFlags FlagsFor(QWidget* control, const TMStatusButton& button) const;
    TMBarKeyFlags FlagsFor(const TMStatusButton& button) const { return FlagsFor(FocusedControl(), button); }

    // Whether a memo keeps an arrow key for itself: a line break before the caret (backward) or at or after it
    // (forward).
    static bool MemoHasLineBreak(QWidget* memo, bool forward);

    // Moves the focus to the next (previous) control of the form that takes it by Tab, passing over the focused
    // control's own parts; with no control focused, to the first (last) one. True when the focus moved.
    bool MoveFocus(bool forward);

    // Applies the rules to a key pressed in the form; true when the key is used up. The filter calls it; tests
    // and forms may too.
    bool DispatchKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Broadcast(QKeyCombination key);

    QPointer<QWidget> form_;
    TMDialogKeyForm* handler_;
    // The key event last dispatched, to tell its passing up to the parents from a new key.
    const QEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    int lastKey_ = 0;
    QPointer<QWidget> lastReceiver_;
};
