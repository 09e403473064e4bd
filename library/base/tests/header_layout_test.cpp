// library/base/tests/header_layout_test.cpp
#include "library/base/search/header_layout.h"

#include "platform/foundation/integer_sets.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/header.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = "Wykazy\\Grupy";
const QString kPath = "\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\Grupy";

class HeaderLayout : public testing::Test {
protected:
    static HeaderSections abc() {
        return {{"A", "Kod", 50, true}, {"B", "Nazwa", 200, true}, {"C", "Opis", 300, true}};
    }

    // Opens (creating) the key of a column, or the list's own key for an empty name.
    TMRegistry& key(const QString& column = {}) {
        registry_.CloseKey();
        EXPECT_TRUE(registry_.OpenKey(column.isEmpty() ? kPath : kPath + "\\" + column, true));
        return registry_;
    }

    static QString names(const HeaderSections& header) {
        QString s;
        for (const HeaderSection& section : header)
            s += section.name;
        return s;
    }

    struct Read {
        HeaderSections header;
        QString sort;
        bool ascending;
    };
    static Read read(bool ensureVisible = false, HeaderSections header = abc()) {
        Read r{std::move(header), "unchanged", false};
        WczytajUkladKolumn(r.header, kKey, r.sort, ensureVisible, r.ascending);
        return r;
    }

    TemporaryConfigFolders folders_;
    TMRegistry registry_;
};

TEST_F(HeaderLayout, NothingStoredLeavesTheHeaderAndGivesNoSort) {
    const Read r = read();
    EXPECT_EQ(names(r.header), "ABC");
    EXPECT_EQ(r.header[1].size, 200);
    EXPECT_EQ(r.sort, "");
    EXPECT_TRUE(r.ascending);
}

TEST_F(HeaderLayout, ColumnsWithoutAStoredPlaceFollowTheStoredOnes) {
    key("C").WriteInteger("Index", 0);
    key("A").WriteInteger("Index", 1);
    EXPECT_EQ(names(read().header), "CAB");
}

TEST_F(HeaderLayout, EqualPlacesKeepTheHeaderOrder) {
    key("C").WriteInteger("Index", 0);
    key("B").WriteInteger("Index", 0);
    key("A").WriteInteger("Index", 1);
    EXPECT_EQ(names(read().header), "BCA");
}

TEST_F(HeaderLayout, EnsureVisibleShowsTheFirstColumnOfTheResultingOrder) {
    for (const char* name : {"A", "B", "C"})
        key(name).WriteInteger("Active", 0);
    key("C").WriteInteger("Index", 0);
    const Read shown = read(true);
    EXPECT_EQ(names(shown.header), "CAB");
    EXPECT_EQ(ActiveSectionCount(shown.header), 1);
    EXPECT_TRUE(shown.header[0].active);
    EXPECT_EQ(ActiveSectionCount(read(false).header), 0);
}

TEST_F(HeaderLayout, SavedLayoutAndSortReadBackIntoADefaultHeader) {
    HeaderSections changed = {{"C", "Opis", 120, false}, {"A", "Kod", 40, true}, {"B", "Nazwa", 260, true}};
    ZapiszUkladKolumn(changed, kKey, " B ", nullptr, false);
    const Read r = read();
    EXPECT_EQ(names(r.header), "CAB");
    EXPECT_EQ(r.header[0].size, 120);
    EXPECT_FALSE(r.header[0].active);
    EXPECT_EQ(r.header[2].size, 260);
    EXPECT_EQ(r.header[0].title, "Opis");
    EXPECT_EQ(r.sort, "B");
    EXPECT_FALSE(r.ascending);
    EXPECT_EQ(key("C").GetDataType("Index"), TRegDataType::rdInteger);
    EXPECT_EQ(key().ReadString("Sort"), "B");
}

struct StoredSortCase {
    const char* why;
    const char* sort;  // nullptr: not stored
    bool sortAsText;
    int order;         // -1: not stored
    bool orderAsText;
    const char* expectedSort;
    bool expectedAscending;
};

void PrintTo(const StoredSortCase& c, std::ostream* os) { *os << c.why; }

class StoredSort : public HeaderLayout, public testing::WithParamInterface<StoredSortCase> {};

TEST_P(StoredSort, IsTakenOnlyAsATextNamingAColumnWithAnIntegerOrder) {
    const StoredSortCase& c = GetParam();
    TMRegistry& parent = key();
    if (c.sort && c.sortAsText)
        parent.WriteString("Sort", c.sort);
    else if (c.sort)
        parent.WriteInteger("Sort", 2);
    if (c.order >= 0 && c.orderAsText)
        parent.WriteString("Order", QString::number(c.order));
    else if (c.order >= 0)
        parent.WriteInteger("Order", c.order);
    const Read r = read();
    EXPECT_EQ(r.sort, c.expectedSort);
    EXPECT_EQ(r.ascending, c.expectedAscending);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSort, testing::Values(
    StoredSortCase{"descending", "B", true, 0, false, "B", false},
    StoredSortCase{"any non-zero order is ascending", "C", true, 5, false, "C", true},
    StoredSortCase{"the column's own spelling", " b ", true, 0, false, "B", false},
    StoredSortCase{"sort without order", "B", true, -1, false, "", true},
    StoredSortCase{"order stored as text", "B", true, 0, true, "", true},
    StoredSortCase{"sort stored as integer", "B", false, 0, false, "", true},
    StoredSortCase{"no column of that name", "Nazwa; drop table Grupa", true, 0, false, "", true},
    StoredSortCase{"blank sort", "  ", true, 0, false, "", true}));

TEST_F(HeaderLayout, ValuesOfAnotherTypeAndNegativeWidthsAreIgnored) {
    key("A").WriteString("Index", "2");
    key("A").WriteString("Size", "999");
    key("A").WriteString("Active", "0");
    key("B").WriteInteger("Index", 0);
    key("B").WriteInteger("Size", -10);
    const Read r = read();
    EXPECT_EQ(names(r.header), "BAC");
    EXPECT_EQ(r.header[1].size, 50);
    EXPECT_TRUE(r.header[1].active);
    EXPECT_EQ(r.header[0].size, 200);
}

TEST_F(HeaderLayout, SavingABlankSortRemovesSortAndOrder) {
    ZapiszUkladKolumn(abc(), kKey, "B", nullptr, true);
    EXPECT_TRUE(key().ValueExists("Sort"));
    ZapiszUkladKolumn(abc(), kKey, "   ", nullptr, true);
    EXPECT_FALSE(key().ValueExists("Sort"));
    EXPECT_FALSE(key().ValueExists("Order"));
}

TEST_F(HeaderLayout, KeptVisibilityLeavesTheOlderActiveValueAlone) {
    key("C").WriteInteger("Active", 0);
    HeaderSections header = abc();
    header[1].active = false;
    TMacSetOfIntegers kept;
    kept.Add(2);
    kept.Add(0);
    ZapiszUkladKolumn(header, kKey, "", &kept, true);
    EXPECT_EQ(key("C").ReadInteger("Active"), 0);
    EXPECT_EQ(key("C").ReadInteger("Index"), 2);
    EXPECT_FALSE(key("A").ValueExists("Active"));
    EXPECT_EQ(key("B").ReadInteger("Active"), 0);
}

TEST_F(HeaderLayout, ValuesOfAnotherTypeAreReplacedWhenSaving) {
    key("A").WriteString("Size", "wide");
    key().WriteInteger("Sort", 1);
    ZapiszUkladKolumn(abc(), kKey, "A", nullptr, true);
    EXPECT_EQ(key("A").GetDataType("Size"), TRegDataType::rdInteger);
    EXPECT_EQ(key("A").ReadInteger("Size"), 50);
    EXPECT_EQ(key().GetDataType("Sort"), TRegDataType::rdString);
}

// A column whose name cannot name a subkey would write into the list's own key (or a deeper one): it is skipped.
TEST_F(HeaderLayout, ColumnsWithoutAUsableNameAreNotStored) {
    HeaderSections header = {{" ", "", 10, true}, {"X\\Y", "", 20, true}, {"B", "Nazwa", 30, true}};
    ZapiszUkladKolumn(header, kKey, "", nullptr, true);
    EXPECT_FALSE(key().ValueExists("Index"));
    EXPECT_FALSE(registry_.KeyExists(kPath + "\\X"));
    EXPECT_EQ(key("B").ReadInteger("Index"), 2);
    const Read r = read(false, header);
    EXPECT_EQ(r.header[0].name, "B");
    EXPECT_EQ(r.header[1].size, 10);
}

}  // namespace

// ---- a grid's header control ----

TEST_F(HeaderLayout, AGridsHeaderIsRestoredWithItsOwnSectionsTitlesAndPictures) {
    EnsureOffscreenApplication();
    // The header as the window builds it: titles and pictures are the window's, not the stored layout's.
    auto build = [](TMHeader& header) {
        header.Sections().Add("A", "Kod", 50)->SetImageIndex(0);
        TMSection* b = header.Sections().Add("B", "Nazwa", 200);
        b->SetImageIndex(1);
        b->SetImageIndex2(2);
        header.Sections().Add("C", "Opis", 300)->SetTitleAlignment(Qt::AlignRight);
    };
    TMHeader used;
    build(used);
    used.FindSection("C")->SetIndex(0);
    used.FindSection("A")->SetSize(80);
    used.FindSection("B")->SetActive(false);
    ZapiszUkladKolumn(&used, kKey, "A", nullptr, false);

    TMHeader restored;
    build(restored);
    const TMSection* a = restored.FindSection("A");
    const TMSection* b = restored.FindSection("B");
    const TMSection* c = restored.FindSection("C");
    int layoutChanges = 0;
    QObject::connect(&restored, &TMHeader::layoutChanged, [&] { ++layoutChanges; });
    QString sort;
    bool ascending = true;
    WczytajUkladKolumn(&restored, kKey, sort, true, ascending);

    EXPECT_EQ(restored.Sections().GetItem(0), c);
    EXPECT_EQ(restored.Sections().GetItem(1), a);
    EXPECT_EQ(restored.Sections().GetItem(2), b);
    EXPECT_EQ(a->GetSize(), 80);
    EXPECT_FALSE(b->GetActive());
    EXPECT_EQ(restored.GetActiveCount(), 2);
    EXPECT_EQ(a->GetTitle(), "Kod");
    EXPECT_EQ(a->GetImageIndex(), 0);
    EXPECT_EQ(b->GetTitle(), "Nazwa");
    EXPECT_EQ(b->GetImageIndex(), 1);
    EXPECT_EQ(b->GetImageIndex2(), 2);
    EXPECT_EQ(c->GetTitleAlignment(), Qt::AlignRight);
    EXPECT_EQ(sort, "A");
    EXPECT_FALSE(ascending);
    EXPECT_EQ(layoutChanges, 1);  // the grids follow once
}

TEST_F(HeaderLayout, AHeaderWithEveryColumnHiddenShowsItsFirstColumnWhenAskedTo) {
    EnsureOffscreenApplication();
    TMHeader header;
    header.Sections().Add("A", "Kod", 50);
    header.Sections().Add("B", "Nazwa", 200);
    key("A").WriteInteger("Active", 0);
    key("A").WriteInteger("Index", 1);
    key("B").WriteInteger("Active", 0);
    key("B").WriteInteger("Index", 0);
    registry_.CloseKey();
    QString sort;
    bool ascending = false;
    WczytajUkladKolumn(&header, kKey, sort, true, ascending);
    EXPECT_EQ(header.Sections().GetItem(0)->GetName(), "B");
    EXPECT_TRUE(header.Sections().GetItem(0)->GetActive());
    EXPECT_FALSE(header.Sections().GetItem(1)->GetActive());
    EXPECT_EQ(sort, "");
    EXPECT_TRUE(ascending);
}
