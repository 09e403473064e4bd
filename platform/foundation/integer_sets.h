// platform/foundation/integer_sets.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Small integer containers used all over the library: marked rows, chosen identifiers, key-to-position maps.
// The capacity and growth-step arguments size the first allocation only; the containers grow as needed.

// Distinct integers, listed in ascending order by GetValues (callers rely on the order, for example to build
// "in (...)" lists that are stable between runs).
class TMacSetOfIntegers {
public:
    explicit TMacSetOfIntegers(int capacity = 16, int growthStep = 16);

    void Clear() { values_.clear(); }
    // Adds the value; false when it was already there.
    bool Add(int value);
    // Removes the value; false when it was not there.
    bool Remove(int value);
    bool Contains(int value) const;
    // Position of the value in ascending order, -1 when absent.
    int IndexOf(int value) const;
    int GetCount() const { return static_cast<int>(values_.size()); }
    bool GetIsEmpty() const { return values_.empty(); }
    // The i-th value in ascending order (0 <= i < GetCount()).
    int GetValues(int i) const { return values_.at(static_cast<std::size_t>(i)); }
    void CopySet(const TMacSetOfIntegers& other) { values_ = other.values_; }
    const std::vector<int>& Values() const { return values_; }

    bool operator==(const TMacSetOfIntegers& other) const = default;

private:
    std::vector<int> values_;  // sorted, no duplicates
};

// Integers in the order they were added; a value may occur more than once.
class TMacListOfIntegers {
public:
    explicit TMacListOfIntegers(int capacity = 16, int growthStep = 16);

    void Clear() { values_.clear(); }
    void Add(int value) { values_.push_back(value); }
    // Removes the first occurrence of the value; false when there is none.
    bool Remove(int value);
    // Removes the element at position i (0 <= i < GetCount()).
    void Delete(int i);
    bool Contains(int value) const { return IndexOf(value) >= 0; }
    // Position of the first occurrence, -1 when absent.
    int IndexOf(int value) const;
    int GetCount() const { return static_cast<int>(values_.size()); }
    bool GetIsEmpty() const { return values_.empty(); }
    int GetValues(int i) const { return values_.at(static_cast<std::size_t>(i)); }
    const std::vector<int>& Values() const { return values_; }

    bool operator==(const TMacListOfIntegers& other) const = default;

private:
    std::vector<int> values_;
};

// Distinct pairs (second id, id): a row of a list is known by its id together with a second id, such as the
// shop or the warehouse it belongs to. GetValues lists the pairs ordered by second id, then by id.
class TMacSetOfCoords {
public:
    explicit TMacSetOfCoords(int capacity = 16, int growthStep = 16);

    void Clear() { pairs_.clear(); }
    // Adds the pair; false when it was already there.
    bool Add(int secondId, int id);
    // Removes the pair; false when it was not there.
    bool Remove(int secondId, int id);
    bool Contains(int secondId, int id) const;
    int GetCount() const { return static_cast<int>(pairs_.size()); }
    bool GetIsEmpty() const { return pairs_.empty(); }
    // The i-th pair; false (outputs untouched) when i is outside 0..GetCount()-1.
    bool GetValues(int i, int& secondId, int& id) const;
    void CopySet(const TMacSetOfCoords& other) { pairs_ = other.pairs_; }

    bool operator==(const TMacSetOfCoords& other) const = default;

private:
    std::vector<std::pair<int, int>> pairs_;  // sorted, no duplicates
};

// Integer key to integer value. Entries keep the order in which their keys were first added.
class TMacIntegerIndex {
public:
    // notFound is what GetValue and Contains give for a key that is not in the index.
    explicit TMacIntegerIndex(int growthStep = 16, int notFound = -1);

    void Clear();
    // Sets the value of the key, adding the key when it is new.
    void Add(int key, int value);
    // Removes the key; false when it was not there.
    bool Remove(int key);
    bool Contains(int key) const { return positions_.count(key) != 0; }
    // Whether the key is there; value gets its value, or the not-found value.
    bool Contains(int key, int& value) const;
    int GetValue(int key) const;
    // Position of the key in adding order, -1 when absent.
    int IndexOf(int key) const;
    int GetCount() const { return static_cast<int>(entries_.size()); }
    bool GetIsEmpty() const { return entries_.empty(); }
    int GetKeys(int i) const { return entries_.at(static_cast<std::size_t>(i)).first; }
    int GetValues(int i) const { return entries_.at(static_cast<std::size_t>(i)).second; }
    int GetNotFound() const { return notFound_; }

private:
    int notFound_;
    std::vector<std::pair<int, int>> entries_;    // (key, value) in adding order
    std::unordered_map<int, std::size_t> positions_;   // key -> position in entries_
};

// A set of the integers low..high, kept as bits: document type codes, rights, field numbers.
class TMacSet {
public:
    TMacSet(int low, int high);

    int GetLow() const { return low_; }
    int GetHigh() const { return high_; }
    // Replaces the members by those of another set. Raises EMException when the other set holds a value
    // outside this set's range (the set is left unchanged then).
    void CopyValues(const TMacSet& other);
    // Raises EMException for a value outside low..high.
    void IncludeValue(int value);
    // A value outside low..high is never a member; excluding it does nothing.
    void ExcludeValue(int value);
    bool ContainsValue(int value) const;
    void Clear();
    int GetCount() const;
    bool GetIsEmpty() const { return GetCount() == 0; }
    // The members in ascending order.
    std::vector<int> GetValues() const;

    bool operator==(const TMacSet& other) const = default;

private:
    int low_;
    int high_;
    std::vector<std::uint64_t> bits_;
};
