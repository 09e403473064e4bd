// library/contractors/currencies/currency_list.h
#pragma once

#include "library/base/modules/list_module.h"

#include <QString>

// The currencies (table Waluta) as a list module, each row with the numbers of the rate tables behind its current
// sale and purchase rate. Building the list's query first makes sure a euro currency exists
// (ZnajdzLubDodajWaluteEuro).
class TDmORXListaWalut : public TDmORXListaElementow {
public:
    // `bezCachedUpdates` true turns the query's cached updates off. Create it with TDmORXWDBase::Create.
    TDmORXListaWalut(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy);

    // 0 active currencies, 1 deleted ones, any other value all of them.
    int FiltrAktywne = 0;
    // Whether the list window lets the user change FiltrAktywne; the list itself does not read it.
    bool FiltrAktywneDostepny = true;

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // WalId, Kod, Nazwa, Kurs, KursZak, Aktywny, NrTabeli and NrTabeliZak, in any letter case; written back so.
    bool CzyMoznaSortowacWg(QString& pole) override;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Waluta"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("WalId"); }
    void PobierzNazweBiezacego(QString& name) override;
    // Code, name, rates and the two flags from the record; Znaczenie and the table numbers wait for a refresh.
    void WypelnijWiersz(TDmORXElement* element) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    void PrzywrocElement(int id) override;

    // The list statement as PrzygotujSQL sets it, without the euro check.
    QString ZbudujSQL();
};

// Finds the euro currency (the first whose code begins with "EUR": active before deleted, then by code and id)
// or creates "EUR" "Euro" at the configured rate (parameter "EURO" of group "KursyWalut", else 4.0), and keeps
// that parameter at the currency's sale rate. A sale rate below 0.0001 never replaces the configured one. The
// rate given back is the currency's stored sale rate (0 when it has none).
void ZnajdzLubDodajWaluteEuro(TORXKontekst* wykazy, int& id, QString& kod, QString& nazwa, long double& kurs,
                              long double& kursZak, bool& aktywna, bool& domyslna);

// The first currency other than the default one whose code is `kod` exactly as given (wildcards in it are plain
// characters): active before deleted, then by id. False (id -1, empty name, rate 4.0, inactive) when none.
bool ZnajdzWaluteObcaWgKodu(TORXKontekst* wykazy, const QString& kod, int& id, QString& nazwa, long double& kurs,
                            bool& aktywna);

// Fills the country card's currency choice (UstawWyborWaluty): the currency list window in choice mode, opened on
// the country's currency. A program that shows the country card calls it at start-up.
void ZarejestrujWyborWaluty();
