// platform/widgets/key_dispatcher.cpp
#include "platform/widgets/key_dispatcher.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/status_button_bar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace {

bool isNavigationButton(const TMStatusButton& button, bool& forward) {
    if (button.HasName(QStringLiteral("PrevCtrl"))) {
        forward = false;
        return true;
    }
    if (button.HasName(QStringLiteral("NextCtrl"))) {
        forward = true;
        return true;
    }
    return false;
}

// Widgets whose inner parts take the focus on their behalf.
bool isCompositeControl(QWidget* widget) {
    return qobject_cast<TMCustomGrid*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<QPlainTextEdit*>(widget) != nullptr || qobject_cast<QTextEdit*>(widget) != nullptr;
}

bool takesTabFocus(QWidget* widget, QWidget* window) {
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

}  // namespace

bool TMDialogKeyForm::BroadcastDialogKey(QWidget* form, QKeyCombination key) {
    if (form == nullptr) return false;
    for (TMStatusButtonBar* bar : form->findChildren<TMStatusButtonBar*>()) {
        if (bar->window() != form->window()) continue;
        if (bar->HandleShortCut(key)) return true;
    }
    return false;
}

TMKeyDispatcher::TMKeyDispatcher(QWidget* form, TMDialogKeyForm* handler)
    : QObject(form), form_(form), handler_(handler) {
    setObjectName(QStringLiteral("KeyDispatcher"));
    // Keys go to the focused control first; only the application sees them before any widget does.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TMKeyDispatcher::~TMKeyDispatcher() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QWidget* TMKeyDispatcher::FocusedControl() const {
    if (!form_) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != form_->window()) focus = form_->window()->focusWidget();
    if (focus == nullptr || (focus != form_ && !form_->isAncestorOf(focus))) return nullptr;
    // The outermost composite control between the focus and the form: a grid's cell editor (even a combo box)
    // counts as the grid.
    QWidget* control = focus;
    for (QWidget* w = focus; w != nullptr && w != form_; w = w->parentWidget())
        if (isCompositeControl(w)) control = w;
    return control;
}

TMControlKind TMKeyDispatcher::KindOf(QWidget* control) const {
    if (control == nullptr) return TMControlKind::Other;
    if (handler_ != nullptr) {
        const TMControlKind kind = handler_->DialogKeyControlKind(control);
        if (kind != TMControlKind::Other) return kind;
    }
    if (qobject_cast<TMTextGrid*>(control) || qobject_cast<TMDataGrid*>(control)) return TMControlKind::DataGrid;
    if (qobject_cast<TMCustomGrid*>(control)) return TMControlKind::Grid;
    if (qobject_cast<QComboBox*>(control)) return TMControlKind::ComboBox;
    if (qobject_cast<QDateTimeEdit*>(control)) return TMControlKind::DateTimePicker;
    if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)) return TMControlKind::Memo;
    if (qobject_cast<QTreeView*>(control)) return TMControlKind::TreeView;
    return TMControlKind::Other;
}

TMBarKeyFlags TMKeyDispatcher::FlagsFor(QWidget* control, const TMStatusButton& button) const {
    TMBarKeyFlags flags;
    if (control == nullptr) return flags;
    const TMControlKind kind = KindOf(control);
    const TMBarKeyFlags none{false, false, false, false};
    bool forward = false;
    const bool navigation = isNavigationButton(button, forward);
    switch (kind) {
    case TMControlKind::ComboBox: {
        auto* combo = qobject_cast<QComboBox*>(control);
        if (combo != nullptr && combo->view() != nullptr && combo->view()->isVisible()) return none;
        return flags;
    }
    case TMControlKind::DateTimePicker: {
        auto* picker = qobject_cast<QDateTimeEdit*>(control);
        if (picker != nullptr && picker->calendarPopup() && picker->calendarWidget() != nullptr &&
            picker->calendarWidget()->isVisible())
            return none;
        return flags;
    }
    case TMControlKind::Grid:
    case TMControlKind::DataGrid: {
        auto* grid = qobject_cast<TMCustomGrid*>(control);
        if (grid == nullptr) return flags;
        if (grid->GetExtendedEdition()) return none;
        if (navigation) {
            const int rows = grid->GetRowCount();
            flags.Leave = rows == 0 || (!forward && grid->GetRow() <= 0) || (forward && grid->GetRow() >= rows - 1);
        } else {
            flags.Leave = false;
        }
        flags.MayAct = !(kind == TMControlKind::DataGrid && grid->GetEditing());
        return flags;
    }
    case TMControlKind::Menu:
        return none;
    case TMControlKind::Memo: {
        bool hasSelection = false;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) hasSelection = plain->textCursor().hasSelection();
        if (auto* rich = qobject_cast<QTextEdit*>(control)) hasSelection = rich->textCursor().hasSelection();
        flags.Leave = !hasSelection;
        const QVariant wantReturns = control->property(kWantReturnsProperty);
        flags.Enter = wantReturns.isValid() && !wantReturns.toBool();
        return flags;
    }
    case TMControlKind::FilterEdit:
        flags.Enter = false;
        return flags;
    case TMControlKind::TreeView:
        flags.Leave = false;
        return flags;
    case TMControlKind::Other:
        return flags;
    }
    return flags;
}

bool TMKeyDispatcher::MemoHasLineBreak(QWidget* memo, bool forward) {
    QString text;
    int caret = 0;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(memo)) {
        text = plain->toPlainText();
        caret = plain->textCursor().position();
    } else if (auto* rich = qobject_cast<QTextEdit*>(memo)) {
        text = rich->toPlainText();
        caret = rich->textCursor().position();
    } else {
        return false;
    }
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; };
    if (forward) {
        for (int i = caret; i < text.size(); ++i)
            if (isBreak(text[i])) return true;
    } else {
        for (int i = 0; i < caret; ++i)
            if (isBreak(text[i])) return true;
    }
    return false;
}

bool TMKeyDispatcher::MoveFocus(bool forward) {
    if (!form_) return false;
    QWidget* window = form_->window();
    QWidget* start = FocusedControl();
    QWidget* from = start != nullptr ? start : form_.data();
    QWidget* w = from;
    // The focus chain is a ring over the whole window; one round is enough.
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == from) break;
        if (start != nullptr && start->isAncestorOf(w)) continue;
        if (w != form_ && !form_->isAncestorOf(w)) continue;
        if (!takesTabFocus(w, window)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool TMKeyDispatcher::Broadcast(QKeyCombination key) {
    if (handler_ != nullptr) return handler_->BroadcastDialogKey(form_, key);
    TMDialogKeyForm defaults;
    return defaults.BroadcastDialogKey(form_, key);
}

bool TMKeyDispatcher::DispatchKey(const QKeyEvent& event) {
    const QKeyCombination key = KeyOfEvent(event);
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (modifiers & Qt::AltModifier) return false;
    switch (key.key()) {
    case Qt::Key_Tab:
        if (modifiers & Qt::ControlModifier) return true;
        [[fallthrough]];
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (KindOf(FocusedControl()) != TMControlKind::Menu) return false;
        return Broadcast(key);
    case Qt::Key_Up:
    case Qt::Key_Down:
        return Broadcast(key);
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
        Broadcast(key);
        return true;
    default:
        return Broadcast(key);
    }
}

bool TMKeyDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !form_) return false;
    // A form placed inside another form leaves the keys to the dispatcher of the window.
    if (!form_->isWindow()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != form_->window()) return false;
    if (widget != form_ && !form_->isAncestorOf(widget)) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);

    // Qt hands a key that a control did not use on to its parents, the same event each time: only the first
    // delivery is dispatched. A new key may come in an event at the same address; it differs in its time or key,
    // or it is not sent where the last one was still focused.
    const QWidget* focus = QApplication::focusWidget();
    const bool passedUp = event == lastEvent_ && keyEvent->timestamp() == lastTimestamp_ &&
                          keyEvent->key() == lastKey_ && lastReceiver_ && widget != lastReceiver_ &&
                          widget->isAncestorOf(lastReceiver_) && focus != nullptr &&
                          (focus == lastReceiver_ || lastReceiver_->isAncestorOf(focus));
    if (passedUp) {
        if (widget == form_->window() && !(keyEvent->modifiers() & Qt::AltModifier)) {
            const int key = keyEvent->key();
            return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }
    lastEvent_ = event;
    lastTimestamp_ = keyEvent->timestamp();
    lastKey_ = keyEvent->key();
    lastReceiver_ = widget;

    QPointer<TMKeyDispatcher> self(this);
    bool used = false;
    try {
        used = DispatchKey(*keyEvent);
    } catch (...) {
        // The handler acted (and failed): the key is used up.
        used = true;
        EMException::ShowExceptionNow();
    }
    if (!self) return true;
    if (used) return true;
    if (widget == form_->window()) {
        const int key = keyEvent->key();
        if (!(keyEvent->modifiers() & Qt::AltModifier) &&
            (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return false;
}
