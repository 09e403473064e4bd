// library/base/dialogs/ask_add_restore_dialogs.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

#include <vector>

class QLabel;
class TORXKontekst;

// A question an import asks about one line it cannot take unchanged: the caller's description of the case
// (LblOpis), the question (LblWybor) and one bar button per answer, each ending the window with its modal
// result. The close box and Alt+F4 end it with mrCancel, the answer of "Przerwij import".
class TFmORXPytanieImportu : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    struct Odpowiedz {
        const char* Name;
        const char* Text;
        QKeyCombination Key;
        int ModalResult;
    };

    QLabel* LblOpis = nullptr;
    QLabel* LblWybor = nullptr;

    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

protected:
    // The window of `section` with its design texts and answers; the description label in `descriptionColor`.
    TFmORXPytanieImportu(QWidget* owner, const QString& section, const QString& caption, const QString& question,
                         const std::vector<Odpowiedz>& answers, QColor descriptionColor, QSize clientSize);

private:
    std::vector<Odpowiedz> answers_;
};

// "Brak kodu w bazie - czy dodać towar?": add a goods item for a code the database lacks, or leave the line.
class TFmORXCzyDodac : public TFmORXPytanieImportu {
    Q_OBJECT
public:
    explicit TFmORXCzyDodac(QWidget* owner = nullptr);
};

// "Towar usunięty - czy przywrócić?": restore a deleted goods item for the line, or leave the line.
class TFmORXCzyPrzywrocic : public TFmORXPytanieImportu {
    Q_OBJECT
public:
    explicit TFmORXCzyPrzywrocic(QWidget* owner = nullptr);
};

// Asks whether to add the goods item the description names. False when the import is to be interrupted;
// `dodac` and `zawsze` (the same answer for every later line of the kind) are written on every return. The
// context is passed as to every library function; the question needs none of it.
bool ZapytajCzyDodacTowar(TORXKontekst* context, bool& dodac, bool& zawsze, const QString& opis);

// Asks whether to restore the deleted goods item the description names; the same contract. A user without the
// right to restore deleted goods (296) is not asked: the line is left out, always.
bool ZapytajCzyPrzywrocicTowar(TORXKontekst* context, bool& przywrocic, bool& zawsze, const QString& opis);
