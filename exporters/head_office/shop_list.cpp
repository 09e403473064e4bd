// exporters/head_office/shop_list.cpp
#include "exporters/head_office/shop_list.h"

#include "library/contractors/lists/contractor_list.h"

namespace {

constexpr int kShopList = 6;

}  // namespace

std::vector<morvan::TShopEntry> ReadShops(TDmORXWDWykazy* wykazy) {
    auto list = TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, wykazy);
    list->UstawRodzajListy(kShopList);
    list->UstawPoleSortowania(QStringLiteral("Nazwa"));
    list->UstawSortowanieRosnace(true);
    list->Odswiez();
    std::vector<morvan::TShopEntry> shops;
    for (int row = 0; row < list->PobierzLiczbe(); ++row) {
        list->UstawPozycje(row);
        morvan::TShopEntry shop;
        shop.Id = list->PobierzId();
        list->PobierzNazwe(shop.Nazwa);
        shops.push_back(shop);
    }
    return shops;
}
