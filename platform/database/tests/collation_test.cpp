// platform/database/tests/collation_test.cpp
#include "platform/database/collation.h"

#include "platform/database/connection.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/query.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int value(QChar c) { return TORXBuforTowarow::WartoscZnakuDoPorownania(c); }
int value(char16_t c) { return value(QChar(c)); }

// The collation values of a text's characters, leaving out those the collation ignores.
std::vector<int> key(const QString& text) {
    std::vector<int> k;
    for (QChar c : text)
        if (const int v = value(c); v != 0)
            k.push_back(v);
    return k;
}

QString keyText(const QString& text) {
    QString s = text + " [";
    for (int v : key(text))
        s += QString::number(v) + " ";
    return s + "]";
}

struct ValueCase {
    char16_t a;
    char16_t b;
    bool same;
    const char* why;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << "U+" << std::hex << int(c.a) << " U+" << int(c.b) << std::dec;
}

class CollationValue : public testing::TestWithParam<ValueCase> {};

TEST_P(CollationValue, MatchesExactlyTheCharactersTheCollationTreatsAsOne) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(value(c.a) == value(c.b), c.same) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Characters, CollationValue, testing::Values(
    ValueCase{u'K', u'k', true, "letter case"},
    ValueCase{u'Ż', u'ż', true, "letter case of a Polish letter"},
    ValueCase{u'a', u'ą', false, "a Polish letter is a letter of its own"},
    ValueCase{u'l', u'ł', false, "a Polish letter is a letter of its own"},
    ValueCase{u'z', u'ź', false, "a Polish letter is a letter of its own"},
    ValueCase{u'ź', u'ż', false, "two Polish letters on one base"},
    ValueCase{u'o', u'ó', false, "o acute is a Polish letter"},
    ValueCase{u'e', u'É', true, "other accents are their base letter"},
    ValueCase{u'u', u'ü', true, "other accents are their base letter"},
    ValueCase{u'ŵ', u'W', true, "a letter outside code page 1250 decomposes to its base"},
    ValueCase{u'Ж', u'ж', true, "an unlisted letter matches itself in either case"},
    ValueCase{u'ж', u'з', false, "two unlisted letters"},
    ValueCase{u'-', u' ', false, "punctuation is not ignored"},
    ValueCase{u' ', u'\u00A0', true, "the no-break space is a blank"},
    ValueCase{u'\u00AD', u'\0', true, "the soft hyphen is ignored"},
    ValueCase{u'\x07', u'\0', true, "control characters are ignored"},
    ValueCase{u'\t', u' ', false, "the tab is a blank of its own"}));

TEST(CollationOrder, PolishLettersFollowTheirBaseLetters) {
    const char16_t order[] = u"0 9 a ą b c ć d e ę f l ł m n ń o ó p s ś t z ź ż";
    std::vector<int> values;
    for (const char16_t* c = order; *c; ++c)
        if (*c != u' ')
            values.push_back(value(*c));
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i - 1], values[i]) << "at " << i;
    EXPECT_LT(value(u'-'), value(u'0'));
    EXPECT_LT(value(u' '), value(u'-'));
}

// The values against the server: the collation of the test database is the one the databases are made with.
class CollationAgainstServer : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("create table Slowo (Id integer generated always as identity, Tekst citext)");
        // Level 1 of the same ICU locale, so that characters the sort treats as one letter compare equal.
        exec("create collation pierwszy_poziom (provider = icu, locale = 'pl-u-ks-level1', deterministic = false)");
    }
    void insert(const QString& text) { db().ExecSQL("insert into Slowo (Tekst) values ($1)", {text}); }
    std::vector<QString> orderedByServer() {
        TKMQuery q;
        db().PowiazQuery(q);
        q.GetSQL() = "select Tekst from Slowo order by Tekst, Id";
        q.Open();
        std::vector<QString> texts;
        for (q.First(); !q.Eof(); q.Next())
            texts.push_back(q.FieldByName("Tekst")->GetAsString());
        return texts;
    }
};

TEST_F(CollationAgainstServer, TheDatabaseSortsWithIcuPolish) {
    EXPECT_EQ(scalar("select datlocprovider::text || ':' || daticulocale from pg_database where datname = current_database()"),
              "i:pl");
    exec("insert into Slowo (Tekst) values ('x')");
    EXPECT_EQ(scalar("select collation for (Tekst) from Slowo limit 1"), "\"default\"");
}

// Every character of code page 1250 as a row of its own: the server's order and its classes of equal letters
// are those of the values.
TEST_F(CollationAgainstServer, EveryCharacterOfCodePage1250AgreesWithTheServer) {
    for (int b = 1; b < 256; ++b)
        insert(FromCp1250(QByteArray(1, char(b))));
    TKMQuery q;
    db().PowiazQuery(q);
    q.GetSQL() = "select Tekst, dense_rank() over (order by Tekst::text collate pierwszy_poziom) as Klasa "
                 "from Slowo order by Tekst, Id";
    q.Open();
    ASSERT_EQ(q.GetCount(), 255);
    int previousValue = -1;
    int previousClass = -1;
    QString previous;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString c = q.FieldByName("Tekst")->GetAsString();
        const int cls = q.FieldByName("Klasa")->GetAsInteger();
        ASSERT_EQ(c.size(), 1);
        const int v = value(c[0]);
        EXPECT_LE(previousValue, v) << "U+" << std::hex << int(c[0].unicode()) << " after U+" << int(previous.isEmpty() ? 0 : previous[0].unicode());
        EXPECT_EQ(v == previousValue, cls == previousClass)
            << "U+" << std::hex << int(c[0].unicode()) << " and U+" << int(previous.isEmpty() ? 0 : previous[0].unicode());
        previousValue = v;
        previousClass = cls;
        previous = c;
    }
}

// Words in every case, with Polish and other accented letters, digits and punctuation: the server's order
// never puts a word before one with smaller values.
TEST_F(CollationAgainstServer, WordsOrderedByTheServerHaveNonDecreasingValues) {
    const char* words[] = {
        "Łódź", "lody", "Lodówka", "łania", "LAMA", "Zażółć", "żaba", "źle", "zebra", "ŻUBR", "Źrebię", "Ćma", "cma",
        "Czapla", "ćwierć", "Śliwa", "sliwa", "SZPAK", "Ósemka", "ogórek", "OBORA", "ńa", "nic", "Ąkuku", "akurat",
        "Ęxa", "ekran", "éclair", "Ecru", "Müller", "Mueller", "Mąka", "maka", "MAKATKA", "KOWAL", "Kowalski",
        "kot", "kowal-nowak", "Kowal Nowak", "12-3", "123", "1-23", "12 3", "nip 5", "A-B", "A B", "AB", "a_b",
        "Gęś", "gęsi", "GES", "Żółw", "zolw", "Źdźbło", "zdzblo", "Šťastný", "stastny", "Ünal", "unal"};
    for (const char* w : words)
        insert(QString::fromUtf8(w));
    const std::vector<QString> ordered = orderedByServer();
    ASSERT_EQ(ordered.size(), std::size(words));
    for (size_t i = 1; i < ordered.size(); ++i)
        EXPECT_LE(key(ordered[i - 1]), key(ordered[i])) << keyText(ordered[i - 1]).toStdString() << " before "
                                                        << keyText(ordered[i]).toStdString();
}

}  // namespace
