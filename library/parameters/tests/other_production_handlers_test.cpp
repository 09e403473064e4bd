// library/parameters/tests/other_production_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include <QColor>
#include <QDate>

namespace {

class OtherHandlers : public ModuleWithoutDatabase {
protected:
    TMCfgParam& parameter(int number) { return *module().PobierzParametr(number, true); }
};

TEST_F(OtherHandlers, ComplaintPhotoSizeIsHeldWithinLimits) {
    TMCfgParam& size = parameter(587);
    for (const auto& [stored, reads] : {std::pair{"-5", 0}, std::pair{"10000", 9999}, std::pair{"x", 0}}) {
        size.SetValue(QLatin1String(stored));
        EXPECT_EQ(size.GetAsInteger(), reads) << stored;
    }
    size.OnSetText(size, QStringLiteral("12000"), -1);
    EXPECT_EQ(size.GetValue(), QStringLiteral("9999"));
    EXPECT_EQ(Shown(size, true), QStringLiteral("9999 kB"));
    EXPECT_EQ(Shown(size, false), QStringLiteral("9999"));
    TMCfgParam& days = parameter(590);
    days.SetValue(QStringLiteral("100000"));
    EXPECT_EQ(days.GetAsInteger(), 100000);
    days.SetValue(QStringLiteral("-1"));
    EXPECT_EQ(days.GetAsInteger(), 0);
}

TEST_F(OtherHandlers, SodrelAddressIsTrimmedAndCut) {
    TMCfgParam& url = parameter(613);
    url.OnSetText(url, QStringLiteral("  ") + QString(300, QLatin1Char('x')), -1);
    EXPECT_EQ(url.GetValue(), QString(255, QLatin1Char('x')));
    url.OnSetText(url, QStringLiteral("  http://raporty  "), -1);
    EXPECT_EQ(url.GetValue(), QStringLiteral("http://raporty"));
}

TEST_F(OtherHandlers, CardExpiryDefaultsToTheYear2050) {
    TMCfgParam& expiry = parameter(619);
    expiry.SetValue(QString());
    EXPECT_EQ(expiry.GetAsDateTime(), DateTimeFromQDate(QDate(2050, 1, 1)));
    EXPECT_EQ(Shown(expiry, true), QStringLiteral("01.01.2050 sobota"));
    EXPECT_EQ(Shown(expiry, false), QStringLiteral("01.01.2050"));
    expiry.OnSetDateTime(expiry, DateTimeFromQDate(QDate(2027, 12, 31)) + 0.3);
    EXPECT_EQ(expiry.GetValue(), QStringLiteral("20271231"));
}

TEST_F(OtherHandlers, HighlightColourStartsWhiteAndCancelStoresTheStart) {
    TMCfgParam& colour = parameter(626);
    colour.SetAsInteger(-1);
    EXPECT_EQ(Shown(colour, true), QStringLiteral("Brak koloru - białe tło"));
    QColor opened;
    module().CdKolory = [&](QColor& c) {
        opened = c;
        return false;
    };
    colour.OnBtnClick(colour, 0);
    EXPECT_EQ(opened, QColor(Qt::white));
    EXPECT_EQ(colour.GetValue(), QStringLiteral("16777215"));
    module().CdKolory = [](QColor& c) {
        c = QColor(0x10, 0x20, 0x30);
        return true;
    };
    colour.OnBtnClick(colour, 0);
    EXPECT_EQ(colour.GetAsInteger(), 0x302010);  // blue, green, red from the high byte
    EXPECT_EQ(Shown(colour, true), QStringLiteral("Kolorowanie włączone"));
}

struct SeparatorCase {
    const char* stored;
    const char* reads;
};

class JpkSeparator : public ModuleWithoutDatabase, public testing::WithParamInterface<SeparatorCase> {};

TEST_P(JpkSeparator, IsFramedByBars) {
    TMCfgParam& separator = *module().PobierzParametr(683, true);
    separator.SetValue(QLatin1String(GetParam().stored));
    EXPECT_EQ(separator.GetAsString(), QLatin1String(GetParam().reads));
}

INSTANTIATE_TEST_SUITE_P(Texts, JpkSeparator,
                         testing::Values(SeparatorCase{"|/|", "/"}, SeparatorCase{"|", "|"}, SeparatorCase{"||", ""},
                                         SeparatorCase{"", ""}, SeparatorCase{"|-|", "-"}));

TEST_F(OtherHandlers, JpkSeparatorKeepsASpace) {
    TMCfgParam& separator = parameter(683);
    separator.SetAsString(QStringLiteral(" "));
    EXPECT_EQ(separator.GetValue(), QStringLiteral("| |"));
    separator.SetAsString(QStringLiteral("/"));
    EXPECT_EQ(separator.GetValue(), QStringLiteral("|/|"));
}

TEST_F(OtherHandlers, CollectorEdiTypeWithoutDriversOffersNothing) {
    TMCfgParam& type = parameter(584);
    type.SetDropList({QStringLiteral("stary")});
    type.OnPrepareDropList(type);
    EXPECT_TRUE(type.GetDropList().isEmpty());
    type.OnSetText(type, QStringLiteral("  Orxeon EDI "), -1);
    EXPECT_EQ(type.GetValue(), QStringLiteral("Orxeon EDI"));
    EXPECT_EQ(Shown(type, true), QStringLiteral("Orxeon EDI"));
}

}  // namespace
