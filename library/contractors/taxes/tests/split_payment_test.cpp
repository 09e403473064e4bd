// library/contractors/taxes/tests/split_payment_test.cpp
#include "library/contractors/taxes/split_payment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TDateTime at(int year, int month, int day, int hour = 12, int minute = 0) {
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDateTime(year, month, day, hour, minute, 0, 0, value));
    return value;
}

// One document row as the background list passes it on.
struct Row {
    const char* what;
    int type;
    int kind;
    TDateTime date;
    long double toPay;
    long double paid;
    long double vatToPay;
    long double vatPaid;
    long double minVatMpp;
    bool unverified;
    // The answers: may be paid through MPP, must be, may be settled by an ordinary payment.
    bool may;
    bool must;
    bool ordinary;
};
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.what; }

class SplitPayment : public testing::TestWithParam<Row> {};

TEST_P(SplitPayment, DecidesHowTheDocumentMayBePaid) {
    const Row& r = GetParam();
    EXPECT_EQ(CzyMoznaPlacicMPP(r.type, r.kind, r.unverified, r.vatToPay), r.may);
    EXPECT_EQ(CzyMusiBycPlaconeMPP(r.type, r.kind, r.unverified, r.toPay, r.vatToPay, r.minVatMpp, r.vatPaid), r.must);
    EXPECT_EQ(SprawdzMPP(r.type, r.kind, r.date, r.toPay, r.paid, r.vatPaid, r.minVatMpp), r.ordinary);
}

const TDateTime kAfter = at(2020, 3, 2);

INSTANTIATE_TEST_SUITE_P(Documents, SplitPayment, testing::Values(
    // The threshold is strictly above 15000 at 2 decimals.
    Row{"issue of 15000.00 is not large", 5, 0, kAfter, 15000.00L, 0, 2804.88L, 0, 2804.88L, false, true, false, true},
    Row{"issue of 15000.004 rounds to 15000.00", 5, 0, kAfter, 15000.004L, 15000.004L - 2804.88L, 2804.88L, 0,
        2804.88L, false, true, false, true},
    Row{"issue of 15000.01 is large", 5, 0, kAfter, 15000.01L, 15000.01L - 2804.88L, 2804.88L, 0, 2804.88L, false,
        true, true, false},
    Row{"large order", 49, 0, kAfter, 20000, 0, 3739.84L, 0, 3739.84L, false, true, true, true},
    // The start of the mechanism counts by whole days, for SprawdzMPP only.
    Row{"large issue on 2019-10-31 23:59", 5, 0, at(2019, 10, 31, 23, 59), 20000, 20000 - 3739.84L, 3739.84L, 0,
        3739.84L, false, true, true, true},
    Row{"large issue on 2019-11-01 00:00", 5, 0, at(2019, 11, 1, 0, 0), 20000, 20000 - 3739.84L, 3739.84L, 0,
        3739.84L, false, true, true, false},
    // Split-payment invoices.
    Row{"purchase kind 7 without MPP VAT", 31, 7, kAfter, 1230, 0, 230, 0, 0, false, true, false, true},
    Row{"sale kind 6 with only MPP VAT left", 33, 6, kAfter, 1230, 1000, 230, 0, 230, false, true, true, false},
    Row{"sale kind 6 with more than MPP VAT left", 33, 6, kAfter, 1230, 900, 230, 0, 230, false, true, true, true},
    Row{"sale kind 6 with MPP VAT paid", 33, 6, kAfter, 1230, 1000, 230, 230, 230, false, true, false, true},
    Row{"sale correction kind 6, nothing paid", 34, 6, kAfter, -123, 0, -23, 0, -23, false, true, true, true},
    Row{"sale correction kind 6, only MPP VAT left", 34, 6, kAfter, -123, -100, -23, 0, -23, false, true, true,
        false},
    Row{"purchase correction kind 7 overpaid VAT", 32, 7, kAfter, -123, 0, -23, -30, -23, false, true, false, true},
    // Who may pay through the mechanism at all.
    Row{"purchase kind 4 from abroad", 31, 4, kAfter, 1230, 0, 230, 0, 0, false, false, false, true},
    Row{"sale kind 5 abroad", 33, 5, kAfter, 1230, 0, 230, 0, 0, false, false, false, true},
    Row{"order with small amount", 49, 0, kAfter, 10, 0, 1.87L, 0, 0, false, true, false, true},
    Row{"order with no VAT", 49, 0, kAfter, 20000, 0, 0, 0, 3739.84L, false, false, false, true},
    Row{"order of an unverified contractor", 49, 0, kAfter, 20000, 0, 3739.84L, 0, 3739.84L, true, false, false,
        true},
    Row{"receipt type", 20, 0, kAfter, 20000, 0, 3739.84L, 0, 3739.84L, false, false, false, true}));

}  // namespace
