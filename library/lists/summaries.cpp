// library/lists/summaries.cpp
#include "library/lists/summaries.h"

#include "platform/foundation/integer_sets.h"
#include "platform/foundation/query.h"

#include <algorithm>

TORXWykLadWTle_Podsumowania_Abstrakcyjne::TORXWykLadWTle_Podsumowania_Abstrakcyjne(int generation,
                                                                                 const TMacSetOfCoords* marks)
    : Generacja(generation), Zaznaczone(marks ? std::make_unique<TMacSetOfCoords>(*marks) : nullptr) {}

TORXWykLadWTle_Podsumowania_Abstrakcyjne::~TORXWykLadWTle_Podsumowania_Abstrakcyjne() = default;

bool TORXWykLadWTle_Podsumowania_Abstrakcyjne::LiczbaZaznaczonych(int& count) const {
    if (!Zaznaczone) return false;
    count = Zaznaczone->GetCount();
    return true;
}

bool TORXWykLadWTle_Podsumowania_Abstrakcyjne::WypelnijZeStrony(const TORXWykLadWTle_StronaIndeksu& page) {
    Liczba = 0;
    for (int i = 0; i < page.Liczba() && Liczba < kORXMaksRozmiarStrony; ++i) {
        const int shopId = page.IdSklepu(i);
        const int id = page.IdWiersza(i);
        if (Zaznaczone && !Zaznaczone->Contains(shopId, id)) continue;
        idSklepow_[static_cast<std::size_t>(Liczba)] = shopId;
        idWierszy_[static_cast<std::size_t>(Liczba)] = id;
        ++Liczba;
    }
    return Liczba > 0;
}

int TORXWykLadWTle_Podsumowania_Abstrakcyjne::IdSklepu(int i) const {
    return (i >= 0 && i < Liczba) ? idSklepow_[static_cast<std::size_t>(i)] : -1;
}

int TORXWykLadWTle_Podsumowania_Abstrakcyjne::IdWiersza(int i) const {
    return (i >= 0 && i < Liczba) ? idWierszy_[static_cast<std::size_t>(i)] : -1;
}

std::vector<TORXParaWiersza> TORXWykLadWTle_Podsumowania_Abstrakcyjne::rows() const {
    std::vector<TORXParaWiersza> result;
    for (int i = 0; i < Liczba; ++i) result.emplace_back(idSklepow_[static_cast<std::size_t>(i)], idWierszy_[static_cast<std::size_t>(i)]);
    return result;
}

bool TORXWykLadWTle_Podsumowania_Abstrakcyjne::CzySaSklepy() const {
    const auto all = rows();
    return std::any_of(all.begin(), all.end(), [](const TORXParaWiersza& r) { return r.first >= 0; });
}

bool TORXWykLadWTle_Podsumowania_Abstrakcyjne::CzySaBezSklepu() const {
    const auto all = rows();
    return std::any_of(all.begin(), all.end(), [](const TORXParaWiersza& r) { return r.first < 0; });
}

QString TORXWykLadWTle_Podsumowania_Abstrakcyjne::WarunekPar(const QString& shopField, const QString& idField) const {
    return WarunekParWierszy(rows(), shopField, idField);
}

QString TORXWykLadWTle_Podsumowania_Abstrakcyjne::WarunekId(const QString& idField) const {
    return WarunekIdWierszy(rows(), idField);
}

// ---- shared details

TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne()
    : doWczytania_(std::make_unique<TMacSetOfCoords>(200, 200)), wToku_(std::make_unique<TMacSetOfCoords>()) {}

TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::~TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne() {
    // The derived part is gone by now, so its ZwolnijElement cannot run: a derived class empties the cache in
    // its own destructor (Resetuj or its own freeing). What is left here is freed as plain elements.
    for (auto it = elementy_.rbegin(); it != elementy_.rend(); ++it) delete *it;
}

void TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::Wyczysc() {
    doWczytania_->Clear();
    wToku_->Clear();
    for (auto it = elementy_.rbegin(); it != elementy_.rend(); ++it) ZwolnijElement(*it);
    elementy_.clear();
}

void TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::Resetuj(TORXKontekst* context, int generation) {
    std::lock_guard lock(mutex_);
    Wyczysc();
    generacja_ = generation;
    Przygotuj(context);
}

int TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::Generacja() const {
    std::lock_guard lock(mutex_);
    return generacja_;
}

int TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::LiczbaElementow() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(elementy_.size());
}

TORXElementSzczegolow* TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::Znajdz(int shopId, int id, int& place) const {
    const auto key = std::make_pair(shopId, id);
    const auto it = std::lower_bound(elementy_.begin(), elementy_.end(), key,
                                     [this](const TORXElementSzczegolow* e, const std::pair<int, int>& k) {
                                         int s = -1;
                                         int i = -1;
                                         PobierzKlucz(e, s, i);
                                         return std::make_pair(s, i) < k;
                                     });
    place = static_cast<int>(it - elementy_.begin());
    if (it == elementy_.end()) return nullptr;
    int s = -1;
    int i = -1;
    PobierzKlucz(*it, s, i);
    return (s == shopId && i == id) ? *it : nullptr;
}

void TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::Zglos(int shopId, int id, int generation) {
    if (id < 0) return;
    shopId = std::max(shopId, -1);
    std::lock_guard lock(mutex_);
    if (generation != generacja_) return;
    if (doWczytania_->Contains(shopId, id)) return;
    int place = 0;
    if (Znajdz(shopId, id, place)) return;
    elementy_.insert(elementy_.begin() + place, UtworzElement(shopId, id));
    doWczytania_->Add(shopId, id);
}

void TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::WczytajBrakujace(TKMQuery& query) {
    for (;;) {
        TORXZapytanie sql;
        QString shopField;
        QString idField;
        TMacSetOfCoords taken;
        {
            std::lock_guard lock(mutex_);
            if (doWczytania_->GetIsEmpty()) return;
            const TMacSetOfCoords before = *doWczytania_;
            sql = ZbudujZapytanie(*doWczytania_, shopField, idField);
            for (int i = 0; i < before.GetCount(); ++i) {
                int s = -1;
                int k = -1;
                before.GetValues(i, s, k);
                if (!doWczytania_->Contains(s, k)) {
                    taken.Add(s, k);
                    wToku_->Add(s, k);
                }
            }
            if (taken.GetIsEmpty()) {
                // A builder that takes no key would loop for ever: the keys stay empty instead.
                doWczytania_->Clear();
                return;
            }
        }
        auto finish = [&] {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < taken.GetCount(); ++i) {
                int s = -1;
                int k = -1;
                taken.GetValues(i, s, k);
                wToku_->Remove(s, k);
            }
            ++licznikWczytan_;
        };
        try {
            query.Close();
            query.SetSQL(sql.sql);
            query.Params() = sql.params;
            query.Open();
            TMField* shop = shopField.isEmpty() ? nullptr : query.FieldByName(shopField);
            TMField* idF = query.FieldByName(idField);
            for (query.First(); !query.Eof(); query.Next()) {
                const int s = (!shop || shop->GetIsNull()) ? -1 : shop->GetAsInteger();
                const int k = idF->GetAsInteger();
                std::lock_guard lock(mutex_);
                int place = 0;
                if (TORXElementSzczegolow* element = Znajdz(std::max(s, -1), k, place)) WczytajWiersz(element, query);
            }
            query.Close();
        } catch (...) {
            query.Close();
            finish();
            throw;
        }
        finish();
    }
}

QString TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne::PobierzTekstElementu(int shopId, int id, int field) const {
    if (id < 0) return {};
    shopId = std::max(shopId, -1);
    std::lock_guard lock(mutex_);
    if (doWczytania_->Contains(shopId, id) || wToku_->Contains(shopId, id)) return {};
    int place = 0;
    const TORXElementSzczegolow* element = Znajdz(shopId, id, place);
    return element ? PobierzTekst(element, field) : QString();
}
