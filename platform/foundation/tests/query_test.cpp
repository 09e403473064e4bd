// platform/foundation/tests/query_test.cpp
#include "platform/foundation/query.h"

#include "platform/foundation/exception.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using FT = TMFieldType;

// An in-memory database: each statement text has its result; every statement run is recorded.
class FakeLink : public TMQueryLink {
public:
    struct Result {
        std::vector<std::pair<QString, TMFieldType>> fields;
        std::vector<TMRawRow> rows;
    };
    std::map<QString, Result> results;
    std::vector<QString> opened;
    std::vector<QString> executed;

    void OpenQuery(const QString& sql, TMDataSet& target, const TMQueryParams&, int) override {
        opened.push_back(sql);
        const auto it = results.find(sql);
        if (it == results.end()) throw EMException(QStringLiteral("relation does not exist"));
        target.SetResult(it->second.fields, it->second.rows);
    }
    void ExecSQL(const QString& sql, const TMQueryParams&) override { executed.push_back(sql); }
};

const QString kBanks = QStringLiteral("select BankId, Nazwa from Bank order by BankId asc");

FakeLink BankLink() {
    FakeLink link;
    link.results[kBanks] = {{{"bankid", FT::ftInteger}, {"nazwa", FT::ftString}},
                            {{QString("1"), QString("PKO")}, {QString("2"), std::nullopt}}};
    return link;
}

struct Tracked : TMRowObject {
    explicit Tracked(int& freed) : freed(freed) {}
    ~Tracked() override { ++freed; }
    int& freed;
};

}  // namespace

TEST(Query, OpenWithoutAConnectionRaises) {
    TKMQuery q;
    q.GetSQL() = kBanks;
    try {
        q.Open();
        FAIL() << "no exception";
    } catch (const EMException& e) {
        EXPECT_EQ(e.Message(), "query not bound to a connection");
    }
    EXPECT_FALSE(q.IsOpen());
    EXPECT_THROW(q.ExecSQL(), EMException);
}

TEST(Query, OpenRunsTheSqlTextThroughTheLink) {
    FakeLink link = BankLink();
    TKMQuery q;
    q.SetLink(&link);
    q.GetSQL() = "select BankId, Nazwa from Bank";
    q.GetSQL() += " order by BankId asc";  // the text is replaced or extended in place before opening
    q.SetForwardOnly(true);
    q.Open();
    EXPECT_EQ(link.opened, std::vector<QString>{kBanks});
    ASSERT_EQ(q.GetCount(), 2);
    EXPECT_EQ(q.FieldByName("BankId")->GetAsInteger(), 1);
    EXPECT_EQ(q.FieldByName("Nazwa")->GetAsString(), "PKO");
    q.Next();
    EXPECT_TRUE(q.FieldByName("Nazwa")->GetIsNull());
    q.Open();  // already open: nothing runs
    EXPECT_EQ(link.opened.size(), 1u);
}

TEST(Query, AFailingStatementLeavesTheQueryClosed) {
    FakeLink link = BankLink();
    TKMQuery q;
    q.SetLink(&link);
    q.SetSQL("select * from Nieistniejaca");
    EXPECT_THROW(q.Open(), EMException);
    EXPECT_FALSE(q.IsOpen());
    EXPECT_EQ(q.GetPosition(), -1);
}

TEST(Query, OpenEmptyGivesTheColumnsAndNoRows) {
    FakeLink link = BankLink();
    TKMQuery q;
    q.SetLink(&link);
    q.SetSQL(kBanks);
    q.SetOpenEmpty(true);
    q.Open();
    EXPECT_EQ(q.GetCount(), 0);
    EXPECT_NE(q.FindField("Nazwa"), nullptr);
    q.Append();
    EXPECT_TRUE(q.GetIsRecordInserted());
    q.Close();
    q.SetOpenEmpty(false);
    q.Open();
    EXPECT_EQ(q.GetCount(), 2);
}

TEST(Query, OpenEmptyWithoutSqlOpensTheFieldsAddedByCode) {
    TKMQuery q;
    q.Fields().Add("KodId", FT::ftInteger);
    q.SetOpenEmpty(true);
    q.Open();
    EXPECT_TRUE(q.IsOpen());
    EXPECT_EQ(q.GetCount(), 0);
    EXPECT_EQ(q.GetFieldCount(), 1);
}

TEST(Query, ReopeningFreesTheRowsObjects) {
    FakeLink link = BankLink();
    TKMQuery q;
    q.SetLink(&link);
    q.SetSQL(kBanks);
    int freed = 0;
    int handed = 0;
    q.SetOnDeleteData([&](TMCustomDataSet&, TMRowObject*) { ++handed; });
    q.Open();
    q.SetRowObject(std::make_unique<Tracked>(freed));
    q.Last();
    q.SetRowObject(std::make_unique<Tracked>(freed));
    q.Close();
    EXPECT_EQ(freed, 2);
    q.Open();
    q.SetRowObject(std::make_unique<Tracked>(freed));
    q.Close();
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(handed, 3);
}

TEST(Query, ExecSqlRunsTheTextAsAStatement) {
    FakeLink link;
    TKMQuery q;
    q.SetLink(&link);
    q.SetSQL("delete from KodDod where TowId = 5");
    q.ExecSQL();
    EXPECT_EQ(link.executed, std::vector<QString>{"delete from KodDod where TowId = 5"});
}

TEST(Query, CachedDeletionsAreWrittenByTheUpdateHandler) {
    FakeLink link = BankLink();
    TKMQuery q;
    q.SetLink(&link);
    q.SetSQL(kBanks);
    q.SetCachedUpdates(true);
    q.Open();
    q.Delete();
    q.SetOnUpdateRecord([&](TMCustomDataSet& d, TMUpdateKind kind, int& action) {
        if (kind != TMUpdateKind::ukDelete) return;
        TKMQuery del;
        del.SetLink(&link);
        del.SetSQL("delete from Bank where BankId = " + d.FieldByName("BankId")->ToIntegerSQL());
        del.ExecSQL();
        action = uaApplied;
    });
    EXPECT_EQ(q.ApplyUpdates(umDelete), 1);
    EXPECT_EQ(link.executed, std::vector<QString>{"delete from Bank where BankId = 1"});
    EXPECT_FALSE(q.GetUpdatesPending());
}
