// library/contractors/countries/tests/region_list_test.cpp
#include "library/contractors/countries/region_list.h"

#include "library/contractors/countries/region_list_dialog.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/grids.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Literal(const QString& text) { return QString(text).replace(QLatin1Char('\''), QStringLiteral("''")); }

class RegionList : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
    }
    void TearDown() override {
        regions_.reset();
        module_.reset();
        UstawFabrykeUslugi(TORXUslugaWspolna::DaneWojewodztw, {});
        UstawNazwyWojewodztw({});
        DatabaseTest::TearDown();
    }
    TDmORXWDWykazy& module() {
        if (!module_) module_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *module_;
    }
    TORXDaneWojewodztwa& regions() {
        if (!regions_) regions_ = std::make_unique<TORXDaneWojewodztwa>(&module());
        return *regions_;
    }
    // Saves the names, in the order given, and loads them back into a list of its own.
    QStringList saveAndLoad(const QStringList& names) {
        TORXDaneWojewodztwa stored(&module());
        stored.Nazwy() = names;
        stored.Zapisz();
        TORXDaneWojewodztwa loaded(&module());
        loaded.Wczytaj();
        return loaded.Nazwy();
    }
    // The stored list as a single piece.
    void store(const QString& joined) {
        exec("delete from Konfig where ParGrupa = 'Dane_wojewodztwa'");
        exec(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Dane_wojewodztwa', "
                            "'Wojewodztwa_0', '%1')").arg(Literal(joined)));
    }
    // The stored pieces: "name=length" in piece order.
    QString pieces() {
        return scalar("select string_agg(ParNazwa || '=' || length(ParWartosc), ',' order by "
                      "substring(ParNazwa from 13)::int) from Konfig where ParGrupa = 'Dane_wojewodztwa'");
    }
    void region(int contractor, const QString& name, int meaning = 115) {
        exec(QStringLiteral("insert into KontrOpis (KontrId, Znaczenie, Tekst) values (%1, %2, '%3')")
                 .arg(contractor)
                 .arg(meaning)
                 .arg(Literal(name)));
    }

    TemporaryConfigFolders folders_;
    TORXModul<TDmORXWDWykazy> module_;
    std::unique_ptr<TORXDaneWojewodztwa> regions_;
};

TEST_F(RegionList, ADatabaseWithoutTheGroupGivesAnEmptyList) {
    regions().Wczytaj();
    EXPECT_EQ(regions().GetIlosc(), 0);
    EXPECT_EQ(regions().GetNazwa(0), "");
    EXPECT_EQ(regions().GetNazwa(-1), "");
}

TEST_F(RegionList, TheSessionMakesAndLoadsOneListOnFirstRequest) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Dane_wojewodztwa', 'Wojewodztwa_0', "
         "' opolskie ;pomorskie')");
    ZarejestrujDaneWojewodztw();
    TORXDaneWojewodztwa& first = module().PobierzDaneWojewodztw<TORXDaneWojewodztwa>();
    EXPECT_EQ(first.Nazwy(), (QStringList{"opolskie", "pomorskie"}));
    EXPECT_EQ(first.GetNazwa(1), "pomorskie");
    EXPECT_EQ(first.GetNazwa(2), "");
    exec("update Konfig set ParWartosc = 'lubuskie' where ParGrupa = 'Dane_wojewodztwa'");
    TORXDaneWojewodztwa& again = module().PobierzDaneWojewodztw<TORXDaneWojewodztwa>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.GetIlosc(), 2);  // loaded once per session
}

TEST_F(RegionList, TheCompanysRegionOffersAnEmptyEntryAndTheNamesStoredNow) {
    store("opolskie;pomorskie");
    ZarejestrujDaneWojewodztw();
    TMCfgParam& item = *module().PobierzParametr(394, true);  // Firma.Wojewodztwo
    item.SetDropList({"stare"});
    item.OnPrepareDropList(item);
    EXPECT_EQ(item.GetDropList(), (QStringList{"", "opolskie", "pomorskie"}));

    // Every opening reads the stored names again.
    store("lubuskie");
    item.OnPrepareDropList(item);
    EXPECT_EQ(item.GetDropList(), (QStringList{"", "lubuskie"}));

    // The choice stores the name itself, spaces kept; only spaces store nothing but the empty text.
    item.OnSetText(item, "lubuskie ", 1);
    EXPECT_EQ(item.GetValue(), "lubuskie ");
    item.OnSetText(item, "   ", 0);
    EXPECT_EQ(item.GetValue(), "");
}

TEST_F(RegionList, WithoutTheRegionsTheCompanysRegionListRaisesNamingTheSubsystem) {
    TMCfgParam& item = *module().PobierzParametr(394, true);
    try {
        item.OnPrepareDropList(item);
        ADD_FAILURE() << "no error";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains("podsystem kontrahentów")) << e.Message().toStdString();
    }
}

struct PieceCase {
    int firstLength;
    int secondLength;
    const char* pieces;
};
class RegionPieces : public RegionList, public testing::WithParamInterface<PieceCase> {};

TEST_P(RegionPieces, TheJoinedTextIsCutAt255WhenLongerThan256AndComesBackWhole) {
    const QStringList names{QString(GetParam().firstLength, 'a'), QString(GetParam().secondLength, QChar(0x105))};
    EXPECT_EQ(saveAndLoad(names), names);
    EXPECT_EQ(pieces(), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RegionPieces, testing::Values(
    PieceCase{100, 155, "Wojewodztwa_0=256"},                   // 256 characters: one piece
    PieceCase{100, 156, "Wojewodztwa_0=255,Wojewodztwa_1=2"},   // 257: the boundary inside the second name
    PieceCase{254, 1, "Wojewodztwa_0=256"},
    PieceCase{300, 300, "Wojewodztwa_0=255,Wojewodztwa_1=255,Wojewodztwa_2=91"}));

TEST_F(RegionList, APieceEndingOrStartingInABlankKeepsIt) {
    const QStringList names{QString(249, 'a'), "Nowy Sącz", QString(242, 'b'), "Zielona Góra"};
    EXPECT_EQ(saveAndLoad(names), names);
    EXPECT_EQ(scalar("select right(ParWartosc, 5) from Konfig where ParNazwa = 'Wojewodztwa_0'"), "Nowy ");
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParNazwa = 'Wojewodztwa_2'"), " Góra");
}

TEST_F(RegionList, MoreThanTenPiecesComeBackInTheirOrderAndAShorterListLeavesNoOldPiece) {
    QStringList many;
    for (int i = 0; i < 300; ++i) many << QStringLiteral("Region %1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(saveAndLoad(many), many);
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Dane_wojewodztwa'"), "13");

    EXPECT_EQ(saveAndLoad({"kujawsko-pomorskie", "podlaskie"}), (QStringList{"kujawsko-pomorskie", "podlaskie"}));
    EXPECT_EQ(pieces(), "Wojewodztwa_0=28");

    EXPECT_EQ(saveAndLoad({}), QStringList());
    EXPECT_EQ(scalar("select count(*) from Konfig where ParGrupa = 'Dane_wojewodztwa'"), "0");
}

TEST_F(RegionList, SavingLeavesOtherGroupsAndTheHeadOfficesRowsAlone) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc, ParNarzucony) values "
         "('Dane_wojewodztwa', 'Wojewodztwa_5', 'narzucone', 1), ('Firma', 'Wojewodztwo', 'opolskie', 0)");
    saveAndLoad({"opolskie"});
    EXPECT_EQ(scalar("select string_agg(ParGrupa || '.' || ParNazwa || '=' || ParWartosc, ',' order by ParNazwa) "
                     "from Konfig"),
              "Dane_wojewodztwa.Wojewodztwa_0=opolskie,Dane_wojewodztwa.Wojewodztwa_5=narzucone,"
              "Firma.Wojewodztwo=opolskie");
}

TEST_F(RegionList, ARegionOfTwelveContractorsNamesElevenByIdAndThenDots) {
    for (int id : {40, 3, 12, 7, 1, 25, 9, 30, 2, 11, 8, 5}) region(id, "mazowieckie");
    region(4, "mazowieckie", 116);  // another attribute of the contractor
    region(6, "mazowieckie2");
    QString message = "untouched";
    EXPECT_TRUE(regions().CzyWojewodztwoUzywane("mazowieckie", message));
    EXPECT_EQ(message,
              "Województwo mazowieckie jest już wybrane na kontrahentach o id: 1, 2, 3, 5, 7, 8, 9, 11, 12, 25, 30..."
              "\r\nNie można usunąć województwa dopóki jest ustawione na dowolnym kontrahencie.");
    region(50, "pomorskie");
    EXPECT_TRUE(regions().CzyWojewodztwoUzywane("pomorskie", message));
    EXPECT_TRUE(message.contains("o id: 50\r\n"));
}

struct UseCase {
    const char* name;
    bool used;
    const char* ids;
};
class RegionUse : public RegionList, public testing::WithParamInterface<UseCase> {};

TEST_P(RegionUse, TheNameIsMatchedByLikeAsABoundValue) {
    int id = 1;
    for (const char* text : {"mazowieckie", "małopolskie", "o'brien", "o''brien", "C:\\dir", "100%", "x'; drop"})
        region(id++, QString::fromUtf8(text));
    QString message = "untouched";
    EXPECT_EQ(regions().CzyWojewodztwoUzywane(QString::fromUtf8(GetParam().name), message), GetParam().used);
    if (GetParam().used) EXPECT_TRUE(message.contains(QStringLiteral("o id: %1\r\n").arg(GetParam().ids)));
    else EXPECT_EQ(message, "untouched");
    EXPECT_EQ(scalar("select count(*) from KontrOpis"), "7");
}

INSTANTIATE_TEST_SUITE_P(Names, RegionUse, testing::Values(
    UseCase{"ma%", true, "1, 2"},           // the wildcards act
    UseCase{"ma_owieckie", true, "1"},
    UseCase{"%", true, "1, 2, 3, 4, 5, 6, 7"},
    UseCase{"o'brien", true, "3"},          // a quote is only itself
    UseCase{"C:\\dir", true, "5"},          // no escape character
    UseCase{"x'; drop", true, "7"},
    UseCase{"Mazowieckie", false, ""},      // the column compares letter case
    UseCase{"", false, ""},
    UseCase{"lubuskie", false, ""}));

TEST_F(RegionList, ConfiguringRefusesToRemoveAUsedRegionAcceptsItsRenameAndStoresTheSortedList) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Dane_wojewodztwa', 'Wojewodztwa_0', "
         "'śląskie;łódzkie;lubelskie')");
    region(7, "łódzkie");
    regions().Wczytaj();
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES};
    WhenShown<TFmORXKonfiguracjaListyWojewodztw>([](TFmORXKonfiguracjaListyWojewodztw& d) {
        FocusOn(d.GrTeksty);
        d.GrTeksty->SetRow(1);
        ProcessPendingEvents();
        PressKey(&d, Qt::Key_Delete);
        d.GrTeksty->SetRow(1);
        ProcessPendingEvents();
        ASSERT_TRUE(d.GrTeksty->ShowEditor());
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText("Łódzkie");
        PressKey(&d, Qt::Key_Return);
        PressKey(&d, Qt::Key_F2);
    });
    EXPECT_TRUE(regions().Konfiguruj(true));
    EXPECT_EQ(regions().Nazwy(), (QStringList{"lubelskie", "Łódzkie", "śląskie"}));
    EXPECT_EQ(scalar("select ParWartosc from Konfig where ParGrupa = 'Dane_wojewodztwa'"), "lubelskie;Łódzkie;śląskie");
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].Text,
              "Województwo łódzkie jest już wybrane na kontrahentach o id: 7\r\n"
              "Nie można usunąć województwa dopóki jest ustawione na dowolnym kontrahencie.");
    EXPECT_EQ(boxes.Shown()[1].Flags, 48);
}

TEST_F(RegionList, TheSavedOrderIsTheOrderOfTheDatabase) {
    QStringList names{"Świnoujście", "żuławskie", "Ziemia", "śląskie", "Łódzkie", "lubelskie", "Zachodniopomorskie",
                      "ąb", "az", "Świętokrzyskie", "Ćmielów", "cz", "Opolskie", "ośno"};
    TFmORXKonfiguracjaListyTekstow::Sortuj(names);
    QStringList literals;
    for (const QString& name : names) literals << "('" + Literal(name) + "'::citext)";
    const QString database = scalar("select string_agg(x, ';' order by x) from (values " + literals.join(',') +
                                    ") as v(x)");
    EXPECT_EQ(names.join(';'), database);
}

TEST_F(RegionList, LeavingTheDialogWithoutSavingStoresNothing) {
    exec("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Dane_wojewodztwa', 'Wojewodztwa_0', 'opolskie')");
    regions().Wczytaj();
    WhenShown<TFmORXKonfiguracjaListyWojewodztw>([](TFmORXKonfiguracjaListyWojewodztw& d) { PressKey(&d, Qt::Key_F2); });
    EXPECT_FALSE(regions().Konfiguruj(true));
    EXPECT_EQ(regions().Nazwy(), QStringList{"opolskie"});
}

}  // namespace
