// platform/testing/database_test.h
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class TORXBazaDanych;
struct pg_conn;

// A fixture that gives every test a database of its own on the PostgreSQL server of libpq's environment
// (PGHOST, PGPORT, PGUSER; `scripts/setup --env` prints them). The database is a copy of a template that holds
// the schema (schema/*.sql, then schema/tables/*.sql); the template is built by the first test that finds it
// missing or older than the schema files, and every test's database is dropped when the test ends, so tests
// never share rows and may run in parallel processes.
//
// A fixture that overrides SetUp or TearDown calls DatabaseTest's first (SetUp) or last (TearDown).
class DatabaseTest : public ::testing::Test {
public:
    // The name of the template database every test database is copied from.
    static constexpr const char* TemplateName = "orx_test_template";

protected:
    DatabaseTest();
    ~DatabaseTest() override;

    void SetUp() override;
    void TearDown() override;

    // The database layer's connection to this test's database: application type 4, the role of libpq's
    // environment. Made and connected on first use.
    TORXBazaDanych& db();

    // Runs SQL on a direct connection to this test's database (its own session, not db()'s). Raises
    // std::runtime_error with the server's message on failure.
    void exec(const QString& sql);
    // The first column of the first row as text; empty for NULL or no row. Raises like exec.
    QString scalar(const QString& sql);

    QString databaseName() const { return name_; }
    // The role the tests connect as: PGUSER, else the system user's name, as libpq takes it.
    static QString roleName();

private:
    struct PgConnClose { void operator()(pg_conn* c) const; };
    using PgConnection = std::unique_ptr<pg_conn, PgConnClose>;

    pg_conn* direct();
    void dropDatabase();

    QString name_;
    QString user_;
    PgConnection direct_;
    std::unique_ptr<TORXBazaDanych> db_;
};
