// library/base/modules/list_module.h
#pragma once

#include "library/base/modules/context.h"
#include "library/base/modules/context_filter.h"
#include "library/base/modules/element_module.h"
#include "library/base/modules/module_windows.h"
#include "library/base/modules/root_module.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/query.h"

#include <QString>

#include <functional>
#include <memory>

class TORXBazaDanych;

// Two id pairs (second id, id) name the same row: the ids are equal and not negative, and the second ids are
// equal or both negative (-1 is the database's own rows, 0 or more a shop's replica rows).
bool CzyTeSameId(int drugieIdA, int idA, int drugieIdB, int idB);
// An id list kept in a text ("4; 9"): fields split at ";", those that read as a number 0 or more after
// trimming go into the set (the set is cleared first, other fields are skipped). True when the set is not
// empty.
bool WczytajZbiorIdZTekstu(TMacSetOfIntegers& ids, const QString& text);
// The set's values of 0 or more in the set's order joined by ";" ("4;9"); empty for an empty set.
QString ZapiszZbiorIdWTekscie(const TMacSetOfIntegers& ids);

// The element module that a list row holds; the row owns it and frees it when its data goes (the row is
// deleted, the list refreshed, opened empty or closed).
class TORXElementWiersza : public TMRowObject {
public:
    explicit TORXElementWiersza(TORXModul<TDmORXElement> element) : Element(std::move(element)) {}
    TORXModul<TDmORXElement> Element;
};

// The base of every list data module (goods, contractors, documents, warehouses...): the rows of one kind of
// record in one query, built from the list's filters and sort order, with a row position, the id pair of the
// current row, at most one element module per row (made when first asked for), its list window in every mode,
// and the clipboard list text.
//
// Create list modules with TDmORXWDBase::Create: the after-construction step defines the filterable fields
// and opens the list empty (its columns, no rows) before the creator gets it. Then: set the derived module's
// filters and sort, Odswiez, and use positions, ids, names and elements; or open the window.
class TDmORXListaElementow : public TDmORXWDBase {
public:
    // `bezCachedUpdates` true turns the query's cached updates off.
    TDmORXListaElementow(QObject* owner, TORXKontekst* wykazy, bool bezCachedUpdates);
    ~TDmORXListaElementow() override;

    // The rows of the list; a row may hold its element module (TORXElementWiersza).
    TKMQuery Query;
    // The context given at creation. Not owned.
    TORXKontekst* Wykazy;
    // The row the list window returns to after its next refresh (-1 none); the window resets both.
    int PowrotDrugieId = -1;
    int PowrotId = -1;
    // The id of the element last added or cloned in the list window; -1 when none since it was opened.
    int IdDodanego = -1;
    // True while the list window runs its opening refresh.
    bool WOtwieraniuOkna = false;
    // When set, Odswiez calls it instead of PrzygotujSQL.
    std::function<void(TDmORXListaElementow* sender, TKMQuery* query)> OnPrzygotujSQL;
    // Fired by PoOdswiezeniu.
    std::function<void(TDmORXListaElementow* sender, bool odswiezenie)> OnPoOdswiezeniu;
    // May change the display name of the current row.
    std::function<void(TDmORXListaElementow* sender, QString& name)> OnPobierzNazwe;
    // Print by template; the list window offers it when set. The rows to print, or none for all.
    std::function<void(TDmORXListaElementow* sender, TMacSetOfIntegers* rows)> OnDrukujWgSzablonu;
    // The id field of the open query, looked up after every open; none while the query has no such field.
    TMField* PoleId = nullptr;
    // The row limit of the list, taken when it is opened empty (0 none); later refreshes keep that limit.
    int MaksWierszy = 0;
    // The field the list is sorted by (empty: the list's default order) and the direction.
    QString PoleSortowania;
    bool SortowanieRosnace = true;
    // The list window's caption after each refresh, when not empty.
    QString Tytul;
    // The kind of a new context filter: 0 text, 1 numeric.
    int TrybFiltra = 0;
    // The fields a context filter may use, and the context filters in force.
    std::unique_ptr<TORXPolaFiltrowane> PolaTekstowe;
    std::unique_ptr<TORXPolaFiltrowane> PolaLiczbowe;
    TORXListaFiltrow FiltryKontekstowe;

    // --- hooks ------------------------------------------------------------------------------------------------
    // Fills the filterable fields and may set the filter kind. The base does nothing.
    virtual void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                         TORXPolaFiltrowane* polaLiczbowe) {}
    // Loads the current row's record into the element: nothing when the row has no id, else Wczytaj.
    virtual void WczytajBiezacy(TDmORXElement* element);
    // Asked by the list window before its OK closes it; false keeps it open. The base accepts.
    virtual bool CzyAkceptowacWybor(IORXOknoWykazu* okno, TMacSetOfCoords* zaznaczone) { return true; }
    // Whether the list can be sorted by the field; may rewrite the name to the list's own column name. The
    // accepted name goes into the SQL text as it stands, so accept only the list's own column names.
    virtual bool CzyMoznaSortowacWg(QString& pole) = 0;
    // The list's window in the mode, made with no owner over this module; none when the list has no window.
    virtual std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) = 0;
    // Binds the query to the context's connection.
    virtual void PowiazZapytanie();
    // Puts the list's SQL into the query: its conditions, those of FiltryKontekstowe (DodajWarunkiSQL) and the
    // order of KlauzulaSortowania.
    virtual void PrzygotujSQL() = 0;
    // The kind word of the list ("Bank"), the second line of the clipboard list text.
    virtual void PobierzRodzajListy(QString& rodzaj) = 0;
    // The id column of the list query ("BankId").
    virtual void PobierzNazwePolaId(QString& name) = 0;
    // The display name of the current row.
    virtual void PobierzNazweBiezacego(QString& name) = 0;
    // Copies the element's values into the current row.
    virtual void WypelnijWiersz(TDmORXElement* element) = 0;
    // Runs after the SQL is set and before the query opens. The base does nothing.
    virtual void PrzygotujZapytanie(bool odswiezenie) {}
    // Runs after each open; true makes Odswiez run the whole query again. The base returns false.
    virtual bool PoOtwarciu(bool odswiezenie) { return false; }
    // Runs once at the end of OtworzPusta (false) and Odswiez (true); the base fires OnPoOdswiezeniu.
    virtual void PoOdswiezeniu(bool odswiezenie);
    // Whether the list window refreshes the list when it opens. The base: true.
    virtual bool CzyOdswiezacZOknem() { return true; }
    // Sets the sort field (trimmed; empty: default order); a field the list cannot sort by is ignored. The
    // query is not refreshed.
    virtual void UstawPoleSortowania(QString pole);
    virtual void UstawSortowanieRosnace(bool rosnace) { SortowanieRosnace = rosnace; }
    // A new element module of the list's kind, with no owner and the list's context; with a pattern it takes
    // over the pattern's values (cloning). The caller owns it.
    virtual TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) = 0;
    // Deletes (or deactivates) the element in the database.
    virtual void UsunElement(int id) = 0;
    // Restores the element in the database.
    virtual void PrzywrocElement(int id) = 0;
    // The current row's id pair; both -1 and false when there is no row or its id is NULL. The base rows have
    // no second id.
    virtual bool PobierzIdBiezacego(int& drugieId, int& id);

    // --- positions and ids (rows count from 0) ----------------------------------------------------------------
    // The current row; -1 when the query is closed or holds no row.
    int PobierzPozycje() const;
    // Moves to row n. A negative n on a closed or empty list does nothing; any other n out of range raises 2003
    // with n as the extra text.
    void UstawPozycje(int n);
    int PobierzLiczbe() const;
    // The current row's id; -1 when it is NULL.
    int PobierzId() const;
    bool CzyBrakId() const;
    void UstawId(int id);
    void UstawIdNull();
    void PowiazPoleId();
    // The current row is the row of this pair.
    bool CzyBiezacyTo(int drugieId, int id);
    // Moves to the first row of the pair (staying when the current row is it). False, on the last row, when no
    // row has it.
    bool Znajdz(int id, int drugieId);

    // --- names and elements -----------------------------------------------------------------------------------
    void PobierzNazwe(QString& name);
    // The current row's element module, made and loaded when first asked for; the row owns it. Raises 2004,
    // with the failure as the inner error, when it cannot be made or loaded.
    TDmORXElement* PobierzElement();
    bool CzyElementWBuforze() const;

    // --- rows (the query only, never the database) ------------------------------------------------------------
    // Appends a row for the record with this id, filled from a loaded element; no row when the load fails.
    int DodajElement(int id);
    // Appends a row whose id is NULL.
    int DodajPustyWiersz();
    // Appends a row; with an element the row takes it and is filled from it.
    int DodajWiersz(TORXModul<TDmORXElement> element);
    // Deletes the current row; its element goes with it.
    void UsunWiersz();
    // Fills the current row from its element; with `ponownie` the element is loaded again first.
    void OdswiezWiersz(bool ponownie);

    // --- opening ----------------------------------------------------------------------------------------------
    // Opens with no rows, to give the list its columns.
    void OtworzPusta();
    // Reads the rows. An error of any step leaves the query as that step left it and goes on.
    void Odswiez();

    // --- the list window --------------------------------------------------------------------------------------
    // Each opens the window through UtworzOknoWykazu (2010 when it gives none), resets IdDodanego, prepares it
    // with its opening refresh, shows it modally, lets it store its settings and frees it on every path. Out
    // arguments given as none are skipped.
    void Przegladaj();
    bool Wybierz(int* wiersz, int* id);
    bool WybierzZDrugimId(int* wiersz, int* drugieId, int* id);
    // True on a choice, or when the window ended without one (result 12: `brakWyboru` set, row and id -1).
    bool WybierzZSzukaniem(bool& brakWyboru, const QString& tekstSzukania, int* wiersz, int* id);
    // The rows marked in the window; their numbers and ids go into the sets given (which are cleared first).
    int WybierzZaznaczone(TMacSetOfIntegers* wiersze, TMacSetOfIntegers* ids);
    // The ids marked in the window (the database's own rows only); `stale` stay as they are given.
    bool WybierzWiele(TMacSetOfIntegers& ids, bool pustyDozwolony, const TMacSetOfIntegers* stale, bool tryb6);
    bool WybierzWielePar(TMacSetOfCoords& pary, bool pustyDozwolony, const TMacSetOfCoords* stale, bool tryb6);

    // --- ids and the clipboard --------------------------------------------------------------------------------
    int PobierzWszystkieId(TMacSetOfIntegers& ids);
    // Puts the list text of the ids on the clipboard: "ORX7_Lista", the kind word, one id a line (CR LF).
    void KopiujIdDoSchowka(const TMacSetOfIntegers& ids);
    bool CzyWSchowkuTekst() const;
    // Reads the list text of this list's kind from the clipboard. On a problem `blad` gets its text and the
    // result is false; nothing is raised.
    bool WczytajIdZeSchowka(TMacSetOfIntegers& ids, QString& blad);
    // The clipboard list text of the ids, and its reading, apart from the clipboard.
    QString TekstListyId(const TMacSetOfIntegers& ids);
    bool WczytajIdZTekstuListy(const QString& text, TMacSetOfIntegers& ids, QString& blad);

    // --- filters ----------------------------------------------------------------------------------------------
    void ZdefiniujFiltry();
    bool CzyMoznaFiltrowac(bool wgPolaSortowania) const;
    // True when the user changed the context filters; the caller then refreshes.
    bool EdytujFiltry(const QString& klucz, bool wgPolaSortowania, const QString& tekstStartowy, int indeksFiltra);

    // The context's connection.
    TORXBazaDanych& BazaDanych() const;
    // The order of the list for PrzygotujSQL: by the sort field in its direction, then by the id column
    // ("order by Nazwa desc, BankId asc"); by the id column alone without a sort field.
    QString KlauzulaSortowania();

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    void OtworzZapytanie();
    std::unique_ptr<IORXOknoWykazu> UtworzOkno(int tryb);
    TMField* PoleIdDoZapisu();
    QString NazwaPolaId();

    int limitWierszy_ = 0;  // the row limit taken by OtworzPusta
};
