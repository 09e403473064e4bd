// platform/widgets/filter_panel.cpp
#include "platform/widgets/filter_panel.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kButtonHeight = 22;
}

void TMFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (OnKey && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape ||
                  event->key() == Qt::Key_Tab)) {
        OnKey(event->key());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMFilterEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isVisible() && OnKey) OnKey(0);
}

TMAdvFilterPanel::TMAdvFilterPanel(QWidget* parent) : QWidget(parent), editor_(new TMFilterEdit(this)) {
    editor_->setObjectName(QStringLiteral("FilterEdit"));
    editor_->hide();
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (edited_ < 0 || !OnFilterButtonEdit) return;
        QString text = typed;
        OnFilterButtonEdit(edited_, 1, text);
    });
    editor_->OnKey = [this](int key) {
        if (edited_ < 0) return;
        if (key == Qt::Key_Escape || key == 0) {
            finishEdit(3);
            return;
        }
        const int index = edited_;
        finishEdit(2);
        const int next = OnGetNextFilterEditOnKey ? OnGetNextFilterEditOnKey(index, key) : -1;
        if (next >= 0 && next < ButtonCount()) StartEdit(next);
    };
}

int TMAdvFilterPanel::AddButton() {
    Item item{TMFilterButton{}, new QToolButton(this), new QToolButton(this)};
    const int index = ButtonCount();
    item.button->setObjectName(QStringLiteral("FilterButton%1").arg(index));
    item.close->setObjectName(QStringLiteral("FilterClose%1").arg(index));
    item.close->setText(QStringLiteral("×"));
    connect(item.button, &QToolButton::clicked, this, [this, button = item.button] {
        for (int i = 0; i < ButtonCount(); ++i) {
            if (buttons_[static_cast<std::size_t>(i)].button != button) continue;
            if (buttons_[static_cast<std::size_t>(i)].data.Editable)
                StartEdit(i);
            else if (OnFilterButtonClick)
                OnFilterButtonClick(i);
            return;
        }
    });
    connect(item.close, &QToolButton::clicked, this, [this, close = item.close] {
        for (int i = 0; i < ButtonCount(); ++i)
            if (buttons_[static_cast<std::size_t>(i)].close == close && OnFilterButtonClose) OnFilterButtonClose(i);
    });
    item.button->show();
    buttons_.push_back(item);
    return index;
}

void TMAdvFilterPanel::DeleteButton(int index) {
    if (index < 0 || index >= ButtonCount()) return;
    if (edited_ == index) CancelEdit(index, 0);
    Item item = buttons_[static_cast<std::size_t>(index)];
    buttons_.erase(buttons_.begin() + index);
    item.button->deleteLater();
    item.close->deleteLater();
    item.button->hide();
    item.close->hide();
    if (edited_ > index) --edited_;
    arrange();
}

void TMAdvFilterPanel::UpdateButton(int index) {
    if (index < 0 || index >= ButtonCount()) return;
    Item& item = buttons_[static_cast<std::size_t>(index)];
    QString caption = item.data.Caption;
    if (!item.data.ShortCutText.isEmpty()) caption = item.data.ShortCutText + " " + caption;
    item.button->setText(item.data.Text.isEmpty() ? caption : caption + ": " + item.data.Text);
    item.button->setToolTip(item.data.Hint);
    item.close->setVisible(item.data.Closable);
    arrange();
}

QToolButton* TMAdvFilterPanel::ButtonWidget(int index) const {
    return index >= 0 && index < ButtonCount() ? buttons_[static_cast<std::size_t>(index)].button : nullptr;
}

QToolButton* TMAdvFilterPanel::CloseWidget(int index) const {
    return index >= 0 && index < ButtonCount() ? buttons_[static_cast<std::size_t>(index)].close : nullptr;
}

void TMAdvFilterPanel::StartEdit(int index) {
    if (index < 0 || index >= ButtonCount() || !Button(index).Editable) return;
    if (edited_ >= 0) finishEdit(2);
    edited_ = index;
    QString text = Button(index).Text;
    if (OnFilterButtonEdit) OnFilterButtonEdit(index, 0, text);
    if (edited_ != index) return;
    const QRect place = ButtonWidget(index)->geometry();
    editor_->setGeometry(place.adjusted(0, 0, std::max(0, Button(index).MinTextSpace), 0));
    editor_->setText(text);
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

void TMAdvFilterPanel::CancelEdit(int index, int) {
    if (index != edited_) return;
    edited_ = -1;
    editor_->hide();
}

void TMAdvFilterPanel::finishEdit(int notification) {
    const int index = edited_;
    if (index < 0) return;
    QString text = editor_->text();
    edited_ = -1;
    editor_->hide();
    if (OnFilterButtonEdit) OnFilterButtonEdit(index, notification, text);
}

int TMAdvFilterPanel::rowsNeeded() const {
    const int width = std::max(this->width(), 1);
    int x = ButtonSpacing();
    int rows = buttons_.empty() ? 0 : 1;
    for (const Item& item : buttons_) {
        const int w = item.button->sizeHint().width() + (item.data.Closable ? kButtonHeight : 0);
        if (x > ButtonSpacing() && x + w > width) {
            x = ButtonSpacing();
            ++rows;
        }
        x += w + ButtonSpacing();
    }
    return rows;
}

int TMAdvFilterPanel::NeedsHeightForFilterButtons(int minRows, int maxRows) const {
    int rows = std::max(rowsNeeded(), minRows);
    if (maxRows > 0) rows = std::min(rows, maxRows);
    return rows == 0 ? 0 : rows * (kButtonHeight + ButtonSpacing()) + ButtonSpacing();
}

void TMAdvFilterPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void TMAdvFilterPanel::arrange() {
    const int width = std::max(this->width(), 1);
    int x = ButtonSpacing();
    int y = ButtonSpacing();
    for (Item& item : buttons_) {
        const int w = item.button->sizeHint().width();
        const int closeWidth = item.data.Closable ? kButtonHeight : 0;
        if (x > ButtonSpacing() && x + w + closeWidth > width) {
            x = ButtonSpacing();
            y += kButtonHeight + ButtonSpacing();
        }
        item.button->setGeometry(x, y, w, kButtonHeight);
        item.close->setGeometry(x + w, y, kButtonHeight, kButtonHeight);
        x += w + closeWidth + ButtonSpacing();
    }
}
