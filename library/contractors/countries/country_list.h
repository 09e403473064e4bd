// library/contractors/countries/country_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

// The countries of the database as a list module (KrajId, Nazwa, Kod, WalId, Aktywny and the code of the
// country's currency, KodWaluty), filtered by status and by the window's context filters. Deleting and restoring
// go through the country record's functions; the records it makes carry the list's editable flag.
class TDmORXListaKrajow : public TDmORXListaElementow {
public:
    // `edytowalny` clear opens the countries read-only (the contractor card passes its own edit state). Create
    // it with TDmORXWDBase::Create.
    TDmORXListaKrajow(QObject* owner, TORXKontekst* wykazy, bool edytowalny, bool bezCachedUpdates);

    // 0 active countries, 1 deleted ones, any other value every country whose Aktywny is set.
    int FiltrAktywne = 0;
    // Whether the window may change the status filter.
    bool FiltrAktywneDostepny = true;

    bool GetEdytowalny() const { return edytowalny_; }
    // The current row's Aktywny is not 0.
    bool GetAktywny() const;

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // KrajId, Nazwa, Kod and KodWaluty in any letter case; writes back their own spelling.
    bool CzyMoznaSortowacWg(QString& pole) override;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Kraj"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("KrajId"); }
    void PobierzNazweBiezacego(QString& name) override;
    // Copies the record's fields into the current row and looks up its currency's code; a currency that is not
    // there raises 2001.
    void WypelnijWiersz(TDmORXElement* element) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    void PrzywrocElement(int id) override;

    // The list statement as PrzygotujSQL writes it (in T-SQL form; the query runs it in the connection's).
    QString ZbudujSQL();

private:
    const bool edytowalny_;
};
