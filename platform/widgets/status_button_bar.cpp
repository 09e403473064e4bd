// platform/widgets/status_button_bar.cpp
#include "platform/widgets/status_button_bar.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/key_help_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include <algorithm>

namespace {

bool isKeypadOwnKey(Qt::Key key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Plus || key == Qt::Key_Minus ||
           key == Qt::Key_Asterisk || key == Qt::Key_Slash || key == Qt::Key_Period || key == Qt::Key_Comma;
}

struct KeyName {
    Qt::Key key;
    const char* name;
};

// The names the bar shows, as the users of the system know them.
constexpr KeyName keyNames[] = {
    {Qt::Key_Escape, "Esc"},   {Qt::Key_Return, "Enter"},   {Qt::Key_Insert, "Ins"},  {Qt::Key_Delete, "Del"},
    {Qt::Key_Up, "Up"},        {Qt::Key_Down, "Down"},      {Qt::Key_Left, "Left"},   {Qt::Key_Right, "Right"},
    {Qt::Key_PageUp, "PgUp"},  {Qt::Key_PageDown, "PgDn"},  {Qt::Key_Home, "Home"},   {Qt::Key_End, "End"},
    {Qt::Key_Tab, "Tab"},      {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Space, "Space"},
};

}  // namespace

QKeyCombination NormalizedKey(QKeyCombination key) {
    Qt::Key code = key.key();
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    Qt::KeyboardModifiers kept =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (code == Qt::Key_Enter) code = Qt::Key_Return;
    if (code == Qt::Key_Backtab) {
        code = Qt::Key_Tab;
        kept |= Qt::ShiftModifier;
    }
    if ((modifiers & Qt::KeypadModifier) && isKeypadOwnKey(code)) kept |= Qt::KeypadModifier;
    return QKeyCombination(kept, code);
}

QKeyCombination KeyOfEvent(const QKeyEvent& event) {
    return NormalizedKey(QKeyCombination(event.modifiers(), static_cast<Qt::Key>(event.key())));
}

QString ShortCutToText(QKeyCombination key) {
    key = NormalizedKey(key);
    const Qt::Key code = key.key();
    if (code == Qt::Key(0) || code == Qt::Key_unknown) return {};
    QString name;
    for (const KeyName& k : keyNames)
        if (k.key == code) name = QString::fromLatin1(k.name);
    if (name.isEmpty()) name = QKeySequence(code).toString(QKeySequence::PortableText);
    if (key.keyboardModifiers() & Qt::KeypadModifier) name = QStringLiteral("Num ") + name;
    QString prefix;
    if (key.keyboardModifiers() & Qt::ShiftModifier) prefix += QStringLiteral("Shift+");
    if (key.keyboardModifiers() & Qt::ControlModifier) prefix += QStringLiteral("Ctrl+");
    if (key.keyboardModifiers() & Qt::AltModifier) prefix += QStringLiteral("Alt+");
    if (key.keyboardModifiers() & Qt::MetaModifier) prefix += QStringLiteral("Meta+");
    return prefix + name;
}

// ---- TMStatusButton ----

TMStatusButton::TMStatusButton(TMStatusButtonBar* bar, const QString& name, const QString& text,
                               QKeyCombination shortCut)
    : QToolButton(bar), bar_(bar), text_(text), shortCut_(NormalizedKey(shortCut)) {
    setObjectName(name);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The bar's keys reach it through the key dispatcher; the buttons never take the focus from a control.
    setFocusPolicy(Qt::NoFocus);
    UpdateCaption();
    connect(this, &QToolButton::clicked, this, [this] {
        QPointer<TMStatusButton> self(this);
        RunGuarded([&] {
            if (self && bar_) bar_->FireButtonClick(*this);
        });
    });
}

bool TMStatusButton::IsTheSameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void TMStatusButton::SetText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    UpdateCaption();
}

void TMStatusButton::SetShortCut(QKeyCombination shortCut) {
    shortCut_ = NormalizedKey(shortCut);
    UpdateCaption();
}

void TMStatusButton::SetShortCutText(const QString& text) {
    if (shortCutText_ == text) return;
    shortCutText_ = text;
    UpdateCaption();
}

QString TMStatusButton::GetShownShortCutText() const {
    if (!shortCutText_.isEmpty()) return shortCutText_;
    return HasShortCut() ? ShortCutToText(shortCut_) : QString();
}

void TMStatusButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    QWidget::setEnabled(enabled);
}

void TMStatusButton::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    QWidget::setVisible(visible);
    if (bar_) bar_->ButtonChanged();
}

bool TMStatusButton::DoClick() {
    if (!enabled_ || !bar_) return false;
    return bar_->FireButtonClick(*this);
}

void TMStatusButton::UpdateCaption() {
    const QString key = GetShownShortCutText();
    setText(key.isEmpty() ? text_ : key + QStringLiteral(" ") + text_);
    if (bar_) bar_->ButtonChanged();
}

// ---- TMStatusButtonBar ----

TMStatusButtonBar::TMStatusButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatBar"));
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 1, 2, 1);
    layout_->setSpacing(4);
    layout_->addStretch(1);
}

TMStatusButtonBar::~TMStatusButtonBar() {
    // The buttons go with the bar (Qt children); they must not call back into a bar that is being destroyed.
    for (TMStatusButton* button : buttons_) button->bar_ = nullptr;
}

TMStatusButton* TMStatusButtonBar::AddButton(const QString& name, const QString& text, QKeyCombination shortCut,
                                             bool visible) {
    if (name.trimmed().isEmpty()) throw EMException(QStringLiteral("Przycisk paska musi mieć nazwę"));
    if (FindButton(name) != nullptr)
        throw EMException(QStringLiteral("Pasek ma już przycisk o nazwie \"%1\"").arg(name));
    auto* button = new TMStatusButton(this, name, text, shortCut);
    buttons_.push_back(button);
    button->visible_ = visible;
    button->QWidget::setVisible(visible);
    Relayout();
    return button;
}

void TMStatusButtonBar::DeleteButton(TMStatusButton* button) {
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end()) return;
    buttons_.erase(it);
    layout_->removeWidget(button);
    button->bar_ = nullptr;
    button->setObjectName(QString());
    button->hide();
    // The button may be deleted from its own click: let the click end first.
    button->deleteLater();
    Relayout();
}

TMStatusButton* TMStatusButtonBar::GetButton(int index) const {
    if (index < 0 || index >= GetButtonCount()) return nullptr;
    return buttons_[static_cast<size_t>(index)];
}

TMStatusButton* TMStatusButtonBar::FindButton(const QString& name) const {
    for (TMStatusButton* button : buttons_)
        if (button->HasName(name)) return button;
    return nullptr;
}

TMStatusButton* TMStatusButtonBar::ButtonByName(const QString& name) const {
    if (TMStatusButton* button = FindButton(name)) return button;
    throw EMException(QStringLiteral("Pasek nie ma przycisku o nazwie \"%1\"").arg(name));
}

void TMStatusButtonBar::BeginUpdate() { ++updateLevel_; }

void TMStatusButtonBar::EndUpdate() {
    if (updateLevel_ > 0 && --updateLevel_ == 0 && relayoutPending_) Relayout();
}

bool TMStatusButtonBar::HandleShortCut(QKeyCombination key) {
    key = NormalizedKey(key);
    // A handler may add or remove buttons: walk a copy, and skip the buttons removed meanwhile.
    std::vector<QPointer<TMStatusButton>> candidates;
    for (TMStatusButton* button : buttons_)
        if (button->HasShortCut() && button->GetShortCut() == key) candidates.emplace_back(button);
    for (const QPointer<TMStatusButton>& button : candidates) {
        if (!button || button->bar_ != this || !button->GetEnabled()) continue;
        if (FireButtonClick(*button)) return true;
    }
    if (key.key() != Qt::Key_unknown && key == helpKey_) {
        ShowKeyHelp();
        return true;
    }
    return false;
}

void TMStatusButtonBar::ShowKeyHelp() { TMKeyHelpWindow::Pokaz(*this); }

bool TMStatusButtonBar::FireButtonClick(TMStatusButton& button) {
    bool handled = false;
    if (OnButtonClick) OnButtonClick(*this, button, handled);
    return handled;
}

void TMStatusButtonBar::ButtonChanged() {
    if (updateLevel_ > 0) {
        relayoutPending_ = true;
        return;
    }
    updateGeometry();
}

void TMStatusButtonBar::Relayout() {
    if (updateLevel_ > 0) {
        relayoutPending_ = true;
        return;
    }
    relayoutPending_ = false;
    while (layout_->count() > 0) delete layout_->takeAt(0);
    for (TMStatusButton* button : buttons_) layout_->addWidget(button);
    layout_->addStretch(1);
}
