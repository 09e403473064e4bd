// library/lists/page_list.cpp
#include "library/lists/page_list.h"

#include "library/lists/summaries.h"
#include "platform/foundation/integer_sets.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kMaksWidocznych = 500;
constexpr auto kCzekanieNaDane = std::chrono::milliseconds(20);

}  // namespace

TORXWykLadWTle_ListaStron::TORXWykLadWTle_ListaStron(TORXWykLadWTle_Wlasciciel* list,
                                                     TORXWykLadWTle_IdentyfikatoryDoWyszukania* wanted)
    : lista_(list), szukane_(wanted) {}

TORXWykLadWTle_ListaStron::~TORXWykLadWTle_ListaStron() {
    std::lock_guard lock(mutex_);
    WyczyscStrony();
}

void TORXWykLadWTle_ListaStron::Wyczysc() {
    std::lock_guard lock(mutex_);
    WyczyscStrony();
}

void TORXWykLadWTle_ListaStron::WyczyscStrony() {
    strony_.clear();
    zgloszenia_.clear();
    liczbaWierszy_ = 0;
    rezerwa_ = 0;
}

void TORXWykLadWTle_ListaStron::PoprawPozycje(int& currentRow, int& topRow, bool keepVisible, int& visibleRows,
                                              int& rowCount) {
    visibleRows = std::clamp(visibleRows, 1, kMaksWidocznych);
    if (liczbaWierszy_ == 0 || currentRow > liczbaWierszy_ - 1) rezerwa_ = 0;
    rowCount = liczbaWierszy_ + rezerwa_;
    if (rowCount == 0)
        currentRow = -1;
    else if (currentRow < 0)
        currentRow = 0;
    else
        currentRow = std::min(currentRow, liczbaWierszy_ - 1);
    if (keepVisible) {
        if (currentRow < topRow) topRow = currentRow;
        if (currentRow > topRow + visibleRows - 1) topRow = currentRow - visibleRows + 1;
    }
    topRow = std::max(std::min(topRow, rowCount - visibleRows), 0);
}

int TORXWykLadWTle_ListaStron::ZnajdzStroneNumeru(int row, int& offset) const {
    if (row < 0 || row >= liczbaWierszy_) return -1;
    const auto it = std::upper_bound(strony_.begin(), strony_.end(), row,
                                     [](int r, const auto& page) { return r < page->PierwszyWiersz; });
    if (it == strony_.begin()) return -1;
    const int index = static_cast<int>(it - strony_.begin()) - 1;
    const auto& page = strony_[static_cast<std::size_t>(index)];
    if (row >= page->PierwszyWiersz + page->Liczba()) return -1;
    offset = row - page->PierwszyWiersz;
    return index;
}

int TORXWykLadWTle_ListaStron::ZnajdzStroneWiersza(int shopId, int id, int& position) const {
    for (std::size_t i = 0; i < strony_.size(); ++i) {
        position = strony_[i]->Znajdz(shopId, id);
        if (position >= 0) return static_cast<int>(i);
    }
    return -1;
}

int TORXWykLadWTle_ListaStron::ZnajdzStronePoczatku(int shopId, int id, int generation, int count,
                                                     int capacity) const {
    for (std::size_t i = 0; i < strony_.size(); ++i) {
        const auto& page = strony_[i];
        if (page->Liczba() > 0 && page->IdSklepu(0) == shopId && page->IdWiersza(0) == id &&
            page->Generacja() == generation && page->Liczba() == count && page->Pojemnosc() == capacity)
            return static_cast<int>(i);
    }
    return -1;
}

void TORXWykLadWTle_ListaStron::DodajStrone(std::unique_ptr<TORXWykLadWTle_StronaIndeksu> page, int& currentRow,
                                            int visibleRows, int& rowCount, int& topRow) {
    std::lock_guard lock(mutex_);
    if (!strony_.empty() && strony_.front()->Generacja() != page->Generacja()) WyczyscStrony();
    if (strony_.empty()) lista_->PrzygotujNowyIndeks(page->Generacja());
    PoprawPozycje(currentRow, topRow, false, visibleRows, rowCount);
    // Once the user has moved (or the target was reached), a later page may no longer move the current row.
    if (!strony_.empty() && currentRow != 0) szukane_->Wyczysc();

    page->PierwszyWiersz = liczbaWierszy_;
    liczbaWierszy_ += page->Liczba();
    rezerwa_ = std::max(rezerwa_ - page->Liczba(), 0);
    TORXWykLadWTle_StronaIndeksu& stored = *page;
    strony_.push_back(std::move(page));

    int offset = 0;
    if (stored.WierszPozycji >= 0 && stored.Liczba() > 0 &&
        szukane_->Znajdz(stored.IdSklepu(stored.WierszPozycji), stored.IdWiersza(stored.WierszPozycji), -1,
                         offset) >= 0) {
        szukane_->Wyczysc();
        stored.WierszPozycji = std::min(stored.WierszPozycji, stored.Liczba() - 1);
        offset = std::min(offset, visibleRows - 1);
        currentRow = stored.PierwszyWiersz + stored.WierszPozycji;
        topRow = currentRow - offset;
        rezerwa_ = std::max(visibleRows - (offset + 1) - (liczbaWierszy_ - currentRow), 0);
    }
    PoprawPozycje(currentRow, topRow, false, visibleRows, rowCount);
}

void TORXWykLadWTle_ListaStron::ZastosujUsuniecia(int& currentRow, int& topRow, int visibleRows, bool& repaint,
                                                  int& rowCount) {
    std::vector<ZgloszenieUsuniec> records;
    std::lock_guard lock(mutex_);
    PoprawPozycje(currentRow, topRow, false, visibleRows, rowCount);
    records.swap(zgloszenia_);
    for (const auto& record : records) {
        const int index = ZnajdzStronePoczatku(record.shopId, record.id, record.generacja, record.liczba,
                                               record.pojemnosc);
        if (index < 0) continue;
        if (widocznaOd_ >= 0 && widocznaDo_ >= widocznaOd_ && index >= widocznaOd_ && index <= widocznaDo_)
            repaint = true;
        auto& page = *strony_[static_cast<std::size_t>(index)];
        int removed = 0;
        for (auto it = record.pozycje.rbegin(); it != record.pozycje.rend(); ++it) {
            const int rowNumber = page.PierwszyWiersz + *it;
            if (!page.UsunWiersz(*it)) continue;
            ++removed;
            if (rowNumber < currentRow) --currentRow;
            if (rowNumber < topRow) --topRow;
        }
        if (removed > 0) {
            page.Posortuj();
            for (std::size_t i = static_cast<std::size_t>(index) + 1; i < strony_.size(); ++i)
                strony_[i]->PierwszyWiersz -= removed;
            liczbaWierszy_ -= removed;
            PoprawPozycje(currentRow, topRow, false, visibleRows, rowCount);
        }
    }
    UstawWidoczneStrony(topRow, visibleRows);
    ZwolnijDalekieDane();
}

void TORXWykLadWTle_ListaStron::UstawWidoczneStrony(int topRow, int visibleRows) {
    int offset = 0;
    widocznaOd_ = ZnajdzStroneNumeru(topRow, offset);
    if (widocznaOd_ < 0) {
        widocznaDo_ = -1;
        return;
    }
    const int last = ZnajdzStroneNumeru(topRow + visibleRows, offset);
    widocznaDo_ = std::max(last >= 0 ? last : static_cast<int>(strony_.size()) - 1, widocznaOd_);
}

void TORXWykLadWTle_ListaStron::ZwolnijDalekieDane() {
    for (int i = 0; i < static_cast<int>(strony_.size()); ++i) {
        auto& page = *strony_[static_cast<std::size_t>(i)];
        if (!page.CzyMaDane() || i == pilna_) continue;
        const bool near = widocznaOd_ >= 0 && i >= widocznaOd_ - kMarginesDanych && i <= widocznaDo_ + kMarginesDanych;
        if (!near) page.ZwolnijDaneWierszy();
    }
}

void TORXWykLadWTle_ListaStron::ZakonczIndeks(int generation, TMacSetOfCoords& marks,
                                              const TMacSetOfCoords& fixedMarks) {
    std::lock_guard lock(mutex_);
    rezerwa_ = 0;
    if (!strony_.empty() && strony_.front()->Generacja() != generation) WyczyscStrony();
    TMacSetOfCoords gone;
    for (int i = 0; i < marks.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        marks.GetValues(i, shopId, id);
        int position = 0;
        if (!fixedMarks.Contains(shopId, id) && ZnajdzStroneWiersza(shopId, id, position) < 0) gone.Add(shopId, id);
    }
    for (int i = 0; i < gone.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        gone.GetValues(i, shopId, id);
        marks.Remove(shopId, id);
    }
    generacjaKompletna_ = generation;
}

bool TORXWykLadWTle_ListaStron::ZapamietajPozycje(int& currentRow, int visibleRows, int& rowCount, int& topRow) {
    szukane_->Wyczysc();
    topRow = std::max(topRow, 0);
    std::lock_guard lock(mutex_);
    PoprawPozycje(currentRow, topRow, true, visibleRows, rowCount);
    if (currentRow < 0) return false;
    bool any = false;
    auto add = [&](int row, int offset) {
        int position = 0;
        const int index = ZnajdzStroneNumeru(row, position);
        if (index < 0) return false;
        const auto& page = *strony_[static_cast<std::size_t>(index)];
        szukane_->Dodaj(page.IdSklepu(position), page.IdWiersza(position), offset);
        any = true;
        return true;
    };
    for (int row = currentRow; row <= topRow + visibleRows; ++row)
        if (!add(row, currentRow - topRow)) break;
    for (int row = currentRow - 1; row >= topRow; --row) add(row, row - topRow);
    return any;
}

bool TORXWykLadWTle_ListaStron::WybierzStroneDoWczytania(TORXWykLadWTle_StronaIndeksu& scratch) {
    std::lock_guard lock(mutex_);
    auto wanted = [](const TORXWykLadWTle_StronaIndeksu& page) { return page.Liczba() > 0 && !page.CzyMaDane(); };
    const TORXWykLadWTle_StronaIndeksu* chosen = nullptr;
    if (widocznaOd_ >= 0 && widocznaDo_ >= widocznaOd_)
        for (int i = widocznaOd_; i <= widocznaDo_ && i < static_cast<int>(strony_.size()) && !chosen; ++i)
            if (wanted(*strony_[static_cast<std::size_t>(i)])) chosen = strony_[static_cast<std::size_t>(i)].get();
    if (!chosen && pilna_ >= 0)
        for (int i = pilna_; i < static_cast<int>(strony_.size()) && !chosen; ++i)
            if (wanted(*strony_[static_cast<std::size_t>(i)])) chosen = strony_[static_cast<std::size_t>(i)].get();
    if (!chosen || chosen->Generacja() != scratch.Generacja() || chosen->Pojemnosc() != scratch.Pojemnosc())
        return false;
    scratch.KopiujIdentyfikatory(*chosen);
    return true;
}

void TORXWykLadWTle_ListaStron::ZapiszDaneStrony(TORXWykLadWTle_StronaIndeksu& scratch,
                                                 const std::vector<unsigned char>& flags) {
    if (scratch.Liczba() == 0) return;
    {
        std::lock_guard lock(mutex_);
        const int index = ZnajdzStronePoczatku(scratch.IdSklepu(0), scratch.IdWiersza(0), scratch.Generacja(),
                                               scratch.Liczba(), scratch.Pojemnosc());
        if (index < 0) return;
        strony_[static_cast<std::size_t>(index)]->PrzejmijDane(scratch);
        ZgloszenieUsuniec record{scratch.IdSklepu(0), scratch.IdWiersza(0), scratch.Generacja(), scratch.Liczba(),
                                 scratch.Pojemnosc(), {}};
        for (int i = 0; i < scratch.Liczba(); ++i)
            if (static_cast<std::size_t>(i) >= flags.size() || flags[static_cast<std::size_t>(i)] == 0)
                record.pozycje.push_back(i);
        zgloszenia_.push_back(std::move(record));
    }
    zapisano_.notify_all();
}

bool TORXWykLadWTle_ListaStron::NastepnaStronaPodsumowan(TORXWykLadWTle_Podsumowania_Abstrakcyjne& summaries,
                                                         int& pageIndex, bool& complete) {
    std::lock_guard lock(mutex_);
    if (!strony_.empty() && strony_.front()->Generacja() != summaries.Generacja) return false;
    for (int i = std::max(pageIndex + 1, 0); i < static_cast<int>(strony_.size()); ++i) {
        if (summaries.WypelnijZeStrony(*strony_[static_cast<std::size_t>(i)])) {
            pageIndex = i;
            return true;
        }
    }
    complete = generacjaKompletna_ == summaries.Generacja;
    return false;
}

int TORXWykLadWTle_ListaStron::LiczbaWierszy(int generation) const {
    std::lock_guard lock(mutex_);
    return (!strony_.empty() && strony_.front()->Generacja() == generation) ? liczbaWierszy_ : 0;
}

bool TORXWykLadWTle_ListaStron::CzyPozaZakresem(int row) const {
    std::lock_guard lock(mutex_);
    return row < 0 || row >= liczbaWierszy_;
}

bool TORXWykLadWTle_ListaStron::PobierzIdentyfikatory(int row, int& shopId, int& id) const {
    std::lock_guard lock(mutex_);
    int offset = 0;
    const int index = ZnajdzStroneNumeru(row, offset);
    if (index < 0) return false;
    shopId = strony_[static_cast<std::size_t>(index)]->IdSklepu(offset);
    id = strony_[static_cast<std::size_t>(index)]->IdWiersza(offset);
    return true;
}

int TORXWykLadWTle_ListaStron::NumerWiersza(int shopId, int id, int generation) const {
    std::lock_guard lock(mutex_);
    if (generation >= 0 && !strony_.empty() && strony_.front()->Generacja() != generation) return -1;
    int position = 0;
    const int index = ZnajdzStroneWiersza(shopId, id, position);
    return index < 0 ? -1 : strony_[static_cast<std::size_t>(index)]->PierwszyWiersz + position;
}

void TORXWykLadWTle_ListaStron::IdentyfikatoryWierszy(TMacSetOfCoords& pairs, const TMacSetOfIntegers& rows) const {
    std::lock_guard lock(mutex_);
    pairs.Clear();
    for (int row : rows.Values()) {
        int offset = 0;
        const int index = ZnajdzStroneNumeru(row, offset);
        if (index < 0)
            pairs.Add(-1, -1);
        else
            pairs.Add(strony_[static_cast<std::size_t>(index)]->IdSklepu(offset),
                      strony_[static_cast<std::size_t>(index)]->IdWiersza(offset));
    }
}

int TORXWykLadWTle_ListaStron::IdentyfikatoryZakresu(TMacSetOfCoords& pairs, int start, bool all, int count) const {
    std::lock_guard lock(mutex_);
    pairs.Clear();
    const int end = all ? liczbaWierszy_ : std::min(liczbaWierszy_, std::max(start, 0) + std::max(count, 0));
    int added = 0;
    for (int row = std::max(start, 0); row < end; ++row) {
        int offset = 0;
        const int index = ZnajdzStroneNumeru(row, offset);
        if (index < 0) break;
        pairs.Add(strony_[static_cast<std::size_t>(index)]->IdSklepu(offset),
                  strony_[static_cast<std::size_t>(index)]->IdWiersza(offset));
        ++added;
    }
    return added;
}

int TORXWykLadWTle_ListaStron::NumeryZaznaczonych(TMacSetOfIntegers& rows, const TMacSetOfCoords& marks, int start,
                                                  bool all, int count) const {
    rows.Clear();
    if (marks.GetIsEmpty()) return 0;
    std::lock_guard lock(mutex_);
    const int end = all ? liczbaWierszy_ : std::min(liczbaWierszy_, std::max(start, 0) + std::max(count, 0));
    for (int row = std::max(start, 0); row < end; ++row) {
        int offset = 0;
        const int index = ZnajdzStroneNumeru(row, offset);
        if (index < 0) break;
        const auto& page = *strony_[static_cast<std::size_t>(index)];
        if (marks.Contains(page.IdSklepu(offset), page.IdWiersza(offset))) rows.Add(row);
    }
    return rows.GetCount();
}

bool TORXWykLadWTle_ListaStron::Przegladaj(int generation, const Czekaj& wait, const TMacSetOfCoords* onlyMarked,
                                           bool all, int count, int start, const Odwiedz& visit, int columnId) {
    if (columnId >= 0 && lista_->CzyKolumnaTechniczna(columnId)) return false;
    if (start < 0 && !all) count += start;
    if (!all && count < 1) return true;
    start = std::max(start, 0);

    std::unique_lock lock(mutex_);
    struct ResetUrgent {
        TORXWykLadWTle_ListaStron& pages;
        std::unique_lock<std::mutex>& lock;
        ~ResetUrgent() {
            if (!lock.owns_lock()) lock.lock();
            pages.pilna_ = -1;
        }
    } resetUrgent{*this, lock};

    int required = generation;
    int row = start;
    for (;;) {
        bool mustWait = false;
        while (!mustWait) {
            if (!all && count <= 0) return true;
            int offset = 0;
            const int index = ZnajdzStroneNumeru(row, offset);
            TORXDaneWiersza* data = nullptr;
            int shopId = -1;
            int id = -1;
            if (index >= 0) {
                const auto& page = *strony_[static_cast<std::size_t>(index)];
                if (required < 0) required = page.Generacja();
                if (page.Generacja() != required) return false;
                shopId = page.IdSklepu(offset);
                id = page.IdWiersza(offset);
                if (onlyMarked && !onlyMarked->Contains(shopId, id)) {
                    ++row;
                    --count;
                    continue;
                }
                if (wait && !page.CzyMaDane()) {
                    pilna_ = index;
                    mustWait = true;
                    break;
                }
                data = page.DaneWiersza(offset);
            } else {
                if (!wait) return true;
                // Asked outside this lock: the list's answer takes the waiting room's lock.
                lock.unlock();
                const bool loading = lista_->CzyWczytywanieIndeksu();
                lock.lock();
                if (!loading) return true;
                mustWait = true;
                break;
            }
            if (visit(data, id, shopId, row, columnId)) return false;
            ++row;
            --count;
        }
        lock.unlock();
        if (wait(columnId)) return false;
        lock.lock();
        zapisano_.wait_for(lock, kCzekanieNaDane);
    }
}

int TORXWykLadWTle_ListaStron::LiczbaStron() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(strony_.size());
}

int TORXWykLadWTle_ListaStron::Rezerwa() const {
    std::lock_guard lock(mutex_);
    return rezerwa_;
}

int TORXWykLadWTle_ListaStron::GeneracjaKompletna() const {
    std::lock_guard lock(mutex_);
    return generacjaKompletna_;
}

int TORXWykLadWTle_ListaStron::PierwszyWierszStrony(int index) const {
    std::lock_guard lock(mutex_);
    return (index >= 0 && index < static_cast<int>(strony_.size())) ? strony_[static_cast<std::size_t>(index)]->PierwszyWiersz
                                                                    : -1;
}

bool TORXWykLadWTle_ListaStron::CzyStronaMaDane(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < static_cast<int>(strony_.size()) && strony_[static_cast<std::size_t>(index)]->CzyMaDane();
}

int TORXWykLadWTle_ListaStron::WidocznaOd() const {
    std::lock_guard lock(mutex_);
    return widocznaOd_;
}

int TORXWykLadWTle_ListaStron::WidocznaDo() const {
    std::lock_guard lock(mutex_);
    return widocznaDo_;
}

int TORXWykLadWTle_ListaStron::LiczbaStronZDanymi() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(strony_.begin(), strony_.end(), [](const auto& p) { return p->CzyMaDane(); }));
}
