// library/base/tests/multi_select_dialog_test.cpp
#include "library/base/dialogs/multi_select_dialog.h"

#include "library/base/tests/modal_dialog_driver.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> selected(const TORXListaWartosciDoWyboru& list) {
    std::vector<int> values;
    for (int i = 0; i < list.LiczbaWybranych(); ++i) values.push_back(list.PobierzWybrana(i));
    return values;
}

// Three payment forms, the second selected.
void fill(TORXListaWartosciDoWyboru& list) {
    list.Dodaj(30, "Gotówka", false);
    list.Dodaj(10, "Karta", true);
    list.Dodaj(20, "Przelew", false);
}

TEST(ValueList, KeepsValuesInOrderWithTextsAndASelectionOfItsOwnValues) {
    TORXListaWartosciDoWyboru list;
    fill(list);
    EXPECT_FALSE(list.Dodaj(10, "Inna karta", false));  // already there: neither text nor state change
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.PobierzTekst(1), "Karta");
    EXPECT_TRUE(list.CzyWybranaPozycja(1));

    bool wybrana = false;
    EXPECT_EQ(list.Znajdz(20, &wybrana), 2);
    EXPECT_FALSE(wybrana);
    wybrana = true;
    EXPECT_EQ(list.Znajdz(99, &wybrana), -1);
    EXPECT_TRUE(wybrana);  // untouched

    TMacSetOfIntegers set;
    set.Add(30);
    set.Add(20);
    set.Add(77);  // not a value of the list
    list.UstawWybrane(set);
    EXPECT_EQ(selected(list), (std::vector<int>{20, 30}));
    EXPECT_EQ(list.PobierzTekstWybranej(1), "Gotówka");
    list.UstawWybranaPozycja(0, false);
    EXPECT_FALSE(list.CzyWybranaWartosc(30));
}

class ValueListOutside : public testing::TestWithParam<int> {};
TEST_P(ValueListOutside, PositionsOutsideReadEmptyAndChangeNothing) {
    TORXListaWartosciDoWyboru list;
    fill(list);
    const int p = GetParam();
    EXPECT_EQ(list.PobierzWartosc(p), 0);
    EXPECT_EQ(list.PobierzTekst(p), "");
    EXPECT_FALSE(list.CzyWybranaPozycja(p));
    list.UstawWybranaPozycja(p, true);
    EXPECT_EQ(selected(list), (std::vector<int>{10}));
    EXPECT_EQ(list.PobierzWybrana(p), 0);
    EXPECT_EQ(list.PobierzTekstWybranej(p), "");
}
INSTANTIATE_TEST_SUITE_P(Positions, ValueListOutside, testing::Values(-1, 3, 100));

TEST(ValueList, AssignCopiesEverythingAndClearKeepsTheTexts) {
    TORXListaWartosciDoWyboru source;
    EXPECT_EQ(source.Tytul, "Wybierz składniki");
    EXPECT_EQ(source.TytulKolumny, "Składniki");
    fill(source);
    source.KluczOkna = "Wykazy\\Filtr";
    source.Tytul = "Formy płatności";
    source.TytulKolumny = "Forma";
    TORXListaWartosciDoWyboru copy;
    copy.Dodaj(5, "stara", true);
    copy.Przypisz(source);
    EXPECT_EQ(copy.KluczOkna, "Wykazy\\Filtr");
    EXPECT_EQ(copy.Tytul, "Formy płatności");
    EXPECT_EQ(copy.TytulKolumny, "Forma");
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.PobierzWartosc(0), 30);
    EXPECT_EQ(copy.PobierzTekst(2), "Przelew");
    EXPECT_EQ(selected(copy), (std::vector<int>{10}));

    copy.Wyczysc();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.LiczbaWybranych(), 0);
    EXPECT_EQ(copy.Znajdz(30), -1);
    EXPECT_EQ(copy.Tytul, "Formy płatności");
    EXPECT_TRUE(copy.Dodaj(30, "znowu", false));
}

class MultiSelectDialog : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        fill(list);
        list.KluczOkna = "Wykazy\\FiltrPlatnosci";
    }
    static void goToRow(TFmOrxMultiwybor& d, int row) {
        d.GrSkladniki->setFocus();
        d.GrSkladniki->SetRow(row);
        ProcessPendingEvents();
    }

    TemporaryConfigFolders config;
    TORXListaWartosciDoWyboru list;
};

TEST_F(MultiSelectDialog, ShowsTheListUnderItsCaptionAndColumnTitleAndKeepsThePlacementUnderItsKey) {
    list.Tytul = "Formy płatności";
    list.TytulKolumny = "Forma";
    WhenShown<TFmOrxMultiwybor>([](TFmOrxMultiwybor& d) {
        EXPECT_EQ(d.windowTitle(), "Formy płatności");
        EXPECT_EQ(d.HdSkladniki->Sections().GetItem(0)->GetTitle(), "Forma");
        EXPECT_EQ(d.GrSkladniki->GetRowCount(), 3);
        EXPECT_EQ(d.GrSkladniki->GetCellText(0, 2), "Przelew");
        SaveDocumentationPicture(d, "multi_select_dialog.png");
        PressKey(&d, Qt::Key_F2);  // one value selected: no question
    });
    EXPECT_TRUE(list.Wybierz());
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\FiltrPlatnosci"));
}

TEST_F(MultiSelectDialog, EnterOnTheOnlySelectedRowConfirms) {
    WhenShown<TFmOrxMultiwybor>([](TFmOrxMultiwybor& d) {
        goToRow(d, 1);
        PressKey(&d, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Wybierz());
    EXPECT_EQ(selected(list), (std::vector<int>{10}));
}

TEST_F(MultiSelectDialog, EnterOnAnotherRowMakesItTheOnlyChoiceAndASecondEnterConfirms) {
    WhenShown<TFmOrxMultiwybor>([this](TFmOrxMultiwybor& d) {
        goToRow(d, 2);
        PressKey(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(selected(list), (std::vector<int>{20}));
        PressKey(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(list.Wybierz());
    EXPECT_EQ(selected(list), (std::vector<int>{20}));
}

TEST_F(MultiSelectDialog, CtrlEnterAndACtrlDoubleClickOnlyChooseNeverClose) {
    WhenShown<TFmOrxMultiwybor>([this](TFmOrxMultiwybor& d) {
        goToRow(d, 1);
        PressKey(&d, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(d.isVisible());
        const QRect cell = d.GrSkladniki->CellRect(0, 0);
        QTest::mouseDClick(d.GrSkladniki->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        ProcessPendingEvents();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(selected(list), (std::vector<int>{30}));
        QTest::mouseDClick(d.GrSkladniki->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ProcessPendingEvents();
        EXPECT_FALSE(d.isVisible());  // a plain double click on the only choice confirms
    });
    EXPECT_TRUE(list.Wybierz());
}

TEST_F(MultiSelectDialog, InsSelectsAllAndDelNoneThenOkAsksAndOnlyYesConfirms) {
    TMMessageBoxScript boxes{IDNO, IDYES};
    WhenShown<TFmOrxMultiwybor>([this](TFmOrxMultiwybor& d) {
        goToRow(d, 0);
        PressKey(&d, Qt::Key_Insert);
        EXPECT_EQ(selected(list), (std::vector<int>{10, 20, 30}));
        PressKey(&d, Qt::Key_Delete);
        EXPECT_EQ(list.LiczbaWybranych(), 0);
        PressKey(&d, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());  // No: stays open with nothing selected
        EXPECT_EQ(list.LiczbaWybranych(), 0);
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(list.Wybierz());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Nic nie wybrano. Czy na pewno zatwierdzić?");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Nie zaznaczono żadnej opcji");
    EXPECT_EQ(boxes.Shown()[0].Flags, 36);
}

TEST_F(MultiSelectDialog, AnEmptyListShowsNoRowsLeavesEnterAloneAndOkAsks) {
    list.Wyczysc();
    TMMessageBoxScript boxes{IDYES};
    WhenShown<TFmOrxMultiwybor>([](TFmOrxMultiwybor& d) {
        EXPECT_EQ(d.GrSkladniki->GetRowCount(), 0);
        PressKey(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(list.Wybierz());
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// Whatever was ticked, a cancelled dialog gives the list back the selection it came with.
struct CancelCase {
    const char* name;
    std::function<void(TFmOrxMultiwybor&)> leave;
};
class MultiSelectCancel : public MultiSelectDialog, public testing::WithParamInterface<CancelCase> {};
TEST_P(MultiSelectCancel, RestoresTheSelectionTheListCameWith) {
    WhenShown<TFmOrxMultiwybor>([this](TFmOrxMultiwybor& d) {
        goToRow(d, 0);
        PressKey(&d, Qt::Key_Space);  // ticks Gotówka
        const QRect box = d.GrSkladniki->CheckBoxRect(0, 2);
        QTest::mouseClick(d.GrSkladniki->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        ProcessPendingEvents();
        EXPECT_EQ(selected(list), (std::vector<int>{10, 20, 30}));
        GetParam().leave(d);
    });
    EXPECT_FALSE(list.Wybierz());
    EXPECT_EQ(selected(list), (std::vector<int>{10}));
}
INSTANTIATE_TEST_SUITE_P(
    Ways, MultiSelectCancel,
    testing::Values(CancelCase{"Esc", [](TFmOrxMultiwybor& d) { PressKey(&d, Qt::Key_Escape); }},
                    CancelCase{"Anuluj", [](TFmOrxMultiwybor& d) { d.StatBar->ButtonByName("Anuluj")->click(); }},
                    CancelCase{"CloseBox", [](TFmOrxMultiwybor& d) { d.close(); }}),
    [](const testing::TestParamInfo<CancelCase>& p) { return std::string(p.param.name); });

}  // namespace
