// library/common/tests/head_office_instructions_test.cpp
#include "library/common/helpers/head_office_instructions.h"

#include "library/common/tests/database_context.h"
#include "platform/database/connection.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

namespace {

class HeadOfficeInstructions : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        context_ = std::make_unique<DatabaseContext>(db());
    }
    void store(const char* name, const char* value) {
        exec(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('PoleceniaZCentrali', "
                            "'%1', '%2')")
                 .arg(QLatin1String(name), QString::fromUtf8(value)));
    }
    TORXPoleceniaCentraliDlaSklepu load() {
        TORXPoleceniaCentraliDlaSklepu instructions(*context_);
        instructions.Wczytaj();
        return instructions;
    }

    std::unique_ptr<DatabaseContext> context_;
};

TEST_F(HeadOfficeInstructions, AnEmptyGroupGivesTheDefaults) {
    // A row of another group must not be taken for an instruction.
    exec(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Inna', 'EksportPelny', '0')"));
    const TORXPoleceniaCentraliDlaSklepu i = load();
    EXPECT_TRUE(i.EksportPelny);
    EXPECT_TRUE(i.BlokadaWzorcowPrzesuniec);
    EXPECT_TRUE(i.NarzucacSklepomStraty);
    EXPECT_TRUE(i.ReplikacjaSzablonowMenu);
    EXPECT_TRUE(i.WolnoDodawacKodyEAN);
    EXPECT_TRUE(i.NarzucacSklepomKontroleStatusuDoZam);
    EXPECT_FALSE(i.ReplikacjaSzyfrowana);
    EXPECT_FALSE(i.NarzucacFlagiKrajow);
    EXPECT_EQ(i.ReplikacjaParagonow, 0);
    EXPECT_EQ(i.MarginesProcBlokCenyZak, 0);
    EXPECT_EQ(i.OstatniImportZCentrali, 0);
    EXPECT_TRUE(i.SpecjalneBlokadyWSklepie.isEmpty());
}

struct ClampCase {
    const char* key;
    const char* stored;
    int TORXPoleceniaCentraliDlaSklepu::*field;
    int expected;
};

TEST_F(HeadOfficeInstructions, NumbersAreHeldWithinTheirRanges) {
    using P = TORXPoleceniaCentraliDlaSklepu;
    const ClampCase cases[] = {
        {"ReplikacjaParagonow", "3", &P::ReplikacjaParagonow, 0},
        {"ReplikacjaParagonow", "2", &P::ReplikacjaParagonow, 2},
        {"ReplikacjaParagonow", "-1", &P::ReplikacjaParagonow, 0},
        {"JakaBlokadaMarzy", "5", &P::JakaBlokadaMarzy, 1},
        {"JakaBlokadaMarzy", "-1", &P::JakaBlokadaMarzy, 0},
        {"NarzucacWymuszanieZmianyHaslaUz", "20000", &P::NarzucacWymuszanieZmianyHaslaUz, 9999},
        {"NarzucacWymuszanieZmianyHaslaUz", "30", &P::NarzucacWymuszanieZmianyHaslaUz, 30},
        {"NarzucacSklepomUzycieZapasuZAsort", "3", &P::NarzucacSklepomUzycieZapasuZAsort, 0},
        {"NarzucacSklepomUzycieZapasuZAsort", "2", &P::NarzucacSklepomUzycieZapasuZAsort, 2},
        {"NarzucacSklepomCzasAlarmuReplikacji", "-10", &P::NarzucacSklepomCzasAlarmuReplikacji, 0},
        {"NarzucacSklepomCzasAlarmuReplikacji", "45", &P::NarzucacSklepomCzasAlarmuReplikacji, 45},
        {"StaleTekstyDokParamZCentrali", "-12", &P::StaleTekstyDokParamZCentrali, -12},
        {"NarzucacSklepomCzasAlarmuReplikacji", "99999999999", &P::NarzucacSklepomCzasAlarmuReplikacji, 2147483647},
    };
    for (const ClampCase& c : cases) {
        exec(QStringLiteral("delete from Konfig"));
        store(c.key, c.stored);
        EXPECT_EQ(load().*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(HeadOfficeInstructions, StoredValuesReplaceTheDefaults) {
    store("EksportPelny", "0");
    store("ReplikacjaSzyfrowana", " 7 ");
    store("SpecjalneBlokadyWSklepie", "  AB;CD  ");
    store("MarginesProcBlokCenyZak", "12.5");
    store("MarginesPLNBlokCenyZak", "0,75");
    store("OstatniEksportZeSklepu", "20240305143005");
    const TORXPoleceniaCentraliDlaSklepu i = load();
    EXPECT_FALSE(i.EksportPelny);
    EXPECT_TRUE(i.ReplikacjaSzyfrowana);
    EXPECT_EQ(i.SpecjalneBlokadyWSklepie, QStringLiteral("AB;CD"));
    EXPECT_EQ(i.MarginesProcBlokCenyZak, 12.5L);
    EXPECT_EQ(i.MarginesPLNBlokCenyZak, 0.75L);
    EXPECT_EQ(TdtTools::ToString(i.OstatniEksportZeSklepu, TdtTools::kFormCompact), QStringLiteral("20240305143005"));
}

TEST_F(HeadOfficeInstructions, AValueThatDoesNotReadGivesTheKeysDefault) {
    store("EksportPelny", "tak");
    store("ReplikacjaSzyfrowana", "1x");
    store("JakaBlokadaMarzy", "dużo");
    store("MarginesProcBlokCenyZak", "pięć");
    store("OstatniImportZCentrali", "wczoraj");
    const TORXPoleceniaCentraliDlaSklepu i = load();
    EXPECT_TRUE(i.EksportPelny);
    EXPECT_FALSE(i.ReplikacjaSzyfrowana);
    EXPECT_EQ(i.JakaBlokadaMarzy, 0);
    EXPECT_EQ(i.MarginesProcBlokCenyZak, 0);
    EXPECT_EQ(i.OstatniImportZCentrali, 0);
}

TEST_F(HeadOfficeInstructions, ASecondLoadReplacesTheFirstAndAFailurePassesOn) {
    TORXPoleceniaCentraliDlaSklepu i(*context_);
    store("EksportPelny", "0");
    store("NarzucacFlagiKrajow", "1");
    i.Wczytaj();
    ASSERT_FALSE(i.EksportPelny);
    exec(QStringLiteral("delete from Konfig"));
    i.Wczytaj();
    EXPECT_TRUE(i.EksportPelny);
    EXPECT_FALSE(i.NarzucacFlagiKrajow);
    db().Odlacz();
    EXPECT_ANY_THROW(i.Wczytaj());
}

TEST(HeadOfficePrices, GoodsAreFoundThroughTheIndex) {
    TORXCenySklepuCentraliNaModemach prices;
    auto* rows = static_cast<TMDataSet*>(prices.Ceny.get());
    rows->SetResult({{QStringLiteral("TowId"), TMFieldType::ftInteger}},
                    {{QStringLiteral("7")}, {QStringLiteral("9")}, {QStringLiteral("4")}});
    prices.IndeksTowarow.Add(7, 0);
    prices.IndeksTowarow.Add(9, 1);
    prices.IndeksTowarow.Add(4, 2);
    prices.IndeksTowarow.Add(5, 8);  // an index entry beyond the rows
    EXPECT_TRUE(prices.ZnajdzTowar(4));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("TowId"))->GetAsInteger(), 4);
    EXPECT_TRUE(prices.ZnajdzTowar(9));
    EXPECT_EQ(rows->GetPosition(), 1);
    EXPECT_FALSE(prices.ZnajdzTowar(3));
    EXPECT_FALSE(prices.ZnajdzTowar(5));
    EXPECT_EQ(AktualneCenySklepuCentraliNaModemach, nullptr);
}

}  // namespace
