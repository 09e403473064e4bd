// platform/database/tests/db_error_test.cpp
#include "platform/database/db_error.h"
#include "platform/database/operation_log.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseError, KeepsItsTypeCodeAndServerStateThroughCloneRaiseAndAssign) {
    auto inner = std::make_shared<EMException>("socket closed");
    EORXDBError error(ORXDBErrorCode::Statement, "relation \"brak\" does not exist", inner);
    error.SetSqlState("42P01");

    const std::unique_ptr<EMException> clone = error.Clone();
    const auto* copy = dynamic_cast<const EORXDBError*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MacCode(), ORXDBErrorCode::Statement);
    EXPECT_EQ(copy->SqlState(), "42P01");
    EXPECT_EQ(copy->Inner(), inner.get());
    EXPECT_THROW(clone->Raise(), EORXDBError);

    EORXDBError assigned(ORXDBErrorCode::NotConnected, "");
    assigned.Assign(error);
    EXPECT_EQ(assigned.MacCode(), ORXDBErrorCode::Statement);
    EXPECT_EQ(assigned.Message(), error.Message());
    EXPECT_EQ(assigned.SqlState(), "42P01");

    const EORXExceptionBase base(1002, inner);
    EXPECT_EQ(base.MacCode(), 1002);
    EXPECT_EQ(base.Message(), "socket closed");
    EXPECT_THROW(base.Clone()->Raise(), EORXExceptionBase);
}

TEST(OperationLog, KeepsTheLastOperationsAndMasksTextsNearPasswords) {
    TORXOperationLog log(3);
    log.Add(TORXOperationLog::Statement, "select 1");
    log.Add(TORXOperationLog::Statement, "update Uzytkownik set Haslo = 'sekret' where Login = 'jan'");
    log.Add(TORXOperationLog::Error, "duplicate key");
    log.Add(TORXOperationLog::Message, "koniec");
    const QString dump = log.Dump();
    EXPECT_FALSE(dump.contains("select 1"));  // pushed out by later ones
    EXPECT_TRUE(dump.contains("update Uzytkownik set Haslo = '***' where Login = '***'"));
    EXPECT_FALSE(dump.contains("sekret"));
    EXPECT_TRUE(dump.contains("duplicate key"));
    EXPECT_TRUE(dump.contains("koniec"));
    EXPECT_EQ(MaskSecrets("select 'Haslo' from T"), "select 'Haslo' from T");  // a text is no column name
}

}  // namespace
