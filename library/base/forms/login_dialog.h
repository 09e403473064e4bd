// library/base/forms/login_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

class QLineEdit;
class TORXBazaDanych;

// The login window of a database connection: the database name, the user name, and the server's host and port,
// which become settings of the connection (TORXBazaDanych::UstawSerwer), so its workers' links go to the same
// server; an empty host or port leaves libpq's default. No password is asked or stored: libpq finds it in the user's password
// file. OK (F2, or Enter on the last field) connects and keeps the window open when the server refuses, showing
// its message; Anuluj (Esc) gives up. What was entered, the password aside, is kept per user in the registry
// under "SOFTWARE\KALDOR\ORXWin\Polaczenia\" + the connection's name and offered the next time.
class TFmORXLogowanie : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXLogowanie(QWidget* owner, TORXBazaDanych& db, const QString& connectionName);

    QLineEdit* EdBaza = nullptr;
    QLineEdit* EdUzytkownik = nullptr;
    QLineEdit* EdSerwer = nullptr;
    QLineEdit* EdPort = nullptr;

    // Shows the window, database and user given (empty: the ones stored) and connects on OK. True when the
    // connection is made; false when the user gave up. The window is freed on every path.
    static bool Polacz(TORXBazaDanych& db, const QString& connectionName, const QString& database,
                       const QString& user);

    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;

    // Makes TORXBazaDanych::Polacz show this window. Programs with windows call it once at start-up.
    static void Zainstaluj();

    // The registry key of a connection's stored entries, relative to "SOFTWARE\KALDOR\ORXWin".
    static QString KluczPolaczenia(const QString& connectionName);

private:
    void Wypelnij(const QString& database, const QString& user);
    void PolaczZWpisanymi();
    void Zapamietaj();

    TORXBazaDanych& db_;
    QString connectionName_;
};
