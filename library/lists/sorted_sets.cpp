// library/lists/sorted_sets.cpp
#include "library/lists/sorted_sets.h"

#include "library/parameters/registry/value_helpers.h"
#include "platform/foundation/integer_sets.h"

#include <algorithm>

namespace {

const QString kNewLine = QStringLiteral("\r\n");

// The lists a condition holds: at most 255 values per IN list, 16 to a line.
constexpr int kValuesPerList = 255;
constexpr int kValuesPerLine = 16;

}  // namespace

QString WarunekParWierszy(const std::vector<TORXParaWiersza>& rows, const QString& shopField,
                          const QString& idField) {
    std::vector<TORXParaWiersza> withShop;
    for (const auto& row : rows)
        if (row.first >= 0) withShop.push_back(row);
    auto pair = [&](const TORXParaWiersza& row) {
        return shopField + " = " + QString::number(row.first) + " and " + idField + " = " + QString::number(row.second);
    };
    if (withShop.empty()) return {};
    if (withShop.size() == 1) return pair(withShop.front());
    QString text = "(" + kNewLine + " ";
    for (std::size_t j = 0; j < withShop.size(); ++j) {
        if (j > 0) text += (j % 4 != 0) ? QStringLiteral(" or ") : " or" + kNewLine + " ";
        text += "(" + pair(withShop[j]) + ")";
    }
    return text + ")";
}

QString WarunekIdWierszy(const std::vector<TORXParaWiersza>& rows, const QString& idField) {
    std::vector<int> ids;
    for (const auto& row : rows)
        if (row.first < 0) ids.push_back(row.second);
    if (ids.empty()) return {};
    if (ids.size() == 1) return idField + " = " + QString::number(ids.front());
    QString text = idField + " in (" + kNewLine + " ";
    for (std::size_t j = 0; j < ids.size(); ++j) {
        if (j > 0) text += (j % kValuesPerLine == 0) ? "," + kNewLine + " " : QStringLiteral(", ");
        text += QString::number(ids[j]);
    }
    return text + ")";
}

TORXWykLadWTle_IdentyfikatoryPosortowane::TORXWykLadWTle_IdentyfikatoryPosortowane(int step)
    : krok_(std::max(step, 1)) {}

void TORXWykLadWTle_IdentyfikatoryPosortowane::Wyczysc() {
    liczba_ = 0;
    bezSklepow_ = true;
}

void TORXWykLadWTle_IdentyfikatoryPosortowane::Zarezerwuj(int count) {
    if (pojemnosc_ >= count) return;
    pojemnosc_ = (count / krok_ + 1) * krok_;
    idSklepow_.assign(static_cast<std::size_t>(pojemnosc_), 0);
    idWierszy_.assign(static_cast<std::size_t>(pojemnosc_), 0);
}

void TORXWykLadWTle_IdentyfikatoryPosortowane::Kopiuj(const TORXWykLadWTle_IdentyfikatoryPosortowane& other) {
    pojemnosc_ = other.pojemnosc_;
    liczba_ = other.liczba_;
    idSklepow_ = other.idSklepow_;
    idWierszy_ = other.idWierszy_;
    bezSklepow_ = other.bezSklepow_;
}

void TORXWykLadWTle_IdentyfikatoryPosortowane::UstawZPar(const TMacSetOfCoords& set) {
    Wyczysc();
    Zarezerwuj(set.GetCount());
    for (int i = 0; i < set.GetCount(); ++i) {
        int shopId = -1;
        int id = -1;
        set.GetValues(i, shopId, id);
        idSklepow_[static_cast<std::size_t>(i)] = shopId;
        idWierszy_[static_cast<std::size_t>(i)] = id;
        if (shopId >= 0) bezSklepow_ = false;
    }
    liczba_ = set.GetCount();
}

void TORXWykLadWTle_IdentyfikatoryPosortowane::UstawZId(const TMacSetOfIntegers& set) {
    Wyczysc();
    Zarezerwuj(set.GetCount());
    for (int i = 0; i < set.GetCount(); ++i) {
        idSklepow_[static_cast<std::size_t>(i)] = -1;
        idWierszy_[static_cast<std::size_t>(i)] = set.GetValues(i);
    }
    liczba_ = set.GetCount();
}

bool TORXWykLadWTle_IdentyfikatoryPosortowane::Zawiera(int shopId, int id) const {
    int low = 0;
    int high = liczba_ - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const auto here = std::make_pair(idSklepow_[static_cast<std::size_t>(mid)], idWierszy_[static_cast<std::size_t>(mid)]);
        const auto wanted = std::make_pair(shopId, id);
        if (here == wanted) return true;
        if (here < wanted)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return false;
}

bool TORXWykLadWTle_IdentyfikatoryPosortowane::WarunekIdBezSklepu(QString& sql, const QString& idField) const {
    TMacSetOfIntegers ids;
    for (int i = 0; i < liczba_; ++i)
        if (idSklepow_[static_cast<std::size_t>(i)] < 0) ids.Add(idWierszy_[static_cast<std::size_t>(i)]);
    if (ids.GetIsEmpty()) {
        sql += "and   " + idField + " = -1" + kNewLine;
        return false;
    }
    sql += "and   " + ZbudujWarunekIn(idField, ids, 6, kValuesPerLine, kValuesPerList, kValuesPerList) + kNewLine;
    return true;
}

bool TORXWykLadWTle_IdentyfikatoryPosortowane::WarunekParWgSklepow(QString& sql, const QString& shopField,
                                                                  const QString& idField) const {
    TMacSetOfIntegers shops;
    for (int i = 0; i < liczba_; ++i)
        if (idSklepow_[static_cast<std::size_t>(i)] >= 0) shops.Add(idSklepow_[static_cast<std::size_t>(i)]);
    if (shops.GetIsEmpty()) {
        sql += "and   " + shopField + " = -1" + " and   " + idField + " = -1" + kNewLine;
        return false;
    }
    for (int s = 0; s < shops.GetCount(); ++s) {
        const int shopId = shops.GetValues(s);
        TMacSetOfIntegers ids;
        for (int i = 0; i < liczba_; ++i)
            if (idSklepow_[static_cast<std::size_t>(i)] == shopId) ids.Add(idWierszy_[static_cast<std::size_t>(i)]);
        sql += (s == 0) ? QStringLiteral("and   (") : " or" + kNewLine + "       ";
        sql += "(" + shopField + " = " + QString::number(shopId) + " and" + kNewLine + QString(8, ' ') +
               ZbudujWarunekIn(idField, ids, 8, kValuesPerLine, kValuesPerList, kValuesPerList) + ")";
    }
    sql += ")" + kNewLine;
    return true;
}

TORXWykLadWTle_LiczbyPosortowane::TORXWykLadWTle_LiczbyPosortowane(int step) : krok_(std::max(step, 1)) {}

void TORXWykLadWTle_LiczbyPosortowane::Kopiuj(const TORXWykLadWTle_LiczbyPosortowane& other) {
    pojemnosc_ = other.pojemnosc_;
    liczba_ = other.liczba_;
    liczby_ = other.liczby_;
}

void TORXWykLadWTle_LiczbyPosortowane::Dodaj(int n) {
    if (Zawiera(n)) return;
    // The array always keeps a free place after an insertion.
    while (liczba_ + 1 >= pojemnosc_) pojemnosc_ += krok_;
    liczby_.resize(static_cast<std::size_t>(pojemnosc_), 0);
    const auto end = liczby_.begin() + liczba_;
    const auto place = std::lower_bound(liczby_.begin(), end, n);
    std::move_backward(place, end, end + 1);
    *place = n;
    ++liczba_;
}

bool TORXWykLadWTle_LiczbyPosortowane::Zawiera(int n) const {
    return std::binary_search(liczby_.begin(), liczby_.begin() + liczba_, n);
}

int TORXWykLadWTle_LiczbyPosortowane::Pobierz(int i) const {
    return (i >= 0 && i < liczba_) ? liczby_[static_cast<std::size_t>(i)] : 0;
}

bool TORXWykLadWTle_LiczbyPosortowane::Warunek(QString& sql, const QString& field) const {
    if (liczba_ == 0) return false;
    sql += field + " in (";
    for (int i = 0; i < liczba_; ++i) {
        if (i == 0)
            sql += kNewLine + " ";
        else
            sql += (i % kValuesPerLine == 0) ? "," + kNewLine + " " : QStringLiteral(", ");
        sql += QString::number(liczby_[static_cast<std::size_t>(i)]);
    }
    sql += ")" + kNewLine;
    return true;
}

void TORXWykLadWTle_LiczbyPosortowane::DoZbioru(TMacSetOfIntegers& set) const {
    set.Clear();
    for (int i = 0; i < liczba_; ++i) set.Add(liczby_[static_cast<std::size_t>(i)]);
}
