// library/parameters/tests/discount_tolerance_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "platform/foundation/number_tools.h"

namespace {

constexpr int kRabatNaKasach = 27;           // DomyslnyRabatNaKasach
constexpr int kWidelkiCenSp = 72;            // WidelkiCenSpWKarcie
constexpr int kWidelkiCenyZak = 107;         // ZakupyWidelkiCenyZak
constexpr int kMarginesBlokCenyZak = 468;    // MarginesProcBlokCenyZak

class DiscountAndTolerance : public ModuleWithoutDatabase {
protected:
    TMCfgParam& item(int number, const char* stored) {
        TMCfgParam& p = *module().PobierzParametr(number, true);
        p.SetValue(QString::fromUtf8(stored));
        return p;
    }
    // The stored fraction as read back, at 4 places.
    static long double fraction(TMCfgParam& p) { return TxfTools::Round(p.GetAsExtended(), 4); }
};

// --- reading and showing ---------------------------------------------------------------------------------------

struct ShownCase {
    int item;
    const char* stored;
    const char* list;    // the grid's list
    const char* editor;  // the in-place editor
};

class ShownPercentage : public DiscountAndTolerance, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShownPercentage, ReadsTheFractionClampedAsAPercentage) {
    const ShownCase& c = GetParam();
    TMCfgParam& p = item(c.item, c.stored);
    EXPECT_EQ(Shown(p, true), QString::fromUtf8(c.list)) << c.stored;
    EXPECT_EQ(Shown(p, false), QString::fromUtf8(c.editor)) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownPercentage,
    testing::Values(ShownCase{kRabatNaKasach, "0.25", "25 %", "25"},
                    ShownCase{kRabatNaKasach, "0.05004", "5 %", "5"},
                    ShownCase{kRabatNaKasach, "0.123456", "12,35 %", "12,35"},
                    ShownCase{kRabatNaKasach, "1.5", "99,99 %", "99,99"},    // above a discount's range
                    ShownCase{kRabatNaKasach, "-0.1", "0 %", "0"},           // no surcharge
                    ShownCase{kRabatNaKasach, "abc", "0 %", "0"},
                    ShownCase{kWidelkiCenSp, "0.1", "10 %", "10"},
                    ShownCase{kWidelkiCenSp, "2", "100 %", "100"},          // at most 100 %
                    ShownCase{kWidelkiCenSp, "0", "<bez limitu>", "<bez limitu>"},
                    ShownCase{kWidelkiCenyZak, "0", "<alarm wyłączony>", "<alarm wyłączony>"},
                    ShownCase{kWidelkiCenyZak, "-3", "<alarm wyłączony>", "<alarm wyłączony>"},
                    ShownCase{kWidelkiCenyZak, "abc", "<alarm wyłączony>", "<alarm wyłączony>"},
                    ShownCase{kMarginesBlokCenyZak, "0", "0 %", "0"},
                    ShownCase{kMarginesBlokCenyZak, "0.075", "7,5 %", "7,5"}));

TEST_F(DiscountAndTolerance, TypedReadsGoThroughTheModifier) {
    TMCfgParam& discount = item(kRabatNaKasach, "0.123456");
    EXPECT_EQ(fraction(discount), 0.1235L);
    TMCfgParam& tolerance = item(kWidelkiCenSp, "2");
    EXPECT_EQ(tolerance.GetAsInteger(), 1);
    EXPECT_EQ(fraction(tolerance), 1.0L);
    EXPECT_EQ(tolerance.GetAsDateTime(), 0.0);
    EXPECT_EQ(tolerance.GetAsString(), QStringLiteral("100 %"));
    tolerance.SetValue(QStringLiteral("0.5"));
    EXPECT_EQ(tolerance.GetAsInteger(), 0);
}

// --- typing ----------------------------------------------------------------------------------------------------

struct TypedCase {
    int item;
    const char* typed;
    long double stored;  // -1: refused with 2402, the value stays
};

class TypedPercentage : public DiscountAndTolerance, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedPercentage, StoresTheFractionOrRefusesWith2402) {
    const TypedCase& c = GetParam();
    TMCfgParam& p = item(c.item, "0.07");
    if (c.stored >= 0) {
        p.OnSetText(p, QString::fromUtf8(c.typed), -1);
        EXPECT_EQ(fraction(p), c.stored) << c.typed;
        return;
    }
    try {
        p.OnSetText(p, QString::fromUtf8(c.typed), -1);
        ADD_FAILURE() << "accepted " << c.typed;
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2402) << c.typed;
        EXPECT_FALSE(e.GetTekstDodatkowy().isEmpty()) << "the allowed range is named";
    }
    EXPECT_EQ(p.GetValue(), QStringLiteral("0.07")) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedPercentage,
                         testing::Values(TypedCase{kRabatNaKasach, " 12,5 ", 0.125L},
                                         TypedCase{kRabatNaKasach, "   ", 0},
                                         TypedCase{kRabatNaKasach, "", 0},
                                         TypedCase{kRabatNaKasach, "abc", -1},
                                         TypedCase{kRabatNaKasach, "100", -1},
                                         TypedCase{kRabatNaKasach, "-5", -1},
                                         TypedCase{kWidelkiCenSp, " 15 ", 0.15L},
                                         TypedCase{kWidelkiCenSp, "100", 1},
                                         TypedCase{kWidelkiCenSp, "101", -1},
                                         TypedCase{kWidelkiCenyZak, "abc", -1},
                                         TypedCase{kWidelkiCenyZak, "-1", -1}));

// --- the arrows ------------------------------------------------------------------------------------------------

struct ArrowCase {
    int item;
    const char* stored;
    unsigned char button;  // 0 up, 1 down
    long double result;
};

class ArrowStep : public DiscountAndTolerance, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowStep, MovesOnePercentagePointWithinTheRange) {
    const ArrowCase& c = GetParam();
    TMCfgParam& p = item(c.item, c.stored);
    p.OnBtnClick(p, c.button);
    EXPECT_EQ(fraction(p), c.result) << c.stored << " button " << int(c.button);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowStep,
                         testing::Values(ArrowCase{kRabatNaKasach, "0", 1, 0},
                                         ArrowCase{kRabatNaKasach, "0.05004", 1, 0.04L},
                                         ArrowCase{kRabatNaKasach, "0.25", 0, 0.26L},
                                         ArrowCase{kRabatNaKasach, "0.9999", 0, 0.9999L},
                                         ArrowCase{kRabatNaKasach, "abc", 0, 0.01L},
                                         ArrowCase{kWidelkiCenSp, "1", 0, 1},
                                         ArrowCase{kWidelkiCenSp, "0", 1, 0},
                                         ArrowCase{kWidelkiCenyZak, "0.1", 0, 0.11L},
                                         ArrowCase{kMarginesBlokCenyZak, "0.005", 1, 0}));

}  // namespace
