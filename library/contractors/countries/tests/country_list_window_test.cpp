// library/contractors/countries/tests/country_list_window_test.cpp
#include "library/contractors/countries/country_list_window.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/contractors/countries/country_form.h"
#include "library/contractors/countries/country_list.h"
#include "library/contractors/countries/currency_choice.h"
#include "library/contractors/countries/tests/country_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kDeleteQuestion = "Czy na pewno chcesz usunąć ten kraj (z listy, oczywiście)?";
const QString kRestoreQuestion = "Czy na pewno chcesz przywrócić ten kraj?";

// The list window refreshes the list in the progress window's worker: the connection is shared across threads.
class ThreadedCountryListWindow : public CountryTest {
protected:
    void SetUp() override {
        CountryTest::SetUp();
        EnsureOffscreenApplication();
        save("PL", "Polska", pln_);
        save("DE", "Niemcy", eur_);
        deleted_ = save("AT", "Austria", eur_);
        UsunKraj(db(), deleted_);
        exec("delete from Zmiana");
    }
    void show(int mode, const std::function<void(TFmORXWykazKrajow&)>& script, bool editable = true) {
        auto list = TDmORXWDBase::Create<TDmORXListaKrajow>(nullptr, &context(), editable, false);
        list_ = list.get();
        std::unique_ptr<IORXOknoWykazu> okno = list->UtworzOknoWykazu(mode);
        auto* window = dynamic_cast<TFmORXWykazKrajow*>(okno.get());
        ASSERT_NE(window, nullptr);
        window->Przygotuj(true);
        WhenShown<TFmORXWykazKrajow>([script](TFmORXWykazKrajow& w) {
            FocusOn(w.GrDane);
            script(w);
            if (w.isVisible()) {
                FocusOn(w.GrDane);
                Press(w, Qt::Key_Escape);
            }
        });
        window->ShowModal();
        window->ZapiszUstawieniaOkna();
        list_ = nullptr;
    }
    static TMStatusButton* button(TFmORXWykazKrajow& w, const char* name) { return w.StatBar->ButtonByName(name); }
    // Picks a status from the drop list as the user does after F6.
    static void status(TFmORXWykazKrajow& w, int index) {
        Press(w, Qt::Key_F6);
        EXPECT_TRUE(w.CbFiltrAktywni->view()->isVisible());
        w.CbFiltrAktywni->hidePopup();
        w.CbFiltrAktywni->setCurrentIndex(index);
        emit w.CbFiltrAktywni->activated(index);
        ProcessPendingEvents();
    }
    QString changes(int action) { return scalar(QString("select count(*) from Zmiana where Akcja = %1").arg(action)); }

    TDmORXListaKrajow* list_ = nullptr;
    int deleted_ = -1;
};

TEST_F(ThreadedCountryListWindow, CaptionsByModeWithTheCount) {
    struct Case {
        int mode;
        const char* caption;
    } cases[] = {{0, "Kraje / znaleziono: 2"},
                 {1, "Wybierz kraj / znaleziono: 2"},
                 {2, "Wybierz kraj / znaleziono: 2"},
                 {5, "Wybierz kraje / znaleziono: 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(c.mode, [&](TFmORXWykazKrajow& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_FALSE(w.Header->FindSection("KrajId")->GetActive());
            EXPECT_TRUE(w.Header->FindSection("Kod")->GetActive());
            EXPECT_EQ(w.CbFiltrAktywni->currentText(), "aktywne");
            EXPECT_FALSE(button(w, "Klonuj")->GetVisible());
        });
    }
}

TEST_F(ThreadedCountryListWindow, StatusFilterOnF6ListsDeletedCountriesAndRestoresWithRightOne) {
    show(0, [&](TFmORXWykazKrajow& w) {
        SaveDocsPicture(w, "country_list_window.png");
        // The status already set only brings the focus back to the grid.
        status(w, 0);
        EXPECT_EQ(QApplication::focusWidget(), w.GrDane);

        status(w, 1);
        EXPECT_EQ(w.windowTitle(), "Kraje / znaleziono: 1");
        EXPECT_EQ(w.Lista->Query.FieldByName("Kod")->GetAsString(), "AT");
        QString first, second;
        w.PobierzNazwyObrazkow(first, second, false);
        EXPECT_EQ(first, "Kontrahent");
        EXPECT_EQ(second, "ElementUsuniety");

        // Without right 1 there is no restoring.
        db().GetUprawnienia().Exclude(1);
        EXPECT_FALSE(w.CzyMoznaPrzywrocic());
        {
            TMMessageBoxScript none;
            w.PMIPrzywrocClick();
            EXPECT_TRUE(none.Shown().empty());
        }
        db().GetUprawnienia().Include(1);
        EXPECT_TRUE(w.CzyMoznaPrzywrocic());
        {
            TMMessageBoxScript no{IDNO};
            w.PMIPrzywrocClick();
            ASSERT_EQ(no.Shown().size(), 1u);
            EXPECT_EQ(no.Shown()[0].Text, kRestoreQuestion);
            EXPECT_EQ(no.Shown()[0].Caption, "Kraje");
            EXPECT_EQ(no.Shown()[0].Flags, 292);
        }
        EXPECT_EQ(scalar(QString("select Aktywny from Kraj where KrajId = %1").arg(deleted_)), "0");
        TMMessageBoxScript yes{IDYES};
        w.PMIPrzywrocClick();
        EXPECT_EQ(w.windowTitle(), "Kraje / znaleziono: 0");
    });
    EXPECT_EQ(scalar(QString("select Aktywny from Kraj where KrajId = %1").arg(deleted_)), "1");
    EXPECT_EQ(changes(168), "1");
}

TEST_F(ThreadedCountryListWindow, DeleteAsksFirstAndARefusedDeleteIsShown) {
    show(0, [&](TFmORXWykazKrajow& w) {
        ASSERT_TRUE(button(w, "Del")->GetEnabled());
        {
            TMMessageBoxScript no{IDNO};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(no.Shown().size(), 1u);
            EXPECT_EQ(no.Shown()[0].Text, kDeleteQuestion);
            EXPECT_EQ(no.Shown()[0].Flags, 292);
        }
        EXPECT_EQ(w.windowTitle(), "Kraje / znaleziono: 2");
        const int current = w.Lista->PobierzId();
        exec(QString("insert into Kontrahent (KontrId, KontrKrajId) values (7, %1)").arg(current));
        {
            TMMessageBoxScript boxes{IDYES, IDOK};
            Press(w, Qt::Key_Delete);
            ASSERT_EQ(boxes.Shown().size(), 2u);
            EXPECT_TRUE(boxes.Shown()[1].Text.contains("Kontrahenci w kraju usuwanym")) << boxes.Shown()[1].Text.toStdString();
        }
        exec("delete from Kontrahent");
        TMMessageBoxScript yes{IDYES};
        Press(w, Qt::Key_Delete);
        EXPECT_EQ(w.windowTitle(), "Kraje / znaleziono: 1");
    });
    EXPECT_EQ(scalar("select count(*) from Kraj where Aktywny = 0"), "2");
    EXPECT_EQ(changes(167), "1");
}

TEST_F(ThreadedCountryListWindow, WithoutRightOneOrOnAReadOnlyListNothingIsAddedDeletedOrRestored) {
    db().GetUprawnienia().Exclude(1);
    show(0, [&](TFmORXWykazKrajow& w) {
        EXPECT_FALSE(button(w, "Ins")->GetEnabled());
        EXPECT_FALSE(button(w, "Del")->GetEnabled());
    });
    db().GetUprawnienia().Include(1);
    show(0, [&](TFmORXWykazKrajow& w) {
        EXPECT_FALSE(w.CzyDodawanieDostepne());
        EXPECT_FALSE(w.CzyMoznaUsunac());
        status(w, 1);
        EXPECT_FALSE(w.CzyMoznaPrzywrocic());
    }, false);
}

TEST_F(ThreadedCountryListWindow, AddingOpensTheCardAndLandsOnTheNewCountry) {
    UstawWyborWaluty({});
    TMMessageBoxScript saves{IDYES};
    show(0, [&](TFmORXWykazKrajow& w) {
        WhenShown<TFmORXFormularzKraju>([this](TFmORXFormularzKraju& f) {
            EXPECT_EQ(f.windowTitle(), "Nowy kraj");
            FocusOn(f.EdNazwa);
            QTest::keyClicks(f.EdNazwa, "Czechy");
            FocusOn(f.EdKod);
            QTest::keyClicks(f.EdKod, "CZ");
            FocusOn(f.EdNazwa);
            // The currency has no chooser registered here: it is set on the record itself.
            dynamic_cast<TDmORXKraj*>(f.Element)->SetWalId(eur_);
            Press(f, Qt::Key_F2);
        });
        Press(w, Qt::Key_Insert);
        EXPECT_EQ(w.windowTitle(), "Kraje / znaleziono: 3");
        EXPECT_EQ(w.Lista->Query.FieldByName("Kod")->GetAsString(), "CZ");
        EXPECT_EQ(w.Lista->Query.FieldByName("KodWaluty")->GetAsString(), "EUR");
    });
}

}  // namespace
