// library/parameters/tests/sales_purchase_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "platform/foundation/message_box.h"

#include <QDate>

namespace {

struct ReadCase {
    int number;
    const char* stored;
    int reads;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.number << " '" << c.stored << "'"; }

class SalesDecoders : public ModuleWithoutDatabase, public testing::WithParamInterface<ReadCase> {};

TEST_P(SalesDecoders, ClampAndRound) {
    const ReadCase& c = GetParam();
    TMCfgParam& item = *module().PobierzParametr(c.number, true);
    item.SetValue(QLatin1String(c.stored));
    EXPECT_EQ(item.GetAsInteger(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SalesDecoders,
    testing::Values(ReadCase{150, "9996", 9900}, ReadCase{150, "-5", 0}, ReadCase{150, "1234", 1230},
                    ReadCase{150, "1235", 1240}, ReadCase{150, "", 500}, ReadCase{150, "x", 500},  // refund rate
                    ReadCase{210, "2", 0}, ReadCase{210, "3", 3},                                   // returns
                    ReadCase{255, "1000", 999}, ReadCase{248, "-1", 0}, ReadCase{282, "x", 0}));    // counters

using SalesHandlers = ModuleWithoutDatabase;

TEST_F(SalesHandlers, RefundRateTypedShownAndStepped) {
    TMCfgParam& rate = *module().PobierzParametr(150, true);
    rate.OnSetText(rate, QStringLiteral("6,5"), -1);
    EXPECT_EQ(rate.GetValue(), QStringLiteral("650"));
    EXPECT_EQ(Shown(rate, true), QStringLiteral("6,5 %"));
    EXPECT_EQ(Shown(rate, false), QStringLiteral("6,5"));
    rate.SetValue(QStringLiteral("0"));
    rate.OnBtnClick(rate, 1);
    EXPECT_EQ(rate.GetValue(), QStringLiteral("0"));
    rate.OnBtnClick(rate, 0);
    EXPECT_EQ(rate.GetValue(), QStringLiteral("100"));
    try {
        rate.OnSetText(rate, QStringLiteral("sporo"), -1);
        ADD_FAILURE() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2401);
    }
    EXPECT_EQ(rate.GetValue(), QStringLiteral("100"));
}

TEST_F(SalesHandlers, PayerTermsAndTransferLockGuardEachOther) {
    TMCfgParam& terms = *module().PobierzParametr(176, true);
    TMCfgParam& lock = *module().PobierzParametr(177, true);
    const QString lockTitle = module().PobierzParametr(290, true)->GetTitle();
    terms.SetAsInteger(1);
    lock.SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK, IDOK};
        terms.OnSetText(terms, QString(), 0);
        EXPECT_EQ(terms.GetAsInteger(), 1);
        lock.OnSetText(lock, QString(), 0);
        terms.OnSetText(terms, QString(), 0);
        EXPECT_EQ(terms.GetAsInteger(), 0);
        lock.OnSetText(lock, QString(), 1);
        EXPECT_EQ(lock.GetAsInteger(), 0);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Zmiana wartości parametru nie jest możliwa, gdy włączony parametr\r\n \"") +
                      lockTitle + QStringLiteral("\"."));
        EXPECT_EQ(boxes.Shown()[1].Text,
                  QStringLiteral("Zmiana wartości parametru nie jest możliwa, gdy wyłączony parametr \"") +
                      terms.GetTitle() + QStringLiteral("\"."));
        EXPECT_EQ(boxes.Shown()[1].Caption, QStringLiteral("UWAGA!"));
        EXPECT_EQ(boxes.Shown()[1].Flags, 48);
    }
    TMCfgParam& salesLock = *module().PobierzParametr(290, true);
    module().PobierzParametr(286, true)->SetAsInteger(0);
    salesLock.SetAsInteger(0);
    TMMessageBoxScript boxes{IDOK};
    salesLock.OnSetText(salesLock, QString(), 1);
    EXPECT_EQ(salesLock.GetAsInteger(), 0);
}

TEST_F(SalesHandlers, ReturnsFromComplaintsCannotBeTheDefault) {
    TMCfgParam& returns = *module().PobierzParametr(210, true);
    returns.SetAsInteger(1);
    TMMessageBoxScript boxes{IDOK};
    returns.OnSetText(returns, QString(), 2);
    EXPECT_EQ(returns.GetValue(), QStringLiteral("0"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Nie można ustawić opcji \"dokument przychodowy - uznane reklamacje\"\n"
                             "Taki podtyp można wygenerować tylko z dokumentu reklamacji."));
    returns.OnSetText(returns, QString(), 3);
    EXPECT_EQ(returns.GetValue(), QStringLiteral("3"));
}

TEST_F(SalesHandlers, ConsolidationDateReadsItsDayOrTheDefault) {
    TMCfgParam& from = *module().PobierzParametr(234, true);
    from.SetValue(QStringLiteral("2021051"));
    EXPECT_EQ(from.GetAsDateTime(), DateTimeFromQDate(QDate(2006, 1, 2)));
    from.SetValue(QStringLiteral("20210515"));
    EXPECT_EQ(Shown(from, true), QStringLiteral("15.05.2021 sobota"));
    from.OnSetDateTime(from, DateTimeFromQDate(QDate(2022, 2, 3)) + 0.5);
    EXPECT_EQ(from.GetValue(), QStringLiteral("20220203"));
}

TEST_F(SalesHandlers, CashierRolesDefaultAndAreEditedElsewhere) {
    TMCfgParam& role = *module().PobierzParametr(245, true);
    ASSERT_EQ(role.GetName(), QStringLiteral("SprzedazRolaKasjera3"));
    role.SetValue(QString());
    EXPECT_EQ(role.GetAsString(), QStringLiteral("MENADŻER"));
    TMMessageBoxScript boxes{IDOK};
    role.OnSetText(role, QStringLiteral("Szef"), -1);
    EXPECT_EQ(role.GetValue(), QString());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Ustawienia nazw ról dokonuje się teraz w:\nKonfiguracja->Użytkownicy->Role kasjerów"));
    EXPECT_EQ(boxes.Shown()[0].Flags, 64);
}

TEST_F(SalesHandlers, CountersAreClampedThroughTheGenericArrows) {
    TMCfgParam& days = *module().PobierzParametr(255, true);
    days.SetValue(QStringLiteral("999"));
    days.OnBtnClick(days, 0);
    EXPECT_EQ(days.GetValue(), QStringLiteral("999"));
    TMCfgParam& invoices = *module().PobierzParametr(282, true);
    invoices.SetValue(QStringLiteral("0"));
    EXPECT_EQ(Shown(invoices, true), QStringLiteral("0 - szukanie faktur podczas wydruku wyłączone"));
    EXPECT_EQ(Shown(invoices, false), QStringLiteral("0"));
}

struct MarginCase {
    const char* typed;
    long double stored;
};

class MarginWarning : public ModuleWithoutDatabase, public testing::WithParamInterface<MarginCase> {};

TEST_P(MarginWarning, TypedPercentIsRoundedAndClamped) {
    TMCfgParam& margin = *module().PobierzParametr(309, true);
    margin.SetAsExtended(3);
    margin.OnSetText(margin, QLatin1String(GetParam().typed), -1);
    EXPECT_EQ(margin.GetAsExtended(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, MarginWarning,
                         testing::Values(MarginCase{"12,5", 12.5L}, MarginCase{"12.5", 12.5L},
                                         MarginCase{"abc", 3}, MarginCase{"100000", 99999},
                                         MarginCase{"-4", 0}, MarginCase{"1.234", 1.23L}));

TEST_F(SalesHandlers, MarginWarningShowsOffAndStepsByHundredths) {
    TMCfgParam& margin = *module().PobierzParametr(309, true);
    margin.SetAsExtended(0.00005L);
    EXPECT_EQ(Shown(margin, true), QStringLiteral("0 - ostrzeganie wyłączone"));
    margin.SetAsExtended(12.5L);
    EXPECT_EQ(Shown(margin, true), QStringLiteral("12,50%"));
    margin.OnBtnClick(margin, 0);
    EXPECT_EQ(margin.GetAsExtended(), 12.51L);
    margin.OnBtnClick(margin, 1);
    margin.OnBtnClick(margin, 1);
    EXPECT_EQ(margin.GetAsExtended(), 12.49L);
}

TEST_F(SalesHandlers, EdiPriceUpdateNeedsTheImportOfNewPrices) {
    TMCfgParam& update = *module().PobierzParametr(324, true);
    module().PobierzParametr(616, true)->SetAsInteger(0);
    {
        TMMessageBoxScript boxes{IDOK};
        update.OnSetText(update, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było włączyć parametr\r\n\"") + update.GetTitle() +
                      QStringLiteral("\"\r\nmusi być włączony parametr \"") +
                      module().PobierzParametr(616, true)->GetTitle() + QStringLiteral("\"."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Błędne ustawienie parametru"));
    }
    EXPECT_EQ(update.GetAsInteger(), 0);
    module().PobierzParametr(616, true)->SetAsInteger(1);
    update.OnSetText(update, QString(), 1);
    EXPECT_EQ(update.GetAsInteger(), 1);
}

}  // namespace
