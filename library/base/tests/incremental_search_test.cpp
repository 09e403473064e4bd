// library/base/tests/incremental_search_test.cpp
#include "library/base/search/incremental_search.h"

#include "platform/database/collation.h"
#include "platform/database/connection.h"
#include "platform/foundation/query.h"
#include "platform/foundation/text_tools.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

TORXZnakiPomijane dashSkipped() {
    TORXZnakiPomijane table{};
    OznaczZnakiPomijane(table, "-");
    return table;
}

// --- counted characters ----------------------------------------------------------------------------------------

struct CountedCase {
    const char* text;
    int n;
    bool withTable;
    char16_t expected;
};

void PrintTo(const CountedCase& c, std::ostream* os) { *os << c.text << " n=" << c.n << (c.withTable ? " table" : ""); }

class CountedCharacter : public testing::TestWithParam<CountedCase> {};

TEST_P(CountedCharacter, CountsOnlyCharactersTheTableDoesNotSkip) {
    const CountedCase& c = GetParam();
    const TORXZnakiPomijane table = dashSkipped();
    EXPECT_EQ(ZnakNaPozycji(U(c.text), c.n, c.withTable ? table.data() : nullptr), QChar(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, CountedCharacter, testing::Values(
    CountedCase{"A-B", 1, true, u'B'},
    CountedCase{"A-B", 1, false, u'-'},
    CountedCase{"AB", 2, false, 0},
    CountedCase{"AB", -1, false, 0},
    CountedCase{"--A", 0, true, u'A'},
    CountedCase{"A--", 1, true, 0},
    CountedCase{"Żółw", 3, false, u'w'}));

TEST(SkipTable, MarksCharactersByTheirCodePage1250Byte) {
    TORXZnakiPomijane table{};
    OznaczZnakiPomijane(table, U("-ł\u0416"));  // the last has no byte in code page 1250
    EXPECT_EQ(table[0x2D], 1);
    EXPECT_EQ(table[0xB3], 1);  // ł
    EXPECT_TRUE(CzyZnakPomijany(table.data(), QChar(u'ł')));
    EXPECT_FALSE(CzyZnakPomijany(table.data(), QChar(u'\u0416')));
    EXPECT_FALSE(CzyZnakPomijany(table.data(), QChar(u'?')));
    EXPECT_FALSE(CzyZnakPomijany(nullptr, QChar(u'-')));
}

// --- in-memory lists -------------------------------------------------------------------------------------------

void fill(TMDataSet& ds, const std::vector<QString>& values) {
    std::vector<TMRawRow> rows;
    for (const QString& v : values)
        rows.push_back({v});
    ds.SetResult({{"Nazwa", TMFieldType::ftString}}, std::move(rows));
}

TEST(IncrementalSearch, EmptyListOrEmptyTextKeepsThePositionAndEmptiesTheText) {
    TMDataSet empty;
    fill(empty, {});
    QString text = "KOW";
    EXPECT_EQ(SzukajWSortowanejKolumnie(&empty, "Nazwa", text, nullptr), -1);
    EXPECT_EQ(text, "");

    TMDataSet ds;
    fill(ds, {"KOT", "KOWAL"});
    ds.SetPosition(1);
    text = "";
    EXPECT_EQ(SzukajWSortowanejKolumnie(&ds, "Nazwa", text, nullptr), 1);
    EXPECT_EQ(text, "");
}

TEST(IncrementalSearch, UnknownFieldKeepsPositionAndText) {
    TMDataSet ds;
    fill(ds, {"KOT", "KOWAL"});
    ds.SetPosition(1);
    QString text = "KOT";
    EXPECT_EQ(SzukajWSortowanejKolumnie(&ds, "Brak", text, nullptr), 1);
    EXPECT_EQ(text, "KOT");
}

TEST(IncrementalSearch, LeavesTheListOnItsRowForTheCallerToMove) {
    TMDataSet ds;
    fill(ds, {"KOT", "KOWAL", "KOWALSKI", "NOWAK"});
    ds.SetPosition(3);
    QString text = "KOWALS";
    EXPECT_EQ(SzukajWSortowanejKolumnie(&ds, "Nazwa", text, nullptr), 2);
    EXPECT_EQ(ds.GetPosition(), 3);
}

// More distinct characters in one place than a fixed table of 256 runs would hold: the search still finds the
// last of them.
TEST(IncrementalSearch, FindsACharacterBeyondTheFirst256Runs) {
    std::vector<QString> values;
    for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c)  // letters that match only themselves, in value order
        values.push_back(QString(QChar(c)) + "x");
    TMDataSet ds;
    fill(ds, values);
    QString text = QString(QChar(char16_t(0x4E00 + 299))) + "x";
    EXPECT_EQ(SzukajWSortowanejKolumnie(&ds, "Nazwa", text, nullptr), 299);
    EXPECT_EQ(text.size(), 2);
}

TEST(IncrementalSearch, NarrowsRunsLongerThanTheJumps) {
    std::vector<QString> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(QString("A%1").arg(i, 3, 10, QChar('0')));
    for (int i = 0; i < 150; ++i)
        values.push_back(QString("B%1").arg(i, 3, 10, QChar('0')));
    values.push_back("C");
    TMDataSet ds;
    fill(ds, values);
    TMField* field = ds.FindField("Nazwa");
    int first = 0;
    int last = ds.GetCount() - 1;
    ASSERT_TRUE(ZawezZakresDoZnaku(&ds, first, last, nullptr, 'b', 0, field));
    EXPECT_EQ(first, 200);
    EXPECT_EQ(last, 349);
    ASSERT_TRUE(ZawezZakresDoZnaku(&ds, first, last, nullptr, '1', 1, field));
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 349);
    EXPECT_FALSE(ZawezZakresDoZnaku(&ds, first, last, nullptr, 'c', 0, field));
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 349);
}

// --- real rows in the database's collation ---------------------------------------------------------------------

class IncrementalSearchOnRows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("create table Osoba (Id integer generated always as identity, Nazwa citext, NIP citext)");
    }

    void insert(const std::vector<QString>& names) {
        QString sql = "insert into Osoba (Nazwa) values ";
        for (size_t i = 0; i < names.size(); ++i)
            sql += (i ? ", (" : "(") + TxTools::ToDBField(names[i]) + ")";
        db().ExecSQL(sql);
    }

    // The list as a list window holds it: rows sorted by the database.
    void load(TKMQuery& q, const QString& orderBy = "Nazwa") {
        db().PowiazQuery(q);
        q.GetSQL() = "select Id, Nazwa, NIP from Osoba order by " + orderBy + ", Id";
        q.Open();
    }

    static QString at(TKMQuery& q, int row, const QString& field = "Nazwa") {
        q.SetPosition(row);
        return q.FieldByName(field)->GetAsString();
    }
};

struct TypedCase {
    const char* typed;
    const char* kept;   // the text after the search
    const char* shown;  // the value of the row the search gives; "" for the saved position
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.typed; }

class TypedText : public IncrementalSearchOnRows, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedText, FindsTheFirstRowBeginningWithTheMatchedText) {
    insert({"NOWAK", "KOWALSKI", "KOT", "KOWAL", "Zając", "żaba", "Źródło", "zebra", "Łoś", "lis", "Ecru", "éclair",
            "Ćma", "cytryna", "Kowal-Nowak", "Kowal Nowak"});
    TKMQuery q;
    load(q);
    q.SetPosition(2);
    const TypedCase& c = GetParam();
    QString text = U(c.typed);
    const int row = SzukajWSortowanejKolumnie(&q, "Nazwa", text, nullptr);
    EXPECT_EQ(text, U(c.kept));
    if (*c.shown)
        EXPECT_EQ(at(q, row), U(c.shown));
    else
        EXPECT_EQ(row, 2);
}

INSTANTIATE_TEST_SUITE_P(Names, TypedText, testing::Values(
    TypedCase{"KOW", "KOW", "KOWAL"},
    TypedCase{"KOX", "KO", "KOT"},
    TypedCase{"kowals", "kowals", "KOWALSKI"},
    TypedCase{"KOWAL ", "KOWAL ", "Kowal Nowak"},
    TypedCase{"kowal-", "kowal-", "Kowal-Nowak"},
    TypedCase{"ź", "ź", "Źródło"},
    TypedCase{"ZA", "ZA", "Zając"},
    TypedCase{"Ża", "Ża", "żaba"},
    TypedCase{"zó", "z", "Zając"},
    TypedCase{"ł", "ł", "Łoś"},
    TypedCase{"L", "L", "lis"},
    TypedCase{"ec", "ec", "éclair"},
    TypedCase{"ÉCR", "ÉCR", "Ecru"},
    TypedCase{"ć", "ć", "Ćma"},
    TypedCase{"C", "C", "cytryna"},
    TypedCase{"Q", "", ""},
    TypedCase{"", "", ""}));

// Many generated names, searched for with every beginning of some of them (and with a letter too many): the
// search gives what reading every row would give, so the database's order and the collation values agree.
TEST_F(IncrementalSearchOnRows, AgreesWithReadingEveryRow) {
    const QString letters = U("aąbcćdeęfghijklłmnńoóprsśtuwyzźżAĄCĆEĘŁŃÓŚŹŻéü -");
    std::vector<QString> names;
    unsigned seed = 12345;
    const auto next = [&seed](unsigned n) { seed = seed * 1103515245u + 12345u; return (seed >> 16) % n; };
    for (int i = 0; i < 1200; ++i) {
        QString name;
        const unsigned length = 1 + next(6);
        for (unsigned k = 0; k < length; ++k)
            name += letters[next(static_cast<unsigned>(letters.size()))];
        names.push_back(name);
    }
    insert(names);
    TKMQuery q;
    load(q);
    ASSERT_EQ(q.GetCount(), 1200);

    std::vector<std::vector<int>> keys;
    for (int r = 0; r < q.GetCount(); ++r) {
        std::vector<int> k;
        for (QChar c : at(q, r))
            k.push_back(TORXBuforTowarow::WartoscZnakuDoPorownania(c));
        keys.push_back(k);
    }
    // The first row whose key begins with the first `length` values of `typed`, -1 when none.
    const auto firstRowWith = [&](const std::vector<int>& typed, size_t length) {
        for (size_t r = 0; r < keys.size(); ++r)
            if (keys[r].size() >= length && std::equal(typed.begin(), typed.begin() + length, keys[r].begin()))
                return static_cast<int>(r);
        return -1;
    };

    int checked = 0;
    for (int r = 0; r < q.GetCount(); ++r) {
        const QString name = at(q, r);
        for (const QString& full : {name.toUpper() + U("ż"), name + "q"}) {
            for (qsizetype length = 1; length <= full.size(); ++length) {
                const QString typed = full.left(length);
                std::vector<int> typedKey;
                for (QChar c : typed)
                    typedKey.push_back(TORXBuforTowarow::WartoscZnakuDoPorownania(c));
                size_t matched = typedKey.size();
                while (matched > 0 && firstRowWith(typedKey, matched) < 0)
                    --matched;
                QString text = typed;
                q.SetPosition(0);
                const int row = SzukajWSortowanejKolumnie(&q, "Nazwa", text, nullptr);
                EXPECT_EQ(text, typed.left(static_cast<qsizetype>(matched))) << typed.toStdString();
                EXPECT_EQ(row, matched ? firstRowWith(typedKey, matched) : 0) << typed.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

// Tax numbers are written with dashes in different places; the list sorts them by their digits alone, and the
// search skips the dashes on both sides.
TEST_F(IncrementalSearchOnRows, TaxNumbersCompareWithoutTheirDashes) {
    exec("insert into Osoba (Nazwa, NIP) values ('a', '111-22-33-444'), ('b', '111-222-33-44'), ('c', '1112223345'), "
         "('d', '12-3'), ('e', '123'), ('f', '124-00'), ('g', '5260250274')");
    TKMQuery q;
    load(q, "replace(NIP, '-', '')");
    const TORXZnakiPomijane table = dashSkipped();

    for (const char* typed : {"12-3", "123"}) {
        QString text = typed;
        const int row = SzukajWSortowanejKolumnie(&q, "NIP", text, table.data());
        EXPECT_EQ(text, typed);
        EXPECT_EQ(at(q, row, "Nazwa"), "d") << typed;
    }
    QString text = "1112223";
    EXPECT_EQ(at(q, SzukajWSortowanejKolumnie(&q, "NIP", text, table.data()), "Nazwa"), "b");
    text = "111-22-2";
    EXPECT_EQ(at(q, SzukajWSortowanejKolumnie(&q, "NIP", text, table.data()), "Nazwa"), "b");
    EXPECT_EQ(text, "111-22-2");
    text = "1119";
    EXPECT_EQ(at(q, SzukajWSortowanejKolumnie(&q, "NIP", text, table.data()), "Nazwa"), "b");
    EXPECT_EQ(text, "111");
    text = "12-";  // a skipped character after the matched ones is dropped with the rest
    SzukajWSortowanejKolumnie(&q, "NIP", text, table.data());
    EXPECT_EQ(text, "12");
}

}  // namespace
