// library/lists/tests/list_window_test.cpp
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "library/base/settings_root.h"
#include "library/base/tests/modal_dialog_script.h"
#include "library/base/tests/recording_print_engine.h"
#include "library/lists/filters_dialog.h"
#include "library/lists/find_id_dialog.h"
#include "library/lists/list_clock.h"
#include "library/lists/list_window.h"
#include "library/lists/tests/sample_list.h"
#include "library/lists/text_range_filters.h"
#include "library/parameters/registry/system_module.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/filter_panel.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// The list clock of these tests moves a second at every reading, so that pages are taken on every tick and a
// row cursor's 30 seconds pass in 30 readings instead of 30 seconds.
std::atomic<std::int64_t> testNow{1000000};
std::atomic<std::int64_t> testStep{1001};

// The sample list with what the window asks of a concrete list: every print kind, details and the side panel.
class WindowSampleList : public SampleList {
public:
    using SampleList::SampleList;
    bool CzyWydrukDozwolony(int kind, bool) override { return kind != 0; }
    bool PobierzTekstSzczegoly(QString& caption, bool menuForm, bool& enabled) override {
        SampleList::PobierzTekstSzczegoly(caption, menuForm, enabled);
        enabled = true;
        return true;
    }
    bool PokazSzczegoly(int shopId, int id) override {
        details.push_back(id);
        return false;
    }
    std::vector<int> details;
};

class ThreadedBackgroundListWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        testNow = 1000000;
        testStep = 1001;
        TORXZegarWykazow::UstawZegar([] { return testNow.fetch_add(testStep.load()); });
        exec("create table ProbkaSklep (Id int primary key, Nazwa varchar(40) not null)");
        exec("insert into ProbkaSklep select g, 'Sklep ' || g from generate_series(1, 3) g");
        exec("create table Probka (Id int primary key, Sklep int, Nazwa varchar(40) not null, Kwota numeric(14,2) "
             "not null)");
        rows(120);
        UstawSilnikWydruku(engine);
    }
    void TearDown() override {
        window.reset();
        list_.reset();
        context_.reset();
        UstawSilnikWydruku(nullptr);
        TORXZegarWykazow::UstawZegar({});
        DatabaseTest::TearDown();
    }
    void rows(int n) {
        exec("delete from Probka");
        exec("insert into Probka select g, g % 3 + 1, 'Wiersz ' || g, g / 4.0 from generate_series(1, " +
             QString::number(n) + ") g");
    }
    WindowSampleList& list() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        if (!list_) list_ = TORXWykLadWTle_Abstrakcyjny::Utworz<WindowSampleList>(context_.get());
        return *list_;
    }
    // Opens the window as PokazOkno does, but not modally, with the grid focused.
    TFmORXWykLadWTleOkno& open() {
        window = std::make_unique<TFmORXWykLadWTleOkno>(nullptr, &list());
        window->PrzygotujOkno();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        FocusOn(window->GrTabela);
        return *window;
    }
    bool loaded() {
        return ProcessEventsUntil([&] {
            window->TimerWykLadWTleTimer();
            return window->IndeksWczytany && !list().CzyPodsumowaniaWToku();
        });
    }
    TMStatusButton* button(const char* name) { return window->StatBar->FindButton(QString::fromLatin1(name)); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key, modifiers);
        ProcessPendingEvents();
    }
    QStringList shownSections() {
        QStringList out;
        for (int i = 0; i < window->HdTabela->Sections().GetCount(); ++i) {
            const TMSection* s = window->HdTabela->Sections().GetItem(i);
            out << (s->GetActive() ? "" : "-") + s->GetName();
        }
        return out;
    }
    QString columnsKey() { return OrxSettingsKey("WykLadWTle\\Probka\\Columns"); }

    TemporaryConfigFolders folders;
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    TORXModul<TDmORXWDWykazy> context_;
    std::unique_ptr<WindowSampleList, TORXUsuwaczWykazu> list_;
    std::unique_ptr<TFmORXWykLadWTleOkno> window;
};

}  // namespace

TEST_F(ThreadedBackgroundListWindow, TheCaptionCountsWhilePagesArriveThenShowsTheFinalCount) {
    rows(5000);
    list().pageSize = 100;
    // The page worker holds its request open after the last page until the test has seen the running count.
    std::atomic<bool> release{false};
    list().KopalniaStron().PoOstatniejStronie = [&] {
        while (!release) QThread::msleep(5);
    };
    QStringList captions;
    open();
    captions << window->windowTitle();
    ASSERT_TRUE(ProcessEventsUntil([&] {
        window->TimerWykLadWTleTimer();
        if (captions.back() != window->windowTitle()) captions << window->windowTitle();
        return window->windowTitle() == "Próbka: 5000...";
    }));
    EXPECT_FALSE(window->IndeksWczytany);
    release = true;
    ASSERT_TRUE(loaded());
    captions << window->windowTitle();
    EXPECT_TRUE(captions.contains("Próbka: 5000..."));
    EXPECT_EQ(captions.back(), "Próbka: 5000");
    EXPECT_EQ(window->GrTabela->GetRowCount(), 5000);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        window->TimerWykLadWTleTimer();
        return window->GrTabela->GetCellText(1, 0) == "Wiersz 1";
    }));
}

TEST_F(ThreadedBackgroundListWindow, AHeaderClickTogglesTheSortAndReloadsAndCtrlDigitClicksTheShownSection) {
    open();
    ASSERT_TRUE(loaded());
    const int generation = list().Generacja;
    TMSection* name = window->HdTabela->FindSection("Nazwa");
    window->HdTabelaSectionClick(*name, Qt::LeftButton);
    EXPECT_EQ(list().Ustawienia.PobierzKolumneSortowania(), SampleList::ColName);
    EXPECT_TRUE(list().Ustawienia.CzySortowanieRosnace());
    EXPECT_EQ(name->GetImageIndex2(), TFmORXWykLadWTleOkno::kObrazekRosnaco);
    window->HdTabelaSectionClick(*name, Qt::LeftButton);
    EXPECT_FALSE(list().Ustawienia.CzySortowanieRosnace());
    EXPECT_EQ(name->GetImageIndex2(), TFmORXWykLadWTleOkno::kObrazekMalejaco);
    EXPECT_EQ(list().Generacja, generation + 2);
    window->HdTabelaSectionClick(*name, Qt::RightButton);
    EXPECT_EQ(list().Generacja, generation + 2);

    // Ctrl+3 is the third shown section (Kwota); Ctrl+5 with four shown sections does nothing.
    ASSERT_TRUE(loaded());
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(list().Ustawienia.PobierzKolumneSortowania(), SampleList::ColAmount);
    EXPECT_EQ(list().Generacja, generation + 3);
    press(Qt::Key_5, Qt::ControlModifier);
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(list().Generacja, generation + 3);

    window->ZapiszUkladOkna();
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(columnsKey()));
    EXPECT_EQ(registry.ReadString("Sort"), "Kwota");
    EXPECT_EQ(registry.ReadInteger("Order"), 1);
}

TEST_F(ThreadedBackgroundListWindow, TheStoredLayoutEdgeCases) {
    struct Case {
        const char* what;
        std::function<void(TMRegistry&)> store;
        QStringList sections;
        QString sortName;
    };
    const std::vector<Case> cases = {
        {"a section without Index follows the stored ones",
         [&](TMRegistry& r) {
             r.OpenKey(columnsKey() + "\\Sklep", true);
             r.WriteInteger("Index", 0);
             r.OpenKey(columnsKey() + "\\Kwota", true);
             r.WriteInteger("Index", 1);
             r.OpenKey(columnsKey() + "\\Nazwa", true);
             r.WriteInteger("Active", 0);
         },
         {"Sklep", "Kwota", "Id", "-Nazwa", "-Tech"},
         "Id"},
        {"all hidden shows the first",
         [&](TMRegistry& r) {
             for (const char* n : {"Id", "Nazwa", "Kwota", "Sklep", "Tech"}) {
                 r.OpenKey(columnsKey() + "\\" + n, true);
                 r.WriteInteger("Active", 0);
             }
         },
         {"Id", "-Nazwa", "-Kwota", "-Sklep", "-Tech"},
         "Id"},
        {"Sort without Order gives no sort",
         [&](TMRegistry& r) {
             r.OpenKey(columnsKey(), true);
             r.WriteString("Sort", "Nazwa");
         },
         {"Id", "Nazwa", "Kwota", "Sklep", "-Tech"},
         "Id"},
        {"values of the wrong type are ignored",
         [&](TMRegistry& r) {
             r.OpenKey(columnsKey(), true);
             r.WriteString("Sort", "Nazwa");
             r.WriteString("Order", "1");
             r.OpenKey(columnsKey() + "\\Id", true);
             r.WriteString("Active", "0");
             r.WriteString("Index", "3");
         },
         {"Id", "Nazwa", "Kwota", "Sklep", "-Tech"},
         "Id"},
        {"Sort with Order is taken",
         [&](TMRegistry& r) {
             r.OpenKey(columnsKey(), true);
             r.WriteString("Sort", "Nazwa");
             r.WriteInteger("Order", 0);
         },
         {"Id", "Nazwa", "Kwota", "Sklep", "-Tech"},
         "Nazwa"},
    };
    for (const Case& c : cases) {
        TMRegistry registry;
        registry.DeleteKey(OrxSettingsKey("WykLadWTle"));
        c.store(registry);
        list_.reset();
        window = std::make_unique<TFmORXWykLadWTleOkno>(nullptr, &list());
        window->PrzygotujOkno();
        EXPECT_EQ(shownSections(), c.sections) << c.what;
        EXPECT_EQ(list().Ustawienia.PobierzNazweKolumnySortowania(), c.sortName) << c.what;
        window.reset();
    }
}

TEST_F(ThreadedBackgroundListWindow, BrowseModeHidesOkAndNoChoiceAndEnterOpensTheDetails) {
    list().DzialanieOkna.UstawPrzegladanie("Powrót");
    open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(button("OK")->GetVisible());
    EXPECT_FALSE(button("BezWyboru")->GetVisible());
    EXPECT_EQ(button("Anuluj")->GetText(), "Powrót");
    window->GrTabela->SetRow(4);
    press(Qt::Key_Return);
    EXPECT_EQ(list().details, std::vector<int>{5});
    press(Qt::Key_F3);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ThreadedBackgroundListWindow, ChooseOneEndsWithoutAChoiceOnlyAfterTheLoad) {
    rows(20000);
    list().pageSize = 50;
    list().DzialanieOkna.UstawWyborJednego(true, "Bez wyboru", "OK", "Anuluj");
    open();
    window->TimerWykLadWTleTimer();
    ASSERT_FALSE(window->IndeksWczytany);
    press(Qt::Key_F3);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(loaded());
    press(Qt::Key_F3);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetModalResult(), mrBrakWyboru);
}

TEST_F(ThreadedBackgroundListWindow, ChooseOneAcceptsTheCurrentRow) {
    list().DzialanieOkna.UstawWyborJednego(false, "Bez wyboru", "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(button("BezWyboru")->GetVisible());
    window->GrTabela->SetRow(9);
    window->OdswiezStan();
    EXPECT_EQ(button("OK")->GetShownShortCutText(), "F2, Enter");
    press(Qt::Key_Return);
    EXPECT_EQ(window->GetModalResult(), mrOk);
    EXPECT_EQ(list().WybranyId, 10);
}

TEST_F(ThreadedBackgroundListWindow, MarkModeEnterTwiceMarksTheRowAloneThenAccepts) {
    list().DzialanieOkna.UstawWyborWielu(true, false, true, "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(button("OK")->GetEnabled());  // nothing marked and none allowed
    EXPECT_EQ(button("Ins")->GetText(), "Zaznacz wszystko");
    window->GrTabela->SetRow(2);
    press(Qt::Key_Return);
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 1);
    EXPECT_TRUE(list().CzyZaznaczony(2));
    EXPECT_TRUE(window->isVisible());
    press(Qt::Key_Return);
    EXPECT_EQ(window->GetModalResult(), mrOk);
}

TEST_F(ThreadedBackgroundListWindow, MarkModeWithoutManyHidesInsAndDelAndNumpadPlusMarksTheRowAlone) {
    list().DzialanieOkna.UstawWyborWielu(true, true, false, "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(button("Ins")->GetVisible());
    EXPECT_FALSE(button("Del")->GetVisible());
    window->GrTabela->SetRow(0);
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(list().CzyZaznaczony(0));
    EXPECT_EQ(window->GrTabela->GetRow(), 1);
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_FALSE(list().CzyZaznaczony(0));
    EXPECT_TRUE(list().CzyZaznaczony(1));
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 1);
}

TEST_F(ThreadedBackgroundListWindow, MarkModeWithManyMarksInvertsAndClears) {
    list().DzialanieOkna.UstawWyborWielu(true, true, true, "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    press(Qt::Key_Insert);
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 120);
    press(Qt::Key_Delete);
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 0);
    window->GrTabela->SetRow(5);
    press(Qt::Key_Plus, Qt::KeypadModifier);
    press(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 119);
    EXPECT_FALSE(list().CzyZaznaczony(5));
}

TEST_F(ThreadedBackgroundListWindow, PrintsTheMarkedRowsInListOrderWithWidthsByTheirShare) {
    list().DzialanieOkna.UstawWyborWielu(true, true, true, "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    for (int row : {90, 7, 41}) list().Zaznacz(row);
    window->HdTabela->FindSection("Id")->SetActive(false);
    window->HdTabela->FindSection("Nazwa")->SetSize(100);
    window->HdTabela->FindSection("Kwota")->SetSize(100);
    window->HdTabela->FindSection("Sklep")->SetSize(200);
    TMMessageBoxScript boxes{IDYES};
    window->DrukujLubEksportuj(1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Text.startsWith("Lista zawiera elementów: 120\r\nZaznaczono elementów: 3. "
                                                 "Czy drukować tylko zaznaczone?\r\n"));
    EXPECT_EQ(engine->rows, (QStringList{"Wiersz 8||Sklep 3", "Wiersz 42||Sklep 1", "Wiersz 91||Sklep 2"}));
    ASSERT_EQ(engine->columns->Liczba(), 3);
    EXPECT_EQ(engine->columns->PobierzKolumne(0)->Szerokosc(), 25);
    EXPECT_EQ(engine->columns->PobierzKolumne(1)->Szerokosc(), 25);
    EXPECT_EQ(engine->columns->PobierzKolumne(2)->Szerokosc(), 50);
    EXPECT_EQ(engine->job.Tytul, "Próbka");
}

TEST_F(ThreadedBackgroundListWindow, NothingPrintsWhileTheIndexLoads) {
    rows(20000);
    list().pageSize = 50;
    open();
    window->TimerWykLadWTleTimer();
    ASSERT_FALSE(window->IndeksWczytany);
    window->OdswiezStan();
    EXPECT_TRUE(button("Drukuj")->GetVisible());
    EXPECT_FALSE(button("Drukuj")->GetEnabled());
    TMMessageBoxScript boxes;
    EXPECT_THROW(window->DrukujLubEksportuj(1), EMAbort);
    EXPECT_EQ(engine->runs, 0);
}

TEST_F(ThreadedBackgroundListWindow, RowDataThatNeverArrivesFailsThePrintoutInsteadOfPrintingBlankRows) {
    rows(2000);
    list().pageSize = 50;
    open();
    ASSERT_TRUE(loaded());
    list().sleepInLoad = true;
    TMMessageBoxScript boxes;
    try {
        window->DrukujLubEksportuj(3);
        ADD_FAILURE() << "the printout did not fail";
    } catch (const EMException& error) {
        EXPECT_TRUE(error.Message().contains("30 sekund")) << error.Message().toStdString();
    }
    EXPECT_LT(engine->rows.size(), 2000);
    for (const QString& row : engine->rows) EXPECT_FALSE(row.startsWith("|")) << row.toStdString();
}

TEST_F(ThreadedBackgroundListWindow, FindByIdPositionsAfterTheLoadAndExplainsBeforeIt) {
    rows(20000);
    list().pageSize = 50;
    open();
    // "Znajdź Id" is offered once the grid shows rows; the index of 20,000 rows is still loading then.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        window->TimerWykLadWTleTimer();
        return window->GrTabela->GetRowCount() > 0;
    }));
    ASSERT_FALSE(window->IndeksWczytany);
    auto find = [&](int id) {
        WhenShown<TFmORXWykLadWTle_SzukajId>([id](TFmORXWykLadWTle_SzukajId& dialog) {
            dialog.MEdIdWlasny->setText(QString::number(id));
            FocusOn(dialog.MEdIdWlasny);
            Press(dialog, Qt::Key_F2);
        });
        press(Qt::Key_I, Qt::ControlModifier);
    };
    {
        TMMessageBoxScript boxes{IDOK};
        find(19990);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Caption, "Nie znaleziono Id");
        EXPECT_TRUE(boxes.Shown()[0].Text.startsWith(
            "W wyświetlanym wyniku nie ma wiersza z identyfikatorem 19990.\r\nIndeks wykazu jest jeszcze"));
    }
    ASSERT_TRUE(loaded());
    TMMessageBoxScript boxes;
    FocusOn(window->GrTabela);
    find(19990);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(window->GrTabela->GetRow(), 19989);
}

TEST_F(ThreadedBackgroundListWindow, ATickThatKeepsFailingShowsItsErrorOnce) {
    open();
    ASSERT_TRUE(loaded());
    int shown = 0;
    SetErrorShower([&](const std::exception&) { ++shown; });
    list().throwInLoad = true;
    window->OdswiezWykaz(true);
    for (int i = 0; i < 30; ++i) {
        window->TimerWykLadWTleTimer();
        QTest::qWait(10);
    }
    EXPECT_LE(shown, 1);
    list().throwInLoad = false;
    window->OdswiezWykaz(true);
    EXPECT_TRUE(loaded());
    SetErrorShower({});
}

TEST(FindByIdDialog, ScopeOwnOnlyShowsTheOwnRowAndPresetsIt) {
    EnsureOffscreenApplication();
    TFmORXWykLadWTle_SzukajId dialog(nullptr, 0, nullptr);
    dialog.UstawTekstyIUklad();
    dialog.Ustaw(-1, 57);
    dialog.PoZmianieKontrolki(dialog.MEdIdWlasny);
    dialog.show();
    EXPECT_TRUE(dialog.MEdIdWlasny->isVisible());
    EXPECT_FALSE(dialog.MEdIdSklepu->isVisible());
    EXPECT_FALSE(dialog.RbWlasne->isVisible());
    EXPECT_EQ(dialog.MEdIdWlasny->text(), "57");

    // A text that does not read keeps the previous value and marks the error.
    dialog.MEdIdWlasny->setText("5x");
    dialog.ZapiszKontrolke(dialog.MEdIdWlasny);
    EXPECT_EQ(dialog.IdWlasny, 57);
    EXPECT_TRUE(dialog.BladWprowadzania);
    int shop = -1;
    int id = -1;
    EXPECT_TRUE(dialog.Wynik(shop, id));
    EXPECT_EQ(id, 57);
    dialog.MEdIdWlasny->setText("");
    dialog.ZapiszKontrolke(dialog.MEdIdWlasny);
    EXPECT_FALSE(dialog.Wynik(shop, id));
}

namespace {

// A text filter the user may not change.
class LockedTextFilter : public TORXWykLadWTle_FiltrKontekstowy {
public:
    using TORXWykLadWTle_FiltrKontekstowy::TORXWykLadWTle_FiltrKontekstowy;
    bool CzyZablokowany() const override { return true; }
    std::unique_ptr<TORXWykLadWTle_Filtr> Klonuj() const override {
        return std::make_unique<LockedTextFilter>(Domyslny, &Pola);
    }
};

class LockedFilterList : public WindowSampleList {
public:
    using WindowSampleList::WindowSampleList;
    void DefiniujFiltry(TORXWykLadWTle_ListaFiltrow& filters) override {
        WindowSampleList::DefiniujFiltry(filters);
        TORXPolaFiltrowane text;
        TORXPolaFiltrowane range;
        DodajPolaFiltrowane(text, range);
        filters.Usun(filters.ZnajdzPoId(9999));
        auto locked = std::make_unique<LockedTextFilter>(true, &text);
        locked->UstawSekwencje("Wiersz");
        filters.Dodaj(std::move(locked));
    }
};

}  // namespace

TEST_F(ThreadedBackgroundListWindow, ThreeLettersTypedQuicklyReloadOnceASecondAfterTheLast) {
    open();
    ASSERT_TRUE(loaded());
    testStep = 0;  // the clock moves only as the test moves it
    std::atomic<std::int64_t>& now = testNow;
    const int generation = list().Generacja;
    QTest::keyClick(window->GrTabela, Qt::Key_1);
    ASSERT_NE(window->FiltPan->Editor(), nullptr);
    ASSERT_TRUE(window->FiltPan->Editor()->hasFocus());
    now += 300;
    QTest::keyClicks(window->FiltPan->Editor(), "0");
    now += 300;
    QTest::keyClicks(window->FiltPan->Editor(), "0");
    // The last letter came at +600: nothing reloads until +1600.
    for (int step = 0; step < 10; ++step) {
        now += 100;
        window->TimerWykLadWTleTimer();
        if (step < 9) {
            EXPECT_EQ(list().Generacja, generation) << step;
        }
    }
    EXPECT_EQ(list().Generacja, generation + 1);
    testStep = 1001;
    ASSERT_TRUE(loaded());
    EXPECT_EQ(list().Generacja, generation + 1);
    EXPECT_EQ(window->GrTabela->GetRowCount(), 1);
    EXPECT_EQ(window->windowTitle(), "Próbka: 1");
}

TEST_F(ThreadedBackgroundListWindow, CtrlVPutsTheClipboardIntoTheTextFilterAndEscCancelsTheEditNotTheWindow) {
    open();
    ASSERT_TRUE(loaded());
    QGuiApplication::clipboard()->setText("Wiersz 11");
    QTest::keyClick(window->GrTabela, Qt::Key_V, Qt::ControlModifier);
    auto* text = static_cast<TORXWykLadWTle_FiltrKontekstowy*>(list().PobierzFiltr(9999, false));
    QString sequence;
    text->PobierzSekwencje(sequence);
    EXPECT_EQ(sequence, "Wiersz 11");
    ASSERT_TRUE(window->FiltPan->Editor()->isVisible());
    QTest::keyClick(window->FiltPan->Editor(), Qt::Key_Escape);
    ProcessPendingEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->FiltPan->Editor()->isVisible());
}

TEST_F(ThreadedBackgroundListWindow, ANumpadPlusWithinHalfASecondDoesNotReachTheTextFilter) {
    list().DzialanieOkna.UstawWyborWielu(true, true, true, "OK", "Anuluj");
    open();
    ASSERT_TRUE(loaded());
    testStep = 0;  // the clock moves only as the test moves it
    std::atomic<std::int64_t>& now = testNow;
    QTest::keyClick(window->GrTabela, Qt::Key_Plus, Qt::KeypadModifier);
    now += 200;
    QTest::keyClick(window->GrTabela, Qt::Key_5);
    auto* text = static_cast<TORXWykLadWTle_FiltrKontekstowy*>(list().PobierzFiltr(9999, false));
    QString sequence;
    text->PobierzSekwencje(sequence);
    EXPECT_EQ(sequence, "");
    now += 400;
    QTest::keyClick(window->GrTabela, Qt::Key_5);
    text->PobierzSekwencje(sequence);
    EXPECT_EQ(sequence, "5");
}

TEST_F(ThreadedBackgroundListWindow, ALockedFilterShowsNoCloseMarkAndNoEditor) {
    if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
    auto locked = TORXWykLadWTle_Abstrakcyjny::Utworz<LockedFilterList>(context_.get());
    TFmORXWykLadWTleOkno lockedWindow(nullptr, locked.get());
    lockedWindow.PrzygotujOkno();
    ASSERT_EQ(lockedWindow.FiltPan->ButtonCount(), 1);
    EXPECT_FALSE(lockedWindow.FiltPan->Button(0).Closable);
    EXPECT_FALSE(lockedWindow.FiltPan->Button(0).Editable);
    EXPECT_EQ(lockedWindow.FiltPan->Button(0).Text, "Wiersz");
    lockedWindow.FiltPanFilterButtonClose(0);
    QString sequence;
    static_cast<TORXWykLadWTle_FiltrKontekstowy*>(locked->PobierzFiltr(9999, false))->PobierzSekwencje(sequence);
    EXPECT_EQ(sequence, "Wiersz");
}

namespace {

QStringList filterState(const TORXWykLadWTle_ListaFiltrow& filters) {
    QStringList out;
    for (int i = 0; i < filters.PobierzLiczbe(); ++i) {
        const TORXWykLadWTle_Filtr* f = filters.PobierzPozycje(i);
        QString text;
        if (const auto* t = dynamic_cast<const TORXWykLadWTle_FiltrKontekstowy*>(f)) {
            t->PobierzSekwencje(text);
            text += "[" + t->Pola.SpiszWybrane(false) + "]";
        }
        out << f->PobierzNazwe() + ":" + text + (f->Skrot ? "@" + QKeySequence(f->Skrot).toString() : QString());
    }
    return out;
}

}  // namespace

TEST_F(ThreadedBackgroundListWindow, TheFiltersDialogCancelledLeavesTheListAsItWas) {
    static_cast<TORXWykLadWTle_FiltrKontekstowy*>(list().PobierzFiltr(9999, false))->UstawSekwencje("Wiersz");
    const QStringList before = filterState(list().Ustawienia.Filtry);
    WhenShown<TFmORXWykLadWTleFiltry>([](TFmORXWykLadWTleFiltry& dialog) {
        EXPECT_GE(dialog.DodajFiltrWgId(9998), 0);
        EXPECT_TRUE(dialog.UsunFiltrNr(0));
        EXPECT_EQ(dialog.Robocze.PobierzLiczbe(), 1);
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(PokazOknoFiltrow(&list(), -1, -1));
    EXPECT_EQ(filterState(list().Ustawienia.Filtry), before);
}

TEST_F(ThreadedBackgroundListWindow, RestoringTheDefaultsAsksFirstAndAnotherTextFilterReadsItsOwnColumns) {
    {
        TMRegistry registry;
        registry.OpenKey(OrxSettingsKey("WykLadWTle\\Probka\\Filters\\Kontekst\\N1"), true);
        registry.WriteInteger("Nazwa", 0);
    }
    WhenShown<TFmORXWykLadWTleFiltry>([](TFmORXWykLadWTleFiltry& dialog) {
        // A second text filter: its columns from "N1", and no shortcut, for the first one has F9.
        EXPECT_EQ(dialog.DodajFiltrWgId(9999), 1);
        EXPECT_EQ(filterState(dialog.Robocze), (QStringList{"Kontekst:[Nazwa]@F9", "Kontekst:[]"}));
        EXPECT_EQ(dialog.DodajFiltrWgId(9998), 2);
        EXPECT_EQ(dialog.DodajFiltrWgId(9998), 3);  // the range filter may stand twice as well
        {
            TMMessageBoxScript boxes{IDNO};
            Press(dialog, Qt::Key_F3, Qt::ControlModifier);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Caption, "Przywracanie ustawień domyślnych");
            EXPECT_EQ(dialog.Robocze.PobierzLiczbe(), 4);
        }
        TMMessageBoxScript boxes{IDYES};
        Press(dialog, Qt::Key_F3, Qt::ControlModifier);
        EXPECT_EQ(filterState(dialog.Robocze), (QStringList{"Kontekst:[Nazwa]@F9"}));
        EXPECT_TRUE(dialog.DodajFiltrWgId(9998) >= 0);
        Press(dialog, Qt::Key_F2);
    });
    EXPECT_TRUE(PokazOknoFiltrow(&list(), -1, -1));
    EXPECT_EQ(filterState(list().Ustawienia.Filtry), (QStringList{"Kontekst:[Nazwa]@F9", "Zakres:"}));
}

TEST_F(ThreadedBackgroundListWindow, DocumentationPictures) {
    list().summaries = true;
    static_cast<TORXWykLadWTle_FiltrKontekstowy*>(list().PobierzFiltr(9999, false))->UstawSekwencje("Wiersz");
    open();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(ProcessEventsUntil([&] {
        window->TimerWykLadWTleTimer();
        return !window->GrSumy->isHidden() && !window->GrSumy->GetCellText(2, 0).isEmpty();
    }));
    SaveDocsPicture(*window, "background_list_window.png");
    WhenShown<TFmORXWykLadWTleFiltry>([](TFmORXWykLadWTleFiltry& dialog) {
        dialog.DodajFiltrWgId(9998);
        SaveDocsPicture(dialog, "background_list_filters_dialog.png");
        Press(dialog, Qt::Key_Escape);
    });
    PokazOknoFiltrow(&list(), -1, -1);
    TFmORXWykLadWTle_SzukajId find(nullptr, 2, context_.get());
    find.UstawTekstyIUklad();
    find.Ustaw(-1, 57);
    find.OdswiezKontrolki();
    find.PoZmianieKontrolki(find.MEdIdWlasny);
    find.show();
    ProcessPendingEvents();
    SaveDocsPicture(find, "background_list_find_id_dialog.png");
}

TEST_F(ThreadedBackgroundListWindow, AFiltersShortcutOpensItsButtonFromTheGrid) {
    open();
    ASSERT_TRUE(loaded());
    ASSERT_NE(button("Filtr_0"), nullptr);
    EXPECT_FALSE(button("Filtr_0")->GetVisible());
    press(Qt::Key_F9);
    EXPECT_TRUE(window->FiltPan->Editor()->isVisible());
    EXPECT_EQ(window->FiltPan->EditedButton(), 0);
}

namespace {

// A mail module whose message window stays open while `sending` is set.
class SendingMail : public RecordingMail {
public:
    explicit SendingMail(std::shared_ptr<bool> sending) : sending_(std::move(sending)) {}
    bool CzyWysylanieTrwa() const override { return *sending_; }

private:
    std::shared_ptr<bool> sending_;
};

}  // namespace

TEST_F(ThreadedBackgroundListWindow, AnEmailExportSendsTheFileAndTheWindowWaitsForTheMessageWindow) {
    auto sending = std::make_shared<bool>(true);
    QStringList* calls = nullptr;
    UstawFabrykePoczty([&](TORXKontekst*) {
        auto mail = std::make_unique<SendingMail>(sending);
        calls = &mail->calls;
        return std::unique_ptr<TORXPoczta>(std::move(mail));
    });
    open();
    ASSERT_TRUE(loaded());
    window->DrukujLubEksportuj(5);
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(*calls, (QStringList{"clear", "configure", "kind Wiersze próbki", "subject Próbka", "body Wiersze próbki",
                                   "recipient -1", "attach /tmp/WykLadWTle\\Probka", "send"}));
    EXPECT_FALSE(engine->emailFlag);
    EXPECT_TRUE(engine->emailFlagWhilePrinting);
    {
        TMMessageBoxScript boxes{IDOK};
        window->SetModalResult(mrCancel);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, "Aktywne okno wysyłania wiadomości Email, zamknij okno wiadomości.");
        EXPECT_TRUE(window->isVisible());
    }
    *sending = false;
    window->SetModalResult(mrCancel);
    EXPECT_FALSE(window->isVisible());
    UstawFabrykePoczty({});
}

TEST_F(ThreadedBackgroundListWindow, ShowingTheListChoosesOneRowStartingOnTheGivenId) {
    list().DzialanieOkna.UstawWyborJednego(false, "Bez wyboru", "OK", "Anuluj");
    list().DzialanieOkna.StartId = 7;
    WhenShown<TFmORXWykLadWTleOkno>([](TFmORXWykLadWTleOkno& shown) {
        ASSERT_TRUE(ProcessEventsUntil([&] {
            shown.TimerWykLadWTleTimer();
            return shown.IndeksWczytany;
        }));
        EXPECT_EQ(shown.GrTabela->GetRow(), 6);
        FocusOn(shown.GrTabela);
        Press(shown, Qt::Key_Down);
        Press(shown, Qt::Key_F2);
    });
    EXPECT_TRUE(list().PokazOkno());
    EXPECT_EQ(list().DzialanieOkna.WynikId, 8);
    EXPECT_EQ(list().DzialanieOkna.StartId, 8);
}
