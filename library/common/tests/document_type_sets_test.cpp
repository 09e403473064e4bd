// library/common/tests/document_type_sets_test.cpp
#include "library/common/dictionaries/document_type_sets.h"

#include "library/common/dictionaries/document_types.h"
#include "platform/foundation/exception.h"

#include <QSet>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The predicates' sets by the short names of their types, so they are checked against the names as well.
struct PredicateCase {
    const char* predicate;
    bool (*test)(int);
    QSet<QString> names;  // the types for which the predicate gives `inside`
    bool inside;
};

const PredicateCase kPredicates[] = {
    {"CzyTypDokZKontrahentem", CzyTypDokZKontrahentem,
     {"OBR_OPAK", "PZ", "MP", "ZW_DOST", "WZ", "MW", "ZW_ODB", "REKL", "ROZB_DOST", "WYMIANA", "FAKT_DOST",
      "FAKT_KOR_DOST", "FAKT_ODB", "FAKT_KOR_ODB", "FAKT_FORM", "FAKT_KOR_FORM", "FAKT_PRO_FORMA", "KARTA_PRZEW",
      "ZAM_ODB", "PLATN", "DOST_PRASY", "ROZL_PRASY", "DOST_PAL", "PLATN_BANK", "ZAP_ZAM_ODB"},
     true},
    {"CzyTypDokZBlokada", CzyTypDokZBlokada, {"BLOK", "BO", "REM_ZAMR", "PRZEC_ZAMR", "PAR_DF"}, false},
    {"CzyTypDokWolnyOdZamknieciaOkresu", CzyTypDokWolnyOdZamknieciaOkresu,
     {"BO", "KWOTY_W_WALUCIE", "BIL_OPAK", "WSK_DOK_SKL", "KOL_FIFO", "FIFO_KOR", "WYN_NAPR_STAN", "BO_PKT_LOJ"},
     true},
    {"CzyTypDokWolnyOdZamknieciaOkresuFifo", CzyTypDokWolnyOdZamknieciaOkresuFifo,
     {"BO", "KWOTY_W_WALUCIE", "BIL_OPAK", "FAKT_DOST", "FAKT_KOR_DOST", "WSK_DOK_SKL", "KOL_FIFO", "FIFO_KOR",
      "WYN_NAPR_STAN", "BO_PKT_LOJ", "ZM_PKT_LOJ"},
     true},
    {"CzyTypDokDlaOdbiorcy", CzyTypDokDlaOdbiorcy, {"WZ", "ZW_ODB", "FAKT_ODB", "ROZB_WYD"}, true},
};

void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.predicate; }
class DocumentTypePredicate : public testing::TestWithParam<PredicateCase> {};

TEST_P(DocumentTypePredicate, HoldsExactlyForItsTypesOverEveryCode)
{
    const PredicateCase& c = GetParam();
    int inside = 0;
    for (int code = -20; code <= 11005; ++code) {
        const bool listed = c.names.contains(PobierzSkrotTypuDok(code));
        EXPECT_EQ(c.test(code), listed ? c.inside : !c.inside) << c.predicate << " code " << code;
        inside += listed ? 1 : 0;
    }
    EXPECT_EQ(inside, c.names.size()) << c.predicate;  // one code per name: no name is shared here
    for (int code : {INT_MIN, INT_MAX, 10000, 10999})
        EXPECT_EQ(c.test(code), !c.inside) << c.predicate << " code " << code;
}

INSTANTIATE_TEST_SUITE_P(Predicates, DocumentTypePredicate, testing::ValuesIn(kPredicates),
                         [](const auto& info) { return std::string(info.param.predicate); });

TEST(DocumentTypePredicate, LockIsReadForInvalidCodesToo)
{
    for (int code : {0, -1, 999, 22, 10013})
        EXPECT_TRUE(CzyTypDokZBlokada(code)) << code;
    for (int code : {13, 14, 17, 19, 21})
        EXPECT_FALSE(CzyTypDokZBlokada(code)) << code;
}

struct StoredCase {
    int stored;
    int code;
    int parked;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << "stored " << c.stored; }
class StoredDocumentType : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredDocumentType, DecodesToTheCodeAndTheParkedMark)
{
    int code = -77;
    EXPECT_EQ(RozkodujTypDok(code, GetParam().stored), GetParam().parked);
    EXPECT_EQ(code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StoredDocumentType,
    testing::Values(StoredCase{33, 33, 0}, StoredCase{10033, 33, 1}, StoredCase{1, 1, 0}, StoredCase{999, 999, 0},
                    StoredCase{998, 998, 0}, StoredCase{10001, 1, 1}, StoredCase{10998, 998, 1},
                    StoredCase{10999, 999, 1}, StoredCase{10000, 999, 0}, StoredCase{11000, 999, 0},
                    StoredCase{20005, 999, 0}, StoredCase{9999, 999, 0}, StoredCase{1000, 999, 0},
                    StoredCase{0, 999, 0}, StoredCase{-5, 999, 0}, StoredCase{INT_MAX, 999, 0},
                    StoredCase{INT_MIN, 999, 0}));

TEST(StoredDocumentType, EveryCodeSurvivesEncodingParkedAndUnparked)
{
    for (int code = 1; code <= 999; ++code) {
        for (int parked : {0, 1}) {
            int decoded = 0;
            EXPECT_EQ(RozkodujTypDok(decoded, ZakodujTypDok(parked, code)), parked) << code;
            EXPECT_EQ(decoded, code);
        }
    }
}

TEST(StoredDocumentType, EncodingParksOnlyForMarkOne)
{
    EXPECT_EQ(ZakodujTypDok(1, 33), 10033);
    EXPECT_EQ(ZakodujTypDok(1, 999), 10999);
    EXPECT_EQ(ZakodujTypDok(0, 33), 33);
    EXPECT_EQ(ZakodujTypDok(2, 33), 33);
    EXPECT_EQ(ZakodujTypDok(-1, 33), 33);
    EXPECT_EQ(ZakodujTypDok(1, 0), 10000);  // no range test on the code
    // A code beyond any type stores a value that decodes as invalid, without overflowing.
    int decoded = 0;
    EXPECT_EQ(RozkodujTypDok(decoded, ZakodujTypDok(1, INT_MAX)), 0);
    EXPECT_EQ(decoded, 999);
}

TEST(DocumentInvoiceTypeList, RunsFrom31To40ForSqlInLists)
{
    EXPECT_EQ(PobierzListeTypowFaktur(), "31, 32, 33, 34, 35, 36, 37, 38, 39, 40");
}

// The document values the invoice tests read.
struct FakeDocument {
    int typDok = 0;
    long double razem = 0;
    QString nip;
    mutable int textReads = 0;

    int GetTypDok() const { return typDok; }
    long double GetRazem() const { return razem; }
    void GetTekst(int znaczenie, QString& out) const
    {
        ++textReads;
        out = znaczenie == 120 ? nip : QString();
    }
};

struct InvoiceCase {
    int typDok;
    long double razem;
    const char* nip;
    bool faktura;
    bool sprzedazy;
};
void PrintTo(const InvoiceCase& c, std::ostream* os)
{
    *os << "type " << c.typDok << " total " << static_cast<double>(c.razem) << (c.nip[0] ? " with" : " without")
        << " tax number";
}
class DocumentInvoiceTest : public testing::TestWithParam<InvoiceCase> {};

TEST_P(DocumentInvoiceTest, AnswersByTypeAndForReceiptsByTotalAndTaxNumber)
{
    const InvoiceCase& c = GetParam();
    const FakeDocument document{c.typDok, c.razem, QString::fromLatin1(c.nip)};
    EXPECT_EQ(CzyFaktura(&document), c.faktura);
    EXPECT_EQ(CzyFakturaSprzedazy(&document), c.sprzedazy);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentInvoiceTest,
    testing::Values(InvoiceCase{31, 0, "", true, false}, InvoiceCase{32, 0, "", true, false},
                    InvoiceCase{33, 0, "", true, true}, InvoiceCase{34, 0, "", true, true},
                    InvoiceCase{35, 0, "", false, true}, InvoiceCase{36, 0, "", true, true},
                    InvoiceCase{37, 0, "", true, true}, InvoiceCase{38, 0, "", false, true},
                    InvoiceCase{39, 0, "", false, false}, InvoiceCase{40, 0, "", false, false},
                    InvoiceCase{20, 10, "5260250995", false, false},
                    InvoiceCase{21, 450.00L, "5260250995", true, true},
                    InvoiceCase{21, 450.004L, "5260250995", true, true},
                    InvoiceCase{21, 450.005L, "5260250995", false, false},
                    InvoiceCase{21, 450.01L, "5260250995", false, false},
                    InvoiceCase{21, 12.5L, "5260250995", true, true},
                    InvoiceCase{21, -30, "5260250995", true, true}, InvoiceCase{21, 450.00L, "", false, false},
                    InvoiceCase{999, 0, "5260250995", false, false}));

TEST(DocumentInvoiceTest, NoDocumentIsNoInvoice)
{
    EXPECT_FALSE(CzyFaktura(nullptr));
    EXPECT_FALSE(CzyFakturaSprzedazy(nullptr));
    const FakeDocument* none = nullptr;
    EXPECT_FALSE(CzyFaktura(none));
    EXPECT_FALSE(CzyFakturaSprzedazy(none));
}

TEST(DocumentInvoiceTest, AReceiptAboveTheLimitNeedsNoTaxNumberRead)
{
    const FakeDocument receipt{21, 1000, QStringLiteral("5260250995")};
    EXPECT_FALSE(CzyFaktura(&receipt));
    EXPECT_EQ(receipt.textReads, 0);
}

// The two set classes behave alike.
template <class TSet>
class DocumentCodeSet : public testing::Test {};
using SetTypes = testing::Types<TORXTypyDokumentow, TORXZnaczeniaTekstu>;
TYPED_TEST_SUITE(DocumentCodeSet, SetTypes);

TYPED_TEST(DocumentCodeSet, StartsEmptyOverOneTo999)
{
    TypeParam set;
    EXPECT_EQ(set.GetLow(), 1);
    EXPECT_EQ(set.GetHigh(), 999);
    EXPECT_TRUE(set.GetIsEmpty());
}

TYPED_TEST(DocumentCodeSet, IncludesChainAndClearEmpties)
{
    TypeParam set;
    TypeParam& same = set.Include(1).Include(252).Include(999);
    EXPECT_EQ(&same, &set);
    for (int code : {1, 252, 999})
        EXPECT_TRUE(set.CzyZawiera(code)) << code;
    for (int code : {0, 2, 998, 1000, -1})
        EXPECT_FALSE(set.CzyZawiera(code)) << code;
    EXPECT_EQ(&set.Clear(), &set);
    EXPECT_TRUE(set.GetIsEmpty());
}

TYPED_TEST(DocumentCodeSet, RefusesCodesOutsideItsRange)
{
    TypeParam set;
    EXPECT_THROW(set.Include(0), EMException);
    EXPECT_THROW(set.Include(1000), EMException);
    EXPECT_TRUE(set.GetIsEmpty());
}

TYPED_TEST(DocumentCodeSet, ACopyIsIndependentOfItsSource)
{
    TypeParam source;
    source.Include(5).Include(33);
    const TypeParam copy(source);
    source.Clear();
    EXPECT_TRUE(copy.CzyZawiera(5));
    EXPECT_TRUE(copy.CzyZawiera(33));
    EXPECT_EQ(copy.GetCount(), 2);
}

TYPED_TEST(DocumentCodeSet, TakesTheValuesOfAnyBoundedSet)
{
    TMacSet wide(0, 20000);
    wide.IncludeValue(7);
    wide.IncludeValue(999);
    TypeParam set(wide);
    EXPECT_EQ(set.GetLow(), 1);
    EXPECT_EQ(set.GetHigh(), 999);
    EXPECT_EQ(set.GetValues(), (std::vector<int>{7, 999}));

    TypeParam assigned;
    assigned.Include(3);
    EXPECT_EQ(&(assigned = wide), &assigned);
    EXPECT_EQ(assigned.GetValues(), (std::vector<int>{7, 999}));
}

TYPED_TEST(DocumentCodeSet, ACopyOfAValueOutsideTheRangeFails)
{
    TMacSet wide(0, 20000);
    wide.IncludeValue(10033);
    EXPECT_THROW(TypeParam{wide}, EMException);
    TypeParam set;
    set.Include(4);
    EXPECT_THROW(set = wide, EMException);
    EXPECT_EQ(set.GetValues(), (std::vector<int>{4}));
}

}  // namespace
