// platform/testing/tests/database_test_test.cpp
#include "platform/testing/database_test.h"

#include "platform/database/connection.h"

#include <QStringList>

namespace {

// A second fixture inside a test, to watch a database's whole life from outside.
class OtherDatabase : public DatabaseTest {
public:
    void open() { SetUp(); }
    void close() { TearDown(); }
    using DatabaseTest::databaseName;
    using DatabaseTest::exec;
    using DatabaseTest::scalar;

private:
    void TestBody() override {}
};

}  // namespace

TEST_F(DatabaseTest, EachTestGetsItsOwnEmptyDatabaseThatIsDroppedAfterwards) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Test', 'Mine', '1')");

    OtherDatabase other;
    other.open();
    ASSERT_FALSE(other.databaseName().isEmpty());
    EXPECT_NE(other.databaseName(), databaseName());
    EXPECT_EQ(other.scalar("select current_database()"), other.databaseName());
    EXPECT_EQ(other.scalar("select count(*) from Konfig"), "0");
    other.exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Test', 'Other', '2')");
    const QString otherName = other.databaseName();
    other.close();

    EXPECT_EQ(scalar("select current_database()"), databaseName());
    EXPECT_EQ(scalar("select string_agg(ParNazwa, ',') from Konfig"), "Mine");
    EXPECT_EQ(scalar("select count(*) from pg_database where datname = '" + otherName + "'"), "0");
}

TEST_F(DatabaseTest, DatabaseIsUtf8WithPolishOrderAndCaseInsensitiveTexts) {
    EXPECT_EQ(scalar("select pg_encoding_to_char(encoding) || ' ' || datlocprovider::text || ' ' || daticulocale "
                     "from pg_database where datname = current_database()"),
              "UTF8 i pl");
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values "
         "('Inne', 'Żuk', '1'), ('Inne', 'Zebra', '2'), ('Inne', 'Łoś', '3'), ('Inne', 'ala', '4'), ('Inne', 'Ćma', '5')");
    EXPECT_EQ(scalar("select string_agg(ParNazwa, ',' order by ParNazwa) from Konfig"), "ala,Ćma,Łoś,Zebra,Żuk");
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParGrupa = 'INNE' and ParNazwa = 'łoś'"), "3");
    // One parameter per group and name, whatever the letter case.
    EXPECT_THROW(exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('inne', 'ZEBRA', '9')"),
                 std::runtime_error);
    EXPECT_EQ(scalar("select ParNarzucony from Konfig where ParNazwa = 'Zebra'"), "0");
}

TEST_F(DatabaseTest, ServerFunctionsGiveWhatTheSqlServerOnesGive) {
    struct Case { const char* expression; const char* result; };
    const Case cases[] = {
        {"SetNumberOnly('PL 521-30-17-412')", "5213017412"},
        {"SetNumberOnly('brak')", ""},
        {"coalesce(SetNumberOnly(null), '<null>')", "<null>"},
        {"pg_typeof(SetNumberOnly('1'))::text", "citext"},
        {"SetNumberOnly('12a') = '12'", "t"},
        {"datalength('20240110')", "8"},
        {"datalength('żółw  ')", "6"},
        {"datalength('')", "0"},
        {"coalesce(datalength(null)::text, '<null>')", "<null>"},
        {"pg_typeof(getdate())::text", "timestamp without time zone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scalar(QString("select ") + c.expression), c.result) << c.expression;
    }
}

TEST_F(DatabaseTest, GetdateAdvancesWithinOneTransaction) {
    exec("begin");
    const QString first = scalar("select getdate()");
    exec("select pg_sleep(0.01)");
    const QString second = scalar("select getdate()");
    EXPECT_EQ(scalar("select timestamp '" + second + "' > timestamp '" + first + "'"), "t");
    EXPECT_EQ(scalar("select getdate() >= now()::timestamp"), "t");
    exec("commit");
}

TEST_F(DatabaseTest, ExecReportsTheServersMessage) {
    try {
        exec("select * from NoSuchTable");
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nosuchtable"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scalar("select 1 where false"), "");
}

TEST_F(DatabaseTest, DbIsTheDatabaseLayersConnectionToThisTestsDatabase) {
    TORXBazaDanych& connection = db();
    EXPECT_EQ(&db(), &connection);
    EXPECT_TRUE(connection.GetPolaczenieAktywne());
    EXPECT_EQ(connection.GetTypAplikacji(), 4);
    EXPECT_EQ(connection.GetNazwaBazy(), databaseName());
    connection.ExecSQL("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', 'Ostatni', '20240110')");
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParGrupa = 'kolvan' and ParNazwa = 'ostatni'"), "20240110");
}
