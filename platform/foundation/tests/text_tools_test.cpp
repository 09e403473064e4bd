// platform/foundation/tests/text_tools_test.cpp
#include "platform/foundation/text_tools.h"

#include <gtest/gtest.h>

namespace {

using namespace TxTools;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(TextTools, SearchesGivePositionsFromZeroOrMinusOne) {
    struct Case { int got; int expected; };
    const QString text = S(" \t\"abc\" abc");
    const Case cases[] = {
        {FindStr(text, S("abc")), 3},          {FindStr(text, S("abc"), 4), 8},
        {FindStr(text, S("ABC"), 0, true), 3}, {FindStr(text, S("ABC")), -1},
        {FindStr(text, S("abc"), 99), -1},     {FindChar(text, '"'), 2},
        {FindChar(text, '"', 3), 6},           {FindChar(text, 'x'), -1},
        {FindAnyChar(text, S("cb")), 4},       {FindAnyChar(text, S("\r\n")), -1},
        {FindAnyOtherChar(text, S(" \t")), 2}, {FindAnyOtherChar(S("  "), S(" ")), -1},
        {FindAnyOtherChar(text, S(" \t"), -5), 2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(TextTools, TestsAndComparisons) {
    EXPECT_TRUE(ContainsStr(S("Zażółć gęślą"), S("gęś")));
    EXPECT_FALSE(ContainsStr(S("abc"), S("B")));
    EXPECT_TRUE(ContainsStr(S("abc"), S("B"), true));
    EXPECT_TRUE(ContainsChar(S("a;b"), ';'));
    EXPECT_TRUE(ContainsAnyOtherChar(S("12a3"), S("0123456789")));
    EXPECT_FALSE(ContainsAnyOtherChar(S("123"), S("0123456789")));
    EXPECT_FALSE(ContainsAnyOtherChar(QString(), S("0")));

    EXPECT_EQ(Compare(S("abc"), S("abc")), 0);
    EXPECT_NE(Compare(S("abc"), S("ABC")), 0);
    EXPECT_EQ(Compare(S("abc"), S("ABC"), true), 0);
    EXPECT_LT(Compare(S("abc"), S("abd")), 0);
    EXPECT_EQ(NCompare(S("Tekst12"), S("Tekst"), 5), 0);
    EXPECT_EQ(NCompare(S("SCOUNTx"), S("scount"), 6, true), 0);
    EXPECT_NE(NCompare(S("SCOUNTx"), S("scount"), 6, false), 0);
    EXPECT_NE(NCompare(S("Tek"), S("Tekst"), 5), 0);
}

TEST(TextTools, CuttingAndReplacingGiveNewTexts) {
    struct Case { QString got; const char* expected; };
    const Case cases[] = {
        {ExtractFrom(S("abcdef"), 2), "cdef"},
        {ExtractFrom(S("abcdef"), 2, 3), "cde"},
        {ExtractFrom(S("abc"), 5), ""},
        {DelCharsFrom(S("abcdef"), 1, 2), "adef"},
        {DelCharsFrom(S("abcdef"), 3), "abc"},
        {DelCharsFrom(S("abc"), 7, 1), "abc"},
        {DelCharNo(S("abc"), 1), "ac"},
        {DelChars(S("5%0%"), '%'), "50"},
        {DelAnyChar(S("1 234 %"), S(" %")), "1234"},
        {DelAnyOtherChar(S("PL 12-34 56"), S("0123456789")), "123456"},
        {InsChar(S("ac"), 1, 'b'), "abc"},
        {InsStr(S("ab"), 9, S("cd")), "abcd"},
        {AnyChar2Char(S("1;2;3"), S(";"), ','), "1,2,3"},
        {Chars2Char(S("a  \t b"), S(" \t"), ' '), "a b"},
        {Str2Str(S("a--b--c"), S("--"), S("+")), "a+b+c"},
        {NoPl(S("Zażółć GĘŚLĄ jaźń Ćma Łódź Ńń Żż Źź")), "Zazolc GESLA jazn Cma Lodz Nn Zz Zz"},
        {PadLeft(S("7"), 5, '0'), "00007"},
        {PadLeft(S("123456"), 5, '0'), "123456"},
        {PadRight(S("ab"), 4), "ab  "},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, S(cases[i].expected)) << "case " << i;
}

TEST(TextTools, ParseLineFieldsCountsEmptyFieldsButNotAnEmptyText) {
    struct Case { const char* text; QStringList fields; };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"12;20240305;tekst", {"12", "20240305", "tekst"}},
        {"a;;c", {"a", "", "c"}},
        {"a;", {"a", ""}},
        {"\"x;y\"", {"\"x", "y\""}},
    };
    for (const Case& c : cases) {
        QStringList fields{"stale"};
        EXPECT_EQ(ParseLineFields(S(c.text), fields), c.fields.size()) << c.text;
        EXPECT_EQ(fields, c.fields) << c.text;
    }
    QStringList fields;
    EXPECT_EQ(ParseLineFields(S("1,2"), fields, ','), 2);
}

TEST(TextTools, SelectWordGivesTheFieldBetweenSeparators) {
    EXPECT_EQ(SelectWord(S("1;0.5;;7"), 0, S(";")), S("1"));
    EXPECT_EQ(SelectWord(S("1;0.5;;7"), 1, S(";")), S("0.5"));
    EXPECT_EQ(SelectWord(S("1;0.5;;7"), 2, S(";")), QString());
    EXPECT_EQ(SelectWord(S("1;0.5;;7"), 3, S(";")), S("7"));
    EXPECT_EQ(SelectWord(S("1;0.5;;7"), 4, S(";")), QString());
    EXPECT_EQ(SelectWord(S("a b,c"), 2, S(" ,")), S("c"));
    EXPECT_EQ(SelectWordEx(S("a;b"), 1, S(";")), S("b"));
}

TEST(TextTools, ToDBFieldQuotesDoublesApostrophesAndCuts) {
    struct Case { QString got; const char* expected; };
    const QString longText(300, QLatin1Char('x'));
    const Case cases[] = {
        {ToDBField(S("abc")), "'abc'"},
        {ToDBField(QString()), "''"},
        {ToDBField(S("O'Neil ''x''")), "'O''Neil ''''x'''''"},
        {ToDBField(S("'; drop table Towar; --")), "'''; drop table Towar; --'"},
        {ToDBField(S("Zażółć")), "'Zażółć'"},
        {ToDBField(S("C:\\dane")), "'C:\\dane'"},
        {ToDBField(S("abcdef"), 3), "'abc'"},
        {ToDBField(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), "'ab'"},
        {ToDBField(S("C:\\d'x"), -1, TMSqlDialect::MySql), "'C:\\\\d''x'"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, S(cases[i].expected)) << "case " << i;
    EXPECT_EQ(ToDBField(longText, 255), QLatin1Char('\'') + QString(255, QLatin1Char('x')) + QLatin1Char('\''));
    EXPECT_EQ(ToDBField(longText, -1).size(), 302);
    // An apostrophe at the cut is still doubled: the literal stays closed.
    EXPECT_EQ(ToDBField(S("ab'cd"), 3), S("'ab'''"));
}

}  // namespace
