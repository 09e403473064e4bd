// library/base/forms/root_form.cpp
#include "library/base/forms/root_form.h"

#include "library/base/forms/window_placement.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/registry.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/status_button_bar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Clears a flag when the scope ends, however it ends.
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag_;
};

// Controls whose inner parts take the focus on their behalf: the parts are not controls of the form.
bool isComposite(const QWidget* w) {
    return qobject_cast<const TMCustomGrid*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const TMStatusButtonBar*>(w);
}

// An edit left with its caret at the end (after a select-all, or refilled) shows the end of a long text: it
// shows its start instead.
void showStart(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr || edit->hasFocus() || !edit->isEnabled()) return;
    if (edit->cursorPosition() > 0 || edit->hasSelectedText()) {
        edit->setCursorPosition(0);
        edit->deselect();
    }
}

void showError(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

}  // namespace

// ---- TORXSpeedButton ----

TORXSpeedButton::TORXSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            if (OnClick) OnClick();
        });
    });
}

// ---- TFmORXWDBase ----

TFmORXWDBase::TFmORXWDBase(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FmORXWDBase"));
    setWindowTitle(QStringLiteral("FmORXWDBase"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    dispatcher_ = new TMKeyDispatcher(this, this);
    connect(qApp, &QApplication::focusChanged, this, &TFmORXWDBase::FocusChanged);
}

TFmORXWDBase::~TFmORXWDBase() {
    // The controls go after this part of the form: their focus changes must not reach it any more.
    disconnect(qApp, nullptr, this, nullptr);
}

// ---- forwarding hooks ----

void TFmORXWDBase::OdswiezStan() {
    if (TFmORXWDBase* top = FormularzNadrzedny()) top->OdswiezStan();
}

void TFmORXWDBase::ObsluzCofniecie(bool& leave, QWidget* grid, bool forward) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(grid)) form->ObsluzCofniecie(leave, grid, forward);
}

bool TFmORXWDBase::ObsluzNawigacje(QWidget* control, bool forward) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(control)) return form->ObsluzNawigacje(control, forward);
    return false;
}

void TFmORXWDBase::WczytajUstawieniaZRejestru(TMRegistry&, const QString&) {}

void TFmORXWDBase::ZapiszUstawieniaWRejestrze(TMRegistry&, const QString&) {}

void TFmORXWDBase::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(control)) form->PobierzTekstKontrolki(text, control, display);
}

void TFmORXWDBase::ZapiszKontrolke(QWidget* control) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(control)) form->ZapiszKontrolke(control);
}

void TFmORXWDBase::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(control)) form->ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXWDBase::PoZmianieKontrolki(QWidget* control) {
    if (TFmORXWDBase* form = ZnajdzFormularzKontrolki(control)) form->PoZmianieKontrolki(control);
}

void TFmORXWDBase::UstawPasekStanu(TMStatusButtonBar* bar) {
    for (TFmORXWDBase* form : FormularzeOsadzone()) form->UstawPasekStanu(bar);
}

bool TFmORXWDBase::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    for (TFmORXWDBase* form : FormularzeOsadzone())
        if (form->KliknietoPrzyciskPaska(button, keysFree, mayAct)) return true;
    return false;
}

void TFmORXWDBase::BlokujPasekStanu() {
    if (TFmORXWDBase* top = FormularzNadrzedny()) top->BlokujPasekStanu();
}

void TFmORXWDBase::OdblokujPasekStanu() {
    if (TFmORXWDBase* top = FormularzNadrzedny()) top->OdblokujPasekStanu();
}

bool TFmORXWDBase::CzyPasekStanuZablokowany() {
    TFmORXWDBase* top = FormularzNadrzedny();
    return top != nullptr && top->CzyPasekStanuZablokowany();
}

// ---- the control-change protocol ----

void TFmORXWDBase::ZmianaKontrolki(QObject* sender) {
    if (zmianaWToku_ || sender == nullptr) return;
    auto* control = qobject_cast<QWidget*>(sender);
    if (control == nullptr) return;
    zmianaWToku_ = true;
    try {
        showStart(control);
        if (qobject_cast<TMCustomGrid*>(control) == nullptr) ZapiszKontrolke(control);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The data refused the value: the control shows the data again, and the user goes back into it.
        try {
            PoZmianieKontrolki(control);
            OdswiezStan();
        } catch (...) {
            EMException::ShowExceptionNow();
        }
        RefocusAndShow(control, error);
        return;
    }
    try {
        PoZmianieKontrolki(control);
        showStart(control);
        OdswiezStan();
    } catch (...) {
        zmianaWToku_ = false;
        EMException::ShowExceptionNow();
        return;
    }
    zmianaWToku_ = false;
}

void TFmORXWDBase::RefocusAndShow(QWidget* control, std::exception_ptr error) {
    // The change may come from a focus change that is still being delivered: the focus goes back, and the error
    // is shown, once it is over. The guard stays set until then, so the control that the user went to does not
    // count as left when the focus is taken from it.
    QPointer<QWidget> target(control);
    QTimer::singleShot(0, this, [this, target, error] {
        if (target) {
            try {
                PokazKontrolke(target);
            } catch (...) {
            }
        }
        zmianaWToku_ = false;
        showError(error);
    });
}

void TFmORXWDBase::MEditorAcceptText(QObject* sender, const QString& text) {
    if (zmianaWToku_ || sender == nullptr) return;
    auto* editor = qobject_cast<TMEditor*>(sender);
    if (editor == nullptr) return;
    zmianaWToku_ = true;
    try {
        editor->SetText(text);
        ZapiszKontrolke(editor);
    } catch (...) {
        try {
            PoZmianieKontrolki(editor);
            OdswiezStan();
        } catch (...) {
        }
        // The editor shows the error; the focus comes back to it afterwards.
        RefocusAndShow(editor, nullptr);
        throw;
    }
    ClearOnExit clear(zmianaWToku_);
    PoZmianieKontrolki(editor);
    OdswiezStan();
}

void TFmORXWDBase::MEditorGetEditText(QObject* sender, QString& text) {
    if (auto* editor = qobject_cast<TMEditor*>(sender)) PobierzTekstKontrolki(text, editor, false);
}

void TFmORXWDBase::MEditorGetText(QObject* sender, QString& text) {
    if (auto* editor = qobject_cast<TMEditor*>(sender)) PobierzTekstKontrolki(text, editor, true);
}

void TFmORXWDBase::PodlaczKontrolke(QWidget* control) {
    if (control == nullptr) return;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { ZmianaKontrolki(button); });
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] { ZmianaKontrolki(combo); });
        if (!combo->isEditable()) return;
    }
    // What the user types may change what the bar offers (a value typed but not yet in the data).
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!zmianaWToku_) RunGuarded([this] { OdswiezStan(); });
        });
    }
    exitControls_.emplace_back(control);
}

void TFmORXWDBase::PodlaczEdytor(TMEditor* editor) {
    if (editor == nullptr) return;
    editor->OnAcceptText = [this](TMCustomGrid& sender, int, int, const QString& text) {
        MEditorAcceptText(&sender, text);
    };
    editor->OnGetEditText = [this](TMCustomGrid& sender, int, int, QString& text) { MEditorGetEditText(&sender, text); };
    editor->OnGetText = [this](TMCustomGrid& sender, int, int, QString& text) { MEditorGetText(&sender, text); };
}

void TFmORXWDBase::FocusChanged(QWidget* old, QWidget* now) {
    // Only a move of the focus inside the window leaves a control: a message box or another window taking the
    // focus does not.
    if (old == nullptr || now == nullptr || old->window() != window() || now->window() != window()) return;
    QWidget* left = nullptr;
    for (const QPointer<QWidget>& control : exitControls_)
        if (control && (control == old || control->isAncestorOf(old))) left = control;
    if (left != nullptr && left != now && !left->isAncestorOf(now)) ZmianaKontrolki(left);
    // What the bar offers may depend on the focused control; the window's own form refreshes it.
    if (!zmianaWToku_ && isWindow()) RunGuarded([this] { OdswiezStan(); });
}

// ---- committing and refreshing ----

void TFmORXWDBase::ZatwierdzAktywnaKontrolke() {
    QWidget* control = PobierzAktywnaKontrolke();
    if (control == nullptr || qobject_cast<TMCustomGrid*>(control) != nullptr || zmianaWToku_) return;
    QScopedValueRollback<bool> guard(zmianaWToku_, true);
    // A date edit takes over what was typed into it only when told.
    if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) picker->interpretText();
    ZapiszKontrolke(control);
    PoZmianieKontrolki(control);
}

void TFmORXWDBase::OdswiezTekstyEdytorow() {
    if (TFmORXWDBase* top = FormularzNadrzedny()) {
        top->OdswiezTekstyEdytorow();
        return;
    }
    QScopedValueRollback<bool> guard(zmianaWToku_, true);
    QScopedValueRollback<bool> refreshing(odswiezanieTekstow_, true);
    QWidget* focused = PobierzAktywnaKontrolke();
    for (QWidget* control : KontrolkiWKolejnosci()) {
        try {
            if (auto* grid = qobject_cast<TMCustomGrid*>(control)) {
                {
                    // The cell editor's text goes in through the editor's own acceptance.
                    QScopedValueRollback<bool> open(zmianaWToku_, false);
                    grid->HideEditorNoMove();
                }
                auto* editor = qobject_cast<TMEditor*>(grid);
                if (editor != nullptr && editor->isEnabled() && !editor->GetReadOnly()) {
                    QString text = editor->GetText();
                    PobierzTekstKontrolki(text, editor, false);
                    editor->SetText(text);
                    ZapiszKontrolke(editor);
                }
            } else {
                if (auto* picker = qobject_cast<QDateTimeEdit*>(control); picker != nullptr && control == focused)
                    picker->interpretText();
                ZapiszKontrolke(control);
            }
        } catch (...) {
            PokazKontrolke(control);
            throw;
        }
    }
}

void TFmORXWDBase::OdswiezKontrolki() {
    if (TFmORXWDBase* top = FormularzNadrzedny()) {
        top->OdswiezKontrolki();
        return;
    }
    {
        QScopedValueRollback<bool> guard(zmianaWToku_, true);
        for (QWidget* control : KontrolkiWKolejnosci()) {
            PoZmianieKontrolki(control);
            showStart(control);
        }
    }
    OdswiezStan();
}

// ---- embedded forms and controls ----

void TFmORXWDBase::Osadz(QWidget* parent) {
    setParent(parent, Qt::Widget);
    show();
}

TFmORXWDBase* TFmORXWDBase::FormularzNadrzedny() const {
    auto* top = qobject_cast<TFmORXWDBase*>(window());
    return top != this ? top : nullptr;
}

TFmORXWDBase* TFmORXWDBase::ZnajdzFormularzKontrolki(QWidget* control) const {
    if (control == nullptr || !isAncestorOf(control)) return nullptr;
    TFmORXWDBase* found = nullptr;
    for (QWidget* w = control->parentWidget(); w != nullptr && w != this; w = w->parentWidget())
        if (auto* form = qobject_cast<TFmORXWDBase*>(w)) found = form;
    return found;
}

std::vector<QWidget*> TFmORXWDBase::KontrolkiWKolejnosci() const {
    std::vector<QWidget*> controls;
    auto* self = const_cast<TFmORXWDBase*>(this);
    int guard = 0;
    for (QWidget* w = self->nextInFocusChain(); w != nullptr && w != this && guard < 100000;
         w = w->nextInFocusChain(), ++guard) {
        if (!isAncestorOf(w)) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QScrollBar*>(w) || qobject_cast<TMStatusButtonBar*>(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p != nullptr && p != this && !part; p = p->parentWidget())
            part = isComposite(p);
        if (!part) controls.push_back(w);
    }
    return controls;
}

std::vector<TFmORXWDBase*> TFmORXWDBase::FormularzeOsadzone() const {
    std::vector<TFmORXWDBase*> forms;
    for (QWidget* w : KontrolkiWKolejnosci()) {
        auto* form = qobject_cast<TFmORXWDBase*>(w);
        if (form == nullptr || form->isHidden()) continue;
        QWidget* holder = form->parentWidget();
        while (holder != nullptr && qobject_cast<TFmORXWDBase*>(holder) == nullptr) holder = holder->parentWidget();
        if (holder == this) forms.push_back(form);
    }
    return forms;
}

QWidget* TFmORXWDBase::PobierzAktywnaKontrolke() const {
    const TFmORXWDBase* top = FormularzNadrzedny();
    if (top == nullptr) top = this;
    return top->dispatcher_->FocusedControl();
}

void TFmORXWDBase::PokazKontrolke(QWidget* control) {
    if (control == nullptr) return;
    for (QWidget* w = control; w != nullptr && w != window(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (stack == nullptr || tabs == nullptr) continue;
        const int index = tabs->indexOf(w);
        if (index < 0 || !tabs->isTabVisible(index)) return;
        tabs->setCurrentIndex(index);
    }
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(window()))
        control->setFocus(Qt::OtherFocusReason);
}

void TFmORXWDBase::PrzejdzDoKontrolki(bool forward) {
    TFmORXWDBase* top = FormularzNadrzedny();
    (top != nullptr ? top : this)->dispatcher_->MoveFocus(forward);
}

bool TFmORXWDBase::KliknijPrzycisk(TORXSpeedButton* button) {
    if (button == nullptr || !button->isEnabled() || !button->OnClick) return false;
    {
        struct Release {
            TORXSpeedButton* button;
            ~Release() { button->setDown(false); }
        } release{button};
        // The user sees the button go down as if it had been clicked.
        button->setDown(true);
        button->repaint();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    button->OnClick();
    return button->Tag != 0;
}

// ---- placement ----

void TFmORXWDBase::SetSizeable(bool sizeable) {
    sizeable_ = sizeable;
    setSizeGripEnabled(false);
    if (layout() != nullptr)
        layout()->setSizeConstraint(sizeable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !sizeable);
}

bool TFmORXWDBase::WczytajPolozenieOkna(const QString& key, TMacListOfIntegers* params) {
    // The size the window opens with: the one its code gave it, else that of its layout.
    if (layout() != nullptr) layout()->activate();
    if (!testAttribute(Qt::WA_Resized) || !sizeable_) adjustSize();
    QScreen* screenOfWindow = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = screenOfWindow != nullptr ? screenOfWindow->availableGeometry() : QRect(0, 0, 1024, 768);

    const TORXPolozenieOkna placement = WczytajPolozenie(key, size(), sizeable_, area, params);
    if (sizeable_) {
        resize(placement.Geometry.size());
        move(placement.Geometry.topLeft());
        setWindowState(placement.Maximized ? (windowState() | Qt::WindowMaximized)
                                           : (windowState() & ~Qt::WindowMaximized));
    } else {
        move(placement.Geometry.topLeft());
    }
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    WczytajUstawieniaZRejestru(registry, WindowPlacementKeyPath(key));
    return placement.Found;
}

void TFmORXWDBase::ZapiszPolozenieOkna(const QString& key, const TMacListOfIntegers* params) {
    const Qt::WindowStates state = windowState();
    const bool normal = !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    ZapiszPolozenie(key, QRect(pos(), size()), sizeable_, state.testFlag(Qt::WindowMaximized), normal, params);
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    ZapiszUstawieniaWRejestrze(registry, WindowPlacementKeyPath(key));
}

// ---- modal showing ----

int TFmORXWDBase::ShowModal() {
    modalResult_ = mrNone;
    exec();
    return modalResult_ != mrNone ? modalResult_ : mrCancel;
}

void TFmORXWDBase::SetModalResult(int modalResult) {
    if (modalResult == mrNone) return;
    done(modalResult);
}

bool TFmORXWDBase::CloseQuery() {
    bool canClose = true;
    FormCloseQuery(canClose);
    return canClose;
}

void TFmORXWDBase::FormCloseQuery(bool&) {}

void TFmORXWDBase::done(int result) {
    // Rejected is the close box (and reject()): a cancel.
    const int modalResult = result == QDialog::Rejected ? mrCancel : result;
    modalResult_ = modalResult;
    bool canClose = false;
    try {
        canClose = CloseQuery();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
    if (!canClose) {
        modalResult_ = mrNone;
        return;
    }
    QDialog::done(modalResult);
}

void TFmORXWDBase::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) RunGuarded([this] { OdswiezStan(); });
}
