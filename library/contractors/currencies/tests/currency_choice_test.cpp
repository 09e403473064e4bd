// library/contractors/currencies/tests/currency_choice_test.cpp
#include "library/base/tests/modal_dialog_script.h"
#include "library/contractors/countries/currency_choice.h"
#include "library/contractors/currencies/currency_list.h"
#include "library/contractors/currencies/currency_list_window.h"
#include "library/contractors/currencies/tests/currency_fixture.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// The choice opens the list window after its opening refresh, which may show a progress window first: the script
// waits for the list window itself. The count of tries only stops a test that would otherwise hang.
void whenListShown(const std::function<void(TFmORXWykazWalut&)>& script, int triesLeft = 3000) {
    QTimer::singleShot(10, [script, triesLeft] {
        if (dynamic_cast<TFmORXWykazWalut*>(QApplication::activeModalWidget()) == nullptr && triesLeft > 0) {
            whenListShown(script, triesLeft - 1);
            return;
        }
        WhenShown<TFmORXWykazWalut>(script);
    });
}

// The currency list window refreshes in the progress window's worker: the connection is shared across threads.
class ThreadedCurrencyChoice : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        EnsureOffscreenApplication();
        insertListedCurrencies();
        ZarejestrujWyborWaluty();
    }
    void TearDown() override {
        UstawWyborWaluty({});
        CurrencyTest::TearDown();
    }
    int idOf(const QString& code) { return scalar(QString("select WalId from Waluta where Kod = '%1'").arg(code)).toInt(); }
    static QString code(TFmORXWykazWalut& w) { return w.Lista->Query.FieldByName("Kod")->GetAsString(); }

    TemporaryConfigFolders folders_;
};

TEST_F(ThreadedCurrencyChoice, TheListOpensOnTheGivenCurrencyAndGivesTheChosenOne) {
    const TORXWyborWaluty choice = PobierzWyborWaluty();
    ASSERT_TRUE(choice);
    QString other;
    whenListShown([&other](TFmORXWykazWalut& w) {
        EXPECT_EQ(w.windowTitle(), "Wybierz walutę / znaleziono: 2");
        EXPECT_EQ(code(w), "USD");  // the country's currency
        FocusOn(w.GrDane);
        Press(w, w.GrDane->GetRow() == 0 ? Qt::Key_Down : Qt::Key_Up);  // to the other active currency
        other = code(w);
        Press(w, Qt::Key_F2);
    });
    int walId = idOf("USD");
    EXPECT_TRUE(choice(context(), walId));
    EXPECT_EQ(other, "EUR");
    EXPECT_EQ(walId, idOf("EUR"));
}

TEST_F(ThreadedCurrencyChoice, LeavingTheListKeepsTheCurrency) {
    whenListShown([](TFmORXWykazWalut& w) {
        FocusOn(w.GrDane);
        Press(w, Qt::Key_Escape);
    });
    int walId = idOf("USD");
    EXPECT_FALSE(PobierzWyborWaluty()(context(), walId));
    EXPECT_EQ(walId, idOf("USD"));
}

}  // namespace
