// library/parameters/registry/driver_library.h
#pragma once

#include <QString>

#include <vector>

class TMConfig;

// A loaded driver library as the system data module sees it: the devices subsystem describes each library it
// loaded with one of these and may hand the list to the module. The exporters load none.
class TORXBibliotekaSterownika {
public:
    virtual ~TORXBibliotekaSterownika() = default;

    // The library's kind: 1, 2, 6 and 11 are device drivers, 4 an EDI conversion driver.
    virtual int PobierzRodzaj() const = 0;
    virtual QString PobierzNazwe() const = 0;
    // Tells the library the user's language, when the library takes one.
    virtual void UstawJezyk(int language) {}
    // Appends to `group` the parameters the library declares under parameter set `set`, each whose name is not
    // empty and not yet in the group, with its title, editor and default.
    virtual void UzupelnijParametry(TMConfig& group, int set) {}
};

// The driver libraries in load order; the module borrows the list.
using TORXListaSterownikow = std::vector<TORXBibliotekaSterownika*>;

// The driver kinds that declare device parameters.
inline bool CzySterownikUrzadzen(int kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 11; }
