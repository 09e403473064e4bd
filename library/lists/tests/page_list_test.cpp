// library/lists/tests/page_list_test.cpp
#include "library/lists/page_list.h"
#include "library/lists/summaries.h"
#include "library/lists/tests/counting_owner.h"
#include "platform/foundation/integer_sets.h"

#include <gtest/gtest.h>

namespace {

// A page list with the position state the window keeps, fed page by page.
class PageListTest : public ::testing::Test {
protected:
    // A page of `count` rows (-1, firstId...) of the generation; `positionAt` marks the positioning row.
    std::unique_ptr<TORXWykLadWTle_StronaIndeksu> page(int firstId, int count, int generation = 0,
                                                       int positionAt = -1, int capacity = 250) {
        auto p = std::make_unique<TORXWykLadWTle_StronaIndeksu>(&owner, generation, capacity);
        for (int i = 0; i < count; ++i) p->Dodaj(-1, firstId + i);
        p->WierszPozycji = positionAt;
        p->Posortuj();
        return p;
    }
    void add(std::unique_ptr<TORXWykLadWTle_StronaIndeksu> p) {
        pages.DodajStrone(std::move(p), current, visible, rowCount, top);
    }
    // What the data worker does for one page: every row found except the ids in `missing`.
    bool loadOne(int generation, const std::vector<int>& missing = {}) {
        TORXWykLadWTle_StronaIndeksu scratch(&owner, generation, 250);
        if (!pages.WybierzStroneDoWczytania(scratch)) return false;
        scratch.PrzygotujDaneWierszy();
        std::vector<unsigned char> flags(kORXMaksRozmiarStrony, 0);
        for (int i = 0; i < scratch.Liczba(); ++i)
            flags[static_cast<std::size_t>(i)] =
                std::find(missing.begin(), missing.end(), scratch.IdWiersza(i)) == missing.end();
        pages.ZapiszDaneStrony(scratch, flags);
        return true;
    }
    void tick() { pages.ZastosujUsuniecia(current, top, visible, repaint, rowCount); }

    CountingOwner owner;
    TORXWykLadWTle_IdentyfikatoryDoWyszukania wanted;
    TORXWykLadWTle_ListaStron pages{&owner, &wanted};
    int current = 0;
    int top = 0;
    int visible = 30;
    int rowCount = 0;
    bool repaint = false;
};

TEST_F(PageListTest, RowNumbersRunAcrossPages) {
    add(page(0, 250));
    add(page(250, 250));
    add(page(500, 1));
    EXPECT_EQ(owner.newIndexes, std::vector<int>{0});
    EXPECT_EQ(rowCount, 501);
    int shopId = 0;
    int id = 0;
    ASSERT_TRUE(pages.PobierzIdentyfikatory(250, shopId, id));
    EXPECT_EQ(id, 250);
    EXPECT_EQ(pages.PierwszyWierszStrony(1), 250);
    EXPECT_EQ(pages.NumerWiersza(-1, 500, 0), 500);
    EXPECT_EQ(pages.NumerWiersza(-1, 500, 1), -1);
    EXPECT_FALSE(pages.PobierzIdentyfikatory(501, shopId, id));
    EXPECT_TRUE(pages.CzyPozaZakresem(-1));
    EXPECT_EQ(pages.LiczbaWierszy(1), 0);

    add(page(7, 2, 1));
    EXPECT_EQ(pages.LiczbaStron(), 1);
    EXPECT_EQ(pages.LiczbaWierszy(1), 2);
}

TEST_F(PageListTest, RecordsTheRowsOnTheScreenCurrentRowFirst) {
    add(page(0, 250));
    current = 120;
    top = 100;
    ASSERT_TRUE(pages.ZapamietajPozycje(current, visible, rowCount, top));
    const auto entries = wanted.Kopia();
    ASSERT_EQ(entries.size(), 31u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].id, 120 + i);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].offset, 20);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(11 + i)].id, 119 - i);
        EXPECT_EQ(entries[static_cast<std::size_t>(11 + i)].offset, 19 - i);
    }
}

TEST_F(PageListTest, ATargetInTheFirstPageClampsTheTopRow) {
    wanted.Dodaj(-1, 5, 20);
    add(page(0, 250, 0, 5));
    EXPECT_EQ(current, 5);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(pages.Rezerwa(), 0);
    EXPECT_FALSE(wanted.CzySaWpisy());
}

TEST_F(PageListTest, ATargetInALaterPageMovesTheCurrentRowWhileTheUserStayedAtTheTop) {
    wanted.Dodaj(-1, 260, 20);
    add(page(0, 250));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(wanted.CzySaWpisy());
    add(page(250, 250, 0, 10));
    EXPECT_EQ(current, 260);
    EXPECT_EQ(top, 240);
    EXPECT_EQ(rowCount, 500);

    // Once the user has moved, a later target no longer moves the current row.
    wanted.Dodaj(-1, 510, 3);
    current = 7;
    add(page(500, 250, 0, 10));
    EXPECT_EQ(current, 7);
    EXPECT_FALSE(wanted.CzySaWpisy());
}

TEST_F(PageListTest, MissingRowsShiftTheLaterRowNumbersAndTheCurrentRow) {
    add(page(0, 250));
    add(page(250, 250));
    add(page(500, 250));
    current = 400;
    top = 0;
    tick();
    EXPECT_EQ(pages.WidocznaOd(), 0);
    ASSERT_TRUE(loadOne(0, {3, 4, 100}));
    EXPECT_FALSE(loadOne(0)) << "only the page on the screen is loaded";
    repaint = false;
    tick();
    EXPECT_TRUE(repaint);
    EXPECT_EQ(rowCount, 747);
    EXPECT_EQ(current, 397);
    EXPECT_EQ(pages.PierwszyWierszStrony(1), 247);
    EXPECT_EQ(pages.PierwszyWierszStrony(2), 497);
    EXPECT_EQ(pages.NumerWiersza(-1, 5, -1), 3);
}

TEST_F(PageListTest, RowDataFarFromTheScreenIsReleased) {
    for (int p = 0; p < 20; ++p) add(page(p * 250, 250));
    for (int screen = 0; screen < 20; ++screen) {
        top = screen * 250;
        current = top;
        tick();
        while (loadOne(0)) {
        }
        tick();
        EXPECT_LE(pages.LiczbaStronZDanymi(), 2 + 2 * TORXWykLadWTle_ListaStron::kMarginesDanych) << screen;
    }
    EXPECT_LE(CountedRow::live, 250 * (2 + 2 * TORXWykLadWTle_ListaStron::kMarginesDanych));
}

TEST_F(PageListTest, IndexCompleteDropsMarksOfRowsNoLongerThereUnlessFixed) {
    add(page(0, 10));
    TMacSetOfCoords marks;
    TMacSetOfCoords fixed;
    marks.Add(-1, 3);
    marks.Add(-1, 50);
    marks.Add(-1, 60);
    fixed.Add(-1, 60);
    pages.ZakonczIndeks(0, marks, fixed);
    EXPECT_TRUE(marks.Contains(-1, 3));
    EXPECT_FALSE(marks.Contains(-1, 50));
    EXPECT_TRUE(marks.Contains(-1, 60));
    EXPECT_EQ(pages.GeneracjaKompletna(), 0);
}

TEST_F(PageListTest, TheVisitorRefusesTechnicalColumnsAndVisitsWithoutWaiting) {
    add(page(0, 10));
    int visits = 0;
    auto visit = [&](TORXDaneWiersza* data, int, int, int, int) {
        EXPECT_EQ(data, nullptr);
        ++visits;
        return false;
    };
    EXPECT_FALSE(pages.Przegladaj(-1, {}, nullptr, true, 0, 0, visit, owner.technicalColumn));
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(pages.Przegladaj(-1, {}, nullptr, true, 0, 0, visit, 1));
    EXPECT_EQ(visits, 10);
    visits = 0;
    EXPECT_TRUE(pages.Przegladaj(-1, {}, nullptr, false, 5, -2, visit, 1));
    EXPECT_EQ(visits, 3);
    EXPECT_FALSE(pages.Przegladaj(1, {}, nullptr, true, 0, 0, visit, 1)) << "another generation";

    TMacSetOfCoords marks;
    marks.Add(-1, 4);
    visits = 0;
    EXPECT_TRUE(pages.Przegladaj(-1, {}, &marks, true, 0, 0, visit, 1));
    EXPECT_EQ(visits, 1);
}

TEST_F(PageListTest, AWaitingVisitorGetsThePageItNeedsLoaded) {
    add(page(0, 250));
    add(page(250, 250));
    int waits = 0;
    auto wait = [&](int) {
        ++waits;
        loadOne(0);  // the data worker's part, here in line
        return false;
    };
    int withData = 0;
    auto visit = [&](TORXDaneWiersza* data, int, int, int, int) {
        if (data) ++withData;
        return false;
    };
    EXPECT_TRUE(pages.Przegladaj(0, wait, nullptr, false, 10, 300, visit, 1));
    EXPECT_EQ(withData, 10);
    EXPECT_EQ(waits, 1);
}

// Summaries made to follow the marks take only the marked rows, page by page, and know when they are complete.
TEST_F(PageListTest, SummariesGoPageByPageByMarks) {
    add(page(0, 250));
    add(page(250, 250));
    TMacSetOfCoords marks;
    marks.Add(-1, 300);
    TORXWykLadWTle_Podsumowania_Abstrakcyjne byMarks(0, &marks);
    int index = -1;
    bool complete = false;
    ASSERT_TRUE(pages.NastepnaStronaPodsumowan(byMarks, index, complete));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(byMarks.Liczba, 1);
    EXPECT_FALSE(pages.NastepnaStronaPodsumowan(byMarks, index, complete));
    EXPECT_FALSE(complete);
    TMacSetOfCoords none;
    pages.ZakonczIndeks(0, none, none);
    EXPECT_FALSE(pages.NastepnaStronaPodsumowan(byMarks, index, complete));
    EXPECT_TRUE(complete);

    TORXWykLadWTle_Podsumowania_Abstrakcyjne all(0, nullptr);
    index = -1;
    ASSERT_TRUE(pages.NastepnaStronaPodsumowan(all, index, complete));
    EXPECT_EQ(all.Liczba, 250);
    TORXWykLadWTle_Podsumowania_Abstrakcyjne stale(1, nullptr);
    index = -1;
    EXPECT_FALSE(pages.NastepnaStronaPodsumowan(stale, index, complete));

    TORXWykLadWTle_Podsumowania_Abstrakcyjne nothingMarked(0, &none);
    index = -1;
    complete = false;
    EXPECT_FALSE(pages.NastepnaStronaPodsumowan(nothingMarked, index, complete));
    EXPECT_TRUE(complete);
}

}  // namespace
