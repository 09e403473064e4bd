// platform/database/rights.h
#pragma once

#include <set>

// The rights of the logged-on user, by number. Empty until the users subsystem loads them after the login;
// an empty set grants nothing.
class TORXUprawnienia {
public:
    bool Contains(int right) const { return rights_.count(right) != 0; }
    void Include(int right) { rights_.insert(right); }
    void Exclude(int right) { rights_.erase(right); }
    void Clear() { rights_.clear(); }
    int Count() const { return static_cast<int>(rights_.size()); }
    const std::set<int>& Items() const { return rights_; }

private:
    std::set<int> rights_;
};
