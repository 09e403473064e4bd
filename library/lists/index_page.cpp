// library/lists/index_page.cpp
#include "library/lists/index_page.h"

#include "platform/foundation/integer_sets.h"

#include <algorithm>
#include <chrono>

TORXWykLadWTle_StronaIndeksu::TORXWykLadWTle_StronaIndeksu(TORXWykLadWTle_Wlasciciel* list, int generation,
                                                           int capacity)
    : lista_(list), generacja_(generation), pojemnosc_(std::max(capacity, 1)) {
    idSklepow_.reserve(static_cast<std::size_t>(pojemnosc_));
    idWierszy_.reserve(static_cast<std::size_t>(pojemnosc_));
}

TORXWykLadWTle_StronaIndeksu::~TORXWykLadWTle_StronaIndeksu() { ZwolnijDaneWierszy(); }

int TORXWykLadWTle_StronaIndeksu::Dodaj(int shopId, int id) {
    if (liczba_ >= pojemnosc_) return -1;
    idSklepow_.push_back(shopId);
    idWierszy_.push_back(id);
    return liczba_++;
}

int TORXWykLadWTle_StronaIndeksu::IdSklepu(int i) const {
    return (i >= 0 && i < liczba_) ? idSklepow_[static_cast<std::size_t>(i)] : -1;
}

int TORXWykLadWTle_StronaIndeksu::IdWiersza(int i) const {
    return (i >= 0 && i < liczba_) ? idWierszy_[static_cast<std::size_t>(i)] : -1;
}

void TORXWykLadWTle_StronaIndeksu::Posortuj() {
    lookup_.clear();
    for (int i = 0; i < liczba_; ++i)
        lookup_.push_back({idSklepow_[static_cast<std::size_t>(i)], idWierszy_[static_cast<std::size_t>(i)], i});
    std::sort(lookup_.begin(), lookup_.end(), [](const Lookup& a, const Lookup& b) {
        return std::tie(a.shopId, a.id, a.position) < std::tie(b.shopId, b.id, b.position);
    });
}

int TORXWykLadWTle_StronaIndeksu::Znajdz(int shopId, int id) const {
    const auto it = std::lower_bound(lookup_.begin(), lookup_.end(), std::make_pair(shopId, id),
                                     [](const Lookup& a, const std::pair<int, int>& key) {
                                         return std::make_pair(a.shopId, a.id) < key;
                                     });
    if (it == lookup_.end() || it->shopId != shopId || it->id != id) return -1;
    return it->position;
}

bool TORXWykLadWTle_StronaIndeksu::UsunWiersz(int i) {
    if (i < 0 || i >= liczba_) return false;
    if (i == WierszPozycji)
        WierszPozycji = -1;
    else if (i < WierszPozycji)
        --WierszPozycji;
    idSklepow_.erase(idSklepow_.begin() + i);
    idWierszy_.erase(idWierszy_.begin() + i);
    if (dane_) {
        // The removed row's object goes to the end, so the page keeps one object per place.
        std::rotate(dane_->begin() + i, dane_->begin() + i + 1, dane_->end());
    }
    --liczba_;
    return true;
}

void TORXWykLadWTle_StronaIndeksu::DoZbioru(TMacSetOfCoords& set) const {
    set.Clear();
    for (int i = 0; i < liczba_; ++i) set.Add(idSklepow_[static_cast<std::size_t>(i)], idWierszy_[static_cast<std::size_t>(i)]);
}

bool TORXWykLadWTle_StronaIndeksu::CzySaSklepy() const {
    return std::any_of(idSklepow_.begin(), idSklepow_.end(), [](int s) { return s >= 0; });
}

bool TORXWykLadWTle_StronaIndeksu::CzySaBezSklepu() const {
    return std::any_of(idSklepow_.begin(), idSklepow_.end(), [](int s) { return s < 0; });
}

void TORXWykLadWTle_StronaIndeksu::PrzygotujDaneWierszy() {
    ZwolnijDaneWierszy();
    auto data = std::make_unique<std::vector<TORXDaneWiersza*>>();
    data->reserve(static_cast<std::size_t>(pojemnosc_));
    for (int i = 0; i < pojemnosc_; ++i) data->push_back(lista_->UtworzDaneWiersza());
    dane_ = std::move(data);
}

void TORXWykLadWTle_StronaIndeksu::ZwolnijDaneWierszy() {
    if (!dane_) return;
    auto data = std::move(dane_);
    for (auto it = data->rbegin(); it != data->rend(); ++it) lista_->ZwolnijDaneWiersza(*it);
}

TORXDaneWiersza* TORXWykLadWTle_StronaIndeksu::DaneWiersza(int i) const {
    if (!dane_ || i < 0 || i >= static_cast<int>(dane_->size())) return nullptr;
    return (*dane_)[static_cast<std::size_t>(i)];
}

void TORXWykLadWTle_StronaIndeksu::KopiujIdentyfikatory(const TORXWykLadWTle_StronaIndeksu& other) {
    ZwolnijDaneWierszy();
    liczba_ = other.liczba_;
    PierwszyWiersz = other.PierwszyWiersz;
    idSklepow_ = other.idSklepow_;
    idWierszy_ = other.idWierszy_;
    lookup_ = other.lookup_;
}

void TORXWykLadWTle_StronaIndeksu::PrzejmijDane(TORXWykLadWTle_StronaIndeksu& other) {
    ZwolnijDaneWierszy();
    dane_ = std::move(other.dane_);
}

std::vector<TORXParaWiersza> TORXWykLadWTle_StronaIndeksu::Wiersze() const {
    std::vector<TORXParaWiersza> rows;
    for (int i = 0; i < liczba_; ++i) rows.emplace_back(idSklepow_[static_cast<std::size_t>(i)], idWierszy_[static_cast<std::size_t>(i)]);
    return rows;
}

QString TORXWykLadWTle_StronaIndeksu::WarunekPar(const QString& shopField, const QString& idField) const {
    return WarunekParWierszy(Wiersze(), shopField, idField);
}

QString TORXWykLadWTle_StronaIndeksu::WarunekId(const QString& idField) const {
    return WarunekIdWierszy(Wiersze(), idField);
}

// ---- identifiers to position on

void TORXWykLadWTle_IdentyfikatoryDoWyszukania::Wyczysc() {
    std::lock_guard lock(mutex_);
    wpisy_.clear();
}

void TORXWykLadWTle_IdentyfikatoryDoWyszukania::Dodaj(int shopId, int id, int offset) {
    std::lock_guard lock(mutex_);
    if (static_cast<int>(wpisy_.size()) >= kMaksWpisow) return;
    wpisy_.push_back({shopId, id, offset});
}

int TORXWykLadWTle_IdentyfikatoryDoWyszukania::Znajdz(const std::vector<Wpis>& entries, int shopId, int id,
                                                      int limit, int& offset) {
    const int count = static_cast<int>(entries.size());
    const int end = (limit < 0 || limit > count) ? count : limit;
    for (int i = 0; i < end; ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        if (entry.shopId == shopId && entry.id == id) {
            offset = entry.offset;
            return i;
        }
    }
    return -1;
}

int TORXWykLadWTle_IdentyfikatoryDoWyszukania::Znajdz(int shopId, int id, int limit, int& offset) const {
    std::lock_guard lock(mutex_);
    return Znajdz(wpisy_, shopId, id, limit, offset);
}

bool TORXWykLadWTle_IdentyfikatoryDoWyszukania::CzySaWpisy() const {
    std::lock_guard lock(mutex_);
    return !wpisy_.empty();
}

bool TORXWykLadWTle_IdentyfikatoryDoWyszukania::CzySaSklepy() const {
    std::lock_guard lock(mutex_);
    return std::any_of(wpisy_.begin(), wpisy_.end(), [](const Wpis& w) { return w.shopId >= 0; });
}

bool TORXWykLadWTle_IdentyfikatoryDoWyszukania::CzySaBezSklepu() const {
    std::lock_guard lock(mutex_);
    return std::any_of(wpisy_.begin(), wpisy_.end(), [](const Wpis& w) { return w.shopId < 0; });
}

std::vector<TORXParaWiersza> TORXWykLadWTle_IdentyfikatoryDoWyszukania::pairs() const {
    std::lock_guard lock(mutex_);
    std::vector<TORXParaWiersza> rows;
    for (const auto& w : wpisy_) rows.emplace_back(w.shopId, w.id);
    return rows;
}

QString TORXWykLadWTle_IdentyfikatoryDoWyszukania::WarunekPar(const QString& shopField, const QString& idField) const {
    return WarunekParWierszy(pairs(), shopField, idField);
}

QString TORXWykLadWTle_IdentyfikatoryDoWyszukania::WarunekId(const QString& idField) const {
    return WarunekIdWierszy(pairs(), idField);
}

std::vector<TORXWykLadWTle_IdentyfikatoryDoWyszukania::Wpis> TORXWykLadWTle_IdentyfikatoryDoWyszukania::Kopia() const {
    std::lock_guard lock(mutex_);
    return wpisy_;
}

// ---- waiting room

TORXWykLadWTle_Poczekalnia::~TORXWykLadWTle_Poczekalnia() = default;

void TORXWykLadWTle_Poczekalnia::Zglos(TORXWykLadWTle_Zadanie request) {
    std::deque<std::unique_ptr<TORXWykLadWTle_StronaIndeksu>> dropped;
    {
        std::lock_guard lock(mutex_);
        request.rozmiarStrony = std::clamp(request.rozmiarStrony, 1, kORXMaksRozmiarStrony);
        zadanie_ = std::move(request);
        zakonczone_ = false;
        dropped.swap(strony_);
    }
    zmiana_.notify_all();
    // The dropped pages free their row data through the list outside the lock.
}

bool TORXWykLadWTle_Poczekalnia::PobierzZadanie(TORXWykLadWTle_Zadanie& request) const {
    std::lock_guard lock(mutex_);
    if (zakonczone_) return false;
    request = zadanie_;
    return true;
}

bool TORXWykLadWTle_Poczekalnia::CzekajNaZadanie(int timeoutMs) {
    std::unique_lock lock(mutex_);
    zmiana_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !zakonczone_ || obudzony_; });
    obudzony_ = false;
    return !zakonczone_;
}

void TORXWykLadWTle_Poczekalnia::Obudz() {
    {
        std::lock_guard lock(mutex_);
        obudzony_ = true;
    }
    zmiana_.notify_all();
}

bool TORXWykLadWTle_Poczekalnia::Wstaw(std::unique_ptr<TORXWykLadWTle_StronaIndeksu>& page) {
    std::lock_guard lock(mutex_);
    if (!page || zakonczone_ || page->Generacja() != zadanie_.generacja) return false;
    strony_.push_back(std::move(page));
    return true;
}

std::unique_ptr<TORXWykLadWTle_StronaIndeksu> TORXWykLadWTle_Poczekalnia::Pobierz() {
    std::lock_guard lock(mutex_);
    if (strony_.empty()) return nullptr;
    auto page = std::move(strony_.front());
    strony_.pop_front();
    return page;
}

bool TORXWykLadWTle_Poczekalnia::CzyAktualna(int generation) const {
    std::lock_guard lock(mutex_);
    return !zakonczone_ && zadanie_.generacja == generation;
}

int TORXWykLadWTle_Poczekalnia::LiczbaStron() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(strony_.size());
}

bool TORXWykLadWTle_Poczekalnia::Zakoncz(int generation) {
    std::lock_guard lock(mutex_);
    if (zakonczone_ || zadanie_.generacja != generation) return false;
    zakonczone_ = true;
    return true;
}

bool TORXWykLadWTle_Poczekalnia::CzyZakonczone() const {
    std::lock_guard lock(mutex_);
    return zakonczone_;
}

bool TORXWykLadWTle_Poczekalnia::CzyIndeksKompletny() const {
    std::lock_guard lock(mutex_);
    return zakonczone_ && strony_.empty();
}
