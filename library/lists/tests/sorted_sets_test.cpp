// library/lists/tests/sorted_sets_test.cpp
#include "library/lists/index_page.h"
#include "library/lists/sorted_sets.h"
#include "platform/foundation/integer_sets.h"

#include <gtest/gtest.h>

namespace {

struct ConditionCase {
    const char* name;
    std::vector<TORXParaWiersza> rows;
    QString pairs;
    QString ids;
};

TEST(RowConditions, TextsOfThePairsAndTheIds) {
    std::vector<TORXParaWiersza> seventeen;
    for (int i = 1; i <= 17; ++i) seventeen.emplace_back(-1, i);
    const std::vector<ConditionCase> cases = {
        {"one row", {{3, 17}}, "S = 3 and I = 17", ""},
        {"five pairs",
         {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}},
         "(\r\n (S = 1 and I = 1) or (S = 1 and I = 2) or (S = 1 and I = 3) or (S = 2 and I = 4) or\r\n "
         "(S = 2 and I = 5))",
         ""},
        {"seventeen ids", seventeen, "",
         "I in (\r\n 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,\r\n 17)"},
        {"one id", {{-1, 8}}, "", "I = 8"},
        {"mixed", {{-1, 8}, {4, 9}, {-1, 10}}, "S = 4 and I = 9", "I in (\r\n 8, 10)"},
        {"empty", {}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WarunekParWierszy(c.rows, "S", "I"), c.pairs) << c.name;
        EXPECT_EQ(WarunekIdWierszy(c.rows, "I"), c.ids) << c.name;
    }
}

TEST(RowConditions, AnIndexPageAndTheIdentifiersGiveTheSameTexts) {
    TORXWykLadWTle_StronaIndeksu page(nullptr, 0, 10);
    TORXWykLadWTle_IdentyfikatoryDoWyszukania wanted;
    for (auto [shop, id] : std::vector<TORXParaWiersza>{{3, 17}, {-1, 4}, {-1, 5}}) {
        page.Dodaj(shop, id);
        wanted.Dodaj(shop, id, 0);
    }
    EXPECT_EQ(page.WarunekPar("S", "I"), "S = 3 and I = 17");
    EXPECT_EQ(page.WarunekId("I"), "I in (\r\n 4, 5)");
    EXPECT_EQ(wanted.WarunekPar("S", "I"), page.WarunekPar("S", "I"));
    EXPECT_EQ(wanted.WarunekId("I"), page.WarunekId("I"));
    EXPECT_TRUE(page.CzySaSklepy());
    EXPECT_TRUE(page.CzySaBezSklepu());
}

TEST(SortedPairs, ConditionsByShopAndWithoutShop) {
    TMacSetOfCoords set;
    set.Add(2, 7);
    set.Add(1, 5);
    set.Add(1, 6);
    set.Add(-1, 9);
    TORXWykLadWTle_IdentyfikatoryPosortowane pairs(10);
    pairs.UstawZPar(set);
    EXPECT_TRUE(pairs.Zawiera(1, 6));
    EXPECT_FALSE(pairs.Zawiera(2, 6));
    EXPECT_FALSE(pairs.GetBezSklepow());

    QString sql;
    EXPECT_TRUE(pairs.WarunekParWgSklepow(sql, "S", "I"));
    EXPECT_EQ(sql, "and   ((S = 1 and\r\n        I in (\r\n        5, 6)) or\r\n       (S = 2 and\r\n        I = 7))\r\n");
    sql.clear();
    EXPECT_TRUE(pairs.WarunekIdBezSklepu(sql, "I"));
    EXPECT_EQ(sql, "and   I = 9\r\n");
}

TEST(SortedPairs, AnEmptySetAdmitsNoRow) {
    TORXWykLadWTle_IdentyfikatoryPosortowane pairs(0);
    pairs.UstawZPar(TMacSetOfCoords());
    QString sql;
    EXPECT_FALSE(pairs.WarunekParWgSklepow(sql, "S", "I"));
    EXPECT_EQ(sql, "and   S = -1 and   I = -1\r\n");
    sql.clear();
    EXPECT_FALSE(pairs.WarunekIdBezSklepu(sql, "I"));
    EXPECT_EQ(sql, "and   I = -1\r\n");
    EXPECT_TRUE(pairs.GetBezSklepow());
}

TEST(SortedPairs, IdsAndCopies) {
    TMacSetOfIntegers ids;
    for (int i : {4, 2, 9}) ids.Add(i);
    TORXWykLadWTle_IdentyfikatoryPosortowane pairs(2);
    pairs.UstawZId(ids);
    EXPECT_EQ(pairs.GetLiczba(), 3);
    EXPECT_EQ(pairs.GetPojemnosc(), 4);
    EXPECT_TRUE(pairs.GetBezSklepow());
    TORXWykLadWTle_IdentyfikatoryPosortowane copy(1);
    copy.Kopiuj(pairs);
    EXPECT_TRUE(copy.Zawiera(-1, 9));
    EXPECT_FALSE(copy.Zawiera(-1, 3));
}

TEST(SortedIntegers, InsertsOnceInOrderAndGrowsByItsStep) {
    TORXWykLadWTle_LiczbyPosortowane numbers(1);
    const std::vector<std::pair<int, int>> steps = {{5, 2}, {3, 3}, {5, 3}, {9, 4}};  // number, capacity after
    for (auto [n, capacity] : steps) {
        numbers.Dodaj(n);
        EXPECT_EQ(numbers.GetPojemnosc(), capacity) << n;
        EXPECT_EQ(numbers.GetPojemnosc(), numbers.GetLiczba() + 1) << "one free place after " << n;
    }
    EXPECT_EQ(numbers.GetLiczba(), 3);
    EXPECT_EQ(numbers.Pobierz(0), 3);
    EXPECT_EQ(numbers.Pobierz(1), 5);
    EXPECT_EQ(numbers.Pobierz(2), 9);
    EXPECT_EQ(numbers.Pobierz(3), 0);
    EXPECT_TRUE(numbers.Zawiera(5));
    EXPECT_FALSE(numbers.Zawiera(4));
    TMacSetOfIntegers set;
    numbers.DoZbioru(set);
    EXPECT_EQ(set.GetCount(), 3);
}

TEST(SortedIntegers, Condition) {
    TORXWykLadWTle_LiczbyPosortowane numbers(8);
    QString sql;
    EXPECT_FALSE(numbers.Warunek(sql, "F"));
    EXPECT_TRUE(sql.isEmpty());
    for (int i = 17; i >= 1; --i) numbers.Dodaj(i);
    EXPECT_TRUE(numbers.Warunek(sql, "F"));
    EXPECT_EQ(sql, "F in (\r\n 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,\r\n 17)\r\n");
}

}  // namespace
