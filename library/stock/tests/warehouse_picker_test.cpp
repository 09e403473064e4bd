// library/stock/tests/warehouse_picker_test.cpp
#include "library/stock/parameter_pickers.h"
#include "library/stock/tests/warehouse_list_window_fixture.h"
#include "platform/foundation/exception.h"

#include <gtest/gtest.h>

namespace {

// The default warehouse parameters through the system data module, with the real warehouse list and window;
// the list's refresh runs in the progress window's worker.
class ThreadedWarehousePicker : public WarehouseListWindowTest {
protected:
    void SetUp() override {
        WarehouseListWindowTest::SetUp();
        RejestrujListeMagazynowDlaParametrow();
    }
    void TearDown() override {
        UstawFabrykeListy(TORXListaWyboru::Magazyny, {});
        WarehouseListWindowTest::TearDown();
    }

    int id(const char* nazwa) {
        return scalar(QStringLiteral("select MagId from Magazyn where Nazwa = '%1'").arg(QString::fromUtf8(nazwa)))
            .toInt();
    }
    TMCfgParam& warehouse() { return *context_->PobierzParametr(28, true); }  // DomyslnyMagazyn
    QString shown(TMCfgParam& item) {
        QString text = QStringLiteral("unset");
        item.OnGetText(item, text, true);
        return text;
    }
    // Clicks the item's button with the window driven by `script`.
    void click(TMCfgParam& item, const std::function<void(TFmORXWykazMagazynow&)>& script) {
        whenShown(script);
        item.OnBtnClick(item, 0);
    }
};

TEST_F(ThreadedWarehousePicker, ShowsTheWarehouseNameAQuestionMarkOrNothing) {
    warehouse().SetValue(QString::number(id("Łomianki")));
    EXPECT_EQ(shown(warehouse()), QStringLiteral("Łomianki"));
    warehouse().SetValue(QString::number(id("Lublin") + 50));
    EXPECT_EQ(shown(warehouse()), QStringLiteral("?"));
    warehouse().SetValue(QStringLiteral("-1"));
    EXPECT_EQ(shown(warehouse()), QString());
    warehouse().SetValue(QString());  // no record
    EXPECT_EQ(shown(warehouse()), QString());
}

TEST_F(ThreadedWarehousePicker, WindowOpensOnTheValueAndOkStoresTheCurrentWarehouse) {
    warehouse().SetValue(QString::number(id("Lublin")));
    click(warehouse(), [&](TFmORXWykazMagazynow& w) {
        EXPECT_EQ(name(w), QStringLiteral("Lublin"));
        EXPECT_EQ(button(w, "Wszystko")->GetText(), QStringLiteral("Brak domyślnego"));
        Press(w, Qt::Key_Down);
        Press(w, Qt::Key_F2);
    });
    EXPECT_EQ(warehouse().GetAsInteger(), id("Łomianki"));  // Polish order: Lublin, Łomianki, Żerań
}

TEST_F(ThreadedWarehousePicker, NoChoiceStoresMinusOneAndCancelKeepsTheValue) {
    const QString lublin = QString::number(id("Lublin"));
    warehouse().SetValue(lublin);
    click(warehouse(), [](TFmORXWykazMagazynow& w) { Press(w, Qt::Key_Escape); });
    EXPECT_EQ(warehouse().GetValue(), lublin);
    click(warehouse(), [](TFmORXWykazMagazynow& w) { Press(w, Qt::Key_F3); });
    EXPECT_EQ(warehouse().GetValue(), QStringLiteral("-1"));
}

TEST_F(ThreadedWarehousePicker, ConsolidationWarehouseButtonClearsASetWarehouseAndElseChooses) {
    TMCfgParam& consolidation = *context_->PobierzParametr(235, true);  // ZbijanieSpDetDoMagazynu
    consolidation.SetValue(QString::number(id("Żerań")));
    consolidation.OnBtnClick(consolidation, 0);  // no window: a window nobody drives would never close
    EXPECT_EQ(consolidation.GetValue(), QStringLiteral("-1"));
    EXPECT_EQ(shown(consolidation), QString());
    // The list opens on the warehouse just cleared.
    click(consolidation, [](TFmORXWykazMagazynow& w) {
        EXPECT_EQ(name(w), QStringLiteral("Żerań"));
        Press(w, Qt::Key_Up);
        Press(w, Qt::Key_F2);
    });
    EXPECT_EQ(consolidation.GetAsInteger(), id("Łomianki"));
    EXPECT_EQ(shown(consolidation), QStringLiteral("Łomianki"));
}

TEST_F(ThreadedWarehousePicker, ProductionWarehouseShowsAQuestionMarkAndItsNoChoiceStoresMinusOne) {
    TMCfgParam& production = *context_->PobierzParametr(731, true);  // ProdukcjaMagazynDrugiEtap
    production.SetValue(QString::number(id("Lublin") + 40));
    EXPECT_EQ(shown(production), QStringLiteral("?"));
    click(production, [](TFmORXWykazMagazynow& w) {
        EXPECT_EQ(button(w, "Wszystko")->GetText(), QStringLiteral("Brak domyślnego"));
        Press(w, Qt::Key_F3);
    });
    EXPECT_EQ(production.GetValue(), QStringLiteral("-1"));
}

TEST_F(ThreadedWarehousePicker, WithoutTheSlotTheHandlerNamesTheSubsystem) {
    UstawFabrykeListy(TORXListaWyboru::Magazyny, {});
    warehouse().SetValue(QStringLiteral("1"));
    try {
        shown(warehouse());
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("podsystem magazynów"))) << e.Message().toStdString();
    }
}

}  // namespace
