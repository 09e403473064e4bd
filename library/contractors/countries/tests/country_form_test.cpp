// library/contractors/countries/tests/country_form_test.cpp
#include "library/contractors/countries/country_form.h"

#include "library/base/tests/modal_dialog_script.h"
#include "library/contractors/countries/currency_choice.h"
#include "library/contractors/countries/flag_picture.h"
#include "library/contractors/countries/tests/country_fixture.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDuplicate = "Lista zawiera już tę stawkę";

// Types over the text of a rate row (or the "<nowa>" row) of the grid and confirms it with Enter.
void typeRate(TFmORXFormularzKraju& f, int row, const QString& text) {
    TMTextGrid* grid = f.GrStawki;
    FocusOn(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, row).center());
    ProcessPendingEvents();
    if (!grid->GetEditing()) {
        ASSERT_TRUE(grid->ShowEditor());
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
    else QTest::keyClicks(editor, text);
    Press(f, Qt::Key_Return);
}

QString cells(TFmORXFormularzKraju& f) {
    QStringList rows;
    for (int r = 0; r < f.GrStawki->GetRowCount(); ++r) rows << f.GrStawki->GetCellText(0, r);
    return rows.join('|');
}

void type(QLineEdit* edit, const QString& text) {
    FocusOn(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class CountryFormTest : public CountryTest {
protected:
    void SetUp() override {
        CountryTest::SetUp();
        EnsureOffscreenApplication();
        UstawWyborWaluty({});
    }
    void TearDown() override {
        UstawWyborWaluty({});
        CountryTest::TearDown();
    }
    // The flags lie in a folder of their own, with one picture in it.
    void flagFolder() {
        QImage red(30, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(flags_.filePath("pl.png")));
        ASSERT_TRUE(red.save(QDir(outside_.path()).filePath("x.png")));
        db().UstawKatalogZdjec(kRodzajZdjeciaFlaga, flags_.path());
    }

    QTemporaryDir flags_;
    QTemporaryDir outside_;
};

TEST_F(CountryFormTest, RatesAreAddedReplacedAndRemovedInTheGridWithTheRowOfTheNewRateSelected) {
    const int id = save("PL", "Polska", pln_, {2300, 800});
    auto k = load(id);
    TMMessageBoxScript boxes{IDOK, IDYES};
    WhenShown<TFmORXFormularzKraju>([id](TFmORXFormularzKraju& f) {
        EXPECT_EQ(f.windowTitle(), QString("Kraj [%1]").arg(id));
        EXPECT_EQ(f.EdWaluta->text(), "Złoty");
        EXPECT_EQ(cells(f), "23 %|8 %|<nowa>");
        SaveDocsPicture(f, "country_form.png");

        typeRate(f, 2, "5");
        EXPECT_EQ(cells(f), "23 %|8 %|5 %|<nowa>");
        ProcessPendingEvents();
        EXPECT_EQ(f.GrStawki->GetRow(), 3);  // the row after the one typed

        typeRate(f, 3, "23");  // a rate the country has: refused with a message
        EXPECT_EQ(cells(f), "23 %|8 %|5 %|<nowa>");

        typeRate(f, 0, "4");  // 23 becomes 4: the rate moves to its place and is selected there
        ProcessPendingEvents();
        EXPECT_EQ(cells(f), "8 %|5 %|4 %|<nowa>");
        EXPECT_EQ(f.GrStawki->GetRow(), 2);

        typeRate(f, 1, "");  // a cleared row removes its rate
        EXPECT_EQ(cells(f), "8 %|4 %|<nowa>");

        typeRate(f, 2, "zw");
        EXPECT_EQ(cells(f), "8 %|4 %|ZW|<nowa>");
        FocusOn(f.EdNazwa);
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(k->PokazFormularz());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, kDuplicate);
    EXPECT_EQ(boxes.Shown()[0].Caption, "Stawki VAT kraju");
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONINFORMATION);
    EXPECT_EQ(storedRates(id), "800,400,-1");
}

TEST_F(CountryFormTest, ChangingTheRowOfEightToFiveMovesItAndSelectsIt) {
    const int id = save("PL", "Polska", pln_, {2300, 800, 700, 0});
    auto k = load(id);
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        typeRate(f, 1, "5");
        // The selection is asked for once the grid's own handling is over.
        ProcessPendingEvents();
        EXPECT_EQ(cells(f), "23 %|7 %|5 %|0 %|<nowa>");
        EXPECT_EQ(f.GrStawki->GetRow(), 2);
        FocusOn(f.EdNazwa);
        Press(f, Qt::Key_Escape);
    });
    TMMessageBoxScript boxes{IDYES};
    k->PokazFormularz();
    EXPECT_EQ(storedRates(id), "2300,800,700,0");
}

TEST_F(CountryFormTest, BadRatesAreRefusedAndChangeNothing) {
    auto k = country();
    TMMessageBoxScript boxes;
    WhenShown<TFmORXFormularzKraju>([&k](TFmORXFormularzKraju& f) {
        EXPECT_EQ(f.windowTitle(), "Nowy kraj");
        for (const QString& bad : {QString("abc"), QString("10001")}) {
            SCOPED_TRACE(bad.toStdString());
            EXPECT_THROW(f.GrStawkiAcceptText(0, 0, bad), EORXWDError);
            EXPECT_EQ(k->GetLiczbaStawek(), 0);
        }
        f.GrStawkiAcceptText(0, 0, "23");
        f.GrStawkiAcceptText(0, 1, "23");
        EXPECT_EQ(cells(f), "23 %|<nowa>");
        Press(f, Qt::Key_Escape);
    });
    boxes.Push(IDOK);
    boxes.Push(IDYES);
    k->PokazFormularz();
    EXPECT_EQ(boxes.Texts().front(), kDuplicate);
}

TEST_F(CountryFormTest, WithoutRightOneTheCardOnlyShows) {
    const int id = save("PL", "Polska", pln_, {2300});
    db().GetUprawnienia().Exclude(1);
    auto k = load(id);
    bool asked = false;
    UstawWyborWaluty([&asked](TORXKontekst&, int&) { return asked = true; });
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        EXPECT_EQ(cells(f), "23 %");
        EXPECT_FALSE(f.EdNazwa->isEnabled());
        EXPECT_FALSE(f.EdKod->isEnabled());
        f.SbWalutaClick();
        EXPECT_FALSE(f.GrStawki->ShowEditor());
        Press(f, Qt::Key_Escape);
    });
    k->PokazFormularz();
    EXPECT_FALSE(asked);
}

TEST_F(CountryFormTest, TheCurrencyIsChosenThroughTheRegisteredChoiceAndTheCardSaves) {
    int offered = -2;
    UstawWyborWaluty([this, &offered](TORXKontekst&, int& walId) {
        offered = walId;
        walId = eur_;
        return true;
    });
    auto k = country();
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        type(f.EdNazwa, "Niemcy");
        type(f.EdKod, "de");
        FocusOn(f.EdWaluta);
        Press(f, Qt::Key_Return);
        EXPECT_EQ(f.EdWaluta->text(), "Euro");
        EXPECT_EQ(f.SbWaluta->Tag, 1);
        EXPECT_EQ(QApplication::focusWidget(), f.GrStawki->GetEditor());  // Enter went on to the rates
        FocusOn(f.EdNazwa);
        Press(f, Qt::Key_F2);
    });
    EXPECT_TRUE(k->PokazFormularz());
    EXPECT_EQ(offered, -1);
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kod, Nazwa, WalId) from Kraj where KrajId = %1").arg(k->PobierzId())),
              QString("de|Niemcy|%1").arg(eur_));
}

TEST_F(CountryFormTest, WithoutAFlagFolderThereIsNoFlagAndNoPictureWindow) {
    auto k = country();
    k->SetZdjecieFlagi("pl.png");
    QString file = "pl.png";
    EXPECT_FALSE(PokazZdjecie(&context(), file, true, kRodzajZdjeciaFlaga));  // at once: no window shown
    EXPECT_EQ(file, "pl.png");
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        EXPECT_FALSE(f.LblZdjecie->isVisibleTo(&f));
        EXPECT_FALSE(f.SbZdjecie->isVisibleTo(&f));
        EXPECT_EQ(f.Image->size(), QSize(25, 25));
        Press(f, Qt::Key_Escape);
    });
    TMMessageBoxScript boxes{IDYES};
    k->PokazFormularz();
}

TEST_F(CountryFormTest, TheFlagIsChosenFromTheFolderAndShown) {
    flagFolder();
    auto k = country();
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        EXPECT_TRUE(f.LblZdjecie->isVisible());
        EXPECT_EQ(f.LblZdjecie->text(), "<nie wybrano flagi>");
        WhenShown<TFmORXZdjecie>([](TFmORXZdjecie& z) {
            EXPECT_EQ(z.windowTitle(), "Zdjęcie flagi");
            EXPECT_EQ(z.WybranyPlik(), "pl.png");
            Press(z, Qt::Key_F2);
        });
        Press(f, Qt::Key_F11, Qt::ControlModifier);
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.LblZdjecie->text(), "pl.png");
        EXPECT_EQ(f.Image->size(), QSize(40, 25));
        Press(f, Qt::Key_Escape);
    });
    TMMessageBoxScript boxes{IDYES};
    k->PokazFormularz();
    EXPECT_EQ(k->GetZdjecieFlagi(), "pl.png");
}

TEST_F(CountryFormTest, AFlagNameWithAFolderPartIsNeverOpened) {
    flagFolder();
    for (const QString& name : {QString("../x.png"), QString("..\\x.png"), QString("/tmp/x.png"), QString("a/../pl.png")}) {
        SCOPED_TRACE(name.toStdString());
        QPixmap picture;
        EXPECT_FALSE(context().WczytajZdjecie(kRodzajZdjeciaFlaga, name, QString(), false, &picture));
    }
    QPixmap picture;
    EXPECT_TRUE(context().WczytajZdjecie(kRodzajZdjeciaFlaga, "pl.png", QString(), false, &picture));

    const int id = save("PL", "Polska", pln_);
    exec(QString("update Kraj set ZdjecieFlagi = '../x.png' where KrajId = %1").arg(id));
    auto k = load(id);
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        EXPECT_EQ(f.LblZdjecie->text(), "<błąd odczytu flagi>");
        EXPECT_EQ(f.Image->size(), QSize(25, 25));
        Press(f, Qt::Key_Escape);
    });
    k->PokazFormularz();
}

TEST_F(CountryFormTest, AtAShopWhoseHeadOfficeImposesTheFlagsTheFlagCannotBeChosen) {
    context().UstawRoleSieci(false, 3, false, false);
    context().PobierzParametr(389, true)->SetAsInteger(2);
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('PoleceniaZCentrali', 'NarzucacFlagiKrajow', '1')");
    auto k = country();
    WhenShown<TFmORXFormularzKraju>([](TFmORXFormularzKraju& f) {
        EXPECT_FALSE(f.CzyMoznaZmienicFlage());
        Press(f, Qt::Key_Escape);
    });
    TMMessageBoxScript boxes{IDYES};
    k->PokazFormularz();
}

}  // namespace
