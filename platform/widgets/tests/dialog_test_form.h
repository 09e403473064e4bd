// platform/widgets/tests/dialog_test_form.h
#pragma once

#include "platform/widgets/grids.h"
#include "platform/widgets/key_dispatcher.h"
#include "platform/widgets/status_button_bar.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <vector>

// A line edit that records the keys that reach it.
class KeyRecorder : public QLineEdit {
public:
    explicit KeyRecorder(QWidget* parent = nullptr) : QLineEdit(parent) {}
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        keys.push_back(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

// A dialog built the way the system's dialog forms are: a status-button bar with the four hidden navigation
// buttons, a key dispatcher, and a click handler that follows the dialog protocol (leave, enter, may-act).
class DialogTestForm : public QDialog, public TMDialogKeyForm {
public:
    struct Press {
        QString button;
        bool mayAct;
    };

    DialogTestForm() {
        layout_ = new QVBoxLayout(this);
        bar = new TMStatusButtonBar(this);
        bar->AddButton("PrevCtrl", "Poprz. pole", QKeyCombination(Qt::Key_Up), false);
        bar->AddButton("NextCtrl", "Nast. pole", QKeyCombination(Qt::Key_Down), false);
        bar->AddButton("Enter", "Zatw. pole", QKeyCombination(Qt::Key_Return), false);
        bar->AddButton("CtrlEnter", "Zatw. pole", QKeyCombination(Qt::ControlModifier, Qt::Key_Return), false);
        bar->OnButtonClick = [this](TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
            StatBarButtonClick(button, handled);
        };
        keys = new TMKeyDispatcher(this, this);
    }

    template <class W>
    W* Add(const QString& name) {
        auto* widget = new W(this);
        widget->setObjectName(name);
        layout_->addWidget(widget);
        return widget;
    }

    void Finish() { layout_->addWidget(bar); }

    TMControlKind DialogKeyControlKind(QWidget* control) const override {
        return control == menuControl ? TMControlKind::Menu : TMControlKind::Other;
    }

    TMStatusButtonBar* bar;
    TMKeyDispatcher* keys;
    QWidget* menuControl = nullptr;
    std::vector<Press> presses;
    // The answer of the window's own handling of a press (default: handled when it may act).
    std::function<bool(TMStatusButton& button, bool mayAct)> onPress;

private:
    void StatBarButtonClick(TMStatusButton& button, bool& handled) {
        handled = false;
        QWidget* control = keys->FocusedControl();
        const TMBarKeyFlags flags = keys->FlagsFor(control, button);
        const bool prev = button.HasName("PrevCtrl");
        if (prev || button.HasName("NextCtrl")) {
            if (!flags.Leave) return;
            if (keys->KindOf(control) == TMControlKind::Memo && TMKeyDispatcher::MemoHasLineBreak(control, !prev))
                return;
            if (auto* grid = qobject_cast<TMCustomGrid*>(control)) grid->HideEditorNoMove();
            keys->MoveFocus(!prev);
            handled = true;
            return;
        }
        if (button.HasName("Enter") || button.HasName("CtrlEnter")) {
            if (!flags.Enter) return;
            handled = true;
            if (button.HasName("Enter")) {
                if (auto* grid = qobject_cast<TMCustomGrid*>(control)) grid->HideEditorNoMove();
                keys->MoveFocus(true);
            }
            return;
        }
        presses.push_back(Press{button.GetName(), flags.MayAct});
        handled = onPress ? onPress(button, flags.MayAct) : flags.MayAct;
    }

    QVBoxLayout* layout_;
};
