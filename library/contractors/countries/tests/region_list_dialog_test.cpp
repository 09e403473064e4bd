// library/contractors/countries/tests/region_list_dialog_test.cpp
#include "library/contractors/countries/region_list_dialog.h"

#include "library/base/tests/modal_dialog_driver.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Dialog = TFmORXKonfiguracjaListyWojewodztw;

void clickRow(Dialog& d, int row) {
    TMTextGrid* grid = d.GrTeksty;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, row).center());
    ProcessPendingEvents();
}

// Types over the text of a row (the add row or a name) and confirms it with Enter.
void typeAt(Dialog& d, int row, const QString& text) {
    FocusOn(d.GrTeksty);
    clickRow(d, row);
    if (!d.GrTeksty->GetEditing()) {
        ASSERT_TRUE(d.GrTeksty->ShowEditor());
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Key by key, Polish letters included (the ASCII helper of QTest takes none of them).
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    PressKey(&d, Qt::Key_Return);
}

void typeNew(Dialog& d, const QString& text) { typeAt(d, d.GrTeksty->GetRowCount() - 1, text); }

QStringList shown(Dialog& d) {
    QStringList rows;
    for (int row = 0; row < d.GrTeksty->GetRowCount(); ++row) rows << d.GrTeksty->GetCellText(0, row);
    return rows;
}

bool enabled(Dialog& d, const char* name) { return d.StatBar->ButtonByName(name)->GetEnabled(); }

class RegionListDialog : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
    TemporaryConfigFolders config;
    QStringList regions{"śląskie", "Mazowieckie", "łódzkie", "lubelskie"};
};

TEST_F(RegionListDialog, ReadOnlyShowsTheSortedNamesAndEscLeavesWithoutAsking) {
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(d.objectName(), "FmORXKonfiguracjaListyWojewodztw");
        EXPECT_EQ(d.windowTitle(), "Konfiguracja listy województw");
        EXPECT_EQ(d.GrTeksty->objectName(), "GrWojew");
        EXPECT_EQ(d.Header->FindSection("Tekst")->GetTitle(), "Województwo");
        EXPECT_EQ(shown(d), (QStringList{"lubelskie", "łódzkie", "Mazowieckie", "śląskie"}));
        EXPECT_FALSE(enabled(d, "Zapisz"));
        EXPECT_FALSE(enabled(d, "Usun"));
        EXPECT_EQ(d.StatBar->FindButton("Dodaj"), nullptr);
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(PokazKonfiguracjeListyWojewodztw(regions, false, {}));
    EXPECT_EQ(regions, (QStringList{"śląskie", "Mazowieckie", "łódzkie", "lubelskie"}));
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Formularze\\ListaWojew"));
}

TEST_F(RegionListDialog, TypedNamesAreTrimmedLoseTheirSemicolonsAndBlanksAddNothing) {
    TMMessageBoxScript boxes{IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(shown(d).last(), "<dodaj>");
        typeNew(d, "  Mało;polskie ");
        typeNew(d, "   ");
        typeNew(d, ";;;");
        typeNew(d, " ; ");
        typeNew(d, "Dolnośląskie");
        // Added names stay at the end until saved.
        EXPECT_EQ(shown(d), (QStringList{"lubelskie", "łódzkie", "Mazowieckie", "śląskie", "Małopolskie",
                                         "Dolnośląskie", "<dodaj>"}));
        EXPECT_EQ(d.GrTeksty->GetRow(), 6);
        clickRow(d, 1);
        SaveDocumentationPicture(d, "region_list_dialog.png");
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(PokazKonfiguracjeListyWojewodztw(regions, true, {}));
    EXPECT_EQ(regions, (QStringList{"Dolnośląskie", "lubelskie", "łódzkie", "Małopolskie", "Mazowieckie", "śląskie"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Czy na pewno zapisać?");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Uwaga zmiany");
    EXPECT_EQ(boxes.Shown()[0].Flags, 36);
}

TEST_F(RegionListDialog, ANameIsRenamedInPlaceAndABlankRenameKeepsIt) {
    TMMessageBoxScript boxes{IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        typeAt(d, 2, " Mazowsze; ");
        EXPECT_EQ(d.GrTeksty->GetRow(), 3);  // the row after the renamed one
        typeAt(d, 0, "  ");
        EXPECT_EQ(shown(d), (QStringList{"lubelskie", "łódzkie", "Mazowsze", "śląskie", "<dodaj>"}));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(PokazKonfiguracjeListyWojewodztw(regions, true, {}));
    EXPECT_EQ(regions, (QStringList{"lubelskie", "łódzkie", "Mazowsze", "śląskie"}));
}

TEST_F(RegionListDialog, SavingWithoutAChangeGivesNoWithoutAQuestion) {
    TMMessageBoxScript boxes;
    WhenShown<Dialog>([](Dialog& d) { PressKey(&d, Qt::Key_F2); });
    EXPECT_FALSE(PokazKonfiguracjeListyWojewodztw(regions, true, {}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RegionListDialog, TheCloseBoxAfterAChangeAsksAndNoKeepsTheWindowOpen) {
    TMMessageBoxScript boxes{IDNO, IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        typeNew(d, "Opolskie");
        d.close();
        ProcessPendingEvents();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(shown(d).size(), 6);
        d.close();
    });
    EXPECT_FALSE(PokazKonfiguracjeListyWojewodztw(regions, true, {}));
    EXPECT_EQ(regions.size(), 4);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Czy na pewno anulować wprowadzone zmiany?");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Uwaga zmiany");
    EXPECT_EQ(boxes.Shown()[0].Flags, 36);
}

TEST_F(RegionListDialog, TheCloseBoxWithoutAChangeClosesWithoutAsking) {
    TMMessageBoxScript boxes;
    WhenShown<Dialog>([](Dialog& d) { d.close(); });
    EXPECT_FALSE(PokazKonfiguracjeListyWojewodztw(regions, true, {}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RegionListDialog, ARemovalTheCheckRefusesShowsItsMessageAndKeepsTheName) {
    TMMessageBoxScript boxes{IDNO, IDYES, IDOK, IDYES, IDYES};
    QStringList asked;
    const TORXSprawdzenieUsuniecia inUse = [&](const QString& name, QString& message) {
        asked << name;
        message = "Województwo " + name + " jest w użyciu.";
        return name == "łódzkie";
    };
    WhenShown<Dialog>([](Dialog& d) {
        FocusOn(d.GrTeksty);
        clickRow(d, 1);
        EXPECT_TRUE(enabled(d, "Usun"));
        PressKey(&d, Qt::Key_Delete);  // No: nothing happens
        QTest::mouseClick(d.StatBar->FindButton("Usun"), Qt::LeftButton);
        ProcessPendingEvents();
        EXPECT_EQ(shown(d).size(), 5);
        clickRow(d, 0);
        PressKey(&d, Qt::Key_Delete);
        EXPECT_EQ(shown(d), (QStringList{"łódzkie", "Mazowieckie", "śląskie", "<dodaj>"}));
        clickRow(d, 3);
        EXPECT_FALSE(enabled(d, "Usun"));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(PokazKonfiguracjeListyWojewodztw(regions, true, inUse));
    EXPECT_EQ(regions, (QStringList{"łódzkie", "Mazowieckie", "śląskie"}));
    EXPECT_EQ(asked, (QStringList{"łódzkie", "lubelskie"}));
    const std::vector<TMMessageBoxRecord> seen = boxes.Shown();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].Text, "Czy na pewno usunąć łódzkie?");
    EXPECT_EQ(seen[0].Caption, "Usuwanie pozycji");
    EXPECT_EQ(seen[0].Flags, 36);
    EXPECT_EQ(seen[2].Text, "Województwo łódzkie jest w użyciu.");
    EXPECT_EQ(seen[2].Caption, "Usuwanie pozycji");
    EXPECT_EQ(seen[2].Flags, 48);
}

}  // namespace
