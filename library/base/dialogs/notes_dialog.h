// library/base/dialogs/notes_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class TORXNotatkiTowaru;

// The free-text notes of one goods item in a window of their own: up to 25500 characters with a live counter
// (a line break counts two), buttons that put <B>, <U> and <HTML> tags in, and Zapisz (F2), which hands the
// notes to the goods record and writes them at once for an item already in the database. Esc leaves without
// handing anything over. In view-only mode the record's notes are shown and nothing can change.
class TFmORXNotatkiTxt : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    static constexpr int MaksymalnaDlugosc = 25500;

    TFmORXNotatkiTxt(QWidget* owner, TORXNotatkiTowaru* towar, const QString& tekst, bool tylkoDoOdczytu);

    QWidget* PanTlo = nullptr;
    QPlainTextEdit* NotatkiTxt = nullptr;
    QWidget* PanLiczZnaki = nullptr;
    QLabel* lblLiczZnaki = nullptr;

    bool TylkoDoOdczytu;
    TORXNotatkiTowaru* Towar;  // not owned

    // Shows the notes of `towar`, starting from the caller's `tekst` (in view-only mode from the record's own
    // notes). `tekst` receives the text shown when the window closes, whichever way; after an error it keeps
    // its value.
    static void Pokaz(TORXNotatkiTowaru* towar, QString& tekst, bool tylkoDoOdczytu);

    // The text as the notes hold it: lines ended by CR LF.
    QString Tekst() const;
    // Its length as stored: a line break counts two.
    static int Dlugosc(const QString& memoText);
    void OdswiezLicznik();

    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    void Zapisz();
    // Puts the tags around the selection (Ctrl+B, Ctrl+U) when there is one and room for both tags.
    void OtoczZaznaczenie(const QString& open, const QString& close);
    void OtoczCalosc(const QString& open, const QString& close);
    void UstawTekst(const QString& memoText);
};
