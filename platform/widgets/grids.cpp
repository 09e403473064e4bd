// platform/widgets/grids.cpp
#include "platform/widgets/grids.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/header.h"
#include "platform/widgets/picture_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

constexpr int kCellPadding = 2;
constexpr int kUpDownWidth = 14;
constexpr int kColumnWidthWithoutHeader = 100;

// The character a key gives, as the character events see it: control characters included (Backspace 8, Tab 9,
// Enter 13, Esc 27, Ctrl+letter 1..26), none for keys that give no character.
QChar keyChar(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return QChar(event.key() - Qt::Key_A + 1);
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    const QString text = event.text();
    if (!text.isEmpty() && text[0].isPrint()) return text[0];
    return {};
}

QRect checkBoxIn(const QWidget& widget, const QRect& content, const QRect& cell) {
    const int w = widget.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget);
    const int h = widget.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &widget);
    return QRect(content.left(), cell.top() + (cell.height() - h) / 2, w, h);
}

}  // namespace

// ---- TMCustomGrid: layout ----

TMCustomGrid::TMCustomGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    // The viewport hands its focus policy on to the grid (its focus proxy): set it first, the grid's own last.
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    rowHeight_ = std::max(18, fontMetrics().height() + 4);
    connect(qApp, &QApplication::focusChanged, this, &TMCustomGrid::FocusChanged);
}

TMCustomGrid::~TMCustomGrid() {
    disconnect(qApp, nullptr, this, nullptr);
}

void TMCustomGrid::SetHeader(TMHeader* header) {
    if (header_ == header) return;
    if (header_ != nullptr) disconnect(header_, nullptr, this, nullptr);
    header_ = header;
    if (header_ != nullptr) {
        connect(header_, &TMHeader::layoutChanged, this, [this] {
            const int cols = GetColCount();
            if (col_ >= cols) col_ = std::max(0, cols - 1);
            if (editor_ != nullptr && editCol_ >= cols) CloseEditor();
            UpdateScrollBars();
            UpdateEditorGeometry();
            viewport()->update();
        });
        connect(header_, &TMHeader::offsetChanged, this, [this](int offset) {
            horizontalScrollBar()->setValue(offset);
            UpdateEditorGeometry();
            viewport()->update();
        });
        connect(header_, &QObject::destroyed, this, [this] { header_ = nullptr; });
    }
    UpdateScrollBars();
    viewport()->update();
}

void TMCustomGrid::SetPicList(TMPicList* pictures) {
    picList_ = pictures;
    viewport()->update();
}

void TMCustomGrid::SetMode(TMGridMode mode) {
    mode_ = mode;
    if (mode_ == mgmStatic) DiscardEditor();
}

void TMCustomGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (readOnly_) DiscardEditor();
    viewport()->update();
}

void TMCustomGrid::SetRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    viewport()->update();
}

void TMCustomGrid::SetScrollBars(bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

void TMCustomGrid::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    viewport()->update();
}

QColor TMCustomGrid::CellBackground() const {
    if (parentColor_ && parentWidget() != nullptr) return parentWidget()->palette().color(QPalette::Window);
    return palette().color(QPalette::Base);
}

void TMCustomGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = std::max(height, 4);
    UpdateScrollBars();
    UpdateEditorGeometry();
    viewport()->update();
}

void TMCustomGrid::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    if (auto* line = qobject_cast<QLineEdit*>(editor_)) line->setAlignment(ColumnAlignment(editCol_));
    viewport()->update();
}

int TMCustomGrid::GetColCount() const { return header_ != nullptr ? header_->GetActiveCount() : DefaultColCount(); }

TMSection* TMCustomGrid::GetColumnSection(int col) const {
    return header_ != nullptr ? header_->GetActiveSection(col) : nullptr;
}

int TMCustomGrid::ColumnLeft(int col) const {
    if (header_ != nullptr) return header_->GetSectionLeft(header_->GetActiveSection(col));
    if (DefaultColCount() <= 1) return 0;
    return col * kColumnWidthWithoutHeader - hOffset_;
}

int TMCustomGrid::ColumnWidth(int col) const {
    if (header_ != nullptr) return header_->GetSectionWidth(header_->GetActiveSection(col));
    if (DefaultColCount() <= 1) return viewport()->width();
    return kColumnWidthWithoutHeader;
}

Qt::Alignment TMCustomGrid::ColumnAlignment(int col) const {
    const TMSection* section = GetColumnSection(col);
    const Qt::Alignment alignment = section != nullptr ? section->GetAlignment() : alignment_;
    return alignment & Qt::AlignHorizontal_Mask;
}

int TMCustomGrid::GetVisibleRows() const { return std::max(1, viewport()->height() / rowHeight_); }

int TMCustomGrid::GetDrawState() const { return HoldsFocus() ? 1 : 0; }

bool TMCustomGrid::HoldsFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

QRect TMCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= GetColCount() || row < topRow_ || row >= GetRowCount()) return {};
    const int y = (row - topRow_) * rowHeight_;
    if (y >= viewport()->height() && viewport()->height() > 0) return {};
    return QRect(ColumnLeft(col), y, ColumnWidth(col), rowHeight_);
}

bool TMCustomGrid::CellAt(const QPoint& point, int& col, int& row) const {
    col = -1;
    row = -1;
    if (point.y() < 0) return false;
    const int r = topRow_ + point.y() / rowHeight_;
    if (r >= GetRowCount()) return false;
    const int cols = GetColCount();
    for (int c = 0; c < cols; ++c) {
        const int left = ColumnLeft(c);
        if (point.x() >= left && point.x() < left + ColumnWidth(c)) {
            col = c;
            row = r;
            return true;
        }
    }
    return false;
}

int TMCustomGrid::FirstColIndent(int row) {
    int indent = 0;
    if (OnGetFirstColTab) OnGetFirstColTab(*this, row, indent);
    return std::max(indent, 0);
}

int TMCustomGrid::CellEditStyle(int col, int row, bool* allowEdit) {
    int style = defaultEditStyle_;
    bool allow = true;
    if (OnGetEditStyle) OnGetEditStyle(*this, col, row, style, allow);
    if (allowEdit != nullptr) *allowEdit = allow;
    return style;
}

QRect TMCustomGrid::CheckBoxRect(int col, int row) {
    const QRect cell = CellRect(col, row);
    if (cell.isEmpty() || CellEditStyle(col, row) != gesCheckBox) return {};
    TMCheckState state;
    if (OnGetCheckState) OnGetCheckState(*this, col, row, state);
    if (!state.Shown) return {};
    QRect content = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (col == 0) content.setLeft(content.left() + FirstColIndent(row));
    return checkBoxIn(*this, content, cell);
}

QRect TMCustomGrid::UpDownRect(int col, int row) const {
    const QRect cell = CellRect(col, row);
    if (cell.isEmpty()) return {};
    return QRect(cell.right() - kUpDownWidth + 1, cell.top(), kUpDownWidth, cell.height());
}

QString TMCustomGrid::GetCellText(int col, int row) {
    QString text = DefaultCellText(col, row);
    if (OnGetText) OnGetText(*this, col, row, text);
    return text;
}

void TMCustomGrid::InvalidateCell(int col, int row) {
    const QRect cell = CellRect(col, row);
    if (!cell.isEmpty()) viewport()->update(cell);
}

void TMCustomGrid::InvalidateRow(int row) {
    if (row < topRow_) return;
    viewport()->update(QRect(0, (row - topRow_) * rowHeight_, viewport()->width(), rowHeight_));
}

void TMCustomGrid::InvalidateCol(int col) {
    if (col < 0 || col >= GetColCount()) return;
    viewport()->update(QRect(ColumnLeft(col), 0, ColumnWidth(col), viewport()->height()));
}

void TMCustomGrid::InvalidateGrid() {
    paintErrorShown_ = false;
    viewport()->update();
}

void TMCustomGrid::Repaint() { viewport()->update(); }

void TMCustomGrid::BeginUpdate() {
    if (updateLevel_++ == 0) viewport()->setUpdatesEnabled(false);
}

void TMCustomGrid::EndUpdate() {
    if (updateLevel_ == 0) return;
    if (--updateLevel_ == 0) {
        viewport()->setUpdatesEnabled(true);
        UpdateScrollBars();
        InvalidateGrid();
    }
}

void TMCustomGrid::UpdateScrollBars() {
    int total = 0;
    if (header_ != nullptr)
        total = header_->GetTotalWidth();
    else if (DefaultColCount() > 1)
        total = DefaultColCount() * kColumnWidthWithoutHeader;
    QScrollBar* h = horizontalScrollBar();
    {
        const QSignalBlocker block(h);
        h->setRange(0, std::max(0, total - viewport()->width()));
        h->setPageStep(std::max(1, viewport()->width()));
        h->setSingleStep(20);
        h->setValue(header_ != nullptr ? header_->GetOffset() : hOffset_);
    }
    if (header_ == nullptr) hOffset_ = h->value();

    const int visible = GetVisibleRows();
    const int top = std::max(0, GetRowCount() - visible);
    QScrollBar* v = verticalScrollBar();
    const QSignalBlocker block(v);
    v->setRange(0, top);
    v->setPageStep(visible);
    if (topRow_ > top) topRow_ = top;
    v->setValue(topRow_);
}

void TMCustomGrid::RowsChanged() {
    const int rows = GetRowCount();
    if (editor_ != nullptr && editRow_ >= rows) CloseEditor();
    if (row_ >= rows) row_ = std::max(0, rows - 1);
    UpdateScrollBars();
    UpdateEditorGeometry();
    InvalidateGrid();
}

void TMCustomGrid::FollowRow(int row) {
    if (row < 0 || row == row_ || row >= GetRowCount()) return;
    if (editor_ != nullptr) CloseEditor();
    row_ = row;
    EnsureRowVisible(row_);
    viewport()->update();
}

// ---- TMCustomGrid: moving ----

void TMCustomGrid::SetRow(int row) { MoveTo(col_, row, {}, false, false); }

void TMCustomGrid::SetCol(int col) { MoveTo(col, row_, {}, false, false); }

void TMCustomGrid::SetTopRow(int row) {
    const int top = std::clamp(row, 0, std::max(0, GetRowCount() - GetVisibleRows()));
    if (top == topRow_) return;
    topRow_ = top;
    {
        const QSignalBlocker block(verticalScrollBar());
        verticalScrollBar()->setValue(topRow_);
    }
    UpdateEditorGeometry();
    viewport()->update();
    if (OnTopLeftChanged) RunGuarded([&] { OnTopLeftChanged(*this); });
}

void TMCustomGrid::scrollContentsBy(int, int) {
    const int top = verticalScrollBar()->value();
    bool moved = false;
    if (top != topRow_) {
        topRow_ = top;
        moved = true;
    }
    const int h = horizontalScrollBar()->value();
    if (header_ != nullptr) {
        if (h != header_->GetOffset()) {
            header_->SetOffset(h);
            moved = true;
        }
    } else if (h != hOffset_) {
        hOffset_ = h;
        moved = true;
    }
    UpdateEditorGeometry();
    viewport()->update();
    if (moved && OnTopLeftChanged) RunGuarded([&] { OnTopLeftChanged(*this); });
}

void TMCustomGrid::EnsureRowVisible(int row) {
    const int visible = GetVisibleRows();
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + visible)
        SetTopRow(row - visible + 1);
}

bool TMCustomGrid::MoveTo(int col, int row, Qt::KeyboardModifiers modifiers, bool byUser, bool click) {
    const int rows = GetRowCount();
    const int cols = GetColCount();
    if (rows == 0 || cols == 0) return false;
    row = std::clamp(row, 0, rows - 1);
    col = std::clamp(col, 0, cols - 1);
    const bool moved = row != row_ || col != col_;
    if (moved) {
        if (byUser && OnSelectCell) {
            bool canSelect = true;
            OnSelectCell(*this, col, row, canSelect);
            if (!canSelect) return false;
        }
        if (editor_ != nullptr) {
            AcceptEditor();
            CloseEditor();
        }
        const bool rowMoved = row != row_;
        row_ = row;
        col_ = col;
        if (rowMoved) CurrentRowMoved(row_);
        EnsureRowVisible(row_);
        // A column partly out of view is scrolled in.
        const int left = ColumnLeft(col_);
        const int right = left + ColumnWidth(col_);
        QScrollBar* h = horizontalScrollBar();
        if (left < 0)
            h->setValue(h->value() + left);
        else if (right > viewport()->width() && ColumnWidth(col_) < viewport()->width())
            h->setValue(h->value() + right - viewport()->width());
    }
    if (byUser) MarkAfterMove(row_, modifiers, click);
    viewport()->update();
    if (moved && mode_ == mgmPreferEdit && HoldsFocus()) ShowEditor();
    return moved;
}

bool TMCustomGrid::DoNavigation(int kind, Qt::KeyboardModifiers modifiers) {
    const int rows = GetRowCount();
    const int cols = GetColCount();
    if (kind == mnkAppend) {
        if (editor_ != nullptr) {
            AcceptEditor();
            CloseEditor();
        }
        return Append();
    }
    if (rows == 0) return false;
    const int page = std::max(1, GetVisibleRows() - 1);
    int row = row_;
    int col = col_;
    switch (kind) {
    case mnkRowUp: row = row_ - 1; break;
    case mnkRowDown: row = row_ + 1; break;
    case mnkPageUp: row = row_ - page; break;
    case mnkPageDown: row = row_ + page; break;
    case mnkFirstRow: row = 0; break;
    case mnkLastRow: row = rows - 1; break;
    case mnkColLeft: col = col_ - 1; break;
    case mnkColRight: col = col_ + 1; break;
    case mnkFirstCol: col = 0; break;
    case mnkLastCol: col = cols - 1; break;
    default: return false;
    }
    return MoveTo(std::clamp(col, 0, std::max(0, cols - 1)), std::clamp(row, 0, rows - 1), modifiers, true, false);
}

// ---- TMCustomGrid: the cell editor ----

bool TMCustomGrid::CanEditCell(int col, int row) {
    if (mode_ == mgmStatic || readOnly_ || !isEnabled()) return false;
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount()) return false;
    bool allowEdit = true;
    const int style = CellEditStyle(col, row, &allowEdit);
    if (style == gesCheckBox) return false;
    if (style == gesUpDown && !allowEdit) return false;
    return true;
}

bool TMCustomGrid::ShowEditor() {
    if (editor_ == nullptr && CanEditCell(col_, row_)) OpenEditor(nullptr);
    return editor_ != nullptr;
}

void TMCustomGrid::OpenEditor(const QString* typed) {
    if (editor_ != nullptr) return;
    const int col = col_;
    const int row = row_;
    bool allowEdit = true;
    const int style = CellEditStyle(col, row, &allowEdit);
    QString text = DefaultEditText(col, row);
    if (OnGetEditText) OnGetEditText(*this, col, row, text);
    int limit = defaultEditLimit_;
    if (OnGetEditLimit) OnGetEditLimit(*this, col, row, limit);

    QWidget* editor = nullptr;
    QLineEdit* line = nullptr;
    if (style == gesDrop) {
        QStringList items;
        if (OnGetPickList) OnGetPickList(*this, col, row, items);
        auto* combo = new QComboBox(viewport());
        combo->addItems(items);
        combo->setEditable(allowEdit);
        if (allowEdit) {
            line = combo->lineEdit();
            line->setText(text);
        } else {
            combo->setCurrentIndex(combo->findText(text));
        }
        editor = combo;
    } else {
        line = new QLineEdit(viewport());
        line->setFrame(false);
        line->setText(text);
        editor = line;
    }
    if (line != nullptr) {
        if (limit > 0) line->setMaxLength(limit);
        line->setAlignment(ColumnAlignment(col) | Qt::AlignVCenter);
        if (line != editor) line->installEventFilter(this);
    }
    editor->setObjectName(QStringLiteral("InplaceEditor"));
    editor->installEventFilter(this);
    editor_ = editor;
    editCol_ = col;
    editRow_ = row;
    editStart_ = GetEditorText();
    if (line != nullptr) {
        if (typed != nullptr) {
            line->setText(*typed);
        } else {
            line->selectAll();
        }
    }
    UpdateEditorGeometry();
    editor->show();
    if (HoldsFocus()) editor->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

QString TMCustomGrid::GetEditorText() const {
    if (auto* combo = qobject_cast<QComboBox*>(editor_)) return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor_)) return line->text();
    return {};
}

bool TMCustomGrid::GetExtendedEdition() const {
    auto* combo = qobject_cast<QComboBox*>(editor_);
    return combo != nullptr && combo->view() != nullptr && combo->view()->isVisible();
}

void TMCustomGrid::AcceptEditor() {
    if (editor_ == nullptr) return;
    const QString text = GetEditorText();
    if (text == editStart_) return;
    const int col = editCol_;
    const int row = editRow_;
    {
        const QScopedValueRollback<bool> scope(accepting_, true);
        if (OnAcceptText)
            OnAcceptText(*this, col, row, text);
        else
            DefaultAcceptText(col, row, text);
    }
    if (editor_ != nullptr) editStart_ = text;
    InvalidateRow(row);
}

void TMCustomGrid::CloseEditor() {
    if (editor_ == nullptr) return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    editCol_ = -1;
    editRow_ = -1;
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus != nullptr && (focus == editor || editor->isAncestorOf(focus));
    editor->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo != nullptr && combo->lineEdit() != nullptr)
        combo->lineEdit()->removeEventFilter(this);
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    editor->hide();
    // The editor may be closed from its own key event: it goes once that event has ended.
    editor->deleteLater();
    viewport()->update();
}

void TMCustomGrid::HideEditorNoMove() {
    if (editor_ == nullptr) return;
    AcceptEditor();
    CloseEditor();
}

void TMCustomGrid::DiscardEditor() { CloseEditor(); }

void TMCustomGrid::UpdateEditorGeometry() {
    if (editor_ == nullptr) return;
    QRect cell = CellRect(editCol_, editRow_);
    if (cell.isEmpty()) {
        // Scrolled out of view: kept open (and focused) out of sight.
        editor_->move(-10000, -10000);
        return;
    }
    if (CellEditStyle(editCol_, editRow_) == gesUpDown) cell.setRight(cell.right() - kUpDownWidth);
    editor_->setGeometry(cell);
}

void TMCustomGrid::ToggleCheckBox(int col, int row) {
    if (readOnly_ || CellEditStyle(col, row) != gesCheckBox) return;
    TMCheckState state;
    if (OnGetCheckState) OnGetCheckState(*this, col, row, state);
    if (!state.Shown || !state.CanChange) return;
    if (OnButtonClick) OnButtonClick(*this, col, row, !state.Checked);
    InvalidateRow(row);
}

bool TMCustomGrid::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (editor_ == nullptr || widget == nullptr || (widget != editor_ && !editor_->isAncestorOf(widget)))
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress) return QAbstractScrollArea::eventFilter(watched, event);

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    const bool alt = keyEvent->modifiers() & Qt::AltModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && !alt) {
        if (GetExtendedEdition()) return false;  // the list takes its own keys
        RunGuarded([&] {
            if (key == Qt::Key_Escape)
                CloseEditor();
            else
                HideEditorNoMove();
            if (mode_ == mgmPreferEdit && HoldsFocus()) ShowEditor();
        });
        return true;
    }
    // Typed characters go through the character event, which may drop or change them.
    const QChar typed = keyChar(*keyEvent);
    if (OnKeyPress && !typed.isNull() && (typed.isPrint() || typed == QChar(8))) {
        QChar changed = typed;
        if (!RunGuarded([&] { OnKeyPress(*this, changed); })) return true;
        if (changed.isNull()) return true;
        if (changed != typed && changed.isPrint()) {
            QLineEdit* line = qobject_cast<QLineEdit*>(widget);
            if (line == nullptr)
                if (auto* combo = qobject_cast<QComboBox*>(editor_)) line = combo->lineEdit();
            if (line != nullptr) line->insert(QString(changed));
            return true;
        }
    }
    return false;
}

void TMCustomGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // While a cell is being edited, the focus that reaches the grid belongs to its editor, with its text chosen
    // as when it opened (leaving the editor for the grid took the choice away).
    if (editor_ == nullptr) return;
    editor_->setFocus(event->reason());
    auto* line = qobject_cast<QLineEdit*>(editor_);
    if (line == nullptr) line = editor_->findChild<QLineEdit*>();  // the line of a drop list
    if (line != nullptr) line->selectAll();
}

void TMCustomGrid::FocusChanged(QWidget* old, QWidget* now) {
    const bool inside = now != nullptr && (now == this || isAncestorOf(now));
    if (inside == focusInside_) return;
    // The window losing the focus (another window, a message box) does not leave the grid.
    if (!inside && (now == nullptr || now->window() != window())) return;
    focusInside_ = inside;
    viewport()->update();
    if (inside) {
        if (mode_ == mgmPreferEdit && editor_ == nullptr) RunGuarded([&] { ShowEditor(); });
        return;
    }
    if (accepting_) return;
    RunGuarded([&] {
        if (editor_ != nullptr) HideEditorNoMove();
    });
    if (OnExit) RunGuarded([&] { OnExit(*this); });
}

bool TMCustomGrid::focusNextPrevChild(bool next) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == this || !isAncestorOf(focus)) return QAbstractScrollArea::focusNextPrevChild(next);
    // Tab in the cell editor leaves the grid as if the grid itself held the focus.
    QWidget* w = this;
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == this) break;
        if (isAncestorOf(w)) continue;
        if (w->window() == window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->focusProxy() == nullptr) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// ---- TMCustomGrid: events of the widget ----

void TMCustomGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    UpdateEditorGeometry();
}

void TMCustomGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = std::max(18, fontMetrics().height() + 4);
        UpdateScrollBars();
        UpdateEditorGeometry();
    } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        DiscardEditor();
    }
}

void TMCustomGrid::keyPressEvent(QKeyEvent* event) {
    bool used = true;
    RunGuarded([&] {
        int key = event->key();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (OnKeyDown) {
            OnKeyDown(*this, key, modifiers);
            if (key == 0) return;
        }
        bool canProcess = true;
        if (OnCanProcessKeyDown) OnCanProcessKeyDown(*this, key, modifiers, canProcess);
        if (canProcess && !(modifiers & Qt::AltModifier)) {
            const bool ctrl = modifiers & Qt::ControlModifier;
            const int rows = GetRowCount();
            const bool rowsOnly = rowSelect_ || GetColCount() <= 1;
            int kind = -1;
            switch (key) {
            case Qt::Key_Up: kind = mnkRowUp; break;
            case Qt::Key_Down: kind = row_ >= rows - 1 ? mnkAppend : mnkRowDown; break;
            case Qt::Key_PageUp: kind = mnkPageUp; break;
            case Qt::Key_PageDown: kind = mnkPageDown; break;
            case Qt::Key_Home: kind = ctrl || rowsOnly ? mnkFirstRow : mnkFirstCol; break;
            case Qt::Key_End: kind = ctrl || rowsOnly ? mnkLastRow : mnkLastCol; break;
            case Qt::Key_Left:
                if (!rowSelect_) kind = mnkColLeft;
                break;
            case Qt::Key_Right:
                if (!rowSelect_) kind = mnkColRight;
                break;
            default: break;
            }
            if (kind >= 0) {
                bool handled = false;
                if (OnNavigation) OnNavigation(*this, kind, handled);
                if (!handled) DoNavigation(kind, modifiers);
                return;
            }
            if (key == Qt::Key_Space && editor_ == nullptr) {
                if (ctrl) {
                    if (ToggleMark()) return;
                } else if (CellEditStyle(col_, row_) == gesCheckBox) {
                    ToggleCheckBox(col_, row_);
                    return;
                }
            }
        }
        QChar typed = keyChar(*event);
        if (typed.isNull()) {
            used = false;
            return;
        }
        if (editor_ != nullptr && typed.isPrint()) {
            // A character that reached the grid while its cell editor is open belongs to the editor.
            QWidget* target = editor_;
            if (auto* combo = qobject_cast<QComboBox*>(editor_); combo != nullptr && combo->lineEdit() != nullptr)
                target = combo->lineEdit();
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
            QCoreApplication::sendEvent(target, &copy);
            return;
        }
        if (OnKeyPress) {
            OnKeyPress(*this, typed);
            if (typed.isNull()) return;
        }
        if (typed.isPrint() && editor_ == nullptr && CanEditCell(col_, row_)) {
            const QString text(typed);
            OpenEditor(&text);
            return;
        }
        used = false;
    });
    if (used)
        event->accept();
    else
        event->ignore();
}

void TMCustomGrid::mousePressEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        if ((focusPolicy() & Qt::ClickFocus) && !HoldsFocus()) setFocus(Qt::MouseFocusReason);
        int col = -1;
        int row = -1;
        const bool onCell = CellAt(point, col, row);
        if (onCell && event->button() == Qt::LeftButton) {
            MoveTo(col, row, event->modifiers(), true, true);
            if (col == col_ && row == row_) {
                if (CheckBoxRect(col, row).contains(point)) {
                    ToggleCheckBox(col, row);
                } else if (!readOnly_ && CellEditStyle(col, row) == gesUpDown) {
                    const QRect buttons = UpDownRect(col, row);
                    if (buttons.contains(point) && OnButtonClick) {
                        OnButtonClick(*this, col, row, point.y() >= buttons.center().y());
                        InvalidateRow(row);
                    }
                }
            }
        }
        if (OnCellClick) {
            TMCellClick click;
            click.Button = event->button();
            click.Modifiers = event->modifiers();
            click.Position = viewport()->mapTo(this, point);
            OnCellClick(*this, onCell ? col : -1, onCell ? row : -1, click);
        }
    });
}

void TMCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        int col = -1;
        int row = -1;
        const bool onCell = CellAt(point, col, row);
        if (onCell && event->button() == Qt::LeftButton && mode_ == mgmEdit && col == col_ && row == row_ &&
            editor_ == nullptr && !CheckBoxRect(col, row).contains(point))
            ShowEditor();
        if (OnCellClick) {
            TMCellClick click;
            click.Button = event->button();
            click.Modifiers = event->modifiers();
            click.DoubleClick = true;
            click.Position = viewport()->mapTo(this, point);
            OnCellClick(*this, onCell ? col : -1, onCell ? row : -1, click);
        }
    });
}

// ---- TMCustomGrid: painting ----

void TMCustomGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), CellBackground());
    try {
        PreparePaint();
        const int rows = GetRowCount();
        const int cols = GetColCount();
        const int last = std::min(rows, topRow_ + viewport()->height() / rowHeight_ + 1);
        for (int row = topRow_; row < last; ++row) {
            for (int col = 0; col < cols; ++col) {
                const QRect cell = CellRect(col, row);
                if (cell.isEmpty() || cell.right() < 0 || cell.left() >= viewport()->width()) continue;
                PaintCell(painter, col, row, cell);
            }
        }
        if (GetDrawState() == 1 && rows > 0 && editor_ == nullptr && DrawsSelection() && (!rowSelect_ || MarksRows())) {
            QRect focus = rowSelect_ ? QRect(0, (row_ - topRow_) * rowHeight_, viewport()->width(), rowHeight_)
                                     : CellRect(col_, row_);
            if (!focus.isEmpty()) {
                QStyleOptionFocusRect option;
                option.initFrom(this);
                option.rect = focus.adjusted(0, 0, -1, -1);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            }
        }
    } catch (...) {
        // Painting runs again and again: an error is shown once, until the grid's content changes.
        if (!paintErrorShown_) {
            paintErrorShown_ = true;
            ShowExceptionLater(std::current_exception());
        }
    }
}

void TMCustomGrid::PaintCell(QPainter& painter, int col, int row, const QRect& cell) {
    bool selected = false;
    if (DrawsSelection()) {
        if (MarksRows())
            selected = RowMarked(row);
        else
            selected = row == row_ && (rowSelect_ || col == col_);
    }
    const QPalette::ColorGroup group = GetDrawState() == 1 ? QPalette::Active : QPalette::Inactive;
    QColor font = palette().color(QPalette::Text);
    QColor background = CellBackground();
    if (selected) {
        font = palette().color(group, QPalette::HighlightedText);
        background = palette().color(group, QPalette::Highlight);
    }
    if (!isEnabled()) font = palette().color(QPalette::Disabled, QPalette::Text);
    if (OnGetColors) OnGetColors(*this, col, row, selected, font, background);
    painter.fillRect(cell, background);

    QFont cellFont = this->font();
    if (OnChangeFont) OnChangeFont(*this, col, row, cellFont);
    painter.setFont(cellFont);

    QRect content = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    if (col == 0) content.setLeft(content.left() + FirstColIndent(row));
    const int editStyle = CellEditStyle(col, row);
    if (editStyle == gesCheckBox) {
        TMCheckState state;
        if (OnGetCheckState) OnGetCheckState(*this, col, row, state);
        if (state.Shown) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = checkBoxIn(*this, content, cell);
            option.state = (state.Checked ? QStyle::State_On : QStyle::State_Off);
            if (state.CanChange && isEnabled() && !readOnly_) option.state |= QStyle::State_Enabled;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
            content.setLeft(option.rect.right() + 1 + kCellPadding);
        }
    } else if (editStyle == gesUpDown) {
        const QRect buttons(cell.right() - kUpDownWidth + 1, cell.top(), kUpDownWidth, cell.height());
        QStyleOption option;
        option.initFrom(this);
        option.rect = QRect(buttons.left(), buttons.top(), buttons.width(), buttons.height() / 2);
        style()->drawPrimitive(QStyle::PE_IndicatorSpinUp, &option, &painter, this);
        option.rect = QRect(buttons.left(), buttons.top() + buttons.height() / 2, buttons.width(),
                            buttons.height() - buttons.height() / 2);
        style()->drawPrimitive(QStyle::PE_IndicatorSpinDown, &option, &painter, this);
        content.setRight(buttons.left() - 1);
    }
    if (picList_ != nullptr && OnGetGraphicNames) {
        TMCellGraphics graphics;
        OnGetGraphicNames(*this, col, row, graphics);
        const std::pair<const QString*, QSize> pictures[] = {{&graphics.Name1, graphics.Size1},
                                                             {&graphics.Name2, graphics.Size2}};
        for (const auto& [name, size] : pictures) {
            const QPixmap* picture = picList_->FindPicture(*name);
            if (picture == nullptr) continue;
            const QSize drawn = size.isEmpty() ? picture->size() : size;
            const QRect target(content.left(), cell.top() + (cell.height() - drawn.height()) / 2, drawn.width(),
                               drawn.height());
            painter.drawPixmap(target, *picture);
            content.setLeft(target.right() + 1 + kCellPadding);
        }
    }
    if (!(editor_ != nullptr && col == editCol_ && row == editRow_)) {
        const QString text =
            painter.fontMetrics().elidedText(GetCellText(col, row), Qt::ElideRight, std::max(0, content.width()));
        painter.setPen(font);
        painter.drawText(content, static_cast<int>(ColumnAlignment(col) | Qt::AlignVCenter), text);
    }
    if (DrawsGridLines()) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
}

// ---- TMTextGrid ----

TMTextGrid::TMTextGrid(QWidget* parent) : TMCustomGrid(parent) {}

void TMTextGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count == rowCount_) return;
    rowCount_ = count;
    RowsChanged();
}
