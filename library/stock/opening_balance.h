// library/stock/opening_balance.h
#pragma once

#include "platform/foundation/date_time.h"

class TDmORXWDWykazy;

// The latest day of an active opening balance (document type 14) over the warehouses of the database; false
// with the day 0 when none has one. A database failure passes on.
bool NajpozniejszyBilansOtwarcia(TDmORXWDWykazy& context, TDateTime& dzien);
