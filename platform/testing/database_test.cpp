// platform/testing/database_test.cpp
#include "platform/testing/database_test.h"

#include "platform/database/connection.h"
#include "platform/testing/source_dir.h"

#include <pwd.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Every process that builds or copies the template takes this advisory lock on the `postgres` database:
// shared to copy, exclusive to build. Advisory locks belong to one database, so all take it there.
constexpr long long TemplateLockKey = 0x6f72785f746d706cLL;  // "orx_tmpl"
constexpr const char* MaintenanceDatabase = "postgres";
// Raised whenever the way the template is built changes, so old templates are rebuilt.
constexpr const char* TemplateRecipe = "orx-test-template 1";

constexpr const char* SetupHint =
    "Start the server and export its settings with: eval \"$(scripts/setup --env | tail -1)\"";

struct PgResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

struct PgConnFinish {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, PgConnFinish>;

// A statement that failed, with the server's SQLSTATE so callers can tell what to retry.
class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& message, std::string state)
        : std::runtime_error(message), sqlState(std::move(state)) {}
    std::string sqlState;
};

std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

void ignoreNotice(void*, const char*) {}

// The server reports these while it is busy starting or has no connection slot free; a moment later it may
// accept us, so they are retried before the test is failed.
bool isTransientConnectError(const std::string& message) {
    for (const char* text : {"too many clients", "remaining connection slots", "the database system is starting up"}) {
        if (message.find(text) != std::string::npos) return true;
    }
    return false;
}

// Connects to `database` with everything else from libpq's environment. Raises std::runtime_error.
Connection connectTo(const QString& database) {
    const QByteArray name = database.toUtf8();
    const char* keys[] = {"dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* values[] = {name.constData(), "UTF8", "orx-tests", nullptr};
    for (int attempt = 0;; ++attempt) {
        Connection c(PQconnectdbParams(keys, values, 0));
        if (c && PQstatus(c.get()) == CONNECTION_OK) {
            PQsetNoticeProcessor(c.get(), ignoreNotice, nullptr);
            return c;
        }
        const std::string message = c ? trimmed(PQerrorMessage(c.get())) : "out of memory";
        if (attempt < 100 && isTransientConnectError(message)) {
            std::this_thread::sleep_for(100ms);
            continue;
        }
        throw std::runtime_error("cannot connect to PostgreSQL database \"" + database.toStdString() +
                                 "\": " + message);
    }
}

PgResult run(PGconn* c, const QByteArray& sql) {
    PgResult r(PQexec(c, sql.constData()));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        throw SqlError(trimmed(PQerrorMessage(c)), state ? state : "");
    }
    return r;
}

PgResult run(PGconn* c, const std::string& sql) { return run(c, QByteArray::fromStdString(sql)); }

std::string literal(PGconn* c, const std::string& text) {
    char* quoted = PQescapeLiteral(c, text.data(), text.size());
    if (!quoted) throw std::runtime_error(trimmed(PQerrorMessage(c)));
    std::string result = quoted;
    PQfreemem(quoted);
    return result;
}

// The schema as the template must hold it: the files in the order they are applied, and a hash of their
// names and contents (with the recipe) that the template carries as its comment.
struct Schema {
    std::vector<std::pair<QString, QByteArray>> files;  // path under the source root, contents
    std::string hash;
};

const Schema& currentSchema() {
    static const Schema schema = [] {
        Schema s;
        const QString root = TestSourceDir();
        for (const QString& folder : {QStringLiteral("schema"), QStringLiteral("schema/tables")}) {
            QStringList names = QDir(root + "/" + folder).entryList({QStringLiteral("*.sql")}, QDir::Files);
            std::sort(names.begin(), names.end());  // by code point, as `LC_ALL=C sort` in scripts/apply-schema
            for (const QString& name : names) {
                QFile f(root + "/" + folder + "/" + name);
                if (!f.open(QIODevice::ReadOnly))
                    throw std::runtime_error("cannot read " + f.fileName().toStdString());
                s.files.emplace_back(folder + "/" + name, f.readAll());
            }
        }
        if (s.files.empty())
            throw std::runtime_error("no schema files under " + root.toStdString() + "/schema");
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(QByteArray(TemplateRecipe));
        for (const auto& [path, contents] : s.files) {
            h.addData(QByteArray(1, '\0') + path.toUtf8() + QByteArray(1, '\0') +
                      QByteArray::number(contents.size()) + QByteArray(1, '\0'));
            h.addData(contents);
        }
        s.hash = h.result().toHex().toStdString();
        return s;
    }();
    return schema;
}

// The hash the template was built from; empty when there is no finished template.
std::string templateHash(PGconn* admin) {
    PgResult r = run(admin, "select shobj_description(oid, 'pg_database') from pg_database where datname = " +
                                literal(admin, DatabaseTest::TemplateName) + " and datistemplate and not datallowconn");
    return PQntuples(r.get()) == 1 ? PQgetvalue(r.get(), 0, 0) : "";
}

// Builds the template afresh. The caller holds the exclusive lock. The template is finished (comment set,
// connections refused) only after the whole schema went in, so a half-built one is never copied.
void buildTemplate(PGconn* admin, const Schema& schema) {
    const std::string name = DatabaseTest::TemplateName;
    PgResult exists = run(admin, "select 1 from pg_database where datname = " + literal(admin, name));
    if (PQntuples(exists.get()) > 0) {
        run(admin, "alter database " + name + " with is_template false");
        run(admin, "drop database " + name + " with (force)");
    }
    run(admin, "create database " + name +
                   " template template0 encoding 'UTF8' locale_provider icu icu_locale 'pl' locale 'C.UTF-8'");
    {
        Connection c = connectTo(QString::fromStdString(name));
        for (const auto& [path, contents] : schema.files) {
            try {
                run(c.get(), contents);
            } catch (const SqlError& e) {
                throw std::runtime_error(path.toStdString() + ": " + e.what());
            }
        }
    }
    run(admin, "comment on database " + name + " is " + literal(admin, schema.hash));
    run(admin, "alter database " + name + " with is_template true allow_connections false");
}

class AdvisoryLock {
public:
    AdvisoryLock(PGconn* c, bool shared) : c_(c), shared_(shared) {
        run(c_, std::string(shared_ ? "select pg_advisory_lock_shared(" : "select pg_advisory_lock(") +
                    std::to_string(TemplateLockKey) + ")");
    }
    ~AdvisoryLock() {
        // A failed unlock leaves the lock to the end of the session, which follows soon.
        PgResult r(PQexec(c_, (std::string(shared_ ? "select pg_advisory_unlock_shared(" : "select pg_advisory_unlock(") +
                               std::to_string(TemplateLockKey) + ")").c_str()));
    }
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

private:
    PGconn* c_;
    bool shared_;
};

// Copies the template to `name`; true when done, false when somebody is connected to the template (a person
// looking at it) and the copy should be tried again in a moment.
bool copyTemplate(PGconn* admin, const std::string& name) {
    for (;;) {
        try {
            run(admin, "create database " + name + " template " + DatabaseTest::TemplateName);
            return true;
        } catch (const SqlError& e) {
            if (e.sqlState == "55006") return false;
            if (e.sqlState != "42P04") throw;
            // A database of a crashed earlier process that had our process id.
            run(admin, "drop database " + name + " with (force)");
        }
    }
}

// Creates database `name` as a copy of an up-to-date template, building the template first when needed.
// Copies share the lock; a build holds it alone and copies before letting go, so a process whose schema
// differs from another's (the files changed between their starts) still gets its database.
void createTestDatabase(PGconn* admin, const std::string& name) {
    const Schema& schema = currentSchema();
    for (int attempt = 0; attempt < 100; ++attempt) {
        {
            AdvisoryLock copying(admin, true);
            if (templateHash(admin) == schema.hash) {
                if (copyTemplate(admin, name)) return;
                std::this_thread::sleep_for(100ms);
                continue;
            }
        }
        AdvisoryLock building(admin, false);
        if (templateHash(admin) != schema.hash) buildTemplate(admin, schema);
        if (copyTemplate(admin, name)) return;
    }
    throw std::runtime_error(std::string("somebody stays connected to ") + DatabaseTest::TemplateName);
}

std::string newDatabaseName() {
    static std::atomic<int> counter{0};
    return "orx_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

void DatabaseTest::PgConnClose::operator()(pg_conn* c) const { PQfinish(c); }

DatabaseTest::DatabaseTest() = default;

DatabaseTest::~DatabaseTest() { dropDatabase(); }

void DatabaseTest::SetUp() {
    Connection admin;
    try {
        admin = connectTo(MaintenanceDatabase);
    } catch (const std::exception& e) {
        FAIL() << "The PostgreSQL server the database tests need is not reachable: " << e.what() << "\n"
               << SetupHint;
    }
    user_ = QString::fromUtf8(PQuser(admin.get()));
    const std::string name = newDatabaseName();
    try {
        createTestDatabase(admin.get(), name);
    } catch (const std::exception& e) {
        FAIL() << "Cannot create the test database " << name << " from " << TemplateName << ": " << e.what();
    }
    name_ = QString::fromStdString(name);
}

void DatabaseTest::TearDown() { dropDatabase(); }

void DatabaseTest::dropDatabase() {
    if (db_) {
        try {
            db_->Odlacz();
        } catch (...) {
            // the database goes away in a moment anyway
        }
        db_.reset();
    }
    direct_.reset();
    if (name_.isEmpty()) return;
    const std::string name = name_.toStdString();
    name_.clear();
    try {
        Connection admin = connectTo(MaintenanceDatabase);
        run(admin.get(), "drop database if exists " + name + " with (force)");
    } catch (const std::exception& e) {
        // Not the test's fault; the database is left behind and named in the log.
        std::fprintf(stderr, "warning: cannot drop test database %s: %s\n", name.c_str(), e.what());
    }
}

pg_conn* DatabaseTest::direct() {
    if (name_.isEmpty()) throw std::runtime_error("DatabaseTest: no test database (was DatabaseTest::SetUp called?)");
    if (!direct_) direct_.reset(connectTo(name_).release());
    return direct_.get();
}

void DatabaseTest::exec(const QString& sql) {
    try {
        run(direct(), sql.toUtf8());
    } catch (const SqlError& e) {
        throw std::runtime_error(std::string(e.what()) + "\nin: " + sql.toStdString());
    }
}

QString DatabaseTest::scalar(const QString& sql) {
    try {
        PgResult r = run(direct(), sql.toUtf8());
        if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return {};
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    } catch (const SqlError& e) {
        throw std::runtime_error(std::string(e.what()) + "\nin: " + sql.toStdString());
    }
}

TORXBazaDanych& DatabaseTest::db() {
    if (name_.isEmpty()) throw std::runtime_error("DatabaseTest: no test database (was DatabaseTest::SetUp called?)");
    if (!db_) {
        auto connection = std::make_unique<TORXBazaDanych>(4, QString(), 0);
        connection->PolaczBezOkna(name_, user_, true);
        db_ = std::move(connection);
    }
    return *db_;
}

QString DatabaseTest::roleName() {
    const QByteArray role = qgetenv("PGUSER");
    if (!role.isEmpty()) return QString::fromLocal8Bit(role);
    const passwd* account = getpwuid(geteuid());
    return account != nullptr ? QString::fromLocal8Bit(account->pw_name) : QString();
}
