// library/lists/background_list.h
#pragma once

#include "library/lists/index_page.h"
#include "library/lists/list_filters.h"
#include "library/base/modules/context_filter.h"
#include "library/lists/page_list.h"
#include "library/lists/summaries.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/thread.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TKMQuery;
class TMField;
class TORXBazaDanych;
class TORXKontekst;
class TORXSklonowanyLink;
class TORXWykLadWTle_Abstrakcyjny;
class QColor;
class QWidget;

// The two pictures a list may show in the first column of a row.
struct TORXGrafikiWiersza {
    bool Jest[2] = {false, false};
    QString Nazwa[2];
    QString Podpowiedz[2];
};

// One column of a background list. The flags come from one integer of bits when the column is defined.
struct TORXWykLadWTle_Kolumna {
    QString Nazwa;
    int Id = 0;
    QString Opis;
    int Szerokosc = 1;
    int Wyrownanie = 0;  // 0 left, 1 right, 2 centre
    bool Techniczna = false;
    bool FiltrTekstowy = false;
    bool FiltrZakresu = false;
    bool WybranaWFiltrze = false;
    bool Sortowalna = false;
    bool DomyslnieRosnaco = true;
    bool Sumowana = false;
    bool DomyslnieWidoczna = false;
    bool Widoczna = false;
    int RodzajWartosci = 0;

    // The bits of a column definition.
    enum Bit {
        Malejaco = 0x1,
        NieSortowalna = 0x2,
        Sumowana_ = 0x4,
        Widoczna_ = 0x8,
        Techniczna_ = 0x10,
        FiltrTekstowy_ = 0x20,
        FiltrZakresu_ = 0x40,
        WybranaWFiltrze_ = 0x80,
    };
    void UstawFlagi(int flags);
};

// The settings of one request: the columns in definition order, the sort order and the filters.
class TORXWykLadWTle_Ustawienia {
public:
    void DodajKolumne(const QString& name, int id, int flags, int alignment, int width, const QString& caption);
    TORXWykLadWTle_Kolumna* ZnajdzKolumne(int id) const;
    TORXWykLadWTle_Kolumna* ZnajdzKolumnePoNazwie(const QString& name) const;
    int PobierzLiczbeKolumn() const { return static_cast<int>(kolumny_.size()); }
    TORXWykLadWTle_Kolumna* PobierzKolumne(int n) const;
    // Ids of the visible non-technical columns (only the summed ones when asked); their number.
    int PobierzKolumnySumowane(TMacSetOfIntegers& ids, bool onlySummed) const;
    void UstawDomyslneSortowanie(int id);
    void UstawSortowanie(int id, bool ascending);
    void UstawSortowaniePoNazwie(const QString& name, bool ascending);
    int PobierzKolumneSortowania();
    bool CzySortowanieRosnace();
    QString PobierzNazweKolumnySortowania();
    void Kopiuj(const TORXWykLadWTle_Ustawienia& other);
    void WyczyscKolumny();

    TORXWykLadWTle_ListaFiltrow Filtry;
    int DomyslneSortowanie = -1;
    int Sortowanie = -1;
    bool DomyslnieRosnaco = true;
    bool Rosnaco = true;

private:
    void PoprawSortowanie();
    bool sortable(int id) const;

    std::vector<std::unique_ptr<TORXWykLadWTle_Kolumna>> kolumny_;
};

// How the list window is used and what it hands back.
class TORXWykLadWTle_DzialanieOkna {
public:
    explicit TORXWykLadWTle_DzialanieOkna(TORXWykLadWTle_Abstrakcyjny* list) : Lista(list) {}

    void UstawPrzegladanie(const QString& cancelCaption);
    void UstawWyborJednego(bool noChoiceAllowed, const QString& noChoiceCaption, const QString& acceptCaption,
                           const QString& cancelCaption);
    void UstawWyborWielu(bool acceptAllowed, bool noneAllowed, bool manyAllowed, const QString& acceptCaption,
                         const QString& cancelCaption);
    bool CzyMoznaZatwierdzic(int marked) const;

    TORXWykLadWTle_Abstrakcyjny* const Lista;
    int Tryb = 0;  // 0 browse, 1 choose one, 2 choose many
    QString Tytul;
    bool MoznaBezWyboru = false;
    QString TekstBezWyboru = QStringLiteral("Bez wyboru");
    bool ZatwierdzanieDozwolone = true;
    bool DozwolonyBrak = true;
    bool DozwolonychWiele = true;
    QString TekstOK = QStringLiteral("OK");
    QString TekstAnuluj = QStringLiteral("Anuluj");
    QString TekstPowrot = QStringLiteral("Powrót");
    bool ZaznaczanieMysza = false;
    bool PanelBoczny = true;
    bool PodpowiedzCtrl = true;
    int StartIdSklepu = -1;
    int StartId = -1;
    bool BezWyboru = false;
    int WynikIdSklepu = -1;
    int WynikId = -1;
    TMacSetOfCoords* ZaznaczonePary = nullptr;
    TMacSetOfCoords* StalePary = nullptr;
    TMacSetOfIntegers* ZaznaczoneId = nullptr;
    TMacSetOfIntegers* StaleId = nullptr;
};

// A worker thread on a cloned connection of its own. Stopping it first cancels the query it runs, so that
// neither a new request nor closing the list waits for a long query.
class TORXWykLadWTle_Kopalnia {
public:
    TORXWykLadWTle_Kopalnia(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db);
    virtual ~TORXWykLadWTle_Kopalnia();

    // keepConnection false closes the cloned connection instead of keeping it for the next run (the list closes).
    void Zatrzymaj(bool keepConnection = true);
    bool CzyDziala() const { return watek_.GetAlive(); }
    // Shows the error that ended the worker, once; whether there was one.
    bool SprawdzWatek();
    const EMException* BladWatku() const { return watek_.GetExitError(); }
    // The server process of the cloned connection; 0 while none is borrowed.
    int PidPolaczenia() const;

protected:
    void Uruchom();
    virtual void Cialo(TMThread& thread) = 0;
    // Wakes an idle body at once (a new request, new pages, a stop).
    virtual void Obudz() {}

    TORXWykLadWTle_Abstrakcyjny& lista_;
    TORXBazaDanych* db_;
    TORXSklonowanyLink* polaczenie_ = nullptr;  // read by the worker only between Uruchom and Zatrzymaj
    std::atomic<bool> zakonczony_{false};
    TMThread watek_;
    bool zgloszony_ = false;
};

// The page worker: runs the positioning and index queries of each request and queues the index pages.
class TORXWykLadWTle_KopalniaStron : public TORXWykLadWTle_Kopalnia {
public:
    TORXWykLadWTle_KopalniaStron(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db);
    ~TORXWykLadWTle_KopalniaStron() override;

    void Zatrzymaj(bool keepConnection = true);

    // Posts the request; a query of an older request still running is cancelled, and this returns once the
    // worker has left it.
    void Zglos(TORXWykLadWTle_Zadanie request);
    // Starts the worker unless it runs: the test and the start are one step, so a worker that has ended, or is
    // ending, is always started again.
    void UruchomJesliStoi();
    int LiczbaStron() const { return poczekalnia_.LiczbaStron(); }
    bool CzyPracuje() const { return !poczekalnia_.CzyZakonczone(); }
    std::unique_ptr<TORXWykLadWTle_StronaIndeksu> PobierzStrone() { return poczekalnia_.Pobierz(); }
    TORXWykLadWTle_Poczekalnia& Poczekalnia() { return poczekalnia_; }

    // Test hook: runs on the worker after it has queued a page and before it marks the request finished.
    std::function<void()> PoOstatniejStronie;

protected:
    void Cialo(TMThread& thread) override;
    void Obudz() override { poczekalnia_.Obudz(); }

private:
    // Runs the query for the request; false when it was cancelled because the request is no longer current.
    bool otworz(TKMQuery& query, const TORXZapytanie& sql, int generation, TMThread& thread);

    TORXWykLadWTle_Poczekalnia poczekalnia_;
    // Guards biezaca_ between the worker and the user-interface thread, which cancels the query under it so
    // the cancel cannot reach a query of the next request. Lock order: this, then the waiting room's lock.
    std::mutex zapytanieMutex_;
    std::condition_variable zapytanieKoniec_;
    int biezaca_ = -1;  // generation whose query runs now, -1 none
    std::atomic<bool> konczy_{false};  // the body is on its way out (raised): the next start must replace it
};

// The data worker: loads the row data of the pages on the screen and computes the summaries.
class TORXWykLadWTle_KopalniaDanych : public TORXWykLadWTle_Kopalnia {
public:
    TORXWykLadWTle_KopalniaDanych(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db);
    ~TORXWykLadWTle_KopalniaDanych() override;

    void Uruchom(const TORXWykLadWTle_Ustawienia& settings, int generation);
    void Zatrzymaj(bool keepConnection = true);
    void UstawPodsumowaniaDoLiczenia(std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries);
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> PobierzGotowe(int generation);
    void Obudz() override;

    // Only the worker and Uruchom (while the worker is stopped) touch these.
    TORXWykLadWTle_Ustawienia Ustawienia;

protected:
    void Cialo(TMThread& thread) override;

private:
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> PobierzDoLiczenia(int& pageIndex);
    void OddajPoLiczeniu(std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries, int pageIndex,
                         bool complete);
    void czekaj();

    int generacja_ = -1;
    int rozmiarStrony_ = 255;
    // The summaries hand-over; never held with another lock.
    std::mutex mutex_;
    std::condition_variable pobudka_;
    bool obudzony_ = false;
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> doLiczenia_;
    bool odNowa_ = true;
    int ostatniaStrona_ = -1;
    bool gotowe_ = false;
};

struct TORXUsuwaczWykazu {
    void operator()(TORXWykLadWTle_Abstrakcyjny* list) const;
};

// The abstract base of every list whose rows load in the background while the user works in its window. A
// concrete list supplies its columns, queries and row data; the base owns the settings, the two workers, the
// page list, the positioning targets, the marks and the summaries. Everything here runs in the user-interface
// thread except the operations marked as worker calls.
class TORXWykLadWTle_Abstrakcyjny : public TORXWykLadWTle_Wlasciciel {
public:
    using Wskaznik = std::unique_ptr<TORXWykLadWTle_Abstrakcyjny, TORXUsuwaczWykazu>;

    // Makes a concrete list and runs its after-construction steps once the whole object exists; the deleter
    // stops the workers and frees the row data while the derived part still stands.
    template <class T, class... Args>
    static std::unique_ptr<T, TORXUsuwaczWykazu> Utworz(Args&&... args) {
        std::unique_ptr<T, TORXUsuwaczWykazu> list(new T(std::forward<Args>(args)...));
        list->AfterConstruction();
        return list;
    }

    virtual ~TORXWykLadWTle_Abstrakcyjny();
    TORXWykLadWTle_Abstrakcyjny(const TORXWykLadWTle_Abstrakcyjny&) = delete;
    TORXWykLadWTle_Abstrakcyjny& operator=(const TORXWykLadWTle_Abstrakcyjny&) = delete;

    // --- what a concrete list supplies
    virtual void DefiniujKolumny(TORXWykLadWTle_Ustawienia& settings) = 0;
    virtual int PobierzRozmiarStrony() const { return 250; }
    virtual QString PobierzPoleIdSklepu() const { return {}; }
    virtual QString PobierzPoleId() const = 0;
    // The index query (rows in final order, the shop-id and id fields only); with identifiers, the positioning
    // query that returns only those rows.
    virtual TORXZapytanie ZbudujZapytanieIndeksu(const TORXWykLadWTle_Ustawienia& settings,
                                                 const TORXWykLadWTle_IdentyfikatoryDoWyszukania* wanted) = 0;
    TORXDaneWiersza* UtworzDaneWiersza() override = 0;
    void ZwolnijDaneWiersza(TORXDaneWiersza* data) override { delete data; }
    virtual void KopiujDaneWiersza(TORXDaneWiersza* target, const TORXDaneWiersza* source) = 0;
    // Data worker: fills the page's row data on the worker's query and sets flag i for each row i found.
    virtual void WczytajDaneStrony(TKMQuery& query, TORXWykLadWTle_StronaIndeksu& page,
                                   const TORXWykLadWTle_Ustawienia& settings, std::vector<unsigned char>& flags) = 0;
    void PrzygotujNowyIndeks(int /*generation*/) override {}
    // Page worker: true drops the row from the index.
    virtual bool CzyPominacWiersz(int /*shopId*/, int /*id*/) { return false; }
    virtual bool UstawFiltrySpecjalne(const TORXWykLadWTle_Ustawienia& /*settings*/) { return false; }
    virtual void FiltrujStrone(const TORXWykLadWTle_Ustawienia& /*settings*/, TORXWykLadWTle_StronaIndeksu& /*page*/) {}
    virtual void ZakonczFiltrySpecjalne() {}
    virtual std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> UtworzPodsumowania(
        const TORXWykLadWTle_Ustawienia& /*settings*/, const TMacSetOfIntegers& /*summedColumns*/,
        const TMacSetOfCoords* /*marks*/, int /*generation*/) {
        return nullptr;
    }
    // Data worker: adds the rows of the summaries' buffer to its totals.
    virtual void WczytajPodsumowania(TKMQuery& /*query*/, TORXWykLadWTle_Podsumowania_Abstrakcyjne& /*summaries*/,
                                     const TORXWykLadWTle_Ustawienia& /*settings*/) {}
    virtual bool CzyPokazacPodsumowania(bool& followMarks) {
        followMarks = false;
        return false;
    }
    virtual QString PobierzTekstPodsumowania(const TORXWykLadWTle_Podsumowania_Abstrakcyjne& /*summaries*/,
                                             int /*columnId*/) {
        return {};
    }
    virtual QString PobierzTekstKomorki(int /*columnId*/, int /*row*/, const TORXDaneWiersza* /*data*/, int /*id*/,
                                        int /*shopId*/) {
        return {};
    }
    virtual int PobierzWartoscCalkowita(int /*columnId*/, int /*row*/, const TORXDaneWiersza* /*data*/, int /*id*/,
                                        int /*shopId*/) {
        return 0;
    }
    virtual long double PobierzWartoscLiczbowa(int /*columnId*/, int /*row*/, const TORXDaneWiersza* /*data*/,
                                               int /*id*/, int /*shopId*/) {
        return 0;
    }
    virtual void PoZmianieZaznaczenia();
    virtual void PoZmianieDzialaniaOkna() {}
    virtual QString PobierzKluczRejestru() const = 0;

    // --- what the window asks of a concrete list
    // The filters the list offers: the given list emptied, then the text filter when any column is searched as
    // text and the range filter when any column is filtered by value.
    virtual void DefiniujFiltry(TORXWykLadWTle_ListaFiltrow& filters);
    // The SQL around a column's compared value for the text and range filters: `before` arrives holding the
    // column's name; shopCopies and flags are what the concrete list passed to the filters' condition functions.
    virtual void ZbudujWarunekKolumny(int /*columnId*/, int /*flags*/, bool /*shopCopies*/, QString& /*before*/,
                                      QString& /*after*/) {}
    virtual QString PobierzTytulOkna(bool indexLoaded, int rowCount) = 0;
    virtual void PobierzNazweListy(QString& name, QString& description, const QString& windowKey) = 0;
    // 0 own identifiers only, 1 replicas only, 2 both: what the find-by-identifier dialog offers.
    virtual int PobierzZakresSzukaniaId() const = 0;
    virtual bool ZatwierdzWyborJednego(int row, QWidget* window);
    virtual bool ZatwierdzWyborWielu(QWidget* /*window*/) { return true; }
    virtual void PobierzGrafikiWiersza(const TORXDaneWiersza* /*data*/, int /*id*/, int /*shopId*/, int /*row*/,
                                       TORXGrafikiWiersza& /*pictures*/) {}
    virtual void PobierzKoloryKomorki(const TORXDaneWiersza* /*data*/, int /*id*/, int /*shopId*/, int /*row*/,
                                      int /*columnId*/, bool /*selected*/, QColor& /*background*/, QColor& /*font*/) {}
    virtual bool CzyWierszUsuniety(int /*row*/, int /*shopId*/, const TORXDaneWiersza* /*data*/, int /*id*/) {
        return false;
    }
    virtual bool ObsluzPodwojneKlikniecie(int /*row*/, int /*columnId*/, bool& close) {
        close = false;
        return false;
    }
    // Captions of the row actions: in-out caption (menu form with "&"), out enabled -> shown.
    virtual bool PobierzTekstSzczegoly(QString& caption, bool menuForm, bool& enabled);
    virtual bool PokazSzczegoly(int /*shopId*/, int /*id*/) { return false; }
    virtual bool PobierzTekstDodaj(QString& caption, bool menuForm, bool& enabled);
    virtual bool Dodaj() { return false; }
    virtual bool PobierzTekstKlonuj(QString& caption, bool menuForm, bool& enabled);
    virtual bool Klonuj(int /*shopId*/, int /*id*/) { return false; }
    virtual bool PobierzTekstUsun(QString& caption, bool menuForm, bool& enabled);
    virtual bool PobierzTekstPrzywroc(QString& caption, bool menuForm, bool& enabled);
    virtual bool Usun(int /*shopId*/, int /*id*/) { return false; }
    virtual bool Przywroc(int /*shopId*/, int /*id*/) { return false; }
    // Kinds: 0 by template, 1 printer, 2 Excel, 3 text file, 4 OpenOffice, 5 PDF by e-mail, 6 spreadsheet by
    // e-mail; forEnabling false asks whether the entry is shown, true whether it is enabled.
    virtual bool CzyWydrukDozwolony(int /*kind*/, bool /*forEnabling*/) { return false; }
    virtual bool CzyPokazacPanelBoczny() { return false; }
    // The list's own printout by template, with the window and the rows to print (none: the whole list).
    std::function<void(QWidget* window, const TMacSetOfIntegers* rows)> OnDrukujWgSzablonu;

    // --- life
    void Zatrzymaj();
    // Shows the error that ended a worker (once per error); whether there was one.
    bool SprawdzWatki();

    // --- requests
    void Uruchom(int& currentRow, int& topRow, int visibleRows, int& rowCount);
    void Synchronizuj(int& currentRow, int& topRow, int visibleRows, bool& summariesChanged, bool& repaint,
                      int& rowCount);
    void PorzucPozycjonowanie() { Szukane.Wyczysc(); }
    int PobierzLiczbeWierszy() const { return Strony.LiczbaWierszy(Generacja); }
    bool CzyWczytywanieIndeksu() const override;
    bool CzyPodsumowaniaWToku() const { return PokazujPodsumowania && !Podsumowania; }
    bool CzyKolumnaTechniczna(int columnId) const override;
    bool PobierzIdentyfikatoryWiersza(int row, int& shopId, int& id) const;
    int ZnajdzWiersz(bool onlyCurrent, int shopId, int id) const;
    QString PobierzTekstKomorkiWiersza(int row, int columnId);
    QString PobierzKluczOkna() const { return "WykLadWTle\\" + PobierzKluczRejestru(); }
    void PobierzGrafikiWierszaNr(int row, TORXGrafikiWiersza& pictures);
    void PobierzKoloryKomorkiWiersza(int row, int columnId, bool selected, QColor& font, QColor& background);
    // The row's pair and deleted flag; false while the row's data is not loaded.
    bool PobierzIdWiersza(int row, int& shopId, bool& deleted, int& id);
    bool PokazSzczegolyWiersza(int row);
    bool KlonujWiersz(int row);
    bool CzyWierszDoPrzywrocenia(int row);
    bool CzyWierszDoUsuniecia(int row);
    bool UsunWiersz(int row);
    bool PrzywrocWiersz(int row);
    void UstawWybrany(int shopId, int id) {
        WybranyIdSklepu = shopId;
        WybranyId = id;
    }
    // Runs the list's window modally; the choice stays in the list (chosen pair, marks).
    bool PokazOkno();
    // The first filter of the settings with that number; with create, a copy of the offered one is added.
    TORXWykLadWTle_Filtr* PobierzFiltr(int number, bool create);
    // The non-technical text-searched columns and the other value-filtered ones, with their default choice.
    void DodajPolaFiltrowane(TORXPolaFiltrowane& textFields, TORXPolaFiltrowane& rangeFields) const;
    // The column-condition callback of the text and range filters: ZbudujWarunekKolumny of the column of the
    // field's name (nothing for a name no column has).
    TORXWarunekPola WarunekKolumnyWgNazwy();

    // --- marks
    void ZaznaczId(int shopId, int id, bool withoutRefresh = false);
    void OdznaczId(int shopId, int id, bool withoutRefresh = false);
    bool CzyZaznaczonyId(int shopId, int id) const;
    int PobierzLiczbeZaznaczonych() const { return Zaznaczone.GetCount(); }
    void Zaznacz(int row);
    void Odznacz(int row);
    bool CzyZaznaczony(int row) const;
    void ZaznaczWszystkie();
    void OdznaczWszystkie();
    void OdwrocZaznaczenie();
    void ZaznaczWiersze(const TMacSetOfIntegers& rows);
    void OdznaczWiersze(const TMacSetOfIntegers& rows);
    // Row numbers of the marked rows of the index, in row order.
    void PobierzWierszeZaznaczonych(TMacSetOfIntegers& rows) const;

    // --- summaries
    void UtworzPodsumowaniaZadania(bool show, bool followMarks);
    void UstawPodsumowania(std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries);
    QString PobierzTekstPodsumowaniaKolumny(int columnId);

    // --- helpers for WczytajDaneStrony
    static int PoleCalkowite(const TMField* field, int defaultValue);
    static long double PoleLiczbowe(const TMField* field, long double defaultValue);
    static QString PoleTekstowe(const TMField* field);
    static QString TekstIdentyfikatora(int shopId, int id);
    static QString KolumnaSortowaniaSql(int& counter, const QString& expression);

    TORXKontekst* const Kontekst;
    TORXWykLadWTle_DzialanieOkna DzialanieOkna;
    TORXWykLadWTle_Ustawienia Ustawienia;
    TORXWykLadWTle_Ustawienia UstawieniaZadania;
    bool FiltrowanieSpecjalne = false;
    TORXWykLadWTle_IdentyfikatoryDoWyszukania Szukane;
    TORXWykLadWTle_ListaStron Strony;
    int Generacja = -1;
    std::int64_t CzasPobraniaStron = 0;
    bool IndeksKompletny = false;
    bool PokazujPodsumowania = false;
    bool PodsumowaniaWgZaznaczenia = false;
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> Podsumowania;
    bool DoOdswiezenia = true;
    int WybranyIdSklepu = -1;
    int WybranyId = -1;
    TMacSetOfCoords Zaznaczone{200, 200};
    TMacSetOfCoords ZaznaczoneStale{200, 200};
    TMacSetOfCoords Zablokowane{200, 200};

    TORXWykLadWTle_KopalniaStron& KopalniaStron() { return *kopalniaStron_; }
    TORXWykLadWTle_KopalniaDanych& KopalniaDanych() { return *kopalniaDanych_; }

    // A name cache whose arrivals repaint the list (registered by the concrete list).
    void DodajWspolneSzczegoly(const TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne* details);

protected:
    explicit TORXWykLadWTle_Abstrakcyjny(TORXKontekst* context);
    void AfterConstruction();

private:
    friend struct TORXUsuwaczWykazu;
    // Stops the workers and frees every row data object, while the derived list still exists.
    void Zamknij();
    void oznaczWiersze(const TMacSetOfIntegers& rows, bool mark);

    std::unique_ptr<TORXWykLadWTle_KopalniaStron> kopalniaStron_;
    std::unique_ptr<TORXWykLadWTle_KopalniaDanych> kopalniaDanych_;
    std::vector<std::pair<const TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne*, int>> szczegoly_;
};

// The row cursor of printouts and exports: positions on one row, waiting for its data up to 30 seconds, and
// keeps a copy of it.
class TORXWykLadWTle_RekDlaDrukEksp {
public:
    static constexpr std::int64_t kLimitCzekaniaMs = 30000;

    explicit TORXWykLadWTle_RekDlaDrukEksp(TORXWykLadWTle_Abstrakcyjny& list);
    ~TORXWykLadWTle_RekDlaDrukEksp();

    int DodajPowiazanie(int value);
    bool UstawWiersz(int row);
    // The last UstawWiersz gave up because the row's data did not arrive in time: a failure, not an empty row.
    bool CzasMinal() const { return czasMinal_; }
    QString Tekst(int columnId);
    int Calkowita(int columnId);
    long double Liczba(int columnId);

    int Generacja = -1;
    int Wiersz = -1;
    int IdSklepu = -1;
    int Id = -1;

private:
    TORXWykLadWTle_Abstrakcyjny& lista_;
    TORXDaneWiersza* dane_;
    std::int64_t czasStartu_ = 0;
    bool czasMinal_ = false;
    std::vector<int> powiazania_;
};
