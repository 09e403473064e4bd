#include "library/base/dialogs/column_config_dialog.h"

#include "library/base/settings_root.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Dialog = TFmORXKonfiguracjaKolumn;

// The grid's rows as "title" for a ticked column and "-title" for an unticked one; "#" marks a locked box.
QStringList rows(Dialog& d) {
    QStringList out;
    for (int i = 0; i < d.KolumnyRobocze.Liczba(); ++i) {
        const TORXKonfKolumna& k = *d.KolumnyRobocze.Pobierz(i);
        out << (k.Widoczna ? "" : "-") + d.GrKolumny->GetCellText(0, i) + (k.CzyMoznaZmienic() ? "" : "#");
    }
    return out;
}

// The header as "name" for a shown section and "-name" for a hidden one, in order.
QStringList sections(const TMHeader& h) {
    QStringList out;
    for (int i = 0; i < h.Sections().GetCount(); ++i) {
        const TMSection& s = *h.Sections().GetItem(i);
        out << (s.GetActive() ? "" : "-") + s.GetName();
    }
    return out;
}

bool enabled(Dialog& d, const char* name) { return d.StatBar->ButtonByName(name)->GetEnabled(); }

void fillWarehouse(TMHeader& h) {
    h.Sections().Add("MagId", "Id", 60);
    h.Sections().Add("Nazwa", "Nazwa", 200);
    h.Sections().Add("Symbol", "Symbol", 80);
    h.Sections().Add("Uwagi", "Uwagi", 150);
}

void onGrid(Dialog& d, int row) {
    d.GrKolumny->setFocus();
    d.GrKolumny->SetRow(row);
    d.OdswiezStan();  // a row set by code is no user's move: the bar follows it here
    ProcessPendingEvents();
}

class ColumnConfigDialog : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        OpcjeWyszukiwania() = {};
        fillWarehouse(defaults);
        fillWarehouse(header);
        // The user's layout: Symbol hidden and moved third after Uwagi, the key column moved last and hidden.
        header.FindSection("Uwagi")->SetIndex(1);
        header.FindSection("Symbol")->SetActive(false);
        header.FindSection("MagId")->SetIndex(3);
        header.FindSection("MagId")->SetActive(false);
        header.FindSection("Nazwa")->SetSize(240);
    }

    // The widgets below need the application before they are made.
    bool application_ = (EnsureOffscreenApplication(), true);
    TemporaryConfigFolders config;
    TMHeader defaults;
    TMHeader header;
};

TEST_F(ColumnConfigDialog, ThePinnedKeyColumnStaysFirstAndShownAndCannotBeMovedPast) {
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Konfiguracja kolumn wykazu");
        EXPECT_EQ(rows(d), (QStringList{"Id#", "Uwagi", "Nazwa", "-Symbol"}));
        EXPECT_TRUE(enabled(d, "Domyslne"));
        EXPECT_FALSE(d.LblDrzewkoAsPoLewej->isVisible());  // no assortment flag given
        onGrid(d, 0);
        EXPECT_FALSE(enabled(d, "Blizej"));
        PressKey(&d, Qt::Key_Down, Qt::ShiftModifier);  // Dalej on the pinned column
        EXPECT_EQ(rows(d).first(), "Id#");
        onGrid(d, 1);
        PressKey(&d, Qt::Key_Up, Qt::ShiftModifier);  // Blizej on the second column
        EXPECT_EQ(rows(d).mid(0, 2), (QStringList{"Id#", "Uwagi"}));
        PressKey(&d, Qt::Key_Down, Qt::ShiftModifier);  // Uwagi goes below Nazwa
        EXPECT_EQ(rows(d), (QStringList{"Id#", "Nazwa", "Uwagi", "-Symbol"}));
        EXPECT_EQ(d.GrKolumny->GetRow(), 2);
        PressKey(&d, Qt::Key_Space);  // Uwagi hidden
        PressKey(&d, Qt::Key_Delete);  // Zadna: all off but the pinned one
        EXPECT_EQ(rows(d), (QStringList{"Id#", "-Nazwa", "-Uwagi", "-Symbol"}));
        PressKey(&d, Qt::Key_Insert);  // Wszystkie
        onGrid(d, 2);
        PressKey(&d, Qt::Key_Space);
        EXPECT_EQ(rows(d), (QStringList{"Id#", "Nazwa", "-Uwagi", "Symbol"}));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujKolumnyWykazu(&header, &defaults, " MagId "));
    EXPECT_EQ(sections(header), (QStringList{"MagId", "Nazwa", "-Uwagi", "Symbol"}));
    EXPECT_EQ(header.FindSection("Nazwa")->GetSize(), 240);  // the user's width is kept
}

TEST_F(ColumnConfigDialog, DefaultsBringBackTheDesignOrderAndAreOffWithoutADefaultHeader) {
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_EQ(rows(d), (QStringList{"Uwagi", "Nazwa", "-Symbol", "-Id"}));
        PressKey(&d, Qt::Key_F5);
        EXPECT_EQ(rows(d), (QStringList{"Id", "Nazwa", "Symbol", "Uwagi"}));
        SaveDocumentationPicture(d, "column_dialog.png");
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujKolumnyWykazu(&header, &defaults));
    EXPECT_EQ(sections(header), (QStringList{"MagId", "Nazwa", "Symbol", "Uwagi"}));
    EXPECT_EQ(header.FindSection("Nazwa")->GetSize(), 200);

    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_FALSE(enabled(d, "Domyslne"));
        PressKey(&d, Qt::Key_F5);
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(KonfigurujKolumnyWykazu(&header, nullptr));
}

TEST_F(ColumnConfigDialog, HiddenNamesStayLockedAndUntickedAndNoVisibleColumnCannotBeConfirmed) {
    const QStringList hidden{" Uwagi"};
    bool tree = true;
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_TRUE(d.CbDrzewkoAsPoLewej->isVisible());
        EXPECT_EQ(d.CbDrzewkoAsPoLewej->currentIndex(), 1);
        EXPECT_EQ(rows(d), (QStringList{"-Uwagi#", "Nazwa", "-Symbol", "-Id"}));
        PressKey(&d, Qt::Key_Insert);
        EXPECT_EQ(rows(d), (QStringList{"-Uwagi#", "Nazwa", "Symbol", "Id"}));
        PressKey(&d, Qt::Key_Delete);
        EXPECT_FALSE(enabled(d, "OK"));
        PressKey(&d, Qt::Key_F2);  // refused: the dialog stays
        EXPECT_TRUE(d.isVisible());
        onGrid(d, 1);
        QTest::keyClick(d.GrKolumny, Qt::Key_Plus, Qt::KeypadModifier);  // ticks the row and goes down
        EXPECT_EQ(d.GrKolumny->GetRow(), 2);
        d.CbDrzewkoAsPoLewej->setCurrentIndex(0);
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujKolumnyWykazu(&header, &defaults, "", &tree, &hidden));
    EXPECT_FALSE(tree);
    EXPECT_EQ(sections(header), (QStringList{"-Uwagi", "Nazwa", "-Symbol", "-MagId"}));
}

TEST_F(ColumnConfigDialog, TheTimeoutIsKeptWithinItsRangeAndTheOptionsAreStored) {
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"0", 1}, {"75", 59}, {"7a", 7}, {"", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpcjeWyszukiwania() = {};
        WhenShown<Dialog>([&c](Dialog& d) {
            EXPECT_EQ(d.EdTimeout->text(), "10");
            d.EdTimeout->setFocus();
            d.EdTimeout->selectAll();
            QTest::keyClick(d.EdTimeout, Qt::Key_Backspace);
            QTest::keyClicks(d.EdTimeout, c.typed);
            d.CbWyszukiwarka->setCurrentIndex(1);
            d.CbRozszerzoneWarunkiLiczbowe->setCurrentIndex(1);
            PressKey(&d, Qt::Key_F2);
        });
        EXPECT_TRUE(KonfigurujKolumnyWykazu(&header, &defaults));
        EXPECT_EQ(OpcjeWyszukiwania().Timeout, c.stored);
        OpcjeWyszukiwania() = {};
        WczytajOpcjeWyszukiwania();
        EXPECT_EQ(OpcjeWyszukiwania().Timeout, c.stored);
        EXPECT_TRUE(OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie);
        EXPECT_TRUE(OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe);
    }
}

TEST_F(ColumnConfigDialog, CancelChangesNothingButThePlacement) {
    const QStringList before = sections(header);
    WhenShown<Dialog>([](Dialog& d) {
        PressKey(&d, Qt::Key_F5);
        d.CbWyszukiwarka->setCurrentIndex(1);
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(KonfigurujKolumnyWykazu(&header, &defaults));
    EXPECT_EQ(sections(header), before);
    EXPECT_FALSE(OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie);
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly(OrxSettingsKey("Formularze\\UstawieniaKolumnWykazu")));
    EXPECT_FALSE(registry.OpenKeyReadOnly(OrxSettingsKey("Wykazy")));
}

TEST_F(ColumnConfigDialog, StoredOptionsOfAnotherTypeGiveTheDefaultsAndAMissingKeyKeepsThem) {
    OpcjeWyszukiwania() = {true, 30, true};
    WczytajOpcjeWyszukiwania();  // no key yet: nothing changes
    EXPECT_EQ(OpcjeWyszukiwania().Timeout, 30);
    {
        TMRegistry registry;
        registry.OpenKey(OrxSettingsKey("Wykazy"), true);
        registry.WriteString("Timeout", "20");
        registry.WriteInteger("WyszukiwanieWSortowanejKolumnie", 2);
        registry.WriteString("RozszerzoneWarunkiLiczbowe", "1");
    }
    WczytajOpcjeWyszukiwania();
    EXPECT_EQ(OpcjeWyszukiwania().Timeout, 10);
    EXPECT_TRUE(OpcjeWyszukiwania().WyszukiwanieWSortowanejKolumnie);
    EXPECT_FALSE(OpcjeWyszukiwania().RozszerzoneWarunkiLiczbowe);
    {
        TMRegistry registry;
        registry.OpenKey(OrxSettingsKey("Wykazy"), true);
        registry.WriteInteger("Timeout", 300);
    }
    WczytajOpcjeWyszukiwania();
    EXPECT_EQ(OpcjeWyszukiwania().Timeout, 59);
}

class BackgroundSettings : public TORXDomyslneKolumnyWTle {
public:
    int LiczbaKolumn() const override { return static_cast<int>(columns.size()); }
    const TORXDomyslnaKolumnaWTle* PobierzKolumne(int n) const override {
        return n >= 0 && n < LiczbaKolumn() ? &columns[static_cast<std::size_t>(n)] : nullptr;
    }
    std::vector<TORXDomyslnaKolumnaWTle> columns{
        {"MagId", "Id", 60, false}, {"Nazwa", "Nazwa", 200, true}, {"Symbol", "Symbol", 80, true},
        {"Uwagi", "Uwagi", 150, false}};
};

TEST_F(ColumnConfigDialog, ABackgroundListsSettingsGiveTheDefaultColumns) {
    BackgroundSettings settings;
    WhenShown<Dialog>([](Dialog& d) {
        EXPECT_TRUE(enabled(d, "Domyslne"));
        EXPECT_EQ(rows(d), (QStringList{"Nazwa#", "Uwagi", "-Symbol", "-Id"}));
        PressKey(&d, Qt::Key_F5);
        EXPECT_EQ(rows(d), (QStringList{"Nazwa#", "-Id", "Symbol", "-Uwagi"}));
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(KonfigurujKolumnyWTle(&header, &settings, "Nazwa"));
    EXPECT_EQ(sections(header), (QStringList{"Nazwa", "-MagId", "Symbol", "-Uwagi"}));
}

TEST(ConfiguredColumns, MovesKeepPinnedColumnsOnTopAndNamesUnique) {
    TORXKonfKolumny k;
    EXPECT_TRUE(k.Dodaj("A", "A", false, false, false, 20000, true));
    EXPECT_TRUE(k.Dodaj("B", "B", false, true, true, 10, false));  // pinned, forced on
    EXPECT_FALSE(k.Dodaj("B", "B2", false, false, false, 10, true));
    EXPECT_TRUE(k.Dodaj("C", "C", true, false, false, -4, true));  // forced off
    EXPECT_TRUE(k.Dodaj("D", "D", true, true, false, 5, false));  // both: free
    ASSERT_EQ(k.Liczba(), 4);
    EXPECT_EQ(k.Pobierz(0)->Nazwa, "B");
    EXPECT_TRUE(k.Pobierz(0)->Widoczna);
    EXPECT_EQ(k.Pobierz(1)->Rozmiar, 10000);
    EXPECT_FALSE(k.Pobierz(2)->Widoczna);
    EXPECT_EQ(k.Pobierz(2)->Rozmiar, 0);
    EXPECT_TRUE(k.UstawWidocznosc(3, true));
    EXPECT_TRUE(k.Pobierz(3)->Widoczna);
    EXPECT_FALSE(k.UstawWidocznosc(4, true));
    EXPECT_FALSE(k.UstawRozmiar(-1, 3));
    EXPECT_EQ(k.Przesun(3, -5, true), 1);  // D stops below the pinned B
    EXPECT_EQ(k.Przesun(0, 9, true), 0);   // B does not go below an unpinned one
    EXPECT_EQ(k.Przesun(0, 9, false), 3);  // without keeping, it goes
    EXPECT_EQ(k.Przesun(7, 0, true), 7);
    k.Uporzadkuj();
    EXPECT_EQ(k.Pobierz(0)->Nazwa, "B");
    EXPECT_EQ(k.Znajdz("b"), -1);  // exact names
}

}  // namespace
