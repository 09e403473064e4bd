// library/parameters/tests/shared_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "library/parameters/catalogue/catalogue_handlers.h"

namespace {

// --- the standard drop list --------------------------------------------------------------------------------------

struct DropCase {
    const char* stored;
    int listSize;
    int shownIndex;  // -1: empty text
};

class StandardDropList : public ModuleWithoutDatabase, public testing::WithParamInterface<DropCase> {
protected:
    // A catalogue item with the standard pair; its list replaced by `size` texts.
    TMCfgParam& Item(int size) {
        for (const TCatalogueItem& entry : CatalogueItems()) {
            if (entry.handlers != kStandardListHandlers) continue;
            TMCfgParam& item = *module().PobierzParametr(entry.number, true);
            QStringList list;
            for (int i = 0; i < size; ++i) list << QStringLiteral("poz%1").arg(i);
            item.SetDropList(list);
            return item;
        }
        throw std::logic_error("no standard drop list");
    }
};

TEST_P(StandardDropList, ShowsTheEntryHeldToTheList) {
    const DropCase& c = GetParam();
    TMCfgParam& item = Item(c.listSize);
    item.SetValue(QLatin1String(c.stored));
    EXPECT_EQ(Shown(item, true), c.shownIndex < 0 ? QString() : QStringLiteral("poz%1").arg(c.shownIndex));
}

INSTANTIATE_TEST_SUITE_P(Positions, StandardDropList,
                         testing::Values(DropCase{"7", 3, 2}, DropCase{"-1", 3, 0}, DropCase{"1", 3, 1},
                                         DropCase{"x", 3, 0}, DropCase{"2", 0, -1}));

TEST_F(StandardDropList, ChoiceOutsideTheListStoresNothing) {
    TMCfgParam& item = Item(3);
    item.SetValue(QStringLiteral("1"));
    for (int index : {3, -1, 99}) {
        item.OnSetText(item, QStringLiteral("poz0"), index);
        EXPECT_EQ(item.GetValue(), QStringLiteral("1")) << index;
    }
    item.OnSetText(item, QString(), 2);
    EXPECT_EQ(item.GetValue(), QStringLiteral("2"));
}

// --- counters and integers ---------------------------------------------------------------------------------------

using SharedHandlers = ModuleWithoutDatabase;

TEST_F(SharedHandlers, UpDownCountsFromTheStoredNumberOrZero) {
    module().UstawRoleSieci(false, 20, false, false);
    TMCfgParam& shop = *module().PobierzParametr(389, true);  // NrSklepu, 0..20 in a network of 20 shops
    shop.SetValue(QStringLiteral("abc"));
    shop.OnBtnClick(shop, 0);
    EXPECT_EQ(shop.GetValue(), QStringLiteral("1"));
    shop.OnBtnClick(shop, 1);
    shop.OnBtnClick(shop, 1);
    EXPECT_EQ(shop.GetValue(), QStringLiteral("0"));
    shop.OnSetText(shop, QStringLiteral(" 12 "), -1);
    EXPECT_EQ(shop.GetValue(), QStringLiteral("12"));
    shop.OnSetText(shop, QStringLiteral("dwanaście"), -1);
    EXPECT_EQ(shop.GetValue(), QStringLiteral("12"));
    shop.OnSetText(shop, QStringLiteral("25"), -1);
    EXPECT_EQ(shop.GetValue(), QStringLiteral("20"));
}

TEST_F(SharedHandlers, UpDownNormalisesThroughTheItemsDecoder) {
    TMCfgParam& prefix = *module().PobierzParametr(12, true);  // PrefixKoduWlasnego, 200..209
    prefix.SetValue(QStringLiteral("209"));
    prefix.OnBtnClick(prefix, 0);
    EXPECT_EQ(prefix.GetValue(), QStringLiteral("209"));
    prefix.SetValue(QStringLiteral("200"));
    prefix.OnBtnClick(prefix, 1);
    EXPECT_EQ(prefix.GetValue(), QStringLiteral("200"));
    prefix.OnSetText(prefix, QStringLiteral("150"), -1);
    EXPECT_EQ(prefix.GetValue(), QStringLiteral("200"));
}

TEST_F(SharedHandlers, IntegerTextEmptyIsZero) {
    TMCfgParam& days = *module().PobierzParametr(437, true);  // KonsolaZamRapSprzedIloscDni
    days.SetValue(QStringLiteral("15"));
    EXPECT_EQ(Shown(days, true), QStringLiteral("15"));
    EXPECT_EQ(Shown(days, false), QStringLiteral("15"));
    days.OnSetText(days, QStringLiteral("x"), -1);
    EXPECT_EQ(days.GetValue(), QStringLiteral("15"));
    days.OnSetText(days, QStringLiteral("  "), -1);
    EXPECT_EQ(days.GetValue(), QStringLiteral("0"));
}

// --- decoders with ranges ----------------------------------------------------------------------------------------

struct RangeCase {
    int number;
    const char* stored;
    int reads;
};

class RangeDecoders : public ModuleWithoutDatabase, public testing::WithParamInterface<RangeCase> {};

TEST_P(RangeDecoders, ClampNeverRefuse) {
    const RangeCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QLatin1String(c.stored));
    EXPECT_EQ(item.GetAsInteger(), c.reads);
    EXPECT_EQ(item.GetValue(), QLatin1String(c.stored));  // reading changes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Items, RangeDecoders,
    testing::Values(RangeCase{12, "215", 209}, RangeCase{12, "150", 200}, RangeCase{12, "x", 200},  // prefix
                    RangeCase{6, "25", 20}, RangeCase{6, "0", 1},  // code length
                    RangeCase{7, "x", 1}, RangeCase{13, "0", 1}, RangeCase{13, "12345678", 9999999},  // first own code
                    RangeCase{545, "20000", 9999}, RangeCase{545, "x", 0}, RangeCase{545, "-3", 0},  // days
                    RangeCase{717, "0", 1}, RangeCase{717, "1000", 999}, RangeCase{717, "x", 1},
                    RangeCase{717, "500", 500},                                          // 1..999
                    RangeCase{469, "-5", 0}, RangeCase{469, "12", 12}));                 // amount

TEST_F(SharedHandlers, DayCountDecoderFillsEveryOutput) {
    TMCfgParam& days = *module().PobierzParametr(545, true);
    days.SetValue(QStringLiteral(" 12 "));
    EXPECT_EQ(days.GetAsString(), QStringLiteral("12"));
    EXPECT_EQ(days.GetAsExtended(), 12.0L);
    EXPECT_EQ(days.GetAsDateTime(), 12.0);
    days.SetAsInteger(123456);
    EXPECT_EQ(days.GetValue(), QStringLiteral("9999"));
    days.SetAsString(QStringLiteral("abc"));
    EXPECT_EQ(days.GetValue(), QStringLiteral("0"));
}

// --- unit words --------------------------------------------------------------------------------------------------

struct WordCase {
    int number;
    const char* stored;
    const char* display;
};

class UnitWords : public ModuleWithoutDatabase, public testing::WithParamInterface<WordCase> {};

TEST_P(UnitWords, FollowTheNumberOnlyInTheList) {
    const WordCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    if (c.number == 7) module().PobierzParametr(6, true)->SetValue(QStringLiteral("1"));
    item.SetValue(QLatin1String(c.stored));
    EXPECT_EQ(Shown(item, true), QString::fromUtf8(c.display));
    EXPECT_EQ(Shown(item, false), QLatin1String(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Items, UnitWords,
                         testing::Values(WordCase{545, "1", "1 dzień"}, WordCase{545, "2", "2 dni"},
                                         WordCase{545, "5", "5 dni"}, WordCase{7, "1", "1 znak"},
                                         WordCase{7, "4", "4 znaki"}, WordCase{7, "5", "5 znaków"},
                                         WordCase{7, "12", "12 znaków"}, WordCase{7, "2", "2 znaki"}));

// --- the code-length pair ----------------------------------------------------------------------------------------

struct LengthCase {
    const char* min;
    const char* max;
    int changed;  // 6 or 7
    const char* typed;
    const char* minAfter;
    const char* maxAfter;
};

class CodeLengthPair : public ModuleWithoutDatabase, public testing::WithParamInterface<LengthCase> {};

TEST_P(CodeLengthPair, RefusesAMinimumAboveTheMaximum) {
    const LengthCase& c = GetParam();
    TMCfgParam& min = *module().PobierzParametr(6, true);
    TMCfgParam& max = *module().PobierzParametr(7, true);
    min.SetValue(QLatin1String(c.min));
    max.SetValue(QLatin1String(c.max));
    TMCfgParam& changed = c.changed == 6 ? min : max;
    changed.OnSetText(changed, QLatin1String(c.typed), -1);
    EXPECT_EQ(min.GetValue(), QLatin1String(c.minAfter));
    EXPECT_EQ(max.GetValue(), QLatin1String(c.maxAfter));
}

INSTANTIATE_TEST_SUITE_P(Pairs, CodeLengthPair,
                         testing::Values(LengthCase{"8", "13", 6, "14", "8", "13"},   // 14 above 13: refused
                                         LengthCase{"8", "13", 6, "13", "13", "13"},  // equal: stored
                                         LengthCase{"1", "13", 7, "0", "1", "13"},    // 0 below the minimum
                                         LengthCase{"2", "13", 7, "1", "2", "13"},    // below the minimum
                                         LengthCase{"1", "13", 7, "30", "1", "20"})); // clamped by the decoder

TEST_F(SharedHandlers, MaximumZeroIsRefusedWhileTheMinimumIsOne) {
    TMCfgParam& min = *module().PobierzParametr(6, true);
    TMCfgParam& max = *module().PobierzParametr(7, true);
    min.SetValue(QStringLiteral("1"));
    max.SetValue(QStringLiteral("13"));
    max.SetAsInteger(0);  // the encoder itself, before any decoder clamps
    EXPECT_EQ(max.GetValue(), QStringLiteral("13"));
    min.SetAsInteger(14);
    EXPECT_EQ(min.GetValue(), QStringLiteral("1"));
}

// --- own codes ---------------------------------------------------------------------------------------------------

TEST_F(SharedHandlers, FirstOwnCodeTypedIsClampedOrKept) {
    TMCfgParam& first = *module().PobierzParametr(13, true);
    first.SetValue(QStringLiteral("1001"));
    first.OnSetText(first, QStringLiteral("x"), -1);
    EXPECT_EQ(first.GetValue(), QStringLiteral("1001"));
    first.OnSetText(first, QStringLiteral("0"), -1);
    EXPECT_EQ(first.GetValue(), QStringLiteral("1"));
    first.OnSetText(first, QStringLiteral("99999999"), -1);
    EXPECT_EQ(first.GetValue(), QStringLiteral("9999999"));
}

// --- amounts -----------------------------------------------------------------------------------------------------

TEST_F(SharedHandlers, AmountsAreNeverNegativeAndUnreadableTextKeepsTheValue) {
    TMCfgParam& amount = *module().PobierzParametr(469, true);  // MarginesPLNBlokCenyZak
    amount.OnSetText(amount, QStringLiteral("-5"), -1);
    EXPECT_EQ(amount.GetAsExtended(), 0.0L);
    amount.OnSetText(amount, QStringLiteral("1234,5"), -1);
    EXPECT_EQ(amount.GetAsExtended(), 1234.5L);
    EXPECT_EQ(Shown(amount, false), QStringLiteral("1234,50"));
    EXPECT_EQ(Shown(amount, true), FormatujKwote(true, 1234.5L) + QStringLiteral(" zł"));
    const QString before = amount.GetValue();
    for (const char* bad : {"abc", "99999999999"}) {
        try {
            amount.OnSetText(amount, QLatin1String(bad), -1);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EORXWDError& e) {
            EXPECT_TRUE(e.MacCode() == 2405 || e.MacCode() == 2406) << e.MacCode();
        }
        EXPECT_EQ(amount.GetValue(), before);
    }
}

// --- bindings ----------------------------------------------------------------------------------------------------

// Every catalogue item whose handler the module binds gets that handler's event; the others stay empty.
TEST_F(SharedHandlers, BoundHandlersReachTheirItems) {
    TCfgHandlerRegistry& handlers = module().PobierzProcedury();
    int bound = 0;
    for (const TCatalogueItem& entry : CatalogueItems()) {
        TMCfgParam* item = module().PobierzParametr(entry.number, false);
        ASSERT_NE(item, nullptr) << entry.name;
        const auto check = [&](TCfgHandlerId id, bool set) {
            if (id == TCfgHandlerId::None) return;
            EXPECT_EQ(set, handlers.IsBound(id)) << entry.name << " " << CfgHandlerName(id);
            if (handlers.IsBound(id)) ++bound;
        };
        check(entry.handlers.getText, static_cast<bool>(item->OnGetText));
        check(entry.handlers.setText, static_cast<bool>(item->OnSetText));
        check(entry.handlers.btnClick, static_cast<bool>(item->OnBtnClick));
        check(entry.handlers.encode, static_cast<bool>(item->OnEncode));
        check(entry.handlers.decode, static_cast<bool>(item->OnDecode));
        check(entry.handlers.prepareDropList, static_cast<bool>(item->OnPrepareDropList));
        check(entry.handlers.prepareCalendar, static_cast<bool>(item->OnPrepareCalendar));
        check(entry.handlers.setDateTime, static_cast<bool>(item->OnSetDateTime));
    }
    EXPECT_GE(bound, 627 + 583);  // at least the standard list pair
}

TEST_F(SharedHandlers, EveryHandlerIdOfTheCatalogueIsBound) {
    TCfgHandlerRegistry& handlers = module().PobierzProcedury();
    for (int i = 1; i < kCfgHandlerIdCount; ++i) {
        const auto id = static_cast<TCfgHandlerId>(i);
        EXPECT_TRUE(handlers.IsBound(id)) << CfgHandlerName(id);
    }
}

struct BindingCase {
    TCfgHandlerId id;
    std::vector<int> numbers;
};

// The shared handlers and the items they serve.
const std::vector<BindingCase>& SharedBindings() {
    using Id = TCfgHandlerId;
    static const std::vector<BindingCase> cases = {
        {Id::CfgParamsUpDownBtnClick,
         {6, 7, 12, 76, 81, 83, 248, 249, 255, 282, 389, 437, 449, 499, 508, 545, 587, 590, 623, 655, 690, 717, 718,
          719, 738}},
        {Id::CfgParamsUpDownSetText,
         {6, 7, 12, 76, 81, 83, 248, 249, 255, 282, 389, 449, 499, 508, 545, 587, 590, 623, 655, 690, 717, 718, 719,
          738}},
        {Id::CfgParamsIntGetText, {437, 655}},
        {Id::CfgParamsIntSetText, {437, 498}},
        {Id::CfgParamsKwotaGetText, {469}},
        {Id::CfgParamsKwotaSetText, {469}},
        {Id::CfgParamsKwotaDecode, {469}},
        {Id::CfgParamsIleDniDecode, {449, 545, 623, 655}},
        {Id::CfgParamsIleDniEncode, {449, 545, 623, 655}},
        {Id::CfgParamsIleDniGetText, {545, 623}},
        {Id::CfgZakres_1_999_Decode, {717, 718, 719}},
        {Id::CfgParamsKthGetText, {392, 393, 484, 660, 730}},
        {Id::CfgParamsKodKreskowyDecode, {6, 7}},
        {Id::CfgParamsIleZnakowGetText, {6, 7}},
        {Id::CfgParamsMinKodKreskowyEncode, {6}},
        {Id::CfgParamsMaxKodKreskowyEncode, {7}},
        {Id::CfgParamsPrefixKoduWlasnegoDecode, {12}},
        {Id::CfgParamsPierwszyKodWlasnyDecode, {13, 20, 21, 77}},
        {Id::CfgParamsPierwszyKodWlasnySetText, {13, 20, 21, 77}},
        {Id::CfgParamsRabatKthDecode, {27, 224}},
        {Id::CfgParamsRabatKthGetText, {27, 224}},
        {Id::CfgParamsRabatKthSetText, {27, 224}},
        {Id::CfgParamsRabatKthBtnClick, {27, 224}},
        {Id::CfgParamsMarginesZmianDecode, {72, 107, 109, 468}},
        {Id::CfgParamsMarginesZmianGetText, {72, 107, 109, 468}},
        {Id::CfgParamsMarginesZmianSetText, {72, 107, 109, 468}},
        {Id::CfgParamsMarginesZmianBtnClick, {72, 107, 109, 468}},
    };
    return cases;
}

TEST_F(SharedHandlers, SharedHandlersServeExactlyTheirItems) {
    for (const BindingCase& c : SharedBindings()) {
        EXPECT_TRUE(module().PobierzProcedury().IsBound(c.id)) << CfgHandlerName(c.id);
        std::vector<int> items;
        for (const TCatalogueItem& entry : CatalogueItems()) {
            const TCatalogueHandlers& h = entry.handlers;
            for (TCfgHandlerId id : {h.getText, h.setText, h.btnClick, h.encode, h.decode, h.prepareDropList,
                                     h.prepareCalendar, h.setDateTime}) {
                if (id == c.id) items.push_back(entry.number);
            }
        }
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, c.numbers) << CfgHandlerName(c.id);
    }
}

// --- contractor references on the server -------------------------------------------------------------------------

class ContractorReference : public ModuleOnDatabase {};

TEST_F(ContractorReference, ShowsTheNameOrAQuestionMark) {
    const int id = scalar(QStringLiteral("insert into Kontrahent (Nazwa) values ('Hurtownia Bałtyk') returning KontrId"))
                       .toInt();
    TMCfgParam& head = *module().PobierzParametr(392, true);  // CentralaDlaBrinmo
    head.SetValue(QString::number(id));
    EXPECT_EQ(Shown(head, true), QStringLiteral("Hurtownia Bałtyk"));
    EXPECT_EQ(Shown(head, false), QStringLiteral("Hurtownia Bałtyk"));
    head.SetValue(QString::number(id + 100));
    EXPECT_EQ(Shown(head, true), QStringLiteral("?"));
    head.SetValue(QStringLiteral("-1"));
    EXPECT_EQ(Shown(head, true), QString());
}

}  // namespace
