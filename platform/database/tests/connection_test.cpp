// platform/database/tests/connection_test.cpp
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/config.h"
#include "platform/foundation/query.h"
#include "platform/foundation/text_tools.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class ConnectionTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("create table T (Id integer generated always as identity, Tekst citext)");
    }
    int rowsOfT() { return scalar("select count(*) from T").toInt(); }
    // Waits (without a time limit of its own: the test's timeout is the bound) until the server runs a
    // statement on the session `pid`.
    void waitUntilRunning(int pid) {
        while (scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1 and state = 'active' "
                                     "and query like '%%pg_sleep%%'").arg(pid)) != "1")
            std::this_thread::sleep_for(10ms);
    }
};

using ThreadedConnection = ConnectionTest;

TEST_F(ConnectionTest, CommitKeepsTheRowsAndRollbackDropsThem) {
    db().StartTransakcji();
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().ExecSQL("insert into T (Tekst) values ('kept')");
    EXPECT_EQ(rowsOfT(), 0);  // not yet visible to another session
    db().KoniecTransakcji();
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(rowsOfT(), 1);

    db().StartTransakcji();
    db().ExecSQL("insert into T (Tekst) values ('dropped')");
    db().WycofTransakcji();
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(scalar("select string_agg(Tekst, ',') from T"), "kept");
}

TEST_F(ConnectionTest, AFailedStatementLeavesTheTransactionUsable) {
    db().StartTransakcji();
    db().ExecSQL("insert into T (Tekst) values ('first')");
    try {
        db().ExecSQL("insert into Brak (Tekst) values ('x')");
        FAIL() << "the statement ran";
    } catch (const EORXDBError& e) {
        EXPECT_EQ(e.MacCode(), ORXDBErrorCode::Statement);
        EXPECT_TRUE(e.Message().contains("relation \"brak\" does not exist")) << e.Message().toStdString();
        EXPECT_EQ(e.SqlState(), "42P01");
    }
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().ExecSQL("insert into T (Tekst) values ('second')");
    db().KoniecTransakcji();
    EXPECT_EQ(scalar("select string_agg(Tekst, ',' order by Id) from T"), "first,second");
}

TEST_F(ConnectionTest, TransactionCallsOutOfOrderRaise) {
    EXPECT_THROW(db().KoniecTransakcji(), EORXDBError);
    EXPECT_NO_THROW(db().WycofTransakcji());
    db().StartTransakcji();
    EXPECT_THROW(db().StartTransakcji(), EORXDBError);
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
}

TEST_F(ConnectionTest, OutsideTextIsStoredAsItIsAndRunsNothing) {
    const QString texts[] = {"O'Brien", "x'); drop table T; --", "a -- b", "; delete from T", "back\\slash \\'",
                             "/* c */ $1 $$ :Name", "zażółć gęślą jaźń"};
    for (const QString& text : texts) {
        db().ExecSQL("insert into T (Tekst) values ($1)", {text});
        db().ExecSQL("insert into T (Tekst) values (" + TxTools::ToDBField(text) + ")");
    }
    const TORXResult stored = db().Execute("select Tekst from T order by Id");
    ASSERT_EQ(stored.rows.size(), 2 * std::size(texts));
    for (size_t k = 0; k < stored.rows.size(); ++k) EXPECT_EQ(stored.rows[k][0].value_or(""), texts[k / 2]);
    // One call runs one statement: a second one in the text is refused, not run.
    EXPECT_THROW(db().ExecSQL("insert into T (Tekst) values ('one'); delete from T"), EORXDBError);
    EXPECT_EQ(rowsOfT(), static_cast<int>(2 * std::size(texts)));
}

TEST_F(ThreadedConnection, ServesAWorkerThreadWhileTheMainThreadWaits) {
    TORXBazaDanych& connection = db();
    QString seen;
    std::thread worker([&] {
        connection.ExecSQL("insert into T (Tekst) values ('from the worker')");
        seen = connection.Execute("select Tekst from T").Scalar();
    });
    worker.join();
    EXPECT_EQ(seen, "from the worker");
    EXPECT_EQ(rowsOfT(), 1);
}

TEST_F(ThreadedConnection, StatementsOfSeveralThreadsRunOneAtATime) {
    TORXBazaDanych& connection = db();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                try {
                    connection.ExecSQL("insert into T (Tekst) values ($1)", {QString("%1-%2").arg(t).arg(i)});
                    if (connection.Execute("select count(*) from T").Scalar().isEmpty()) ++failures;
                } catch (...) {
                    ++failures;
                }
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rowsOfT(), 100);
}

TEST_F(ThreadedConnection, ARunningQueryIsCancelledFromAnotherThread) {
    TORXSklonowanyLink* link = db().WypozyczSklonowanyLink();
    std::atomic<int> code{0};
    std::thread worker([&] {
        try {
            link->Execute("select pg_sleep(60)");
        } catch (const EORXDBError& e) {
            code = e.MacCode();
        }
    });
    waitUntilRunning(link->BackendPid());
    EXPECT_TRUE(link->CancelRunningQuery());
    worker.join();
    EXPECT_EQ(code, ORXDBErrorCode::Cancelled);
    EXPECT_FALSE(link->CancelRunningQuery());  // nothing runs now
    EXPECT_EQ(link->Execute("select 1").Scalar(), "1");  // the link goes on
    db().ZwrotSklonowanegoLinku(link, true);
}

TEST_F(ThreadedConnection, ACancelledStatementInsideAWorkersTransactionLeavesItUsable) {
    // The worker's transaction is its own: the user-interface thread cancels the running statement, and the
    // worker goes on in the same transaction.
    TORXBazaDanych& connection = db();
    const int pid = connection.GetLink().BackendPid();
    std::atomic<int> code{0};
    std::thread worker([&] {
        connection.StartTransakcji();
        connection.ExecSQL("insert into T (Tekst) values ('before')");
        try {
            connection.ExecSQL("select pg_sleep(60)");
        } catch (const EORXDBError& e) {
            code = e.MacCode();
        }
        connection.ExecSQL("insert into T (Tekst) values ('after')");
        connection.KoniecTransakcji();
    });
    waitUntilRunning(pid);
    EXPECT_FALSE(connection.GetCzyWTransakcji());  // the worker's, not this thread's
    connection.CancelRunningQuery();
    worker.join();
    EXPECT_EQ(code, ORXDBErrorCode::Cancelled);
    EXPECT_EQ(rowsOfT(), 2);
}

TEST_F(ConnectionTest, QueriesGetTypedFieldsAndCanonicalValues) {
    TKMQuery q;
    db().PowiazQuery(q);
    q.GetSQL() = "select 7::int2 as a, -8 as b, 9000000000 as c, 12.5::numeric(15,4) as d, 2.25::float8 as e, "
                 "timestamp '2024-03-05 14:30:00.25' as f, date '2024-03-05' as g, true as h, 'Kg'::citext as i, "
                 "'y'::varchar(5) as j, 'z'::char(3) as k, '\\x00ff41'::bytea as l, null::integer as m, count(*) as n";
    q.Open();
    ASSERT_EQ(q.GetCount(), 1);
    const std::pair<const char*, TMFieldType> types[] = {
        {"a", TMFieldType::ftInteger},  {"b", TMFieldType::ftInteger},  {"c", TMFieldType::ftLargeInt},
        {"d", TMFieldType::ftExtended}, {"e", TMFieldType::ftExtended}, {"f", TMFieldType::ftDateTime},
        {"g", TMFieldType::ftDateTime}, {"h", TMFieldType::ftBoolean},  {"i", TMFieldType::ftString},
        {"j", TMFieldType::ftString},   {"k", TMFieldType::ftString},   {"l", TMFieldType::ftBlob},
        {"m", TMFieldType::ftInteger},  {"n", TMFieldType::ftLargeInt}};
    for (const auto& [name, type] : types) EXPECT_EQ(q.FieldByName(name)->GetType(), type) << name;
    EXPECT_EQ(q.FieldByName("a")->GetAsInteger(), 7);
    EXPECT_EQ(q.FieldByName("b")->GetAsInteger(), -8);
    EXPECT_EQ(q.FieldByName("c")->GetAsLargeInt(), 9000000000LL);
    EXPECT_EQ(q.FieldByName("d")->GetAsExtended(), 12.5L);
    EXPECT_EQ(q.FieldByName("e")->GetAsExtended(), 2.25L);
    EXPECT_EQ(q.FieldByName("i")->GetAsString(), "Kg");
    EXPECT_EQ(q.FieldByName("k")->GetAsString(), "z  ");
    EXPECT_EQ(q.FieldByName("n")->GetAsInteger(), 1);
    EXPECT_TRUE(q.FieldByName("h")->GetAsBoolean());
    TDateTime f = 0;
    TryEncodeDateTime(2024, 3, 5, 14, 30, 0, 250, f);
    EXPECT_NEAR(q.FieldByName("f")->GetAsDateTime(), f, 1e-9);
    EXPECT_EQ(q.FieldByName("g")->GetAsDateTime(), DateTimeFromQDate(QDate(2024, 3, 5)));
    EXPECT_EQ(q.FieldByName("l")->GetAsString(), QString::fromLatin1("\x00\xff" "A", 3));
    EXPECT_TRUE(q.FieldByName("m")->GetIsNull());
}

TEST_F(ConnectionTest, WczytajKonfiguracjeFillsOneItemPerRowWithTheImposedMarker) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc, ParNarzucony) values "
         "('Inne', 'Waluta', 'PLN', 0), ('Inne', 'CenaFifo', '1', 1), ('Sprzedaz', 'Rabat', '5', 0), ('Inne', 'Pusty', null, 0)");
    TMConfig group;
    group.GetParams().Add().SetName("waluta");  // already in the group: takes the row's value
    db().WczytajKonfiguracje(group, "INNE");
    ASSERT_EQ(group.GetParams().GetCount(), 3);
    EXPECT_EQ(group.ParamByName("Waluta").GetValue(), "PLN");
    EXPECT_EQ(group.ParamByName("Waluta").GetImposed(), 0);
    EXPECT_EQ(group.ParamByName("CenaFifo").GetValue(), "1");
    EXPECT_GT(group.ParamByName("CenaFifo").GetImposed(), 0);
    EXPECT_EQ(group.ParamByName("Pusty").GetValue(), "");
    EXPECT_EQ(group.FindParam("Rabat"), nullptr);
}

TEST_F(ConnectionTest, ZapiszKonfiguracjeWritesTheItemsButNoImposedValue) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc, ParNarzucony) values "
         "('Inne', 'Waluta', 'PLN', 0), ('Inne', 'Narzucony', 'centrala', 1)");
    TMConfig group;
    auto add = [&](const char* name, const QString& value, int imposed) {
        TMCfgParam& item = group.GetParams().Add();
        item.SetName(name);
        item.SetValue(value);
        item.SetImposed(imposed);
    };
    add("Waluta", "EUR", 0);
    add("Narzucony", "sklep", 0);     // imposed in the database
    add("Nowy", "x'; --", 0);
    add("Blokowany", "nie", 1);       // imposed in memory
    db().ZapiszKonfiguracje(group, "Inne");
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(scalar("select string_agg(ParNazwa || '=' || coalesce(ParWartosc, '-'), ',' order by ParNazwa) "
                     "from Konfig where ParGrupa = 'Inne'"),
              "Narzucony=centrala,Nowy=x'; --,Waluta=EUR");

    // Inside the caller's transaction the rows go with it.
    db().StartTransakcji();
    group.ParamByName("Waluta").SetValue("USD");
    db().ZapiszKonfiguracje(group, "Inne");
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParNazwa = 'Waluta'"), "EUR");
}

TEST_F(ConnectionTest, ServerTimeIsTheMachinesLocalTime) {
    EXPECT_EQ(db().Execute("show timezone").Scalar(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_NEAR(db().PobierzCzasSerwera(), Now(), 60.0 / 86400);
}

TEST_F(ConnectionTest, PobierzAutoIdGivesTheLastInsertsIdentityAlsoAfterAChangeIsRegistered) {
    db().ExecSQL("insert into T (Tekst) values ('a')");
    db().ExecSQL("insert into T (Tekst) values ('b')");
    EXPECT_EQ(db().PobierzAutoId(), 2);
    db().RejestrujZmiane(204, "z 1 na 2", 9, 2, -1, "");
    db().RejestrujZmiane(205, "", 9, 2, 17, "drugi");
    EXPECT_EQ(db().PobierzAutoId(), 2);
    EXPECT_EQ(scalar("select string_agg(concat_ws('|', SesjaId, Akcja, Tabela, Tekst, TabId, coalesce(SklepId, -1), Tekst2, "
                     "Czas is not null), ';' order by ZmId) from Zmiana"),
              QStringLiteral("%1|204|9|z 1 na 2|2|-1||t;%1|205|9||2|17|drugi|t").arg(db().GetSesjaId()));
    db().ExecSQL("insert into Zmiana (SesjaId, Czas, Akcja, Tabela) select 1, getdate(), 300, 4");
    EXPECT_EQ(db().PobierzAutoId(), 3);  // a mass change written by the caller is its last insert
}

TEST_F(ConnectionTest, TypesAndRightsOfTheConnection) {
    EXPECT_EQ(db().GetTypAplikacji(), 4);
    EXPECT_EQ(db().GetTypBazy(), 3);
    EXPECT_EQ(db().GetDialekt(), TMSqlDialect::PostgreSQL);
    EXPECT_EQ(db().GetNazwaBazy(), databaseName());
    EXPECT_FALSE(db().GetUprawnienia().Contains(13));
    db().GetUprawnienia().Include(13);
    EXPECT_TRUE(db().GetUprawnienia().Contains(13));
    EXPECT_FALSE(db().GetUprawnienia().Contains(14));
}

TEST_F(ConnectionTest, ClonedLinkIsASessionOfItsOwnWithApplicationType32) {
    TORXSklonowanyLink* link = db().WypozyczSklonowanyLink();
    EXPECT_EQ(link->GetTypAplikacji(), 32);
    EXPECT_NE(link->BackendPid(), db().GetLink().BackendPid());
    EXPECT_TRUE(link->Execute("select application_name from pg_stat_activity where pid = pg_backend_pid()")
                    .Scalar().contains("(typ 32)"));
    TKMQuery q;
    q.SetLink(link);
    link->Begin();
    link->Execute("insert into T (Tekst) values ('clone')");
    EXPECT_EQ(db().Execute("select count(*) from T").Scalar(), "0");  // its transaction is its own
    q.GetSQL() = "select Tekst from T";
    q.Open();
    EXPECT_EQ(q.FieldByName("Tekst")->GetAsString(), "clone");
    link->Commit();
    const int pid = link->BackendPid();
    db().ZwrotSklonowanegoLinku(link, true);
    TORXSklonowanyLink* again = db().WypozyczSklonowanyLink();
    EXPECT_EQ(again->BackendPid(), pid);  // kept for the next run
    db().ZwrotSklonowanegoLinku(again, false);
    TORXSklonowanyLink* fresh = db().WypozyczSklonowanyLink();
    EXPECT_NE(fresh->BackendPid(), pid);  // one of a failed run is not lent again
    db().ZwrotSklonowanegoLinku(fresh, true);
    EXPECT_EQ(rowsOfT(), 1);
}

TEST_F(ConnectionTest, KontekstDumpHoldsTheLastOperationsWithoutSecrets) {
    db().ExecSQL("select 'visible' as Nazwa");
    db().ExecSQL("select 'tajne' as Haslo");
    EXPECT_THROW(db().ExecSQL("select * from Brak"), EORXDBError);
    db().LogujKomunikat("Zrzut ostatnich operacji");
    const QString dump = db().KontekstDump();
    EXPECT_TRUE(dump.contains("'visible'"));
    EXPECT_FALSE(dump.contains("tajne"));
    EXPECT_TRUE(dump.contains("relation \"brak\" does not exist"));
    EXPECT_TRUE(dump.contains("Zrzut ostatnich operacji"));
}

// --- connecting and losing the connection ------------------------------------------------------------------

TEST(ConnectionWithoutServer, StatementsRaiseNotConnected) {
    TORXBazaDanych connection(4, "1.0", 0);
    EXPECT_FALSE(connection.GetPolaczenieAktywne());
    try {
        connection.ExecSQL("select 1");
        FAIL();
    } catch (const EORXDBError& e) {
        EXPECT_EQ(e.MacCode(), ORXDBErrorCode::NotConnected);
    }
    EXPECT_THROW(connection.Polacz("Domyślne", 3, "", "", true), EORXDBError);
}

TEST_F(ConnectionTest, ADatabaseThatDoesNotExistRaisesWithTheServersMessage) {
    const QString name = QStringLiteral("orx_no_such_db_%1").arg(getpid());
    TORXBazaDanych connection(4, "1.0", 0);
    try {
        connection.PolaczBezOkna(name, "", true);
        FAIL() << "connected";
    } catch (const EORXDBError& e) {
        EXPECT_EQ(e.MacCode(), ORXDBErrorCode::Connect);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("database \"%1\" does not exist").arg(name))) << e.Message().toStdString();
    }
    EXPECT_FALSE(connection.GetPolaczenieAktywne());
}

TEST_F(ConnectionTest, ARoleThatMayNotConnectRaisesWithTheServersMessage) {
    // Over TCP with a password: the local socket would refuse any role but the login user's before the server
    // looks at the role. The password reaches libpq from its own environment variable, as any password does.
    const QString port = qEnvironmentVariable("PGPORT", "5432");
    ScopedEnvironmentVariable host("PGHOST", "127.0.0.1");
    ScopedEnvironmentVariable password("PGPASSWORD", "orx-test-password");
    struct Case {
        const char* grant;
        const char* message;
    };
    const Case cases[] = {{"nologin", "is not permitted to log in"}, {"login", "permission denied for database"}};
    for (const Case& c : cases) {
        const QString role = QStringLiteral("orx_role_%1_%2").arg(getpid()).arg(c.grant);
        exec(QStringLiteral("create role %1 %2 password 'orx-test-password'").arg(role, c.grant));
        exec(QStringLiteral("revoke connect on database %1 from public").arg(databaseName()));
        TORXBazaDanych connection(4, "1.0", 0);
        QString message;
        try {
            connection.PolaczBezOkna(databaseName(), role, true);
        } catch (const EORXDBError& e) {
            message = e.Message();
        }
        exec(QStringLiteral("drop role %1").arg(role));
        EXPECT_TRUE(message.contains(c.message)) << c.grant << ": " << message.toStdString();
    }
}

TEST_F(ConnectionTest, ADroppedConnectionIsReportedAndTheActiveTestTurnsFalse) {
    for (bool byStatement : {true, false}) {
        TORXBazaDanych connection(4, "1.0", 0);
        connection.PolaczBezOkna(databaseName(), "", true);
        ASSERT_TRUE(connection.GetPolaczenieAktywne());
        connection.StartTransakcji();
        scalar(QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(connection.GetLink().BackendPid()));
        if (byStatement) {
            try {
                connection.ExecSQL("insert into T (Tekst) values ('lost')");
                FAIL() << "the statement ran";
            } catch (const EORXDBError& e) {
                EXPECT_EQ(e.MacCode(), ORXDBErrorCode::ConnectionLost);
                EXPECT_FALSE(e.Message().isEmpty());
            }
        }
        EXPECT_FALSE(connection.GetPolaczenieAktywne()) << byStatement;
        EXPECT_FALSE(connection.GetCzyWTransakcji());
        EXPECT_NO_THROW(connection.WycofTransakcji());
        EXPECT_THROW(connection.ExecSQL("select 1"), EORXDBError);
        // Connecting again brings it back.
        connection.PolaczBezOkna(databaseName(), "", true);
        EXPECT_TRUE(connection.GetPolaczenieAktywne());
    }
}

}  // namespace
