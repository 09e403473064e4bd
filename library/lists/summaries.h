// library/lists/summaries.h
#pragma once

#include "library/lists/index_page.h"

#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TMacSetOfCoords;
class TORXKontekst;
class TKMQuery;

// The summaries of one request generation. The data worker fills the buffer with one page's rows at a time
// (all of them, or only those marked when the summaries were made) and the concrete list adds them to the
// totals its derived class keeps.
class TORXWykLadWTle_Podsumowania_Abstrakcyjne {
public:
    // With marks, a copy is kept: the worker never reads the list's live marks.
    TORXWykLadWTle_Podsumowania_Abstrakcyjne(int generation, const TMacSetOfCoords* marks);
    virtual ~TORXWykLadWTle_Podsumowania_Abstrakcyjne();

    // Back to no rows added: the data worker starts over (the derived class clears its totals too).
    virtual void Wyczysc() { Liczba = 0; }

    bool LiczbaZaznaczonych(int& count) const;
    // Takes the page's rows (those marked in the copy, when there is one); whether any was taken.
    bool WypelnijZeStrony(const TORXWykLadWTle_StronaIndeksu& page);
    int IdSklepu(int i) const;
    int IdWiersza(int i) const;
    bool CzySaSklepy() const;
    bool CzySaBezSklepu() const;
    QString WarunekPar(const QString& shopField, const QString& idField) const;
    QString WarunekId(const QString& idField) const;

    const int Generacja;
    const std::unique_ptr<TMacSetOfCoords> Zaznaczone;
    int Liczba = 0;

private:
    std::vector<TORXParaWiersza> rows() const;

    std::array<int, kORXMaksRozmiarStrony> idSklepow_{};
    std::array<int, kORXMaksRozmiarStrony> idWierszy_{};
};

// One entry of the shared name cache: the loaded data of one key (shop id, id).
class TORXElementSzczegolow {
public:
    virtual ~TORXElementSzczegolow() = default;
};

// A cache of names looked up by key, shared by the data worker (which registers the keys it meets and loads
// them in few queries) and the user-interface thread (which reads the texts when it paints). Bound to one
// request generation: keys of another are ignored.
class TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne {
public:
    TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne();
    virtual ~TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne();
    TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne(const TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne&) = delete;
    TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne& operator=(const TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne&) =
        delete;

    // User-interface thread, for a new index generation.
    void Resetuj(TORXKontekst* context, int generation);
    // Data worker: a key met while loading a page.
    void Zglos(int shopId, int id, int generation);
    // Data worker, on its own query: loads every key registered and not loaded yet.
    void WczytajBrakujace(TKMQuery& query);
    // User-interface thread: the text of a field of the key's element; empty while the key waits or loads.
    QString PobierzTekstElementu(int shopId, int id, int field) const;
    // Grows each time loaded entries arrive, so the window knows to repaint the rows that showed them empty.
    int LicznikWczytan() const { return licznikWczytan_.load(); }
    int Generacja() const;
    int LiczbaElementow() const;

protected:
    virtual void Przygotuj(TORXKontekst* /*context*/) {}
    virtual TORXElementSzczegolow* UtworzElement(int shopId, int id) = 0;
    virtual void ZwolnijElement(TORXElementSzczegolow* element) = 0;
    virtual void PobierzKlucz(const TORXElementSzczegolow* element, int& shopId, int& id) const = 0;
    virtual QString PobierzTekst(const TORXElementSzczegolow* element, int field) const = 0;
    // The SQL for some of the keys (with values bound); removes from `keys` every key it puts into the SQL and
    // at least one per call.
    virtual TORXZapytanie ZbudujZapytanie(TMacSetOfCoords& keys, QString& shopField, QString& idField) = 0;
    virtual void WczytajWiersz(TORXElementSzczegolow* element, TKMQuery& query) = 0;

private:
    void Wyczysc();
    // The element of the key or none; `place` where it would be inserted. Under the lock.
    TORXElementSzczegolow* Znajdz(int shopId, int id, int& place) const;

    // Lock order: a visit of the page list paints a cell under the page list's lock and reads a text here, so
    // this lock is taken inside the page list's and never the other way round.
    mutable std::mutex mutex_;
    std::vector<TORXElementSzczegolow*> elementy_;
    int generacja_ = -1;
    std::unique_ptr<TMacSetOfCoords> doWczytania_;
    std::unique_ptr<TMacSetOfCoords> wToku_;  // keys whose query is running now
    std::atomic<int> licznikWczytan_{0};
};
