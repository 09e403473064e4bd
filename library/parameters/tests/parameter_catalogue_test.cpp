// library/parameters/tests/parameter_catalogue_test.cpp
#include "library/parameters/catalogue/catalogue_groups.h"
#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/catalogue/catalogue_localisation.h"
#include "library/parameters/catalogue/parameter_catalogue.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using G = TCatalogueGroupId;
using E = TCatalogueEditor;
using H = TCfgHandlerId;

QString U(const char* text) { return QString::fromUtf8(text); }

int CountItems(const std::function<bool(const TCatalogueItem&)>& test) {
    const auto items = CatalogueItems();
    return static_cast<int>(std::count_if(items.begin(), items.end(), test));
}

int CountItems(G group, const std::function<bool(const TCatalogueItem&)>& test) {
    const auto items = CatalogueItems(group);
    return static_cast<int>(std::count_if(items.begin(), items.end(), test));
}

bool IsDrop(const TCatalogueItem& item) { return item.editor == E::Drop || item.editor == E::DropEditable; }
bool HasKey(const TCatalogueItem& item) { return item.keys.title || item.keys.dropList || item.keys.value; }

// The numbers of a group as ranges: "407-523,586".
QString NumberRanges(G group) {
    QStringList ranges;
    int first = -1, last = -2;
    auto flush = [&] {
        if (first < 0) return;
        ranges << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
    };
    for (int number = kFirstParameterNumber; number <= kLastParameterNumber; ++number) {
        const TParameterNumber* entry = FindParameterNumber(number);
        if (entry == nullptr || entry->group != group) continue;
        if (number != last + 1) {
            flush();
            first = number;
        }
        last = number;
    }
    flush();
    return ranges.join(QLatin1Char(','));
}

const TCatalogueItem& Item(G group, const char* name) {
    const TCatalogueItem* item = FindCatalogueItem(group, QLatin1String(name));
    if (item == nullptr) throw EMException(QStringLiteral("no catalogue item %1").arg(QLatin1String(name)));
    return *item;
}

// --- Groups ------------------------------------------------------------------------------------------------------

struct GroupCase {
    G id;
    const char* component;
    const char* konfigGroup;
    const char* abbreviation;
    int items;
    int titleKeys, dropListKeys, valueKeys;
    int itemsWithoutKey;
    int listsWithoutKey;  // drop lists that have texts in the form but no drop-list key
    int numbers;          // entries of the number table, numbers without an item included
    const char* numberRanges;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.component; }

class CatalogueGroupShape : public testing::TestWithParam<GroupCase> {};

TEST_P(CatalogueGroupShape, HasItsItemsKeysAndNumbers) {
    const GroupCase& c = GetParam();
    const TCatalogueGroup& group = CatalogueGroup(c.id);
    EXPECT_STREQ(group.component, c.component);
    EXPECT_STREQ(group.konfigGroup, c.konfigGroup);
    EXPECT_STREQ(group.keyAbbreviation, c.abbreviation);
    EXPECT_EQ(FindCatalogueGroup(QString::fromLatin1(c.component).toLower()), &group);
    EXPECT_EQ(group.itemCount, c.items);
    EXPECT_EQ(static_cast<int>(CatalogueItems(c.id).size()), c.items);
    EXPECT_EQ(CountItems(c.id, [&](const TCatalogueItem& i) { return i.group == c.id; }), c.items);
    EXPECT_EQ(CountItems(c.id, [](const TCatalogueItem& i) { return i.keys.title != nullptr; }), c.titleKeys);
    EXPECT_EQ(CountItems(c.id, [](const TCatalogueItem& i) { return i.keys.dropList != nullptr; }), c.dropListKeys);
    EXPECT_EQ(CountItems(c.id, [](const TCatalogueItem& i) { return i.keys.value != nullptr; }), c.valueKeys);
    EXPECT_EQ(CountItems(c.id, [](const TCatalogueItem& i) { return !HasKey(i); }), c.itemsWithoutKey);
    EXPECT_EQ(CountItems(c.id, [](const TCatalogueItem& i) { return *i.dropList && !i.keys.dropList; }),
              c.listsWithoutKey);
    int numbers = 0;
    for (int n = kFirstParameterNumber; n <= kLastParameterNumber; ++n) {
        const TParameterNumber* entry = FindParameterNumber(n);
        numbers += entry && entry->group == c.id;
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(NumberRanges(c.id), QLatin1String(c.numberRanges));
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueGroupShape, testing::Values(
    GroupCase{G::Wykazy, "CfgWykazy", "Wykazy", "Wykaz", 97, 94, 61, 0, 3, 2, 97, "0-96"},
    GroupCase{G::Zakupy, "CfgZakupy", "Zakupy", "Zakup", 105, 96, 93, 0, 9, 9, 105, "97-201"},
    GroupCase{G::Sprzedaz, "CfgSprzedaz", "Sprzedaz", "Sprze", 128, 113, 101, 0, 15, 15, 129, "202-330"},
    GroupCase{G::Firma, "CfgFirma", "Firma", "Firma", 31, 26, 1, 5, 5, 2, 31, "376-406"},
    GroupCase{G::Inne, "CfgInne", "Inne", "Inne", 160, 138, 122, 0, 22, 21, 161, "524-585,587-685"},
    GroupCase{G::Ksiegowosc, "CfgKsiegowosc", "Ksiegowosc", "Ksieg", 3, 3, 1, 0, 0, 0, 3, "759-761"},
    GroupCase{G::Centrala, "CfgCentrala", "Centrala", "Centr", 116, 114, 101, 0, 2, 2, 118, "407-523,586"},
    GroupCase{G::VeduVazi, "CfgVeduVazi", "Sprzedaz", "DrukF", 45, 40, 37, 0, 5, 5, 45, "331-375"},
    GroupCase{G::Urzadzenia, "CfgUrzadzenia", "Kasy", "Urzad", 10, 10, 4, 0, 0, 0, 10, "710-713,716-721"},
    GroupCase{G::Partie, "CfgPartie", "Inne", "Parti", 24, 24, 19, 0, 0, 0, 24, "686-709"},
    GroupCase{G::Produkcja, "CfgProdukcja", "Produkcja", "Produ", 12, 12, 10, 0, 0, 0, 12, "722-733"},
    GroupCase{G::NaprStanCenMag, "CfgNaprStanCenMag", "Inne", "NaprS", 25, 25, 21, 0, 0, 0, 25, "734-758"}));

TEST(ParameterCatalogue, GroupsFollowTheModulesDeclarationOrder) {
    QStringList components;
    for (const TCatalogueGroup& group : CatalogueGroups()) components << QLatin1String(group.component);
    EXPECT_EQ(components.join(QLatin1Char(' ')),
              QLatin1String("CfgWykazy CfgZakupy CfgSprzedaz CfgFirma CfgInne CfgKsiegowosc CfgCentrala CfgVeduVazi "
                            "CfgUrzadzenia CfgPartie CfgProdukcja CfgNaprStanCenMag"));
    EXPECT_EQ(CatalogueItems().size(), 756u);
    EXPECT_EQ(FindCatalogueGroup(QStringLiteral("CfgReplKth")), nullptr);  // built at run time, not catalogued
}

TEST(ParameterCatalogue, ItemNamesAreUniqueInTheWholeCatalogue) {
    std::set<QString> names;
    for (const TCatalogueItem& item : CatalogueItems()) EXPECT_TRUE(names.insert(U(item.name).toLower()).second) << item.name;
}

// --- Editors -----------------------------------------------------------------------------------------------------

struct EditorCase {
    E editor;
    int items;
    TMEditStyle style;
    bool allowEdit;
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << static_cast<int>(c.editor); }

class CatalogueEditorKinds : public testing::TestWithParam<EditorCase> {};

TEST_P(CatalogueEditorKinds, CountAndMapToEditStyle) {
    const EditorCase& c = GetParam();
    EXPECT_EQ(CountItems([&](const TCatalogueItem& i) { return i.editor == c.editor; }), c.items);
    EXPECT_EQ(EditStyleOf(c.editor), c.style);
    EXPECT_EQ(AllowEditOf(c.editor), c.allowEdit);
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueEditorKinds, testing::Values(
    EditorCase{E::Drop, 617, mesDrop, false}, EditorCase{E::DropEditable, 14, mesDrop, true},
    EditorCase{E::UpDown, 42, mesUpDown, true}, EditorCase{E::Button, 19, mesButton, false},
    EditorCase{E::ButtonEditable, 1, mesButton, true}, EditorCase{E::Calendar, 5, mesCalendar, false},
    EditorCase{E::CalendarEditable, 4, mesCalendar, true}, EditorCase{E::Text, 54, mesText, true}));

TEST(ParameterCatalogue, StoredPropertiesHaveTheFormsCounts) {
    EXPECT_EQ(CountItems(IsDrop), 631);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return !AllowEditOf(i.editor); }), 641);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return !*i.value; }), 56);
    // Every item with list texts is a drop list; four drop lists get their texts only when they open.
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return *i.dropList && !IsDrop(i); }), 0);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return IsDrop(i) && !*i.dropList; }), 4);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return !*i.dropList; }), 129);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return i.handlers.prepareDropList != H::None; }), 5);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) {
                  return IsDrop(i) && !*i.dropList && i.handlers.prepareDropList == H::None;
              }),
              0);
    std::multiset<int> limits, rows;
    for (const TCatalogueItem& item : CatalogueItems()) {
        if (item.editLimit) limits.insert(item.editLimit);
        if (item.dropDownRows) rows.insert(item.dropDownRows);
    }
    EXPECT_EQ(limits, (std::multiset<int>{2, 2, 3, 3, 3, 3, 3, 4, 4, 5, 10}));
    EXPECT_EQ(rows, (std::multiset<int>{3, 8}));
}

struct HalfCase {
    G group;
    int from, to;  // item positions in form order
    int drop, dropEditable, button, upDown, calendar, text;
};

void PrintTo(const HalfCase& c, std::ostream* os) { *os << CatalogueGroup(c.group).component << ' ' << c.from; }

class CatalogueGroupHalves : public testing::TestWithParam<HalfCase> {};

TEST_P(CatalogueGroupHalves, HaveTheirEditorKinds) {
    const HalfCase& c = GetParam();
    std::map<E, int> kinds;
    for (const TCatalogueItem& item : CatalogueItems(c.group).subspan(c.from, c.to - c.from + 1)) ++kinds[item.editor];
    EXPECT_EQ(kinds[E::Drop] + kinds[E::DropEditable], c.drop);
    EXPECT_EQ(kinds[E::DropEditable], c.dropEditable);
    EXPECT_EQ(kinds[E::Button] + kinds[E::ButtonEditable], c.button);
    EXPECT_EQ(kinds[E::UpDown], c.upDown);
    EXPECT_EQ(kinds[E::Calendar] + kinds[E::CalendarEditable], c.calendar);
    EXPECT_EQ(kinds[E::Text], c.text);
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueGroupHalves, testing::Values(
    HalfCase{G::Inne, 0, 79, 73, 5, 3, 3, 1, 0}, HalfCase{G::Inne, 80, 159, 72, 1, 3, 2, 1, 2},
    HalfCase{G::Centrala, 0, 115, 103, 1, 1, 6, 2, 4}));

// --- Form order and numbers --------------------------------------------------------------------------------------

struct OrderCase {
    G group;
    int position;
    int number;
    const char* name;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class CatalogueFormOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CatalogueFormOrder, KeepsTheEditorsOrderNotTheNumbers) {
    const OrderCase& c = GetParam();
    const TCatalogueItem& item = CatalogueItems(c.group)[c.position];
    EXPECT_STREQ(item.name, c.name);
    EXPECT_EQ(item.number, c.number);
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueFormOrder, testing::Values(
    OrderCase{G::Wykazy, 22, 84, "PierwszyKodWazony"}, OrderCase{G::Wykazy, 23, 85, "OstatniKodWazony"},
    OrderCase{G::Wykazy, 96, 96, "WyroznijStatusVatKoloremNaWykKo"},
    OrderCase{G::Zakupy, 0, 98, "ZakupyWprowadzaniePrzezWartosc"}, OrderCase{G::Zakupy, 3, 97, "ZakupyKwotyPrzedRabatem"},
    OrderCase{G::Sprzedaz, 15, 217, "SprzedazDoliczacDoKredytuLuzneWZki"},
    OrderCase{G::Sprzedaz, 16, 219, "SprzedazDoliczacDoKredytuLuzneProFormy"},
    OrderCase{G::Sprzedaz, 17, 218, "SprzedazDoliczacDoKredytuLuzneZamOdb"},
    OrderCase{G::Sprzedaz, 69, 262, "SprzedazKrajNaFakturachWalutowych"},
    OrderCase{G::Firma, 2, 405, "Imie"}, OrderCase{G::Inne, 3, 528, "AutoKPKWWalutoweDost"},
    OrderCase{G::Inne, 4, 527, "AutoKPKWWalutoweOdb"}, OrderCase{G::Inne, 80, 602, "PokazCenyZKartyWEdycjiPozycji"},
    OrderCase{G::Centrala, 33, 441, "UsuwanieTowaruZCKUZeStanemWSklepach"},
    OrderCase{G::Centrala, 50, 586, "CentralnaObslugaReklamacji"},
    OrderCase{G::Centrala, 55, 461, "GeneratorCentralneZamowienia"},
    OrderCase{G::VeduVazi, 6, 341, "VeduVaziKarty2011ymmkkkkrx"},
    OrderCase{G::Urzadzenia, 4, 720, "ZSKAdresBazyMSSQLKonfigKas"},
    OrderCase{G::Produkcja, 2, 732, "ProdukcjaPWAktualizujeCeneEw"},
    OrderCase{G::NaprStanCenMag, 5, 758, "UslugaNaprDniaKiedyNieMaRozliczenia"}));

TEST(ParameterNumbers, CoverZeroTo761ExceptTheTwoUnusedOnes) {
    std::vector<int> unused;
    int entries = 0;
    for (int n = kFirstParameterNumber; n <= kLastParameterNumber; ++n) {
        const TParameterNumber* entry = FindParameterNumber(n);
        if (entry == nullptr) {
            unused.push_back(n);
            continue;
        }
        ++entries;
        EXPECT_EQ(entry->number, n);
        if (entry->item) {
            EXPECT_EQ(entry->item->number, n);
        }
    }
    EXPECT_EQ(entries, 760);
    EXPECT_EQ(unused, (std::vector<int>{714, 715}));
    EXPECT_EQ(FindParameterNumber(-1), nullptr);
    EXPECT_EQ(FindParameterNumber(762), nullptr);
    for (const TCatalogueItem& item : CatalogueItems()) EXPECT_EQ(FindParameterNumber(item.number)->item, &item);
}

struct NumberCase {
    int number;
    G group;
    const char* name;
    bool hasItem;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.number; }

class ParameterNumberEntry : public testing::TestWithParam<NumberCase> {};

TEST_P(ParameterNumberEntry, NamesItsGroupAndName) {
    const NumberCase& c = GetParam();
    const TParameterNumber* entry = FindParameterNumber(c.number);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->group, c.group);
    EXPECT_STREQ(entry->name, c.name);
    EXPECT_EQ(entry->item != nullptr, c.hasItem);
    EXPECT_EQ(FindCatalogueItem(c.group, QLatin1String(c.name)) != nullptr, c.hasItem);
}

INSTANTIATE_TEST_SUITE_P(Table, ParameterNumberEntry, testing::Values(
    NumberCase{0, G::Wykazy, "CenySprzedazyBrutto", true}, NumberCase{148, G::Zakupy, "ARozbDrukZakladka", true},
    NumberCase{302, G::Sprzedaz, "SprzedazBlokadaSprzedazy", false},
    NumberCase{478, G::Centrala, "ReplikacjaCentralnychDokMW", false},
    NumberCase{479, G::Centrala, "ReplikacjaCentrMWOdDaty", false},
    NumberCase{539, G::Inne, "EksportKodowDodNaKasy", false},
    NumberCase{586, G::Centrala, "CentralnaObslugaReklamacji", true},
    NumberCase{598, G::Inne, "DataZmianyStawekVAT", true}, NumberCase{710, G::Urzadzenia, "ZSKTylkoSprawdzarki", true},
    NumberCase{761, G::Ksiegowosc, "NarzucacOkresZamknietyNaSklepy", true}));

TEST(ParameterNumbers, FourNumbersNameNoItem) {
    std::vector<int> numbers;
    for (const TNumberWithoutItem& entry : NumbersWithoutItem()) numbers.push_back(entry.number);
    EXPECT_EQ(numbers, (std::vector<int>{302, 478, 479, 539}));
}

// --- Keys --------------------------------------------------------------------------------------------------------

TEST(CatalogueKeys, Make1271DistinctKeysOfTheTwoMiddleKinds) {
    std::set<QString> keys;
    int byNumberMiddle = 0, byNameMiddle = 0;
    for (const TCatalogueItem& item : CatalogueItems()) {
        if (HasKey(item)) {
            EXPECT_NE(item.keys.title, nullptr) << item.name;  // a keyed item has a title key
        }
        for (auto property : {TCatalogueProperty::Title, TCatalogueProperty::DropList, TCatalogueProperty::Value}) {
            const QString key = CatalogueLanguageKey(item, property);
            if (key.isEmpty()) continue;
            EXPECT_TRUE(keys.insert(key).second) << key.toStdString();
            const QString prefix = QStringLiteral("Cfg%1Params").arg(QLatin1String(CatalogueGroup(item.group).keyAbbreviation));
            ASSERT_TRUE(key.startsWith(prefix)) << key.toStdString();
            if (key.mid(prefix.size()).startsWith(QLatin1Char('1'))) {
                ++byNumberMiddle;
            } else {
                ++byNameMiddle;
                EXPECT_TRUE(key.mid(prefix.size()).startsWith(U(item.name).left(8))) << key.toStdString();
            }
        }
    }
    EXPECT_EQ(keys.size(), 1271u);
    EXPECT_EQ(byNumberMiddle, 678);
    EXPECT_EQ(byNameMiddle, 593);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return i.keys.title != nullptr; }), 695);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return i.keys.dropList != nullptr; }), 571);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return !HasKey(i); }), 61);
    EXPECT_EQ(CountItems([](const TCatalogueItem& i) { return *i.dropList && !i.keys.dropList; }), 56);
    QStringList valueKeyed;
    for (const TCatalogueItem& item : CatalogueItems()) {
        if (item.keys.value) valueKeyed << QLatin1String(item.name);
    }
    EXPECT_EQ(valueKeyed.join(QLatin1Char(' ')), QLatin1String("Nazwa1 Nazwa2 Ulica Miasto Bank"));
}

// --- Items, one of every editor kind -----------------------------------------------------------------------------

struct ItemCase {
    G group;
    const char* name;
    int number;
    const char* value;
    TMEditStyle style;
    bool allowEdit;
    const char* title;
    const char* dropList;  // texts joined by '\n'
    int editLimit, dropDownRows;
    const char* titleKey;
    const char* dropListKey;
    const char* valueKey;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class CatalogueItemSample : public testing::TestWithParam<ItemCase> {
protected:
    static void SetUpTestSuite() { groups_ = new TCatalogueGroups(TCfgHandlerRegistry()); }
    static void TearDownTestSuite() {
        delete groups_;
        groups_ = nullptr;
    }
    static TCatalogueGroups* groups_;
};

TCatalogueGroups* CatalogueItemSample::groups_ = nullptr;

TEST_P(CatalogueItemSample, IsBuiltWithTheFormsProperties) {
    const ItemCase& c = GetParam();
    const TCatalogueItem& entry = Item(c.group, c.name);
    EXPECT_EQ(entry.number, c.number);
    EXPECT_EQ(CatalogueLanguageKey(entry, TCatalogueProperty::Title), QLatin1String(c.titleKey));
    EXPECT_EQ(CatalogueLanguageKey(entry, TCatalogueProperty::DropList), QLatin1String(c.dropListKey));
    EXPECT_EQ(CatalogueLanguageKey(entry, TCatalogueProperty::Value), QLatin1String(c.valueKey));

    const TMCfgParam& item = groups_->Group(c.group).ParamByName(QLatin1String(c.name));
    EXPECT_EQ(item.GetName(), QLatin1String(c.name));
    EXPECT_EQ(item.GetValue(), U(c.value));
    EXPECT_EQ(item.GetEditStyle(), c.style);
    EXPECT_EQ(item.GetAllowEdit(), c.allowEdit);
    EXPECT_EQ(item.GetTitle(), U(c.title));
    EXPECT_EQ(item.GetDropList().join(QLatin1Char('\n')), U(c.dropList));
    EXPECT_EQ(item.GetEditLimit(), c.editLimit);
    EXPECT_EQ(item.GetDropDownRows(), c.dropDownRows);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, CatalogueItemSample, testing::Values(
    ItemCase{G::Wykazy, "CenySprzedazyBrutto", 0, "1", mesDrop, false, "Wyświetlanie cen sprzedaży", "netto\nbrutto", 0,
             0, "CfgWykazParams1Title_00001", "CfgWykazParams1DropList_00001", ""},
    ItemCase{G::Wykazy, "KontrolaPoprawnosciNIP", 46, "1", mesDrop, false, "Kontrola poprawności NIP kontrahenta",
             "brak\nostrzeżenie\ntak", 0, 0, "CfgWykazParamsKontrolaTitle_00001", "CfgWykazParamsKontrolaDropList_00001",
             ""},
    ItemCase{G::Zakupy, "ZakupyEdycjaFunduszuPromocji", 151, "", mesDrop, true,
             "Edycja kwoty na Fundusz Promocji produktów Rolno-Spożywczych", "nie\ntak", 0, 0,
             "CfgZakupParams1Title_00039", "CfgZakupParams1DropList_00037", ""},
    ItemCase{G::Wykazy, "DomyslnaStawka", 26, "23", mesDrop, true, "Domyślna stawka VAT", "", 0, 0,
             "CfgWykazParams1Title_00027", "", ""},
    ItemCase{G::Inne, "PoziomCenNaRemanencie", 553, "0", mesDrop, false, "Poziom cen na dokumencie remanentu",
             "wybór\nceny detaliczne\nceny hurtowe\nceny nocne\nceny dodatkowe\nceny ewidencyjne\nceny magazynowe\n"
             "ceny zakup FIFO",
             0, 8, "CfgInneParamsPoziomCeTitle_00002", "CfgInneParamsPoziomCeDropList_00002", ""},
    ItemCase{G::Zakupy, "ZakupyPodatekVatRR", 150, "700", mesUpDown, true,
             "Stawka zwrotu podatku dla rolników ryczałtowych", "", 5, 0, "CfgZakupParams1Title_00038", "", ""},
    ItemCase{G::Urzadzenia, "ZSKZachowacZakonczonychDobrze", 711, "10", mesUpDown, true,
             "Ile zachować zleceń dobrze zakończonych (każde urządzenie)", "", 4, 0, "CfgUrzadParams1Title_00002", "",
             ""},
    ItemCase{G::Wykazy, "DomyslnyMagazyn", 28, "1", mesButton, false, "Domyślny magazyn", "", 0, 0,
             "CfgWykazParams1Title_00029", "", ""},
    ItemCase{G::Firma, "Kraj", 399, "-1", mesButton, true, "Kraj", "", 0, 0, "CfgFirmaParamsKrajTitle_00001", "", ""},
    ItemCase{G::Sprzedaz, "ZbijanieSpDetOdDaty", 234, "", mesCalendar, false, "Zbijanie sp. det. od dnia", "", 0, 0,
             "CfgSprzeParams1Title_00030", "", ""},
    ItemCase{G::Ksiegowosc, "KoniecOkresuZamknietego", 759, "20000101", mesCalendar, true,
             "Data końcowa okresu zamkniętego", "", 0, 0, "CfgKsiegParams1Title_00001", "", ""},
    ItemCase{G::VeduVazi, "VeduVaziDodFPlat", 353, "", mesText, true, "Dodatkowa forma płatności", "", 10, 0,
             "CfgDrukFParams1Title_00021", "", ""},
    ItemCase{G::Centrala, "JOrxReplKlientOdstepPolaczen", 470, "15:0", mesText, true,
             "Odstęp między kolejnymi sesjami wymiany danych [hh:mm:ss]", "", 0, 0, "CfgCentrParams1Title_00053", "",
             ""},
    ItemCase{G::Firma, "NaliczaniePktLojWCentrali", 391, "0", mesDrop, false,
             "Naliczanie punktów lojalnościowych w centrali", "nie\ntak", 0, 0, "CfgFirmaParams1Title_00014",
             "CfgFirmaParams1DropList", ""},
    ItemCase{G::Firma, "Nazwa1", 376, "SKLEP PRZYKŁADOWY", mesText, true, "Nazwa 1", "", 0, 0,
             "CfgFirmaParams1Title_00001", "", "CfgFirmaParams1Value_00001"},
    ItemCase{G::NaprStanCenMag, "UslugaNaprDniaRozliczanieOkresowe", 737, "0", mesDrop, false,
             "Rozliczanie okresowe przez usługę zamykania dnia",
             "po jednym dniu\ntygodniowe (pn - nd)\ntygodniowe (wt - pn)\ntygodniowe (śr - wt)\ntygodniowe (cz - śr)\n"
             "tygodniowe (pt - cz)\ntygodniowe (sb - pt)\ntygodniowe (nd - sb)\n"
             "dekadowe (1-10, 11-20, 21-koniec miesiąca)\nmiesięczne (1-koniec miesiąca)",
             0, 0, "CfgNaprSParamsUslugaNaTitle_00002", "CfgNaprSParamsUslugaNaDropList", ""},
    ItemCase{G::Produkcja, "ProdukcjaKontrahentDrugiEtap", 730, "-1", mesButton, false,
             "Kontrahent dla drugiego etapu produkcji (produkcja składników)", "", 0, 0,
             "CfgProduParamsProdukcjTitle_00015", "", ""},
    ItemCase{G::Partie, "OkresZamknietyNieDoRuszenia", 696, "", mesCalendar, true,
             "Zamykanie okresu bez wpływu na raporty do daty", "", 0, 0, "CfgPartiParams1Title_00007", "", ""},
    ItemCase{G::Inne, "RozliczenieZmianyKasjeraWiazacZKasa", 680, "0", mesDrop, false,
             "Wiązać rozliczenie zmiany kasjera z kasą", "nie\ntak", 0, 0, "", "", ""}));

// --- Texts whose blanks and quotes are part of them -------------------------------------------------------------

struct TextCase {
    G group;
    const char* name;
    int listIndex;  // -1: the title
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << ' ' << c.listIndex; }

class CatalogueSignificantText : public testing::TestWithParam<TextCase> {};

TEST_P(CatalogueSignificantText, StandsExactlyAsInTheForm) {
    const TextCase& c = GetParam();
    TCfgHandlerRegistry handlers;
    TMConfig group;
    BuildCatalogueGroup(group, c.group, handlers);
    const TMCfgParam& item = group.ParamByName(QLatin1String(c.name));
    if (c.listIndex < 0) {
        EXPECT_EQ(item.GetTitle(), U(c.text));
    } else {
        ASSERT_LT(c.listIndex, item.GetDropList().size());
        EXPECT_EQ(item.GetDropList().at(c.listIndex), U(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueSignificantText, testing::Values(
    TextCase{G::Wykazy, "RachunekMarzy", 1, "rachunek \"od 100\""},
    TextCase{G::Wykazy, "DomyslnyRabatNaKasach", -1, "Domyślny \"Dod. rabat na kasach\" w karcie towaru"},
    TextCase{G::Wykazy, "WysNaKasyPrzychodDokWewn", -1,
             "Wysyłać na urządzenia towar przychodowany dok wewnętrznymi  (PW, przesunięcia, receptury)"},
    TextCase{G::Wykazy, "DomyslnaPodpowPoprCenyEwRozbDost", -1,
             "Pytanie o poprawę ceny ewidencyjnej przy zapisie rozbieżności z dostawy - domyślnie podpowiadać na "},
    TextCase{G::Wykazy, "KodyKrotkieDoWazonych", 1, "zgodne z opcją 'Kody zaczynające się od zera'"},
    TextCase{G::Zakupy, "WydrukEtykietPoZapisiePrzeceny", -1, "Drukować etykiety po zapisie przeceny "},
    TextCase{G::Zakupy, "ZatwierdzacNoweDostawyNieWDrodze", -1,
             "Zatwierdzać nowe dostawy nie oznaczone jako  \"w drodze\""},
    TextCase{G::Zakupy, "ZatwierdzacNoweDostawyNieWDrodze", 1,
             "tak (zapisanych jako \"zatwierdzone\" nie można już wycofać na \"w drodze\")"},
    TextCase{G::Zakupy, "ZakupyZmianaStawekVATDlaPZMP", 2,
             "wyświetlać tylko ostrzeżenie  i blokować zapis dostawy gdy różnice"},
    TextCase{G::Zakupy, "IloscZDostawyPaliwaWPozycjach", 0, "w temp. 15°C"},
    TextCase{G::Firma, "RodzajPodmiotu", 1, "zwolniony "},
    TextCase{G::Sprzedaz, "SprzedazMoznaZmieniacCeneUzgodnionaZOdb", -1,
             "Czy można  zmieniać cenę uzgodnioną z odbiorcą"},
    TextCase{G::Sprzedaz, "FaktOdbZobowNaleznNaWydruku", -1, "Faktura własna  z wydrukiem zobowiązań i należności"},
    TextCase{G::Sprzedaz, "SprzedazZamOdbIntIlosciRzeczywiste", -1,
             "Realizacja zamówienia odbiorcy ze sklepu internetowego - ilości "},
    TextCase{G::Sprzedaz, "SprzedazOrxEDIWydaniaWDrodze", -1, "OrxEDI - Status w drodze wydań "},
    TextCase{G::Sprzedaz, "SprzedazOrxEDIWydaniaWDrodze", 0, "potwierdzone ale można zmienić na \"w drodze\""},
    TextCase{G::Sprzedaz, "SprzedazAutoMPDoMWwMMGdyZatwierdzone", -1,
             "Automatyczne MP w Brinmo dla MW na sklep o statusie \"potwierdzone\" "},
    TextCase{G::Sprzedaz, "AktualizacjaStalychCenRabDlaTowOdbXLS", 2, "tak, dla każdego "},
    TextCase{G::Sprzedaz, "SprzedazZakupyKwotyBrutto", 2,
             "wg ustawienia parametru \"Wyliczanie podatku od:\" dla dokumentów sprzedaży "},
    TextCase{G::Sprzedaz, "SprzedazKontrolaOdwrotneObciazenie", -1,
             "Kontrola na fakturze odbiorcy znacznika \"Podlega rozliczeniu Odwrotnym Obciążeniem\""},
    TextCase{G::Inne, "DrukFirmaNumerRejestrowyBDO", 3, "tylko dla  raportów"},
    TextCase{G::Inne, "JPKSeparatorSekcjiBNrDok", -1,
             "JPK - dla faktur zakupu i ich korekt wysyłaj nr dokumentu z sekcji \\B oddzielonej separatorem: [brak "
             "separatora - będzie wysyłany cały nr dok]"},
    TextCase{G::Inne, "OrxEDIMagNaDokImportowany", 0,
             "wiązanie kontrahenta: po NIP (kolejno: mag. kontrahenta - mag. domyślny) lub po nr sklep (kolejno mag. "
             "centr. - mag. sklepu - mag. domyślny) "},
    TextCase{G::Centrala, "CentrHZCDomyslneUstawienieBlokadyCen", -1,
             "HZC - jednorazowa zmiana cen - domyślne ustawienie  zakładania blokady cen"},
    TextCase{G::Centrala, "NarzucacRoleUzytkownikow", -1, "Narzucać role użytkowników  na sklepy"},
    TextCase{G::VeduVazi, "VeduVaziIndywidualnyPoziomCen", 0, "wg parametru \"Domyślny poziom cen w VeduVazi\""},
    TextCase{G::Partie, "UslugaZamkDniaKiedyNieMaRozliczania", 6, "tak, naprawa okresu otwartego, blokad i przecen "},
    TextCase{G::NaprStanCenMag, "UslugaNaprDniaNaprRecCenyPozPrzyRoz", -1,
             "Napraw cenę/y w jednej poz. przychodowej receptury, jak dla poz. rozchodowych "}));

// --- Handlers ----------------------------------------------------------------------------------------------------

TEST(CatalogueHandlers, StandardListPairServesMostDropLists) {
    const auto stdGet = [](const TCatalogueItem& i) { return i.handlers.getText == H::CfgParamsReadOnlyDropGetText; };
    const auto stdSet = [](const TCatalogueItem& i) { return i.handlers.setText == H::CfgParamsReadOnlyDropSetText; };
    EXPECT_EQ(CountItems(stdGet), 627);
    EXPECT_EQ(CountItems(stdSet), 587);
    EXPECT_EQ(CountItems([&](const TCatalogueItem& i) { return stdGet(i) && stdSet(i); }), 586);
    EXPECT_EQ(CountItems([&](const TCatalogueItem& i) { return stdGet(i) && !stdSet(i) && i.handlers.setText != H::None; }),
              41);
    EXPECT_EQ(CountItems([&](const TCatalogueItem& i) { return stdSet(i) && !stdGet(i); }), 1);
    EXPECT_EQ(CountItems([&](const TCatalogueItem& i) { return (stdGet(i) || stdSet(i)) && !IsDrop(i); }), 0);
}

TEST(CatalogueHandlers, EveryHandlerIdServesTheEventItsNameEndsWith) {
    const std::map<TCfgEvent, QString> suffixes = {
        {TCfgEvent::GetText, "GetText"},     {TCfgEvent::SetText, "SetText"},
        {TCfgEvent::BtnClick, "BtnClick"},   {TCfgEvent::Encode, "Encode"},
        {TCfgEvent::Decode, "Decode"},       {TCfgEvent::PrepareDropList, "PrepareDropList"},
        {TCfgEvent::PrepareCalendar, "PrepareCalendar"}, {TCfgEvent::SetDateTime, "SetDateTime"}};
    for (int i = 1; i < kCfgHandlerIdCount; ++i) {
        const auto id = static_cast<TCfgHandlerId>(i);
        const QString name = QLatin1String(CfgHandlerName(id));
        EXPECT_TRUE(name.endsWith(suffixes.at(CfgHandlerEvent(id)))) << name.toStdString();
        EXPECT_EQ(FindCfgHandlerId(name), id);
    }
    EXPECT_EQ(kCfgHandlerIdCount, 228);
    EXPECT_EQ(FindCfgHandlerId(QStringLiteral("CfgParamsNoSuchGetText")), H::None);
}

TEST(CatalogueHandlers, EveryIdIsBoundSomewhereAndOnlyToItsOwnEvent) {
    std::set<TCfgHandlerId> used;
    auto check = [&](TCfgHandlerId id, TCfgEvent event, const char* item) {
        if (id == H::None) return;
        used.insert(id);
        EXPECT_EQ(CfgHandlerEvent(id), event) << item << ' ' << CfgHandlerName(id);
    };
    for (const TCatalogueItem& item : CatalogueItems()) {
        check(item.handlers.getText, TCfgEvent::GetText, item.name);
        check(item.handlers.setText, TCfgEvent::SetText, item.name);
        check(item.handlers.btnClick, TCfgEvent::BtnClick, item.name);
        check(item.handlers.encode, TCfgEvent::Encode, item.name);
        check(item.handlers.decode, TCfgEvent::Decode, item.name);
        check(item.handlers.prepareDropList, TCfgEvent::PrepareDropList, item.name);
        check(item.handlers.prepareCalendar, TCfgEvent::PrepareCalendar, item.name);
        check(item.handlers.setDateTime, TCfgEvent::SetDateTime, item.name);
    }
    EXPECT_EQ(static_cast<int>(used.size()), kCfgHandlerIdCount - 1);
}

struct BindingCase {
    G group;
    const char* name;
    TCatalogueHandlers handlers;
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class CatalogueItemHandlers : public testing::TestWithParam<BindingCase> {};

TEST_P(CatalogueItemHandlers, NameTheFormsHandlers) {
    const BindingCase& c = GetParam();
    EXPECT_TRUE(Item(c.group, c.name).handlers == c.handlers);
}

INSTANTIATE_TEST_SUITE_P(Form, CatalogueItemHandlers, testing::Values(
    BindingCase{G::Wykazy, "CenySprzedazyBrutto", kStandardListHandlers},
    BindingCase{G::Zakupy, "ZakupyEdycjaFunduszuPromocji", kStandardListHandlers},
    BindingCase{G::Firma, "Poczta", {}},
    BindingCase{G::Wykazy, "MinKodKreskowy",
                {.getText = H::CfgParamsIleZnakowGetText, .setText = H::CfgParamsUpDownSetText,
                 .btnClick = H::CfgParamsUpDownBtnClick, .encode = H::CfgParamsMinKodKreskowyEncode,
                 .decode = H::CfgParamsKodKreskowyDecode}},
    BindingCase{G::Wykazy, "MaxKodKreskowy",
                {.getText = H::CfgParamsIleZnakowGetText, .setText = H::CfgParamsUpDownSetText,
                 .btnClick = H::CfgParamsUpDownBtnClick, .encode = H::CfgParamsMaxKodKreskowyEncode,
                 .decode = H::CfgParamsKodKreskowyDecode}},
    BindingCase{G::Wykazy, "OstatniKodWazony",
                {.setText = H::CfgWykazyParamsOstatniKodWazonySetText,
                 .decode = H::CfgWykazyParamsOstatniKodWazonyDecode}},
    BindingCase{G::Wykazy, "DomyslnyMagazynDocelowyZmO",
                {.getText = H::CfgWykazyParamsDomyslnyMagazynGetText,
                 .btnClick = H::CfgWykazyParamsDomyslnyMagazynBtnClick,
                 .decode = H::CfgWykazyParamsDomyslnyMagZmOIdDecode}},
    BindingCase{G::Wykazy, "DomyslnyMagazynDocelowyMobInw",
                {.getText = H::CfgWykazyParamsDomyslnyMagazynGetText,
                 .btnClick = H::CfgWykazyParamsDomyslnyMagazynBtnClick,
                 .decode = H::CfgWykazyParamsDomyslnyIdDecode}},
    BindingCase{G::Firma, "Bank", {.setText = H::CfgFirmaParamsBankSetText}},
    BindingCase{G::Firma, "Konto", {.setText = H::CfgFirmaParamsKontoSetText}},
    BindingCase{G::Inne, "RozlDokDomyslnaMetodaZaplaty",
                {.getText = H::CfgInneParamsRozlDokDomyslnaMetodaZaplatyGetText,
                 .setText = H::CfgParamsReadOnlyDropSetText,
                 .decode = H::CfgInneParamsRozlDokDomyslnaMetodaZaplatyDecode,
                 .prepareDropList = H::CfgInneParamsRozlDokDomyslnaMetodaZaplatyPrepareDropList}},
    BindingCase{G::Urzadzenia, "ZSKTylkoSprawdzarki",
                {.getText = H::CfgParamsReadOnlyDropGetText,
                 .setText = H::CfgUrzadzeniaParamsZSKTylkoSprawdzarkiSetText}},
    BindingCase{G::Partie, "OkresZamknietyNieDoRuszenia",
                {.getText = H::CfgInneParamsOkresZamknietyNieDoRuszeniaGetText,
                 .setText = H::CfgPartieParamsOkresZamknietyNieDoRuszeniaSetText,
                 .decode = H::CfgInneParamsOkresZamknietyNieDoRuszeniaDecode,
                 .prepareCalendar = H::CfgInneParamsOkresZamknietyNieDoRuszeniaPrepareCalendar,
                 .setDateTime = H::CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime}},
    BindingCase{G::Centrala, "MarginesPLNBlokCenyZak",
                {.getText = H::CfgParamsKwotaGetText, .setText = H::CfgParamsKwotaSetText,
                 .decode = H::CfgParamsKwotaDecode}},
    BindingCase{G::NaprStanCenMag, "UslugaNaprDniaStop",
                {.encode = H::CfgInneParamsGodzinaZamknieciaDniaEncode,
                 .decode = H::CfgInneParamsGodzinaZamknieciaDniaDecode}}));

TEST(CfgHandlerRegistry, NewRegistryHoldsOnlyTheStandardListPair) {
    TCfgHandlerRegistry registry;
    int bound = 0;
    for (int i = 0; i < kCfgHandlerIdCount; ++i) bound += registry.IsBound(static_cast<TCfgHandlerId>(i));
    EXPECT_EQ(bound, 2);
    EXPECT_TRUE(registry.IsBound(H::CfgParamsReadOnlyDropGetText));
    EXPECT_TRUE(registry.IsBound(H::CfgParamsReadOnlyDropSetText));
}

TEST(CfgHandlerRegistry, BoundHandlerReachesEveryItemThatNamesIt) {
    TCfgHandlerRegistry registry;
    registry.BindDecode(H::CfgParamsIleDniDecode,
                        [](TMCfgParam&, TMCfgValueKind, QString&, int& integer, double&, long double&, TDateTime&) {
                            integer = 42;
                        });
    TCatalogueGroups groups(registry);
    for (auto [group, name] : {std::pair{G::Inne, "OstrzegacGdyDokumentStarszyNizDni"},
                               std::pair{G::Inne, "PlanProdIleDniWsteczDoRotacji"},
                               std::pair{G::Inne, "ZaklPanelSklepuCoIleSekOdswiezac"},
                               std::pair{G::Centrala, "ReplikacjaHistoriiKursow"}}) {
        TMCfgParam& item = groups.Group(group).ParamByName(QLatin1String(name));
        EXPECT_EQ(item.GetAsInteger(), 42) << name;
        EXPECT_TRUE(item.OnEncode == nullptr) << name;  // CfgParamsIleDniEncode is not bound
    }
    // Items that name other decode handlers keep the platform's conversion.
    EXPECT_EQ(groups.Group(G::Wykazy).ParamByName(QStringLiteral("MaxKodKreskowy")).GetAsInteger(), 13);
}

TEST(CfgHandlerRegistry, HandlersBoundAfterBuildingReachTheGroupWhenBoundAgain) {
    TCfgHandlerRegistry registry;
    TMConfig group;
    BuildCatalogueGroup(group, G::Firma, registry);
    TMCfgParam& bank = group.ParamByName(QStringLiteral("Bank"));
    EXPECT_TRUE(bank.OnSetText == nullptr);
    QString seen;
    registry.BindSetText(H::CfgFirmaParamsBankSetText,
                         [&seen](TMCfgParam& sender, const QString& text, int) { seen = sender.GetName() + text; });
    BindCatalogueHandlers(group, G::Firma, registry);
    ASSERT_FALSE(bank.OnSetText == nullptr);
    bank.OnSetText(bank, QStringLiteral("!"), -1);
    EXPECT_EQ(seen, QStringLiteral("Bank!"));
    EXPECT_TRUE(group.ParamByName(QStringLiteral("Konto")).OnSetText == nullptr);
    // An empty handler empties the slot again.
    registry.BindSetText(H::CfgFirmaParamsBankSetText, nullptr);
    BindCatalogueHandlers(group, G::Firma, registry);
    EXPECT_TRUE(bank.OnSetText == nullptr);
}

TEST(CfgHandlerRegistry, RefusesAHandlerForAnotherEvent) {
    TCfgHandlerRegistry registry;
    EXPECT_THROW(registry.BindGetText(H::CfgParamsUpDownSetText, [](TMCfgParam&, QString&, bool) {}), EMException);
    EXPECT_THROW(registry.BindDecode(H::None, [](TMCfgParam&, TMCfgValueKind, QString&, int&, double&, long double&,
                                                 TDateTime&) {}),
                 EMException);
    EXPECT_FALSE(registry.IsBound(H::CfgParamsUpDownSetText));
}

// --- The standard list pair --------------------------------------------------------------------------------------

struct ListGetCase {
    const char* stored;
    const char* list;  // texts joined by '\n'; "" for none
    const char* shown;
};

void PrintTo(const ListGetCase& c, std::ostream* os) {
    *os << "stored " << c.stored << " of " << QString::fromLatin1(c.list).split('\n', Qt::SkipEmptyParts).size();
}

class StandardListGetText : public testing::TestWithParam<ListGetCase> {};

TEST_P(StandardListGetText, ShowsTheListTextOfTheStoredIndexHeldToTheList) {
    const ListGetCase& c = GetParam();
    TMCfgParam item;
    item.SetValue(QLatin1String(c.stored));
    item.SetDropListText(QLatin1String(c.list));
    for (bool display : {true, false}) {
        QString text = QStringLiteral("old");
        CfgParamsReadOnlyDropGetText(item, text, display);
        EXPECT_EQ(text, QLatin1String(c.shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StandardListGetText, testing::Values(
    ListGetCase{"0", "nie\ntak", "nie"}, ListGetCase{"1", "nie\ntak", "tak"}, ListGetCase{"-1", "nie\ntak", "nie"},
    ListGetCase{"99", "nie\ntak", "tak"}, ListGetCase{"", "nie\ntak", "nie"}, ListGetCase{"x", "nie\ntak", "nie"},
    ListGetCase{"1", "", ""}));

struct ListSetCase {
    const char* stored;
    const char* typed;
    int index;
    const char* after;
};

void PrintTo(const ListSetCase& c, std::ostream* os) { *os << "index " << c.index << " typed " << c.typed; }

class StandardListSetText : public testing::TestWithParam<ListSetCase> {};

TEST_P(StandardListSetText, StoresOnlyAChosenIndexWithinTheList) {
    const ListSetCase& c = GetParam();
    TMCfgParam item;
    item.SetValue(QLatin1String(c.stored));
    item.SetDropListText(QStringLiteral("a\nb\nc"));
    CfgParamsReadOnlyDropSetText(item, QLatin1String(c.typed), c.index);
    EXPECT_EQ(item.GetValue(), QLatin1String(c.after));
}

INSTANTIATE_TEST_SUITE_P(Choices, StandardListSetText, testing::Values(
    ListSetCase{"1", "a", 0, "0"}, ListSetCase{"1", "c", 2, "2"}, ListSetCase{"1", "", 3, "1"},
    ListSetCase{"1", "", -1, "1"}, ListSetCase{"", "b", -1, ""}, ListSetCase{"2", "zzz", 1, "1"}));

TEST(StandardListPair, ReadsAndWritesThroughTheItemsDecodeAndEncode) {
    TMCfgParam item;
    item.SetDropListText(QStringLiteral("nie\ntak"));
    item.SetValue(QStringLiteral("0"));
    item.OnDecode = [](TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                       long double& extended, TDateTime& dateTime) {
        sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
        if (integer == 0) integer = 1;  // an imposed "tak"
    };
    item.OnEncode = [](TMCfgParam& sender, TMCfgValueKind, const QString&, int integer, double, long double,
                       TDateTime) { sender.SetValue(QStringLiteral("#%1").arg(integer)); };
    QString text;
    CfgParamsReadOnlyDropGetText(item, text, true);
    EXPECT_EQ(text, QStringLiteral("tak"));
    CfgParamsReadOnlyDropSetText(item, QString(), 0);
    EXPECT_EQ(item.GetValue(), QStringLiteral("#0"));
}

TEST(StandardListPair, TypingIntoAnEditableListLeavesTheStoredIndex) {
    TCfgHandlerRegistry registry;
    TMConfig group;
    BuildCatalogueGroup(group, G::Inne, registry);
    TMCfgParam& item = group.ParamByName(QStringLiteral("AutoKPKWWalutoweDost"));
    ASSERT_TRUE(item.GetAllowEdit());
    item.OnSetText(item, QStringLiteral("tak"), -1);
    EXPECT_EQ(item.GetValue(), QStringLiteral("0"));
    item.OnSetText(item, QStringLiteral("tak"), 1);
    EXPECT_EQ(item.GetValue(), QStringLiteral("1"));
    QString text;
    item.OnGetText(item, text, true);
    EXPECT_EQ(text, QStringLiteral("tak"));
}

// --- Localisation ------------------------------------------------------------------------------------------------

class CatalogueLocalisation : public testing::Test {
protected:
    void SetUp() override { TMLgTools::LoadLanguageFile(QString()); }
    void TearDown() override { TMLgTools::LoadLanguageFile(QString()); }

    void LoadLanguage(const char* content) {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("texts.lng"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        TMLgTools::LoadLanguageFile(path);
    }

    QTemporaryDir dir_;
    TCfgHandlerRegistry handlers_;
};

TEST_F(CatalogueLocalisation, WithoutLanguageTextsEveryTextStaysAsTheForm) {
    TCatalogueGroups groups(handlers_);
    LocaliseCatalogue(groups);
    for (const TCatalogueItem& entry : CatalogueItems()) {
        const TMCfgParam& item = groups.Group(entry.group).ParamByName(QLatin1String(entry.name));
        EXPECT_EQ(item.GetTitle(), U(entry.title)) << entry.name;
        EXPECT_EQ(item.GetDropList(), CatalogueDropList(entry)) << entry.name;
        EXPECT_EQ(item.GetValue(), U(entry.value)) << entry.name;
    }
}

TEST_F(CatalogueLocalisation, ReplacesTitlesListsAndSampleValuesByTheirKeys) {
    LoadLanguage("[OrxWyDok_DOrxWDWy]\n"
                 "CfgWykazParams1Title_00001=Display of sale prices\n"
                 "CfgWykazParams1DropList_00006=closed\\nopen\n"
                 "CfgZakupParams1DropList_00001=\n"
                 "CfgFirmaParams1DropList=no\\nyes\n"
                 "CfgFirmaParams1Value_00001=SAMPLE SHOP\n"
                 "CfgFirmaParams1Title_00004=Postcode\n"
                 "CfgSprzeParamsSprzedazTitle_00038=Count open customer orders\n"
                 "[OtherSection]\n"
                 "CfgWykazParams1Title_00002=not ours\n");
    TCatalogueGroups groups(handlers_);
    LocaliseCatalogue(groups);
    auto item = [&](G group, const char* name) -> TMCfgParam& {
        return groups.Group(group).ParamByName(QLatin1String(name));
    };
    EXPECT_EQ(item(G::Wykazy, "CenySprzedazyBrutto").GetTitle(), QStringLiteral("Display of sale prices"));
    EXPECT_EQ(item(G::Wykazy, "CenySprzedazyBrutto").GetDropList(), (QStringList{"netto", "brutto"}));
    EXPECT_EQ(item(G::Wykazy, "RachunekMarzy").GetTitle(), U("Sposób liczenia marży"));
    EXPECT_EQ(item(G::Sprzedaz, "SprzedazDoliczacDoKredytuLuzneZamOdb").GetTitle(),
              QStringLiteral("Count open customer orders"));

    // A shorter list: stored indexes beyond its end show the last text.
    TMCfgParam& price = item(G::Wykazy, "DomyslnieCenaOtwarta");
    EXPECT_EQ(price.GetDropList(), (QStringList{"closed", "open"}));
    price.SetValue(QStringLiteral("2"));
    QString text;
    price.OnGetText(price, text, true);
    EXPECT_EQ(text, QStringLiteral("open"));

    // An empty list text empties the list: every value shows empty text.
    TMCfgParam& amounts = item(G::Zakupy, "ZakupyWprowadzaniePrzezWartosc");
    EXPECT_TRUE(amounts.GetDropList().isEmpty());
    text = QStringLiteral("old");
    amounts.OnGetText(amounts, text, true);
    EXPECT_EQ(text, QString());

    EXPECT_EQ(item(G::Firma, "NaliczaniePktLojWCentrali").GetDropList(), (QStringList{"no", "yes"}));
    // Only the five sample values with a value key follow the language; the others keep the form's sample.
    EXPECT_EQ(item(G::Firma, "Nazwa1").GetValue(), QStringLiteral("SAMPLE SHOP"));
    EXPECT_EQ(item(G::Firma, "Kod").GetTitle(), QStringLiteral("Postcode"));
    EXPECT_EQ(item(G::Firma, "Kod").GetValue(), U(Item(G::Firma, "Kod").value));
    // Items without keys keep their texts in every language.
    EXPECT_EQ(item(G::Wykazy, "DomyslnieWlaczonaNowoscTowaru").GetTitle(),
              U("Domyślnie włączony znacznik Nowość dla kartoteki towaru"));
}

TEST_F(CatalogueLocalisation, SkipsItemsTheGroupDoesNotHold) {
    LoadLanguage("[OrxWyDok_DOrxWDWy]\nCfgFirmaParams1Title_00001=Name 1\nCfgFirmaParams1Title_00002=Name 2\n");
    TMConfig group;
    group.Params().Add().SetName(QStringLiteral("Nazwa2"));
    group.Params().Add().SetName(QStringLiteral("Obcy"));
    group.FindParam(QStringLiteral("Obcy"))->SetTitle(QStringLiteral("Obcy"));
    LocaliseCatalogueGroup(group, G::Firma);
    EXPECT_EQ(group.Params().GetCount(), 2);
    EXPECT_EQ(group.ParamByName(QStringLiteral("Nazwa2")).GetTitle(), QStringLiteral("Name 2"));
    EXPECT_EQ(group.ParamByName(QStringLiteral("Obcy")).GetTitle(), QStringLiteral("Obcy"));
}

}  // namespace
