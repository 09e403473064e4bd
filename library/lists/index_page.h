// library/lists/index_page.h
#pragma once

#include "library/lists/sorted_sets.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class TMacSetOfCoords;

// The data of one row of a background list, as the concrete list loads it. Made and freed by the list.
class TORXDaneWiersza {
public:
    virtual ~TORXDaneWiersza() = default;
};

// What the engine's pages and page list ask of the list they belong to. The background list answers it; a
// narrow interface keeps the pages free of the list's window-side state. The row-data operations may be called
// on the data worker, so an implementation touches nothing the user-interface thread changes unlocked.
class TORXWykLadWTle_Wlasciciel {
public:
    virtual ~TORXWykLadWTle_Wlasciciel() = default;
    virtual TORXDaneWiersza* UtworzDaneWiersza() = 0;
    virtual void ZwolnijDaneWiersza(TORXDaneWiersza* data) = 0;
    // The first page of a new generation is about to be stored (user-interface thread).
    virtual void PrzygotujNowyIndeks(int /*generation*/) {}
    virtual bool CzyKolumnaTechniczna(int /*columnId*/) const { return false; }
    // The index of the current request is still arriving.
    virtual bool CzyWczytywanieIndeksu() const { return false; }
};

// Rows per page at most: the loaded flags and the summaries buffer have this many places.
constexpr int kORXMaksRozmiarStrony = 255;

// One page of the index of a request: up to Pojemnosc rows (shop id, id) in index order, with a lookup table
// sorted by pair, and while the page is on the screen the row data of each place.
class TORXWykLadWTle_StronaIndeksu {
public:
    TORXWykLadWTle_StronaIndeksu(TORXWykLadWTle_Wlasciciel* list, int generation, int capacity);
    ~TORXWykLadWTle_StronaIndeksu();
    TORXWykLadWTle_StronaIndeksu(const TORXWykLadWTle_StronaIndeksu&) = delete;
    TORXWykLadWTle_StronaIndeksu& operator=(const TORXWykLadWTle_StronaIndeksu&) = delete;

    // The position of the added row, or -1 when the page is full.
    int Dodaj(int shopId, int id);
    int IdSklepu(int i) const;
    int IdWiersza(int i) const;
    void Posortuj();
    // The row's position in index order, or -1.
    int Znajdz(int shopId, int id) const;
    bool UsunWiersz(int i);
    void DoZbioru(TMacSetOfCoords& set) const;
    bool CzySaSklepy() const;
    bool CzySaBezSklepu() const;

    void PrzygotujDaneWierszy();
    void ZwolnijDaneWierszy();
    bool CzyMaDane() const { return dane_ != nullptr; }
    TORXDaneWiersza* DaneWiersza(int i) const;
    void KopiujIdentyfikatory(const TORXWykLadWTle_StronaIndeksu& other);
    void PrzejmijDane(TORXWykLadWTle_StronaIndeksu& other);

    QString WarunekPar(const QString& shopField, const QString& idField) const;
    QString WarunekId(const QString& idField) const;
    std::vector<TORXParaWiersza> Wiersze() const;

    TORXWykLadWTle_Wlasciciel* Lista() const { return lista_; }
    int Generacja() const { return generacja_; }
    int Pojemnosc() const { return pojemnosc_; }
    int Liczba() const { return liczba_; }
    int WierszPozycji = -1;
    int PierwszyWiersz = 0;

private:
    struct Lookup {
        int shopId;
        int id;
        int position;
    };

    TORXWykLadWTle_Wlasciciel* lista_;
    std::unique_ptr<std::vector<TORXDaneWiersza*>> dane_;
    int generacja_;
    int pojemnosc_;
    int liczba_ = 0;
    std::vector<int> idSklepow_;
    std::vector<int> idWierszy_;
    std::vector<Lookup> lookup_;
};

// The rows the user was looking at, to find again in a new index: (shop id, id, offset from the top row) in
// priority order. Shared by the user-interface thread and the page worker, so every operation locks.
class TORXWykLadWTle_IdentyfikatoryDoWyszukania {
public:
    static constexpr int kMaksWpisow = 500;

    struct Wpis {
        int shopId;
        int id;
        int offset;
    };

    void Wyczysc();
    void Dodaj(int shopId, int id, int offset);
    // The index of the first entry holding the pair among the first `limit` entries (all when limit < 0 or
    // beyond the count), or -1; its offset in `offset`.
    int Znajdz(int shopId, int id, int limit, int& offset) const;
    bool CzySaWpisy() const;
    bool CzySaSklepy() const;
    bool CzySaBezSklepu() const;
    QString WarunekPar(const QString& shopField, const QString& idField) const;
    QString WarunekId(const QString& idField) const;
    // A copy of the entries, for a request that must not see later changes.
    std::vector<Wpis> Kopia() const;

    // Finds in a copy taken with Kopia, by the same rule as Znajdz.
    static int Znajdz(const std::vector<Wpis>& entries, int shopId, int id, int limit, int& offset);

private:
    std::vector<TORXParaWiersza> pairs() const;

    mutable std::mutex mutex_;  // taken inside the page list's lock, never the other way round
    std::vector<Wpis> wpisy_;
};

// One request of a background list as the page worker receives it: its SQL texts with their bound values,
// and its own copy of the rows to position on.
// An SQL text with the values bound to its places $1, $2...; no outside value is ever part of the text.
struct TORXZapytanie {
    QString sql;
    TMQueryParams params;
};

struct TORXWykLadWTle_Zadanie {
    int generacja = -1;
    TORXZapytanie indeks;
    TORXZapytanie pozycjonowanie;  // empty text: no positioning pass
    QString poleIdSklepu;
    QString poleId;
    int rozmiarStrony = 1;
    std::vector<TORXWykLadWTle_IdentyfikatoryDoWyszukania::Wpis> szukane;
};

// The queue between the page worker and the user-interface thread: the current request and the pages made
// for it, first in first out. Every operation locks; a page worker waiting for work is woken by a new request.
class TORXWykLadWTle_Poczekalnia {
public:
    ~TORXWykLadWTle_Poczekalnia();

    // Replaces the request (frees the pages still queued). The page size is clamped to 1..255.
    void Zglos(TORXWykLadWTle_Zadanie request);
    // The request to work on; false when it is finished.
    bool PobierzZadanie(TORXWykLadWTle_Zadanie& request) const;
    // Waits until a request is running or `timeoutMs` passed, or Obudz was called; returns whether one runs.
    bool CzekajNaZadanie(int timeoutMs);
    // Wakes a worker waiting in CzekajNaZadanie (it is being stopped).
    void Obudz();
    // Queues the page; false when its generation is not current (the caller keeps and frees it).
    bool Wstaw(std::unique_ptr<TORXWykLadWTle_StronaIndeksu>& page);
    std::unique_ptr<TORXWykLadWTle_StronaIndeksu> Pobierz();
    bool CzyAktualna(int generation) const;
    int LiczbaStron() const;
    // Marks the request finished when `generation` is current.
    bool Zakoncz(int generation);
    bool CzyZakonczone() const;
    // The request is finished and no page waits: read in one step, so a last page cannot slip between.
    bool CzyIndeksKompletny() const;

private:
    mutable std::mutex mutex_;  // never held together with another lock
    std::condition_variable zmiana_;
    TORXWykLadWTle_Zadanie zadanie_;
    bool zakonczone_ = true;
    bool obudzony_ = false;
    std::deque<std::unique_ptr<TORXWykLadWTle_StronaIndeksu>> strony_;
};
