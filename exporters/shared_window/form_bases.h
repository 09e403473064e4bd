// exporters/shared_window/form_bases.h
#pragma once

#include "library/base/forms/dialog_form.h"

// The exporters' own window bases. They carry the library's control-change protocol, editor text hooks, dialog
// keys and forwarding between a window and the forms embedded in it (TFmORXWDBase, TFmORXWDDlgBase); what the
// exporters do differently is here, as overrides, so that there is one protocol for every window.
//
// The exporters' windows all use Arial 13 px, whatever the platform's default font is.
class TFmBase : public TFmORXWDBase {
    Q_OBJECT
public:
    explicit TFmBase(QWidget* owner = nullptr);
};

// The exporters' dialog base: the status-button bar with its four hidden navigation buttons. Its state refresh
// stays with the dialog itself: a dialog embedded in another exporter window does not pass it upwards.
class TFmDlgBase : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmDlgBase(QWidget* owner = nullptr);

    // The exporters' windows have no automatic logout: they run unattended for days.
    bool CzyObslugiwacAutoWylogowanie() override { return false; }
};

// The font of the exporters' windows.
QFont ExporterFont();
