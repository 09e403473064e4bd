// platform/database/connection.h
#pragma once

#include <functional>

#include "platform/database/cloned_link.h"
#include "platform/database/pg_link.h"
#include "platform/database/rights.h"
#include "platform/database/sql_dialect.h"
#include "platform/foundation/date_time.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class TKMQuery;
class TMConfig;
class TMacSetOfIntegers;

// The kinds of element whose pictures the database keeps in a folder of their own (goods photos, flags...). The
// subsystems that show pictures name their kinds; the connection passes them through.
enum class TORXTypZdjec : int {};

// The session's connection to the back-office database. One object serves every thread of the program:
// statements run one at a time, all in the connection's one transaction when one is open; inside it a
// failed statement is undone alone and the transaction stays usable. Workers that need a connection of their
// own borrow a cloned link.
//
// The database and user names are given; the server's host and port are settings of the connection
// (UstawSerwer) or, when not set, libpq's own; the password comes from libpq's password file. The session runs in UTF-8, with ISO dates and this machine's time zone, so
// the server's getdate() is local time.
class TORXBazaDanych {
public:
    // The application type names the running program (exporters 4); the version text is the program's.
    TORXBazaDanych(int applicationType, const QString& versionText, int flags);
    ~TORXBazaDanych();
    TORXBazaDanych(const TORXBazaDanych&) = delete;
    TORXBazaDanych& operator=(const TORXBazaDanych&) = delete;

    // The server's host and port for the next connections (empty: libpq's defaults). Set before connecting;
    // the workers' cloned links go where this connection went.
    void UstawSerwer(const QString& host, const QString& port) {
        host_ = host;
        port_ = port;
    }
    QString GetSerwer() const { return host_; }
    QString GetPort() const { return port_; }

    // Connects without any window. Raises EORXDBError with the server's message when the database does not
    // exist, the role may not connect or the server cannot be reached; `quiet` shows nothing either way.
    void PolaczBezOkna(const QString& database, const QString& user, bool quiet);
    // Connects through the login window, which offers the database and user given (empty: those stored for the
    // connection's name) and connects on OK; false when the user gave up. The window is a layer above this one
    // and is installed with UstawOknoLogowania; without it a given database name is connected to directly and
    // an empty one raises EORXDBError (ORXDBErrorCode::NoLoginWindow).
    bool Polacz(const QString& connectionName, int databaseType, const QString& database, const QString& user,
                bool quiet);
    using TOknoLogowania = std::function<bool(TORXBazaDanych& db, const QString& connectionName,
                                              const QString& database, const QString& user)>;
    static void UstawOknoLogowania(TOknoLogowania window);
    // The active test: true while the server answers on this connection. A dropped connection turns it false.
    bool GetPolaczenieAktywne();
    // Closes the connection (an open transaction is rolled back) and the idle cloned links; links still lent
    // have their statement cancelled and are closed when they come back.
    void Odlacz();
    QString GetNazwaBazy() const { return database_; }
    QString GetNazwaUzytkownika() const { return user_; }

    // Binds the query so that its SQL runs on this connection.
    void PowiazQuery(TKMQuery& query);
    // The link queries attach to.
    TORXPgLink& GetLink() { return *link_; }
    // Runs one statement; raises EORXDBError with the server's message.
    void ExecSQL(const QString& sql);
    // The same with values bound to $1, $2... (the way every outside value reaches SQL).
    void ExecSQL(const QString& sql, const TORXParameters& params);
    // Runs one statement and gives its rows.
    TORXResult Execute(const QString& sql, const TORXParameters& params = {});
    // Cancels the statement that another thread runs on this connection now.
    bool CancelRunningQuery() { return link_->CancelRunningQuery(); }

    // Transactions belong to the thread that starts them: the answers and actions below are the calling
    // thread's, and a statement of another thread waits until the transaction ends (TORXZakresTransakcji
    // holds work that joins or opens one).
    bool GetCzyWTransakcji() const { return link_->InTransaction(); }
    // Raises EORXDBError when the calling thread has a transaction open already.
    void StartTransakcji();
    // Commit; raises EORXDBError when the calling thread has none open or the server refuses it.
    void KoniecTransakcji();
    // Roll back; nothing when the calling thread has none open.
    void WycofTransakcji();

    // Fills the group with one item per Konfig row of group `groupName` (name ParNazwa, value ParWartosc,
    // imposed marker ParNarzucony). An item of that name already in the group takes the row's value and
    // marker; other items stay as they are.
    void WczytajKonfiguracje(TMConfig& group, const QString& groupName);
    // Writes every item of the group into Konfig, group `groupName`, in a transaction of its own when none is
    // open. Imposed items, and rows imposed in the database, keep the stored value.
    void ZapiszKonfiguracje(TMConfig& group, const QString& groupName);

    // The server's current date and time (getdate()).
    TDateTime PobierzCzasSerwera();
    // The identifier the database gave the row inserted last on this connection.
    int PobierzAutoId();
    // Records a change in table Zmiana for other programs: change code, text, table code, record id, second id
    // (-1 none), second text.
    void RejestrujZmiane(int changeCode, const QString& text, int table, int recordId, int secondId,
                         const QString& secondText);
    // The session number written with every change (the server process id unless set).
    int GetSesjaId() const { return sessionId_; }
    void SetSesjaId(int id) { sessionId_ = id; }
    // The logged-on user's id (-1 until the users subsystem sets it).
    int GetUzId() const { return userId_; }
    void SetUzId(int id) { userId_ = id; }

    // The logged-on user's user role (0 until set) and interface language; tests set them directly.
    int GetRola() const { return role_; }
    void SetRola(int role) { role_ = role; }
    const QString& GetLangUsed() const { return langUsed_; }
    void SetLangUsed(const QString& language) { langUsed_ = language; }
    // Reads the logged-on user's role and rights again from the database (after his own record was saved);
    // `withLanguage` also takes his language over. Nothing when no user is logged on.
    void OdswiezDaneUzytkownika(bool withLanguage);

    // The stored rights of a user into `rights` (emptied first): shop -1 a user of this database; a shop id
    // the head office's copy of that shop's user; `imposed` a user the head office imposes on its stores
    // (the user id is then the imposed user's id). Numbers outside 0..299 are passed over.
    void WczytajUprawnieniaUzytkownika(TORXUprawnienia& rights, int shopId, int userId, bool imposed);
    // The warehouses a user of this database is assigned to, and the shops he cares for (shop -1 only:
    // the links of a shop's users are not kept here). `ids` is emptied first.
    void WczytajPrzydzialUzytkownikaDoMagazynow(TMacSetOfIntegers& ids, int shopId, int userId);
    void WczytajSklepyOpiekuna(TMacSetOfIntegers& ids, int shopId, int userId);

    // Passwords as stored: coded under the trimmed identifier they belong to (Identyfikator for Haslo,
    // IdentPrepaid for HasloPrepaid), so a stored text read under any other identifier is refused. Raise
    // ESecretCipherError when the key is missing or damaged, a text fails to read or holds a NUL character.
    QString KodujHasloUzytkownika(const QString& identifier, const QString& password);
    QString DekodujHasloUzytkownika(const QString& identifier, const QString& stored);
    QString RekodujHasloUzytkownikaPoZmianieIdentyfikatora(const QString& oldIdentifier, const QString& newIdentifier,
                                                           const QString& stored);

    // The password window: asks for a password for `identifier`; `context` 1 a new user's password, 2 an
    // emergency change, 3 a prepaid password, 4 the operator's own password before a service operation. False
    // when the operator gave up. A layer above this one installs it at start-up (UstawOknoHasla).
    using TOknoHasla =
        std::function<bool(TORXBazaDanych& db, const QString& identifier, QString& password, int context)>;
    static void UstawOknoHasla(TOknoHasla window);
    // Raises EORXDBError (ORXDBErrorCode::NoPasswordWindow) when none is installed.
    bool PobierzHaslo(const QString& identifier, QString& password, int context);
    // Before an emergency or prepaid password change: asks the logged-on user for his password and raises
    // EORXDBError (ORXDBErrorCode::PasswordCheck) unless it is his. `context` is the change's context; `quiet`
    // is kept for callers and changes nothing.
    void WeryfikacjaHaslaPrzedOperacjaSerwisowa(int context, bool quiet);

    // A configuration object kept whole in one Zasob row (Tabela `kind`, Id `ownerId`, Typ empty). Loading
    // works as WczytajKonfiguracje does: an item of the same name takes the stored value, others are added;
    // nothing stored leaves the object as it is. Saving replaces the row.
    void WczytajKonfiguracjeZZasob(TMConfig& config, int kind, int ownerId);
    void ZapiszKonfiguracjeDoZasob(TMConfig& config, int kind, int ownerId);

    // The folder of the pictures of one kind of element of this database; empty when none is set. The program
    // sets the folders it knows after connecting.
    void UstawKatalogZdjec(TORXTypZdjec kind, const QString& directory);
    QString OdczytajKatalogZdjec(TORXTypZdjec kind) const;

    // The last operations (statements, errors, messages), oldest first.
    QString KontekstDump() const;
    // Puts a message into the connection's log.
    void LogujKomunikat(const QString& text);
    // Also write the log's messages to this file (empty: none).
    void UstawPlikLogu(const QString& path);

    // The logged-on user's rights; empty until the users subsystem loads them.
    TORXUprawnienia& GetUprawnienia() { return rights_; }
    const TORXUprawnienia& GetUprawnienia() const { return rights_; }

    int GetTypAplikacji() const { return applicationType_; }
    // The mode the database works in, as the program's installation sets it (0 until set). A few rules of the
    // library depend on it: mode 6 lifts the lock of the excise groups a head office imposes on its shops.
    int GetTrybBazy() const { return databaseMode_; }
    void SetTrybBazy(int mode) { databaseMode_ = mode; }
    // 3 (PostgreSQL) for every connection of this layer; a text-building test may set another type to see
    // that type's SQL.
    int GetTypBazy() const { return dialect_.DatabaseType(); }
    void SetTypBazy(int databaseType) { dialect_ = TORXSqlDialect(databaseType); }
    TMSqlDialect GetDialekt() const { return dialect_.Dialect(); }
    // The SQL forms of this connection's database type.
    const TORXSqlDialect& Sql() const { return dialect_; }
    QString DateAdd(const QString& date, const QString& days, bool dayOnly) const {
        return dialect_.DateAdd(date, days, dayOnly);
    }
    QString ZamienTopNaLimit(const QString& sql) const { return dialect_.ZamienTopNaLimit(sql); }
    const QString& GetWersja() const { return versionText_; }
    int GetFlagi() const { return flags_; }

    // Lends a link of its own to the same database, for one worker run; raises EORXDBError when it cannot
    // connect. The link stays this connection's: give it back with ZwrotSklonowanegoLinku after the worker's
    // thread has ended (also before this connection is destroyed).
    TORXSklonowanyLink* WypozyczSklonowanyLink();
    // Takes a lent link back. A link of a run that ended normally, still connected and without a transaction,
    // is kept for the next run; any other is closed.
    void ZwrotSklonowanegoLinku(TORXSklonowanyLink* link, bool endedNormally);

    // Windows are scaled by the platform (Qt follows the screen's scale), so the library never rescales a form:
    // false, with the factor 1/1, and every designed distance stays as it is.
    static bool CzySkalowanieOkien(int& multiplier, int& divisor) {
        multiplier = 1;
        divisor = 1;
        return false;
    }
    static int SkalujOdleglosc(int pixels) { return pixels; }
    // Applies the current look to a form's controls (substyle 1: a window). One hook, set by the program that
    // has a look of its own; without it the platform's style stands.
    static inline std::function<void(QObject* form, int substyle)> WygladKontrolek;
    static void ZastosujNowyWygladKontrolek(QObject* form, int substyle) {
        if (WygladKontrolek) WygladKontrolek(form, substyle);
    }

private:
    QString applicationName(int applicationType) const;

    int applicationType_;
    int databaseMode_ = 0;
    QString versionText_;
    int flags_;
    TORXSqlDialect dialect_{ORXDatabaseType::PostgreSQL};
    std::shared_ptr<TORXOperationLog> log_;
    std::unique_ptr<TORXPgLink> link_;
    QString database_;
    QString user_;
    QString host_;
    QString port_;
    int sessionId_ = 0;
    int userId_ = -1;
    int role_ = 0;
    QString langUsed_;
    TORXUprawnienia rights_;
    std::map<int, QString> pictureFolders_;

    std::mutex clonesMutex_;
    std::vector<std::unique_ptr<TORXSklonowanyLink>> idleClones_;
    std::vector<std::unique_ptr<TORXSklonowanyLink>> lentClones_;
};
