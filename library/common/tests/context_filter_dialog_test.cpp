// library/common/tests/context_filter_dialog_test.cpp
#include "library/common/filters/context_filter_dialog.h"
#include "library/common/filters/filter_kind_dropdown.h"

#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/modules/context_filter_editor.h"
#include "library/base/tests/modal_dialog_script.h"
#include "library/base/tests/sample_bank_modules.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

namespace {

class ContextFilterDialog : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        exec(kSampleBankSchema);
        context_ = std::make_unique<TestKontekst>(db());
        previous_ = UstawEdytorFiltrowKontekstowych({});
        ZarejestrujFiltryKontekstowe();
        opcje_ = OpcjeWyszukiwania();
    }
    void TearDown() override {
        OpcjeWyszukiwania() = opcje_;
        UstawEdytorFiltrowKontekstowych(previous_);
        DatabaseTest::TearDown();
    }

    TORXModul<TDmTestListaBankow> lista(bool tekstowe = true, bool liczbowe = true) {
        auto l = TDmORXWDBase::Create<TDmTestListaBankow>(nullptr, context_.get());
        l->OferujTekstowe = tekstowe;
        l->OferujLiczbowe = liczbowe;
        l->ZdefiniujFiltry();
        return l;
    }
    // A text filter over the name searching `text`.
    static void dodajTekstowy(TDmTestListaBankow& l, const QString& text) {
        auto* f = TORXFiltrKontekstowy::DodajFiltr(l.FiltryKontekstowe, l.PolaTekstowe.get(), l.PolaLiczbowe.get(),
                                                    nullptr);
        f->Rodzaj = TORXFiltrKontekstowy::KindText;
        f->Tekst.SetSekwencja(text);
    }
    static TMStatusButton* przycisk(TFmORXFiltryKontekstowe& d, const char* name) {
        return d.StatBar->FindButton(QString::fromLatin1(name));
    }
    static TMStatusButton* przyciskListy(TFmORXTypIKolumnyFiltraKontekstowego& k, const char* name) {
        return k.StatBar->FindButton(QString::fromLatin1(name));
    }
    static void wpisz(TFmORXFiltryKontekstowe& d, QLineEdit* edit, const QString& text) {
        FocusOn(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        Press(d, Qt::Key_Tab);
    }

    TemporaryConfigFolders config_;
    std::unique_ptr<TestKontekst> context_;
    TORXEdytorFiltrowKontekstowych previous_;
    TORXOpcjeWyszukiwania opcje_;
};

// The next drop-down is applied as it opens.
void zastosujListe() {
    WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([](TFmORXTypIKolumnyFiltraKontekstowego& k) {
        Press(k, Qt::Key_F2);
    });
}

struct Opened {
    int frames = 0;
    int focusedFrame = -1;
    std::vector<int> kinds;
    std::vector<QString> texts;
};

Opened seen(TFmORXFiltryKontekstowe& d) {
    Opened o;
    o.frames = static_cast<int>(d.Ramki.size());
    for (int i = 0; i < o.frames; ++i) {
        o.kinds.push_back(d.Ramki[i]->Filtr.Rodzaj);
        o.texts.push_back(d.Ramki[i]->EdTekst->text());
        if (d.Ramki[i]->CzyMaFokus()) o.focusedFrame = i;
    }
    return o;
}

struct OpeningCase {
    const char* name;
    bool textColumns;
    const char* column;
    const char* initialText;
    int filterNumber;
    int frames;
    int focusedFrame;
    std::vector<int> kinds;
    std::vector<const char*> texts;
};

class ContextFilterOpening : public ContextFilterDialog, public testing::WithParamInterface<OpeningCase> {};

}  // namespace

// The list holds an empty text filter and one searching "Citi".
TEST_P(ContextFilterOpening, FocusesTheFilterAskedForAndIgnoresWhatDoesNotFit) {
    const OpeningCase& c = GetParam();
    auto l = lista(c.textColumns, true);
    dodajTekstowy(*l, "");
    dodajTekstowy(*l, "Citi");
    if (!c.textColumns) l->FiltryKontekstowe.clear();
    Opened o;
    WhenShown<TFmORXFiltryKontekstowe>([&o](TFmORXFiltryKontekstowe& d) {
        o = seen(d);
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(PokazFiltryKontekstowe(l.get(), "Banki", c.column, c.initialText, c.filterNumber));
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.focusedFrame, c.focusedFrame);
    EXPECT_EQ(o.kinds, c.kinds);
    std::vector<QString> texts(c.texts.begin(), c.texts.end());
    EXPECT_EQ(o.texts, texts);
    EXPECT_EQ(TORXFiltrKontekstowy::IleFiltrow(l->FiltryKontekstowe), c.textColumns ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContextFilterOpening,
    testing::Values(OpeningCase{"FilterNumberBeyondTheList", true, "", "", 7, 1, 0, {0}, {"Citi"}},
                    OpeningCase{"FilterNumberOfTheEmptyFilter", true, "", "", 0, 2, 0, {0, 0}, {"", "Citi"}},
                    OpeningCase{"ColumnThatIsNoColumn", true, "Nieznana", "", -1, 1, 0, {0}, {"Citi"}},
                    OpeningCase{"NumberColumnGetsANewNumberFrame", true, "BankId", "", -1, 2, 1, {0, 1}, {"Citi", ""}},
                    OpeningCase{"InitialTextGoesToTheFirstTextFilter", true, "", "Al", -1, 2, 0, {0, 0}, {"Al", "Citi"}},
                    OpeningCase{"InitialTextWithoutTextColumns", false, "", "Al", -1, 1, 0, {1}, {""}}),
    [](const testing::TestParamInfo<OpeningCase>& c) { return std::string(c.param.name); });

TEST_F(ContextFilterDialog, OptionOffTheDoEditorAloneGivesAtMost) {
    OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe = false;
    auto l = lista(false, true);
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        ASSERT_EQ(d.Ramki.size(), 1u);
        TFmORXFiltrKontekstowy& r = *d.Ramki[0];
        EXPECT_TRUE(r.LblOd->isVisible());
        EXPECT_FALSE(r.CbOperator1->isVisible());
        FocusOn(r.EdWartosc2);
        QTest::keyClicks(r.EdWartosc2, "100");
        Press(d, Qt::Key_Return);  // Enter in the last editor of the last frame applies
    });
    ASSERT_TRUE(l->EdytujFiltry("Banki", false, "", -1));
    ASSERT_EQ(TORXFiltrKontekstowy::IleFiltrow(l->FiltryKontekstowe), 1);
    const TORXFiltrowanieLiczb& n = TORXFiltrKontekstowy::KolejnyFiltr(l->FiltryKontekstowe, 0)->Liczby;
    EXPECT_EQ(n.Operator1, 0);
    EXPECT_EQ(n.Operator2, 4);
    EXPECT_EQ(static_cast<double>(n.Wartosc2), 100.0);
}

TEST_F(ContextFilterDialog, OptionOnNoConditionMakesTheEditorReadOnlyAndUnread) {
    OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe = true;
    auto l = lista(false, true);
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        TFmORXFiltrKontekstowy& r = *d.Ramki[0];
        EXPECT_TRUE(r.CbOperator1->isVisible());
        EXPECT_FALSE(r.LblOd->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), r.CbOperator1);
        EXPECT_EQ(r.CbOperator1->currentText(), "<brak>");
        EXPECT_TRUE(r.EdWartosc1->isReadOnly());
        // "=" on the second condition, then its value.
        FocusOn(r.CbOperator2);
        QTest::keyClicks(r.CbOperator2, "=");  // picks the item by its text
        EXPECT_EQ(r.CbOperator2->currentText(), "=");
        EXPECT_FALSE(r.EdWartosc2->isReadOnly());
        wpisz(d, r.EdWartosc2, "7,5");
        Press(d, Qt::Key_F2);
    });
    ASSERT_TRUE(l->EdytujFiltry("Banki", false, "", -1));
    const TORXFiltrowanieLiczb& n = TORXFiltrKontekstowy::KolejnyFiltr(l->FiltryKontekstowe, 0)->Liczby;
    EXPECT_EQ(n.Operator1, 0);
    EXPECT_EQ(n.Operator2, 5);
    EXPECT_EQ(static_cast<double>(n.Wartosc2), 7.5);
}

TEST_F(ContextFilterDialog, ANonNumberShowsTheErrorAndKeepsTheFocus) {
    OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe = false;
    auto l = lista(false, true);
    TMMessageBoxScript boxes({IDOK, IDOK, IDOK});
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        TFmORXFiltrKontekstowy& r = *d.Ramki[0];
        FocusOn(r.EdWartosc1);
        QTest::keyClicks(r.EdWartosc1, "12x");
        Press(d, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), r.EdWartosc1);
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(l->EdytujFiltry("Banki", false, "", -1));
    EXPECT_GE(boxes.Texts().size(), 1u);
    EXPECT_TRUE(l->FiltryKontekstowe.empty());
}

TEST_F(ContextFilterDialog, RemovingAFrameAsksOnlyForAFilterWithContent) {
    auto l = lista();
    dodajTekstowy(*l, "Citi");
    TMMessageBoxScript boxes({IDYES});
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        EXPECT_FALSE(przycisk(d, "Usun")->isEnabled());
        zastosujListe();
        Press(d, Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_EQ(d.Ramki.size(), 2u);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        ProcessEventsUntil([&d] { return d.Ramki[1]->CzyMaFokus(); });
        EXPECT_TRUE(d.Ramki[1]->CzyMaFokus());
        EXPECT_TRUE(przycisk(d, "Usun")->isEnabled());
        SaveDocsPicture(d, "context-filter-dialog-two-frames.png");
        Press(d, Qt::Key_Delete, Qt::ControlModifier);  // the new, empty one: no question
        ASSERT_EQ(d.Ramki.size(), 1u);
        zastosujListe();
        Press(d, Qt::Key_Insert, Qt::ControlModifier);
        FocusOn(d.Ramki[0]->EdTekst);
        Press(d, Qt::Key_Delete, Qt::ControlModifier);  // "Citi": asked, answered Yes
        ASSERT_EQ(d.Ramki.size(), 1u);
        EXPECT_TRUE(d.Ramki[0]->CzyMaFokus());
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(PokazFiltryKontekstowe(l.get(), "Banki", "", "", -1));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Czy usunąć filtr \"Citi\"?");
    ASSERT_EQ(TORXFiltrKontekstowy::IleFiltrow(l->FiltryKontekstowe), 1);  // cancelled: the list keeps its filter
    EXPECT_EQ(TORXFiltrKontekstowy::KolejnyFiltr(l->FiltryKontekstowe, 0)->Tekst.GetSekwencja(), "Citi");
}

TEST_F(ContextFilterDialog, OkReplacesTheFiltersAndDropsEmptyFrames) {
    auto l = lista();
    dodajTekstowy(*l, "Citi");
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        wpisz(d, d.Ramki[0]->EdTekst, "Alior");
        zastosujListe();
        Press(d, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(d.Ramki.size(), 2u);
        WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([](TFmORXTypIKolumnyFiltraKontekstowego& k) {
            Press(k, Qt::Key_Escape);
        });
        Press(d, Qt::Key_Insert, Qt::ControlModifier);  // a new frame whose drop-down is cancelled goes again
        EXPECT_EQ(d.Ramki.size(), 2u);
        Press(d, Qt::Key_F2);
    });
    ASSERT_TRUE(PokazFiltryKontekstowe(l.get(), "Banki", "", "", -1));
    ASSERT_EQ(TORXFiltrKontekstowy::IleFiltrow(l->FiltryKontekstowe), 1);
    EXPECT_EQ(TORXFiltrKontekstowy::KolejnyFiltr(l->FiltryKontekstowe, 0)->Tekst.GetSekwencja(), "Alior");

    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        wpisz(d, d.Ramki[0]->EdTekst, "");
        Press(d, Qt::Key_F2);
    });
    ASSERT_TRUE(PokazFiltryKontekstowe(l.get(), "Banki", "", "", -1));
    EXPECT_TRUE(l->FiltryKontekstowe.empty());
}

TEST_F(ContextFilterDialog, FilteredListHoldsExactlyTheRowsWithTheTypedText) {
    exec("insert into TestBank (Nazwa, Adres) values ('O''Brien 50%_ Bank', 'A'), ('O''Brien 50xx', 'B'), "
         "('OBrien 50%_', 'C'), ('Bank O''Brien 5012', 'D'), ('x 50%_ O''Brien', 'E')");
    auto l = lista();
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        QTest::keyClicks(d.Ramki[0]->EdTekst, "O'Brien 50%_");
        Press(d, Qt::Key_Return);
    });
    ASSERT_TRUE(l->EdytujFiltry("Banki", false, "", -1));
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{1, 5}));

    OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe = false;
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        ASSERT_EQ(d.Ramki.size(), 2u);
        TFmORXFiltrKontekstowy& r = *d.Ramki[1];
        EXPECT_EQ(r.Filtr.Rodzaj, TORXFiltrKontekstowy::KindNumber);
        wpisz(d, r.EdWartosc1, "2");
        wpisz(d, r.EdWartosc2, "4");
        SaveDocsPicture(d, "context-filter-dialog-option-off.png");
        wpisz(d, d.Ramki[0]->EdTekst, "");
        Press(d, Qt::Key_F2);
    });
    ASSERT_TRUE(PokazFiltryKontekstowe(l.get(), "Banki", "BankId", "", -1));
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{2, 3, 4}));
}

TEST_F(ContextFilterDialog, PictureWithTheExtendedConditions) {
    OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe = true;
    auto l = lista();
    dodajTekstowy(*l, "Citi");
    WhenShown<TFmORXFiltryKontekstowe>([](TFmORXFiltryKontekstowe& d) {
        ASSERT_EQ(d.Ramki.size(), 2u);
        TFmORXFiltrKontekstowy& r = *d.Ramki[1];
        FocusOn(r.CbOperator1);
        QTest::keyClicks(r.CbOperator1, ">=");
        wpisz(d, r.EdWartosc1, "10");
        SaveDocsPicture(d, "context-filter-dialog-option-on.png");
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(PokazFiltryKontekstowe(l.get(), "Banki", "BankId", "", -1));
}

TEST_F(ContextFilterDialog, DropDownIsCappedAndItsKeysChooseTheColumns) {
    TORXPolaFiltrowane tekstowe;
    TORXPolaFiltrowane liczbowe;
    for (int i = 0; i < 30; ++i) tekstowe.DodajDostepne(QStringLiteral("T%1").arg(i), i == 0, "", QStringLiteral("Tekst %1").arg(i));
    for (int i = 0; i < 3; ++i) liczbowe.DodajDostepne(QStringLiteral("L%1").arg(i), i == 0, "", QStringLiteral("Liczba %1").arg(i));
    TORXFiltrKontekstowy filtr;
    filtr.SkopiujDaneZ(&tekstowe, &liczbowe, nullptr);
    WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([](TFmORXTypIKolumnyFiltraKontekstowego& k) {
        const int rows = k.Siatka->sizeHintForRow(0) * 34 + k.StatBar->sizeHint().height() + 12;
        EXPECT_EQ(k.height(), std::min(400, rows));
        EXPECT_EQ(k.Siatka->currentRow(), k.RowText);
        SaveDocsPicture(k, "context-filter-kind-and-columns.png");
        // The numbers: a click on their option, then their columns by the keypad.
        QListWidget* g = k.Siatka;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(k.RowNumber)).center());
        EXPECT_EQ(k.Rodzaj, TORXFiltrKontekstowy::KindNumber);
        EXPECT_EQ(g->count(), 4 + 3);
        g->setCurrentRow(k.FirstColumnRow);
        QTest::keyClick(g, Qt::Key_Minus, Qt::KeypadModifier);  // L0 off, down to L1
        EXPECT_EQ(g->currentRow(), k.FirstColumnRow + 1);
        EXPECT_FALSE(przyciskListy(k, "OK")->isEnabled());
        QTest::keyClick(g, Qt::Key_Asterisk, Qt::KeypadModifier);  // all three on
        EXPECT_EQ(k.PolaLiczbowe.GetIleWybranych(), 3);
        QTest::keyClick(g, Qt::Key_Minus, Qt::ShiftModifier | Qt::KeypadModifier);  // all off
        EXPECT_EQ(k.PolaLiczbowe.GetIleWybranych(), 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(k.FirstColumnRow + 2)).center());
        EXPECT_TRUE(k.PolaLiczbowe.GetWybrane(2));
        Press(k, Qt::Key_F3);  // the list's defaults
        Press(k, Qt::Key_F2);
    });
    ASSERT_TRUE(WybierzTypIKolumny(filtr, 10, 10, 300, &tekstowe, &liczbowe));
    EXPECT_EQ(filtr.Rodzaj, TORXFiltrKontekstowy::KindNumber);
    EXPECT_EQ(filtr.PolaLiczbowe.SpiszWybrane(false), "L2");
    EXPECT_EQ(liczbowe.SpiszWybrane(false), "L2");
    EXPECT_EQ(tekstowe.SpiszWybrane(false), "T0");

    WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([](TFmORXTypIKolumnyFiltraKontekstowego& k) {
        Press(k, Qt::Key_Delete);
        Press(k, Qt::Key_Escape);
    });
    EXPECT_FALSE(WybierzTypIKolumny(filtr, 10, 10, 300, &tekstowe, &liczbowe));
    EXPECT_EQ(filtr.PolaLiczbowe.SpiszWybrane(false), "L2");
}

// Outside the drop-down: a left click applies when OK may, a click with another button cancels. Clicks go through
// the window system here, so the held mouse routes them as it would for a user.
TEST_F(ContextFilterDialog, DropDownAppliesOrCancelsOnAClickOutside) {
    TORXPolaFiltrowane tekstowe;
    TORXPolaFiltrowane liczbowe;
    for (int i = 0; i < 3; ++i) {
        tekstowe.DodajDostepne(QStringLiteral("T%1").arg(i), i == 0, "", QStringLiteral("Tekst %1").arg(i));
    }
    liczbowe.DodajDostepne(QStringLiteral("L0"), true, "", QStringLiteral("Liczba 0"));
    TORXFiltrKontekstowy filtr;
    filtr.SkopiujDaneZ(&tekstowe, &liczbowe, nullptr);
    const QPoint outside(-20, -20);
    auto click = [](TFmORXTypIKolumnyFiltraKontekstowego& k, Qt::MouseButton button, QPoint at) {
        QTest::mouseClick(k.windowHandle(), button, {}, at);
    };
    auto row = [](TFmORXTypIKolumnyFiltraKontekstowego& k, int r) {
        QListWidget* g = k.Siatka;
        return g->viewport()->mapTo(&k, g->visualItemRect(g->item(r)).center());
    };
    auto move = [](TFmORXTypIKolumnyFiltraKontekstowego& k, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(k.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&k, &e);
    };

    WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([&](TFmORXTypIKolumnyFiltraKontekstowego& k) {
        move(k, outside);
        EXPECT_EQ(QWidget::mouseGrabber(), &k);
        click(k, Qt::RightButton, outside);
    });
    EXPECT_FALSE(WybierzTypIKolumny(filtr, 10, 10, 300, &tekstowe, &liczbowe));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    WhenShown<TFmORXTypIKolumnyFiltraKontekstowego>([&](TFmORXTypIKolumnyFiltraKontekstowego& k) {
        move(k, row(k, k.FirstColumnRow));
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        // The pointer leaves without a move reaching the window: the periodic check takes the mouse.
        QCursor::setPos(k.mapToGlobal(outside));
        ProcessEventsUntil([&k] { return QWidget::mouseGrabber() == &k; });
        ASSERT_EQ(QWidget::mouseGrabber(), &k);
        click(k, Qt::LeftButton, row(k, k.FirstColumnRow + 2));  // held, the click still reaches the row
        EXPECT_TRUE(k.PolaTekstowe.GetWybrane(2));
        Press(k, Qt::Key_Delete);  // nothing chosen: OK may not, and a left click outside does nothing
        click(k, Qt::LeftButton, outside);
        EXPECT_TRUE(k.isVisible());
        click(k, Qt::LeftButton, row(k, k.FirstColumnRow + 1));
        click(k, Qt::LeftButton, outside);
    });
    ASSERT_TRUE(WybierzTypIKolumny(filtr, 10, 10, 300, &tekstowe, &liczbowe));
    EXPECT_EQ(filtr.PolaTekstowe.SpiszWybrane(false), "T1");
}
