// library/contractors/lists/parameter_pickers.cpp
#include "library/contractors/lists/parameter_pickers.h"

#include "library/contractors/lists/contractor_list.h"
#include "library/parameters/registry/system_module.h"

void RejestrujListyKontrahentowDlaParametrow() {
    const TORXFabrykaListy factory = [](TDmORXWDWykazy& context, int rodzaj) {
        TORXModul<TDmORXListaKontrahentow> list =
            TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, &context);
        list->UstawRodzajListy(rodzaj);
        return TORXModul<TDmORXListaElementow>(std::move(list));
    };
    for (TORXListaWyboru kind : {TORXListaWyboru::KontrahenciProdukcji, TORXListaWyboru::KontrahenciCentrali,
                                 TORXListaWyboru::KontrahenciStali}) {
        UstawFabrykeListy(kind, factory);
    }
}
