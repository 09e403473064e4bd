// library/stock/warehouse_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

class TDmORXWDWykazy;

// The warehouses of the database (table Magazyn: MagId, Nazwa) as a list module. The store exporter keeps two
// per connection, all warehouses and those chosen for separate export; library windows fill their warehouse
// choices from it.
class TDmORXListaMagazynow : public TDmORXListaElementow {
public:
    // `bezCachedUpdates` true turns the query's cached updates off. Create it with TDmORXWDBase::Create.
    TDmORXListaMagazynow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy);

    // Only the warehouses the current user may work on (when the user is restricted to assigned ones).
    bool TylkoDostepne = false;

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // Accepts "MagId" and "Nazwa" in any letter case and writes back that form.
    bool CzyMoznaSortowacWg(QString& pole) override;
    // The warehouse list window in the mode asked.
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Magazyn"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("MagId"); }
    // The current row's Nazwa, trimmed.
    void PobierzNazweBiezacego(QString& name) override;
    void WypelnijWiersz(TDmORXElement* element) override;
    // A warehouse record on the list's context; a clone takes over the pattern's name and setting.
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    // Deletes the warehouse (UsunMagazyn): 2805, 2806 or 2993 while something still refers to it.
    void UsunElement(int id) override;
    // Deleted warehouses are gone; nothing to restore.
    void PrzywrocElement(int id) override {}

    // The list statement as PrzygotujSQL writes it.
    QString ZbudujSQL();

private:
    TDmORXWDWykazy* wykazy_;
};

// Resolves a warehouse name (blanks around it ignored, letter case ignored) to its id: the first warehouse in id
// order whose trimmed name equals it. Not found and `pytaj` set: the user chooses in the list window, opened on
// the incoming id; a choice of an id of 0 or more is taken. True when `id` was set; otherwise it stays.
bool ZnajdzMagazynWgNazwy(TDmORXWDWykazy* wykazy, int& id, const QString& nazwa, bool pytaj);
