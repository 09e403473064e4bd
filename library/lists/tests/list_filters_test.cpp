// library/lists/tests/list_filters_test.cpp
#include "library/base/settings_root.h"
#include "library/lists/list_filters.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"

#include <QKeySequence>
#include <gtest/gtest.h>

namespace {

// A filter with a number, a name and one value of its own, saved under its key.
class NumberedFilter : public TORXWykLadWTle_Filtr {
public:
    NumberedFilter(int number, QString name, bool byDefault, const QString& shortcut = {}, bool multiple = false)
        : TORXWykLadWTle_Filtr(byDefault, shortcut), number_(number), name_(std::move(name)), multiple_(multiple) {}

    QString PobierzNazwe() const override { return name_; }
    int PobierzIdFiltra() const override { return number_; }
    QString PobierzOpis() const override { return "Filtr " + name_; }
    QWidget* UtworzRamke(QWidget*) override { return nullptr; }
    std::unique_ptr<TORXWykLadWTle_Filtr> Klonuj() const override {
        return std::make_unique<NumberedFilter>(number_, name_, Domyslny, QString(), multiple_);
    }
    bool Przypisz(const TORXWykLadWTle_Filtr& other) override {
        if (!TORXWykLadWTle_Filtr::Przypisz(other)) return false;
        value = static_cast<const NumberedFilter&>(other).value;
        return true;
    }
    bool CzyWielokrotny() const override { return multiple_; }
    void ZapiszUstawienia(const QString& path) const override {
        TMRegistry registry;
        registry.OpenKey(path, true);
        registry.WriteString("Value", value);
    }
    void WczytajUstawienia(const QString& path) override {
        TMRegistry registry;
        if (registry.OpenKeyReadOnly(path) && registry.ValueExists("Value")) value = registry.ReadString("Value");
    }

    QString value;

private:
    int number_;
    QString name_;
    bool multiple_;
};

int key(const char* text) { return QKeySequence(QString::fromLatin1(text))[0].toCombined(); }

QStringList names(const TORXWykLadWTle_ListaFiltrow& list) {
    QStringList out;
    for (int i = 0; i < list.PobierzLiczbe(); ++i) {
        const auto* f = list.PobierzPozycje(i);
        out << f->PobierzNazwe() + (f->Skrot ? "@" + QKeySequence(f->Skrot).toString() : QString());
    }
    return out;
}

// The filters a list offers: two text filters may stand together, the others once.
void offer(TORXWykLadWTle_ListaFiltrow& list) {
    list.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "Ctrl+F1", true));
    list.Dodaj(std::make_unique<NumberedFilter>(9998, "Zakres", false, "Ctrl+F2"));
    list.Dodaj(std::make_unique<NumberedFilter>(10001, "Data", true, "F5"));
}

const QString kKey = "WykLadWTle\\Probka";

class FilterList : public testing::Test {
protected:
    TemporaryConfigFolders folders;
};

}  // namespace

TEST(FilterShortcut, TextsThatNameNoKeyGiveNone) {
    EXPECT_EQ(NumberedFilter(1, "A", true, "Ctrl+F5").Skrot, key("Ctrl+F5"));
    EXPECT_EQ(NumberedFilter(1, "A", true, "Zupa+Krem").Skrot, 0);
    EXPECT_EQ(NumberedFilter(1, "A", true, "").Skrot, 0);
}

TEST(FilterButton, DefaultsComeFromTheCaptionAndTheFirstButtonCarriesTheShortcut) {
    NumberedFilter filter(1, "A", true, "F9");
    TORXOpisPrzyciskuFiltra first;
    EXPECT_FALSE(filter.OpisPrzycisku(0, first));
    EXPECT_EQ(first.Skrot, key("F9"));
    EXPECT_EQ(first.Etykieta, "Filtr A");
    EXPECT_EQ(first.Podpowiedz, "Filtr A");
    EXPECT_TRUE(first.Zamykalny);
    EXPECT_FALSE(first.Edytowalny);
    TORXOpisPrzyciskuFiltra second;
    filter.OpisPrzycisku(1, second);
    EXPECT_EQ(second.PodId, 1);
    EXPECT_EQ(second.Skrot, 0);
}

TEST(FilterListOrder, ATakenShortcutIsClearedOnTheNewFilterOnly) {
    TORXWykLadWTle_ListaFiltrow list;
    list.Dodaj(std::make_unique<NumberedFilter>(1, "A", true, "F5"));
    list.Dodaj(std::make_unique<NumberedFilter>(2, "B", true, "F5"));
    EXPECT_EQ(names(list), (QStringList{"A@F5", "B"}));
    EXPECT_TRUE(list.CzySkrotZajety(key("F5"), 1));
    EXPECT_FALSE(list.CzySkrotZajety(key("F5"), 0));
    EXPECT_FALSE(list.CzySkrotZajety(0, -1));
}

TEST(FilterListOrder, MovingPastEitherEndChangesNothing) {
    TORXWykLadWTle_ListaFiltrow list;
    offer(list);
    EXPECT_FALSE(list.Przesun(0, false));
    EXPECT_FALSE(list.Przesun(2, true));
    EXPECT_FALSE(list.Przesun(7, true));
    EXPECT_EQ(names(list), (QStringList{"Kontekst@Ctrl+F1", "Zakres@Ctrl+F2", "Data@F5"}));
    EXPECT_TRUE(list.Przesun(0, true));
    EXPECT_EQ(names(list), (QStringList{"Zakres@Ctrl+F2", "Kontekst@Ctrl+F1", "Data@F5"}));
    EXPECT_EQ(list.ZnajdzPoId(9999, -5), 1);
    EXPECT_EQ(list.ZnajdzPoNazwie("data", 0), 2);
    EXPECT_EQ(list.ZnajdzPoNazwie("Data", 3), -1);
}

TEST(FilterListOrder, MatchingOnlyDefaultsLeavesOutAndRemovesTheOthers) {
    TORXWykLadWTle_ListaFiltrow offered;
    offer(offered);
    TORXWykLadWTle_ListaFiltrow list;
    list.Dodaj(std::make_unique<NumberedFilter>(9998, "Zakres", false));
    list.Dodaj(std::make_unique<NumberedFilter>(10001, "Data", true));
    static_cast<NumberedFilter*>(offered.PobierzPozycje(2))->value = "dziś";
    list.Uzgodnij(offered, true, nullptr, true);
    EXPECT_EQ(names(list), (QStringList{"Kontekst@Ctrl+F1", "Data@F5"}));
    EXPECT_EQ(static_cast<NumberedFilter*>(list.PobierzPozycje(1))->value, "dziś");
}

TEST(FilterListOrder, MatchingPairsFiltersOfOneNumberInOrder) {
    TORXWykLadWTle_ListaFiltrow source;
    source.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "", true));
    source.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "", true));
    static_cast<NumberedFilter*>(source.PobierzPozycje(0))->value = "pierwszy";
    static_cast<NumberedFilter*>(source.PobierzPozycje(1))->value = "drugi";
    TORXWykLadWTle_ListaFiltrow list;
    list.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "", true));
    TORXWykLadWTle_Filtr* kept = list.PobierzPozycje(0);
    list.Uzgodnij(source, true, nullptr, false);
    ASSERT_EQ(list.PobierzLiczbe(), 2);
    EXPECT_EQ(list.PobierzPozycje(0), kept);
    EXPECT_EQ(static_cast<NumberedFilter*>(list.PobierzPozycje(0))->value, "pierwszy");
    EXPECT_EQ(static_cast<NumberedFilter*>(list.PobierzPozycje(1))->value, "drugi");
}

TEST_F(FilterList, SavesNamesShortcutsAndTwoTextFiltersUnderTheirOccurrence) {
    TORXWykLadWTle_ListaFiltrow list;
    list.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "Ctrl+F1", true));
    list.Dodaj(std::make_unique<NumberedFilter>(10001, "Data", true));
    list.Dodaj(std::make_unique<NumberedFilter>(9999, "Kontekst", true, "", true));
    static_cast<NumberedFilter*>(list.PobierzPozycje(0))->value = "abc";
    static_cast<NumberedFilter*>(list.PobierzPozycje(2))->value = "xyz";
    list.ZapiszUstawieniaFiltrow(kKey, -1);

    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(OrxSettingsKey(kKey + "\\Filters")));
    EXPECT_EQ(registry.ReadInteger("FilterCount"), 3);
    EXPECT_EQ(registry.ReadString("Filter2"), "Kontekst");
    EXPECT_EQ(registry.ReadInteger("Shortcut0"), key("Ctrl+F1"));
    EXPECT_FALSE(registry.ValueExists("Shortcut1"));
    EXPECT_FALSE(registry.ValueExists("Filter3"));
    ASSERT_TRUE(registry.OpenKeyReadOnly(OrxSettingsKey(kKey + "\\Filters\\Kontekst\\N1")));
    EXPECT_EQ(registry.ReadString("Value"), "xyz");

    // The second text filter saved alone still goes to its own occurrence.
    static_cast<NumberedFilter*>(list.PobierzPozycje(2))->value = "nowy";
    list.ZapiszUstawieniaFiltrow(kKey, 2);
    ASSERT_TRUE(registry.OpenKeyReadOnly(OrxSettingsKey(kKey + "\\Filters\\Kontekst\\N1")));
    EXPECT_EQ(registry.ReadString("Value"), "nowy");
    ASSERT_TRUE(registry.OpenKeyReadOnly(OrxSettingsKey(kKey + "\\Filters\\Kontekst\\N0")));
    EXPECT_EQ(registry.ReadString("Value"), "abc");
}

TEST_F(FilterList, ReadsBackSkippingUnknownNamesAndSecondSingleFilters) {
    {
        TMRegistry registry;
        registry.OpenKey(OrxSettingsKey(kKey + "\\Filters"), true);
        registry.WriteInteger("FilterCount", 5);
        registry.WriteString("Filter0", "Data");
        registry.WriteInteger("Shortcut0", key("F5"));
        registry.WriteString("Filter1", "Usuniety");
        registry.WriteString("Filter2", "Data");
        registry.WriteString("Filter3", "Kontekst");
        registry.WriteInteger("Shortcut3", key("F5"));  // taken by Data: the copy stays without one
        registry.WriteString("Filter4", "Kontekst");
        registry.WriteString("Shortcut4", "F6");  // not an integer: ignored
        registry.OpenKey(OrxSettingsKey(kKey + "\\Filters\\Kontekst\\N1"), true);
        registry.WriteString("Value", "drugi");
    }
    TORXWykLadWTle_ListaFiltrow offered;
    offer(offered);
    TORXWykLadWTle_ListaFiltrow list;
    list.WczytajUstawieniaFiltrow(offered, kKey, -1);
    EXPECT_EQ(names(list), (QStringList{"Data@F5", "Kontekst", "Kontekst"}));
    EXPECT_EQ(static_cast<NumberedFilter*>(list.PobierzPozycje(2))->value, "drugi");
}

struct BadStore {
    const char* what;
    std::function<void(TMRegistry&)> write;
    QStringList expected;
};


TEST_F(FilterList, BadValuesAreIgnoredAndMoreThanAHundredReadAsAHundred) {
    const std::vector<BadStore> cases = {
        {"count as text keeps the filters", [](TMRegistry& r) { r.WriteString("FilterCount", "2"); },
         {"Kontekst@Ctrl+F1", "Zakres@Ctrl+F2", "Data@F5"}},
        {"name as integer is skipped",
         [](TMRegistry& r) {
             r.WriteInteger("FilterCount", 2);
             r.WriteInteger("Filter0", 7);
             r.WriteString("Filter1", "Zakres");
         },
         {"Zakres"}},
        {"negative count keeps the filters", [](TMRegistry& r) { r.WriteInteger("FilterCount", -3); },
         {"Kontekst@Ctrl+F1", "Zakres@Ctrl+F2", "Data@F5"}},
    };
    for (const BadStore& c : cases) {
        TMRegistry registry;
        registry.DeleteKey(OrxSettingsKey(kKey));
        registry.OpenKey(OrxSettingsKey(kKey + "\\Filters"), true);
        c.write(registry);
        TORXWykLadWTle_ListaFiltrow offered;
        offer(offered);
        TORXWykLadWTle_ListaFiltrow list;
        offer(list);
        list.WczytajUstawieniaFiltrow(offered, kKey, -1);
        EXPECT_EQ(names(list), c.expected) << c.what;
    }

    TMRegistry registry;
    registry.DeleteKey(OrxSettingsKey(kKey));
    registry.OpenKey(OrxSettingsKey(kKey + "\\Filters"), true);
    registry.WriteInteger("FilterCount", 150);
    for (int i = 0; i < 150; ++i) registry.WriteString("Filter" + QString::number(i), "Kontekst");
    TORXWykLadWTle_ListaFiltrow offered;
    offer(offered);
    TORXWykLadWTle_ListaFiltrow list;
    list.WczytajUstawieniaFiltrow(offered, kKey, -1);
    EXPECT_EQ(list.PobierzLiczbe(), 100);
}
