// library/base/tests/list_window_printing_test.cpp
#include "library/base/forms/list_window.h"
#include "library/base/modules/modal_result.h"
#include "library/base/printing/list_printing.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "library/base/tests/recording_print_engine.h"
#include "library/base/tests/sample_bank_list_window.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The bank list window with a print header and its columns (id and name) over the list's query, recording the
// pause and resume of its background work.
class TFmTestWykazBankowDoDruku : public TFmTestWykazBankow {
public:
    TFmTestWykazBankowDoDruku(TDmORXListaElementow* lista, int tryb) : TFmTestWykazBankow(lista, tryb) {
        Naglowek.Sections().Add("BankId", "Id", 100);
        Naglowek.Sections().Add("Nazwa", "Nazwa banku", 300);
    }

    bool ZNaglowkiem = true;
    TMHeader Naglowek;
    QStringList Zdarzenia;

    bool PobierzNaglowekWydruku(QString& tytul, QString& podtytul, QString& klucz) override {
        TFmORXWykazElementow::PobierzNaglowekWydruku(tytul, podtytul, klucz);
        if (!ZNaglowkiem) return false;
        tytul = "Banki";
        podtytul = "Wykaz banków";
        return true;
    }
    std::unique_ptr<TORXKolumnyWydruku> KolumnyWydruku() override {
        auto kolumny = std::make_unique<TORXKolumnyWydruku>(Naglowek, &Lista->Query);
        kolumny->OpisKolumny = [](const TMSection& s, QString&, int, int&, int& typ) {
            if (s.HasName("BankId")) typ = wtCalkowita;
            return true;
        };
        return kolumny;
    }
    void PrzedWydrukiem() override { Zdarzenia << (CzyTrwaOperacja() ? "before busy" : "before free"); }
    void PoWydruku() override { Zdarzenia << (CzyTrwaOperacja() ? "after busy" : "after free"); }
};

// Every refresh runs the list's query in the progress window's worker: the connection is shared across threads.
class ThreadedListWindowPrinting : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec(kSampleBankSchema);
        context_ = std::make_unique<TestKontekst>(db());
        for (int i = 1; i <= 10; ++i)
            exec(QString("insert into TestBank (Nazwa, Aktywny) values ('Bank %1', 1)").arg(i, 2, 10, QChar('0')));
        UstawSilnikWydruku(engine_);
        banks_ = TDmORXWDBase::Create<TDmTestBankiZOknem>(nullptr, context_.get());
        banks_->UstawPoleSortowania("Nazwa");
    }
    void TearDown() override {
        UstawSilnikWydruku(nullptr);
        UstawFabrykePoczty({});
        DatabaseTest::TearDown();
    }

    std::unique_ptr<TFmTestWykazBankowDoDruku> window(int mode) {
        auto w = std::make_unique<TFmTestWykazBankowDoDruku>(banks_.get(), mode);
        w->Przygotuj(true);
        return w;
    }
    static TMStatusButton* printButton(TFmORXWykazElementow& w) { return w.StatBar->ButtonByName("Drukuj"); }

    TemporaryConfigFolders config_;
    std::unique_ptr<TestKontekst> context_;
    std::shared_ptr<RecordingEngine> engine_ = std::make_shared<RecordingEngine>();
    TORXModul<TDmTestBankiZOknem> banks_;
};

TEST_F(ThreadedListWindowPrinting, WindowWithoutHeaderOrTemplateOffersNoPrintAndItsKeyDoesNothing) {
    auto w = window(0);
    w->ZNaglowkiem = false;
    w->OdswiezStan();
    EXPECT_FALSE(printButton(*w)->GetVisible());
    EXPECT_FALSE(printButton(*w)->GetEnabled());
    PressKey(w.get(), Qt::Key_F4);
    EXPECT_FALSE(w->PopMenDrukuj->isVisible());
    w->PMIDrukujNaDrukarce->trigger();
    EXPECT_EQ(engine_->runs, 0);
    EXPECT_TRUE(w->Zdarzenia.isEmpty());
}

TEST_F(ThreadedListWindowPrinting, PrinterPrintsTheWholeListUnderTheBusyCounterInsideTheHooks) {
    auto w = window(1);
    w->OdswiezStan();
    EXPECT_TRUE(printButton(*w)->GetVisible());
    EXPECT_TRUE(printButton(*w)->GetEnabled());
    bool busyWhilePrinting = false;
    engine_->whilePrinting = [&] { busyWhilePrinting = w->CzyTrwaOperacja(); };
    w->Lista->UstawPozycje(4);
    TMMessageBoxScript boxes;  // mode 1 asks nothing
    w->PMIDrukujNaDrukarce->trigger();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(busyWhilePrinting);
    EXPECT_FALSE(w->CzyTrwaOperacja());
    EXPECT_EQ(w->Zdarzenia, (QStringList{"before free", "after free"}));
    EXPECT_EQ(engine_->job.Tytul, "Banki");
    EXPECT_EQ(engine_->job.Podtytul, "Wykaz banków");
    EXPECT_EQ(engine_->job.Klucz, "TestBanki");
    EXPECT_EQ(engine_->job.LiczbaWierszy, 10);
    EXPECT_EQ(engine_->rows.size(), 10);
    EXPECT_TRUE(engine_->rows[0].endsWith("|Bank 01"));
    EXPECT_EQ(engine_->columns->PobierzKolumne(0)->Szerokosc(), 25);
    EXPECT_EQ(engine_->columns->PobierzKolumne(1)->Szerokosc(), 75);
    EXPECT_EQ(w->Lista->PobierzPozycje(), 4);  // the list is back on its row
}

TEST_F(ThreadedListWindowPrinting, SeveralModePrintsOnlyTheMarkedRowsInListOrder) {
    auto w = window(5);
    for (int row : {7, 1, 4}) {
        w->Lista->UstawPozycje(row);
        w->ZaznaczBiezacy(true);
    }
    TMMessageBoxScript boxes{IDYES};
    w->DrukujEksportuj(false, cwDrukarka);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Text.startsWith("Lista zawiera elementów: 10\r\nZaznaczono elementów: 3\r\n"));
    EXPECT_EQ(engine_->job.LiczbaWierszy, 3);
    ASSERT_EQ(engine_->rows.size(), 3);
    EXPECT_TRUE(engine_->rows[0].endsWith("|Bank 02"));
    EXPECT_TRUE(engine_->rows[1].endsWith("|Bank 05"));
    EXPECT_TRUE(engine_->rows[2].endsWith("|Bank 08"));
    EXPECT_FALSE(w->CzyTrwaOperacja());
}

TEST_F(ThreadedListWindowPrinting, DeclinedEmptyListPrintsNothingAndStillResumes) {
    exec("delete from TestBank");
    auto w = window(0);
    TMMessageBoxScript boxes{IDNO};
    w->PMIDrukujDoExcel->trigger();  // the silent abort shows nothing more
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Lista jest pusta. Czy eksportować?");
    EXPECT_EQ(engine_->runs, 0);
    EXPECT_EQ(w->Zdarzenia, (QStringList{"before free", "after free"}));
    EXPECT_FALSE(w->CzyTrwaOperacja());
}

TEST_F(ThreadedListWindowPrinting, TemplatePrintAloneMakesThePrintAvailableAndGetsTheMarkedRows) {
    std::vector<int> got{-1};
    banks_->OnDrukujWgSzablonu = [&](TDmORXListaElementow*, TMacSetOfIntegers* rows) {
        got = rows != nullptr ? rows->Values() : std::vector<int>{};
    };
    auto w = window(5);
    w->ZNaglowkiem = false;
    w->OdswiezStan();
    EXPECT_TRUE(printButton(*w)->GetVisible());
    w->PokazMenuDrukowania(printButton(*w));
    EXPECT_TRUE(w->PMIDrukujWgSzablonu->isVisible());
    EXPECT_TRUE(w->PMIDrukujWgSzablonu->isEnabled());
    EXPECT_FALSE(w->PMIDrukujNaDrukarce->isEnabled());
    w->PopMenDrukuj->close();
    w->Lista->UstawPozycje(9);
    w->ZaznaczBiezacy(true);
    TMMessageBoxScript boxes{IDYES};
    w->PMIDrukujWgSzablonu->trigger();
    EXPECT_EQ(got, (std::vector<int>{9}));
    EXPECT_EQ(engine_->runs, 0);
}

TEST_F(ThreadedListWindowPrinting, PdfByEmailSendsTheFileAndClearsTheFlagEvenWhenDeclined) {
    RecordingMail* mail = nullptr;
    UstawFabrykePoczty([&mail](TORXKontekst*) {
        auto m = std::make_unique<RecordingMail>();
        mail = m.get();
        return m;
    });
    auto w = window(0);
    w->PMIDrukujEksportPdfNaEmail->trigger();
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(engine_->emailFlag);
    EXPECT_TRUE(engine_->emailFlagWhilePrinting);
    EXPECT_TRUE(mail->calls.contains("attach /tmp/TestBanki"));
    EXPECT_EQ(mail->calls.last(), "send");

    mail->calls.clear();
    exec("delete from TestBank");
    w->Odswiez(true);
    TMMessageBoxScript boxes{IDNO};
    w->PMIDrukujEksportXlsNaEmail->trigger();
    EXPECT_FALSE(engine_->emailFlag);
    EXPECT_TRUE(mail->calls.isEmpty());
}

}  // namespace
