// library/common/tests/documents_to_pay_test.cpp
#include "library/common/dictionaries/documents_to_pay.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A record that counts its destruction.
class CountedRecord : public TORXDaneDokDoZaplaty {
public:
    CountedRecord(int& destroyed, const char* tekst)
        : TORXDaneDokDoZaplaty(QString::fromUtf8(tekst)), destroyed_(destroyed) {}
    ~CountedRecord() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(DocumentsToPay, AnEmptyListFreesNothing)
{
    auto list = std::make_unique<TORXListaDokDoZaplaty>();
    list->Wyczysc();
    EXPECT_TRUE(list->Owned().empty());
    list.reset();
}

TEST(DocumentsToPay, ARecordInSeveralQueuesIsFreedOnce)
{
    int destroyed = 0;
    {
        TORXListaDokDoZaplaty list;
        TORXDaneDokDoZaplaty* first = list.Add(std::make_unique<CountedRecord>(destroyed, "FV 1/2024"));
        TORXDaneDokDoZaplaty* second = list.Add(std::make_unique<CountedRecord>(destroyed, "FV 2/2024"));
        EXPECT_TRUE(list.AddToSecond(first));
        EXPECT_TRUE(list.AddToThird(first));
        EXPECT_TRUE(list.AddToSecond(second));
        EXPECT_EQ(list.Owned().size(), 2u);
        EXPECT_EQ(list.Second().size(), 2u);
        EXPECT_EQ(list.Third().front()->Tekst, "FV 1/2024");
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(DocumentsToPay, ClearingFreesTheRecordsAndEmptiesEveryQueue)
{
    int destroyed = 0;
    TORXListaDokDoZaplaty list;
    list.AddToSecond(list.Add(std::make_unique<CountedRecord>(destroyed, "a")));
    list.AddToThird(list.Add(std::make_unique<CountedRecord>(destroyed, "b")));
    list.Wyczysc();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(list.Owned().empty());
    EXPECT_TRUE(list.Second().empty());
    EXPECT_TRUE(list.Third().empty());
    list.Add(std::make_unique<CountedRecord>(destroyed, "c"));  // the list stays usable
    EXPECT_EQ(list.Owned().size(), 1u);
}

TEST(DocumentsToPay, AReferenceToARecordTheListDoesNotOwnIsRefused)
{
    TORXListaDokDoZaplaty list;
    TORXDaneDokDoZaplaty stranger(QStringLiteral("obcy"));
    EXPECT_FALSE(list.AddToSecond(&stranger));
    EXPECT_FALSE(list.AddToThird(&stranger));
    EXPECT_FALSE(list.AddToSecond(nullptr));
    EXPECT_EQ(list.Add(nullptr), nullptr);
    EXPECT_TRUE(list.Second().empty());
    EXPECT_TRUE(list.Third().empty());
    EXPECT_TRUE(list.Owned().empty());
}

}  // namespace
