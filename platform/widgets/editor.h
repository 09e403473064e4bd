// platform/widgets/editor.h
#pragma once

#include "platform/widgets/grids.h"

#include <QString>

// A one-cell value editor (amounts, counts, hours). It is a grid of one cell, so everything that treats grids
// alike (closing the cell editor before an action, the dialog keys) treats it so too. Its owner supplies the
// texts: OnGetText the text shown while the editor is not being typed into, OnGetEditText the text typing
// starts from, both arriving holding the editor's own text (GetText). Typing starts when the editor takes the
// focus; Enter or leaving it accepts what was typed (OnAcceptText when the text changed; without a handler
// the text becomes the editor's text), Esc drops it. The row and column of the events are always 0.
class TMEditor : public TMCustomGrid {
    Q_OBJECT
public:
    explicit TMEditor(QWidget* parent = nullptr);

    QString GetText() const { return text_; }
    // Sets the editor's own text; an open cell editor shows it, as if it had been typed before.
    void SetText(const QString& text);

    // gesNone, or gesUpDown for up and down buttons (OnButtonClick, true for down).
    int GetEditStyle() const { return defaultEditStyle_; }
    void SetEditStyle(int style);
    // Most characters typed (0: no limit).
    int GetEditLimit() const { return defaultEditLimit_; }
    void SetEditLimit(int limit) { defaultEditLimit_ = limit; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int DataRowCount() const override { return 1; }
    QString DefaultCellText(int col, int row) override { return text_; }
    QString DefaultEditText(int col, int row) override { return text_; }
    void DefaultAcceptText(int col, int row, const QString& text) override { SetText(text); }
    bool DrawsGridLines() const override { return false; }
    bool DrawsSelection() const override { return false; }

private:
    QString text_;
};
