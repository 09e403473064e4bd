// library/common/tests/head_office_control_test.cpp
#include "library/common/helpers/head_office_control.h"

#include "library/common/tests/database_context.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

namespace {

class HeadOfficeControl : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        context_ = std::make_unique<DatabaseContext>(db());
        control_ = std::make_unique<TORXKontrolaCentralna>(*context_, [this] { return active_; });
    }
    void store(const char* name, const char* value) {
        exec(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('KontrolaCentralna', '%1', '%2')")
                 .arg(QLatin1String(name), QLatin1String(value)));
    }

    bool active_ = true;
    std::unique_ptr<DatabaseContext> context_;
    std::unique_ptr<TORXKontrolaCentralna> control_;
};

TEST_F(HeadOfficeControl, ReadsTheStoredSettingsWhenInForce) {
    store("ZarzTowK", "5");
    store("ZarzDostK", "0");
    store("ZarzUzytK", "1");
    store("IlDniTowarK", "-3");
    store("IlDniDostK", "14");
    store("OstZmiana", " 20240305143005 ");
    control_->Wczytaj();
    EXPECT_TRUE(control_->ZarzTowK);
    EXPECT_FALSE(control_->ZarzDostK);
    EXPECT_TRUE(control_->ZarzUzytK);
    EXPECT_FALSE(control_->ZarzOdbK);
    EXPECT_EQ(control_->IlDniTowarK, 0);
    EXPECT_EQ(control_->IlDniDostK, 14);
    EXPECT_EQ(TdtTools::ToString(control_->OstZmiana, TdtTools::kFormCompact), QStringLiteral("20240305143005"));
}

TEST_F(HeadOfficeControl, ValuesThatDoNotReadFallBackToZero) {
    store("ZarzTowK", "tak");
    store("IlDniTowarK", "dużo");
    store("OstZmiana", "wczoraj");
    control_->Wczytaj();
    EXPECT_FALSE(control_->ZarzTowK);
    EXPECT_EQ(control_->IlDniTowarK, 0);
    EXPECT_EQ(control_->OstZmiana, 0);
}

TEST_F(HeadOfficeControl, NotInForceClearsWithoutReading) {
    store("ZarzTowK", "1");
    control_->Wczytaj();
    ASSERT_TRUE(control_->ZarzTowK);
    active_ = false;
    db().Odlacz();  // a read would fail now
    control_->Wczytaj();
    EXPECT_FALSE(control_->ZarzTowK);
}

TEST_F(HeadOfficeControl, AFailedReadKeepsTheEarlierSettings) {
    store("ZarzTowK", "1");
    control_->Wczytaj();
    db().Odlacz();
    EXPECT_ANY_THROW(control_->Wczytaj());
    EXPECT_TRUE(control_->ZarzTowK);
}

TEST(HeadOfficeMarks, StatusMarkReadsLettersInEitherCase) {
    struct Case { const char* text; int status; bool central; bool verified; bool mainCode; };
    const Case cases[] = {
        {"", 0, false, false, false},
        {"O", 1, false, false, false},
        {"z;;c", -1, true, false, false},
        {"D;20000101;L;t;C", 0, false, true, true},
    };
    for (const Case& c : cases) {
        int status = 9;
        TDateTime date = 9;
        bool central = true, verified = true, mainCode = true;
        RozbierzZnacznikKontroliCentralnej(QString::fromUtf8(c.text), status, date, central, verified, mainCode);
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(central, c.central) << c.text;
        EXPECT_EQ(verified, c.verified) << c.text;
        EXPECT_EQ(mainCode, c.mainCode) << c.text;
    }
}

TEST(HeadOfficeMarks, StatusMarkWritesTheDayAndLetters) {
    TDateTime day = 0;
    ASSERT_TRUE(TryEncodeDateTime(2000, 1, 1, 15, 30, 0, 0, day));
    EXPECT_EQ(FormatujZnacznikKontroliCentralnej(0, false, false, day, true), QStringLiteral("D;20000101;L;N;C"));
    EXPECT_TRUE(FormatujZnacznikKontroliCentralnej(7, true, true, day, false).startsWith(QStringLiteral("O;")));
    EXPECT_TRUE(FormatujZnacznikKontroliCentralnej(-2, true, true, day, false).startsWith(QStringLiteral("Z;")));
    int status = 0;
    TDateTime read = 0;
    bool central = false, verified = false, mainCode = false;
    RozbierzZnacznikKontroliCentralnej(QStringLiteral("D;20000101;L;N;C"), status, read, central, verified, mainCode);
    EXPECT_EQ(read, TdtTools::Date(day));
}

TEST(HeadOfficeMarks, PriceMarkReadsBackWhatWasWritten) {
    const QString mark = FormatujZnacznikCenKontroliCentralnej(3, true, false, 10.5L, 0.1L, 0.3L, 0.2L);
    EXPECT_EQ(mark, QStringLiteral("3;10.5000;10.00;30.00;T;20.00;N"));
    int kind = 0;
    long double price = 0, low = 0, high = 0, margin = 0;
    bool first = false, second = true;
    RozbierzZnacznikCenKontroliCentralnej(mark, kind, price, low, high, first, margin, second);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(price, 10.5L);
    EXPECT_NEAR(static_cast<double>(low), 0.1, 1e-12);
    EXPECT_NEAR(static_cast<double>(high), 0.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(margin), 0.2, 1e-12);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(HeadOfficeMarks, PriceMarkDefaultsForOtherKindsAndBadNumbers) {
    int kind = 0;
    long double price = 1, low = 1, high = 1, margin = 1;
    bool first = true, second = true;
    RozbierzZnacznikCenKontroliCentralnej(QStringLiteral("4;x;12.50"), kind, price, low, high, first, margin, second);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(price, 0);
    EXPECT_EQ(low, 0.125L);
    EXPECT_EQ(high, 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

}  // namespace
