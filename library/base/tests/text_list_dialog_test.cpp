// library/base/tests/text_list_dialog_test.cpp
#include "library/base/dialogs/text_list_dialog.h"

#include "library/base/tests/modal_dialog_driver.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <gtest/gtest.h>

namespace {

using Dialog = TFmORXKonfiguracjaListyTekstow;

// Types a new text into the add row and confirms it with Enter.
void typeNew(Dialog& d, const QString& text) {
    d.GrTeksty->setFocus();
    d.GrTeksty->SetRow(d.GrTeksty->GetRowCount() - 1);
    ProcessPendingEvents();
    ASSERT_TRUE(d.GrTeksty->ShowEditor());
    QTest::keyClicks(QApplication::focusWidget(), text);
    PressKey(&d, Qt::Key_Return);
}

QStringList shown(Dialog& d) {
    QStringList rows;
    for (int row = 0; row < d.GrTeksty->GetRowCount(); ++row) rows << d.GrTeksty->GetCellText(0, row);
    return rows;
}

bool enabled(Dialog& d, const char* name) { return d.StatBar->ButtonByName(name)->GetEnabled(); }

class TextListDialog : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
    TemporaryConfigFolders config;
    QStringList couriers{"UPS", "dpd", "Poczta Polska"};
};

TEST_F(TextListDialog, ViewModeShowsTheSortedTextsWithoutAnAddRowAndOnlyLets) {
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Kurierzy");
        EXPECT_EQ(d.Header->FindSection("Tekst")->GetTitle(), "Firma");
        EXPECT_EQ(shown(d), (QStringList{"dpd", "Poczta Polska", "UPS"}));
        EXPECT_FALSE(enabled(d, "OK"));
        EXPECT_FALSE(enabled(d, "Dodaj"));
        EXPECT_FALSE(enabled(d, "Usun"));
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(KonfigurujListeTekstow(couriers, "Kurierzy", "Firma", {}, false));
    EXPECT_EQ(couriers, (QStringList{"UPS", "dpd", "Poczta Polska"}));
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Formularze\\ListaTekstow"));
}

TEST_F(TextListDialog, NewTextsGoToTheEndWithoutSemicolonsAndTheSavedListIsSorted) {
    TMMessageBoxScript boxes{IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Konfiguracja listy tekstów");
        EXPECT_EQ(shown(d).last(), "<dodaj>");
        typeNew(d, "  Kurier;ek  ");
        typeNew(d, " ; ;");  // blank once its ";" are gone: nothing added
        typeNew(d, "   ");
        typeNew(d, "DPD");  // a text already there is added again
        typeNew(d, "Asystent");
        EXPECT_EQ(shown(d), (QStringList{"dpd", "Poczta Polska", "UPS", "Kurierek", "DPD", "Asystent", "<dodaj>"}));
        EXPECT_EQ(d.GrTeksty->GetRow(), 6);  // ready for the next text
        d.GrTeksty->SetRow(1);
        SaveDocumentationPicture(d, "text_list_dialog.png");
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujListeTekstow(couriers, "", "", {}, true));
    EXPECT_EQ(couriers, (QStringList{"Asystent", "dpd", "DPD", "Kurierek", "Poczta Polska", "UPS"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Czy na pewno zapisać?");
    EXPECT_EQ(boxes.Shown()[0].Caption, "UWAGA: zmiana tekstów");
    EXPECT_EQ(boxes.Shown()[0].Flags, 36);
}

TEST_F(TextListDialog, SavingWithoutAChangeClosesWithoutAQuestionAndGivesNo) {
    WhenShown<Dialog>([](Dialog& d) { PressKey(&d, Qt::Key_F2); });
    EXPECT_FALSE(KonfigurujListeTekstow(couriers, "", "", {}, true));
}

TEST_F(TextListDialog, TextBeingTypedIsTakenInBySaving) {
    TMMessageBoxScript boxes{IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        d.GrTeksty->setFocus();
        d.GrTeksty->SetRow(3);
        ASSERT_TRUE(d.GrTeksty->ShowEditor());
        QTest::keyClicks(QApplication::focusWidget(), "InPost");
        PressKey(&d, Qt::Key_Delete);  // Usun is not the dialog's while a text is typed
        EXPECT_EQ(d.GrTeksty->GetEditorText(), "InPost");
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujListeTekstow(couriers, "", "", {}, true));
    EXPECT_EQ(couriers, (QStringList{"dpd", "InPost", "Poczta Polska", "UPS"}));
}

TEST_F(TextListDialog, NoToTheSaveQuestionKeepsTheChangesAndYesToCancelDropsThem) {
    TMMessageBoxScript boxes{IDNO, IDNO, IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        typeNew(d, "InPost");
        PressKey(&d, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        d.GrTeksty->SetRow(0);  // leaves the add row: Esc is the dialog's
        ProcessPendingEvents();
        PressKey(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(shown(d).size(), 5);
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(KonfigurujListeTekstow(couriers, "", "", {}, true));
    EXPECT_EQ(couriers, (QStringList{"UPS", "dpd", "Poczta Polska"}));
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].Text, "Czy na pewno anulować wprowadzone zmiany?");
}

TEST_F(TextListDialog, TheCloseBoxCancelsWithoutAQuestion) {
    WhenShown<Dialog>([](Dialog& d) {
        typeNew(d, "InPost");
        d.close();
    });
    EXPECT_FALSE(KonfigurujListeTekstow(couriers, "", "", {}, true));
    EXPECT_EQ(couriers.size(), 3);
}

TEST_F(TextListDialog, ARefusedDeletionShowsTheCallersMessageAndKeepsTheText) {
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES, IDYES};
    QStringList asked;
    const TORXSprawdzenieUsuniecia inUse = [&](const QString& text, QString& message) {
        asked << text;
        message = "Kurier " + text + " jest używany w dokumentach.";
        return text == "UPS";
    };
    WhenShown<Dialog>([](Dialog& d) {
        d.GrTeksty->setFocus();
        d.GrTeksty->SetRow(2);
        ProcessPendingEvents();
        PressKey(&d, Qt::Key_Delete);
        EXPECT_EQ(shown(d).size(), 4);
        d.GrTeksty->SetRow(0);
        ProcessPendingEvents();
        PressKey(&d, Qt::Key_Delete);
        EXPECT_EQ(shown(d), (QStringList{"Poczta Polska", "UPS", "<dodaj>"}));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujListeTekstow(couriers, "", "", inUse, true));
    EXPECT_EQ(couriers, (QStringList{"Poczta Polska", "UPS"}));
    EXPECT_EQ(asked, (QStringList{"UPS", "dpd"}));
    const std::vector<TMMessageBoxRecord> seen = boxes.Shown();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Text, "Czy na pewno usunąć : UPS?");
    EXPECT_EQ(seen[0].Caption, "Usuwanie pozycji");
    EXPECT_EQ(seen[1].Text, "Kurier UPS jest używany w dokumentach.");
    EXPECT_EQ(seen[1].Caption, "Usuwanie pozycji");
    EXPECT_EQ(seen[1].Flags, 48);
}

TEST_F(TextListDialog, DeletingTheLastTextLeavesOnlyTheAddRow) {
    QStringList one{"Jedyny"};
    TMMessageBoxScript boxes{IDYES, IDYES};
    WhenShown<Dialog>([](Dialog& d) {
        d.GrTeksty->setFocus();
        d.GrTeksty->SetRow(0);
        ProcessPendingEvents();
        EXPECT_TRUE(enabled(d, "Usun"));
        PressKey(&d, Qt::Key_Delete);
        EXPECT_EQ(shown(d), (QStringList{"<dodaj>"}));
        EXPECT_FALSE(enabled(d, "Usun"));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujListeTekstow(one, "", "", {}, true));
    EXPECT_TRUE(one.isEmpty());
}

}  // namespace
