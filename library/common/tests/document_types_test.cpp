// library/common/tests/document_types_test.cpp
#include "library/common/dictionaries/document_types.h"

#include "library/common/tests/language_file.h"
#include "platform/foundation/integer_sets.h"

#include <QRegularExpression>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The short names as the catalogue lists them: codes as lists and ranges, the key, or nullptr for a fixed name.
struct NameRow {
    const char* codes;
    const char* name;
    const char* key;
};
const NameRow kCatalogue[] = {
    {"1", "OBR_OPAK", "return"}, {"2", "PZ", "return_00001"}, {"3", "MP", "return_00002"},
    {"4", "ZW_DOST", "return_00003"}, {"5", "WZ", "return_00004"}, {"6", "MW", "return_00005"},
    {"7", "ZW_ODB", "return_00006"}, {"8", "ZW_PAR", "return_00007"}, {"9", "PW", "return_00008"},
    {"10", "RW", "return_00009"}, {"11, 12", "MM", "return_00010"}, {"13", "BLOK", "return_00011"},
    {"14", "BO", "return_00012"}, {"15", "ROZL", "return_00013"}, {"16", "REM", "return_00014"},
    {"17", "REM_ZAMR", "return_00015"}, {"18", "PRZEC", "return_00016"}, {"19", "PRZEC_ZAMR", "return_00017"},
    {"20", "PAR", "return_00018"}, {"21", "PAR_DF", "return_00019"}, {"23", "STRATA", "return_00024"},
    {"24", "REKL", "return_00025"}, {"25", "RECEPT", "return_00026"}, {"26", "ROZB_DOST", "return_00029"},
    {"27", "WYMIANA", "return_00030"}, {"28", "WZ_PAR_DF", "return_00031"},
    {"29", "KWOTY_W_WALUCIE", "return_00032"}, {"30", "BIL_OPAK", "return_00033"},
    {"31", "FAKT_DOST", "return_00034"}, {"32", "FAKT_KOR_DOST", "return_00035"},
    {"33", "FAKT_ODB", "return_00036"}, {"34", "FAKT_KOR_ODB", "return_00042"},
    {"35", "FAKT_ODB_ORYG", "return_00043"}, {"36", "FAKT_FORM", "return_00044"},
    {"37", "FAKT_KOR_FORM", "return_00045"}, {"38", "FAKT_FORM_ORYG", "return_00046"},
    {"39", "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},  // without option sets
    {"40", "FAKT_PRO_FORMA", "return_00037"}, {"41", "ROZB_FAKT_ZAL", "return_00038"},
    {"42", "ROZB_FAKT_ORYG", "return_00039"}, {"43", "NOTA_KSG", "return_00040"},
    {"44", "KARTA_PRZEW", "return_00041"}, {"45, 46", "ODB_CZESC", "return_00059"},
    {"47", "ZAM_PROPOZ", "return_00049"}, {"48", "POTW_ZAM_ODB", "return_00051"}, {"49", "ZAM_ODB", "return_00050"},
    {"50", "ZAM", "return_00048"}, {"51", "PLATN", "return_00052"}, {"52", "UTARG", "return_00053"},
    {"53", "UTARG_DF", "return_00054"}, {"54", "PLATN_DF", "return_00055"}, {"55", "WYD_PREZ", "return_00056"},
    {"56-58, 94-98, 102-110", "ZMIANA_KASJERA", "return_00058"}, {"59", "ANUL_PAR_DF", "return_00060"},
    {"60", "STORNO_DF", "return_00061"}, {"61", "CENTRZAM", "return_00062"}, {"63", "CENTRMW", "return_00063"},
    {"65", "WSK_DOK_SKL", "return_00064"}, {"66", "ZB_SP_DET", "return_00065"},
    {"67", "SP_MIX", "SkrotTypreturn_00001"}, {"68", "KOL_FIFO", "return_00066"},
    {"69", "FIFO_KOR", "return_00067"}, {"70", "STAN_ZM_KAS", "return_00068"},
    {"71", "CENTRPP", "SkrotTypreturn_00002"}, {"73", "KOR_PRT_ZAMK_DNIA", "return_00020"},
    {"74", "WYN_NAPR_STAN", "return_00021"}, {"75", "SPRZ_WIN", "return_00022"}, {"76", "ZWR_WIN", "return_00023"},
    {"77", "PRZYJ_ZUZ_OPAK", "return_00057"}, {"78", "PRZES", "return_00027"}, {"80", "ROZB_WYD", "return_00069"},
    {"81", "DOST_PRASY", "return_00070"}, {"82", "ROZL_PRASY", "return_00071"},
    {"83", "CENTRPD", "SkrotTypreturn"}, {"85", "CENNIK_DOST", "return_00074"},
    {"86", "CENTR_KONTRAKT_DOST", "return_00072"}, {"87", "KONTRAKT_DOST", "return_00073"},
    {"88", "PRZES_GRAT", "return_00028"}, {"89", "BO_PKT_LOJ", "SkrotTypreturn_00011"},
    {"90", "ZM_PKT_LOJ", "SkrotTypreturn_00012"}, {"91", "DOST_PAL", "return_00075"},
    {"92", "STAN_STAC", "return_00076"}, {"93", "PLAN_PROD_BLOK", "SkrotTypreturn_00003"},
    {"100", "ZM_ST_VAT", "return_00077"}, {"101", "ZAM_KUCH", "return_00078"},
    {"112", "FAKT_FISK_POS", "SkrotTypreturn_00004"}, {"113", "KOR_FAKT_FISK_POS", "SkrotTypreturn_00005"},
    {"114", "KONTRAKT_WIELU_DOST", "SkrotTypreturn_00013"}, {"115", "KALKULACJA", "SkrotTypreturn_00014"},
    {"116", "CENNIK_PROD", "SkrotTypreturn_00018"}, {"117", "MW_MAG_CENTR", "SkrotTypreturn_00019"},
    {"119", "KALK_ZAMOWIENIA", "SkrotTypreturn_00020"}, {"121", "PLATN_BANK", "SkrotTypreturn_00016"},
    {"122", "ROZRACHUNEK", "SkrotTypreturn_00017"}, {"123", "WYC_BANK", "SkrotTypreturn_00021"},
    {"124", "LISTA_PLAC", "SkrotTypreturn_00022"}, {"125", "ZAP_ZAM_ODB", "SkrotTypreturn_00015"},
    {"126", "PLAN_ZM_ST_VAT", nullptr}, {"127", "KONTRAKT_DOST_ILOSC", nullptr},
    {"128", "CENTR_KONTRAKT_DOST_IL", nullptr}, {"981", "DANE_INW_MOB", nullptr}, {"982", "DOK_MOB_MAG", nullptr},
    {"998", "WZORZEC", "return_00079"},
};

struct Expected {
    QString name;
    const char* key;
};

// Every named code with its name and key, from the catalogue's lists and ranges.
const std::map<int, Expected>& ExpectedNames()
{
    static const std::map<int, Expected> names = [] {
        std::map<int, Expected> out;
        for (const NameRow& row : kCatalogue) {
            for (const QString& piece : QString::fromLatin1(row.codes).split(QLatin1Char(','))) {
                const QStringList bounds = piece.trimmed().split(QLatin1Char('-'));
                for (int code = bounds.first().toInt(); code <= bounds.last().toInt(); ++code)
                    out[code] = {QString::fromLatin1(row.name), row.key};
            }
        }
        return out;
    }();
    return names;
}

QStringList AllKeys()
{
    QStringList keys;
    for (const NameRow& row : kCatalogue)
        if (row.key != nullptr)
            keys << QString::fromLatin1(row.key);
    for (int i = 6; i <= 9; ++i)
        keys << QStringLiteral("SkrotTypreturn_%1").arg(i, 5, 10, QLatin1Char('0'));
    keys << QStringLiteral("WyliczTyAOpis");
    for (int i = 1; i <= 72; ++i)
        keys << QStringLiteral("WyliczTyAOpis_%1").arg(i, 5, 10, QLatin1Char('0'));
    return keys;
}

// Codes from well below the type range to beyond the parked form of the largest code.
constexpr int kFirstProbe = -20;
constexpr int kLastProbe = 11005;

TEST(DocumentTypeNames, EveryCodeHasItsCatalogueNameAndOthersNone)
{
    EXPECT_EQ(ExpectedNames().size(), 121u);
    int named = 0;
    for (int code = kFirstProbe; code <= kLastProbe; ++code) {
        const auto it = ExpectedNames().find(code);
        const QString expected = it == ExpectedNames().end() ? QString() : it->second.name;
        EXPECT_EQ(PobierzSkrotTypuDok(code), expected) << "code " << code;
        named += expected.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(named, 121);
    for (int code : {INT_MIN, INT_MAX, 999, 1000, 10000, 10033, 10998, 10999})
        EXPECT_TRUE(PobierzSkrotTypuDok(code).isEmpty()) << "code " << code;
}

TEST(DocumentTypeNames, LocalisedNamesAreReadUnderTheirKeysAndFixedNamesStay)
{
    ScopedKeyLanguageFile texts(AllKeys());
    for (const auto& [code, expected] : ExpectedNames()) {
        const QString want = expected.key ? ScopedKeyLanguageFile::Marked(QString::fromLatin1(expected.key))
                                          : expected.name;
        EXPECT_EQ(PobierzSkrotTypuDok(code), want) << "code " << code;
    }
}

TEST(DocumentTypeNames, SharedNamesCoverTheirWholeCodeLists)
{
    for (int code : {11, 12})
        EXPECT_EQ(PobierzSkrotTypuDok(code), "MM");
    for (int code : {45, 46})
        EXPECT_EQ(PobierzSkrotTypuDok(code), "ODB_CZESC");
    int cashierChanges = 0;
    for (int code = 1; code < 1000; ++code)
        cashierChanges += PobierzSkrotTypuDok(code) == QLatin1String("ZMIANA_KASJERA") ? 1 : 0;
    EXPECT_EQ(cashierChanges, 17);
}

// Code 39 by the option sets of a document list; an empty optional stands for an absent set.
struct InvoiceCase {
    std::optional<std::vector<int>> opcje1;
    std::optional<std::vector<int>> opcje3;
    const char* name;
    const char* key;
};
void PrintTo(const InvoiceCase& c, std::ostream* os)
{
    const auto print = [os](const std::optional<std::vector<int>>& set) {
        if (!set) {
            *os << "none";
            return;
        }
        *os << "{";
        for (size_t i = 0; i < set->size(); ++i)
            *os << (i ? " " : "") << (*set)[i];
        *os << "}";
    };
    *os << "Opcja1 ";
    print(c.opcje1);
    *os << " Opcja3 ";
    print(c.opcje3);
}
class InternalInvoiceName : public testing::TestWithParam<InvoiceCase> {};

TEST_P(InternalInvoiceName, FollowsTheOptionSets)
{
    const InvoiceCase& c = GetParam();
    const auto makeSet = [](const std::optional<std::vector<int>>& values) {
        std::optional<TMacSetOfIntegers> set;
        if (values) {
            set.emplace();
            for (int v : *values)
                set->Add(v);
        }
        return set;
    };
    const auto first = makeSet(c.opcje1);
    const auto second = makeSet(c.opcje3);
    const TMacSetOfIntegers* p1 = first ? &*first : nullptr;
    const TMacSetOfIntegers* p3 = second ? &*second : nullptr;
    EXPECT_EQ(PobierzSkrotTypuDok(39, p1, p3), QString::fromLatin1(c.name));
    ScopedKeyLanguageFile texts(AllKeys());
    EXPECT_EQ(PobierzSkrotTypuDok(39, p1, p3), ScopedKeyLanguageFile::Marked(QString::fromLatin1(c.key)));
}

using V = std::vector<int>;
INSTANTIATE_TEST_SUITE_P(
    OptionSets, InternalInvoiceName,
    testing::Values(InvoiceCase{std::nullopt, std::nullopt, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},
                    InvoiceCase{V{5}, std::nullopt, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},
                    InvoiceCase{std::nullopt, V{1}, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},
                    InvoiceCase{V{}, V{0}, "FAKT_WEWN_DOST", "SkrotTypreturn_00006"},
                    InvoiceCase{V{1}, V{0, 1}, "FAKT_WEWN_DOST", "SkrotTypreturn_00006"},
                    InvoiceCase{V{1}, V{1}, "FAKT_KOR_WEWN_DOST", "SkrotTypreturn_00007"},
                    InvoiceCase{V{5}, V{2}, "FAKT_IMP_DOST", "SkrotTypreturn_00008"},
                    InvoiceCase{V{1, 5}, V{0, 3}, "FAKT_IMP_DOST", "SkrotTypreturn_00008"},
                    InvoiceCase{V{5}, V{3}, "FAKT_KOR_IMP_DOST", "SkrotTypreturn_00009"},
                    InvoiceCase{V{5}, V{4}, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},
                    InvoiceCase{V{}, V{2, 3}, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"},
                    InvoiceCase{V{}, V{}, "FAKT_WEWN_DOST", "SkrotTypreturn_00010"}));

// The replication kinds in the order the settings offer them.
const int kKindCodes[] = {2,  3,  4,  26, 27, 81, 82, 91, 87, 85, 116, 50, 1,  31,  32,  5,   6,   7,   80,
                          49, 40, 33, 34, 24, 20, 52, 21, 28, 8,  36,  37, 53, 54,  59,  60,  45,  55,  90,
                          77, 75, 76, 56, 51, 15, 43, 25, 78, 88, 9,   10, 11, 23,  79,  44,  92,  16,  18,
                          100, 14, 30, 69, 66, 70, 73, 71, 115, 111, 119, 121, 122, 123, 124, 125, 126, 127};

TEST(DocumentKinds, AreOfferedInOrderUntilTheIndexRunsOut)
{
    std::vector<int> codes;
    int code = 0;
    QString description;
    for (unsigned int index = 0; WyliczTypDokumentu(index, code, description); ++index) {
        codes.push_back(code);
        EXPECT_FALSE(description.isEmpty()) << "index " << index;
    }
    EXPECT_EQ(codes, std::vector<int>(std::begin(kKindCodes), std::end(kKindCodes)));
    EXPECT_EQ(codes.size(), 75u);
}

TEST(DocumentKinds, DescriptionsAreTakenAsWritten)
{
    const struct {
        unsigned int index;
        int code;
        const char* description;
    } cases[] = {{0, 2, "PZ"},
                 {3, 26, "Rozbieżność z dostawy"},
                 {9, 85, "Cenik dostawcy"},
                 {10, 116, "Cenik producenta"},
                 {52, 79, "Stany licznika przejść"},
                 {66, 111, "Czas pracy"},
                 {72, 125, "Zapotrzebowanie na poczet zamówinia odbiorcy"},
                 {73, 126, "Planowana zmiana stawki VAT"},
                 {74, 127, "Kontrakt z dostawcą - ilościowy"}};
    for (const auto& c : cases) {
        int code = 0;
        QString description;
        ASSERT_TRUE(WyliczTypDokumentu(c.index, code, description));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(description, QString::fromUtf8(c.description));
    }
}

TEST(DocumentKinds, DescriptionsGoThroughTheirKeysButTheLastTwoAreFixed)
{
    ScopedKeyLanguageFile texts(AllKeys());
    QStringList seen;
    int code = 0;
    QString description;
    for (unsigned int index = 0; index < 73; ++index) {
        ASSERT_TRUE(WyliczTypDokumentu(index, code, description));
        EXPECT_TRUE(description.startsWith(QLatin1String("<WyliczTyAOpis"))) << description.toStdString();
        seen << description;
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 73);
    ASSERT_TRUE(WyliczTypDokumentu(0, code, description));
    EXPECT_EQ(description, "<WyliczTyAOpis>");
    ASSERT_TRUE(WyliczTypDokumentu(10, code, description));
    EXPECT_EQ(description, "<WyliczTyAOpis_00067>");
    ASSERT_TRUE(WyliczTypDokumentu(74, code, description));
    EXPECT_EQ(description, QString::fromUtf8("Kontrakt z dostawcą - ilościowy"));
}

TEST(DocumentKinds, AnIndexBeyondTheKindsLeavesTheOutputsAsTheyWere)
{
    for (unsigned int index : {75u, 76u, 1000u, static_cast<unsigned int>(-1)}) {
        int code = 4711;
        QString description = QStringLiteral("untouched");
        EXPECT_FALSE(WyliczTypDokumentu(index, code, description)) << index;
        EXPECT_EQ(code, 4711);
        EXPECT_EQ(description, "untouched");
    }
}

}  // namespace
