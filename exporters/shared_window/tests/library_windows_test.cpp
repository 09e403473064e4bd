// exporters/shared_window/tests/library_windows_test.cpp
#include "exporters/shared_window/library_windows.h"

#include "library/base/modules/context_filter_editor.h"
#include "library/base/tests/list_ids.h"
#include "library/base/tests/modal_dialog_script.h"
#include "library/common/filters/context_filter_dialog.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace {

class LibraryWindows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        previous_ = UstawEdytorFiltrowKontekstowych({});
    }
    void TearDown() override {
        context_.reset();
        UstawEdytorFiltrowKontekstowych(previous_);
        TORXBazaDanych::UstawOknoLogowania({});
        QLocale::setDefault(QLocale::system());
        DatabaseTest::TearDown();
    }
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    static std::vector<int> ids(TDmORXListaElementow& list) { return IdyListy(list); }

    TemporaryConfigFolders config_;
    TORXModul<TDmORXWDWykazy> context_;
    TORXEdytorFiltrowKontekstowych previous_;
};

// What a program with windows installs lets the warehouse list edit its filters in the dialog; the typed text is
// taken literally, quote, per cent and underscore included.
TEST_F(LibraryWindows, WarehouseListFiltersThroughTheInstalledDialog) {
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'O''Brien 50%_ Hurt'), (2, 'O''Brien 50xx'), "
         "(3, 'OBrien 50%_'), (4, 'Sklep O''Brien 5012'), (5, 'x 50%_ O''Brien')");
    auto list = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, &context());
    list->ZdefiniujFiltry();
    EXPECT_ANY_THROW(list->EdytujFiltry(QStringLiteral("Magazyny"), false, QString(), -1));  // nothing installed

    ZainstalujOknaBiblioteki();
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        ASSERT_EQ(d.Ramki.size(), 1u);
        QTest::keyClicks(d.Ramki[0]->EdTekst, "O'Brien 50%_");
        Press(d, Qt::Key_Return);
    });
    ASSERT_TRUE(list->EdytujFiltry(QStringLiteral("Magazyny"), false, QString(), -1));
    list->Odswiez();
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 5}));
}

}  // namespace
