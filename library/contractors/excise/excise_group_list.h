// library/contractors/excise/excise_group_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

// The excise groups of the database as a list module (GrAkcId, Nazwa, Kod, AkcJM, DodJM, IleDodJMWAkcJM). The
// goods card and the shelf labels walk it and read each row's record for the formula options and CN prefixes,
// which the rows do not carry. Deleting removes a group with its periods; deleted groups cannot come back.
class TDmORXListaGrupAkcyzowych : public TDmORXListaElementow {
public:
    // `bezCachedUpdates` true turns the query's cached updates off. Create it with TDmORXWDBase::Create.
    TDmORXListaGrupAkcyzowych(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy);

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // Accepts the six list columns in any letter case and writes back their own spelling.
    bool CzyMoznaSortowacWg(QString& pole) override;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("GrupaAkcyzowa"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("GrAkcId"); }
    // The current row's Nazwa, trimmed.
    void PobierzNazweBiezacego(QString& name) override;
    void WypelnijWiersz(TDmORXElement* element) override;
    // A new excise group record on the list's context (groups are not cloned).
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    // Deletes the group with its periods (UsunGrupeAkcyzowa): 2952 while in use, 2951 for an imposed group.
    void UsunElement(int id) override;
    // Deleted groups are gone from the table; nothing to restore.
    void PrzywrocElement(int id) override {}

    // The list statement as PrzygotujSQL writes it.
    QString ZbudujSQL();
};
