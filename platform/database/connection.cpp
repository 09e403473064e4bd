// platform/database/connection.cpp
#include "platform/database/connection.h"

#include <mutex>

#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/query.h"

#include <QCoreApplication>
#include <algorithm>

TORXBazaDanych::TORXBazaDanych(int applicationType, const QString& versionText, int flags)
    : applicationType_(applicationType), versionText_(versionText), flags_(flags),
      log_(std::make_shared<TORXOperationLog>()), link_(std::make_unique<TORXPgLink>(log_)) {}

TORXBazaDanych::~TORXBazaDanych() {
    Odlacz();
    std::lock_guard lock(clonesMutex_);
    for (auto& clone : lentClones_) clone->TakeOverAbandonedTransaction();  // the workers have ended by now
    lentClones_.clear();
}

QString TORXBazaDanych::applicationName(int applicationType) const {
    // Seen in pg_stat_activity; ASCII, within the server's 63 characters.
    QString program = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    if (program.isEmpty()) program = QStringLiteral("orx");
    QString name = QStringLiteral("%1 (typ %2)").arg(program).arg(applicationType);
    if (!versionText_.isEmpty()) name += QLatin1Char(' ') + versionText_;
    QString ascii;
    for (const QChar c : name) ascii += (c.unicode() >= 32 && c.unicode() < 127) ? c : QChar(u'?');
    return ascii.left(63);
}

void TORXBazaDanych::PolaczBezOkna(const QString& database, const QString& user, bool quiet) {
    Odlacz();
    TORXConnectTarget target;
    target.database = database;
    target.user = user;
    target.host = host_;
    target.port = port_;
    target.applicationName = applicationName(applicationType_);
    link_->Connect(target);
    const TORXConnectTarget actual = link_->ActualTarget();
    database_ = actual.database;
    user_ = actual.user;
    sessionId_ = link_->BackendPid();
    dialect_ = TORXSqlDialect(ORXDatabaseType::PostgreSQL);
}

namespace {
std::mutex loginWindowMutex;
TORXBazaDanych::TOknoLogowania loginWindow;
}  // namespace

void TORXBazaDanych::UstawOknoLogowania(TOknoLogowania window) {
    std::lock_guard lock(loginWindowMutex);
    loginWindow = std::move(window);
}

bool TORXBazaDanych::Polacz(const QString& connectionName, int databaseType, const QString& database,
                            const QString& user, bool quiet) {
    TOknoLogowania window;
    {
        std::lock_guard lock(loginWindowMutex);
        window = loginWindow;
    }
    if (window)
        return window(*this, connectionName, database, user);
    if (database.isEmpty())
        throw EORXDBError(ORXDBErrorCode::NoLoginWindow,
                          QStringLiteral("Połączenie \"%1\" wymaga okna logowania, które nie jest dostępne")
                              .arg(connectionName));
    PolaczBezOkna(database, user, quiet);
    return GetPolaczenieAktywne();
}

bool TORXBazaDanych::GetPolaczenieAktywne() { return link_->CheckAlive(); }

void TORXBazaDanych::Odlacz() {
    {
        std::lock_guard lock(clonesMutex_);
        idleClones_.clear();
        for (auto& clone : lentClones_) {
            clone->discardOnReturn_ = true;
            clone->CancelRunningQuery();
        }
    }
    link_->CancelRunningQuery();  // a statement of another thread would hold the link until it ends
    link_->Disconnect();
}

void TORXBazaDanych::PowiazQuery(TKMQuery& query) {
    query.SetLink(link_.get());
    query.SetSqlDialect(dialect_.Dialect());  // the literals its fields write are this connection's
}

void TORXBazaDanych::ExecSQL(const QString& sql) { link_->Execute(sql); }

void TORXBazaDanych::ExecSQL(const QString& sql, const TORXParameters& params) { link_->Execute(sql, params); }

TORXResult TORXBazaDanych::Execute(const QString& sql, const TORXParameters& params) {
    return link_->Execute(sql, params);
}

void TORXBazaDanych::StartTransakcji() { link_->Begin(); }

void TORXBazaDanych::KoniecTransakcji() { link_->Commit(); }

void TORXBazaDanych::WycofTransakcji() { link_->Rollback(); }

void TORXBazaDanych::WczytajKonfiguracje(TMConfig& group, const QString& groupName) {
    const TORXResult rows = link_->Execute(
        QStringLiteral("select ParNazwa, ParWartosc, ParNarzucony from Konfig where ParGrupa = $1 order by ParNazwa"),
        {groupName});
    for (const auto& row : rows.rows) {
        const QString name = row[0].value_or(QString());
        TMCfgParam* item = group.FindParam(name);
        if (!item) {
            item = &group.GetParams().Add();
            item->SetName(name);
        }
        item->SetValue(row[1].value_or(QString()));
        item->SetImposed(row[2] ? row[2]->toInt() : 0);
    }
}

void TORXBazaDanych::ZapiszKonfiguracje(TMConfig& group, const QString& groupName) {
    TORXZakresTransakcji transaction(*link_);
    {
        const TMCfgParams& items = group.GetParams();
        for (int i = 0; i < items.GetCount(); ++i) {
            const TMCfgParam& item = items[i];
            if (item.GetImposed() > 0) continue;
            const TORXParameters key{groupName, item.GetName()};
            const TORXResult updated = link_->Execute(
                QStringLiteral("update Konfig set ParWartosc = $3 where ParGrupa = $1 and ParNazwa = $2 "
                               "and coalesce(ParNarzucony, 0) = 0"),
                {groupName, item.GetName(), item.GetValue()});
            if (updated.affected > 0) continue;
            const TORXResult present =
                link_->Execute(QStringLiteral("select count(*) from Konfig where ParGrupa = $1 and ParNazwa = $2"), key);
            if (present.Scalar().toLongLong() > 0) continue;  // imposed here: the stored value stays
            link_->Execute(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ($1, $2, $3)"),
                           {groupName, item.GetName(), item.GetValue()});
        }
    }
    transaction.Zatwierdz();
}

TDateTime TORXBazaDanych::PobierzCzasSerwera() {
    const QString now = link_->Execute(QStringLiteral("select getdate()")).Scalar();
    return TdtTools::FromString(now, TdtTools::kFormSqlDateTime);
}

int TORXBazaDanych::PobierzAutoId() {
    // The identity sequence of the table the last insert named: the layer's own change rows and any other
    // sequence used since do not disturb it, as they would disturb lastval().
    const QString table = link_->LastInsertTable();
    if (!table.isEmpty() && dialect_.Dialect() == TMSqlDialect::PostgreSQL) {
        const TORXResult id = link_->Execute(
            QStringLiteral("select currval(pg_get_serial_sequence($1, a.attname)) from pg_attribute a "
                           "where a.attrelid = to_regclass($1) and a.attnum > 0 and not a.attisdropped "
                           "and pg_get_serial_sequence($1, a.attname) is not null order by a.attnum limit 1"),
            {table});
        if (!id.rows.empty()) return id.Scalar().toInt();
    }
    return link_->Execute(dialect_.LastIdentityQuery()).Scalar().toInt();
}

void TORXBazaDanych::RejestrujZmiane(int changeCode, const QString& text, int table, int recordId, int secondId,
                                     const QString& secondText) {
    auto id = [](int value) { return value == -1 ? std::optional<QString>() : QString::number(value); };
    link_->Execute(QStringLiteral("insert into Zmiana (SesjaId, Czas, Akcja, Tabela, Tekst, TabId, SklepId, Tekst2) "
                                  "values ($1, getdate(), $2, $3, $4, $5, $6, $7)"),
                   {QString::number(sessionId_), QString::number(changeCode), QString::number(table), text,
                    id(recordId), id(secondId), secondText},
                   TORXPgLink::Bookkeeping);
}

QString TORXBazaDanych::KontekstDump() const { return log_->Dump(); }

void TORXBazaDanych::LogujKomunikat(const QString& text) { log_->Add(TORXOperationLog::Message, text); }

void TORXBazaDanych::UstawPlikLogu(const QString& path) { log_->SetLogFile(path); }

TORXSklonowanyLink* TORXBazaDanych::WypozyczSklonowanyLink() {
    std::unique_ptr<TORXSklonowanyLink> link;
    {
        std::lock_guard lock(clonesMutex_);
        while (!idleClones_.empty() && !link) {
            link = std::move(idleClones_.back());
            idleClones_.pop_back();
            if (!link->CheckAlive()) link.reset();
        }
    }
    if (!link) {
        if (!link_->IsConnected())
            throw EORXDBError(ORXDBErrorCode::NotConnected, QStringLiteral("Brak połączenia z bazą danych"));
        TORXConnectTarget target = link_->ActualTarget();
        target.applicationName = applicationName(TORXSklonowanyLink::ApplicationType);
        link = std::make_unique<TORXSklonowanyLink>(log_);
        link->Connect(target);
    }
    std::lock_guard lock(clonesMutex_);
    lentClones_.push_back(std::move(link));
    return lentClones_.back().get();
}

void TORXBazaDanych::ZwrotSklonowanegoLinku(TORXSklonowanyLink* link, bool endedNormally) {
    if (!link) return;
    std::unique_ptr<TORXSklonowanyLink> returned;
    {
        std::lock_guard lock(clonesMutex_);
        auto it = std::find_if(lentClones_.begin(), lentClones_.end(), [&](const auto& p) { return p.get() == link; });
        if (it == lentClones_.end()) return;  // not ours, or already back
        returned = std::move(*it);
        lentClones_.erase(it);
    }
    // The worker's thread has ended: a transaction it left open is this thread's to roll back now.
    returned->TakeOverAbandonedTransaction();
    const bool reusable = endedNormally && !returned->discardOnReturn_ && returned->IsConnected() &&
                          !returned->AnyTransactionOpen();
    if (!reusable) return;  // closed as it goes
    std::lock_guard lock(clonesMutex_);
    idleClones_.push_back(std::move(returned));
}

void TORXBazaDanych::UstawKatalogZdjec(TORXTypZdjec kind, const QString& directory) {
    pictureFolders_[static_cast<int>(kind)] = directory;
}

QString TORXBazaDanych::OdczytajKatalogZdjec(TORXTypZdjec kind) const {
    const auto found = pictureFolders_.find(static_cast<int>(kind));
    return found == pictureFolders_.end() ? QString() : found->second;
}
