// library/contractors/excise/tests/excise_group_list_window_test.cpp
#include "library/contractors/excise/excise_group_list_window.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/contractors/excise/excise_group_form.h"
#include "library/contractors/excise/excise_group_list.h"
#include "library/contractors/excise/tests/excise_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The list window refreshes the list in the progress window's worker: the connection is shared across threads.
class ThreadedExciseGroupListWindow : public ExciseTest {
protected:
    void SetUp() override {
        ExciseTest::SetUp();
        EnsureOffscreenApplication();
        exec("insert into GrupaAkcyzowa (Kod, Nazwa, AkcJM) values ('WINO', 'Wino', 'HLT'), ('PIWO', 'Piwo', 'HLT'),"
             " ('CYDR', 'Cydr', 'HLT')");
        list_ = TDmORXWDBase::Create<TDmORXListaGrupAkcyzowych>(nullptr, false, &context());
    }
    void TearDown() override {
        list_.reset();
        ExciseTest::TearDown();
    }
    void show(int mode, const std::function<void(TFmORXWykazGrupAkcyzowych&)>& script) {
        std::unique_ptr<IORXOknoWykazu> okno = list_->UtworzOknoWykazu(mode);
        auto* window = dynamic_cast<TFmORXWykazGrupAkcyzowych*>(okno.get());
        ASSERT_NE(window, nullptr);
        window->Przygotuj(true);
        WhenShown<TFmORXWykazGrupAkcyzowych>([script](TFmORXWykazGrupAkcyzowych& w) {
            FocusOn(w.GrDane);
            script(w);
            if (w.isVisible()) Press(w, Qt::Key_Escape);
        });
        window->ShowModal();
        window->ZapiszUstawieniaOkna();
    }
    static TMStatusButton* button(TFmORXWykazGrupAkcyzowych& w, const char* name) {
        return w.StatBar->ButtonByName(name);
    }

    TORXModul<TDmORXListaGrupAkcyzowych> list_;
};

TEST_F(ThreadedExciseGroupListWindow, CaptionsByModeWithTheCountAndTheFirstColumnsShown) {
    struct Case {
        int mode;
        const char* caption;
    } cases[] = {{0, "Grupy akcyzowe / znaleziono: 3"},
                 {1, "Wybierz grupę akcyzową / znaleziono: 3"},
                 {2, "Wybierz grupę akcyzową / znaleziono: 3"},
                 {5, "Wybierz grupy akcyzowe / znaleziono: 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.mode, [&](TFmORXWykazGrupAkcyzowych& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_FALSE(w.Header->FindSection("GrAkcId")->GetActive());
            EXPECT_TRUE(w.Header->FindSection("Kod")->GetActive());
            EXPECT_TRUE(w.Header->FindSection("Nazwa")->GetActive());
            EXPECT_FALSE(w.Header->FindSection("AkcJM")->GetActive());
            EXPECT_FALSE(w.Header->FindSection("DodJM")->GetActive());
            EXPECT_EQ(w.Header->FindSection("DodJM")->GetTitle(), "Dodatk. jedn. miary");
            EXPECT_FALSE(button(w, "Klonuj")->GetVisible());
        });
    }
}

TEST_F(ThreadedExciseGroupListWindow, AddAndDeleteNeedRightOneAndDeleteAsksFirst) {
    db().GetUprawnienia().Exclude(1);
    show(0, [&](TFmORXWykazGrupAkcyzowych& w) {
        EXPECT_FALSE(button(w, "Ins")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
        EXPECT_TRUE(button(w, "OK")->GetEnabled() || !button(w, "OK")->GetVisible());
        db().GetUprawnienia().Include(1);
        w.OdswiezStan();
        EXPECT_TRUE(button(w, "Ins")->GetEnabled());
        ASSERT_TRUE(button(w, "Del")->GetEnabled());
        {
            TMMessageBoxScript no{IDNO};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(no.Shown().size(), 1u);
            EXPECT_EQ(no.Shown()[0].Text, "Czy na pewno chcesz usunąć tą grupę akcyzową?");
            EXPECT_EQ(no.Shown()[0].Caption, "Grupy akcyzowe");
            EXPECT_EQ(no.Shown()[0].Flags, 292);
        }
        EXPECT_EQ(w.windowTitle(), "Grupy akcyzowe / znaleziono: 3");
        TMMessageBoxScript yes{IDYES};
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(w.windowTitle(), "Grupy akcyzowe / znaleziono: 2");
    });
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "2");
}

TEST_F(ThreadedExciseGroupListWindow, AGroupInUseIsNotDeletedAndTheRefusalIsShown) {
    exec("insert into TowAkcyza (TowId, Kolejnosc, GrAkcId) select 1, 1, GrAkcId from GrupaAkcyzowa");
    TMMessageBoxScript boxes{IDYES, IDOK};
    show(0, [&](TFmORXWykazGrupAkcyzowych& w) {
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(w.windowTitle(), "Grupy akcyzowe / znaleziono: 3");
    });
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].Text.contains("Używana grupa akcyzowa")) << boxes.Shown()[1].Text.toStdString();
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "3");
}

TEST_F(ThreadedExciseGroupListWindow, AddingOpensTheCardAndLandsOnTheNewGroup) {
    TMMessageBoxScript saves{IDYES};
    show(0, [&](TFmORXWykazGrupAkcyzowych& w) {
        WhenShown<TFmORXFormularzGrupyAkcyzowej>([](TFmORXFormularzGrupyAkcyzowej& f) {
            EXPECT_EQ(f.windowTitle(), "Nowa grupa akcyzowa");
            FocusOn(f.EdNazwa);
            QTest::keyClicks(f.EdNazwa, "Olej napedowy");
            FocusOn(f.EdKod);
            QTest::keyClicks(f.EdKod, "OLEJ");
            Press(f, Qt::Key_F2);
        });
        Press(w, Qt::Key_Insert);
        EXPECT_EQ(w.windowTitle(), "Grupy akcyzowe / znaleziono: 4");
        EXPECT_EQ(w.Lista->Query.FieldByName("Kod")->GetAsString(), "OLEJ");
    });
    EXPECT_EQ(scalar("select OpcjeWzoru from GrupaAkcyzowa where Kod = 'OLEJ'"), "01N");
}

}  // namespace
