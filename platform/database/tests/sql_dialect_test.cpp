// platform/database/tests/sql_dialect_test.cpp
#include "platform/database/connection.h"
#include "platform/database/sql_dialect.h"
#include "platform/foundation/date_time.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Short names for the cases in test listings: letters and digits of the text.
std::string caseName(const char* text) {
    std::string name;
    for (const char* c = text; *c && name.size() < 48; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

const TORXSqlDialect kPostgres(ORXDatabaseType::PostgreSQL);
const TORXSqlDialect kMySql(ORXDatabaseType::MySql);
const TORXSqlDialect kTSql(0);
const TORXSqlDialect kMsSql(ORXDatabaseType::MsSql);

// --- top -> limit --------------------------------------------------------------------------------------------

struct TopCase {
    const char* tsql;
    const char* limited;
};

void PrintTo(const TopCase& c, std::ostream* out) { *out << caseName(c.tsql); }

class TopRewrite : public testing::TestWithParam<TopCase> {};

TEST_P(TopRewrite, GivesTheLimitFormAndLeavesTSqlAlone) {
    const QString tsql = QString::fromUtf8(GetParam().tsql);
    EXPECT_EQ(kPostgres.ZamienTopNaLimit(tsql), QString::fromUtf8(GetParam().limited));
    EXPECT_EQ(kMySql.ZamienTopNaLimit(tsql), QString::fromUtf8(GetParam().limited));
    EXPECT_EQ(kTSql.ZamienTopNaLimit(tsql), tsql);
    EXPECT_EQ(kMsSql.ZamienTopNaLimit(tsql), tsql);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TopRewrite,
    testing::Values(
        TopCase{"select top 1 ParWartosc from Konfig where ParGrupa = 'X'",
                "select ParWartosc from Konfig where ParGrupa = 'X' limit 1"},
        TopCase{"SELECT TOP 1 NrTabeli, Kurs FROM KursWaluty WHERE Data < 1 ORDER BY DATA Desc",
                "SELECT NrTabeli, Kurs FROM KursWaluty WHERE Data < 1 ORDER BY DATA Desc limit 1"},
        TopCase{"select D.DokId, (select top 1 KH.Nazwa from Kontrahent KH where KH.KontrId = D.KontrId) as N from Dok D",
                "select D.DokId, (select KH.Nazwa from Kontrahent KH where KH.KontrId = D.KontrId limit 1) as N from Dok D"},
        TopCase{"where 1 = 1\r\nand   exists\r\n(select top 1 PD.Kolejnosc from PozDok PD\r\n where PD.DokId = D.DokId)\r\n",
                "where 1 = 1\r\nand   exists\r\n(select PD.Kolejnosc from PozDok PD\r\n where PD.DokId = D.DokId limit 1)\r\n"},
        TopCase{"Select\r\nTop 5 x from y", "Select\r\nx from y limit 5"},
        TopCase{"select distinct top 10 Nazwa from Towar order by Nazwa", "select distinct Nazwa from Towar order by Nazwa limit 10"},
        TopCase{"select top (5) a from b", "select a from b limit 5"},
        TopCase{"select top 2 a, (select top 1 c from d where d.x = (select top 1 y from z)) from b",
                "select a, (select c from d where d.x = (select y from z limit 1) limit 1) from b limit 2"},
        TopCase{"select top 3 a from b order by a desc -- the newest\n;", "select a from b order by a desc limit 3 -- the newest\n;"},
        TopCase{"select top 1 a from b; select top 2 c from d", "select a from b limit 1; select c from d limit 2"},
        // quoted texts and comments are no SQL
        TopCase{"select 'select top 1 x' as t, a from b", "select 'select top 1 x' as t, a from b"},
        TopCase{"select a -- select top 5 x\nfrom b /* select top 2 /* nested */ y */", "select a -- select top 5 x\nfrom b /* select top 2 /* nested */ y */"},
        TopCase{"select top 1 a from t where b = 'it''s (select top 2'", "select a from t where b = 'it''s (select top 2' limit 1"},
        TopCase{"select top 1 a from t where b = E'x\\' (select top 2'", "select a from t where b = E'x\\' (select top 2' limit 1"},
        TopCase{"select top 1 \"top\" from t", "select \"top\" from t limit 1"},
        // no row count: not a limit
        TopCase{"select top from t", "select top from t"},
        TopCase{"select top 10 percent a from t", "select top 10 percent a from t"}));

// --- the other constructs as text ---------------------------------------------------------------------------

struct FormCase {
    const char* construct;
    int databaseType;
    const char* text;
};

QString build(const TORXSqlDialect& d, const std::string& construct) {
    if (construct == "top") return d.Top(1) + "|" + d.Limit(1);
    if (construct == "function") return d.Function("SetNumberOnly") + "(NIP)";
    if (construct == "join") return d.OuterJoin("left outer join", "*=");
    if (construct == "concat") return d.Concat({"'a'", "cast(AsId as varchar)", "'b'"});
    if (construct == "dateadd") return d.DateAdd("D.DataDod", "D.TerminPlat", false);
    if (construct == "dateadd-day") return d.DateAdd("D.DataDod", "7", true);
    if (construct == "daydiff") return d.DayDifference("D.DataDod", "getdate()");
    if (construct == "like") return d.EscapeLike("STAN_KASY_%[1]\\x");
    if (construct == "order") return d.OrderItem("Data", true) + ", " + d.OrderItem("Nr", false);
    if (construct == "identity") return d.LastIdentityQuery();
    if (construct == "rows") return d.LimitRows("select a from b order by a -- last", 20);
    if (construct == "date") {
        TDateTime v = 0;
        TryEncodeDateTime(2024, 1, 10, 14, 30, 5, 0, v);
        return d.DateLiteral(v) + "|" + d.DayLiteral(v);
    }
    return {};
}

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.construct << "_type" << c.databaseType; }

class DialectForm : public testing::TestWithParam<FormCase> {};

TEST_P(DialectForm, IsTheDatabaseTypesText) {
    const FormCase& c = GetParam();
    EXPECT_EQ(build(TORXSqlDialect(c.databaseType), c.construct), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, DialectForm,
    testing::Values(
        FormCase{"top", 0, "top 1 |"}, FormCase{"top", 3, "| limit 1"}, FormCase{"top", 5, "| limit 1"},
        FormCase{"function", 1, "dbo.SetNumberOnly(NIP)"}, FormCase{"function", 0, "SetNumberOnly(NIP)"},
        FormCase{"function", 3, "SetNumberOnly(NIP)"},
        FormCase{"join", 0, "*="}, FormCase{"join", 4, "*="}, FormCase{"join", 1, "left outer join"},
        FormCase{"join", 2, "left outer join"}, FormCase{"join", 3, "left outer join"}, FormCase{"join", 5, "left outer join"},
        FormCase{"concat", 3, "('a' || cast(AsId as varchar) || 'b')"},
        FormCase{"concat", 0, "('a' + cast(AsId as varchar) + 'b')"},
        FormCase{"concat", 5, "concat('a', cast(AsId as varchar), 'b')"},
        FormCase{"dateadd", 3, "(D.DataDod + (D.TerminPlat) * interval '1 day')"},
        FormCase{"dateadd", 0, "dateadd(day, D.TerminPlat, D.DataDod)"},
        FormCase{"dateadd", 5, "date_add(D.DataDod, interval (D.TerminPlat) day)"},
        FormCase{"dateadd-day", 3, "cast((D.DataDod + (7) * interval '1 day') as date)"},
        FormCase{"dateadd-day", 0, "cast(dateadd(day, 7, D.DataDod) as date)"},
        FormCase{"daydiff", 3, "(cast(getdate() as date) - cast(D.DataDod as date))"},
        FormCase{"daydiff", 0, "datediff(day, D.DataDod, getdate())"},
        FormCase{"daydiff", 5, "datediff(getdate(), D.DataDod)"},
        FormCase{"like", 3, "STAN\\_KASY\\_\\%[1]\\\\x"}, FormCase{"like", 5, "STAN\\_KASY\\_\\%[1]\\\\x"},
        FormCase{"like", 0, "STAN[_]KASY[_][%][[]1]\\x"},
        FormCase{"order", 3, "Data desc nulls last, Nr nulls first"}, FormCase{"order", 0, "Data desc, Nr"},
        FormCase{"identity", 3, "select lastval()"}, FormCase{"identity", 0, "select scope_identity()"},
        FormCase{"identity", 5, "select last_insert_id()"},
        FormCase{"rows", 3, "select * from (\nselect a from b order by a -- last\n) orx_wiersze limit 20"},
        FormCase{"rows", 0, "select top 20 * from (\nselect a from b order by a -- last\n) orx_wiersze"},
        FormCase{"date", 3, "timestamp '2024-01-10 14:30:05'|timestamp '2024-01-10 00:00:00'"},
        FormCase{"date", 0, "'2024-01-10T14:30:05'|'20240110'"}));

TEST(DialectOfDatabaseType, IsPostgreSqlForThreeMySqlForFiveTSqlForTheRest) {
    EXPECT_EQ(DialectOfDatabaseType(3), TMSqlDialect::PostgreSQL);
    EXPECT_EQ(DialectOfDatabaseType(5), TMSqlDialect::MySql);
    for (int type : {0, 1, 2, 4, 6, 32}) EXPECT_EQ(DialectOfDatabaseType(type), TMSqlDialect::TSql) << type;
}

// --- :Name parameters ---------------------------------------------------------------------------------------

struct ParameterCase {
    const char* sql;
    const char* numbered;
    QStringList names;
};

void PrintTo(const ParameterCase& c, std::ostream* out) { *out << caseName(c.sql); }

class NamedParameters : public testing::TestWithParam<ParameterCase> {};

TEST_P(NamedParameters, BecomeNumberedOutsideCastsQuotesAndComments) {
    const auto result = NumberNamedParameters(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(result.sql, QString::fromUtf8(GetParam().numbered));
    EXPECT_EQ(result.names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NamedParameters,
    testing::Values(
        ParameterCase{"update Partia set Pozostalo = Pozostalo + :Zmiana where PartiaId = :Id and x <> :zmiana",
                      "update Partia set Pozostalo = Pozostalo + $1 where PartiaId = $2 and x <> $1", {"Zmiana", "Id"}},
        ParameterCase{"select a::int, b::citext from t where c = :C", "select a::int, b::citext from t where c = $1", {"C"}},
        ParameterCase{"select ':x', \"a:b\" -- :y\nfrom t /* :z */ where d = :D", "select ':x', \"a:b\" -- :y\nfrom t /* :z */ where d = $1", {"D"}},
        ParameterCase{"select $$ :x $$, :y, $1", "select $$ :x $$, $1, $1", {"y"}},
        ParameterCase{"select 1", "select 1", {}}));

// --- the PostgreSQL forms on the server ---------------------------------------------------------------------

class DialectOnServer : public DatabaseTest {
protected:
    QString value(const QString& expression) { return db().Execute("select " + expression).Scalar(); }
    QStringList column(const QString& sql) {
        QStringList out;
        for (const auto& row : db().Execute(sql).rows) out << row[0].value_or("NULL");
        return out;
    }
};

TEST_F(DialectOnServer, DateFormsGiveTheRightDays) {
    const TORXSqlDialect& d = db().Sql();
    EXPECT_EQ(value(d.DateAdd("timestamp '2024-02-27 10:00:00'", "3", false)), "2024-03-01 10:00:00");
    EXPECT_EQ(value(d.DateAdd("timestamp '2024-02-27 10:00:00'", "-27", true)), "2024-01-31");
    EXPECT_EQ(value(d.DateAdd("timestamp '2024-02-27 10:00:00'", "null", false)), "");
    EXPECT_EQ(value(d.DayDifference("timestamp '2024-02-27 23:00:00'", "timestamp '2024-03-01 01:00:00'")), "3");
    TDateTime v = 0;
    TryEncodeDateTime(2024, 1, 10, 14, 30, 5, 0, v);
    EXPECT_EQ(value(d.DateLiteral(v)), "2024-01-10 14:30:05");
    EXPECT_EQ(value("cast(" + d.DayLiteral(v) + " as date)"), "2024-01-10");
}

TEST_F(DialectOnServer, ConcatFunctionAndOrderRunAsSqlServerWould) {
    const TORXSqlDialect& d = db().Sql();
    EXPECT_EQ(value(d.Concat({"'z '", "cast(5 as varchar)", "' na '", "'12'"})), "z 5 na 12");
    EXPECT_EQ(value(d.Function("SetNumberOnly") + "('PL 123-45')"), "12345");
    exec("create table Numery (Nr integer)");
    exec("insert into Numery values (2), (null), (1)");
    EXPECT_EQ(column("select Nr from Numery order by " + d.OrderItem("Nr", false)), QStringList({"NULL", "1", "2"}));
    EXPECT_EQ(column("select Nr from Numery order by " + d.OrderItem("Nr", true)), QStringList({"2", "1", "NULL"}));
}

TEST_F(DialectOnServer, LikeLiteralFindsOutsideTextAsItStands) {
    exec("create table Teksty (T citext)");
    exec("insert into Teksty values ('a_b'), ('axb'), ('50%'), ('500'), ('C:\\dane\\x'), ('C:dane'), ('O''Brien')");
    const TORXSqlDialect& d = db().Sql();
    struct Case {
        QString text;
        bool before, after;
        QStringList found;
    };
    const Case cases[] = {{"a_b", false, false, {"a_b"}},
                          {"50%", false, false, {"50%"}},
                          {"C:\\dane", false, true, {"C:\\dane\\x"}},
                          {"'bri", true, true, {"O'Brien"}},
                          {"x'); drop table Teksty; --", true, true, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(column("select T from Teksty where T like " + d.LikeLiteral(c.text, c.before, c.after) + " order by T"), c.found)
            << c.text.toStdString();
    EXPECT_EQ(value("count(*) from Teksty"), "7");
}

TEST_F(DialectOnServer, RewrittenTopStatementsRun) {
    exec("create table Kurs (WalId integer, Data timestamp, Kurs numeric(15,4))");
    exec("insert into Kurs values (1, '2024-01-01', 4.1), (1, '2024-01-03', 4.3), (1, null, 9), (2, '2024-01-02', 5.2)");
    const QString tsql =
        "select top 1 K.Kurs, (select top 1 K2.WalId from Kurs K2 where K2.WalId > K.WalId order by K2.WalId) as Nastepna\r\n"
        "from Kurs K where K.WalId = 1 and exists (select top 1 1 from Kurs K3 where K3.WalId = 2)\r\n"
        "order by " + db().Sql().OrderItem("K.Data", true);
    const TORXResult result = db().Execute(db().ZamienTopNaLimit(tsql));
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][0].value_or(""), "4.3000");
    EXPECT_EQ(result.rows[0][1].value_or(""), "2");
}

}  // namespace
