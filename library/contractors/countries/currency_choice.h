// library/contractors/countries/currency_choice.h
#pragma once

#include <functional>

class TORXKontekst;

// The choice of one currency from the currency list, as the country card asks for it. The currencies are built
// above the countries, so they fill this slot at start-up (ZarejestrujWyborWaluty of the currency list); a slot
// left empty offers no choice.
//
// In `walId` the currency the list opens on (-1 none); out the chosen one. True when the user chose a currency.
using TORXWyborWaluty = std::function<bool(TORXKontekst& context, int& walId)>;

// Fills (an empty function empties) the process-wide slot.
void UstawWyborWaluty(TORXWyborWaluty choice);
// The slot's function; empty when none was set.
TORXWyborWaluty PobierzWyborWaluty();
