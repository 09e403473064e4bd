// platform/foundation/integer_sets.cpp
#include "platform/foundation/integer_sets.h"

#include "platform/foundation/exception.h"

#include <algorithm>
#include <bit>

namespace {

size_t initialCapacity(int capacity) { return capacity > 0 ? static_cast<size_t>(capacity) : 0; }

}  // namespace

// ---- TMacSetOfIntegers ----

TMacSetOfIntegers::TMacSetOfIntegers(int capacity, int /*growthStep*/) { values_.reserve(initialCapacity(capacity)); }

bool TMacSetOfIntegers::Add(int value) {
    auto it = std::lower_bound(values_.begin(), values_.end(), value);
    if (it != values_.end() && *it == value)
        return false;
    values_.insert(it, value);
    return true;
}

bool TMacSetOfIntegers::Remove(int value) {
    auto it = std::lower_bound(values_.begin(), values_.end(), value);
    if (it == values_.end() || *it != value)
        return false;
    values_.erase(it);
    return true;
}

bool TMacSetOfIntegers::Contains(int value) const { return std::binary_search(values_.begin(), values_.end(), value); }

int TMacSetOfIntegers::IndexOf(int value) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), value);
    return it != values_.end() && *it == value ? static_cast<int>(it - values_.begin()) : -1;
}

// ---- TMacListOfIntegers ----

TMacListOfIntegers::TMacListOfIntegers(int capacity, int /*growthStep*/) { values_.reserve(initialCapacity(capacity)); }

bool TMacListOfIntegers::Remove(int value) {
    int i = IndexOf(value);
    if (i < 0)
        return false;
    values_.erase(values_.begin() + i);
    return true;
}

void TMacListOfIntegers::Delete(int i) {
    if (i < 0 || i >= GetCount())
        throw EMException(QStringLiteral("Indeks %1 poza listą liczb (%2 elementów)").arg(i).arg(GetCount()));
    values_.erase(values_.begin() + i);
}

int TMacListOfIntegers::IndexOf(int value) const {
    auto it = std::find(values_.begin(), values_.end(), value);
    return it == values_.end() ? -1 : static_cast<int>(it - values_.begin());
}

// ---- TMacSetOfCoords ----

TMacSetOfCoords::TMacSetOfCoords(int capacity, int /*growthStep*/) { pairs_.reserve(initialCapacity(capacity)); }

bool TMacSetOfCoords::Add(int secondId, int id) {
    const std::pair<int, int> p{secondId, id};
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
    if (it != pairs_.end() && *it == p)
        return false;
    pairs_.insert(it, p);
    return true;
}

bool TMacSetOfCoords::Remove(int secondId, int id) {
    const std::pair<int, int> p{secondId, id};
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
    if (it == pairs_.end() || *it != p)
        return false;
    pairs_.erase(it);
    return true;
}

bool TMacSetOfCoords::Contains(int secondId, int id) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), std::pair<int, int>{secondId, id});
}

bool TMacSetOfCoords::GetValues(int i, int& secondId, int& id) const {
    if (i < 0 || i >= GetCount())
        return false;
    secondId = pairs_[static_cast<size_t>(i)].first;
    id = pairs_[static_cast<size_t>(i)].second;
    return true;
}

// ---- TMacIntegerIndex ----

TMacIntegerIndex::TMacIntegerIndex(int growthStep, int notFound) : notFound_(notFound) {
    entries_.reserve(initialCapacity(growthStep));
}

void TMacIntegerIndex::Clear() {
    entries_.clear();
    positions_.clear();
}

void TMacIntegerIndex::Add(int key, int value) {
    auto [it, inserted] = positions_.emplace(key, entries_.size());
    if (inserted)
        entries_.emplace_back(key, value);
    else
        entries_[it->second].second = value;
}

bool TMacIntegerIndex::Remove(int key) {
    auto it = positions_.find(key);
    if (it == positions_.end())
        return false;
    const size_t pos = it->second;
    positions_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, p] : positions_)
        if (p > pos)
            --p;
    return true;
}

bool TMacIntegerIndex::Contains(int key, int& value) const {
    auto it = positions_.find(key);
    if (it == positions_.end()) {
        value = notFound_;
        return false;
    }
    value = entries_[it->second].second;
    return true;
}

int TMacIntegerIndex::GetValue(int key) const {
    int value;
    Contains(key, value);
    return value;
}

int TMacIntegerIndex::IndexOf(int key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? -1 : static_cast<int>(it->second);
}

// ---- TMacSet ----

TMacSet::TMacSet(int low, int high) : low_(low), high_(high) {
    if (high < low)
        throw EMException(QStringLiteral("Nieprawidłowy zakres zbioru: %1..%2").arg(low).arg(high));
    const auto size = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    bits_.assign(static_cast<size_t>((size + 63) / 64), 0);
}

void TMacSet::CopyValues(const TMacSet& other) {
    const std::vector<int> values = other.GetValues();
    for (int v : values)
        if (v < low_ || v > high_)
            throw EMException(
                QStringLiteral("Wartość %1 poza zakresem zbioru %2..%3").arg(v).arg(low_).arg(high_));
    Clear();
    for (int v : values)
        IncludeValue(v);
}

void TMacSet::IncludeValue(int value) {
    if (value < low_ || value > high_)
        throw EMException(QStringLiteral("Wartość %1 poza zakresem zbioru %2..%3").arg(value).arg(low_).arg(high_));
    const auto bit = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) - low_);
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

void TMacSet::ExcludeValue(int value) {
    if (value < low_ || value > high_)
        return;
    const auto bit = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) - low_);
    bits_[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
}

bool TMacSet::ContainsValue(int value) const {
    if (value < low_ || value > high_)
        return false;
    const auto bit = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) - low_);
    return (bits_[bit / 64] >> (bit % 64)) & 1U;
}

void TMacSet::Clear() { std::fill(bits_.begin(), bits_.end(), 0); }

int TMacSet::GetCount() const {
    int n = 0;
    for (auto word : bits_)
        n += std::popcount(word);
    return n;
}

std::vector<int> TMacSet::GetValues() const {
    std::vector<int> out;
    for (size_t w = 0; w < bits_.size(); ++w)
        for (std::uint64_t word = bits_[w]; word != 0; word &= word - 1)
            out.push_back(static_cast<int>(static_cast<std::int64_t>(low_) + static_cast<std::int64_t>(w * 64) +
                                           std::countr_zero(word)));
    return out;
}
