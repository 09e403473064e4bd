// library/users/forms/password_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

class QLabel;
class QLineEdit;
class TORXBazaDanych;

// The password window of the database connection. For a new password (context 1 a new user's, 2 an emergency
// change, 3 a prepaid password) it asks the password twice and accepts only two equal entries; for the
// operator's own password before a service operation (context 4) it asks once. OK (F2, or Enter on the last
// field) accepts, Anuluj (Esc) gives up. Nothing typed is kept once the window closes.
class TFmORXDBZmianaHasla : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXDBZmianaHasla(QWidget* owner, const QString& identifier, int context);

    QLabel* LblIdentyfikator = nullptr;
    QLineEdit* EdHaslo = nullptr;
    QLineEdit* EdPowtorzenie = nullptr;  // hidden in context 4

    // Shows the window for `identifier`; true with `password` set when the operator accepted. The last argument
    // is kept for callers and is always 3.
    static bool PobierzHaslo(TORXBazaDanych& db, const QString& identifier, QString& password, int context,
                             int reserved = 3);

    // Makes the connection's password requests show this window. Programs with windows call it once at start-up.
    static void Zainstaluj();

    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;

private:
    void Akceptuj();

    int context_;
};
