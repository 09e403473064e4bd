// exporters/shared_window/form_bases.cpp
#include "exporters/shared_window/form_bases.h"

QFont ExporterFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

TFmBase::TFmBase(QWidget* owner) : TFmORXWDBase(owner) { setFont(ExporterFont()); }

TFmDlgBase::TFmDlgBase(QWidget* owner) : TFmORXWDDlgBase(owner) { setFont(ExporterFont()); }
