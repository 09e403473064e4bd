// library/base/tests/list_window_test.cpp
#include "library/base/dialogs/progress_window.h"
#include "library/base/errors/wd_error.h"
#include "library/base/forms/list_window.h"
#include "library/base/modules/context_filter_editor.h"
#include "library/base/modules/modal_result.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "library/base/tests/sample_bank_list_window.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The refresh runs the list's query in the progress window's worker, so every window test shares the connection
// and the list across threads.
class ThreadedListWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec(kSampleBankSchema);
        context_ = std::make_unique<TestKontekst>(db());
        ids_ = {insertBank("Alfa"), insertBank("Beta"), insertBank("Gamma")};
    }

    int insertBank(const QString& name, int active = 1) {
        return scalar(QString("insert into TestBank (Nazwa, Aktywny) values ('%1', %2) returning BankId")
                          .arg(name)
                          .arg(active))
            .toInt();
    }
    int activeInDb(int id) { return scalar(QString("select Aktywny from TestBank where BankId = %1").arg(id)).toInt(); }

    template <class List = TDmTestBankiZOknem>
    TORXModul<List> list() {
        return TDmORXWDBase::Create<List>(nullptr, context_.get());
    }

    static TMStatusButton* button(TFmORXWykazElementow& w, const char* name) { return w.StatBar->ButtonByName(name); }
    static int row(TFmORXWykazElementow& w) { return w.Lista->PobierzPozycje(); }

    TemporaryConfigFolders config_;
    std::unique_ptr<TestKontekst> context_;
    std::vector<int> ids_;
};

// ---- modes ------------------------------------------------------------------------------------------------------

struct ModeCase {
    const char* name;
    int mode;
    const char* caption;
    bool okVisible;
    bool okEnabled;
    bool allVisible;
    const char* cancelText;
    Qt::Key key;
    int result;
};

const ModeCase kModes[] = {
    {"BrowseReturns", 0, "Banki / znaleziono: 3", false, true, false, "Powrót", Qt::Key_Escape, mrCancel},
    {"ChooseOneTakesTheRow", 1, "Wybór banku / znaleziono: 3", true, true, false, "Bez wyboru", Qt::Key_F2, mrOk},
    {"ChooseOneWithoutChoice", 1, "Wybór banku / znaleziono: 3", true, true, false, "Bez wyboru", Qt::Key_Escape,
     mrCancel},
    {"SearchModeAllEndsWithoutChoice", 2, "Wybór banku / znaleziono: 3", true, true, true, "Anuluj", Qt::Key_F3,
     mrBrakWyboru},
    {"SeveralNeedsAMark", 5, "Wybór banku / znaleziono: 3", true, false, false, "Anuluj", Qt::Key_Escape, mrCancel},
    {"ShowMarkedCannotConfirm", 6, "Wybór banku / znaleziono: 3", true, false, false, "Anuluj", Qt::Key_F2, mrNone},
};

TEST_F(ThreadedListWindow, ModesShowTheirButtonsAndEndWithTheirResults) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        auto banks = list();
        TFmTestWykazBankow window(banks.get(), c.mode);
        window.Przygotuj(true);
        int afterKey = -1;
        WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(button(w, "OK")->GetVisible(), c.okVisible);
            EXPECT_EQ(button(w, "OK")->GetEnabled(), c.okEnabled);
            EXPECT_EQ(button(w, "Wszystko")->GetVisible(), c.allVisible);
            EXPECT_EQ(button(w, "Anuluj")->GetText(), c.cancelText);
            PressKey(&w, c.key);
            afterKey = w.GetModalResult();
            if (w.isVisible()) PressKey(&w, Qt::Key_Escape);
        });
        window.ShowModal();
        EXPECT_EQ(afterKey, c.result);
    }
}

TEST_F(ThreadedListWindow, SearchTextBecomesTheAllButtonAndChooseOneGivesTheRowsId) {
    auto banks = list();
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        EXPECT_EQ(button(w, "Wszystko")->GetText(), "Bet");
        w.Lista->UstawPozycje(1);
        w.OdswiezStan();
        EXPECT_EQ(button(w, "OK")->GetShortCutText(), "F2, Enter");
        EXPECT_EQ(button(w, "Szczegoly")->GetShortCutText(), "");
        PressKey(&w, Qt::Key_F2);
    });
    bool noChoice = true;
    int row = -1;
    int id = -1;
    EXPECT_TRUE(banks->WybierzZSzukaniem(noChoice, "Bet", &row, &id));
    EXPECT_FALSE(noChoice);
    EXPECT_EQ(id, ids_[1]);
}

TEST_F(ThreadedListWindow, ChooseByBookmarksMarksTheRowItStandsOn) {
    auto banks = list();
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        EXPECT_EQ(button(w, "Anuluj")->GetText(), "Bez wyboru");
        EXPECT_TRUE(button(w, "OK")->GetEnabled());  // the opening refresh bookmarked the first row
        PressKey(&w, Qt::Key_F2);
    });
    TMacSetOfIntegers rows;
    TMacSetOfIntegers ids;
    EXPECT_EQ(banks->WybierzZaznaczone(&rows, &ids), 1);
    EXPECT_TRUE(ids.Contains(ids_[0]));
}

TEST_F(ThreadedListWindow, FailedQueryIsShownAndTheWindowStillOpens) {
    auto banks = list();
    banks->OnPrzygotujSQL = [](TDmORXListaElementow*, TKMQuery* query) {
        query->GetSQL() = "select BankId, Nazwa, Adres, Aktywny from BrakTakiejTabeli";
    };
    TMMessageBoxScript boxes{IDOK};
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].contains("braktakiejtabeli", Qt::CaseInsensitive));
    EXPECT_FALSE(window.CzyTrwaOperacja());
    EXPECT_FALSE(banks->WOtwieraniuOkna);
    EXPECT_EQ(window.windowTitle(), "Banki / znaleziono: 0");
}

// ---- marks and fixed pairs --------------------------------------------------------------------------------------

TEST_F(ThreadedListWindow, MarksAndFixedPairsSurviveRefreshesAndMarking) {
    auto banks = list();
    TMacSetOfCoords pairs;
    pairs.Add(-1, ids_[0]);
    pairs.Add(-1, ids_[2]);
    TMacSetOfCoords fixed;
    fixed.Add(-1, ids_[0]);  // fixed and marked
    fixed.Add(-1, ids_[1]);  // fixed and unmarked
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        EXPECT_EQ(button(w, "Ins")->GetText(), "Zaznacz wszystko");
        EXPECT_EQ(button(w, "Del")->GetText(), "Odznacz wszystko");
        PressKey(&w, Qt::Key_Delete);  // unmark all: the fixed mark stays
        EXPECT_EQ(w.Zaznaczone.GetCount(), 1);
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, ids_[0]));
        PressKey(&w, Qt::Key_Insert);  // mark all: the fixed unmarked pair stays out
        EXPECT_EQ(w.Zaznaczone.GetCount(), 2);
        EXPECT_FALSE(w.Zaznaczone.Contains(-1, ids_[1]));

        insertBank("Delta");
        exec(QString("delete from TestBank where BankId = %1").arg(ids_[2]));
        PressKey(&w, Qt::Key_F8);
        EXPECT_EQ(w.windowTitle(), "Wybór banku / znaleziono: 3");
        EXPECT_EQ(w.Zaznaczone.GetCount(), 1);  // the vanished bank's mark went with it; the new one is unmarked
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, ids_[0]));

        w.OdwrocZaznaczenie();  // the fixed pairs keep their state through the inversion
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, ids_[0]));
        EXPECT_FALSE(w.Zaznaczone.Contains(-1, ids_[1]));
        EXPECT_EQ(w.Zaznaczone.GetCount(), 2);
        PressKey(&w, Qt::Key_F2);
    });
    EXPECT_TRUE(banks->WybierzWielePar(pairs, false, &fixed, false));
    EXPECT_EQ(pairs.GetCount(), 2);
    EXPECT_TRUE(pairs.Contains(-1, ids_[0]));
}

TEST_F(ThreadedListWindow, EnterOnARowInSeveralModeMarksItAloneThenConfirms) {
    auto banks = list();
    TMacSetOfCoords pairs;
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        w.WybierzWiersz(2, false);
        EXPECT_EQ(w.Zaznaczone.GetCount(), 1);
        EXPECT_TRUE(w.Zaznaczone.Contains(-1, ids_[2]));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(button(w, "OK")->GetShortCutText(), "F2, Enter");
        w.WybierzWiersz(2, false);  // now the only marked row: Enter confirms
    });
    EXPECT_TRUE(banks->WybierzWielePar(pairs, false, nullptr, false));
    EXPECT_EQ(pairs.GetCount(), 1);
    EXPECT_TRUE(pairs.Contains(-1, ids_[2]));
}

TEST_F(ThreadedListWindow, OneMarkOnlyKeepsTheFirstGivenPairInListOrder) {
    auto banks = list();
    TFmTestWykazBankow window(banks.get(), 5);
    window.JedenZaznaczony = true;
    window.Zaznaczone.Add(-1, ids_[2]);
    window.Zaznaczone.Add(-1, ids_[1]);
    window.Przygotuj(true);
    EXPECT_EQ(window.Zaznaczone.GetCount(), 1);
    EXPECT_TRUE(window.Zaznaczone.Contains(-1, ids_[1]));
    EXPECT_FALSE(button(window, "Ins")->GetVisible());
    EXPECT_FALSE(button(window, "Del")->GetVisible());
    window.ZaznaczWszystkie();
    window.OdwrocZaznaczenie();
    EXPECT_EQ(window.Zaznaczone.GetCount(), 1);
}

TEST_F(ThreadedListWindow, EmptyChoiceAllowedConfirmsAnEmptySet) {
    auto banks = list();
    TMacSetOfCoords pairs;
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        EXPECT_TRUE(button(w, "OK")->GetEnabled());
        PressKey(&w, Qt::Key_F2);
    });
    EXPECT_TRUE(banks->WybierzWielePar(pairs, true, nullptr, false));
    EXPECT_TRUE(pairs.GetIsEmpty());
}

TEST_F(ThreadedListWindow, CloningSavesACopyAndLandsOnIt) {
    auto banks = list();
    banks->UstawPoleSortowania("Nazwa");
    banks->Formularz.wTrakcie = [&] {
        banks->OstatniElement->SetNazwa(banks->OstatniElement->Nazwa() + " 2");
        banks->OstatniElement->Zapisz();
    };
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    banks->UstawPozycje(1);
    window.OdswiezStan();
    EXPECT_TRUE(button(window, "Klonuj")->DoClick());
    EXPECT_EQ(banks->Nazwa(), "Beta 2");
    EXPECT_EQ(row(window), 2);
    EXPECT_EQ(banks->IdDodanego, scalar("select BankId from TestBank where Nazwa = 'Beta 2'").toInt());
}

// ---- the row after a refresh ------------------------------------------------------------------------------------

struct VanishCase {
    const char* name;
    int standOn;  // row number
    int vanishes;     // row number of the bank deleted (-1 none)
    int returnRow;    // the row the window asks to return to (-1 none)
    int landsOn;
};

const VanishCase kVanish[] = {
    {"OtherRowVanishedKeepsTheElement", 2, 0, -1, 1},
    {"CurrentRowVanishedKeepsTheRowNumber", 1, 1, -1, 1},
    {"LastRowVanishedLandsOnTheNewLastRow", 2, 2, -1, 1},
    {"WindowsReturnRowGoesFirst", 2, -1, 0, 0},
    {"ReturnRowBeyondAShrunkListLandsOnTheLastRow", 2, 0, 2, 1},
};

TEST_F(ThreadedListWindow, RefreshLandsOnTheElementElseTheSameRowNumberWithinTheList) {
    for (const VanishCase& c : kVanish) {
        SCOPED_TRACE(c.name);
        exec("delete from TestBank");
        ids_ = {insertBank("Alfa"), insertBank("Beta"), insertBank("Gamma")};
        auto banks = list();
        TFmTestWykazBankow window(banks.get(), 0);
        window.Przygotuj(true);
        banks->UstawPozycje(c.standOn);
        window.PozycjaPowrotu = c.returnRow;
        if (c.vanishes >= 0) exec(QString("delete from TestBank where BankId = %1").arg(ids_[c.vanishes]));
        window.Odswiez(true);
        EXPECT_EQ(row(window), c.landsOn);
    }
}

// ---- row actions ------------------------------------------------------------------------------------------------

TEST_F(ThreadedListWindow, AddingLandsOnTheNewRow) {
    auto banks = list();
    banks->UstawPoleSortowania("Nazwa");
    banks->Formularz.wTrakcie = [&] {
        banks->OstatniElement->SetNazwa("Aaa");
        banks->OstatniElement->Zapisz();
    };
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        w.Lista->UstawPozycje(2);
        PressKey(&w, Qt::Key_Insert);
        EXPECT_EQ(row(w), 0);
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 4");
        EXPECT_EQ(banks->Nazwa(), "Aaa");
        PressKey(&w, Qt::Key_Escape);
    });
    banks->Przegladaj();
    EXPECT_EQ(banks->IdDodanego, scalar("select BankId from TestBank where Nazwa = 'Aaa'").toInt());
}

TEST_F(ThreadedListWindow, AnElementSavedWithApplyAndClosedByTheCloseBoxIsLandedOn) {
    auto banks = list();
    banks->UstawPoleSortowania("Nazwa");
    banks->Formularz.wTrakcie = [&] {
        // "Zastosuj" saved the new bank; the card then ended by its close box, as a cancel that reports the save.
        banks->OstatniElement->SetNazwa("Aaa");
        banks->OstatniElement->Zapisz();
        banks->Formularz.zapisano = true;
    };
    banks->Formularz.wynik = mrCancel;
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        w.Lista->UstawPozycje(2);
        PressKey(&w, Qt::Key_Insert);
        EXPECT_EQ(row(w), 0);
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 4");
        EXPECT_EQ(banks->Nazwa(), "Aaa");
        PressKey(&w, Qt::Key_Escape);
    });
    banks->Przegladaj();
    EXPECT_EQ(banks->IdDodanego, scalar("select BankId from TestBank where Nazwa = 'Aaa'").toInt());
}

TEST_F(ThreadedListWindow, DeleteAnsweredNoKeepsTheBankAndYesDeactivatesIt) {
    auto banks = list();
    TMMessageBoxScript boxes{IDNO, IDYES};
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        w.Lista->UstawPozycje(1);
        w.OdswiezStan();
        EXPECT_EQ(button(w, "Del")->GetText(), "Usuń");
        PressKey(&w, Qt::Key_Delete);
        EXPECT_EQ(activeInDb(ids_[1]), 1);
        PressKey(&w, Qt::Key_Delete);
        EXPECT_EQ(activeInDb(ids_[1]), 0);
        EXPECT_EQ(row(w), 1);
        EXPECT_EQ(button(w, "Del")->GetText(), "Przywróć");  // the same key now restores
        PressKey(&w, Qt::Key_Delete);
        EXPECT_EQ(activeInDb(ids_[1]), 1);
        PressKey(&w, Qt::Key_Escape);
    });
    banks->Przegladaj();
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"Czy usunąć bank?", "Czy usunąć bank?"}));
}

TEST_F(ThreadedListWindow, ShopsCopyRowOpensAsThatCopyAndIsNeitherDeletedNorRestored) {
    // A shop's bank with the same id as an own bank: its details must show the shop's record.
    exec(QString("insert into SklepTestBank (SklepId, SklepBankId, Nazwa) values (5, %1, 'Bank sklepu')")
             .arg(ids_[0]));
    auto banks = list<TDmTestBankiSklepowZOknem>();
    QString shownName;
    banks->Formularz.wTrakcie = [&] { shownName = banks->OstatniElement->Nazwa(); };
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    ASSERT_TRUE(banks->Znajdz(ids_[0], 5));
    window.OdswiezStan();
    EXPECT_FALSE(button(window, "Del")->GetEnabled());
    EXPECT_THROW(window.Usun(), EORXWDError);
    EXPECT_THROW(window.Przywroc(), EORXWDError);
    EXPECT_FALSE(window.PokazSzczegoly());
    EXPECT_EQ(shownName, "Bank sklepu");
    EXPECT_TRUE(banks->Formularz.tylkoPodglad);
    EXPECT_EQ(activeInDb(ids_[0]), 1);
    EXPECT_FALSE(window.CzyTrwaOperacja());  // the counter came back after the refusals
}

TEST_F(ThreadedListWindow, CtrlKeysWithoutTheirRightsDoNothing) {
    auto banks = list();
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    banks->UstawPozycje(0);
    window.Edycja = false;  // the user may not add (nor clone)
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        EXPECT_FALSE(button(w, "Kolumny")->GetEnabled());
        PressKey(&w, Qt::Key_F8, Qt::ControlModifier);
        EXPECT_EQ(w.KolumnyWywolania, 0);
        PressKey(&w, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(banks->Formularz.wywolania.empty());
        // The action itself checks the right too, whatever state the bar was left in.
        button(w, "Kolumny")->SetEnabled(true);
        button(w, "Kolumny")->DoClick();
        EXPECT_EQ(w.KolumnyWywolania, 0);

        db().GetUprawnienia().Include(156);
        w.Edycja = true;
        w.OdswiezStan();
        PressKey(&w, Qt::Key_F8, Qt::ControlModifier);
        EXPECT_EQ(w.KolumnyWywolania, 1);
        PressKey(&w, Qt::Key_Escape);
    });
    window.ShowModal();
}

// ---- context filters and search options -------------------------------------------------------------------------

TEST_F(ThreadedListWindow, ContextFilterEditorNarrowsTheListAndItsButtonRemovesTheFilter) {
    std::vector<QString> keys;
    const TORXEdytorFiltrowKontekstowych previous = UstawEdytorFiltrowKontekstowych(
        [&](TDmORXListaElementow* lista, const QString& klucz, const QString&, int, const QString&) {
            keys.push_back(klucz);
            TORXFiltrKontekstowy* f = TORXFiltrKontekstowy::DodajFiltr(lista->FiltryKontekstowe,
                                                                       lista->PolaTekstowe.get(),
                                                                       lista->PolaLiczbowe.get(), nullptr);
            f->Tekst.SetSekwencja("'; drop table TestBank; --");
            TORXFiltrKontekstowy::DodajFiltr(lista->FiltryKontekstowe, lista->PolaTekstowe.get(),
                                             lista->PolaLiczbowe.get(), nullptr)
                ->Tekst.SetSekwencja("Bet");
            return true;
        });
    auto banks = list();
    WhenShown<TFmTestWykazBankow>([&](TFmTestWykazBankow& w) {
        PressKey(&w, Qt::Key_F9);
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 0");
        ASSERT_EQ(w.FPFiltryKontekstowe->FilterButtonCount(), 2);
        EXPECT_TRUE(w.FPFiltryKontekstowe->FilterButton(1)->text().startsWith("Bet"));
        EXPECT_EQ(w.FPFiltryKontekstowe->FilterButton(1)->toolTip(),
                  "Szukanie tekstu, wybrano kolumn 1 z dostępnych 2");
        QTest::mouseClick(w.FPFiltryKontekstowe->CloseButton(0), Qt::LeftButton);
        ProcessPendingEvents();
        EXPECT_EQ(w.windowTitle(), "Banki / znaleziono: 1");
        EXPECT_EQ(w.FPFiltryKontekstowe->FilterButtonCount(), 1);
        EXPECT_EQ(banks->Nazwa(), "Beta");
        PressKey(&w, Qt::Key_Escape);
    });
    banks->Przegladaj();
    UstawEdytorFiltrowKontekstowych(previous);
    EXPECT_EQ(keys, (std::vector<QString>{"TestBanki"}));
    EXPECT_EQ(scalar("select count(*) from TestBank").toInt(), 3);
}

TEST_F(ThreadedListWindow, ManyFilterButtonsFitAPanelOfAtMost240Pixels) {
    auto banks = list();
    for (int i = 0; i < 60; ++i) {
        TORXFiltrKontekstowy::DodajFiltr(banks->FiltryKontekstowe, banks->PolaTekstowe.get(),
                                         banks->PolaLiczbowe.get(), nullptr)
            ->Tekst.SetSekwencja(QString("szukany tekst %1").arg(i));
    }
    TFmTestWykazBankow window(banks.get(), 0);
    window.DopasujPanelFiltrow();
    EXPECT_GT(window.FPFiltryKontekstowe->NeedsHeightForFilterButtons(), 240);
    EXPECT_EQ(window.PanFiltryKontekstowe->height(), 240);
}

TEST_F(ThreadedListWindow, SearchOptionsAreStoredPerListAndWrongValueTypesIgnored) {
    const QString key = "\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\TestBanki\\SzukajWKolumnachTekstowych";
    {
        TMRegistry registry;
        ASSERT_TRUE(registry.OpenKey(key, true));
        registry.WriteInteger("Adres", 1);
        registry.WriteString("Nazwa", "0");  // of the wrong type: ignored
    }
    auto banks = list();
    {
        TFmTestWykazBankow window(banks.get(), 0);
        window.Przygotuj(true);
        EXPECT_TRUE(banks->PolaTekstowe->CzyWybrane("Adres"));
        EXPECT_TRUE(banks->PolaTekstowe->CzyWybrane("Nazwa"));
        banks->PolaTekstowe->Wybierz("Adres", false);
        window.ZapiszUstawieniaOkna();
    }
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(key));
    EXPECT_EQ(registry.ReadInteger("Adres"), 0);
    EXPECT_EQ(registry.GetDataType("Nazwa"), TRegDataType::rdInteger);
    EXPECT_EQ(registry.ReadInteger("Nazwa"), 1);
    ASSERT_TRUE(registry.OpenKeyReadOnly(
        "\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\TestBanki\\SzukajWKolumnachLiczbowych"));
    EXPECT_EQ(registry.ReadInteger("BankId"), 1);
}

// ---- the row menu -----------------------------------------------------------------------------------------------

TEST_F(ThreadedListWindow, RowMenuOffersWhatTheRowAllows) {
    exec(QString("update TestBank set Aktywny = 0 where BankId = %1").arg(ids_[2]));
    auto banks = list();
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    banks->UstawPozycje(2);
    window.UstawMenuPodreczne(true);
    EXPECT_TRUE(window.PMISzczegoly->isEnabled());
    EXPECT_EQ(window.PMISzczegoly->text(), "&Szczegóły");
    EXPECT_FALSE(window.PMIUsun->isEnabled());
    EXPECT_TRUE(window.PMIPrzywroc->isEnabled());
    window.PMIPrzywrocClick();
    EXPECT_EQ(activeInDb(ids_[2]), 1);
    EXPECT_EQ(row(window), 2);
}

// ---- the busy counter -------------------------------------------------------------------------------------------

TEST_F(ThreadedListWindow, BusyCounterNestsForItsOwnerAndRefusesOthers) {
    auto banks = list();
    TFmTestWykazBankow window(banks.get(), 0);
    EXPECT_TRUE(window.RozpocznijOperacje(false, 1001));
    EXPECT_TRUE(window.RozpocznijOperacje(false, 1001));
    EXPECT_FALSE(window.RozpocznijOperacje(false, 0));
    window.ZakonczOperacje(0);  // not the holder: nothing given back
    window.ZakonczOperacje(1001);
    EXPECT_TRUE(window.CzyTrwaOperacja());
    window.ZakonczOperacje(1001);
    EXPECT_FALSE(window.CzyTrwaOperacja());
    EXPECT_TRUE(window.RozpocznijOperacje(false, 0));
    window.ZakonczOperacje(0);
}

TEST_F(ThreadedListWindow, BackgroundOwnerHandsThePanelFittingToTheInterfaceThread) {
    auto banks = list();
    TFmTestWykazBankow window(banks.get(), 0);
    const int before = window.DopasowaniaPanelu;
    bool granted = false;
    std::thread background([&] {
        granted = window.RozpocznijOperacje(false, 1001);
        if (granted) window.ZakonczOperacje(1001);
    });
    background.join();
    ASSERT_TRUE(granted);
    ProcessPendingEvents();
    EXPECT_EQ(window.DopasowaniaPanelu, before + 1);
    EXPECT_FALSE(window.DopasowanieWInnymWatku);
}

TEST_F(ThreadedListWindow, BrowseWindowPicture) {
    auto banks = list();
    TORXFiltrKontekstowy::DodajFiltr(banks->FiltryKontekstowe, banks->PolaTekstowe.get(), banks->PolaLiczbowe.get(),
                                     nullptr)
        ->Tekst.SetSekwencja("a");
    TFmTestWykazBankow window(banks.get(), 0);
    window.Przygotuj(true);
    window.show();
    SaveDocumentationPicture(window, "list_window.png");
    window.hide();
}

}  // namespace
