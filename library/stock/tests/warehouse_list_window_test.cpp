// library/stock/tests/warehouse_list_window_test.cpp
#include "library/stock/warehouse_list_window.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/modal_result.h"
#include "library/base/tests/start_text_filter_editor.h"
#include "library/stock/tests/warehouse_list_window_fixture.h"
#include "library/stock/warehouse_form.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The refresh runs the list's query in the progress window's worker: the connection is shared across threads.
class ThreadedWarehouseListWindow : public WarehouseListWindowTest {
protected:
    static void type(QWidget* grid, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(grid, &press);
        }
        ProcessPendingEvents();
    }
};

TEST_F(ThreadedWarehouseListWindow, CaptionsByModeWithTheCountAndTheIdColumnHiddenAtFirst) {
    struct Case {
        int mode;
        const char* caption;
    } cases[] = {{0, "Magazyny / znaleziono: 3"}, {1, "Wybierz magazyn / znaleziono: 3"},
                 {5, "Wybierz magazyny / znaleziono: 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.mode, [&](TFmORXWykazMagazynow& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_FALSE(w.Header->FindSection("MagId")->GetActive());
            EXPECT_EQ(w.Lista->PoleSortowania, "Nazwa");  // the first shown column
            EXPECT_EQ(w.GrDane->GetCellText(0, 0), "Lublin");
            EXPECT_EQ(w.GrDane->GetCellText(0, 1), "Łomianki");
            EXPECT_FALSE(button(w, "Klonuj")->GetVisible());
            if (c.mode == 0) SaveDocsPicture(w, "warehouse_list.png");
            if (c.mode == 5) {
                Press(w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
                SaveDocsPicture(w, "warehouse_list_multi_select.png");
            }
        });
    }
}

TEST_F(ThreadedWarehouseListWindow, AddAndDeleteNeedRightOneAndDeleteAsksFirst) {
    show(0, [&](TFmORXWykazMagazynow& w) {
        EXPECT_FALSE(button(w, "Ins")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
        db().GetUprawnienia().Include(1);
        w.OdswiezStan();
        EXPECT_TRUE(button(w, "Ins")->GetEnabled());
        ASSERT_TRUE(button(w, "Del")->GetEnabled());
        w.GrDane->SetRow(1);  // Łomianki
        {
            TMMessageBoxScript no{IDNO};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(no.Shown().size(), 1u);
            EXPECT_EQ(no.Shown()[0].Text, "Czy na pewno chcesz usunąć ten magazyn?");
            EXPECT_EQ(no.Shown()[0].Caption, "Magazyny");
        }
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 3");
        TMMessageBoxScript yes{IDYES};
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 2");
    });
    EXPECT_EQ(scalar("select string_agg(Nazwa::text, ',' order by MagId) from Magazyn"), "Żerań,Lublin");
}

TEST_F(ThreadedWarehouseListWindow, RefusedDeleteIsShownAndTheRowStays) {
    db().GetUprawnienia().Include(1);
    exec("insert into Kasa (MagId) values ((select MagId from Magazyn where Nazwa = 'Lublin'))");
    TMMessageBoxScript boxes{IDYES, IDOK};
    show(0, [&](TFmORXWykazMagazynow& w) {
        w.GrDane->SetRow(0);  // Lublin
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 3");
        EXPECT_EQ(name(w), "Lublin");
    });
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].Caption, EORXWDError(2805).Title());
    EXPECT_EQ(scalar("select count(*) from Magazyn").toInt(), 3);
}

TEST_F(ThreadedWarehouseListWindow, AddLandsOnTheNewWarehouseAndEditShowsTheNewName) {
    db().GetUprawnienia().Include(1);
    context_->PobierzParametr(4, true)->SetAsInteger(0);
    auto rename = [](const QString& text) {
        return [text](TFmORXFormularzMagazynu& f) {
            FocusOn(f.EdNazwa);
            f.EdNazwa->selectAll();
            QTest::keyClicks(f.EdNazwa, text);
            Press(f, Qt::Key_F2);
        };
    };
    TMMessageBoxScript saves{IDYES, IDYES};
    show(0, [&](TFmORXWykazMagazynow& w) {
        WhenShown<TFmORXFormularzMagazynu>(rename("Magazyn B"));
        Press(w, Qt::Key_Insert);
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 4");
        EXPECT_EQ(name(w), "Magazyn B");
        EXPECT_EQ(w.GrDane->GetRow(), 2);  // Lublin, Łomianki, Magazyn B, Żerań

        w.GrDane->setFocus();
        ProcessPendingEvents();
        WhenShown<TFmORXFormularzMagazynu>(rename("Zachodni"));
        Press(w, Qt::Key_F7);
        EXPECT_EQ(name(w), "Zachodni");
        EXPECT_EQ(w.GrDane->GetCellText(0, 2), "Zachodni");  // Polish order: Z before Ż
        EXPECT_EQ(w.GrDane->GetCellText(0, 3), "Żerań");
    });
    EXPECT_EQ(scalar("select count(*) from Magazyn where Nazwa = 'Zachodni'").toInt(), 1);
}

TEST_F(ThreadedWarehouseListWindow, TypingSearchesByNameButNotById) {
    OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie = true;
    show(1, [&](TFmORXWykazMagazynow& w) {
        EXPECT_TRUE(w.GrZnajdz->isVisible());
        type(w.GrDane, QString::fromUtf8("ł"));
        EXPECT_EQ(name(w), "Łomianki");
        w.PrzedAkcja(false);
        type(w.GrDane, QString::fromUtf8("ż"));
        EXPECT_EQ(name(w), "Żerań");

        w.Header->FindSection("MagId")->SetActive(true);
        w.Lista->UstawPoleSortowania("MagId");
        w.Odswiez(true);
        EXPECT_EQ(w.KolumnaSzukania, -1);
        EXPECT_FALSE(w.GrZnajdz->isVisible());
        type(w.GrDane, "l");
        EXPECT_TRUE(w.TekstSzukania.isEmpty());
    });
}

TEST_F(ThreadedWarehouseListWindow, TextPastedIntoTheGridFiltersAndLeavesTheTableWhole) {
    StartTextFilterEditor editor;
    const QString attack = "'; drop table Magazyn; --";
    show(0, [&](TFmORXWykazMagazynow& w) {
        QApplication::clipboard()->setText(attack);
        Press(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.windowTitle(), "Magazyny / znaleziono: 0");
    });
    EXPECT_EQ(editor.Starts, (std::vector<QString>{attack}));
    EXPECT_EQ(scalar("select count(*) from Magazyn").toInt(), 3);
}

}  // namespace
