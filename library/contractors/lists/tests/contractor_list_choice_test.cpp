// library/contractors/lists/tests/contractor_list_choice_test.cpp
#include "library/contractors/lists/contractor_list.h"

#include "library/base/forms/list_window.h"
#include "library/base/modules/modal_result.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// The contractor parameter record is not part of this library; the list only hands it on to the group change.
// This stand-in gives the tests an object to hand on.
class TDmORXKthParam {};

namespace {

// The contractor list window is not part of this library either: a plain list window over the module.
class ContractorWindow : public TFmORXWykazElementow {
public:
    ContractorWindow(TDmORXListaElementow* lista, int tryb) : TFmORXWykazElementow(nullptr, lista, tryb) {}
    void PobierzNazweKlucza(QString& key) override { key = QStringLiteral("TestKontrahenci"); }
    bool PobierzNazwyObrazkow(QString&, QString&, bool) override { return false; }
    void UstawKolumny(bool) override {}
};

struct ChoiceCase {
    const char* name;
    int mode;
    bool parameterSet;
    std::vector<std::pair<int, int>> marks;  // (second id, id)
    std::optional<bool> confirms;            // the group change's answer; none: it must not run
    bool accepted;                           // the module's answer
    std::vector<int> handedOn;               // the contractors the group change got
    const char* firstName;                   // the name the window's first row shows afterwards
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ThreadedContractorChoice : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        exec("insert into Kontrahent (KontrId, Nazwa) values (1, 'Alfa'), (2, 'Beta'), (3, 'Gamma')");
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        list_ = TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, context_.get());
        list_->UstawPoleSortowania(QStringLiteral("KontrId"));
    }
    void TearDown() override {
        UstawZmianeParametruKontrahentow({});
        list_.reset();
        context_.reset();
        QLocale::setDefault(QLocale::system());
        DatabaseTest::TearDown();
    }

    TemporaryConfigFolders config_;
    TDmORXKthParam parametr_;
    TORXModul<TDmORXWDWykazy> context_;
    TORXModul<TDmORXListaKontrahentow> list_;
};

class ThreadedContractorChoiceCases : public ThreadedContractorChoice, public testing::WithParamInterface<ChoiceCase> {};

// The group change renames what it got in the database, so only a refreshed window shows the new names.
TEST_P(ThreadedContractorChoiceCases, MultiSelectHandsTheMarkedContractorsToTheGroupChange) {
    const ChoiceCase& c = GetParam();
    std::vector<int> handedOn;
    bool ran = false;
    UstawZmianeParametruKontrahentow([&](TDmORXKthParam& parametr, const TMacSetOfIntegers& kontrahenci) {
        ran = true;
        EXPECT_EQ(&parametr, &parametr_);
        for (int i = 0; i < kontrahenci.GetCount(); ++i) handedOn.push_back(kontrahenci.GetValues(i));
        exec("update Kontrahent set Nazwa = 'Zmieniony'");
        return c.confirms.value_or(false);
    });
    list_->UstawianyParametr = c.parameterSet ? &parametr_ : nullptr;
    ContractorWindow window(list_.get(), c.mode);
    for (const auto& [second, id] : c.marks) window.Zaznaczone.Add(second, id);
    window.Przygotuj(true);

    EXPECT_EQ(list_->CzyAkceptowacWybor(&window, &window.Zaznaczone), c.accepted);
    EXPECT_EQ(ran, c.confirms.has_value());
    EXPECT_EQ(handedOn, c.handedOn);
    list_->UstawPozycje(0);
    EXPECT_EQ(list_->Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString(), QString::fromUtf8(c.firstName));
    list_->UstawianyParametr = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadedContractorChoiceCases,
    testing::Values(
        ChoiceCase{"ConfirmedRefreshesAndKeepsTheWindowOpen", 5, true, {{-1, 1}, {-1, 3}, {7, 2}}, true, false,
                   {1, 3}, "Zmieniony"},
        ChoiceCase{"CancelledLeavesTheRows", 5, true, {{-1, 2}}, false, false, {2}, "Alfa"},
        ChoiceCase{"NoMarkAsksNothing", 5, true, {}, std::nullopt, false, {}, "Alfa"},
        ChoiceCase{"NoMarkedContractorAsksNothing", 5, true, {{7, 2}}, std::nullopt, false, {}, "Alfa"},
        ChoiceCase{"WithoutAParameterTheChoiceIsAccepted", 5, false, {{-1, 1}}, std::nullopt, true, {}, "Alfa"},
        ChoiceCase{"OtherModesAccept", 6, true, {{-1, 1}}, std::nullopt, true, {}, "Alfa"}),
    [](const testing::TestParamInfo<ChoiceCase>& c) { return std::string(c.param.name); });

TEST_F(ThreadedContractorChoice, OkInMultiSelectStaysOpenAndAMissingGroupChangeIsNamed) {
    list_->UstawianyParametr = &parametr_;
    ContractorWindow window(list_.get(), 5);
    window.Zaznaczone.Add(-1, 2);
    window.Przygotuj(true);
    try {
        list_->CzyAkceptowacWybor(&window, &window.Zaznaczone);
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("group change of contractor parameters")));
    }

    UstawZmianeParametruKontrahentow([](TDmORXKthParam&, const TMacSetOfIntegers&) { return true; });
    EXPECT_TRUE(window.KliknietoPrzyciskPaska(window.StatBar->FindButton(QStringLiteral("OK")), true, true));
    EXPECT_NE(window.GetModalResult(), mrOk);
    EXPECT_TRUE(window.Zaznaczone.Contains(-1, 2));
    list_->UstawianyParametr = nullptr;
}

}  // namespace
