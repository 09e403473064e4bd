// exporters/shared_window/tests/form_bases_test.cpp
#include "exporters/shared_window/form_bases.h"

#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/status_button_bar.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog that keeps one number: the edit's text is stored on change; a text that is no number is refused.
class NumberDialog : public TFmDlgBase {
public:
    NumberDialog() {
        edit = new QLineEdit(ClientArea());
        other = new QLineEdit(ClientArea());
        auto* layout = new QVBoxLayout(ClientArea());
        layout->addWidget(edit);
        layout->addWidget(other);
        PodlaczKontrolke(edit);
    }
    void ZapiszKontrolke(QWidget* control) override {
        if (control != edit)
            return;
        bool ok = false;
        const int value = edit->text().toInt(&ok);
        if (!ok)
            throw std::runtime_error("not a number");
        number = value;
        // A change this causes in another control is no change of its own.
        other->setText(QString::number(value));
    }
    void PoZmianieKontrolki(QWidget* control) override {
        if (control == edit)
            edit->setText(QString::number(number));
        ++refreshes;
    }

    QLineEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int number = 0;
    int refreshes = 0;
};

class FormBases : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
};

TEST_F(FormBases, DialogCarriesTheHiddenNavigationButtonsAndTheExportersFont) {
    NumberDialog dialog;
    for (const char* name : {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter"}) {
        TMStatusButton* button = dialog.StatBar->FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->GetVisible()) << name;
    }
    EXPECT_EQ(dialog.font().family(), "Arial");
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    EXPECT_FALSE(dialog.CzyObslugiwacAutoWylogowanie());
    TFmBase form;
    EXPECT_EQ(form.font().family(), "Arial");
}

TEST_F(FormBases, AChangeStoresTheValueAndARefusedOneShowsTheStoredValueAgain) {
    NumberDialog dialog;
    dialog.edit->setText("42");
    dialog.ZmianaKontrolki(dialog.edit);
    EXPECT_EQ(dialog.number, 42);
    EXPECT_EQ(dialog.other->text(), "42");

    TMMessageBoxScript boxes({IDOK});
    dialog.edit->setText("abc");
    dialog.ZmianaKontrolki(dialog.edit);
    EXPECT_EQ(dialog.number, 42);
    EXPECT_EQ(dialog.edit->text(), "42");
    // The error is shown once the change's events are over.
    EXPECT_TRUE(ProcessEventsUntil([&] { return boxes.Shown().size() == 1u; }));
}

TEST_F(FormBases, BlocksOfTheBarCountAndAnUnblockWithoutABlockLeavesItFree) {
    NumberDialog dialog;
    dialog.BlokujPasekStanu();
    dialog.BlokujPasekStanu();
    EXPECT_TRUE(dialog.CzyPasekStanuZablokowany());
    dialog.OdblokujPasekStanu();
    EXPECT_TRUE(dialog.CzyPasekStanuZablokowany());
    dialog.OdblokujPasekStanu();
    dialog.OdblokujPasekStanu();
    EXPECT_FALSE(dialog.CzyPasekStanuZablokowany());
}

}  // namespace
