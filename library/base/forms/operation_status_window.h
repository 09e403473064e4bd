// library/base/forms/operation_status_window.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

#include <functional>

class QPlainTextEdit;
class TFmORXStatusListyUrzadzenSerKas;

// Fills the status text for the window (asked when it opens and at every Odswiez).
using TORXZrodloStatusu = std::function<void(TFmORXStatusListyUrzadzenSerKas& okno, QString& tekst)>;

// The operation status window: a read-only text of the connection's last operations (or any status the caller
// gives), with Odswiez (F8) to ask the source again and Wyjscie (Esc) to close.
class TFmORXStatusListyUrzadzenSerKas : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmORXStatusListyUrzadzenSerKas(QWidget* owner = nullptr);
    ~TFmORXStatusListyUrzadzenSerKas() override;

    QPlainTextEdit* MemStatus = nullptr;
    TORXZrodloStatusu ZrodloTekstu;

    void PoZmianieKontrolki(QWidget* control) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
};

// The operation status window while one exists (set by its constructor, cleared by its destructor); a window
// that must not close while the status is shown tests it.
extern TFmORXStatusListyUrzadzenSerKas* FmORXStatusListyUrzadzenSerKas;

// Shows the status window modally with this caption over the text source, its placement kept under
// "Okna\StatusOperacji". The window is freed on every path; errors go to the caller.
void PokazStatusOperacji(const QString& caption, TORXZrodloStatusu source);
