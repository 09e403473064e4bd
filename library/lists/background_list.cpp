// library/lists/background_list.cpp
#include "library/lists/background_list.h"

#include "library/base/modules/context.h"
#include "library/lists/list_clock.h"
#include "library/lists/list_window.h"
#include "library/lists/text_range_filters.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/query.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

constexpr auto kBezczynnosc = std::chrono::milliseconds(50);
constexpr int kKrokowDoPrzerwy = 500;
// Index rows fetched from the cursor at a time.
constexpr int kWierszyWPaczce = 2000;
constexpr std::int64_t kOdstepPobieraniaMs = 1000;
constexpr int kStronNaPobranie = 4;
constexpr std::int64_t kCzasFiltrowaniaMs = 200;
constexpr auto kLimitAnulowania = std::chrono::seconds(10);
// Before any page was taken: the first tick with enough pages takes them.
constexpr std::int64_t kNigdy = std::numeric_limits<std::int64_t>::min() / 2;

bool cancelled(const EMException& e) { return e.MacCode() == ORXDBErrorCode::Cancelled; }

void readPair(TMField* shopField, TMField* idField, int& shopId, int& id) {
    shopId = (!shopField || shopField->GetIsNull()) ? -1 : std::max(shopField->GetAsInteger(), -1);
    id = idField->GetIsNull() ? -1 : idField->GetAsInteger();
}

}  // namespace

// ---- columns and settings

void TORXWykLadWTle_Kolumna::UstawFlagi(int flags) {
    Techniczna = flags & Techniczna_;
    FiltrTekstowy = (flags & FiltrTekstowy_) && !Techniczna;
    FiltrZakresu = (flags & FiltrZakresu_) && !Techniczna && !FiltrTekstowy;
    WybranaWFiltrze = (flags & WybranaWFiltrze_) && (flags & (FiltrTekstowy_ | FiltrZakresu_));
    Sortowalna = !(flags & (NieSortowalna | Techniczna_));
    DomyslnieRosnaco = !(flags & Malejaco);
    Sumowana = (flags & Sumowana_) && !Techniczna;
    DomyslnieWidoczna = flags & Widoczna_;
    Widoczna = DomyslnieWidoczna;
    static constexpr int kinds[8] = {0, 4, 3, 2, 1, 6, 5, 7};
    RodzajWartosci = kinds[(flags >> 8) & 7];
}

void TORXWykLadWTle_Ustawienia::DodajKolumne(const QString& name, int id, int flags, int alignment, int width,
                                             const QString& caption) {
    auto column = std::make_unique<TORXWykLadWTle_Kolumna>();
    column->Nazwa = name;
    column->Id = id;
    column->Opis = caption;
    column->Szerokosc = std::max(width, 1);
    column->Wyrownanie = alignment;
    column->UstawFlagi(flags);
    kolumny_.push_back(std::move(column));
}

TORXWykLadWTle_Kolumna* TORXWykLadWTle_Ustawienia::ZnajdzKolumne(int id) const {
    for (const auto& c : kolumny_)
        if (c->Id == id) return c.get();
    return nullptr;
}

TORXWykLadWTle_Kolumna* TORXWykLadWTle_Ustawienia::ZnajdzKolumnePoNazwie(const QString& name) const {
    for (const auto& c : kolumny_)
        if (c->Nazwa == name) return c.get();
    return nullptr;
}

TORXWykLadWTle_Kolumna* TORXWykLadWTle_Ustawienia::PobierzKolumne(int n) const {
    return (n >= 0 && n < PobierzLiczbeKolumn()) ? kolumny_[static_cast<std::size_t>(n)].get() : nullptr;
}

int TORXWykLadWTle_Ustawienia::PobierzKolumnySumowane(TMacSetOfIntegers& ids, bool onlySummed) const {
    ids.Clear();
    for (const auto& c : kolumny_)
        if (c->Widoczna && !c->Techniczna && (!onlySummed || c->Sumowana)) ids.Add(c->Id);
    return ids.GetCount();
}

bool TORXWykLadWTle_Ustawienia::sortable(int id) const {
    const auto* column = ZnajdzKolumne(id);
    return !column || column->Sortowalna;
}

void TORXWykLadWTle_Ustawienia::UstawDomyslneSortowanie(int id) {
    const auto* column = ZnajdzKolumne(id);
    DomyslneSortowanie = Sortowanie = id;
    DomyslnieRosnaco = Rosnaco = column ? column->DomyslnieRosnaco : true;
    PoprawSortowanie();
}

void TORXWykLadWTle_Ustawienia::UstawSortowanie(int id, bool ascending) {
    if (sortable(id)) {
        Sortowanie = id;
        Rosnaco = ascending;
    }
    PoprawSortowanie();
}

void TORXWykLadWTle_Ustawienia::UstawSortowaniePoNazwie(const QString& name, bool ascending) {
    const auto* column = ZnajdzKolumnePoNazwie(name);
    if (column && column->Sortowalna) UstawSortowanie(column->Id, ascending);
}

void TORXWykLadWTle_Ustawienia::PoprawSortowanie() {
    if (sortable(Sortowanie)) return;
    Sortowanie = sortable(DomyslneSortowanie) ? DomyslneSortowanie : -1;
    Rosnaco = DomyslnieRosnaco;
}

int TORXWykLadWTle_Ustawienia::PobierzKolumneSortowania() {
    PoprawSortowanie();
    return Sortowanie;
}

bool TORXWykLadWTle_Ustawienia::CzySortowanieRosnace() {
    PoprawSortowanie();
    return Rosnaco;
}

QString TORXWykLadWTle_Ustawienia::PobierzNazweKolumnySortowania() {
    const auto* column = ZnajdzKolumne(PobierzKolumneSortowania());
    return column ? column->Nazwa : QString();
}

void TORXWykLadWTle_Ustawienia::Kopiuj(const TORXWykLadWTle_Ustawienia& other) {
    Filtry.Uzgodnij(other.Filtry, true, nullptr, false);
    const std::size_t both = std::min(kolumny_.size(), other.kolumny_.size());
    for (std::size_t i = 0; i < both; ++i)
        if (kolumny_[i]->Id == other.kolumny_[i]->Id) kolumny_[i]->Widoczna = other.kolumny_[i]->Widoczna;
    UstawSortowanie(other.Sortowanie, other.Rosnaco);
}

void TORXWykLadWTle_Ustawienia::WyczyscKolumny() { kolumny_.clear(); }

// ---- window action

void TORXWykLadWTle_DzialanieOkna::UstawPrzegladanie(const QString& cancelCaption) {
    Tryb = 0;
    TekstPowrot = cancelCaption;
    Lista->PoZmianieDzialaniaOkna();
}

void TORXWykLadWTle_DzialanieOkna::UstawWyborJednego(bool noChoiceAllowed, const QString& noChoiceCaption,
                                                    const QString& acceptCaption, const QString& cancelCaption) {
    Tryb = 1;
    MoznaBezWyboru = noChoiceAllowed;
    TekstBezWyboru = noChoiceCaption;
    TekstOK = acceptCaption;
    TekstAnuluj = cancelCaption;
    Lista->PoZmianieDzialaniaOkna();
}

void TORXWykLadWTle_DzialanieOkna::UstawWyborWielu(bool acceptAllowed, bool noneAllowed, bool manyAllowed,
                                                  const QString& acceptCaption, const QString& cancelCaption) {
    Tryb = 2;
    ZatwierdzanieDozwolone = acceptAllowed;
    DozwolonyBrak = noneAllowed;
    DozwolonychWiele = manyAllowed;
    TekstOK = acceptCaption;
    TekstAnuluj = cancelCaption;
    Lista->PoZmianieDzialaniaOkna();
}

bool TORXWykLadWTle_DzialanieOkna::CzyMoznaZatwierdzic(int marked) const {
    return ZatwierdzanieDozwolone && (marked >= 1 || DozwolonyBrak) && (marked <= 1 || DozwolonychWiele);
}

// ---- workers

TORXWykLadWTle_Kopalnia::TORXWykLadWTle_Kopalnia(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db)
    : lista_(list), db_(db) {
    watek_.OnProcedure = [this](TMThread& thread) {
        try {
            Cialo(thread);
        } catch (const EMException& e) {
            // A query cancelled because the worker is being stopped is no failure.
            if (!(cancelled(e) && thread.GetShouldEnd())) throw;
        }
        zakonczony_ = true;
    };
}

TORXWykLadWTle_Kopalnia::~TORXWykLadWTle_Kopalnia() = default;

void TORXWykLadWTle_Kopalnia::Uruchom() {
    zakonczony_ = false;
    zgloszony_ = false;
    polaczenie_ = db_->WypozyczSklonowanyLink();
    watek_.SetAlive(true);
}

void TORXWykLadWTle_Kopalnia::Zatrzymaj(bool keepConnection) {
    watek_.SetAlive(false);
    const auto deadline = std::chrono::steady_clock::now() + kLimitAnulowania;
    for (;;) {
        // The stop is noticed between steps; a query running meanwhile is cancelled rather than waited for.
        if (polaczenie_) polaczenie_->CancelRunningQuery();
        Obudz();
        if (watek_.WaitFor(20)) break;
        if (std::chrono::steady_clock::now() > deadline) {
            watek_.WaitFor();
            break;
        }
    }
    if (polaczenie_) {
        db_->ZwrotSklonowanegoLinku(polaczenie_, keepConnection && zakonczony_.load() && !watek_.GetExitError());
        polaczenie_ = nullptr;
    }
}

bool TORXWykLadWTle_Kopalnia::SprawdzWatek() {
    if (zgloszony_ || watek_.GetAlive() || !watek_.GetExitError()) return false;
    zgloszony_ = true;
    watek_.ShowExitError();
    return true;
}

int TORXWykLadWTle_Kopalnia::PidPolaczenia() const { return polaczenie_ ? polaczenie_->BackendPid() : 0; }

TORXWykLadWTle_KopalniaStron::TORXWykLadWTle_KopalniaStron(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db)
    : TORXWykLadWTle_Kopalnia(list, db) {}

TORXWykLadWTle_KopalniaStron::~TORXWykLadWTle_KopalniaStron() { Zatrzymaj(); }

void TORXWykLadWTle_KopalniaStron::Zatrzymaj(bool keepConnection) {
    TORXWykLadWTle_Kopalnia::Zatrzymaj(keepConnection);
    konczy_ = false;
}

void TORXWykLadWTle_KopalniaStron::Zglos(TORXWykLadWTle_Zadanie request) {
    const int generation = request.generacja;
    poczekalnia_.Zglos(std::move(request));
    std::unique_lock lock(zapytanieMutex_);
    const auto deadline = std::chrono::steady_clock::now() + kLimitAnulowania;
    while (biezaca_ >= 0 && biezaca_ != generation && std::chrono::steady_clock::now() < deadline) {
        if (polaczenie_) polaczenie_->CancelRunningQuery();
        zapytanieKoniec_.wait_for(lock, std::chrono::milliseconds(10));
    }
}

void TORXWykLadWTle_KopalniaStron::UruchomJesliStoi() {
    if (watek_.GetAlive() && !konczy_.load()) return;
    Zatrzymaj();
    Uruchom();
}

bool TORXWykLadWTle_KopalniaStron::otworz(TKMQuery& query, const TORXZapytanie& sql, int generation,
                                         TMThread& thread) {
    {
        std::lock_guard lock(zapytanieMutex_);
        if (thread.GetShouldEnd() || !poczekalnia_.CzyAktualna(generation)) return false;
        biezaca_ = generation;
    }
    struct Done {
        TORXWykLadWTle_KopalniaStron& worker;
        ~Done() {
            {
                std::lock_guard lock(worker.zapytanieMutex_);
                worker.biezaca_ = -1;
            }
            worker.zapytanieKoniec_.notify_all();
        }
    } done{*this};
    try {
        query.Close();
        query.SetSQL(sql.sql);
        query.Params() = sql.params;
        query.Open();
    } catch (const EMException& e) {
        if (cancelled(e) && (thread.GetShouldEnd() || !poczekalnia_.CzyAktualna(generation))) return false;
        throw;
    }
    return true;
}

void TORXWykLadWTle_KopalniaStron::Cialo(TMThread& thread) {
    try {
        TKMQuery query;
        query.SetLink(polaczenie_);
        query.SetForwardOnly(true);
        while (!thread.GetShouldEnd()) {
            TORXWykLadWTle_Zadanie request;
            if (!poczekalnia_.PobierzZadanie(request)) {
                poczekalnia_.CzekajNaZadanie(static_cast<int>(kBezczynnosc.count()));
                continue;
            }
            const int generation = request.generacja;

            int bestShop = -1;
            int bestId = -1;
            bool haveBest = false;
            if (!request.pozycjonowanie.sql.isEmpty() && !request.szukane.empty() &&
                otworz(query, request.pozycjonowanie, generation, thread)) {
                TMField* shopField = request.poleIdSklepu.isEmpty() ? nullptr : query.FieldByName(request.poleIdSklepu);
                TMField* idField = query.FieldByName(request.poleId);
                int best = -1;
                for (query.First(); !query.Eof(); query.Next()) {
                    int shopId = -1;
                    int id = -1;
                    readPair(shopField, idField, shopId, id);
                    if (id < 0 || lista_.CzyPominacWiersz(shopId, id)) continue;
                    int offset = 0;
                    const int index =
                        TORXWykLadWTle_IdentyfikatoryDoWyszukania::Znajdz(request.szukane, shopId, id, best, offset);
                    if (index >= 0) {
                        best = index;
                        bestShop = shopId;
                        bestId = id;
                        haveBest = true;
                    }
                }
                query.Close();
            }

            // The index is read through a cursor, a batch at a time, so the first pages reach the window while
            // the server still delivers the rest, and a stale request is left after the batch in hand.
            polaczenie_->Begin();
            struct EndTransaction {
                TORXSklonowanyLink* link;
                ~EndTransaction() { link->Rollback(); }
            } endTransaction{polaczenie_};
            TORXZapytanie declare{"declare orx_indeks no scroll cursor for " + request.indeks.sql,
                                  request.indeks.params};
            if (otworz(query, declare, generation, thread)) {
                const TORXZapytanie fetch{QStringLiteral("fetch forward %1 from orx_indeks").arg(kWierszyWPaczce), {}};
                std::unique_ptr<TORXWykLadWTle_StronaIndeksu> page;
                auto post = [&] {
                    page->Posortuj();
                    poczekalnia_.Wstaw(page);  // a page of a stale request stays here and is freed
                    page.reset();
                };
                bool leave = false;
                while (!leave && otworz(query, fetch, generation, thread)) {
                    if (query.Eof() && query.Bof()) {
                        if (page && page->Liczba() > 0) post();
                        break;
                    }
                    TMField* shopField =
                        request.poleIdSklepu.isEmpty() ? nullptr : query.FieldByName(request.poleIdSklepu);
                    TMField* idField = query.FieldByName(request.poleId);
                    for (query.First(); !query.Eof(); query.Next()) {
                        int shopId = -1;
                        int id = -1;
                        readPair(shopField, idField, shopId, id);
                        if (id < 0 || lista_.CzyPominacWiersz(shopId, id)) continue;
                        if (!page)
                            page = std::make_unique<TORXWykLadWTle_StronaIndeksu>(&lista_, generation,
                                                                                 request.rozmiarStrony);
                        const int position = page->Dodaj(shopId, id);
                        if (haveBest && shopId == bestShop && id == bestId) {
                            page->WierszPozycji = position;
                            haveBest = false;
                        }
                        if (page->Liczba() == page->Pojemnosc()) {
                            post();
                            if (thread.GetShouldEnd() || !poczekalnia_.CzyAktualna(generation)) {
                                leave = true;
                                break;
                            }
                        }
                    }
                }
                query.Close();
            }
            if (PoOstatniejStronie) PoOstatniejStronie();
            poczekalnia_.Zakoncz(generation);
        }
    } catch (...) {
        konczy_ = true;
        throw;
    }
}

TORXWykLadWTle_KopalniaDanych::TORXWykLadWTle_KopalniaDanych(TORXWykLadWTle_Abstrakcyjny& list, TORXBazaDanych* db)
    : TORXWykLadWTle_Kopalnia(list, db) {}

TORXWykLadWTle_KopalniaDanych::~TORXWykLadWTle_KopalniaDanych() { Zatrzymaj(); }

void TORXWykLadWTle_KopalniaDanych::Uruchom(const TORXWykLadWTle_Ustawienia& settings, int generation) {
    Zatrzymaj();
    Ustawienia.Kopiuj(settings);
    generacja_ = generation;
    rozmiarStrony_ = std::clamp(lista_.PobierzRozmiarStrony(), 1, kORXMaksRozmiarStrony);
    TORXWykLadWTle_Kopalnia::Uruchom();
}

void TORXWykLadWTle_KopalniaDanych::Zatrzymaj(bool keepConnection) {
    TORXWykLadWTle_Kopalnia::Zatrzymaj(keepConnection);
    UstawPodsumowaniaDoLiczenia(nullptr);
}

void TORXWykLadWTle_KopalniaDanych::Obudz() {
    {
        std::lock_guard lock(mutex_);
        obudzony_ = true;
    }
    pobudka_.notify_all();
}

void TORXWykLadWTle_KopalniaDanych::czekaj() {
    std::unique_lock lock(mutex_);
    pobudka_.wait_for(lock, kBezczynnosc, [this] { return obudzony_; });
    obudzony_ = false;
}

void TORXWykLadWTle_KopalniaDanych::UstawPodsumowaniaDoLiczenia(
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries) {
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(doLiczenia_);
        if (summaries && summaries->Generacja == generacja_) doLiczenia_ = std::move(summaries);
        ostatniaStrona_ = -1;
        gotowe_ = false;
        odNowa_ = true;
        obudzony_ = true;
    }
    pobudka_.notify_all();
}

std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> TORXWykLadWTle_KopalniaDanych::PobierzDoLiczenia(
    int& pageIndex) {
    std::lock_guard lock(mutex_);
    pageIndex = -1;
    if (gotowe_ || !doLiczenia_) return nullptr;
    if (odNowa_) {
        doLiczenia_->Wyczysc();
        ostatniaStrona_ = -1;
        odNowa_ = false;
    }
    pageIndex = ostatniaStrona_;
    return std::move(doLiczenia_);
}

void TORXWykLadWTle_KopalniaDanych::OddajPoLiczeniu(
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries, int pageIndex, bool complete) {
    std::lock_guard lock(mutex_);
    if (odNowa_ || doLiczenia_ || gotowe_) return;  // replaced or dropped meanwhile: freed here
    doLiczenia_ = std::move(summaries);
    ostatniaStrona_ = pageIndex;
    gotowe_ = complete;
}

std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> TORXWykLadWTle_KopalniaDanych::PobierzGotowe(
    int generation) {
    std::lock_guard lock(mutex_);
    if (!gotowe_ || !doLiczenia_) return nullptr;
    auto ready = std::move(doLiczenia_);
    ostatniaStrona_ = -1;
    gotowe_ = false;
    odNowa_ = true;
    if (ready->Generacja != generation) return nullptr;
    return ready;
}

void TORXWykLadWTle_KopalniaDanych::Cialo(TMThread& thread) {
    TORXWykLadWTle_StronaIndeksu scratch(&lista_, generacja_, rozmiarStrony_);
    TKMQuery query;
    query.SetLink(polaczenie_);
    query.SetForwardOnly(true);
    int steps = 0;
    auto step = [&] {
        if (++steps >= kKrokowDoPrzerwy) {
            czekaj();
            steps = 0;
        }
    };
    while (!thread.GetShouldEnd()) {
        if (lista_.Strony.WybierzStroneDoWczytania(scratch)) {
            scratch.PrzygotujDaneWierszy();
            std::vector<unsigned char> flags(kORXMaksRozmiarStrony, 0);
            query.Close();
            try {
                lista_.WczytajDaneStrony(query, scratch, Ustawienia, flags);
            } catch (...) {
                query.Close();
                throw;
            }
            query.Close();
            lista_.Strony.ZapiszDaneStrony(scratch, flags);
            step();
            continue;
        }
        int pageIndex = -1;
        if (auto summaries = PobierzDoLiczenia(pageIndex)) {
            bool complete = false;
            const bool rows = lista_.Strony.NastepnaStronaPodsumowan(*summaries, pageIndex, complete);
            if (rows) {
                query.Close();
                try {
                    lista_.WczytajPodsumowania(query, *summaries, Ustawienia);
                } catch (...) {
                    query.Close();
                    throw;
                }
                query.Close();
            }
            OddajPoLiczeniu(std::move(summaries), pageIndex, complete);
            if (rows) {
                step();
            } else {
                czekaj();
                steps = 0;
            }
            continue;
        }
        czekaj();
        steps = 0;
    }
}

// ---- the list

void TORXUsuwaczWykazu::operator()(TORXWykLadWTle_Abstrakcyjny* list) const {
    if (!list) return;
    list->Zamknij();
    delete list;
}

TORXWykLadWTle_Abstrakcyjny::TORXWykLadWTle_Abstrakcyjny(TORXKontekst* context)
    : Kontekst(context),
      DzialanieOkna(this),
      Strony(this, &Szukane),
      kopalniaStron_(std::make_unique<TORXWykLadWTle_KopalniaStron>(*this, context ? context->GetBazaDanych() : nullptr)),
      kopalniaDanych_(
          std::make_unique<TORXWykLadWTle_KopalniaDanych>(*this, context ? context->GetBazaDanych() : nullptr)) {
    CzasPobraniaStron = kNigdy;
}

TORXWykLadWTle_Abstrakcyjny::~TORXWykLadWTle_Abstrakcyjny() {
    kopalniaDanych_->Zatrzymaj();
    kopalniaStron_->Zatrzymaj();
}

void TORXWykLadWTle_Abstrakcyjny::AfterConstruction() {
    PoZmianieDzialaniaOkna();
    DefiniujKolumny(Ustawienia);
    DefiniujKolumny(UstawieniaZadania);
    DefiniujKolumny(kopalniaDanych_->Ustawienia);
    TORXWykLadWTle_ListaFiltrow offered;
    DefiniujFiltry(offered);
    Ustawienia.Filtry.Uzgodnij(offered, true, nullptr, true);
    try {
        Ustawienia.Filtry.WczytajUstawieniaFiltrow(offered, PobierzKluczOkna(), -1);
    } catch (const std::exception&) {
        // A damaged store leaves the default filters.
    }
}

void TORXWykLadWTle_Abstrakcyjny::DefiniujFiltry(TORXWykLadWTle_ListaFiltrow& filters) {
    filters.Wyczysc();
    TORXPolaFiltrowane textFields;
    TORXPolaFiltrowane rangeFields;
    DodajPolaFiltrowane(textFields, rangeFields);
    if (textFields.GetIleDostepnych() > 0)
        filters.Dodaj(std::make_unique<TORXWykLadWTle_FiltrKontekstowy>(true, &textFields));
    if (rangeFields.GetIleDostepnych() > 0)
        filters.Dodaj(std::make_unique<TORXWykLadWTle_FiltrZakres>(false, &rangeFields));
}

void TORXWykLadWTle_Abstrakcyjny::DodajPolaFiltrowane(TORXPolaFiltrowane& textFields,
                                                      TORXPolaFiltrowane& rangeFields) const {
    textFields.Wyczysc();
    rangeFields.Wyczysc();
    for (int i = 0; i < Ustawienia.PobierzLiczbeKolumn(); ++i) {
        const TORXWykLadWTle_Kolumna& column = *Ustawienia.PobierzKolumne(i);
        if (column.Techniczna) continue;
        if (column.FiltrTekstowy)
            textFields.DodajDostepne(column.Nazwa, column.WybranaWFiltrze, QString(), column.Opis);
        else if (column.FiltrZakresu)
            rangeFields.DodajDostepne(column.Nazwa, column.WybranaWFiltrze, QString(), column.Opis);
    }
}

TORXWarunekPola TORXWykLadWTle_Abstrakcyjny::WarunekKolumnyWgNazwy() {
    return [this](QString& before, QString& after, const QString& fieldName, int shopCopies, int flags) {
        if (const TORXWykLadWTle_Kolumna* column = Ustawienia.ZnajdzKolumnePoNazwie(fieldName))
            ZbudujWarunekKolumny(column->Id, flags, shopCopies != 0, before, after);
    };
}

TORXWykLadWTle_Filtr* TORXWykLadWTle_Abstrakcyjny::PobierzFiltr(int number, bool create) {
    const int found = Ustawienia.Filtry.ZnajdzPoId(number);
    if (found >= 0) return Ustawienia.Filtry.PobierzPozycje(found);
    if (!create) return nullptr;
    TORXWykLadWTle_ListaFiltrow offered;
    DefiniujFiltry(offered);
    const int model = offered.ZnajdzPoId(number);
    if (model < 0) return nullptr;
    TORXWykLadWTle_Filtr* copy =
        Ustawienia.Filtry.PobierzPozycje(Ustawienia.Filtry.DodajKopie(*offered.PobierzPozycje(model)));
    copy->Przypisz(*offered.PobierzPozycje(model));
    return copy;
}

bool TORXWykLadWTle_Abstrakcyjny::ZatwierdzWyborJednego(int row, QWidget* /*window*/) {
    int shopId = -1;
    int id = -1;
    if (!PobierzIdentyfikatoryWiersza(row, shopId, id) || id < 0) return false;
    UstawWybrany(shopId, id);
    return true;
}

namespace {

// The default caption of a row action: the menu form keeps its accelerator, the button form drops it.
bool defaultActionCaption(QString& caption, bool menuForm, bool& enabled, const QString& menuCaption) {
    caption = menuForm ? menuCaption : QString(menuCaption).remove(QLatin1Char('&'));
    enabled = false;
    return false;
}

}  // namespace

bool TORXWykLadWTle_Abstrakcyjny::PobierzTekstSzczegoly(QString& caption, bool menuForm, bool& enabled) {
    return defaultActionCaption(caption, menuForm, enabled, QStringLiteral("&Szczegóły"));
}
bool TORXWykLadWTle_Abstrakcyjny::PobierzTekstDodaj(QString& caption, bool menuForm, bool& enabled) {
    return defaultActionCaption(caption, menuForm, enabled, QStringLiteral("&Dodaj"));
}
bool TORXWykLadWTle_Abstrakcyjny::PobierzTekstKlonuj(QString& caption, bool menuForm, bool& enabled) {
    return defaultActionCaption(caption, menuForm, enabled, QStringLiteral("Klo&nuj"));
}
bool TORXWykLadWTle_Abstrakcyjny::PobierzTekstUsun(QString& caption, bool menuForm, bool& enabled) {
    return defaultActionCaption(caption, menuForm, enabled, QStringLiteral("&Usuń"));
}
bool TORXWykLadWTle_Abstrakcyjny::PobierzTekstPrzywroc(QString& caption, bool menuForm, bool& enabled) {
    return defaultActionCaption(caption, menuForm, enabled, QStringLiteral("&Przywróć"));
}

void TORXWykLadWTle_Abstrakcyjny::PobierzGrafikiWierszaNr(int row, TORXGrafikiWiersza& pictures) {
    Strony.Przegladaj(-1, {}, nullptr, false, 1, row,
                      [&](TORXDaneWiersza* data, int id, int shopId, int r, int) {
                          PobierzGrafikiWiersza(data, id, shopId, r, pictures);
                          return false;
                      },
                      -1);
}

void TORXWykLadWTle_Abstrakcyjny::PobierzKoloryKomorkiWiersza(int row, int columnId, bool selected, QColor& font,
                                                             QColor& background) {
    Strony.Przegladaj(-1, {}, nullptr, false, 1, row,
                      [&](TORXDaneWiersza* data, int id, int shopId, int r, int column) {
                          PobierzKoloryKomorki(data, id, shopId, r, column, selected, background, font);
                          return false;
                      },
                      columnId);
}

bool TORXWykLadWTle_Abstrakcyjny::PobierzIdWiersza(int row, int& shopId, bool& deleted, int& id) {
    bool loaded = false;
    shopId = -1;
    id = -1;
    deleted = false;
    Strony.Przegladaj(-1, {}, nullptr, false, 1, row,
                      [&](TORXDaneWiersza* data, int rowId, int rowShop, int r, int) {
                          if (!data) return true;
                          loaded = true;
                          shopId = rowShop;
                          id = rowId;
                          deleted = CzyWierszUsuniety(r, rowShop, data, rowId);
                          return false;
                      },
                      -1);
    return loaded;
}

bool TORXWykLadWTle_Abstrakcyjny::PokazSzczegolyWiersza(int row) {
    int shopId = -1;
    int id = -1;
    return PobierzIdentyfikatoryWiersza(row, shopId, id) && PokazSzczegoly(shopId, id);
}

bool TORXWykLadWTle_Abstrakcyjny::KlonujWiersz(int row) {
    int shopId = -1;
    int id = -1;
    return PobierzIdentyfikatoryWiersza(row, shopId, id) && Klonuj(shopId, id);
}

bool TORXWykLadWTle_Abstrakcyjny::CzyWierszDoPrzywrocenia(int row) {
    int shopId = -1;
    int id = -1;
    bool deleted = false;
    return PobierzIdWiersza(row, shopId, deleted, id) && deleted;
}

bool TORXWykLadWTle_Abstrakcyjny::CzyWierszDoUsuniecia(int row) {
    int shopId = -1;
    int id = -1;
    bool deleted = false;
    return PobierzIdWiersza(row, shopId, deleted, id) && !deleted;
}

bool TORXWykLadWTle_Abstrakcyjny::UsunWiersz(int row) {
    int shopId = -1;
    int id = -1;
    bool deleted = false;
    return PobierzIdWiersza(row, shopId, deleted, id) && !deleted && Usun(shopId, id);
}

bool TORXWykLadWTle_Abstrakcyjny::PrzywrocWiersz(int row) {
    int shopId = -1;
    int id = -1;
    bool deleted = false;
    return PobierzIdWiersza(row, shopId, deleted, id) && deleted && Przywroc(shopId, id);
}

bool TORXWykLadWTle_Abstrakcyjny::PokazOkno() {
    DzialanieOkna.BezWyboru = false;
    DzialanieOkna.WynikIdSklepu = DzialanieOkna.WynikId = -1;
    Zaznaczone.Clear();
    ZaznaczoneStale.Clear();
    Zablokowane.Clear();
    if (DzialanieOkna.ZaznaczonePary) {
        const TMacSetOfCoords& pairs = *DzialanieOkna.ZaznaczonePary;
        for (int i = 0; i < pairs.GetCount(); ++i) {
            int shopId = -1;
            int id = -1;
            pairs.GetValues(i, shopId, id);
            if (id >= 0) Zaznaczone.Add(std::max(shopId, -1), id);
        }
        if (const TMacSetOfCoords* fixed = DzialanieOkna.StalePary) {
            for (int i = 0; i < fixed->GetCount(); ++i) {
                int shopId = -1;
                int id = -1;
                fixed->GetValues(i, shopId, id);
                if (id < 0) continue;
                shopId = std::max(shopId, -1);
                (Zaznaczone.Contains(shopId, id) ? ZaznaczoneStale : Zablokowane).Add(shopId, id);
            }
        }
    } else if (DzialanieOkna.ZaznaczoneId) {
        const TMacSetOfIntegers& ids = *DzialanieOkna.ZaznaczoneId;
        for (int i = 0; i < ids.GetCount(); ++i)
            if (ids.GetValues(i) >= 0) Zaznaczone.Add(-1, ids.GetValues(i));
        if (const TMacSetOfIntegers* fixed = DzialanieOkna.StaleId) {
            for (int i = 0; i < fixed->GetCount(); ++i) {
                const int id = fixed->GetValues(i);
                if (id >= 0) (Zaznaczone.Contains(-1, id) ? ZaznaczoneStale : Zablokowane).Add(-1, id);
            }
        }
    }
    if (DzialanieOkna.StartId >= 0) {
        Szukane.Wyczysc();
        Szukane.Dodaj(std::max(DzialanieOkna.StartIdSklepu, -1), DzialanieOkna.StartId, 0);
    }

    bool noChoice = false;
    bool accepted = false;
    {
        TFmORXWykLadWTleOkno window(nullptr, this);
        window.PrzygotujOkno();
        accepted = window.PokazModalnie(noChoice);
        window.ZapiszUkladOkna();
    }
    if (!accepted) return false;
    switch (DzialanieOkna.Tryb) {
    case 1:
        if (DzialanieOkna.MoznaBezWyboru && noChoice) {
            DzialanieOkna.BezWyboru = true;
            return true;
        }
        if (WybranyId < 0) return false;
        DzialanieOkna.WynikIdSklepu = DzialanieOkna.StartIdSklepu = WybranyIdSklepu;
        DzialanieOkna.WynikId = DzialanieOkna.StartId = WybranyId;
        return true;
    case 2:
        if (DzialanieOkna.ZaznaczonePary) {
            DzialanieOkna.ZaznaczonePary->CopySet(Zaznaczone);
            return true;
        }
        if (DzialanieOkna.ZaznaczoneId) {
            DzialanieOkna.ZaznaczoneId->Clear();
            for (int i = 0; i < Zaznaczone.GetCount(); ++i) {
                int shopId = -1;
                int id = -1;
                Zaznaczone.GetValues(i, shopId, id);
                DzialanieOkna.ZaznaczoneId->Add(id);
            }
            return true;
        }
        return false;
    default:
        return true;
    }
}

void TORXWykLadWTle_Abstrakcyjny::Zamknij() {
    Zatrzymaj();
    while (kopalniaStron_->PobierzStrone()) {
    }
    Strony.Wyczysc();
    Podsumowania.reset();
}

void TORXWykLadWTle_Abstrakcyjny::Zatrzymaj() {
    if (FiltrowanieSpecjalne) {
        ZakonczFiltrySpecjalne();
        FiltrowanieSpecjalne = false;
    }
    // A list that stops is closing: its connections end with it rather than wait idle in the pool.
    kopalniaDanych_->Zatrzymaj(false);
    kopalniaStron_->Zatrzymaj(false);
}

bool TORXWykLadWTle_Abstrakcyjny::SprawdzWatki() {
    const bool pages = kopalniaStron_->SprawdzWatek();
    const bool data = kopalniaDanych_->SprawdzWatek();
    return pages || data;
}

void TORXWykLadWTle_Abstrakcyjny::Uruchom(int& currentRow, int& topRow, int visibleRows, int& rowCount) {
    if (FiltrowanieSpecjalne) {
        ZakonczFiltrySpecjalne();
        FiltrowanieSpecjalne = false;
    }
    kopalniaDanych_->Zatrzymaj();
    ++Generacja;
    CzasPobraniaStron = kNigdy;
    IndeksKompletny = false;
    WybranyIdSklepu = WybranyId = -1;
    if (!Szukane.CzySaWpisy()) Strony.ZapamietajPozycje(currentRow, visibleRows, rowCount, topRow);

    TORXWykLadWTle_Zadanie request;
    request.generacja = Generacja;
    request.indeks = ZbudujZapytanieIndeksu(Ustawienia, nullptr);
    if (Szukane.CzySaWpisy()) request.pozycjonowanie = ZbudujZapytanieIndeksu(Ustawienia, &Szukane);
    request.poleIdSklepu = PobierzPoleIdSklepu();
    request.poleId = PobierzPoleId();
    request.rozmiarStrony = PobierzRozmiarStrony();
    request.szukane = Szukane.Kopia();
    kopalniaStron_->Zglos(std::move(request));
    kopalniaStron_->UruchomJesliStoi();
    kopalniaDanych_->Uruchom(Ustawienia, Generacja);

    UstawieniaZadania.Kopiuj(Ustawienia);
    FiltrowanieSpecjalne = UstawFiltrySpecjalne(UstawieniaZadania);
    bool follow = false;
    const bool show = CzyPokazacPodsumowania(follow);
    PodsumowaniaWgZaznaczenia = show && follow;
    UtworzPodsumowaniaZadania(show, follow);
}

void TORXWykLadWTle_Abstrakcyjny::Synchronizuj(int& currentRow, int& topRow, int visibleRows, bool& summariesChanged,
                                               bool& repaint, int& rowCount) {
    summariesChanged = false;
    repaint = false;
    if (IndeksKompletny) {
        if (auto ready = kopalniaDanych_->PobierzGotowe(Generacja)) UstawPodsumowania(std::move(ready));
    } else if (kopalniaStron_->Poczekalnia().CzyIndeksKompletny()) {
        IndeksKompletny = true;
        UstawPodsumowania(nullptr);
        PorzucPozycjonowanie();
        Strony.ZakonczIndeks(Generacja, Zaznaczone, ZaznaczoneStale);
        repaint = true;
    }
    Strony.ZastosujUsuniecia(currentRow, topRow, visibleRows, repaint, rowCount);

    const std::int64_t now = TORXZegarWykazow::Teraz();
    const bool running = kopalniaStron_->CzyPracuje();
    if (!running || (now > CzasPobraniaStron + kOdstepPobieraniaMs && kopalniaStron_->LiczbaStron() >= kStronNaPobranie)) {
        CzasPobraniaStron = now;
        int stored = 0;
        while (auto page = kopalniaStron_->PobierzStrone()) {
            if (page->Generacja() != Generacja || page->Liczba() == 0) continue;
            if (FiltrowanieSpecjalne) {
                FiltrujStrone(UstawieniaZadania, *page);
                if (page->Liczba() == 0) continue;
            }
            Strony.DodajStrone(std::move(page), currentRow, visibleRows, rowCount, topRow);
            UstawPodsumowania(nullptr);
            ++stored;
            if (FiltrowanieSpecjalne && stored % 5 == 0 && TORXZegarWykazow::Teraz() - now >= kCzasFiltrowaniaMs) break;
        }
        if (stored > 0) {
            // The pages on the screen are known at once, so their rows load without waiting for the next tick.
            Strony.ZastosujUsuniecia(currentRow, topRow, visibleRows, repaint, rowCount);
            repaint = true;
        }
    }
    for (auto& [details, seen] : szczegoly_) {
        const int loads = details->LicznikWczytan();
        if (loads != seen) {
            seen = loads;
            repaint = true;
        }
    }
    kopalniaDanych_->Obudz();
    if (DoOdswiezenia) {
        DoOdswiezenia = false;
        summariesChanged = true;
    }
}

void TORXWykLadWTle_Abstrakcyjny::DodajWspolneSzczegoly(const TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne* details) {
    szczegoly_.emplace_back(details, details->LicznikWczytan());
}

bool TORXWykLadWTle_Abstrakcyjny::CzyWczytywanieIndeksu() const {
    return kopalniaStron_->LiczbaStron() > 0 || kopalniaStron_->CzyPracuje();
}

bool TORXWykLadWTle_Abstrakcyjny::CzyKolumnaTechniczna(int columnId) const {
    const auto* column = Ustawienia.ZnajdzKolumne(columnId);
    return column && column->Techniczna;
}

bool TORXWykLadWTle_Abstrakcyjny::PobierzIdentyfikatoryWiersza(int row, int& shopId, int& id) const {
    return Strony.PobierzIdentyfikatory(row, shopId, id);
}

int TORXWykLadWTle_Abstrakcyjny::ZnajdzWiersz(bool onlyCurrent, int shopId, int id) const {
    return Strony.NumerWiersza(std::max(shopId, -1), id, onlyCurrent ? Generacja : -1);
}

QString TORXWykLadWTle_Abstrakcyjny::PobierzTekstKomorkiWiersza(int row, int columnId) {
    QString text;
    Strony.Przegladaj(-1, {}, nullptr, false, 1, row,
                      [&](TORXDaneWiersza* data, int id, int shopId, int r, int column) {
                          text = PobierzTekstKomorki(column, r, data, id, shopId);
                          return false;
                      },
                      columnId);
    return text;
}

void TORXWykLadWTle_Abstrakcyjny::ZaznaczId(int shopId, int id, bool withoutRefresh) {
    if (id < 0) return;
    shopId = std::max(shopId, -1);
    if (Zablokowane.Contains(shopId, id) || Zaznaczone.Contains(shopId, id)) return;
    Zaznaczone.Add(shopId, id);
    if (!withoutRefresh) PoZmianieZaznaczenia();
}

void TORXWykLadWTle_Abstrakcyjny::OdznaczId(int shopId, int id, bool withoutRefresh) {
    if (id < 0) return;
    shopId = std::max(shopId, -1);
    if (ZaznaczoneStale.Contains(shopId, id) || !Zaznaczone.Contains(shopId, id)) return;
    Zaznaczone.Remove(shopId, id);
    if (!withoutRefresh) PoZmianieZaznaczenia();
}

bool TORXWykLadWTle_Abstrakcyjny::CzyZaznaczonyId(int shopId, int id) const {
    return Zaznaczone.Contains(std::max(shopId, -1), id);
}

void TORXWykLadWTle_Abstrakcyjny::Zaznacz(int row) {
    int shopId = -1;
    int id = -1;
    if (Strony.PobierzIdentyfikatory(row, shopId, id)) ZaznaczId(shopId, id);
}

void TORXWykLadWTle_Abstrakcyjny::Odznacz(int row) {
    int shopId = -1;
    int id = -1;
    if (Strony.PobierzIdentyfikatory(row, shopId, id)) OdznaczId(shopId, id);
}

bool TORXWykLadWTle_Abstrakcyjny::CzyZaznaczony(int row) const {
    int shopId = -1;
    int id = -1;
    return Strony.PobierzIdentyfikatory(row, shopId, id) && CzyZaznaczonyId(shopId, id);
}

void TORXWykLadWTle_Abstrakcyjny::ZaznaczWszystkie() {
    TMacSetOfCoords all;
    Strony.IdentyfikatoryZakresu(all, 0, true, 0);
    for (int i = 0; i < all.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        all.GetValues(i, shopId, id);
        ZaznaczId(shopId, id, true);
    }
    PoZmianieZaznaczenia();
}

void TORXWykLadWTle_Abstrakcyjny::OdznaczWszystkie() {
    if (Zaznaczone == ZaznaczoneStale) return;
    Zaznaczone.CopySet(ZaznaczoneStale);
    PoZmianieZaznaczenia();
}

void TORXWykLadWTle_Abstrakcyjny::OdwrocZaznaczenie() {
    TMacSetOfCoords all;
    Strony.IdentyfikatoryZakresu(all, 0, true, 0);
    for (int i = 0; i < all.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        all.GetValues(i, shopId, id);
        if (Zaznaczone.Contains(shopId, id))
            OdznaczId(shopId, id, true);
        else
            ZaznaczId(shopId, id, true);
    }
    PoZmianieZaznaczenia();
}

void TORXWykLadWTle_Abstrakcyjny::ZaznaczWiersze(const TMacSetOfIntegers& rows) { oznaczWiersze(rows, true); }

void TORXWykLadWTle_Abstrakcyjny::OdznaczWiersze(const TMacSetOfIntegers& rows) { oznaczWiersze(rows, false); }

void TORXWykLadWTle_Abstrakcyjny::oznaczWiersze(const TMacSetOfIntegers& rows, bool mark) {
    TMacSetOfCoords pairs;
    Strony.IdentyfikatoryWierszy(pairs, rows);
    for (int i = 0; i < pairs.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        pairs.GetValues(i, shopId, id);
        if (mark)
            ZaznaczId(shopId, id, true);
        else
            OdznaczId(shopId, id, true);
    }
    PoZmianieZaznaczenia();
}

void TORXWykLadWTle_Abstrakcyjny::PobierzWierszeZaznaczonych(TMacSetOfIntegers& rows) const {
    rows.Clear();
    Strony.NumeryZaznaczonych(rows, Zaznaczone, 0, true, 0);
}

void TORXWykLadWTle_Abstrakcyjny::PoZmianieZaznaczenia() {
    if (PodsumowaniaWgZaznaczenia) UtworzPodsumowaniaZadania(true, true);
}

void TORXWykLadWTle_Abstrakcyjny::UtworzPodsumowaniaZadania(bool show, bool followMarks) {
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> created;
    TMacSetOfIntegers ids;
    if (show && Ustawienia.PobierzKolumnySumowane(ids, true) > 0)
        created = UtworzPodsumowania(Ustawienia, ids, followMarks ? &Zaznaczone : nullptr, Generacja);
    if (Podsumowania && (!created || !PokazujPodsumowania)) {
        Podsumowania.reset();
        DoOdswiezenia = true;
    }
    const bool shown = created != nullptr;
    if (shown != PokazujPodsumowania) DoOdswiezenia = true;
    PokazujPodsumowania = shown;
    kopalniaDanych_->UstawPodsumowaniaDoLiczenia(std::move(created));
}

void TORXWykLadWTle_Abstrakcyjny::UstawPodsumowania(std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> summaries) {
    if (Podsumowania) {
        Podsumowania.reset();
        DoOdswiezenia = true;
    }
    if (summaries && PokazujPodsumowania) {
        Podsumowania = std::move(summaries);
        DoOdswiezenia = true;
    }
}

QString TORXWykLadWTle_Abstrakcyjny::PobierzTekstPodsumowaniaKolumny(int columnId) {
    if (!PokazujPodsumowania || !Podsumowania) return {};
    int marked = 0;
    if (Podsumowania->LiczbaZaznaczonych(marked) && marked == 0) return {};
    return PobierzTekstPodsumowania(*Podsumowania, columnId);
}

int TORXWykLadWTle_Abstrakcyjny::PoleCalkowite(const TMField* field, int defaultValue) {
    return (!field || field->GetIsNull()) ? defaultValue : field->GetAsInteger();
}

long double TORXWykLadWTle_Abstrakcyjny::PoleLiczbowe(const TMField* field, long double defaultValue) {
    return (!field || field->GetIsNull()) ? defaultValue : field->GetAsExtended();
}

QString TORXWykLadWTle_Abstrakcyjny::PoleTekstowe(const TMField* field) {
    return field ? field->GetAsString() : QString();
}

QString TORXWykLadWTle_Abstrakcyjny::TekstIdentyfikatora(int shopId, int id) {
    if (id < 0) return {};
    return shopId >= 0 ? QString::number(shopId) + "/" + QString::number(id) : QString::number(id);
}

QString TORXWykLadWTle_Abstrakcyjny::KolumnaSortowaniaSql(int& counter, const QString& expression) {
    return ", " + expression + " as KolSort" + QString::number(counter++);
}

// ---- row cursor

TORXWykLadWTle_RekDlaDrukEksp::TORXWykLadWTle_RekDlaDrukEksp(TORXWykLadWTle_Abstrakcyjny& list)
    : lista_(list), dane_(list.UtworzDaneWiersza()) {}

TORXWykLadWTle_RekDlaDrukEksp::~TORXWykLadWTle_RekDlaDrukEksp() { lista_.ZwolnijDaneWiersza(dane_); }

int TORXWykLadWTle_RekDlaDrukEksp::DodajPowiazanie(int value) {
    powiazania_.push_back(value);
    return static_cast<int>(powiazania_.size()) - 1;
}

bool TORXWykLadWTle_RekDlaDrukEksp::UstawWiersz(int row) {
    czasMinal_ = false;
    if (row < 0 || row >= lista_.PobierzLiczbeWierszy() || lista_.CzyWczytywanieIndeksu()) {
        Wiersz = -1;  // a refused row leaves no earlier row behind to be printed in its place
        return false;
    }
    if (Wiersz == row && Generacja == lista_.Generacja) return true;
    Wiersz = -1;
    czasStartu_ = TORXZegarWykazow::Teraz();
    lista_.Strony.Przegladaj(
        lista_.Generacja,
        [this](int) {
            if (TORXZegarWykazow::Teraz() > czasStartu_ + kLimitCzekaniaMs) czasMinal_ = true;
            return czasMinal_;
        },
        nullptr, false, 1, row,
        [this](TORXDaneWiersza* data, int id, int shopId, int r, int) {
            Generacja = lista_.Generacja;
            Wiersz = r;
            IdSklepu = shopId;
            Id = id;
            if (data) lista_.KopiujDaneWiersza(dane_, data);
            return false;
        },
        -1);
    if (Wiersz == row && Generacja == lista_.Generacja) return true;
    Wiersz = -1;
    return false;
}

QString TORXWykLadWTle_RekDlaDrukEksp::Tekst(int columnId) {
    return Wiersz < 0 ? QString() : lista_.PobierzTekstKomorki(columnId, Wiersz, dane_, Id, IdSklepu);
}

int TORXWykLadWTle_RekDlaDrukEksp::Calkowita(int columnId) {
    return Wiersz < 0 ? 0 : lista_.PobierzWartoscCalkowita(columnId, Wiersz, dane_, Id, IdSklepu);
}

long double TORXWykLadWTle_RekDlaDrukEksp::Liczba(int columnId) {
    return Wiersz < 0 ? 0 : lista_.PobierzWartoscLiczbowa(columnId, Wiersz, dane_, Id, IdSklepu);
}
