// library/contractors/excise/tests/excise_group_test.cpp
#include "library/contractors/excise/excise_group.h"

#include "library/base/errors/wd_error.h"
#include "library/contractors/excise/tests/excise_fixture.h"
#include "platform/database/connection.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_time.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct OptionsCase {
    const char* text;
    int kind;
    int parameter;
    bool valid;
};
class ExciseOptionsRead : public testing::TestWithParam<OptionsCase> {};

TEST_P(ExciseOptionsRead, KindAndParameterAndWhetherTheFormHolds) {
    int kind = -1;
    int parameter = -1;
    EXPECT_EQ(OdkodujOpcjeWzoru(GetParam().text, kind, parameter), GetParam().valid);
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_EQ(parameter, GetParam().parameter);
}
INSTANTIATE_TEST_SUITE_P(Texts, ExciseOptionsRead,
                         testing::Values(OptionsCase{"02a", 1, 1, true}, OptionsCase{"03X", 2, 0, true},
                                         OptionsCase{"04P", 0, 2, true}, OptionsCase{"12N", 0, 0, false},
                                         OptionsCase{"1", 0, 0, false}, OptionsCase{" 03k ", 2, 3, true},
                                         OptionsCase{"", 0, 0, false}));

TEST(ExciseOptions, EncodesEveryKindAndParameterAndUnknownOnesAsTheFirst) {
    EXPECT_EQ(ZakodujOpcjeWzoru(0, 0), "01N");
    EXPECT_EQ(ZakodujOpcjeWzoru(1, 1), "02A");
    EXPECT_EQ(ZakodujOpcjeWzoru(2, 2), "03P");
    EXPECT_EQ(ZakodujOpcjeWzoru(7, 3), "01K");
    EXPECT_EQ(ZakodujOpcjeWzoru(-1, 9), "01N");
}

struct PrefixCase {
    const char* text;
    const char* normalised;
};
class CnPrefixList : public testing::TestWithParam<PrefixCase> {};

TEST_P(CnPrefixList, IsNormalisedToDigitGroupsJoinedBySemicolons) {
    EXPECT_EQ(NormalizujPrefiksyCN(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().normalised));
}
INSTANTIATE_TEST_SUITE_P(Texts, CnPrefixList,
                         testing::Values(PrefixCase{" 2203, 2204..2205 /", "2203;2204;2205"},
                                         PrefixCase{";;ab;", ""}, PrefixCase{"2203:2204\\22051", "2203;2204;22051"},
                                         PrefixCase{"ąę 2208 x", "2208"}, PrefixCase{"", ""}));

TEST(CnPrefixList, ALongListWithLettersKeepsOnlyItsDigitGroups) {
    QString text;
    while (text.size() < 300) text += QStringLiteral("22a03 x;");
    const QString normalised = NormalizujPrefiksyCN(text);
    EXPECT_FALSE(normalised.startsWith(';'));
    EXPECT_FALSE(normalised.endsWith(';'));
    EXPECT_FALSE(normalised.contains(";;"));
    EXPECT_TRUE(normalised.startsWith("2203;2203;"));
    EXPECT_EQ(DopasujPrefiksCN(text, "22030000"), 4);
}

TEST(CnCode, KeepsTheDigitsOnly) {
    EXPECT_EQ(NormalizujKodCN(" 2203 00-01a "), "22030001");
    EXPECT_EQ(NormalizujKodCN(""), "");
}

struct MatchCase {
    const char* list;
    const char* code;
    int length;
};
class CnPrefixMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(CnPrefixMatch, IsTheLongestPrefixTheCodeContains) {
    EXPECT_EQ(DopasujPrefiksCN(GetParam().list, GetParam().code), GetParam().length);
}
INSTANTIATE_TEST_SUITE_P(Lists, CnPrefixMatch,
                         testing::Values(MatchCase{"2203;22", "2203 00 01", 4},
                                         // A prefix counts anywhere in the code, not only at its start.
                                         MatchCase{"2203", "8422030000", 4}, MatchCase{"2204;27", "2710", 2},
                                         MatchCase{"", "2203", 0}, MatchCase{"2203", "", 0},
                                         MatchCase{"2203", "abc", 0}, MatchCase{"2203", "2204", 0}));

class ExciseGroupTest : public ExciseTest {};

TEST_F(ExciseGroupTest, NewGroupIsSavedTrimmedWithNullFactorWithoutAnAdditionalUnitAndRegistersNoChange) {
    auto g = group();
    EXPECT_EQ(g->GetWzor(), 0);
    EXPECT_EQ(g->Query.FieldByName("OpcjeWzoru")->GetAsString(), "01N");
    g->SetKod("  PIWO ");
    g->SetNazwa(" Piwo ");
    g->SetAkcJM(" HTL ");
    g->SetIleDodJMWAkcJM(100);  // typed while an additional unit was still there
    g->SetPrefiksyCN("2203, 2204");
    g->SetWzor(1);
    g->SetDodParametr(2);
    const int id = g->Zapisz();
    EXPECT_EQ(row(id), "PIWO|Piwo|HTL||-|02P|2203;2204|-");
    EXPECT_EQ(scalar(QString("select count(*) from GrupaAkcyzowa where Zmiana is not null and GrAkcId = %1").arg(id)),
              "1");
    EXPECT_EQ(scalar("select count(*) from Zmiana"), "0");

    g->Wczytaj(id);
    EXPECT_EQ(g->GetIleDodJMWAkcJM(), 1.0L);  // NULL reads 1
    g->SetDodJM("LTR");
    g->SetIleDodJMWAkcJM(100);
    g->Zapisz();
    EXPECT_EQ(row(id), "PIWO|Piwo|HTL|LTR|100.0000|02P|2203;2204|-");
    EXPECT_EQ(scalar("select count(*) from Zmiana"), "0");
}

TEST_F(ExciseGroupTest, SettersKeepTheOtherHalfOfTheOptions) {
    auto g = group();
    g->Query.FieldByName("OpcjeWzoru")->SetAsString("03K");
    g->SetWzor(1);
    EXPECT_EQ(g->Query.FieldByName("OpcjeWzoru")->GetAsString(), "02K");
    g->Query.FieldByName("OpcjeWzoru")->SetAsString("01N");
    g->SetDodParametr(3);
    EXPECT_EQ(g->Query.FieldByName("OpcjeWzoru")->GetAsString(), "01K");
}

TEST_F(ExciseGroupTest, CodeAndNameAreRequiredAndUnique) {
    const int piwo = save("PIWO", "Piwo");
    save("WINO", "Wino");
    struct Case {
        const char* code;
        const char* name;
        int error;
    } cases[] = {{"   ", "Cydr", 2947}, {"CYDR", "  ", 2949}, {"piwo", "Cydr", 2948}, {"CYDR", "WINO", 2950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto g = group();
        g->SetKod(c.code);
        g->SetNazwa(c.name);
        expectError(c.error, [&] { g->Zapisz(); });
    }
    // Saved again unchanged, a group passes its own checks; another's name is refused.
    auto g = group();
    g->Wczytaj(piwo);
    EXPECT_EQ(g->Zapisz(), piwo);
    g->SetNazwa("Wino");
    expectError(2950, [&] { g->Zapisz(); });
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "2");
}

TEST_F(ExciseGroupTest, PeriodsLoadOnePerDayInDateOrderAndSaveAsTheDataSetHoldsThem) {
    const int id = save("PIWO", "Piwo");
    exec(QString("insert into TabelaAkcyzowa values (%1, '2024-03-01 00:00:00', 9, null, null),"
                 " (%1, '2024-01-10 10:00:00', 5, 1, null), (%1, '2024-01-10 12:00:00', 7, null, null),"
                 " (%1, '1899-12-30 00:00:00', 3, null, null)")
             .arg(id));
    auto g = group();
    g->Wczytaj(id);
    TMDataSet& periods = g->GetTabelaAkcyzowa();
    // Two periods of one day load as one, the first read; the initial period comes first.
    EXPECT_EQ(texts(periods), "30.12.1899=3|10.01.2024=5|01.03.2024=9");

    g->Zapisz();
    // Both stored rows of that day are gone and one whole-day row stands in their place; the others stay.
    EXPECT_EQ(stored(id), "1899-12-30 00:00:00=3.0000/-/-|2024-01-10 00:00:00=5.0000/1.0000/-|"
                          "2024-03-01 00:00:00=9.0000/-/-");

    g->Wczytaj(id);
    TMDataSet& again = g->GetTabelaAkcyzowa();
    again.SetPosition(2);
    again.FieldByName("StawkaAkc")->SetAsExtended(9.5L);
    again.SetPosition(0);
    again.Delete();
    g->Zapisz();
    EXPECT_EQ(stored(id), "2024-01-10 00:00:00=5.0000/1.0000/-|2024-03-01 00:00:00=9.5000/-/-");
}

TEST_F(ExciseGroupTest, AStoredDateWithAFractionOfASecondIsMatchedExactly) {
    const int id = save("PIWO", "Piwo");
    exec(QString("insert into TabelaAkcyzowa values (%1, '2024-01-10 00:00:00.250', 5, null, null)").arg(id));
    auto g = group();
    g->Wczytaj(id);
    EXPECT_EQ(texts(g->GetTabelaAkcyzowa()), "10.01.2024=5");
    g->Zapisz();
    EXPECT_EQ(stored(id), "2024-01-10 00:00:00=5.0000/-/-");
}

TEST_F(ExciseGroupTest, PeriodsNeverAskedForAreLeftAsStored) {
    const int id = save("PIWO", "Piwo");
    exec(QString("insert into TabelaAkcyzowa values (%1, '2024-01-10 10:00:00', 5, null, null)").arg(id));
    auto g = group();
    g->Wczytaj(id);
    g->SetNazwa("Piwo jasne");
    g->Zapisz();
    EXPECT_EQ(stored(id), "2024-01-10 10:00:00=5.0000/-/-");
    EXPECT_EQ(scalar(QString("select Nazwa from GrupaAkcyzowa where GrAkcId = %1").arg(id)), "Piwo jasne");
}

TEST_F(ExciseGroupTest, AFailedPeriodWriteLeavesTheGroupAndItsOldPeriods) {
    const int id = save("PIWO", "Piwo");
    exec(QString("insert into TabelaAkcyzowa values (%1, '2024-01-10 00:00:00', 5, null, null)").arg(id));
    auto g = group();
    g->Wczytaj(id);
    g->SetNazwa("Piwo jasne");
    TMDataSet& periods = g->GetTabelaAkcyzowa();
    periods.First();
    periods.Delete();
    periods.Append();
    periods.FieldByName("OdDaty")->SetAsDateTime(DateTimeFromQDate(QDate(2024, 2, 1)));
    periods.FieldByName("StawkaAkc")->SetAsExtended(1e12L);  // beyond what the column holds
    EXPECT_THROW(g->Zapisz(), EMException);
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(stored(id), "2024-01-10 00:00:00=5.0000/-/-");
    EXPECT_EQ(scalar(QString("select Nazwa from GrupaAkcyzowa where GrAkcId = %1").arg(id)), "Piwo");

    // Inside a caller's transaction the period writer leaves the rollback to the caller.
    db().StartTransakcji();
    EXPECT_THROW(ZapiszTabeleAkcyzowa(periods, &context(), id), EMException);
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(stored(id), "2024-01-10 00:00:00=5.0000/-/-");
}

TEST_F(ExciseGroupTest, ANewGroupWritesItsPeriodsUnderItsNewId) {
    auto g = group();
    g->SetKod("OLEJ");
    g->SetNazwa("Olej opałowy");
    TMDataSet& periods = g->GetTabelaAkcyzowa();
    EXPECT_EQ(periods.GetCount(), 0);
    periods.Append();
    periods.FieldByName("OdDaty")->SetAsDateTime(0);
    periods.FieldByName("StawkaAkc")->SetAsExtended(2);
    const int id = g->Zapisz();
    EXPECT_EQ(stored(id), "1899-12-30 00:00:00=2.0000/-/-");
    EXPECT_EQ(scalar("select count(*) from Zmiana"), "0");
}

TEST_F(ExciseGroupTest, DeleteRemovesTheGroupWithItsPeriodsUnlessGoodsOrDocumentsUseIt) {
    const int free = save("PIWO", "Piwo");
    const int goods = save("WINO", "Wino");
    const int lines = save("CYDR", "Cydr");
    exec(QString("insert into TabelaAkcyzowa values (%1, '2024-01-10', 5, null, null), (%2, '2024-01-10', 5, null, "
                 "null)")
             .arg(free)
             .arg(goods));
    exec(QString("insert into TowAkcyza (TowId, Kolejnosc, GrAkcId) values (7, 1, %1)").arg(goods));
    exec(QString("insert into PozAkcyza (DokId, GrAkcId) values (3, %1)").arg(lines));

    UsunGrupeAkcyzowa(&context(), free);
    expectError(2952, [&] { UsunGrupeAkcyzowa(&context(), goods); });
    expectError(2952, [&] { UsunGrupeAkcyzowa(&context(), lines); });
    EXPECT_EQ(scalar("select string_agg(Kod::text, ',' order by GrAkcId) from GrupaAkcyzowa"), "WINO,CYDR");
    EXPECT_EQ(scalar("select string_agg(GrAkcId::text, ',') from TabelaAkcyzowa"), QString::number(goods));
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(scalar("select count(*) from Zmiana"), "0");
}

TEST_F(ExciseGroupTest, AnImposedGroupIsLockedAtAShopUnlessTheDatabaseModeIs6) {
    const int imposed = save("PIWO", "Piwo");
    const int used = save("WINO", "Wino");
    exec(QString("update GrupaAkcyzowa set CentrGrAkcId = 100 + GrAkcId"));
    exec(QString("insert into TowAkcyza (TowId, Kolejnosc, GrAkcId) values (7, 1, %1)").arg(used));

    shop(2);
    // A group in use is refused as such before the lock is looked at.
    expectError(2952, [&] { UsunGrupeAkcyzowa(&context(), used); });
    expectError(2951, [&] { UsunGrupeAkcyzowa(&context(), imposed); });
    auto g = group();
    g->Wczytaj(imposed);
    EXPECT_TRUE(g->CzyZCentrali());
    g->SetNazwa("Piwo jasne");
    expectError(2951, [&] { g->Zapisz(); });

    db().SetTrybBazy(6);
    EXPECT_EQ(g->Zapisz(), imposed);
    EXPECT_EQ(scalar(QString("select Nazwa from GrupaAkcyzowa where GrAkcId = %1").arg(imposed)), "Piwo jasne");
    UsunGrupeAkcyzowa(&context(), imposed);
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "1");
}

TEST_F(ExciseGroupTest, AnImposedGroupCanBeChangedAndDeletedOutsideAShop) {
    const int imposed = save("PIWO", "Piwo");
    exec("update GrupaAkcyzowa set CentrGrAkcId = 5");
    context().UstawRoleSieci(true, 3, false, false);  // a head office
    auto g = group();
    g->Wczytaj(imposed);
    g->SetKod("PIWO2");
    g->Zapisz();
    UsunGrupeAkcyzowa(&context(), imposed);
    EXPECT_EQ(scalar("select count(*) from GrupaAkcyzowa"), "0");
}

TEST_F(ExciseGroupTest, CopyingAGroupIsRefused) {
    const int id = save("PIWO", "Piwo");
    auto g = group();
    expectError(2032, [&] { g->Kopiuj(1, id, false); });
}

}  // namespace
