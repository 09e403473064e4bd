// library/lists/page_list.h
#pragma once

#include "library/lists/index_page.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TMacSetOfCoords;
class TMacSetOfIntegers;
class TORXWykLadWTle_Podsumowania_Abstrakcyjne;

// The index of the current request as the window sees it: the pages taken from the waiting room in row order
// with their running row numbers, the arithmetic that keeps the user's row in place while pages arrive, the
// choice of the page whose row data the data worker loads next, and the row visitor. The user-interface thread
// adds pages and reads rows, the data worker takes pages to load and hands their data back; one lock serialises
// them. Lock order: this lock, then the identifiers' (or the name cache's through a visit); never the reverse.
class TORXWykLadWTle_ListaStron {
public:
    // Pages further than this from the screen drop their row data, so memory stays bounded however far the
    // user scrolls.
    static constexpr int kMarginesDanych = 1;

    TORXWykLadWTle_ListaStron(TORXWykLadWTle_Wlasciciel* list, TORXWykLadWTle_IdentyfikatoryDoWyszukania* wanted);
    ~TORXWykLadWTle_ListaStron();
    TORXWykLadWTle_ListaStron(const TORXWykLadWTle_ListaStron&) = delete;
    TORXWykLadWTle_ListaStron& operator=(const TORXWykLadWTle_ListaStron&) = delete;

    // --- user-interface thread
    void DodajStrone(std::unique_ptr<TORXWykLadWTle_StronaIndeksu> page, int& currentRow, int visibleRows,
                     int& rowCount, int& topRow);
    void ZastosujUsuniecia(int& currentRow, int& topRow, int visibleRows, bool& repaint, int& rowCount);
    void ZakonczIndeks(int generation, TMacSetOfCoords& marks, const TMacSetOfCoords& fixedMarks);
    bool ZapamietajPozycje(int& currentRow, int visibleRows, int& rowCount, int& topRow);

    // --- data worker
    bool WybierzStroneDoWczytania(TORXWykLadWTle_StronaIndeksu& scratch);
    void ZapiszDaneStrony(TORXWykLadWTle_StronaIndeksu& scratch, const std::vector<unsigned char>& flags);
    bool NastepnaStronaPodsumowan(TORXWykLadWTle_Podsumowania_Abstrakcyjne& summaries, int& pageIndex,
                                  bool& complete);

    // --- rows
    int LiczbaWierszy(int generation) const;
    bool CzyPozaZakresem(int row) const;
    bool PobierzIdentyfikatory(int row, int& shopId, int& id) const;
    int NumerWiersza(int shopId, int id, int generation) const;
    void IdentyfikatoryWierszy(TMacSetOfCoords& pairs, const TMacSetOfIntegers& rows) const;
    int IdentyfikatoryZakresu(TMacSetOfCoords& pairs, int start, bool all, int count) const;
    int NumeryZaznaczonych(TMacSetOfIntegers& rows, const TMacSetOfCoords& marks, int start, bool all,
                           int count) const;

    // The row visitor. Wait: called outside the lock while a row's data (or the row itself) is still coming;
    // answers true to stop. Visit: called under the lock for each row; answers true to stop.
    using Czekaj = std::function<bool(int columnId)>;
    using Odwiedz = std::function<bool(TORXDaneWiersza* data, int id, int shopId, int row, int columnId)>;
    bool Przegladaj(int generation, const Czekaj& wait, const TMacSetOfCoords* onlyMarked, bool all, int count,
                    int start, const Odwiedz& visit, int columnId);

    // Frees every page (and its row data) and removal record: the list is closing.
    void Wyczysc();

    // --- for tests and the engine's checks
    int LiczbaStron() const;
    int Rezerwa() const;
    int GeneracjaKompletna() const;
    int PierwszyWierszStrony(int index) const;
    bool CzyStronaMaDane(int index) const;
    int WidocznaOd() const;
    int WidocznaDo() const;
    int LiczbaStronZDanymi() const;

private:
    struct ZgloszenieUsuniec {
        int shopId;
        int id;
        int generacja;
        int liczba;
        int pojemnosc;
        std::vector<int> pozycje;
    };

    void PoprawPozycje(int& currentRow, int& topRow, bool keepVisible, int& visibleRows, int& rowCount);
    void UstawWidoczneStrony(int topRow, int visibleRows);
    void ZwolnijDalekieDane();
    // Page index of the row and the offset in it; -1 when no page holds it.
    int ZnajdzStroneNumeru(int row, int& offset) const;
    int ZnajdzStroneWiersza(int shopId, int id, int& position) const;
    int ZnajdzStronePoczatku(int shopId, int id, int generation, int count, int capacity) const;
    void WyczyscStrony();

    TORXWykLadWTle_Wlasciciel* lista_;
    TORXWykLadWTle_IdentyfikatoryDoWyszukania* szukane_;
    mutable std::mutex mutex_;
    std::condition_variable zapisano_;  // row data stored: a waiting visitor looks again at once
    std::vector<std::unique_ptr<TORXWykLadWTle_StronaIndeksu>> strony_;
    std::vector<ZgloszenieUsuniec> zgloszenia_;
    int liczbaWierszy_ = 0;
    int rezerwa_ = 0;
    int widocznaOd_ = -1;
    int widocznaDo_ = -1;
    int pilna_ = -1;
    int generacjaKompletna_ = -1;
};
