// library/stock/tests/warehouse_list_window_fixture.h
#pragma once

#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/tests/modal_dialog_script.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_list.h"
#include "library/stock/warehouse_list_window.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/status_button_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Three warehouses (Żerań, Łomianki, Lublin, added in that order) in the list module of a fresh database, with
// the list's own window shown offscreen.
class WarehouseListWindowTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        OpcjeWyszukiwania() = {};
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        exec("insert into Magazyn (Nazwa) values ('Żerań'), ('Łomianki'), ('Lublin')");
        list_ = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, context_.get());
    }
    void TearDown() override {
        OpcjeWyszukiwania() = {};
        list_.reset();
        context_.reset();
        DatabaseTest::TearDown();
    }

    // Shows the list's own window in `mode` with the grid focused; the script closes it or Escape does.
    void show(int mode, const std::function<void(TFmORXWykazMagazynow&)>& script) {
        std::unique_ptr<IORXOknoWykazu> okno = list_->UtworzOknoWykazu(mode);
        auto* window = dynamic_cast<TFmORXWykazMagazynow*>(okno.get());
        ASSERT_NE(window, nullptr);
        window->Przygotuj(true);
        whenShown(script);
        window->ShowModal();
        window->ZapiszUstawieniaOkna();
    }
    // Runs the script on the warehouse window once it is shown, with the grid focused; Escape when it is left open.
    static void whenShown(const std::function<void(TFmORXWykazMagazynow&)>& script) {
        WhenShown<TFmORXWykazMagazynow>([script](TFmORXWykazMagazynow& w) {
            FocusOn(w.GrDane);
            script(w);
            if (w.isVisible()) Press(w, Qt::Key_Escape);
        });
    }
    static TMStatusButton* button(TFmORXWykazMagazynow& w, const char* name) { return w.StatBar->ButtonByName(name); }
    static QString name(TFmORXWykazMagazynow& w) { return w.Lista->Query.FieldByName("Nazwa")->GetAsString().trimmed(); }

    TemporaryConfigFolders config_;
    TORXModul<TDmORXWDWykazy> context_;
    TORXModul<TDmORXListaMagazynow> list_;
};
