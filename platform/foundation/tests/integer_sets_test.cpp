// platform/foundation/tests/integer_sets_test.cpp
#include "platform/foundation/integer_sets.h"

#include "platform/foundation/exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

template <typename Container>
std::vector<int> valuesOf(const Container& c) {
    std::vector<int> out;
    for (int i = 0; i < c.GetCount(); ++i)
        out.push_back(c.GetValues(i));
    return out;
}

std::vector<std::pair<int, int>> pairsOf(const TMacSetOfCoords& c) {
    std::vector<std::pair<int, int>> out;
    int second = 0, id = 0;
    for (int i = 0; c.GetValues(i, second, id); ++i)
        out.emplace_back(second, id);
    return out;
}

}  // namespace

TEST(IntegerSets, SetOfIntegersHoldsEachValueOnceInAscendingOrder) {
    TMacSetOfIntegers set(2, 2);  // grows past its capacity
    std::vector<bool> added;
    for (int v : {5, -3, 12, 5, 0, INT_MIN, 12, INT_MAX})
        added.push_back(set.Add(v));

    EXPECT_EQ(added, (std::vector<bool>{true, true, true, false, true, true, false, true}));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{INT_MIN, -3, 0, 5, 12, INT_MAX}));
    EXPECT_TRUE(set.Contains(0));
    EXPECT_FALSE(set.Contains(1));
    EXPECT_EQ(set.IndexOf(5), 3);
    EXPECT_EQ(set.IndexOf(6), -1);

    EXPECT_TRUE(set.Remove(5));
    EXPECT_FALSE(set.Remove(5));
    EXPECT_EQ(valuesOf(set), (std::vector<int>{INT_MIN, -3, 0, 12, INT_MAX}));

    set.Clear();
    EXPECT_TRUE(set.GetIsEmpty());
    EXPECT_FALSE(set.Contains(0));
}

TEST(IntegerSets, ListOfIntegersKeepsAddingOrderAndDuplicates) {
    TMacListOfIntegers list;
    for (int v : {7, 3, 7, -1, 3})
        list.Add(v);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{7, 3, 7, -1, 3}));
    EXPECT_EQ(list.IndexOf(3), 1);

    EXPECT_TRUE(list.Remove(7));  // the first 7 only
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 7, -1, 3}));
    list.Delete(3);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 7, -1}));
    EXPECT_THROW(list.Delete(3), EMException);
    EXPECT_FALSE(list.Remove(42));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(IntegerSets, SetOfCoordsHoldsEachPairOnceOrderedBySecondIdThenId) {
    TMacSetOfCoords marks(200);
    EXPECT_TRUE(marks.Add(2, 10));
    EXPECT_TRUE(marks.Add(1, 30));
    EXPECT_TRUE(marks.Add(2, 5));
    EXPECT_FALSE(marks.Add(1, 30));
    EXPECT_TRUE(marks.Add(10, 1));  // (10, 1) and (1, 10) are different pairs
    EXPECT_TRUE(marks.Add(1, 10));

    EXPECT_EQ(pairsOf(marks), (std::vector<std::pair<int, int>>{{1, 10}, {1, 30}, {2, 5}, {2, 10}, {10, 1}}));
    EXPECT_TRUE(marks.Contains(2, 5));
    EXPECT_FALSE(marks.Contains(5, 2));

    int second = -7, id = -7;
    EXPECT_FALSE(marks.GetValues(5, second, id));
    EXPECT_FALSE(marks.GetValues(-1, second, id));
    EXPECT_EQ(std::make_pair(second, id), std::make_pair(-7, -7));

    EXPECT_TRUE(marks.Remove(2, 5));
    EXPECT_EQ(marks.GetCount(), 4);
    marks.Clear();
    EXPECT_TRUE(marks.GetIsEmpty());
}

TEST(IntegerSets, IntegerIndexMapsKeysToValuesAndAnswersNotFound) {
    TMacIntegerIndex index(100, -1);
    index.Add(30, 0);
    index.Add(10, 1);
    index.Add(20, 2);
    index.Add(10, 7);  // replaces, keeps the key's place

    int value = 0;
    EXPECT_TRUE(index.Contains(10, value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(index.Contains(11, value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(index.GetValue(99), -1);
    EXPECT_EQ(index.GetCount(), 3);
    EXPECT_EQ(index.IndexOf(20), 2);

    EXPECT_TRUE(index.Remove(30));
    EXPECT_EQ(index.GetKeys(0), 10);
    EXPECT_EQ(index.GetKeys(1), 20);
    EXPECT_EQ(index.IndexOf(20), 1);
    EXPECT_EQ(index.GetValue(20), 2);

    TMacIntegerIndex zeroIfMissing(16, 0);
    EXPECT_EQ(zeroIfMissing.GetValue(5), 0);

    index.Clear();
    EXPECT_FALSE(index.Contains(10));
}

TEST(IntegerSets, BoundedSetHoldsValuesOfItsRangeOnly) {
    TMacSet types(1, 999);
    types.IncludeValue(1);
    types.IncludeValue(999);
    types.IncludeValue(64);
    types.IncludeValue(64);
    EXPECT_EQ(types.GetValues(), (std::vector<int>{1, 64, 999}));
    EXPECT_TRUE(types.ContainsValue(64));
    EXPECT_FALSE(types.ContainsValue(65));
    EXPECT_FALSE(types.ContainsValue(0));
    EXPECT_FALSE(types.ContainsValue(1000));
    EXPECT_THROW(types.IncludeValue(0), EMException);
    EXPECT_THROW(types.IncludeValue(1000), EMException);

    types.ExcludeValue(64);
    types.ExcludeValue(5000);  // outside: nothing to do
    EXPECT_EQ(types.GetValues(), (std::vector<int>{1, 999}));

    TMacSet fields(0, 43);
    fields.IncludeValue(0);
    fields.IncludeValue(43);
    TMacSet copy(0, 43);
    copy.IncludeValue(7);
    copy.CopyValues(fields);
    EXPECT_EQ(copy, fields);

    // Copying values that do not fit raises and leaves the target as it was.
    EXPECT_THROW(fields.CopyValues(types), EMException);
    EXPECT_EQ(fields.GetValues(), (std::vector<int>{0, 43}));

    TMacSet negative(-5, 5);
    negative.IncludeValue(-5);
    negative.IncludeValue(5);
    EXPECT_EQ(negative.GetValues(), (std::vector<int>{-5, 5}));
    negative.Clear();
    EXPECT_TRUE(negative.GetIsEmpty());
}
