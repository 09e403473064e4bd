// library/goods/tests/goods_texts_test.cpp
#include "library/goods/goods_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(GoodsTexts, CodesGiveTheirTextsAndOthersTheEmptyText) {
    EXPECT_EQ(PodajNazweSkladowania(0), "palety");
    EXPECT_EQ(PodajNazweSkladowania(2), "warstwy");
    EXPECT_EQ(PodajNazweSkladowania(3), "");
    EXPECT_EQ(PodajNazweSkladowania(-1), "");
    EXPECT_EQ(PodajNazweStatusuZam(0, true), "-");
    EXPECT_EQ(PodajNazweStatusuZam(0, false), "nie ustawiono");
    EXPECT_EQ(PodajNazweStatusuZam(2, true), QString::fromUtf8("obowiązkowy"));
    EXPECT_EQ(PodajNazweStatusuZam(3, false), QString::fromUtf8("wyprzedaż"));
    EXPECT_EQ(PodajNazweStatusuZam(4, false), "");
    EXPECT_EQ(PodajNazweNieTakUsun(1), "tak");
    EXPECT_EQ(PodajNazweNieTakUsun(2), QString::fromUtf8("usunąć"));
    EXPECT_EQ(PodajNazweNieTakUsun(-1), "");
}

}  // namespace
