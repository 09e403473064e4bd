// library/contractors/currencies/tests/currency_list_window_test.cpp
#include "library/contractors/currencies/currency_list_window.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/contractors/currencies/currency_list.h"
#include "library/contractors/currencies/tests/currency_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace {

// The refresh runs the list's query in the progress window's worker: the connection is shared across threads.
class ThreadedCurrencyListWindow : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        EnsureOffscreenApplication();
        insertListedCurrencies();
        list_ = TDmORXWDBase::Create<TDmORXListaWalut>(nullptr, false, &context());
    }
    void TearDown() override {
        list_.reset();
        CurrencyTest::TearDown();
    }
    // Shows the list's own window in `mode` with the grid focused; Escape ends it when the script leaves it open.
    void show(int mode, const std::function<void(TFmORXWykazWalut&)>& script) {
        std::unique_ptr<IORXOknoWykazu> okno = list_->UtworzOknoWykazu(mode);
        auto* window = dynamic_cast<TFmORXWykazWalut*>(okno.get());
        ASSERT_NE(window, nullptr);
        window->Przygotuj(true);
        WhenShown<TFmORXWykazWalut>([script](TFmORXWykazWalut& w) {
            FocusOn(w.GrDane);
            script(w);
            if (w.isVisible()) Press(w, Qt::Key_Escape);
        });
        window->ShowModal();
        window->ZapiszUstawieniaOkna();
    }
    static TMStatusButton* button(TFmORXWykazWalut& w, const char* name) { return w.StatBar->ButtonByName(name); }
    static QString code(TFmORXWykazWalut& w) { return w.Lista->Query.FieldByName("Kod")->GetAsString(); }
    // Picks the combo's item as the user does and lets the window take it in.
    static void pick(TFmORXWykazWalut& w, int item) {
        FocusOn(w.CbFiltrAktywne);
        w.CbFiltrAktywne->setCurrentIndex(item);
        w.ZmianaKontrolki(w.CbFiltrAktywne);
        ProcessPendingEvents();
    }

    TemporaryConfigFolders folders_;
    TORXModul<TDmORXListaWalut> list_;
};

TEST_F(ThreadedCurrencyListWindow, CaptionsByModeWithTheCountAndTheDefaultColumns) {
    struct Case {
        int mode;
        const char* caption;
    } cases[] = {{0, "Waluty / znaleziono: 2"}, {1, "Wybierz walutę / znaleziono: 2"}, {5, "Wybierz waluty / znaleziono: 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.mode, [&](TFmORXWykazWalut& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_FALSE(w.Header->FindSection("WalId")->GetActive());
            EXPECT_TRUE(w.Header->FindSection("Kurs")->GetActive());
            EXPECT_FALSE(w.Header->FindSection("UkrycNaKasie")->GetActive());
            EXPECT_FALSE(button(w, "FiltrAktywne")->GetVisible());
            EXPECT_EQ(w.CbFiltrAktywne->currentText(), "aktywne");
            if (c.mode == 0) SaveDocsPicture(w, "currency_list.png");
        });
    }
}

TEST_F(ThreadedCurrencyListWindow, DeleteOnActiveRowsAndRestoreOnDeletedOnesNeedRightOneAndAsk) {
    db().GetUprawnienia().Exclude(1);
    list_->FiltrAktywne = 2;
    show(0, [&](TFmORXWykazWalut& w) {
        EXPECT_FALSE(button(w, "Ins")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
        db().GetUprawnienia().Include(1);
        w.OdswiezStan();
        EXPECT_TRUE(button(w, "Ins")->GetEnabled());
        ASSERT_TRUE(w.Lista->Znajdz(3, -1));  // GBP, deleted
        w.GrDane->SetRow(w.Lista->PobierzPozycje());
        w.OdswiezStan();
        EXPECT_EQ(button(w, "Del")->GetText(), "Przywróć");
        {
            TMMessageBoxScript no{IDNO};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(no.Shown().size(), 1u);
            EXPECT_EQ(no.Shown()[0].Text, "Czy na pewno przywrócić tę walutę?");
            EXPECT_EQ(no.Shown()[0].Caption, "Waluty");
            EXPECT_EQ(no.Shown()[0].Flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
        }
        TMMessageBoxScript yes{IDYES, IDYES};
        Press(w, Qt::Key_Delete);
        ASSERT_TRUE(w.Lista->Znajdz(1, -1));  // EUR, active
        w.GrDane->SetRow(w.Lista->PobierzPozycje());
        w.OdswiezStan();
        EXPECT_EQ(button(w, "Del")->GetText(), "Usuń");
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(yes.Texts()[1], "Czy na pewno usunąć tę walutę z listy aktywnych?");
    });
    EXPECT_EQ(scalar("select string_agg(Kod || ':' || Aktywny, ',' order by WalId) from Waluta"), "EUR:0,USD:1,GBP:1");
    EXPECT_EQ(scalar("select string_agg(Akcja::text, ',' order by ZmId) from Zmiana"), "187,186");
}

TEST_F(ThreadedCurrencyListWindow, TheActivityFilterRefreshesOnlyOnANewChoiceAndF6OpensItFromTheGrid) {
    show(0, [&](TFmORXWykazWalut& w) {
        Press(w, Qt::Key_F6);
        EXPECT_TRUE(w.CbFiltrAktywne->view()->isVisible()) << "the list drops down";
        w.CbFiltrAktywne->hidePopup();
        ProcessPendingEvents();
        exec("insert into Waluta (Kod, Nazwa, Kurs, Znaczenie, Aktywny) values ('CHF', 'Frank', 4, 2, 1)");
        pick(w, 0);  // the item already set: no refresh
        EXPECT_EQ(w.windowTitle(), "Waluty / znaleziono: 2");
        EXPECT_EQ(QApplication::focusWidget(), w.GrDane);
        pick(w, 1);
        EXPECT_EQ(w.windowTitle(), "Waluty / znaleziono: 1");
        EXPECT_EQ(code(w), "GBP");
        FocusOn(w.GrDane);
        pick(w, 2);
        EXPECT_EQ(w.windowTitle(), "Waluty / znaleziono: 4");
        FocusOn(w.GrDane);
        Press(w, Qt::Key_Escape);
    });
    EXPECT_EQ(list_->FiltrAktywne, 2);  // kept for the next opening

    list_->FiltrAktywneDostepny = false;
    show(0, [&](TFmORXWykazWalut& w) {
        EXPECT_FALSE(w.CbFiltrAktywne->isEnabled());
        EXPECT_FALSE(w.LblFiltrAktywne2->isEnabled());
        EXPECT_EQ(w.CbFiltrAktywne->currentIndex(), 2);
        Press(w, Qt::Key_F6);
        EXPECT_FALSE(w.CbFiltrAktywne->view()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.GrDane);
    });
}

}  // namespace
