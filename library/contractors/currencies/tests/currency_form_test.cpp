// library/contractors/currencies/tests/currency_form_test.cpp
#include "library/contractors/currencies/currency_form.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/rate_dialog.h"
#include "library/contractors/currencies/tests/currency_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/status_button_bar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

void typeInto(QWidget& window, TMEditor* editor, const QString& text) {
    FocusOn(editor);
    QTest::keyClicks(focused(), text);
    Press(window, Qt::Key_Tab);
}

class CurrencyForm : public CurrencyTest {
protected:
    void SetUp() override {
        CurrencyTest::SetUp();
        EnsureOffscreenApplication();
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        CurrencyTest::TearDown();
    }
    // Shows the card of the record with the script; the card's answer.
    bool show(TDmORXWaluta& w, std::function<void(TFmORXFormularzWaluty&)> script) {
        WhenShown<TFmORXFormularzWaluty>(std::move(script));
        return w.PokazFormularz();
    }
    // Sets the user's rights (the session was made with 1 and 42).
    void rights(bool one, bool fortyTwo) {
        context();
        db().GetUprawnienia().Clear();
        if (one) db().GetUprawnienia() << 1;
        if (fortyTwo) db().GetUprawnienia() << 42;
    }
    QString row(int id) {
        return scalar(QString("select concat_ws('|', Kod, Nazwa, Kurs, KursZak, coalesce(Spread::text, '')) from Waluta "
                                  "where WalId = %1")
                          .arg(id));
    }
    TemporaryConfigFolders folders_;
};

TEST_F(CurrencyForm, ConfirmingTheShownInverseRateChangesNothingAndAnotherSetsTheRate) {
    const int id = save("EUR", 0.25);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDYES};
    EXPECT_TRUE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_TRUE(focused() == f.MEdPLN || f.MEdPLN->isAncestorOf(focused())) << "an existing currency opens on its rate";
        EXPECT_EQ(f.windowTitle(), "Waluta [1]");
        EXPECT_EQ(f.MEdEUR->GetCellText(0, 0), FormatujKurs(true, 4));
        EXPECT_EQ(f.LblPLN->text(), "PLN = 1.00 EUR");
        EXPECT_EQ(f.Lbl1PLN->text(), "1.00 PLN = ");
        typeInto(f, f.MEdEUR, "4");
        EXPECT_EQ(f.MEdPLN->GetCellText(0, 0), FormatujKurs(true, 0.25));
        typeInto(f, f.MEdEUR, "5");
        EXPECT_EQ(f.MEdPLN->GetCellText(0, 0), FormatujKurs(true, 0.2));
        SaveDocsPicture(f, "currency_form.png");
        Press(f, Qt::Key_F2);
    }));
    EXPECT_EQ(row(id), "EUR|EUR name|0.2000|0.2500|");
}

TEST_F(CurrencyForm, RightFortyTwoAloneEditsRatesOnlyAndMaySave) {
    const int id = save("USD", 3.9);
    rights(false, true);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDYES};
    EXPECT_TRUE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_FALSE(f.EdKod->isEnabled());
        EXPECT_FALSE(f.CbDomyslna->isEnabled());
        EXPECT_FALSE(f.MEdPLN->GetReadOnly());
        EXPECT_TRUE(f.StatBar->ButtonByName("OK")->GetEnabled());
        typeInto(f, f.MEdSpread, "5");  // needs right 1: not stored
        typeInto(f, f.MEdPLNZak, "3.85");
        Press(f, Qt::Key_F2);
    }));
    EXPECT_EQ(row(id), "USD|USD name|3.9000|3.8500|");
}

TEST_F(CurrencyForm, RightOneAloneEditsTheIdentityAndSpreadsButNoRate) {
    const int id = save("USD", 3.9);
    rights(true, false);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDYES};
    EXPECT_TRUE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_TRUE(f.MEdPLN->GetReadOnly());
        EXPECT_TRUE(f.MEdEURZak->GetReadOnly());
        FocusOn(f.EdKod);
        f.EdKod->selectAll();
        QTest::keyClicks(f.EdKod, "US");
        EXPECT_EQ(f.LblPLN->text(), "PLN = 1.00 US") << "each keystroke shows in the labels";
        QTest::keyClicks(f.EdKod, "X");
        typeInto(f, f.MEdSpread, "1.5");
        Press(f, Qt::Key_F2);
    }));
    EXPECT_EQ(row(id), "USX|USD name|3.9000|3.9000|0.0150");
}

TEST_F(CurrencyForm, NumbersAreShownInTheUsersLocaleAndStoredInTheCLocale) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const int id = save("GBP", 5);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDYES};
    EXPECT_TRUE(show(*w, [](TFmORXFormularzWaluty& f) {
        typeInto(f, f.MEdPLN, "5,1234");
        EXPECT_EQ(f.MEdPLN->GetCellText(0, 0), "5,1234");
        Press(f, Qt::Key_F2);
    }));
    EXPECT_EQ(row(id), "GBP|GBP name|5.1234|5.0000|");
    EXPECT_EQ(scalar("select Tekst from Zmiana where Akcja = 188"), "GBP/5.1234/5.0000");
}

TEST_F(CurrencyForm, TheDefaultCurrencyShowsRateOneReadOnlyAndNoRateButtons) {
    exec("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny) values ('ZL', 'Złoty', 3, 3, 3, 1)");
    auto w = loaded(1);
    EXPECT_FALSE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_EQ(f.KodWalutyKrajowej, "ZL");
        for (TMEditor* e : {f.MEdPLN, f.MEdEUR, f.MEdPLNZak, f.MEdEURZak}) {
            EXPECT_TRUE(e->GetReadOnly());
            EXPECT_EQ(e->GetCellText(0, 0), FormatujKurs(true, 1));
        }
        FocusOn(f.GrKursy);
        f.OdswiezStan();
        EXPECT_TRUE(f.StatBar->ButtonByName("KursSp")->GetVisible());
        EXPECT_FALSE(f.StatBar->ButtonByName("KursSp")->GetEnabled());
        Press(f, Qt::Key_Escape);
    }));
}

TEST_F(CurrencyForm, ABlankNameOrTheNameOfADeletedCurrencyIsAskedAboutAndNoKeepsTheCardOpen) {
    const int other = save("CHF", 4);
    UsunWalute(db(), other);
    auto w = record();
    TMMessageBoxScript boxes{IDYES, IDNO, IDYES, IDNO, IDYES};
    EXPECT_FALSE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_EQ(f.windowTitle(), "Nowa waluta");
        FocusOn(f.EdKod);
        QTest::keyClicks(f.EdKod, "NOK");
        Press(f, Qt::Key_F2);  // saving? yes; blank name? no
        EXPECT_TRUE(f.isVisible());
        FocusOn(f.EdNazwa);
        QTest::keyClicks(f.EdNazwa, "CHF name");
        Press(f, Qt::Key_F2);  // saving? yes; the deleted currency's name? no
        EXPECT_TRUE(f.isVisible());
        Press(f, Qt::Key_Escape);  // leave without saving? yes
    }));
    ASSERT_EQ(boxes.Shown().size(), 5u);
    EXPECT_EQ(boxes.Shown()[1].Text, "Uwaga: pole nazwa nie jest wypełnione.\nCzy na pewno zapisać walutę z pustą nazwą?");
    EXPECT_EQ(boxes.Shown()[1].Flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
    EXPECT_EQ(boxes.Shown()[3].Text,
              QString("Uwaga: nazwa \"CHF name\" jest już używana przez inną walutę:\n\"CHF name\" (id: %1, status: "
                      "usunięta, kod: CHF)\nCzy na pewno zapisać walutę z nieunikalną nazwą?")
                  .arg(other));
    EXPECT_EQ(scalar("select count(*) from Waluta"), "1");
}

TEST_F(CurrencyForm, BadRatesAreRefusedAndTheRateStays) {
    const int id = save("USD", 3.9);
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDOK, IDOK, IDOK, IDOK};
    EXPECT_FALSE(show(*w, [](TFmORXFormularzWaluty& f) {
        for (const char* bad : {"abc", "0", "-1", "1000000000000"}) typeInto(f, f.MEdPLN, bad);
        EXPECT_EQ(f.MEdPLN->GetCellText(0, 0), FormatujKurs(true, 3.9));
        Press(f, Qt::Key_Escape);
    }));
    EXPECT_EQ(boxes.Texts().size(), 4u);
    EXPECT_EQ(row(id), "USD|USD name|3.9000|3.9000|");
}

TEST_F(CurrencyForm, TheRateButtonOnTheHistoryOpensTheDialogAndTheRatesFollow) {
    const int id = save("USD", 3.9);
    exec(QString("insert into KursWaluty (WalId, Data, KursZr, Spread, Kurs, NrTabeli) values "
                 "(%1, '2026-03-10', 3.9, 0, 3.9, 'A/1')")
             .arg(id));
    auto w = loaded(id);
    TMMessageBoxScript boxes{IDYES};
    EXPECT_TRUE(show(*w, [](TFmORXFormularzWaluty& f) {
        EXPECT_EQ(f.MEdNrTabeli->text(), "A/1");
        EXPECT_FALSE(f.StatBar->ButtonByName("KursSp")->GetVisible());
        FocusOn(f.GrKursy);
        f.OdswiezStan();
        ASSERT_TRUE(f.StatBar->ButtonByName("KursSp")->GetEnabled());
        WhenShown<TFmORXKursWaluty>([](TFmORXKursWaluty& d) {
            d.DtpData->setDate(QDate(2026, 3, 12));
            Press(d, Qt::Key_F2);
            typeInto(d, d.MEdKurs, "4");
            Press(d, Qt::Key_F2);
        });
        Press(f, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(f.MEdPLN->GetCellText(0, 0), FormatujKurs(true, 4));
        Press(f, Qt::Key_F2);
    }));
    EXPECT_EQ(row(id), "USD|USD name|4.0000|3.9000|0.0000");
    EXPECT_EQ(scalar(QString("select string_agg(Data || '=' || Kurs, ',' order by Data) from KursWaluty where WalId = %1")
                         .arg(id)),
              "2026-03-10=3.9000,2026-03-12=4.0000");
}

}  // namespace
