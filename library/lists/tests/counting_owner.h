// library/lists/tests/counting_owner.h
#pragma once

#include "library/lists/index_page.h"

#include <atomic>

// Row data that counts how many of its kind live, so tests can see row data being made and freed.
struct CountedRow : TORXDaneWiersza {
    static inline std::atomic<int> live{0};
    CountedRow() { ++live; }
    ~CountedRow() override { --live; }
    int value = 0;
};

// The smallest list the pages and the page list can belong to.
class CountingOwner : public TORXWykLadWTle_Wlasciciel {
public:
    TORXDaneWiersza* UtworzDaneWiersza() override { return new CountedRow; }
    void ZwolnijDaneWiersza(TORXDaneWiersza* data) override { delete data; }
    void PrzygotujNowyIndeks(int generation) override { newIndexes.push_back(generation); }
    bool CzyKolumnaTechniczna(int columnId) const override { return columnId == technicalColumn; }
    bool CzyWczytywanieIndeksu() const override { return loading; }

    std::vector<int> newIndexes;
    int technicalColumn = 99;
    bool loading = false;
};
