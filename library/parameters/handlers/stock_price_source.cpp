// library/parameters/handlers/stock_price_source.cpp
#include "library/parameters/handlers/stock_price_source.h"

#include "library/common/dictionaries/enumeration_texts.h"
#include "library/parameters/registry/system_module.h"
#include "platform/foundation/config.h"

namespace {
constexpr int kCenaFifoWCenieMag = 568;
}

int PobierzRodzajCenyMagazynowej(TDmORXWDWykazy& wykazy) {
    // Batch accounting decides first: the FIFO parameter is not read when it is on.
    if (wykazy.CzyRozliczaniePartii()) return PobierzRodzajCenyMagazynowej(true, 0);
    return PobierzRodzajCenyMagazynowej(false, wykazy.PobierzParametr(kCenaFifoWCenieMag, true)->GetAsInteger());
}

QString PobierzNazweCenMagazynowych(TDmORXWDWykazy& wykazy, const QString& domyslna) {
    return PobierzNazweCenMagazynowychWgRodzaju(PobierzRodzajCenyMagazynowej(wykazy), domyslna);
}
