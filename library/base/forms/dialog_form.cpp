// library/base/forms/dialog_form.cpp
#include "library/base/forms/dialog_form.h"

#include "library/base/forms/auto_logout.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/key_dispatcher.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxWDDg");

struct NavigationButton {
    const char* name;
    const char* text;
    QKeyCombination key;
    const char* textKey;
};

const NavigationButton kNavigationButtons[] = {
    {"PrevCtrl", "Poprz. pole", QKeyCombination(Qt::Key_Up), "StatBarButtons1Text_00001"},
    {"NextCtrl", "Nast. pole", QKeyCombination(Qt::Key_Down), "StatBarButtons1Text_00002"},
    {"Enter", "Zatw. pole", QKeyCombination(Qt::Key_Return), "StatBarButtons1Text_00003"},
    {"CtrlEnter", "Zatw. pole", QKeyCombination(Qt::ControlModifier, Qt::Key_Return), "StatBarButtons1Text_00004"},
};

}  // namespace

TFmORXWDDlgBase::TFmORXWDDlgBase(QWidget* owner) : TFmORXWDDlgBase(owner, {}) {}

TFmORXWDDlgBase::TFmORXWDDlgBase(QWidget* owner, const std::vector<TORXPrzyciskPaska>& firstButtons)
    : TFmORXWDBase(owner) {
    setObjectName(QStringLiteral("FmORXWDDlgBase"));
    setWindowTitle(QStringLiteral("FmORXWDDlgBase"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);

    StatBar = new TMStatusButtonBar(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    StatBar->setFont(font);
    QPalette palette = StatBar->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x66, 0xCC));
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x66, 0xCC));
    StatBar->setPalette(palette);
    StatBar->setAutoFillBackground(true);
    layout->addWidget(StatBar);

    for (const TORXPrzyciskPaska& button : firstButtons)
        StatBar->AddButton(button.Name, button.Text, button.ShortCut, button.Visible);
    for (const NavigationButton& button : kNavigationButtons) {
        const QString text = TMLgTools::GetString(kSection, QString::fromLatin1(button.textKey), 0,
                                                  QString::fromUtf8(button.text));
        StatBar->AddButton(QString::fromLatin1(button.name), text, button.key, false);
    }
    StatBar->OnButtonClick = [this](TMStatusButtonBar& sender, TMStatusButton& button, bool& handled) {
        StatBarButtonClick(sender, button, handled);
    };
}

bool TFmORXWDDlgBase::CzyObslugiwacAutoWylogowanie() { return true; }

bool TFmORXWDDlgBase::CzyZamknacPrzyAutoWylogowaniu() { return true; }

bool TFmORXWDDlgBase::AnulujPrzyAutoWylogowaniu() {
    SetModalResult(mrCancel);
    return true;
}

bool TFmORXWDDlgBase::CzyBezAutoWylogowania() { return !TDmORXDBGraphEnvResources::AutoLogoutInProgress(); }

int TFmORXWDDlgBase::ShowModal() {
    if (!TDmORXDBGraphEnvResources::WaitForAppRestoreBeforeShowingModalForm(
            this, [this] { return CzyBezAutoWylogowania(); }))
        return mrCancel;
    struct Unregister {
        QWidget* window;
        ~Unregister() { TDmORXDBGraphEnvResources::OnModalFormHide(window); }
    } unregister{this};
    if (CzyObslugiwacAutoWylogowanie()) {
        TORXModalFormHooks hooks;
        hooks.MayClose = [this] { return CzyZamknacPrzyAutoWylogowaniu(); };
        hooks.Close = [this] { return CzyZamknacPrzyAutoWylogowaniu() && AnulujPrzyAutoWylogowaniu(); };
        hooks.Activity = [this](bool& active, bool& foreground) {
            active = QApplication::activeWindow() == this;
            foreground = active && QGuiApplication::applicationState() == Qt::ApplicationActive;
        };
        hooks.BringForward = [this] {
            if (QApplication::activeWindow() == this && isVisible() && isEnabled()) {
                raise();
                activateWindow();
            }
        };
        TDmORXDBGraphEnvResources::OnModalFormShow(this, std::move(hooks));
    }
    return TFmORXWDBase::ShowModal();
}

bool TFmORXWDDlgBase::CloseQuery() {
    if (CzyZamknacPrzyAutoWylogowaniu() && TDmORXDBGraphEnvResources::AutoLogoutInProgress()) return true;
    return TFmORXWDBase::CloseQuery();
}

void TFmORXWDDlgBase::OdswiezStan() {
    StatBar->BeginUpdate();
    struct EndUpdate {
        TMStatusButtonBar* bar;
        ~EndUpdate() { bar->EndUpdate(); }
    } end{StatBar};
    for (const NavigationButton& nav : kNavigationButtons) {
        if (TMStatusButton* button = StatBar->FindButton(QString::fromLatin1(nav.name))) {
            button->SetEnabled(true);
            button->SetVisible(false);
        }
    }
    UstawPasekStanu(StatBar);
    UstawPrzyciskiDialogu(StatBar);
}

void TFmORXWDDlgBase::UstawPrzyciskiDialogu(TMStatusButtonBar*) {}

void TFmORXWDDlgBase::StatBarButtonClick(TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
    handled = false;
    if (CzyPasekStanuZablokowany()) return;
    const TFmORXWDBase* top = FormularzNadrzedny();
    TMKeyDispatcher* dispatcher = (top != nullptr ? top : this)->KeyDispatcher();
    QWidget* focused = PobierzAktywnaKontrolke();
    TMBarKeyFlags flags = dispatcher->FlagsFor(focused, button);
    auto* grid = qobject_cast<TMCustomGrid*>(focused);

    const bool forward = button.HasName(QStringLiteral("NextCtrl"));
    if (forward || button.HasName(QStringLiteral("PrevCtrl"))) {
        if (grid != nullptr && flags.Leave) ObsluzCofniecie(flags.Leave, grid, forward);
        if (!flags.Leave) return;
        if (focused != nullptr && ObsluzNawigacje(focused, forward)) {
            handled = true;
            return;
        }
        // The caret moves between the memo's lines until it stands on the first (last) one.
        if (dispatcher->KindOf(focused) == TMControlKind::Memo && TMKeyDispatcher::MemoHasLineBreak(focused, forward))
            return;
        if (grid != nullptr) grid->HideEditorNoMove();
        ZatwierdzAktywnaKontrolke();
        PrzejdzDoKontrolki(forward);
        handled = true;
        return;
    }

    const bool withCtrl = button.HasName(QStringLiteral("CtrlEnter"));
    if (withCtrl || button.HasName(QStringLiteral("Enter"))) {
        if (!flags.Enter) return;
        handled = true;
        bool goToNext = !withCtrl;
        ObsluzEnter(focused != nullptr ? focused : this, goToNext, withCtrl);
        if (!goToNext) return;
        if (grid != nullptr) grid->HideEditorNoMove();
        ZatwierdzAktywnaKontrolke();
        PrzejdzDoKontrolki(true);
        return;
    }

    handled = KliknietoPrzyciskPaska(&button, flags.KeysFree, flags.MayAct);
}
