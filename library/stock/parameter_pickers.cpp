// library/stock/parameter_pickers.cpp
#include "library/stock/parameter_pickers.h"

#include "library/parameters/registry/system_module.h"
#include "library/stock/opening_balance.h"
#include "library/stock/warehouse_list.h"

void RejestrujListeMagazynowDlaParametrow() {
    UstawFabrykeListy(TORXListaWyboru::Magazyny, [](TDmORXWDWykazy& context, int /*rodzaj*/) {
        return TORXModul<TDmORXListaElementow>(TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, &context));
    });
    UstawNajpozniejszyBilansOtwarcia(&NajpozniejszyBilansOtwarcia);
}
