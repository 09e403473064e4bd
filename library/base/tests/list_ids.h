// library/base/tests/list_ids.h
#pragma once

#include "library/base/modules/list_module.h"

#include <vector>

// The ids of a list module's rows, in the list's order (the list is left on its last row).
inline std::vector<int> IdyListy(TDmORXListaElementow& list) {
    std::vector<int> out;
    for (int i = 0; i < list.PobierzLiczbe(); ++i) {
        list.UstawPozycje(i);
        out.push_back(list.PobierzId());
    }
    return out;
}
