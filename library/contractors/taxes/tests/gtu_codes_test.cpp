// library/contractors/taxes/tests/gtu_codes_test.cpp
#include "library/contractors/taxes/gtu_codes.h"

#include "library/base/dialogs/memo_dialog.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(GtuCodes, TheCodesAreAppendedInCatalogueOrderWithoutClearingTheList) {
    QStringList list{"brak"};
    WypelnijListeKodowGTU(&list);
    WypelnijListeKodowGTU(&list);
    WypelnijListeKodowGTU(nullptr);
    ASSERT_EQ(list.size(), 27);
    EXPECT_EQ(list.mid(1, 13), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                                            "13"}));
    EXPECT_EQ(list.mid(14), list.mid(1, 13));
}

TEST(GtuCodes, OnlyAnExactCodeHasADescriptionAndTrailingBlanksAreKept) {
    EXPECT_EQ(OpisKoduGTU("10"), "Dostawa budynków, budowli i gruntów.");
    EXPECT_EQ(OpisKoduGTU("02"), "Dostawa towarów, o których mowa w art. 103 ust. 5aa ustawy. ");
    for (const char* code : {"02", "03", "04", "08"}) EXPECT_TRUE(OpisKoduGTU(code).endsWith(". ")) << code;
    for (const char* code : {"01", "05", "13"}) EXPECT_TRUE(OpisKoduGTU(code).endsWith('.')) << code;
    EXPECT_TRUE(OpisKoduGTU("11").startsWith("Świadczenie usług w zakresie przenoszenia uprawnień"));
    for (const char* code : {"1", " 01", "01 ", "14", "00", "GTU_01", ""}) EXPECT_EQ(OpisKoduGTU(code), "") << code;
}

TEST(GtuCodes, TheDescriptionTextSeparatesEntriesByABlankLine) {
    const QString text = OpisGrupGTU();
    EXPECT_TRUE(text.startsWith("GTU_01\r\nDostawa napojów alkoholowych"));
    EXPECT_TRUE(text.contains("5aa ustawy. \r\n\r\nGTU_03\r\nDostawa oleju"));
    EXPECT_TRUE(text.endsWith("ex 49.4, ex 52.1."));
    EXPECT_EQ(text.count("\r\n\r\n"), 12);
    EXPECT_EQ(text.count("GTU_"), 13);
}

TEST(GtuCodes, TheWindowShowsEveryDescriptionWithTheSaveButton) {
    EnsureOffscreenApplication();
    TemporaryConfigFolders config;
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        EXPECT_EQ(d.windowTitle(), "Opis grup GTU");
        EXPECT_TRUE(d.Memo->toPlainText().contains("GTU_13"));
        EXPECT_TRUE(d.Memo->toPlainText().contains("Dostawa budynków, budowli i gruntów."));
        EXPECT_EQ(d.Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_TRUE(d.StatBar->ButtonByName("Zapisz")->GetVisible());
        EXPECT_FALSE(d.StatBar->ButtonByName("OK")->GetVisible());
        PressKey(&d, Qt::Key_Escape);
    });
    PokazOpisGrupGTU();
}

}  // namespace
