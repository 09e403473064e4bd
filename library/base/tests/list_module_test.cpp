// library/base/tests/list_module_test.cpp
#include "library/base/tests/sample_bank_modules.h"

#include "library/base/errors/wd_error.h"
#include "library/base/modules/context_filter_editor.h"
#include "platform/testing/offscreen_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<int> values(const TMacSetOfIntegers& set) { return set.Values(); }

std::vector<std::pair<int, int>> pairs(const TMacSetOfCoords& set) {
    std::vector<std::pair<int, int>> out;
    int drugie = -1;
    int id = -1;
    for (int i = 0; set.GetValues(i, drugie, id); ++i) out.emplace_back(drugie, id);
    return out;
}

template <class F>
int codeOf(F&& f) {
    try {
        f();
    } catch (const EORXWDError& e) {
        return e.MacCode();
    }
    return 0;
}

class ListModuleTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec(kSampleBankSchema);
        TDmTestBank::Zywe = 0;
        TDmTestListaBankow::Zywe = 0;
        context_ = std::make_unique<TestKontekst>(db());
    }

    TORXModul<TDmTestListaBankow> lista() {
        return TDmORXWDBase::Create<TDmTestListaBankow>(nullptr, context_.get());
    }
    // Banks 1 "Citi", 2 "Alior", 3 "BNP" (ids as the server gives them: 1, 2, 3).
    void threeBanks() { exec("insert into TestBank (Nazwa, Adres) values ('Citi', 'A'), ('Alior', 'B'), ('BNP', 'C')"); }

    std::unique_ptr<TestKontekst> context_;
};

// --- opening, positions and refresh ----------------------------------------------------------------------------

TEST_F(ListModuleTest, NewListIsOpenWithItsColumnsAndNoRows) {
    auto l = lista();
    EXPECT_TRUE(l->Query.IsOpen());
    EXPECT_NE(l->PoleId, nullptr);
    EXPECT_EQ(l->PobierzLiczbe(), 0);
    EXPECT_EQ(l->PobierzPozycje(), -1);
    EXPECT_EQ(l->PobierzId(), -1);
    EXPECT_EQ(l->PoOdswiezeniach, std::vector<bool>{false});
    l->UstawPozycje(-1);  // nothing
    try {
        l->UstawPozycje(0);
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2003);
        EXPECT_EQ(e.GetTekstDodatkowy(), "0");
    }
}

TEST_F(ListModuleTest, PositionsOutsideTheRowsRaise2003WithTheRowNumber) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    ASSERT_EQ(l->PobierzLiczbe(), 3);
    for (int n : {3, -1, 100}) {
        try {
            l->UstawPozycje(n);
            FAIL() << n;
        } catch (const EORXWDError& e) {
            EXPECT_EQ(e.MacCode(), 2003);
            EXPECT_EQ(e.GetTekstDodatkowy(), QString::number(n));
        }
    }
    l->UstawPozycje(2);
    EXPECT_EQ(l->PobierzPozycje(), 2);
    EXPECT_EQ(l->PobierzId(), 3);
}

TEST_F(ListModuleTest, RefreshReadsTheRowsInTheSortOrderThenById) {
    exec("insert into TestBank (Nazwa) values ('Citi'), ('Alior'), ('Citi')");
    auto l = lista();
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{1, 2, 3}));

    l->UstawPoleSortowania("  nazwa ");
    EXPECT_EQ(l->PoleSortowania, "Nazwa");  // the list's own form of the name
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{2, 1, 3}));

    l->UstawSortowanieRosnace(false);
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{1, 3, 2}));  // the id tie-break stays ascending

    l->UstawPoleSortowania("Nieznane");  // refused: the sort stays
    EXPECT_EQ(l->PoleSortowania, "Nazwa");
    l->UstawPoleSortowania("");
    EXPECT_TRUE(l->PoleSortowania.isEmpty());
}

TEST_F(ListModuleTest, RefreshRunsTheQueryAgainWhileAfterOpenAsksAndReportsOnce) {
    threeBanks();
    auto l = lista();
    l->PowtorzOtwarcie = 1;
    l->Odswiez();
    EXPECT_EQ(l->Otwarcia, 2);
    EXPECT_EQ(l->PoOdswiezeniach, (std::vector<bool>{false, true}));
    EXPECT_EQ(l->PobierzLiczbe(), 3);
}

TEST_F(ListModuleTest, PrepareSqlEventReplacesTheListsOwnSql) {
    threeBanks();
    auto l = lista();
    l->OnPrzygotujSQL = [](TDmORXListaElementow*, TKMQuery* q) {
        q->GetSQL() = "select BankId, Nazwa, Adres, Aktywny from TestBank where Nazwa = 'BNP'";
    };
    std::vector<bool> fired;
    l->OnPoOdswiezeniu = [&](TDmORXListaElementow*, bool refresh) { fired.push_back(refresh); };
    l->Odswiez();
    EXPECT_EQ(l->ids(), std::vector<int>{3});
    EXPECT_EQ(fired, std::vector<bool>{true});
}

TEST_F(ListModuleTest, RowLimitTakenWhenOpenedEmptyHoldsForLaterRefreshes) {
    threeBanks();
    auto l = lista();
    l->MaksWierszy = 2;
    l->Odswiez();
    EXPECT_EQ(l->PobierzLiczbe(), 3);  // the limit is taken by OtworzPusta
    l->OtworzPusta();
    l->MaksWierszy = 0;
    l->Odswiez();
    EXPECT_EQ(l->ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(l->PobierzPozycje(), 0);
    EXPECT_FALSE(l->Query.GetUpdatesPending());
}

// --- id pairs --------------------------------------------------------------------------------------------------

struct SameIdCase {
    int drugieA, idA, drugieB, idB;
    bool same;
};
void PrintTo(const SameIdCase& c, std::ostream* os) {
    *os << "(" << c.drugieA << ", " << c.idA << ") vs (" << c.drugieB << ", " << c.idB << ")";
}
class SameId : public testing::TestWithParam<SameIdCase> {};
TEST_P(SameId, ComparesIdsAndShops) {
    const auto& c = GetParam();
    EXPECT_EQ(CzyTeSameId(c.drugieA, c.idA, c.drugieB, c.idB), c.same);
}
INSTANTIATE_TEST_SUITE_P(Pairs, SameId,
                         testing::Values(SameIdCase{-1, 5, -1, 5, true}, SameIdCase{-1, 5, -7, 5, true},
                                         SameIdCase{2, 5, 2, 5, true}, SameIdCase{2, 5, -1, 5, false},
                                         SameIdCase{2, 5, 3, 5, false}, SameIdCase{-1, 5, -1, 6, false},
                                         SameIdCase{-1, -1, -1, -1, false}));

TEST_F(ListModuleTest, FindMovesToThePairOrStaysOnTheLastRow) {
    threeBanks();
    exec("insert into SklepTestBank (SklepId, SklepBankId, Nazwa) values (4, 2, 'Sklepowy')");
    auto l = TDmORXWDBase::Create<TDmTestListaBankowZeSklepami>(nullptr, context_.get());
    l->Odswiez();
    ASSERT_EQ(l->PobierzLiczbe(), 4);

    EXPECT_TRUE(l->Znajdz(2, 4));  // the shop's bank 2, not the own bank 2
    EXPECT_EQ(l->PobierzPozycje(), 3);
    EXPECT_EQ(l->Nazwa(), "Sklepowy");
    EXPECT_TRUE(l->CzyBiezacyTo(4, 2));
    EXPECT_FALSE(l->CzyBiezacyTo(-1, 2));

    EXPECT_TRUE(l->Znajdz(2, -1));
    EXPECT_EQ(l->Nazwa(), "Alior");

    EXPECT_FALSE(l->Znajdz(9, -1));
    EXPECT_EQ(l->PobierzPozycje(), 3);
}

// --- elements on rows ------------------------------------------------------------------------------------------

TEST_F(ListModuleTest, RowKeepsItsElementUntilTheRowsAreRead) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    l->UstawPozycje(1);
    EXPECT_FALSE(l->CzyElementWBuforze());
    TDmORXElement* element = l->PobierzElement();
    EXPECT_EQ(element->PobierzId(), 2);
    EXPECT_EQ(static_cast<TDmTestBank*>(element)->Nazwa(), "Alior");
    EXPECT_TRUE(l->CzyElementWBuforze());
    EXPECT_EQ(l->PobierzElement(), element);
    EXPECT_EQ(TDmTestBank::Zywe, 1);

    l->Odswiez();  // the rows and their elements go
    EXPECT_EQ(TDmTestBank::Zywe, 0);
    l->UstawPozycje(1);
    EXPECT_FALSE(l->CzyElementWBuforze());
}

TEST_F(ListModuleTest, ElementOfAReplicaRowIsTheShopsCopy) {
    exec("insert into SklepTestBank (SklepId, SklepBankId, Nazwa) values (4, 2, 'Sklepowy')");
    auto l = TDmORXWDBase::Create<TDmTestListaBankowZeSklepami>(nullptr, context_.get());
    l->Odswiez();
    auto* element = static_cast<TDmTestBank*>(l->PobierzElement());
    EXPECT_TRUE(element->CzyKopia());
    EXPECT_EQ(element->Nazwa(), "Sklepowy");
}

TEST_F(ListModuleTest, ElementThatCannotBeLoadedGives2004WithTheLoadErrorInside) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    exec("delete from TestBank where BankId = 1");  // deleted meanwhile
    try {
        l->PobierzElement();
        FAIL() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2004);
        EXPECT_TRUE(e.GetTekstDodatkowy().isEmpty());
        ASSERT_NE(e.Inner(), nullptr);
        EXPECT_EQ(e.Inner()->MacCode(), 2001);
    }
    EXPECT_FALSE(l->CzyElementWBuforze());
    EXPECT_EQ(TDmTestBank::Zywe, 0);  // the element that failed was freed
}

TEST_F(ListModuleTest, RowsAddedFromElementsAreFilledAndOwnTheirElements) {
    threeBanks();
    auto l = lista();
    l->OtworzPusta();

    EXPECT_EQ(l->DodajElement(3), 0);
    EXPECT_EQ(l->PobierzId(), 3);
    EXPECT_EQ(l->Nazwa(), "BNP");
    EXPECT_EQ(TDmTestBank::Zywe, 0);  // the loading element is freed

    EXPECT_THROW(l->DodajElement(99), EORXWDError);  // no row for a record that is not there
    EXPECT_EQ(l->PobierzLiczbe(), 1);

    EXPECT_EQ(l->DodajPustyWiersz(), 1);
    EXPECT_TRUE(l->CzyBrakId());

    auto nowy = TDmORXWDBase::Create<TDmTestBank>(nullptr, context_.get());
    nowy->SetNazwa("Nowy bank");
    TDmTestBank* held = nowy.get();
    EXPECT_EQ(l->DodajWiersz(std::move(nowy)), 2);
    EXPECT_EQ(l->PobierzElement(), held);
    EXPECT_TRUE(l->CzyBrakId());  // a new record has no id yet
    EXPECT_EQ(l->Nazwa(), "Nowy bank");

    const int id = held->Zapisz();
    l->OdswiezWiersz(false);
    EXPECT_EQ(l->PobierzId(), id);

    exec(QString("update TestBank set Nazwa = 'Zmieniony w bazie' where BankId = %1").arg(id));
    l->OdswiezWiersz(true);
    EXPECT_EQ(l->Nazwa(), "Zmieniony w bazie");

    l->UsunWiersz();
    EXPECT_EQ(TDmTestBank::Zywe, 0);  // the row's element went with it
    EXPECT_EQ(l->PobierzLiczbe(), 2);
}

TEST_F(ListModuleTest, FreeingTheListFreesEveryRowsElement) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    for (int n = 0; n < 3; ++n) {
        l->UstawPozycje(n);
        l->PobierzElement();
    }
    EXPECT_EQ(TDmTestBank::Zywe, 3);
    l.reset();
    EXPECT_EQ(TDmTestBank::Zywe, 0);
    EXPECT_EQ(TDmTestListaBankow::Zywe, 0);
}

TEST_F(ListModuleTest, AllIdsAreTheNonNullIdsAndThePositionStays) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    l->DodajPustyWiersz();
    l->UstawPozycje(1);
    TMacSetOfIntegers ids;
    ids.Add(77);
    EXPECT_EQ(l->PobierzWszystkieId(ids), 3);
    EXPECT_EQ(values(ids), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->PobierzPozycje(), 1);
}

TEST_F(ListModuleTest, NameOfTheCurrentRowMayBeChangedByTheEvent) {
    threeBanks();
    auto l = lista();
    l->Odswiez();
    QString name;
    l->PobierzNazwe(name);
    EXPECT_EQ(name, "Citi");
    l->OnPobierzNazwe = [](TDmORXListaElementow*, QString& n) { n += " (aktywny)"; };
    l->PobierzNazwe(name);
    EXPECT_EQ(name, "Citi (aktywny)");
}

// --- the list window -------------------------------------------------------------------------------------------

TEST_F(ListModuleTest, EveryWindowOperationRaises2010WithoutAWindow) {
    auto l = lista();
    int row = 5;
    int id = 5;
    bool none = true;
    TMacSetOfIntegers ids;
    TMacSetOfCoords ps;
    EXPECT_EQ(codeOf([&] { l->Przegladaj(); }), 2010);
    EXPECT_EQ(codeOf([&] { l->Wybierz(&row, &id); }), 2010);
    EXPECT_EQ(row, -1);  // the out arguments are cleared first
    EXPECT_EQ(id, -1);
    EXPECT_EQ(codeOf([&] { l->WybierzZSzukaniem(none, "x", nullptr, nullptr); }), 2010);
    EXPECT_FALSE(none);
    EXPECT_EQ(codeOf([&] { l->WybierzZaznaczone(nullptr, &ids); }), 2010);
    EXPECT_EQ(codeOf([&] { l->WybierzWiele(ids, false, nullptr, false); }), 2010);
    EXPECT_EQ(codeOf([&] { l->WybierzWielePar(ps, false, nullptr, false); }), 2010);
}

TEST_F(ListModuleTest, ChooseOneGivesTheRowAndIdTheWindowLeftCurrent) {
    threeBanks();
    auto l = lista();
    l->IdDodanego = 9;
    WindowScript okno;
    okno.wTrakcie = [](TDmORXListaElementow& lista, IORXOknoWykazu&) { lista.UstawPozycje(1); };
    l->Okno = &okno;
    int row = -5;
    int drugie = -5;
    int id = -5;
    EXPECT_TRUE(l->WybierzZDrugimId(&row, &drugie, &id));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(drugie, -1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(okno.tryby, std::vector<int>{1});
    EXPECT_EQ(okno.idDodanegoPrzyPokazaniu, -1);  // reset before the window shows
    EXPECT_TRUE(okno.ustawieniaZapisane);
    EXPECT_EQ(okno.zwolnione, 1);
}

struct ChooseOneCase {
    const char* name;
    int wynik;
    bool nullIdRow;
};
void PrintTo(const ChooseOneCase& c, std::ostream* os) { *os << c.name; }
class ChooseOneRefused : public ListModuleTest, public testing::WithParamInterface<ChooseOneCase> {};
TEST_P(ChooseOneRefused, ReturnsFalseWithRowAndIdCleared) {
    threeBanks();
    auto l = lista();
    WindowScript okno;
    okno.wynik = GetParam().wynik;
    const bool nullIdRow = GetParam().nullIdRow;
    okno.wTrakcie = [nullIdRow](TDmORXListaElementow& lista, IORXOknoWykazu&) {
        if (nullIdRow) lista.DodajPustyWiersz();
    };
    l->Okno = &okno;
    int row = 7;
    int id = 7;
    EXPECT_FALSE(l->Wybierz(&row, &id));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(id, -1);
}
INSTANTIATE_TEST_SUITE_P(Cases, ChooseOneRefused,
                         testing::Values(ChooseOneCase{"Cancelled", mrCancel, false},
                                         ChooseOneCase{"OkOnARowWithoutId", mrOk, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListModuleTest, WindowIsFreedAndTheErrorPassesWhenShowingFails) {
    auto l = lista();
    WindowScript okno;
    okno.wTrakcie = [](TDmORXListaElementow&, IORXOknoWykazu&) { throw EORXWDError(2001); };
    l->Okno = &okno;
    EXPECT_THROW(l->Przegladaj(), EORXWDError);
    EXPECT_EQ(okno.zwolnione, 1);
    EXPECT_FALSE(okno.ustawieniaZapisane);
}

TEST_F(ListModuleTest, SearchWindowEndedWithoutAChoiceReturnsTrueAndNoRow) {
    threeBanks();
    auto l = lista();
    WindowScript okno;
    okno.wynik = mrBrakWyboru;
    l->Okno = &okno;
    bool none = false;
    int row = 3;
    int id = 3;
    EXPECT_TRUE(l->WybierzZSzukaniem(none, "ali", &row, &id));
    EXPECT_TRUE(none);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(okno.tekstWszystko, "ali");
    EXPECT_EQ(okno.tryby, std::vector<int>{2});

    okno.wynik = mrOk;
    okno.wTrakcie = [](TDmORXListaElementow& lista, IORXOknoWykazu&) { lista.UstawPozycje(2); };
    EXPECT_TRUE(l->WybierzZSzukaniem(none, "", &row, &id));
    EXPECT_FALSE(none);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(id, 3);
}

TEST_F(ListModuleTest, ChooseByMarksGivesTheMarkedRowsThatHaveIds) {
    threeBanks();
    auto l = lista();
    WindowScript okno;
    okno.wTrakcie = [](TDmORXListaElementow& lista, IORXOknoWykazu&) {
        lista.DodajPustyWiersz();
        for (int n : {0, 2, 3}) {
            lista.UstawPozycje(n);
            lista.Query.SetBookmark(true);
        }
    };
    l->Okno = &okno;
    TMacSetOfIntegers rows;
    TMacSetOfIntegers ids;
    ids.Add(50);
    EXPECT_EQ(l->WybierzZaznaczone(&rows, &ids), 2);
    EXPECT_EQ(values(rows), (std::vector<int>{0, 2}));
    EXPECT_EQ(values(ids), (std::vector<int>{1, 3}));
    EXPECT_EQ(okno.tryby, std::vector<int>{3});

    EXPECT_EQ(l->WybierzZaznaczone(&rows, nullptr), 3);  // every marked row, with or without an id
    EXPECT_EQ(values(rows), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(l->WybierzZaznaczone(nullptr, nullptr), 3);

    okno.wynik = mrCancel;
    EXPECT_EQ(l->WybierzZaznaczone(&rows, &ids), 0);
    EXPECT_TRUE(ids.GetIsEmpty());
}

TEST_F(ListModuleTest, ChooseSeveralKeepsFixedPairsAndDropsShopRows) {
    threeBanks();
    exec("insert into SklepTestBank (SklepId, SklepBankId, Nazwa) values (4, 2, 'Sklepowy')");
    auto l = TDmORXWDBase::Create<TDmTestListaBankowZeSklepami>(nullptr, context_.get());
    WindowScript okno;
    okno.wTrakcie = [](TDmORXListaElementow&, IORXOknoWykazu& w) {
        w.GetZaznaczone().Clear();  // the user unmarks everything, then marks bank 3 and the shop's bank
        w.GetZaznaczone().Add(-1, 3);
        w.GetZaznaczone().Add(4, 2);
    };
    l->Okno = &okno;

    TMacSetOfIntegers ids;
    ids.Add(1);
    ids.Add(2);
    TMacSetOfIntegers stale;
    stale.Add(1);  // stays marked
    stale.Add(3);  // stays unmarked
    EXPECT_TRUE(l->WybierzWiele(ids, true, &stale, false));
    EXPECT_TRUE(okno.pustyDozwolony);
    EXPECT_EQ(pairs(okno.zaznaczonePrzedPokazaniem), (std::vector<std::pair<int, int>>{{-1, 1}, {-1, 2}}));
    EXPECT_EQ(values(ids), (std::vector<int>{1}));  // 1 fixed on, 3 fixed off, the shop's row is no id of ours
    EXPECT_EQ(okno.tryby, std::vector<int>{5});

    TMacSetOfCoords ps;
    EXPECT_TRUE(l->WybierzWielePar(ps, false, nullptr, false));
    EXPECT_EQ(pairs(ps), (std::vector<std::pair<int, int>>{{-1, 3}, {4, 2}}));
}

TEST_F(ListModuleTest, ChooseSeveralIsRefusedWhenMarksMayNotChangeOrOnCancel) {
    auto l = lista();
    WindowScript okno;
    okno.zaznaczanieDozwolone = false;
    okno.wTrakcie = [](TDmORXListaElementow&, IORXOknoWykazu& w) { w.GetZaznaczone().Add(-1, 9); };
    l->Okno = &okno;
    TMacSetOfCoords ps;
    ps.Add(-1, 1);
    EXPECT_FALSE(l->WybierzWielePar(ps, false, nullptr, false));
    EXPECT_EQ(pairs(ps), (std::vector<std::pair<int, int>>{{-1, 1}}));  // unchanged

    EXPECT_TRUE(l->WybierzWielePar(ps, false, nullptr, true));  // mode 6 is not asked
    EXPECT_EQ(okno.tryby, (std::vector<int>{5, 6}));

    okno.wynik = mrCancel;
    okno.zaznaczanieDozwolone = true;
    TMacSetOfIntegers ids;
    ids.Add(4);
    EXPECT_FALSE(l->WybierzWiele(ids, false, nullptr, false));
    EXPECT_EQ(values(ids), std::vector<int>{4});
}

// --- the clipboard list text -----------------------------------------------------------------------------------

TEST_F(ListModuleTest, CopiedIdsAreTheTagTheKindAndOneIdALine) {
    EnsureOffscreenApplication();
    auto l = lista();
    TMacSetOfIntegers ids;
    for (int id : {3, -1, 8}) ids.Add(id);
    l->KopiujIdDoSchowka(ids);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ORX7_Lista\r\nBank\r\n3\r\n8\r\n");
    EXPECT_TRUE(l->CzyWSchowkuTekst());

    TMacSetOfIntegers back;
    QString blad;
    EXPECT_TRUE(l->WczytajIdZeSchowka(back, blad));
    EXPECT_EQ(values(back), (std::vector<int>{3, 8}));
    EXPECT_TRUE(blad.isEmpty());

    l->KopiujIdDoSchowka(TMacSetOfIntegers());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ORX7_Lista\r\nBank\r\n");
}

TEST_F(ListModuleTest, EmptyClipboardIsReportedInTheErrorText) {
    EnsureOffscreenApplication();
    QGuiApplication::clipboard()->clear();
    auto l = lista();
    TMacSetOfIntegers ids;
    ids.Add(1);
    QString blad;
    EXPECT_FALSE(l->CzyWSchowkuTekst());
    EXPECT_FALSE(l->WczytajIdZeSchowka(ids, blad));
    EXPECT_EQ(blad, "Schowek pusty lub zły format danych");
    EXPECT_TRUE(ids.GetIsEmpty());
}

struct ListTextCase {
    const char* name;
    const char* text;
    bool ok;
    std::vector<int> ids;
    const char* blad;
};
void PrintTo(const ListTextCase& c, std::ostream* os) { *os << c.name; }
class ListText : public ListModuleTest, public testing::WithParamInterface<ListTextCase> {};
TEST_P(ListText, ReadsTheIdsOfThisKind) {
    auto l = lista();
    TMacSetOfIntegers ids;
    ids.Add(99);
    QString blad = "stary";
    EXPECT_EQ(l->WczytajIdZTekstuListy(QString::fromUtf8(GetParam().text), ids, blad), GetParam().ok);
    EXPECT_EQ(values(ids), GetParam().ids);
    EXPECT_EQ(blad, QString::fromUtf8(GetParam().blad));
}
INSTANTIATE_TEST_SUITE_P(
    Texts, ListText,
    testing::Values(ListTextCase{"CaseIgnoredReadingStopsAtANonNumber", "orx7_lista\r\nbank\r\n5\r\nx\r\n7\r\n", true, {5}, ""},
                    ListTextCase{"BlanksAroundLines", "  ORX7_Lista \n Bank \n 4 \n 2\n\n", true, {2, 4}, ""},
                    ListTextCase{"NegativeEndsReading", "ORX7_Lista\r\nBank\r\n4\r\n-2\r\n6", true, {4}, ""},
                    ListTextCase{"OneLine", "ORX7_Lista", false, {}, "Zły format danych"},
                    ListTextCase{"OtherTag", "ORX6_Lista\r\nBank\r\n5", false, {}, "Zły format danych"},
                    ListTextCase{"OtherKind", "ORX7_Lista\r\nTowar\r\n5", false, {}, "Zły rodzaj danych"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdText, ReadsNumbersAndSkipsTheRest) {
    TMacSetOfIntegers ids;
    EXPECT_TRUE(WczytajZbiorIdZTekstu(ids, " 4 ; x ; 9 ;-3"));
    EXPECT_EQ(values(ids), (std::vector<int>{4, 9}));
    EXPECT_EQ(ZapiszZbiorIdWTekscie(ids), "4;9");
    EXPECT_FALSE(WczytajZbiorIdZTekstu(ids, "  "));
    EXPECT_TRUE(ids.GetIsEmpty());
    EXPECT_EQ(ZapiszZbiorIdWTekscie(ids), "");
}

// --- filters ---------------------------------------------------------------------------------------------------

struct FilterKindCase {
    const char* name;
    int asked;
    bool text;
    bool number;
    int kind;
};
void PrintTo(const FilterKindCase& c, std::ostream* os) { *os << c.name; }
class FilterKind : public ListModuleTest, public testing::WithParamInterface<FilterKindCase> {};
TEST_P(FilterKind, FollowsTheFieldsOffered) {
    auto l = lista();
    l->UstawionyTrybFiltra = GetParam().asked;
    l->OferujTekstowe = GetParam().text;
    l->OferujLiczbowe = GetParam().number;
    l->ZdefiniujFiltry();
    EXPECT_EQ(l->TrybFiltra, GetParam().kind);
    EXPECT_EQ(l->CzyMoznaFiltrowac(false), GetParam().text || GetParam().number);
}
INSTANTIATE_TEST_SUITE_P(Kinds, FilterKind,
                         testing::Values(FilterKindCase{"TextWithBoth", 0, true, true, 0},
                                         FilterKindCase{"TextWithNumbersOnly", 0, false, true, 1},
                                         FilterKindCase{"NumberWithTextOnly", 1, true, false, 0},
                                         FilterKindCase{"NumberWithBoth", 1, true, true, 1},
                                         FilterKindCase{"NothingOffered", 0, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ListFilterTest : public ListModuleTest {
protected:
    void SetUp() override {
        ListModuleTest::SetUp();
        previous_ = UstawEdytorFiltrowKontekstowych(
            [this](TDmORXListaElementow* lista, const QString& klucz, const QString& pole, int indeks,
                   const QString& tekst) {
                calls_.push_back(klucz + "|" + pole + "|" + QString::number(indeks) + "|" + tekst);
                if (answer_) {
                    TORXFiltrKontekstowy::WyczyscFiltry(lista->FiltryKontekstowe);
                    auto* f = TORXFiltrKontekstowy::DodajFiltr(lista->FiltryKontekstowe, lista->PolaTekstowe.get(),
                                                               lista->PolaLiczbowe.get(), nullptr);
                    f->Tekst.SetSekwencja(tekst.isEmpty() ? "ali" : tekst);
                }
                return answer_;
            });
    }
    void TearDown() override {
        UstawEdytorFiltrowKontekstowych(previous_);
        ListModuleTest::TearDown();
    }

    TORXEdytorFiltrowKontekstowych previous_;
    std::vector<QString> calls_;
    bool answer_ = true;
};

TEST_F(ListFilterTest, EditedFiltersNarrowTheNextRefresh) {
    threeBanks();
    auto l = lista();
    EXPECT_TRUE(l->EdytujFiltry("Banki", false, "", 2));
    l->Odswiez();
    EXPECT_EQ(l->ids(), std::vector<int>{2});  // "ali" in the chosen text field Nazwa
    EXPECT_EQ(calls_, std::vector<QString>{"Banki||2|"});
}

TEST_F(ListFilterTest, DialogIsOpenedForTheSortFieldOrTheStartText) {
    auto l = lista();
    answer_ = false;
    EXPECT_FALSE(l->EdytujFiltry("Banki", true, "", 0));  // no sort field: nothing opens
    l->UstawPoleSortowania("Adres");
    EXPECT_FALSE(l->EdytujFiltry("Banki", true, "abc", 3));
    EXPECT_FALSE(l->EdytujFiltry("Banki", false, "abc", 3));
    EXPECT_EQ(calls_, (std::vector<QString>{"Banki|Adres|-1|", "Banki||-1|abc"}));

    l->OferujTekstowe = false;  // a start text needs a text field
    l->ZdefiniujFiltry();
    calls_.clear();
    EXPECT_FALSE(l->EdytujFiltry("Banki", false, "abc", -1));
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
