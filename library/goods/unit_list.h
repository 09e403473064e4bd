// library/goods/unit_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

class TORXKontekst;

// All units of measure (JMId, Nazwa, Precyzja), as the unit window and every unit picker show them. The precision
// column shows the unit's smallest step with three decimals (0.250, 0.500, 1.000, 0.100...).
class TDmORXListaJednostek : public TDmORXListaElementow {
public:
    // Create it with TDmORXWDBase::Create.
    TDmORXListaJednostek(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy);

    using TDmORXListaElementow::PobierzNazwe;
    // The current row's name, trimmed.
    QString PobierzNazwe();
    // The current row's decimal places (halves 1, quarters 2).
    int PobierzPrecyzje() const;

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // Accepts JMId, Nazwa and Precyzja in any letter case and writes back that form.
    bool CzyMoznaSortowacWg(QString& pole) override;
    // The unit list window is plugged in above this library.
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int) override { return nullptr; }
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("JednostkaMiary"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("JMId"); }
    void PobierzNazweBiezacego(QString& name) override;
    // The element's name as stored and its raw precision code.
    void WypelnijWiersz(TDmORXElement* element) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    // UsunJednostke: 2810 while a goods item uses the unit.
    void UsunElement(int id) override;
    // Units are deleted for good.
    void PrzywrocElement(int) override {}

    // The list statement as PrzygotujSQL writes it.
    QString ZbudujSQL();
};
