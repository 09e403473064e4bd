// library/lists/tests/index_page_test.cpp
#include "library/lists/index_page.h"
#include "library/lists/tests/counting_owner.h"
#include "platform/foundation/integer_sets.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TORXWykLadWTle_StronaIndeksu> pageOf(TORXWykLadWTle_Wlasciciel* owner, int generation,
                                                     std::vector<TORXParaWiersza> rows, int capacity = 10) {
    auto page = std::make_unique<TORXWykLadWTle_StronaIndeksu>(owner, generation, capacity);
    for (auto [shop, id] : rows) page->Dodaj(shop, id);
    page->Posortuj();
    return page;
}

TEST(IndexPage, AddsUpToItsCapacityAndFindsRows) {
    TORXWykLadWTle_StronaIndeksu none(nullptr, 0, 0);
    EXPECT_EQ(none.Pojemnosc(), 1);
    EXPECT_EQ(none.Dodaj(1, 1), 0);
    EXPECT_EQ(none.Dodaj(1, 2), -1);

    auto page = pageOf(nullptr, 3, {{1, 30}, {-1, 5}, {1, 10}, {2, 1}});
    EXPECT_EQ(page->Znajdz(1, 10), 2);
    EXPECT_EQ(page->Znajdz(-1, 5), 1);
    EXPECT_EQ(page->Znajdz(2, 2), -1);
    EXPECT_EQ(page->IdSklepu(7), -1);
    EXPECT_EQ(page->IdWiersza(-1), -1);
    TMacSetOfCoords set;
    page->DoZbioru(set);
    EXPECT_EQ(set.GetCount(), 4);
}

TEST(IndexPage, RemovingARowMovesItsDataAndThePositioningRow) {
    CountingOwner owner;
    const int before = CountedRow::live;
    {
        auto page = pageOf(&owner, 0, {{-1, 1}, {-1, 2}, {-1, 3}, {-1, 4}}, 5);
        page->WierszPozycji = 3;
        page->PrzygotujDaneWierszy();
        EXPECT_EQ(CountedRow::live - before, 5);
        for (int i = 0; i < 5; ++i) static_cast<CountedRow*>(page->DaneWiersza(i))->value = i;

        EXPECT_FALSE(page->UsunWiersz(4));
        EXPECT_TRUE(page->UsunWiersz(1));
        EXPECT_EQ(page->Liczba(), 3);
        EXPECT_EQ(page->WierszPozycji, 2);
        EXPECT_EQ(page->IdWiersza(1), 3);
        EXPECT_EQ(static_cast<CountedRow*>(page->DaneWiersza(1))->value, 2);
        EXPECT_EQ(static_cast<CountedRow*>(page->DaneWiersza(4))->value, 1);
        EXPECT_TRUE(page->UsunWiersz(2));
        EXPECT_EQ(page->WierszPozycji, -1);
        page->Posortuj();
        EXPECT_EQ(page->Znajdz(-1, 4), -1);
        EXPECT_EQ(page->Znajdz(-1, 3), 1);

        TORXWykLadWTle_StronaIndeksu scratch(&owner, 0, 5);
        scratch.KopiujIdentyfikatory(*page);
        EXPECT_EQ(scratch.Liczba(), 2);
        EXPECT_FALSE(scratch.CzyMaDane());
        scratch.PrzejmijDane(*page);
        EXPECT_TRUE(scratch.CzyMaDane());
        EXPECT_FALSE(page->CzyMaDane());
    }
    EXPECT_EQ(CountedRow::live, before);
}

TEST(WaitingRoom, PageSizesAreClampedAndStalePagesRefused) {
    TORXWykLadWTle_Poczekalnia room;
    EXPECT_TRUE(room.CzyZakonczone());
    TORXWykLadWTle_Zadanie request;
    for (auto [asked, given] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {256, 255}, {250, 250}}) {
        request.rozmiarStrony = asked;
        room.Zglos(request);
        TORXWykLadWTle_Zadanie taken;
        ASSERT_TRUE(room.PobierzZadanie(taken));
        EXPECT_EQ(taken.rozmiarStrony, given) << asked;
    }

    request.generacja = 4;
    room.Zglos(request);
    auto stale = pageOf(nullptr, 3, {{-1, 1}});
    EXPECT_FALSE(room.Wstaw(stale));
    EXPECT_NE(stale, nullptr);
    auto current = pageOf(nullptr, 4, {{-1, 1}});
    EXPECT_TRUE(room.Wstaw(current));
    EXPECT_EQ(room.LiczbaStron(), 1);
    EXPECT_FALSE(room.CzyIndeksKompletny());
    EXPECT_FALSE(room.Zakoncz(3));
    EXPECT_TRUE(room.Zakoncz(4));
    EXPECT_FALSE(room.CzyIndeksKompletny());
    EXPECT_NE(room.Pobierz(), nullptr);
    EXPECT_TRUE(room.CzyIndeksKompletny());
    EXPECT_EQ(room.Pobierz(), nullptr);
}

TEST(WaitingRoom, ANewRequestDropsThePagesStillQueued) {
    CountingOwner owner;
    const int before = CountedRow::live;
    TORXWykLadWTle_Poczekalnia room;
    TORXWykLadWTle_Zadanie request;
    request.generacja = 0;
    room.Zglos(request);
    auto page = pageOf(&owner, 0, {{-1, 1}});
    page->PrzygotujDaneWierszy();
    ASSERT_TRUE(room.Wstaw(page));
    request.generacja = 1;
    room.Zglos(request);
    EXPECT_EQ(room.LiczbaStron(), 0);
    EXPECT_EQ(CountedRow::live, before);
    EXPECT_TRUE(room.CzyAktualna(1));
    EXPECT_FALSE(room.CzyAktualna(0));
}

TEST(PositioningTargets, FindLimitedToTheEntriesBeforeTheBest) {
    TORXWykLadWTle_IdentyfikatoryDoWyszukania wanted;
    wanted.Dodaj(1, 10, 0);
    wanted.Dodaj(1, 11, 1);
    wanted.Dodaj(1, 9, 2);
    int offset = -1;
    EXPECT_EQ(wanted.Znajdz(1, 9, -1, offset), 2);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(wanted.Znajdz(1, 9, 2, offset), -1);
    EXPECT_EQ(wanted.Znajdz(1, 11, 2, offset), 1);
    for (int i = 0; i < 600; ++i) wanted.Dodaj(-1, i, 0);
    EXPECT_EQ(wanted.Kopia().size(), 500u);
    wanted.Wyczysc();
    EXPECT_FALSE(wanted.CzySaWpisy());
}

}  // namespace
