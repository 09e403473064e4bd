// platform/foundation/tests/data_set_test.cpp
#include "platform/foundation/data_set.h"

#include "platform/foundation/convert_error.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <memory>
#include <vector>

namespace {

using FT = TMFieldType;
using Columns = std::vector<std::pair<QString, TMFieldType>>;

TMRawRow Row(std::initializer_list<const char*> values) {
    TMRawRow row;
    for (const char* v : values) row.push_back(v ? std::optional<QString>(QString::fromUtf8(v)) : std::nullopt);
    return row;
}

// Goods ids 10, 20, 30 with names.
void FillGoods(TMDataSet& ds) {
    ds.SetResult({{"TowId", FT::ftInteger}, {"Nazwa", FT::ftString}},
                 {Row({"10", "Mleko"}), Row({"20", "Chleb"}), Row({"30", "Masło"})});
}

std::vector<int> Ids(TMCustomDataSet& ds, const QString& field = QStringLiteral("TowId")) {
    std::vector<int> ids;
    ds.BeginScrollUpdate();
    for (ds.First(); !ds.Eof(); ds.Next()) ids.push_back(ds.FieldByName(field)->GetAsInteger());
    ds.EndScrollUpdate();
    return ids;
}

// Counts its own destruction, so a test sees an object freed exactly once.
struct Tracked : TMRowObject {
    explicit Tracked(int& freed) : freed(freed) {}
    ~Tracked() override { ++freed; }
    int& freed;
};

// Sorts by the integer field "TowId" through the two events, as the list modules do.
void BindIdOrder(TMCustomDataSet& ds, int& remembered) {
    ds.SetOnCacheCurrentValue([&](TMCustomDataSet& d) { remembered = d.FieldByName("TowId")->GetAsInteger(); });
    ds.SetOnCompareCurrentValue([&](TMCustomDataSet& d, int& result) {
        const int v = d.FieldByName("TowId")->GetAsInteger();
        result = v < remembered ? 0 : v == remembered ? 1 : 2;
    });
}

}  // namespace

// --- fields ------------------------------------------------------------------------------------------------------

TEST(DataSetFields, AreFoundWithoutRegardToLetterCase) {
    TMDataSet ds;
    TMField* id = ds.Fields().Add("TowId", FT::ftInteger);
    EXPECT_EQ(ds.FindField("towid"), id);
    EXPECT_EQ(ds.FieldByName("TOWID"), id);
    EXPECT_TRUE(id->IsTheSameName("TOWid"));
    EXPECT_EQ(ds.FindField("Nazwa"), nullptr);
}

TEST(DataSetFields, FieldByNameOfAMissingFieldRaisesNamingIt) {
    TMDataSet ds;
    ds.Fields().Add("TowId", FT::ftInteger);
    try {
        ds.FieldByName("Cena");
        FAIL() << "no exception";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains("Cena"));
    }
}

TEST(DataSetFields, ANameIsUsedOnce) {
    TMDataSet ds;
    ds.Fields().Add("TowId", FT::ftInteger);
    TMField* name = ds.Fields().Add("Nazwa", FT::ftString);
    EXPECT_THROW(ds.Fields().Add("TOWID", FT::ftString), EMException);
    EXPECT_THROW(name->SetName("towid"), EMException);
    name->SetName("Opis");
    EXPECT_EQ(ds.FieldByName("opis"), name);
}

TEST(DataSetFields, ChangingTheTypeConvertsTheValues) {
    TMDataSet ds;
    ds.SetResult({{"Ilosc", FT::ftString}}, {Row({"12"}), Row({"abc"})});
    ds.FieldByName("Ilosc")->SetType(FT::ftInteger);
    ds.First();
    EXPECT_EQ(ds.FieldByName("Ilosc")->GetAsInteger(), 12);
    ds.Next();
    EXPECT_TRUE(ds.FieldByName("Ilosc")->GetIsNull());
}

TEST(DataSetFields, AFieldAddedToRowsIsNullInEach) {
    TMDataSet ds;
    FillGoods(ds);
    TMField* price = ds.Fields().Add("Cena", FT::ftExtended);
    ds.Last();
    EXPECT_TRUE(price->GetIsNull());
    price->SetAsExtended(2.5L);
    EXPECT_EQ(price->GetAsString(), "2.5");
}

// --- values ------------------------------------------------------------------------------------------------------

TEST(DataSetValues, NullReadsAsZeroOrEmptyAndAsSqlNull) {
    TMDataSet ds;
    ds.SetResult({{"I", FT::ftInteger}, {"L", FT::ftLargeInt}, {"X", FT::ftExtended}, {"S", FT::ftString},
                  {"D", FT::ftDateTime}, {"B", FT::ftBoolean}},
                 {Row({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})});
    for (int i = 0; i < ds.GetFieldCount(); ++i) {
        const TMField* f = ds.Fields()[i];
        SCOPED_TRACE(f->GetName().toStdString());
        EXPECT_TRUE(f->GetIsNull());
        EXPECT_EQ(f->GetAsInteger(), 0);
        EXPECT_EQ(f->GetAsExtended(), 0.0L);
        EXPECT_EQ(f->GetAsString(), "");
        EXPECT_EQ(f->GetAsDateTime(), 0.0);
        EXPECT_FALSE(f->GetAsBoolean());
        EXPECT_EQ(f->ToIntegerSQL(), "null");
        EXPECT_EQ(f->ToStringSQL(-1), "null");
        EXPECT_EQ(f->ToExtendedSQL(1, 10), "null");
        EXPECT_EQ(f->ToDateTimeSQL(10), "null");
    }
}

TEST(DataSetValues, AnEmptyTextIsNotNullInATextField) {
    TMDataSet ds;
    ds.SetResult({{"S", FT::ftString}}, {Row({""})});
    EXPECT_FALSE(ds.FieldByName("S")->GetIsNull());
    EXPECT_EQ(ds.FieldByName("S")->ToStringSQL(), "''");
}

TEST(DataSetValues, NumbersKeepTheirExactDecimalText) {
    TMDataSet ds;
    ds.SetResult({{"Cena", FT::ftExtended}}, {Row({"12.3456"}), Row({"12.5000"}), Row({"-0.0001"})});
    TMField* price = ds.FieldByName("Cena");
    struct Case { const char* text; long double value; const char* sql; };
    const Case cases[] = {
        {"12.3456", 12.3456L, "12.3456"}, {"12.5000", 12.5L, "12.5"}, {"-0.0001", -0.0001L, "-0.0001"}};
    ds.First();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(price->GetAsString(), c.text);
        EXPECT_EQ(price->GetAsExtended(), c.value);
        EXPECT_EQ(price->ToExtendedSQL(1, 10), c.sql);
        ds.Next();
    }
}

// Plain decimal texts are kept as their digits and scale, any other number text whole: either way a value reads
// back as the text it came as (completed where it began or ended with the point), as its exact value and rounded
// half away from zero as an integer.
TEST(DataSetValues, NumberTextsReadBackAsTextValueAndInteger) {
    struct Case { const char* text; const char* readText; long double value; qint64 integer; };
    const Case cases[] = {
        {"12.3456", "12.3456", 12.3456L, 12},
        {"-0.5000", "-0.5000", -0.5L, -1},
        {"0", "0", 0, 0},
        {"0.0000", "0.0000", 0, 0},
        {"2.5", "2.5", 2.5L, 3},
        {"-123456789012345678", "-123456789012345678", -123456789012345678.0L, -123456789012345678LL},
        {"1234567890123456789", "1234567890123456789", 1234567890123456789.0L, 1234567890123456789LL},  // 19 digits
        {"0.1234567890123456789", "0.1234567890123456789", 0.1234567890123456789L, 0},
        {"007.50", "007.50", 7.5L, 8},     // leading zeros
        {"-0.0000", "-0.0000", 0, 0},     // a negative zero
        {" 4.25 ", "4.25", 4.25L, 4},
        {"+3.25", "3.25", 3.25L, 3},
        {".5", "0.5", 0.5L, 1},
        {"7.", "7", 7, 7},
        {"1e5", "100000", 100000, 100000},
        {"12,5", "12.5", 12.5L, 13},
    };
    std::vector<TMRawRow> rows;
    for (const Case& c : cases) rows.push_back(Row({c.text}));
    rows.push_back(Row({nullptr}));
    TMDataSet ds;
    ds.SetResult({{"X", FT::ftExtended}}, std::move(rows));
    const TMField* x = ds.FieldByName("X");
    ds.First();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(x->GetIsNull());
        EXPECT_EQ(x->GetAsString(), QString::fromUtf8(c.readText));
        EXPECT_EQ(x->GetAsExtended(), c.value);
        EXPECT_EQ(x->GetAsLargeInt(), c.integer);
        ds.Next();
    }
    EXPECT_TRUE(x->GetIsNull());
    EXPECT_EQ(x->GetAsString(), QString());
    EXPECT_EQ(x->GetAsExtended(), 0);
    EXPECT_EQ(x->GetAsInteger(), 0);
}

TEST(DataSetValues, CanonicalTextsReadAsTheirTypes) {
    TMDataSet ds;
    ds.SetResult({{"I", FT::ftInteger}, {"L", FT::ftLargeInt}, {"D", FT::ftDateTime}, {"B", FT::ftBoolean}},
                 {Row({"-123", "9000000000", "2024-03-05 14:30:00.250", "t"}),
                  Row({"0", "-1", "2024-03-05 14:30:00.123456", "f"}), Row({"7", "1", "2024-03-05", "t"})});
    ds.First();
    EXPECT_EQ(ds.FieldByName("I")->GetAsInteger(), -123);
    EXPECT_EQ(ds.FieldByName("L")->GetAsLargeInt(), 9000000000LL);
    EXPECT_EQ(QDateTimeFromDateTime(ds.FieldByName("D")->GetAsDateTime()),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 250)));
    EXPECT_TRUE(ds.FieldByName("B")->GetAsBoolean());
    EXPECT_THROW(ds.FieldByName("L")->GetAsInteger(), EMConvertError);  // beyond int
    ds.Next();
    EXPECT_EQ(QDateTimeFromDateTime(ds.FieldByName("D")->GetAsDateTime()),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 123)));
    EXPECT_FALSE(ds.FieldByName("B")->GetAsBoolean());
    ds.Next();
    EXPECT_EQ(ds.FieldByName("D")->GetAsDateTime(), DateTimeFromQDate(QDate(2024, 3, 5)));
    EXPECT_EQ(ds.FieldByName("D")->GetAsString(), "05.03.2024");
}

TEST(DataSetValues, AResultThatDoesNotReadLeavesTheDataSetAsItWas) {
    TMDataSet ds;
    FillGoods(ds);
    TMField* id = ds.FieldByName("TowId");
    EXPECT_THROW(ds.SetResult({{"TowId", FT::ftInteger}}, {Row({"5"}), Row({"x5"})}), EMConvertError);
    EXPECT_THROW(ds.SetResult({{"TowId", FT::ftInteger}}, {Row({"5", "6"})}), EMException);
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(ds.FieldByName("TowId"), id);
}

TEST(DataSetValues, SettersConvertToTheFieldsType) {
    TMDataSet ds;
    ds.Fields().Add("I", FT::ftInteger);
    ds.Fields().Add("X", FT::ftExtended);
    ds.Fields().Add("S", FT::ftString);
    ds.Fields().Add("D", FT::ftDateTime);
    ds.Open();
    ds.Append();
    TMField* i = ds.FieldByName("I");
    TMField* x = ds.FieldByName("X");
    TMField* s = ds.FieldByName("S");
    TMField* d = ds.FieldByName("D");

    i->SetAsString(" 42 ");
    EXPECT_EQ(i->GetAsInteger(), 42);
    i->SetAsExtended(2.5L);  // half away from zero
    EXPECT_EQ(i->GetAsInteger(), 3);
    i->SetAsExtended(-2.5L);
    EXPECT_EQ(i->GetAsInteger(), -3);
    i->SetAsString("");
    EXPECT_TRUE(i->GetIsNull());
    EXPECT_THROW(i->SetAsString("abc"), EMConvertError);
    EXPECT_THROW(i->SetAsLargeInt(5000000000LL), EMConvertError);

    x->SetAsString("3,25");
    EXPECT_EQ(x->GetAsExtended(), 3.25L);
    x->SetAsInteger(7);
    EXPECT_EQ(x->GetAsString(), "7");
    EXPECT_THROW(x->SetAsString("12a"), EMConvertError);

    s->SetAsInteger(15);
    EXPECT_EQ(s->GetAsString(), "15");
    EXPECT_EQ(s->GetAsInteger(), 15);
    s->SetAsString("");
    EXPECT_FALSE(s->GetIsNull());

    d->SetAsString("05.03.2024 14:30:00");
    EXPECT_EQ(d->GetAsString(), "05.03.2024 14:30:00");
    EXPECT_EQ(d->ToDateTimeSQL(10), "timestamp '2024-03-05 14:30:00'");
}

TEST(DataSetValues, SqlLiteralsQuoteCutAndFormat) {
    TMDataSet ds;
    ds.SetResult({{"Id", FT::ftInteger}, {"Nazwa", FT::ftString}, {"Opis", FT::ftString}, {"Data", FT::ftDateTime}},
                 {Row({"-5", "Ala's", nullptr, "2024-01-10 14:30:05"})});
    ds.FieldByName("Opis")->SetAsString(QString(300, QLatin1Char('a')));
    EXPECT_EQ(ds.FieldByName("Id")->ToIntegerSQL(), "-5");
    EXPECT_EQ(ds.FieldByName("Nazwa")->ToStringSQL(-1), "'Ala''s'");
    EXPECT_EQ(ds.FieldByName("Opis")->ToStringSQL(255), "'" + QString(255, QLatin1Char('a')) + "'");
    EXPECT_EQ(ds.FieldByName("Data")->ToDateTimeSQL(9), "timestamp '2024-01-10 00:00:00'");
    ds.SetSqlDialect(TMSqlDialect::TSql);
    EXPECT_EQ(ds.FieldByName("Data")->ToDateTimeSQL(9), "'20240110'");
}

TEST(DataSetValues, WritingWithoutACurrentRowRaisesAndReadingGivesNull) {
    TMDataSet ds;
    ds.Fields().Add("Id", FT::ftInteger);
    ds.Open();
    EXPECT_TRUE(ds.FieldByName("Id")->GetIsNull());
    EXPECT_THROW(ds.FieldByName("Id")->SetAsInteger(1), EMException);
}

TEST(DataSetValues, TheTextEventChangesTheDisplayText) {
    TMDataSet ds;
    FillGoods(ds);
    ds.FieldByName("Nazwa")->SetOnGetText([](const TMField& f, QString& text, bool) {
        text = f.GetDataSet().FieldByName("TowId")->GetAsString() + ":" + text;
    });
    EXPECT_EQ(ds.FieldByName("Nazwa")->GetDisplayText(), "10:Mleko");
    EXPECT_EQ(ds.GetDisplayTextAt(2, 1), "30:Masło");
    EXPECT_EQ(ds.GetPosition(), 0);
}

// --- result replacement ------------------------------------------------------------------------------------------

TEST(DataSetResult, KeepsFieldsOfTheSameNameAndTheFieldsAddedByCode) {
    TMDataSet ds;
    TMField* note = ds.Fields().Add("Uwagi", FT::ftString);
    FillGoods(ds);
    TMField* id = ds.FieldByName("TowId");
    ds.SetResult({{"towid", FT::ftInteger}, {"Kod", FT::ftString}, {"Kod", FT::ftString}}, {Row({"1", "A", "B"})});
    EXPECT_EQ(ds.FieldByName("TowId"), id);
    EXPECT_EQ(ds.FindField("Nazwa"), nullptr);
    EXPECT_EQ(ds.FieldByName("Kod_1")->GetAsString(), "B");
    EXPECT_EQ(ds.FieldByName("Uwagi"), note);
    EXPECT_TRUE(note->GetIsNull());
    EXPECT_EQ(ds.GetFieldCount(), 4);
}

// A database layer hands a large result's values over as the server's bytes; they must read exactly as the same
// texts given through SetResult.
TEST(DataSetResultRows, BytesReadAsTheirTextsWould) {
    struct Case { FT type; const char* text; };
    const Case cases[] = {
        {FT::ftInteger, "-123"}, {FT::ftInteger, "+5"}, {FT::ftInteger, " 7"}, {FT::ftInteger, "12.0"},
        {FT::ftLargeInt, "9000000000"}, {FT::ftLargeInt, "-0"},
        {FT::ftExtended, "12.3456"}, {FT::ftExtended, "-0.0000"}, {FT::ftExtended, "1e5"}, {FT::ftExtended, "007.5"},
        {FT::ftExtended, "1234567890123456789"}, {FT::ftExtended, ""},
        {FT::ftBoolean, "t"}, {FT::ftBoolean, "f"}, {FT::ftBoolean, "1"},
        {FT::ftString, "Zażółć"}, {FT::ftString, ""}, {FT::ftDateTime, "2024-03-05 14:30:00.250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TMDataSet byText;
        byText.SetResult({{"X", c.type}}, {Row({c.text})});
        TMDataSet byBytes;
        TMResultRows rows = byBytes.BeginResult({{"X", c.type}});
        rows.AddRow();
        rows.SetUtf8(0, c.text, static_cast<qsizetype>(std::strlen(c.text)));
        byBytes.SetResult(std::move(rows));
        const TMField* expected = byText.FieldByName("X");
        const TMField* read = byBytes.FieldByName("X");
        EXPECT_EQ(read->GetType(), c.type);
        EXPECT_EQ(read->GetIsNull(), expected->GetIsNull());
        EXPECT_EQ(read->GetAsString(), expected->GetAsString());
        if (c.type != FT::ftString) {
            EXPECT_EQ(read->GetAsExtended(), expected->GetAsExtended());
        }
    }
}

TEST(DataSetResultRows, AValueThatDoesNotReadRaisesNamingItsFieldAndChangesNothing) {
    TMDataSet ds;
    FillGoods(ds);
    for (const char* text : {"x5", "3000000000"}) {
        SCOPED_TRACE(text);
        TMResultRows rows = ds.BeginResult({{"TowId", FT::ftInteger}});
        rows.AddRow();
        try {
            rows.SetUtf8(0, text, static_cast<qsizetype>(std::strlen(text)));
            ADD_FAILURE() << "no error";
        } catch (const EMConvertError& e) {
            EXPECT_TRUE(e.Message().startsWith("TowId: ")) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30}));
}

TEST(DataSetResultRows, ReadAsTheFieldsAddedByCodeAndRefusedWhenTheFieldsChangedMeanwhile) {
    TMDataSet ds;
    ds.Fields().Add("Kod", FT::ftString);
    TMResultRows rows = ds.BeginResult({{"kod", FT::ftInteger}});
    rows.AddRow();
    rows.SetUtf8(0, "0012", 4);
    ds.SetResult(std::move(rows));
    EXPECT_EQ(ds.FieldByName("Kod")->GetAsString(), "0012");

    TMResultRows stale = ds.BeginResult({{"Kod", FT::ftString}, {"Cena", FT::ftExtended}});
    ds.Fields().Add("Cena", FT::ftString);
    EXPECT_THROW(ds.SetResult(std::move(stale)), EMException);
    EXPECT_EQ(ds.FieldByName("Kod")->GetAsString(), "0012");
}

TEST(DataSetResult, PositionsOnTheFirstRowOrOnNone) {
    TMDataSet ds;
    FillGoods(ds);
    EXPECT_TRUE(ds.IsOpen());
    EXPECT_EQ(ds.GetPosition(), 0);
    EXPECT_TRUE(ds.Bof());
    ds.SetResult({{"TowId", FT::ftInteger}}, {});
    EXPECT_EQ(ds.GetPosition(), -1);
    EXPECT_TRUE(ds.Eof());
}

// --- positions -----------------------------------------------------------------------------------------------------

TEST(DataSetPosition, WalksForwardAndBack) {
    TMDataSet ds;
    FillGoods(ds);
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30}));
    std::vector<int> back;
    for (ds.Last(); !ds.Bof(); ds.Prior()) back.push_back(ds.FieldByName("TowId")->GetAsInteger());
    EXPECT_EQ(back, (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(ds.GetPosition(), 0);
}

TEST(DataSetPosition, SetPositionOutOfRangeDoesNotMove) {
    TMDataSet ds;
    FillGoods(ds);
    ds.SetPosition(1);
    for (int n : {-1, 3, 100}) {
        ds.SetPosition(n);
        EXPECT_EQ(ds.GetPosition(), 1) << n;
    }
}

TEST(DataSetPosition, AnEmptyDataSetHasNoRow) {
    TMDataSet ds;
    ds.Fields().Add("Id", FT::ftInteger);
    ds.Open();
    ds.First();
    EXPECT_EQ(ds.GetPosition(), -1);
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.GetCount(), 0);
    EXPECT_THROW(ds.Delete(), EMException);
}

struct DeleteCase {
    int at;
    std::vector<int> left;
    int position;
    bool eof;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << "delete row " << c.at; }
class DataSetDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(DataSetDelete, TheFollowingRowBecomesCurrent) {
    TMDataSet ds;
    FillGoods(ds);
    ds.SetPosition(GetParam().at);
    ds.Delete();
    EXPECT_EQ(ds.GetPosition(), GetParam().position);
    EXPECT_EQ(ds.Eof(), GetParam().eof);
    EXPECT_EQ(Ids(ds), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Rows, DataSetDelete,
                         testing::Values(DeleteCase{0, {20, 30}, 0, false}, DeleteCase{1, {10, 30}, 1, false},
                                         DeleteCase{2, {10, 20}, 1, true}),
                         [](const testing::TestParamInfo<DeleteCase>& info) {
                             return "Row" + std::to_string(info.param.at);
                         });

TEST(DataSetPosition, DeletingEveryRowLeavesNoRow) {
    TMDataSet ds;
    FillGoods(ds);
    while (!ds.IsEmpty()) ds.Delete();
    EXPECT_EQ(ds.GetPosition(), -1);
    EXPECT_TRUE(ds.Eof());
}

TEST(DataSetPosition, AppendAndInsertMakeTheNewRowCurrent) {
    TMDataSet ds;
    FillGoods(ds);
    ds.Append();
    EXPECT_EQ(ds.GetPosition(), 3);
    EXPECT_TRUE(ds.FieldByName("TowId")->GetIsNull());
    ds.FieldByName("TowId")->SetAsInteger(40);
    ds.SetPosition(1);
    ds.Insert();
    EXPECT_EQ(ds.GetPosition(), 1);
    ds.FieldByName("TowId")->SetAsInteger(15);
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 15, 20, 30, 40}));
    ds.Exchange(0, 4);
    EXPECT_EQ(Ids(ds), (std::vector<int>{40, 15, 20, 30, 10}));
}

TEST(DataSetPosition, AppendToAClosedDataSetRaises) {
    TMDataSet ds;
    ds.Fields().Add("Id", FT::ftInteger);
    EXPECT_THROW(ds.Append(), EMException);
}

TEST(DataSetPosition, CloseDropsTheRowsAndKeepsTheFields) {
    TMDataSet ds;
    FillGoods(ds);
    ds.Close();
    EXPECT_FALSE(ds.IsOpen());
    EXPECT_EQ(ds.GetCount(), 0);
    EXPECT_EQ(ds.GetPosition(), -1);
    EXPECT_NE(ds.FindField("Nazwa"), nullptr);
}

TEST(DataSetPosition, OpenEmptyGivesTheFieldsAndNoRows) {
    TMDataSet ds;
    ds.Fields().Add("Id", FT::ftInteger);
    ds.SetOpenEmpty(true);
    ds.Open();
    EXPECT_TRUE(ds.IsOpen());
    EXPECT_EQ(ds.GetCount(), 0);
    EXPECT_EQ(ds.GetFieldCount(), 1);
}

// --- row objects -------------------------------------------------------------------------------------------------

struct DiscardCase {
    const char* name;
    bool cached;
    std::function<void(std::unique_ptr<TMDataSet>&)> discard;
};

void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }
class DataSetRowObject : public testing::TestWithParam<DiscardCase> {};

TEST_P(DataSetRowObject, IsHandedToOnDeleteDataAndFreedOnce) {
    int freed = 0;
    std::vector<TMRowObject*> handed;
    auto ds = std::make_unique<TMDataSet>();
    ds->SetCachedUpdates(GetParam().cached);
    ds->SetOnDeleteData([&](TMCustomDataSet&, TMRowObject* object) { handed.push_back(object); });
    FillGoods(*ds);
    ds->SetPosition(1);
    auto object = std::make_unique<Tracked>(freed);
    TMRowObject* raw = object.get();
    ds->SetRowObject(std::move(object));
    EXPECT_EQ(ds->GetRowObjectAs<Tracked>(), raw);

    GetParam().discard(ds);

    EXPECT_EQ(freed, 1);
    EXPECT_EQ(handed, std::vector<TMRowObject*>{raw});
    ds.reset();
    EXPECT_EQ(freed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DataSetRowObject,
    testing::Values(DiscardCase{"Delete", false, [](auto& ds) { ds->Delete(); }},
                    DiscardCase{"CachedDelete", true, [](auto& ds) { ds->Delete(); }},
                    DiscardCase{"Close", false, [](auto& ds) { ds->Close(); }},
                    DiscardCase{"Clear", false, [](auto& ds) { ds->Clear(); }},
                    DiscardCase{"Reopen", false, [](auto& ds) { FillGoods(*ds); }},
                    DiscardCase{"Replace", false, [](auto& ds) { ds->SetRowObject(nullptr); }},
                    DiscardCase{"Destruction", false, [](auto& ds) { ds.reset(); }}),
    [](const testing::TestParamInfo<DiscardCase>& info) { return info.param.name; });

TEST(DataSetRowObjects, StayWithTheirRowThroughSorting) {
    int freed = 0;
    TMDataSet ds;
    FillGoods(ds);
    ds.Last();
    ds.SetRowObject(std::make_unique<Tracked>(freed));
    int key = 0;
    ds.SetOnCacheCurrentValue([&](TMCustomDataSet& d) { key = d.FieldByName("TowId")->GetAsInteger(); });
    ds.SetOnCompareCurrentValue([&](TMCustomDataSet& d, int& r) {  // descending
        const int v = d.FieldByName("TowId")->GetAsInteger();
        r = v > key ? 0 : v == key ? 1 : 2;
    });
    ds.QuickSort();
    ds.First();
    EXPECT_NE(ds.GetRowObject(), nullptr);
    EXPECT_EQ(ds.FieldByName("TowId")->GetAsInteger(), 30);
    EXPECT_EQ(freed, 0);
}

TEST(DataSetRowObjects, AnInsertedRowsObjectIsFreedWhenUpdatesAreCancelled) {
    int freed = 0;
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Append();
    ds.SetRowObject(std::make_unique<Tracked>(freed));
    ds.CancelUpdates();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(ds.GetCount(), 3);
}

// --- bookmarks and marks -----------------------------------------------------------------------------------------

TEST(DataSetBookmarks, FollowTheRowThroughSortInsertAndDelete) {
    TMDataSet ds;
    ds.SetResult({{"TowId", FT::ftInteger}}, {Row({"30"}), Row({"10"}), Row({"20"})});
    ds.SetPosition(2);
    const TMBookmark twenty = ds.GetBookmark();
    ds.SetPosition(0);
    const TMBookmark thirty = ds.GetBookmark();
    int key = 0;
    BindIdOrder(ds, key);
    ds.QuickSort();
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(ds.GetPosition(), 2);  // the current row moved with its row
    ds.First();
    ds.Insert();
    ds.FieldByName("TowId")->SetAsInteger(5);
    ASSERT_TRUE(ds.GotoBookmark(twenty));
    EXPECT_EQ(ds.FieldByName("TowId")->GetAsInteger(), 20);
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(twenty));
    EXPECT_FALSE(ds.GotoBookmark(twenty));
    EXPECT_TRUE(ds.GotoBookmark(thirty));
    EXPECT_EQ(ds.FieldByName("TowId")->GetAsInteger(), 30);
}

TEST(DataSetBookmarks, MarksAreWalkedInRowOrderAndSurviveSorting) {
    TMDataSet ds;
    ds.SetResult({{"TowId", FT::ftInteger}}, {Row({"40"}), Row({"10"}), Row({"30"}), Row({"20"})});
    for (int row : {0, 3}) {
        ds.SetPosition(row);
        ds.SetBookmark(true);
    }
    int key = 0;
    BindIdOrder(ds, key);
    ds.QuickSort();
    EXPECT_EQ(ds.GetBookmarkCount(), 2);
    EXPECT_EQ(ds.GetBookmarkPositions(), (std::vector<int>{1, 3}));
    std::vector<int> marked;
    for (bool ok = ds.GotoFirstBookmark(); ok; ok = ds.GotoNextBookmark()) {
        marked.push_back(ds.FieldByName("TowId")->GetAsInteger());
    }
    EXPECT_EQ(marked, (std::vector<int>{20, 40}));
    ds.ClearBookmarks();
    EXPECT_FALSE(ds.GotoFirstBookmark());
}

// --- sorting -------------------------------------------------------------------------------------------------------

TEST(DataSetSort, IsStableForEqualKeys) {
    TMDataSet ds;
    ds.SetResult({{"TowId", FT::ftInteger}, {"Nazwa", FT::ftString}},
                 {Row({"2", "a"}), Row({"1", "b"}), Row({"2", "c"}), Row({"1", "d"}), Row({"2", "e"})});
    int key = 0;
    BindIdOrder(ds, key);
    ds.QuickSort();
    std::vector<QString> names;
    for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("Nazwa")->GetAsString());
    EXPECT_EQ(names, (std::vector<QString>{"b", "d", "a", "c", "e"}));
}

TEST(DataSetSort, QuickFindFindsOrStandsNextToTheKey) {
    TMDataSet ds;
    ds.SetResult({{"TowId", FT::ftInteger}}, {Row({"10"}), Row({"20"}), Row({"30"})});
    int key = 0;
    BindIdOrder(ds, key);
    struct Case { int key; int result; int position; };
    for (const Case c : {Case{20, 0, 1}, Case{10, 0, 0}, Case{25, 1, 2}, Case{5, 1, 0}, Case{35, 1, 2}}) {
        key = c.key;
        EXPECT_EQ(ds.QuickFind(), c.result) << c.key;
        EXPECT_EQ(ds.GetPosition(), c.position) << c.key;
    }
}

TEST(DataSetSort, NeedsBothEvents) {
    TMDataSet ds;
    FillGoods(ds);
    EXPECT_THROW(ds.QuickSort(), EMException);
}

// --- brackets ----------------------------------------------------------------------------------------------------

namespace {
struct Recorder : TMDataSetListener {
    std::vector<QString> events;
    void DataSetReset(TMCustomDataSet&) override { events.push_back("reset"); }
    void DataSetRowInserted(TMCustomDataSet&, int row) override { events.push_back(QString("insert %1").arg(row)); }
    void DataSetRowRemoved(TMCustomDataSet&, int row) override { events.push_back(QString("remove %1").arg(row)); }
    void DataSetRowChanged(TMCustomDataSet&, int row) override { events.push_back(QString("change %1").arg(row)); }
    void DataSetPositionChanged(TMCustomDataSet&, int row) override { events.push_back(QString("at %1").arg(row)); }
};
}  // namespace

TEST(DataSetBrackets, ChangesAreReportedRowByRowOutsideABracket) {
    TMDataSet ds;
    FillGoods(ds);
    Recorder recorder;
    ds.AddListener(&recorder);
    ds.Append();
    ds.FieldByName("TowId")->SetAsInteger(40);
    ds.FieldByName("TowId")->SetAsInteger(40);  // the same value changes nothing
    ds.SetPosition(0);
    ds.Delete();
    EXPECT_EQ(recorder.events, (std::vector<QString>{"insert 3", "at 3", "change 3", "at 0", "remove 0"}));
    ds.RemoveListener(&recorder);
}

TEST(DataSetBrackets, NestedUpdateBracketsReportOneResetAtTheOutermostEnd) {
    TMDataSet ds;
    FillGoods(ds);
    Recorder recorder;
    ds.AddListener(&recorder);
    ds.BeginUpdate();
    ds.BeginUpdate();
    ds.Append();
    ds.SetPosition(0);
    ds.Delete();
    ds.EndUpdate();
    EXPECT_TRUE(recorder.events.empty());
    ds.EndUpdate();
    EXPECT_EQ(recorder.events, (std::vector<QString>{"reset", "at 0"}));
    ds.RemoveListener(&recorder);
}

TEST(DataSetBrackets, AScrollBracketReturnsToItsRowWithoutReportingTheWalk) {
    TMDataSet ds;
    FillGoods(ds);
    ds.SetPosition(1);
    Recorder recorder;
    ds.AddListener(&recorder);
    ds.BeginScrollUpdate();
    for (ds.First(); !ds.Eof(); ds.Next()) {
    }
    ds.EndScrollUpdate();
    EXPECT_EQ(ds.GetPosition(), 1);
    EXPECT_FALSE(ds.Eof());
    EXPECT_TRUE(recorder.events.empty());
    ds.RemoveListener(&recorder);
}

// --- cached updates ----------------------------------------------------------------------------------------------

TEST(DataSetCachedUpdates, AnEditedLoadedRowIsModifiedUntilItsValuesReturn) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    TMField* name = ds.FieldByName("Nazwa");
    EXPECT_FALSE(ds.GetUpdatesPending());
    name->SetAsString("Mleko 2%");
    EXPECT_TRUE(ds.GetIsRecordModified());
    EXPECT_EQ(name->GetPreviousString(), "Mleko");
    EXPECT_FALSE(name->GetWasNull());
    EXPECT_TRUE(ds.GetUpdatesPending());
    name->SetAsString("Mleko");
    EXPECT_EQ(ds.GetRecordState(), TMRowState::rsUnmodified);
    EXPECT_FALSE(ds.GetUpdatesPending());
}

TEST(DataSetCachedUpdates, AnInsertedRowStaysInsertedAndVanishesWhenDeleted) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Append();
    EXPECT_TRUE(ds.GetIsRecordInserted());
    ds.FieldByName("TowId")->SetAsInteger(40);
    EXPECT_TRUE(ds.GetIsRecordInserted());
    EXPECT_TRUE(ds.FieldByName("TowId")->GetWasNull());  // no loaded value
    ds.Delete();
    EXPECT_FALSE(ds.GetUpdatesPending());
    EXPECT_EQ(ds.GetCount(), 3);
}

TEST(DataSetCachedUpdates, ADeletedRowIsHiddenButPending) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.FieldByName("Nazwa")->SetAsString("Mleko 2%");
    ds.Delete();
    EXPECT_EQ(Ids(ds), (std::vector<int>{20, 30}));
    EXPECT_TRUE(ds.GetUpdatesPending());
    EXPECT_FALSE(ds.GetIsRecordModified());  // the current row is 20
}

TEST(DataSetCachedUpdates, WithoutCachedUpdatesADeletionIsFinal) {
    TMDataSet ds;
    FillGoods(ds);
    ds.Delete();
    EXPECT_FALSE(ds.GetUpdatesPending());
    ds.CancelUpdates();
    EXPECT_EQ(Ids(ds), (std::vector<int>{20, 30}));
}

TEST(DataSetCachedUpdates, CancelUpdatesRestoresTheLoadedRows) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.SetPosition(1);
    ds.FieldByName("Nazwa")->SetAsString("Bułka");
    ds.Delete();  // 20, edited, then deleted
    ds.First();
    ds.Delete();  // 10
    ds.Append();
    ds.FieldByName("TowId")->SetAsInteger(40);
    ds.Last();
    ds.FieldByName("TowId")->SetAsInteger(41);  // the inserted row, edited
    ds.First();
    ds.FieldByName("Nazwa")->SetAsString("Masło extra");  // 30
    ds.CancelUpdates();
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30}));
    std::vector<QString> names;
    for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("Nazwa")->GetAsString());
    EXPECT_EQ(names, (std::vector<QString>{"Mleko", "Chleb", "Masło"}));
    EXPECT_FALSE(ds.GetUpdatesPending());
}

namespace {
struct Applied {
    TMUpdateKind kind;
    int id;
    QString previousName;
};
}  // namespace

TEST(DataSetApplyUpdates, HandsEveryChangeDeletionsFirstAndCommitsTheAccepted) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Append();
    ds.FieldByName("TowId")->SetAsInteger(40);
    ds.SetPosition(1);
    ds.FieldByName("Nazwa")->SetAsString("Bułka");
    ds.First();
    ds.Delete();
    std::vector<Applied> seen;
    ds.SetOnUpdateRecord([&](TMCustomDataSet& d, TMUpdateKind kind, int& action) {
        EXPECT_EQ(action, uaSkip);
        seen.push_back({kind, d.FieldByName("TowId")->GetAsInteger(), d.FieldByName("Nazwa")->GetPreviousString()});
        action = uaApplied;
    });
    EXPECT_EQ(ds.ApplyUpdates(), 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, TMUpdateKind::ukDelete);
    EXPECT_EQ(seen[0].previousName, "Mleko");
    EXPECT_EQ(seen[1].kind, TMUpdateKind::ukModify);
    EXPECT_EQ(seen[1].previousName, "Chleb");
    EXPECT_EQ(seen[2].kind, TMUpdateKind::ukInsert);
    EXPECT_EQ(seen[2].id, 40);
    EXPECT_FALSE(ds.GetUpdatesPending());
    ds.First();
    EXPECT_EQ(ds.FieldByName("Nazwa")->GetPreviousString(), "Bułka");
}

TEST(DataSetApplyUpdates, ASkippedChangeStaysPending) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Delete();  // 10
    ds.Delete();  // 20
    ds.SetOnUpdateRecord([](TMCustomDataSet& d, TMUpdateKind, int& action) {
        action = d.FieldByName("TowId")->GetAsInteger() == 10 ? uaSkip : uaApplied;
    });
    EXPECT_EQ(ds.ApplyUpdates(umDelete), 1);
    EXPECT_TRUE(ds.GetUpdatesPending());
    ds.CancelUpdates();
    EXPECT_EQ(Ids(ds), (std::vector<int>{10, 30}));  // 20 was applied, 10 was not
}

TEST(DataSetApplyUpdates, HandsOnlyTheAskedKinds) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.FieldByName("Nazwa")->SetAsString("Mleko 2%");
    ds.Last();
    ds.Delete();
    std::vector<TMUpdateKind> kinds;
    ds.SetOnUpdateRecord([&](TMCustomDataSet&, TMUpdateKind kind, int& action) {
        kinds.push_back(kind);
        action = uaApplied;
    });
    ds.ApplyUpdates(umDelete);
    EXPECT_EQ(kinds, std::vector<TMUpdateKind>{TMUpdateKind::ukDelete});
    ds.First();
    EXPECT_TRUE(ds.GetIsRecordModified());
}

TEST(DataSetApplyUpdates, AFailureOrAbortCommitsNothing) {
    struct Case { int action; bool silent; };
    for (const Case c : {Case{uaFail, false}, Case{uaAbort, true}, Case{17, false}}) {
        TMDataSet ds;
        ds.SetCachedUpdates(true);
        FillGoods(ds);
        ds.Delete();
        ds.Delete();
        int calls = 0;
        ds.SetOnUpdateRecord([&](TMCustomDataSet&, TMUpdateKind, int& action) {
            action = ++calls == 1 ? uaApplied : c.action;
        });
        if (c.silent) EXPECT_THROW(ds.ApplyUpdates(), EMAbort);
        else EXPECT_THROW(ds.ApplyUpdates(), EMException);
        ds.CancelUpdates();
        EXPECT_EQ(Ids(ds), (std::vector<int>{10, 20, 30})) << c.action;
    }
}

TEST(DataSetApplyUpdates, WithoutAHandlerRaises) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Delete();
    EXPECT_THROW(ds.ApplyUpdates(), EMException);
    EXPECT_TRUE(ds.GetUpdatesPending());
    ds.CommitUpdates();
    EXPECT_FALSE(ds.GetUpdatesPending());
}

TEST(DataSetApplyUpdates, TheHandlerCannotChangeTheRowsUnderTheWalk) {
    TMDataSet ds;
    ds.SetCachedUpdates(true);
    FillGoods(ds);
    ds.Delete();
    ds.SetOnUpdateRecord([](TMCustomDataSet& d, TMUpdateKind, int& action) {
        d.Append();
        action = uaApplied;
    });
    EXPECT_THROW(ds.ApplyUpdates(), EMException);
    EXPECT_EQ(ds.GetCount(), 2);
    EXPECT_TRUE(ds.GetUpdatesPending());
}
