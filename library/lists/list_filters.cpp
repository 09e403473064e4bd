// library/lists/list_filters.cpp
#include "library/lists/list_filters.h"
#include "library/base/settings_root.h"
#include "platform/system/registry.h"

#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <utility>

// ---- filter

TORXWykLadWTle_Filtr::TORXWykLadWTle_Filtr(bool shownByDefault, const QString& shortcutText)
    : Domyslny(shownByDefault) {
    UstawSkrot(shortcutText);
}

TORXWykLadWTle_Filtr::~TORXWykLadWTle_Filtr() { ZwolnijRamke(); }

bool TORXWykLadWTle_Filtr::Przypisz(const TORXWykLadWTle_Filtr& other) {
    return other.PobierzIdFiltra() == PobierzIdFiltra();
}

bool TORXWykLadWTle_Filtr::OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const {
    opis.PodId = n;
    opis.Skrot = n == 0 ? Skrot : 0;
    opis.Obrazek.clear();
    opis.Etykieta = PobierzOpis();
    opis.Podpowiedz = opis.Etykieta;
    opis.Tekst.clear();
    opis.Zamykalny = true;
    opis.Edytowalny = false;
    return false;
}

void TORXWykLadWTle_Filtr::UstawSkrot(const QString& text) {
    Skrot = 0;
    if (text.trimmed().isEmpty()) return;
    const QKeySequence sequence(text, QKeySequence::PortableText);
    if (sequence.count() != 1) return;
    const QKeyCombination key = sequence[0];
    if (key.key() == Qt::Key_unknown || key.key() == 0) return;
    Skrot = key.toCombined();
}

void TORXWykLadWTle_Filtr::UtworzRamkeFiltra(QWidget* dialog) {
    ZwolnijRamke();
    Ramka = UtworzRamke(dialog);
}

void TORXWykLadWTle_Filtr::ZwolnijRamke() {
    delete Ramka;
    Ramka = nullptr;
}

// ---- filter list

TORXWykLadWTle_ListaFiltrow::~TORXWykLadWTle_ListaFiltrow() { Wyczysc(); }

TORXWykLadWTle_Filtr* TORXWykLadWTle_ListaFiltrow::PobierzPozycje(int i) const {
    return i >= 0 && i < PobierzLiczbe() ? filtry_[static_cast<std::size_t>(i)].get() : nullptr;
}

void TORXWykLadWTle_ListaFiltrow::Usun(int i) {
    if (i < 0 || i >= PobierzLiczbe()) return;
    filtry_.erase(filtry_.begin() + i);
}

void TORXWykLadWTle_ListaFiltrow::Wyczysc() {
    while (!filtry_.empty()) filtry_.pop_back();
}

bool TORXWykLadWTle_ListaFiltrow::CzySkrotZajety(int shortcut, int exceptPosition) const {
    if (shortcut == 0) return false;
    for (int i = 0; i < PobierzLiczbe(); ++i)
        if (i != exceptPosition && filtry_[static_cast<std::size_t>(i)]->Skrot == shortcut) return true;
    return false;
}

int TORXWykLadWTle_ListaFiltrow::Dodaj(std::unique_ptr<TORXWykLadWTle_Filtr> filter) {
    if (CzySkrotZajety(filter->Skrot, -1)) filter->Skrot = 0;
    filtry_.push_back(std::move(filter));
    return PobierzLiczbe() - 1;
}

int TORXWykLadWTle_ListaFiltrow::DodajKopie(const TORXWykLadWTle_Filtr& filter) {
    auto copy = filter.Klonuj();
    copy->Skrot = CzySkrotZajety(filter.Skrot, -1) ? 0 : filter.Skrot;
    filtry_.push_back(std::move(copy));
    return PobierzLiczbe() - 1;
}

int TORXWykLadWTle_ListaFiltrow::ZnajdzPoNazwie(const QString& name, int from) const {
    for (int i = std::max(from, 0); i < PobierzLiczbe(); ++i)
        if (filtry_[static_cast<std::size_t>(i)]->PobierzNazwe().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TORXWykLadWTle_ListaFiltrow::ZnajdzPoId(int number, int from) const {
    for (int i = std::max(from, 0); i < PobierzLiczbe(); ++i)
        if (filtry_[static_cast<std::size_t>(i)]->PobierzIdFiltra() == number) return i;
    return -1;
}

bool TORXWykLadWTle_ListaFiltrow::Przesun(int position, bool down) {
    if (position < 0 || position >= PobierzLiczbe()) return false;
    const int other = down ? position + 1 : position - 1;
    if (other < 0 || other >= PobierzLiczbe()) return false;
    std::swap(filtry_[static_cast<std::size_t>(position)], filtry_[static_cast<std::size_t>(other)]);
    return true;
}

// Filters are matched by number, in order: the n-th filter of a number in the source meets the n-th filter of that
// number here, so two text filters keep their own settings.
void TORXWykLadWTle_ListaFiltrow::Uzgodnij(const TORXWykLadWTle_ListaFiltrow& source, bool assign,
                                          const TORXWykLadWTle_ListaFiltrow* allowed, bool onlyDefault) {
    for (auto& filter : filtry_) filter->Skrot = 0;
    int i = 0;
    for (const auto& model : source.filtry_) {
        if (onlyDefault && !model->Domyslny) continue;
        if (allowed && allowed->ZnajdzPoId(model->PobierzIdFiltra()) < 0) continue;
        int found = ZnajdzPoId(model->PobierzIdFiltra(), i);
        if (found >= 0) {
            filtry_[static_cast<std::size_t>(found)]->Skrot = CzySkrotZajety(model->Skrot, found) ? 0 : model->Skrot;
        } else {
            found = DodajKopie(*model);
        }
        while (found > i) {
            Przesun(found, false);
            --found;
        }
        if (assign) filtry_[static_cast<std::size_t>(i)]->Przypisz(*model);
        ++i;
    }
    while (PobierzLiczbe() > i) Usun(PobierzLiczbe() - 1);
}

QString TORXWykLadWTle_ListaFiltrow::SciezkaListy(const QString& key) { return OrxSettingsKey(key + "\\Filters"); }

QString TORXWykLadWTle_ListaFiltrow::SciezkaFiltra(const QString& key, const QString& name, int occurrence) {
    return SciezkaListy(key) + "\\" + name + "\\N" + QString::number(occurrence);
}

int TORXWykLadWTle_ListaFiltrow::wystapienie(int position) const {
    const int number = filtry_[static_cast<std::size_t>(position)]->PobierzIdFiltra();
    int k = 0;
    for (int i = 0; i < position; ++i)
        if (filtry_[static_cast<std::size_t>(i)]->PobierzIdFiltra() == number) ++k;
    return k;
}

void TORXWykLadWTle_ListaFiltrow::ZapiszUstawieniaFiltrow(const QString& key, int position) const {
    if (position == -1) {
        TMRegistry registry;
        registry.OpenKey(SciezkaListy(key), true);
        registry.DeleteValue("FilterCount");
        registry.WriteInteger("FilterCount", PobierzLiczbe());
        for (int i = 0; i < kMaksLiczbaZapisanych; ++i) {
            const QString n = QString::number(i);
            registry.DeleteValue("Filter" + n);
            if (i < PobierzLiczbe()) registry.WriteString("Filter" + n, filtry_[static_cast<std::size_t>(i)]->PobierzNazwe());
            registry.DeleteValue("Shortcut" + n);
            if (i < PobierzLiczbe() && filtry_[static_cast<std::size_t>(i)]->Skrot != 0)
                registry.WriteInteger("Shortcut" + n, filtry_[static_cast<std::size_t>(i)]->Skrot);
        }
    }
    for (int i = 0; i < PobierzLiczbe(); ++i) {
        if (position != -1 && i != position) continue;
        const auto& filter = filtry_[static_cast<std::size_t>(i)];
        filter->ZapiszUstawienia(SciezkaFiltra(key, filter->PobierzNazwe(), wystapienie(i)));
    }
}

void TORXWykLadWTle_ListaFiltrow::WczytajUstawieniaFiltrow(const TORXWykLadWTle_ListaFiltrow& available,
                                                          const QString& key, int position) {
    if (position == -1) {
        TMRegistry registry;
        if (registry.OpenKeyReadOnly(SciezkaListy(key)) &&
            registry.GetDataType("FilterCount") == TRegDataType::rdInteger) {
            const int n = std::min(registry.ReadInteger("FilterCount"), kMaksLiczbaZapisanych);
            if (n >= 0) {
                Wyczysc();
                for (int i = 0; i < n; ++i) {
                    const QString number = QString::number(i);
                    const TRegDataType type = registry.GetDataType("Filter" + number);
                    if (type != TRegDataType::rdString && type != TRegDataType::rdExpandString) continue;
                    const int model = available.ZnajdzPoNazwie(registry.ReadString("Filter" + number));
                    if (model < 0) continue;
                    const TORXWykLadWTle_Filtr& source = *available.filtry_[static_cast<std::size_t>(model)];
                    if (!source.CzyWielokrotny() && ZnajdzPoId(source.PobierzIdFiltra()) >= 0) continue;
                    const int added = DodajKopie(source);
                    TORXWykLadWTle_Filtr& copy = *filtry_[static_cast<std::size_t>(added)];
                    copy.Przypisz(source);
                    copy.Skrot = 0;
                    if (registry.GetDataType("Shortcut" + number) == TRegDataType::rdInteger) {
                        const int shortcut = registry.ReadInteger("Shortcut" + number);
                        if (!CzySkrotZajety(shortcut, added)) copy.Skrot = shortcut;
                    }
                }
            }
        }
    }
    for (int i = 0; i < PobierzLiczbe(); ++i) {
        if (position != -1 && i != position) continue;
        auto& filter = filtry_[static_cast<std::size_t>(i)];
        filter->WczytajUstawienia(SciezkaFiltra(key, filter->PobierzNazwe(), wystapienie(i)));
    }
}
