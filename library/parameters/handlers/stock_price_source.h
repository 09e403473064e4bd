// library/parameters/handlers/stock_price_source.h
#pragma once

#include <QString>

class TDmORXWDWykazy;

// How this database values stock, read from the session: 2 purchase prices by warehouse batches (batch
// accounting on), 1 FIFO purchase prices (parameter CenaFifoWCenieMag not 0), 0 the warehouse price.
int PobierzRodzajCenyMagazynowej(TDmORXWDWykazy& wykazy);

// The name of the warehouse price level of this database; the fallback (the caller's current caption of
// price level 6) stays where the database values stock at warehouse prices.
QString PobierzNazweCenMagazynowych(TDmORXWDWykazy& wykazy, const QString& domyslna);
