// library/contractors/countries/currency_choice.cpp
#include "library/contractors/countries/currency_choice.h"

namespace {

TORXWyborWaluty& Slot() {
    static TORXWyborWaluty slot;
    return slot;
}

}  // namespace

void UstawWyborWaluty(TORXWyborWaluty choice) { Slot() = std::move(choice); }

TORXWyborWaluty PobierzWyborWaluty() { return Slot(); }
