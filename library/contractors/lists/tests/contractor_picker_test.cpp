// library/contractors/lists/tests/contractor_picker_test.cpp
#include "library/contractors/lists/parameter_pickers.h"

#include "library/base/errors/wd_error.h"
#include "library/base/tests/list_ids.h"
#include "library/contractors/lists/contractor_list.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The contractor parameters' buttons through the system data module, with the real contractor list made by the
// registered slot and read from the database. The contractor list window is not part of this library, so the
// choice itself ends with the list's error 2010 after the list has been made and read.
class ThreadedContractorPicker : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec("insert into Kontrahent (KontrId, Nazwa, Dostawca, Odbiorca, Producent) values "
             "(1, 'Alfa', 1, 0, 0), (2, 'Beta', 0, 1, 0), (3, 'Gamma', 0, 0, 1)");
        RejestrujListyKontrahentowDlaParametrow();
    }
    void TearDown() override {
        context_.reset();
        for (TORXListaWyboru kind : {TORXListaWyboru::KontrahenciProdukcji, TORXListaWyboru::KontrahenciCentrali,
                                     TORXListaWyboru::KontrahenciStali}) {
            UstawFabrykeListy(kind, {});
        }
        DatabaseTest::TearDown();
    }
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    // Presses the item's button; gives the list error's code (0 when none was raised).
    int press(TMCfgParam& item) {
        try {
            item.OnBtnClick(item, 0);
        } catch (const EORXWDError& e) {
            return e.MacCode();
        }
        return 0;
    }

    TemporaryConfigFolders folders_;
    TORXModul<TDmORXWDWykazy> context_;
};

struct PickerCase {
    int item;
    int kind;               // the list kind the handler asks for
    std::vector<int> rows;  // the contractors the list read
};

class ThreadedContractorPickerKinds : public ThreadedContractorPicker,
                                      public testing::WithParamInterface<PickerCase> {};

TEST_P(ThreadedContractorPickerKinds, TheButtonMakesTheRealListOfItsKindOnceAndReadsIt) {
    const PickerCase& c = GetParam();
    TMCfgParam& item = *context().PobierzParametr(c.item, true);
    item.SetAsInteger(2);
    EXPECT_EQ(press(item), 2010);
    EXPECT_EQ(item.GetAsInteger(), 2);  // no choice made, nothing stored

    TORXObiektModulu& field = c.item == 730 ? context().ListaKontrahentowProdukcji
                                            : context().ListaKontrahentowCentrali;
    // The module keeps it as the list it opens.
    auto* list = dynamic_cast<TDmORXListaKontrahentow*>(field.Pobierz<TDmORXListaElementow>());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RodzajListy, c.kind);
    EXPECT_EQ(IdyListy(*list), c.rows);

    // The next press takes the same list.
    EXPECT_EQ(press(item), 2010);
    EXPECT_EQ(field.Pobierz<TDmORXListaElementow>(), list);
}

INSTANTIATE_TEST_SUITE_P(Items, ThreadedContractorPickerKinds,
                         testing::Values(PickerCase{730, 2, {2}},          // ProdukcjaKontrahentDrugiEtap
                                         PickerCase{392, 0, {1, 2, 3}}));  // CentralaDlaBrinmo

TEST_F(ThreadedContractorPicker, WithoutTheSlotTheButtonNamesTheSubsystem) {
    UstawFabrykeListy(TORXListaWyboru::KontrahenciProdukcji, {});
    TMCfgParam& item = *context().PobierzParametr(730, true);
    try {
        item.OnBtnClick(item, 0);
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("podsystem kontrahentów"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(context().ListaKontrahentowProdukcji);
}

}  // namespace
