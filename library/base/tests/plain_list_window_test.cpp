// library/base/tests/plain_list_window_test.cpp
#include "library/base/dialogs/column_config_dialog.h"
#include "library/base/forms/plain_list_window.h"
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "library/base/tests/start_text_filter_editor.h"
#include "library/base/tests/recording_print_engine.h"
#include "library/base/tests/sample_bank_modules.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The bank list in the plain grid window: id, name and address columns (the address hidden by design), typing
// searches the name column.
class TFmTestZwyklyBankow : public TFmORXWykazZwykly {
public:
    TFmTestZwyklyBankow(TDmORXListaElementow* lista, int tryb) : TFmORXWykazZwykly(nullptr, lista, tryb) {
        Header->Sections().Add("BankId", "Id", 100);
        Header->Sections().Add("Nazwa", "Nazwa banku", 300);
        Header->Sections().Add("Adres", "Adres", 150)->SetActive(false);
    }

    int DoOdlozenia = 0;  // the parameter of the deferred call a cell change asks for; 0 asks none
    std::vector<int> Odlozone;

    bool CzyOdlozycObsluge(int& parametr, QWidget*) override {
        parametr = DoOdlozenia;
        return DoOdlozenia != 0;
    }
    void ObsluzOdlozone(int parametr) override { Odlozone.push_back(parametr); }
    void PobierzNazweKlucza(QString& key) override { key = "TestBankiZwykle"; }
    bool PobierzNazwyObrazkow(QString&, QString&, bool) override { return false; }
    void UstawKolumny(bool poOdswiezeniu) override {
        setWindowTitle(poOdswiezeniu ? QString("Banki / znaleziono: %1").arg(Lista->PobierzLiczbe()) : "Banki");
    }
    bool CzyMoznaSzukacWKolumnie(const QString& pole) override { return TMSection::IsTheSameName(pole, "Nazwa"); }
    bool PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz) override {
        TFmORXWykazZwykly::PobierzNaglowekWydruku(tytul, podtytul, klucz);
        tytul = "Banki";
        return true;
    }
};

class TDmTestBankiZwykle : public TDmTestListaBankow {
public:
    using TDmTestListaBankow::TDmTestListaBankow;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override {
        return std::make_unique<TFmTestZwyklyBankow>(this, tryb);
    }
};

const QString kKey = "\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\TestBankiZwykle";

// The refresh runs the query in the progress window's worker: the connection is shared across threads.
class ThreadedPlainListWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        OpcjeWyszukiwania() = {};
        exec(kSampleBankSchema);
        context_ = std::make_unique<TestKontekst>(db());
        for (const char* name : {"Żywiecki", "Lubelski", "Ząb", "Alior", "Łódź Bank", "Zachodni"})
            exec(QString("insert into TestBank (Nazwa, Adres) values ('%1', 'ul. %2')").arg(name).arg(name));
        banks_ = TDmORXWDBase::Create<TDmTestBankiZwykle>(nullptr, context_.get());
    }
    void TearDown() override {
        OpcjeWyszukiwania() = {};
        DatabaseTest::TearDown();
    }

    // Shows the window in `mode` with the grid focused and runs the script, which closes it.
    void show(int mode, const std::function<void(TFmTestZwyklyBankow&)>& script) {
        TFmTestZwyklyBankow window(banks_.get(), mode);
        window.Przygotuj(true);
        WhenShown<TFmTestZwyklyBankow>([&](TFmTestZwyklyBankow& w) {
            w.GrDane->setFocus();
            ProcessPendingEvents();
            script(w);
            if (w.isVisible()) PressKey(&w, Qt::Key_Escape);
        });
        window.ShowModal();
        window.ZapiszUstawieniaOkna();
    }

    // Types the characters into the grid as the keyboard does (QTest types only ASCII).
    static void type(QWidget* grid, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(grid, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(grid, &release);
        }
        ProcessPendingEvents();
    }
    static QString name(TFmTestZwyklyBankow& w) { return w.Lista->Query.FieldByName("Nazwa")->GetAsString(); }
    static void clickTitle(TFmTestZwyklyBankow& w, const char* section) {
        TMSection* s = w.Header->FindSection(section);
        QTest::mouseClick(w.Header, Qt::LeftButton, {},
                          QPoint(w.Header->GetSectionLeft(s) + 5, w.Header->height() / 2));
        ProcessPendingEvents();
    }

    TemporaryConfigFolders config_;
    std::unique_ptr<TestKontekst> context_;
    TORXModul<TDmTestBankiZwykle> banks_;
};

TEST_F(ThreadedPlainListWindow, SortsByTitleClicksAndCtrlDigitsAndMarksTheSortColumn) {
    show(0, [&](TFmTestZwyklyBankow& w) {
        // Nothing stored: the first column that can sort, ascending.
        EXPECT_EQ(w.Lista->PoleSortowania, "BankId");
        EXPECT_EQ(w.Header->FindSection("BankId")->GetImageIndex(), 1);
        EXPECT_EQ(w.Header->FindSection("BankId")->GetImageIndex2(), 10);
        PressKey(&w, Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(w.Lista->PoleSortowania, "Nazwa");
        EXPECT_EQ(w.GrDane->GetCellText(1, 0), "Alior");
        EXPECT_EQ(w.GrDane->GetCellText(1, 2), "Łódź Bank");  // Polish order: Ł after L
        EXPECT_EQ(w.GrDane->GetCellText(1, 5), "Żywiecki");
        clickTitle(w, "Nazwa");  // the sorted column again: descending
        EXPECT_FALSE(w.Lista->SortowanieRosnace);
        EXPECT_EQ(w.Header->FindSection("Nazwa")->GetImageIndex2(), 11);
        EXPECT_EQ(w.GrDane->GetCellText(1, 0), "Żywiecki");
        PressKey(&w, Qt::Key_3, Qt::ControlModifier);  // two shown columns: nothing
        PressKey(&w, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);  // a keypad digit: nothing
        EXPECT_EQ(w.Lista->PoleSortowania, "Nazwa");
        SaveDocumentationPicture(w, "plain_list_window.png");
    });
    // The sort and layout are kept for the list.
    show(0, [&](TFmTestZwyklyBankow& w) {
        EXPECT_EQ(w.Lista->PoleSortowania, "Nazwa");
        EXPECT_FALSE(w.Lista->SortowanieRosnace);
    });
}

TEST_F(ThreadedPlainListWindow, StoredSortThatIsNoColumnOrOfTheWrongTypeIsIgnored) {
    struct Case {
        const char* name;
        std::function<void(TMRegistry&)> store;
    } cases[] = {
        {"NoColumn", [](TMRegistry& r) { r.WriteString("Sort", "Nazwa; drop table TestBank"); r.WriteInteger("Order", 0); }},
        {"WrongType", [](TMRegistry& r) { r.WriteInteger("Sort", 7); r.WriteInteger("Order", 0); }},
        {"HiddenColumn", [](TMRegistry& r) { r.WriteString("Sort", "Adres"); r.WriteInteger("Order", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TMRegistry registry;
            ASSERT_TRUE(registry.OpenKey(kKey, true));
            c.store(registry);
        }
        banks_->UstawPoleSortowania("");
        show(0, [&](TFmTestZwyklyBankow& w) {
            EXPECT_EQ(w.Lista->PoleSortowania, "BankId");
            EXPECT_TRUE(w.Lista->SortowanieRosnace);
            EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 6");
        });
    }
    EXPECT_EQ(scalar("select count(*) from TestBank").toInt(), 6);
}

TEST_F(ThreadedPlainListWindow, TypingSearchesTheSortedNameColumnInPolishOrder) {
    OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie = true;
    show(0, [&](TFmTestZwyklyBankow& w) {
        // Sorted by the id, which is no search column: typing does nothing and the strip stays hidden.
        type(w.GrDane, "z");
        EXPECT_TRUE(w.TekstSzukania.isEmpty());
        EXPECT_FALSE(w.GrZnajdz->isVisible());

        PressKey(&w, Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(w.KolumnaSzukania, 1);
        EXPECT_TRUE(w.GrZnajdz->isVisible());
        struct Typed {
            const char* keys;
            const char* found;
        } cases[] = {{"ż", "Żywiecki"}, {"ł", "Łódź Bank"}, {"l", "Lubelski"}, {"zą", "Ząb"}, {"za", "Zachodni"}};
        for (const Typed& t : cases) {
            SCOPED_TRACE(t.keys);
            w.PrzedAkcja(false);
            type(w.GrDane, QString::fromUtf8(t.keys));
            ProcessPendingEvents();
            EXPECT_EQ(w.TekstSzukania, QString::fromUtf8(t.keys));
            EXPECT_EQ(name(w), t.found);
            EXPECT_EQ(w.GrDane->GetCellText(1, w.GrDane->GetRow()), t.found);
            EXPECT_TRUE(w.GrZnajdz->GetCellText(1, 0).startsWith(QString::fromUtf8(t.keys)));
        }
        // A character that matches nothing after a matched prefix is dropped from the text.
        w.PrzedAkcja(false);
        type(w.GrDane, "lq");
        EXPECT_EQ(w.TekstSzukania, "l");
        EXPECT_EQ(name(w), "Lubelski");
    });
}

TEST_F(ThreadedPlainListWindow, TextTypedOrPastedIntoTheGridReachesTheQueryOnlyAsAQuotedFilter) {
    StartTextFilterEditor editor;
    banks_->UstawionyTrybFiltra = 1;
    const QString attack = "'; drop table TestBank; --";
    show(0, [&](TFmTestZwyklyBankow& w) {
        ASSERT_TRUE(w.Lista->CzyMoznaFiltrowac(false));
        QTest::keyClick(w.GrDane, Qt::Key_Space);  // a space opens nothing
        EXPECT_TRUE(editor.Starts.empty());
        QApplication::clipboard()->setText(attack);
        PressKey(&w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 0");
    });
    EXPECT_EQ(editor.Starts, (std::vector<QString>{attack}));
    EXPECT_EQ(scalar("select count(*) from TestBank").toInt(), 6);
}

TEST_F(ThreadedPlainListWindow, KeypadKeysAndCheckBoxesMarkRowsAndFixedMarksCannotChange) {
    show(5, [&](TFmTestZwyklyBankow& w) {
        int drugieId = -1;
        int id = -1;
        w.Lista->UstawPozycje(5);
        w.Lista->PobierzIdBiezacego(drugieId, id);
        TMacSetOfCoords fixed;
        fixed.Add(drugieId, id);
        w.UstawStaleZaznaczenia(&fixed, &fixed);
        w.GrDane->SetRow(0);
        w.GrDane->setFocus();
        w.CzasZmianyZaznaczenia = 0;
        PressKey(&w, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(w.Zaznaczone.GetCount(), 1);
        EXPECT_EQ(w.GrDane->GetRow(), 1);      // the grid went one row down
        EXPECT_TRUE(w.TekstSzukania.isEmpty());

        TMCheckState state;
        w.GrDane->OnGetCheckState(*w.GrDane, 0, 5, state);
        EXPECT_TRUE(state.Checked);
        EXPECT_FALSE(state.CanChange);
        w.GrDane->OnGetCheckState(*w.GrDane, 0, 1, state);
        EXPECT_FALSE(state.Checked);
        EXPECT_TRUE(state.CanChange);
        const QRect box = w.GrDane->CheckBoxRect(0, 1);
        ASSERT_FALSE(box.isEmpty());
        QTest::mouseClick(w.GrDane->viewport(), Qt::LeftButton, {}, box.center());
        ProcessPendingEvents();
        EXPECT_EQ(w.Zaznaczone.GetCount(), 2);

        PressKey(&w, Qt::Key_Asterisk, Qt::KeypadModifier);  // inverted: three free rows and the fixed mark
        EXPECT_EQ(w.Zaznaczone.GetCount(), 4);
        PressKey(&w, Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone.GetCount(), 1);  // the fixed mark stays
        PressKey(&w, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.Zaznaczone.GetCount(), 6);
        SaveDocumentationPicture(w, "plain_list_window_marking.png");
    });
}

TEST_F(ThreadedPlainListWindow, ColumnsButtonNeedsItsRightAndItsDialogChangesTheHeader) {
    show(0, [&](TFmTestZwyklyBankow& w) {
        PressKey(&w, Qt::Key_F8, Qt::ControlModifier);  // no right 156: nothing opens
        db().GetUprawnienia().Include(156);
        w.OdswiezStan();
        WhenShown<TFmORXKonfiguracjaKolumn>([](TFmORXKonfiguracjaKolumn& d) {
            PressKey(&d, Qt::Key_F5);  // the defaults: the window's design columns
            PressKey(&d, Qt::Key_F2);
        });
        PressKey(&w, Qt::Key_F8, Qt::ControlModifier);
        EXPECT_TRUE(w.Header->FindSection("BankId")->GetActive());
        EXPECT_FALSE(w.Header->FindSection("Adres")->GetActive());
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 6");
    });
}

TEST_F(ThreadedPlainListWindow, CellChangeRunsTheDeferredCallAfterTheGridEvent) {
    show(0, [&](TFmTestZwyklyBankow& w) {
        PressKey(&w, Qt::Key_Down);
        EXPECT_TRUE(w.Odlozone.empty());
        w.DoOdlozenia = 7;
        PressKey(&w, Qt::Key_Down);
        ProcessPendingEvents();  // the deferred call comes after the cell change has been handled
        ASSERT_FALSE(w.Odlozone.empty());
        EXPECT_EQ(w.Odlozone.back(), 7);
        EXPECT_EQ(w.GrDane->GetRow(), 2);
        EXPECT_EQ(w.Lista->PobierzPozycje(), 2);
    });
}

TEST_F(ThreadedPlainListWindow, PrintColumnsComeFromTheHeaderInShareOfTheShownWidths) {
    auto engine = std::make_shared<RecordingEngine>();
    UstawSilnikWydruku(engine);
    show(0, [&](TFmTestZwyklyBankow& w) {
        TMMessageBoxScript boxes;
        w.DrukujEksportuj(false, cwDrukarka);
    });
    UstawSilnikWydruku(nullptr);
    ASSERT_EQ(engine->runs, 1);
    EXPECT_EQ(engine->fields->Liczba(), 3);  // the hidden address still gives a data field
    ASSERT_EQ(engine->columns->Liczba(), 2);
    EXPECT_EQ(engine->columns->PobierzKolumne(0)->Szerokosc(), 25);
    EXPECT_EQ(engine->columns->PobierzKolumne(1)->Szerokosc(), 75);
    EXPECT_EQ(engine->rows.size(), 6);
}

}  // namespace
