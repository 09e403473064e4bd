// library/base/dialogs/memo_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/file_dialog.h"

#include <QString>

class QPlainTextEdit;

// A longer text shown read-only, with, as the caller chooses, a button that confirms what the text describes
// (OK, F2) and one that appends the text to a file of the user's choice (Zapisz, F3). Esc leaves.
class TFmORXMemo : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmORXMemo(QWidget* owner = nullptr);

    QPlainTextEdit* Memo = nullptr;
    TMSaveDialog SaveDlg;

    // Shows `tekst` under the caption `tytul`; true when the user confirmed with OK (offered only with
    // `zatwierdzanie`, with the text `tekstOK`; Esc then reads "Anuluj"). `zapisywanie` offers the save to a
    // file, `stalaCzcionka` shows the text in a fixed-width font, `tylkoPionowyPasek` wraps the lines instead of
    // scrolling sideways.
    static bool Pokaz(const QString& tekst, const QString& tytul, bool zatwierdzanie, bool zapisywanie,
                      bool stalaCzcionka, const QString& tekstOK, bool tylkoPionowyPasek);

    // Appends the text, in code page 1250 and followed by CR LF, to the file the user chooses (nothing when the
    // user cancels). Errors of the file pass to the caller.
    void ZapiszDoPliku();

    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
};
