// library/contractors/lists/contractor_list.h
#pragma once

#include "library/base/modules/list_module.h"
#include "platform/foundation/integer_sets.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TDmORXKthParam;
class TDmORXWDWykazy;
class TORXSqlDialect;

// The group change of one contractor parameter over chosen contractors lives with the group changes, above this
// library; it is registered here at start-up. It shows its dialog for the parameter and the contractors and
// applies the chosen value when the user confirms: true when confirmed, false when cancelled.
using TORXZmianaParametruKontrahentow =
    std::function<bool(TDmORXKthParam& parametr, const TMacSetOfIntegers& kontrahenci)>;

// Registers the group change (an empty function removes it); gives back the one registered before.
TORXZmianaParametruKontrahentow UstawZmianeParametruKontrahentow(TORXZmianaParametruKontrahentow zmiana);

// Runs the registered group change; raises EMException naming it when none is registered.
bool ZmienParametrKontrahentow(TDmORXKthParam& parametr, const TMacSetOfIntegers& kontrahenci);

// The contractors of the database as a list module: the rows of the contractor list window and of every picker
// of suppliers, receivers, producers, shops and loyalty customers. The members below are the list's filters;
// callers set them (or the kind through UstawRodzajListy) before Odswiez, which builds the query afresh.
class TDmORXListaKontrahentow : public TDmORXListaElementow {
public:
    // Create it with TDmORXWDBase::Create. `bezCachedUpdates` true turns the query's cached updates off.
    TDmORXListaKontrahentow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy);

    // 0 active contractors only, 1 inactive only, anything else all.
    int FiltrStatusu = 0;
    bool FiltrStatusuDostepny = true;
    // The categories admitted.
    bool Dostawcy = true;
    bool StaliKlienci = true;
    bool Odbiorcy = true;
    bool Producenci = true;
    bool Sklepy = true;
    bool Pozostali = true;
    bool Pracownicy = true;
    // The contractor kinds (Staly 0..4) admitted.
    std::array<bool, 5> RodzajeKontaktu{true, true, true, true, true};
    // The caretaker's shop restriction may apply to this connection (computed at construction).
    bool TylkoSklepyOpiekuna = false;
    bool OdbiorcaPlatnik = false;
    bool DostawcaPlatnik = false;
    bool CentralaBR = false;
    bool KthSklepuInt = false;
    // When set, only these contractors; an empty set gives an empty list. Not owned.
    const TMacSetOfIntegers* IdKontrahentow = nullptr;
    // Taxpayer statuses admitted, entries 0..7 (VAT active, exempt, unregistered, struck off; EU active,
    // unregistered; non-EU active, unregistered).
    TMacSetOfIntegers TypyPodatnika{100};
    // Required parameter values: value id (KPWId) -> its parameter id (KthParId).
    TMacIntegerIndex WartosciParametrow{100};
    // Parameters whose value text, order position and value id come as extra columns KPWTekstN, KPWKolejnoscN,
    // KPWIdN.
    TMacSetOfIntegers ParametryWKolumnach{100};
    int RodzajListy = 0;
    // The goods item of the goods-link filter; -1 none.
    int IdTowaru = -1;
    // 0 natural persons only, 1 companies, 2 both.
    int FiltrOsob = 2;
    // With IdTowaru: 0 its suppliers, 1 contractors that do not supply it, 2 its receivers, 3 contractors that do
    // not receive it.
    int PowiazanieZTowarem = 0;
    bool KomentarzSQL = false;
    // In multi-select, the contractor parameter the window assigns to the marked contractors; not owned (the
    // caller clears it before freeing the parameter).
    TDmORXKthParam* UstawianyParametr = nullptr;

    // The contractor record, which is not part of this library: it makes new records, fills rows from them and
    // deactivates and restores contractors. Until it is bound, those operations raise.
    std::function<TORXModul<TDmORXElement>(TDmORXListaKontrahentow& lista)> OnUtworzElement;
    std::function<void(TDmORXListaKontrahentow& lista, TDmORXElement* element)> OnWypelnijWiersz;
    std::function<void(TDmORXListaKontrahentow& lista, int id, bool przywroc)> OnZmienAktywnosc;

    // Sets the kind and the eleven categories: 0 every category but employees, 1 suppliers, 2 loyalty customers
    // and receivers, 3 suppliers, loyalty customers and receivers, 4 loyalty customers, 5 producers, 6 shops,
    // 7 receivers that are payers, 8 suppliers that are payers, 9 employees; any other kind none.
    void UstawRodzajListy(int rodzaj);
    // True admits only regular contractors (Staly 1), false every kind.
    void UstawTylkoStali(bool tylko);
    void UstawWszystkieTypyPodatnika();
    // FiltrOsob for a user who may choose it (right 268); companies for everyone else.
    int PobierzFiltrOsob() const;
    bool CzyFiltrOsobDostepny() const;

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    bool CzyMoznaSortowacWg(QString& pole) override;
    // The contractor list window is not part of this library: none (window operations raise 2010).
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Kontrahent"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("KontrId"); }
    void PobierzNazweBiezacego(QString& name) override;
    void WypelnijWiersz(TDmORXElement* element) override;
    // Drops the rows outside a limit of more than 255 ids (the query does not carry such a limit).
    void PoOdswiezeniu(bool odswiezenie) override;
    // In multi-select with UstawianyParametr, OK hands the marked contractors to the group change of that
    // parameter and refreshes the window when it was confirmed; the window stays open and returns no choice.
    bool CzyAkceptowacWybor(IORXOknoWykazu* okno, TMacSetOfCoords* zaznaczone) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    void PrzywrocElement(int id) override;

    // The list statement for the dialect; `pusta` tells whether the list must open with no rows instead.
    QString ZbudujSQL(const TORXSqlDialect& dialect, bool& pusta);
    // The taxpayer conditions of TypyPodatnika; empty when none of their entries is admitted.
    QString WarunekPodatnikaVat(const TORXSqlDialect& dialect) const;
    QString WarunekPodatnikaUE(const TORXSqlDialect& dialect) const;
    QString WarunekPodatnikaNonUE(const TORXSqlDialect& dialect) const;
    // What stands before and after a context filter's comparison for the fields that live in other tables.
    static void WarunekFiltruKontekstowego(QString& przed, QString& po, const QString& pole, int, int);

    // The words of the status columns: 0 "niezarejestrowany", 1 "czynny", 2 "zwolniony", 3 "wykreslony".
    static QString NazwaStatusuPodatnika(int status);
    // The display text of a column of the current row; the columns without words give their own text.
    QString TekstKolumny(const QString& kolumna);

private:
    bool CzyParametr(int numer) const;
    bool CzyOgraniczenieOpiekuna() const;
    bool CzyKolumnaParametru(const QString& pole, int& parametr) const;

    TDmORXWDWykazy* wykazy_;
};

// The shops that may serve as a franchise head office: shops of role 0 with a serial number that have no head
// office of their own, or whose head office is `nrSeryjny`. `idBiezacego` gets the shop whose serial number is
// `nrSeryjny` (-1 when none). A database failure passes on.
void PobierzSklepyDlaCentraliBR(TDmORXWDWykazy* wykazy, TMacSetOfIntegers& sklepy, int& idBiezacego,
                                const QString& nrSeryjny);
