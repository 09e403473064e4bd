// library/stock/tests/warehouse_form_test.cpp
#include "library/stock/warehouse_form.h"

#include "library/base/errors/wd_error.h"
#include "library/base/tests/modal_dialog_script.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kQuestion = "Czy na pewno zapisać?";

class WarehouseFormTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        db().GetUprawnienia().Include(1);
        cenySp(true);
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }

    void cenySp(bool shown) { context_->PobierzParametr(4, true)->SetAsInteger(shown ? 1 : 0); }
    TORXModul<TDmORXMagazyn> record() { return TDmORXWDBase::Create<TDmORXMagazyn>(nullptr, context_.get()); }
    int save(const QString& name, int setting) {
        auto m = record();
        m->UstawNazwe(name);
        m->UstawCenySp(setting);
        return m->Zapisz();
    }
    QString row(int id) {
        return scalar(QString("select Nazwa || '/' || coalesce((select Sciezka from Zasob where Tabela = 1088 and "
                              "Id = MagId), '-') from Magazyn where MagId = %1")
                          .arg(id));
    }
    static void type(QLineEdit* edit, const QString& text) {
        FocusOn(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void choose(QComboBox* combo, int index) {
        FocusOn(combo);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        ProcessPendingEvents();
    }
    static bool okEnabled(TFmORXFormularzMagazynu& f) { return f.StatBar->ButtonByName("OK")->GetEnabled(); }

    TemporaryConfigFolders config_;
    TORXModul<TDmORXWDWykazy> context_;
};

TEST_F(WarehouseFormTest, NewWarehouseIsTypedTrimmedAndSavedWithItsSetting) {
    exec("insert into Towar (Nazwa, CenaEw) values ('Mleko', 2.5)");
    auto m = record();
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmORXFormularzMagazynu>([](TFmORXFormularzMagazynu& f) {
        EXPECT_EQ(f.windowTitle(), "Nowy magazyn");
        EXPECT_EQ(f.EdNazwa->text(), "");
        EXPECT_EQ(f.CbCenySp->currentText(), "<wszystkie>");
        EXPECT_TRUE(f.CbCenySp->isVisible());
        EXPECT_EQ(f.LblNazwa->text(), "Nazwa:");
        EXPECT_EQ(f.LblCenySp->text(), "Zmiany cen sp. na dostawach:");
        EXPECT_EQ(f.CbCenySp->count(), 4);

        type(f.EdNazwa, "   Magazyn glowny  ");
        FocusOn(f.CbCenySp);  // leaving the name writes it and shows it trimmed
        EXPECT_EQ(f.EdNazwa->text(), "Magazyn glowny");
        choose(f.CbCenySp, 1);
        SaveDocsPicture(f, "warehouse_form.png");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(m->PokazFormularz());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{kQuestion});
    EXPECT_EQ(row(m->PobierzId()), "Magazyn glowny/1");
    EXPECT_EQ(scalar("select count(*) from Istw"), "1");
}

TEST_F(WarehouseFormTest, SavedWarehouseShowsItsIdAndStoresTheNightPrice) {
    const int id = save("Sklep", 2);
    auto m = record();
    m->Wczytaj(id);
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmORXFormularzMagazynu>([id](TFmORXFormularzMagazynu& f) {
        EXPECT_EQ(f.windowTitle(), QString("Magazyn [%1]").arg(id));
        EXPECT_EQ(f.CbCenySp->currentText(), "hurtowy");
        choose(f.CbCenySp, 3);
        EXPECT_EQ(f.CbCenySp->currentText(), "nocny");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(m->PokazFormularz());
    EXPECT_EQ(row(id), "Sklep/3");
}

TEST_F(WarehouseFormTest, EmptyOrTakenNameIsShownAndTheCardStaysOpenWithWhatWasTyped) {
    save("Sklep", 0);
    const int id = save("Zaplecze", 0);
    auto m = record();
    m->Wczytaj(id);
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES, IDOK};
    WhenShown<TFmORXFormularzMagazynu>([&](TFmORXFormularzMagazynu& f) {
        type(f.EdNazwa, "   ");
        Press(f, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        type(f.EdNazwa, "sklep");
        Press(f, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.EdNazwa->text(), "sklep");
        EXPECT_FALSE(db().GetCzyWTransakcji());
        Press(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(m->PokazFormularz());
    const std::vector<TMMessageBoxRecord> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].Caption, EORXWDError(2835).Title());
    EXPECT_TRUE(shown[1].Text.contains("Brak nazwy magazynu")) << shown[1].Text.toStdString();
    EXPECT_TRUE(shown[3].Text.contains("Nazwa magazynu wykorzystana")) << shown[3].Text.toStdString();
    EXPECT_EQ(row(id), "Zaplecze/-");
    EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja = 123"), "0");
}

TEST_F(WarehouseFormTest, WithoutTheSettingShownTheCardIsShorterAndKeepsTheStoredSetting) {
    const int id = save("Sklep", 2);
    int tall = 0;
    {
        auto m = record();
        TFmORXFormularzMagazynu f(nullptr, m.get());
        tall = f.height();
    }
    cenySp(false);
    auto m = record();
    m->Wczytaj(id);
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmORXFormularzMagazynu>([&](TFmORXFormularzMagazynu& f) {
        EXPECT_FALSE(f.PokazCenySp);
        EXPECT_FALSE(f.CbCenySp->isVisible());
        EXPECT_FALSE(f.LblCenySp->isVisible());
        // Shorter by the drop-down's row (give or take the layout's rounding).
        EXPECT_GE(tall - f.height(), f.CbCenySp->sizeHint().height() - 2);
        type(f.EdNazwa, "Sklep 2");
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(m->PokazFormularz());
    EXPECT_EQ(row(id), "Sklep 2/2");
}

TEST_F(WarehouseFormTest, WithoutRightOneOrForViewingTheCardOnlyShowsTheWarehouse) {
    const int id = save("Sklep", 2);
    for (const bool viewing : {false, true}) {
        if (!viewing) db().GetUprawnienia().Exclude(1);
        if (viewing) db().GetUprawnienia().Include(1);
        auto m = record();
        m->Wczytaj(id);
        TMMessageBoxScript boxes;
        WhenShown<TFmORXFormularzMagazynu>([viewing](TFmORXFormularzMagazynu& f) {
            EXPECT_FALSE(f.EdNazwa->isEnabled());
            EXPECT_FALSE(f.CbCenySp->isEnabled());
            EXPECT_EQ(f.EdNazwa->text(), "Sklep");
            EXPECT_EQ(f.CbCenySp->currentText(), "hurtowy");
            if (viewing) {
                Press(f, Qt::Key_F2);  // checks and closes; saves nothing
            } else {
                EXPECT_FALSE(okEnabled(f));
                Press(f, Qt::Key_F2);  // does nothing
                EXPECT_TRUE(f.isVisible());
                Press(f, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(viewing ? m->Podglad() : m->PokazFormularz(), viewing) << viewing;
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(row(id), "Sklep/2");
        EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja = 123"), "0");
    }
}

}  // namespace
