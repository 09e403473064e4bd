// library/contractors/currencies/tests/receipt_currency_lines_test.cpp
#include "library/contractors/currencies/receipt_currency_lines.h"

#include "library/contractors/currencies/tests/currency_fixture.h"

namespace {

class ReceiptCurrencyLines : public CurrencyTest {
protected:
    TORXModul<TDmORXParWaluty> lines() { return TDmORXWDBase::Create<TDmORXParWaluty>(nullptr, &context()); }
    static void add(TDmORXParWaluty& l, int walId, long double amount, long double rate, long double local) {
        l.QWaluty.Append();
        l.QWaluty.FieldByName("WalId")->SetAsInteger(walId);
        l.QWaluty.FieldByName("WalKwota")->SetAsExtended(amount);
        l.QWaluty.FieldByName("Kurs")->SetAsExtended(rate);
        l.QWaluty.FieldByName("ParKwota")->SetAsExtended(local);
    }
    QString stored() {
        return scalar("select string_agg(concat_ws('/', ParId, WalId, WalKwota, Kurs, ParKwota), ',' "
                      "order by ParId, WalId) from ParWaluta");
    }
};

TEST_F(ReceiptCurrencyLines, SavingReplacesTheReceiptsLinesWithAmountsInHundredthsAndRatesInFourDecimals) {
    exec("insert into ParWaluta values (7, 1, 1, 1, 1), (7, 9, 2, 2, 2), (8, 1, 5, 5, 5)");
    auto l = lines();
    l->Wczytaj(7);
    ASSERT_EQ(l->PobierzLiczbe(), 2);
    EXPECT_EQ(l->PobierzWalId(1), 9);
    l->QWaluty.Delete();
    add(*l, 3, 10.456, 4.32159, 45.187);
    l->Zapisz(7);
    EXPECT_EQ(stored(), "7/1/1.0000/1.0000/1.0000,7/3/10.4600/4.3216/45.1900,8/1/5.0000/5.0000/5.0000");

    l->Wczytaj(7);
    EXPECT_EQ(static_cast<double>(l->PobierzWalKwote(1)), 10.46);
    EXPECT_EQ(static_cast<double>(l->PobierzKurs(1)), 4.3216);
    EXPECT_EQ(static_cast<double>(l->PobierzParKwote(1)), 45.19);

    l->Wyczysc();
    l->Zapisz(7);
    EXPECT_EQ(stored(), "8/1/5.0000/5.0000/5.0000");
}

TEST_F(ReceiptCurrencyLines, AShopsReceiptIsReadFromTheCopyAndSavedAsThisDatabasesOwn) {
    exec("insert into SklepParWaluta (SklepId, SklepParId, SklepWalId, WalId, WalKwota, Kurs, ParKwota) values "
         "(2, 50, 6, 6, 3, 4.1, 12.3), (2, 50, 4, 4, 1, 4.5, 4.5), (3, 50, 1, 1, 9, 9, 9)");
    exec("insert into ParWaluta values (50, 1, 1, 1, 1)");
    auto l = lines();
    l->WczytajSklep(2, 50);
    ASSERT_EQ(l->PobierzLiczbe(), 2);
    EXPECT_EQ(l->PobierzWalId(0), 4);
    EXPECT_EQ(l->PobierzWalId(1), 6);
    l->Zapisz(51);
    EXPECT_EQ(stored(), "50/1/1.0000/1.0000/1.0000,51/4/1.0000/4.5000/4.5000,51/6/3.0000/4.1000/12.3000");
}

TEST_F(ReceiptCurrencyLines, SavingRunsInTheCallersTransactionAndHugeAmountsAreHeldAtTheLimit) {
    exec("insert into ParWaluta values (7, 1, 1, 1, 1)");
    auto l = lines();
    add(*l, 2, 1e12, 4, -1e12);
    db().StartTransakcji();
    l->Zapisz(7);
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(stored(), "7/1/1.0000/1.0000/1.0000");

    l->Zapisz(7);
    EXPECT_EQ(stored(), "7/2/99999999999.9900/4.0000/-99999999999.9900");
}

}  // namespace
