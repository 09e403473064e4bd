// platform/widgets/editor.cpp
#include "platform/widgets/editor.h"

#include <QComboBox>
#include <QLineEdit>

TMEditor::TMEditor(QWidget* parent) : TMCustomGrid(parent) {
    setObjectName(QStringLiteral("MEditor"));
    SetMode(mgmPreferEdit);
    SetScrollBars(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TMEditor::SetText(const QString& text) {
    text_ = text;
    if (auto* line = qobject_cast<QLineEdit*>(GetEditor())) {
        // Code sets the value: the cell editor shows it, and it does not count as typed.
        line->setText(text);
        ResetEditStart(text);
    }
    InvalidateGrid();
}

void TMEditor::SetEditStyle(int style) {
    defaultEditStyle_ = style;
    InvalidateGrid();
}

QSize TMEditor::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(80 + frame, GetDefaultRowHeight() + frame);
}

QSize TMEditor::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(20 + frame, GetDefaultRowHeight() + frame);
}
