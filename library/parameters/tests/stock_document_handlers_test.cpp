// library/parameters/tests/stock_document_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <QDate>

namespace {

class StockDocumentHandlers : public ModuleWithoutDatabase {
protected:
    void batchAccounting() { module().CzyUpgradeWykryty = [](int upgrade) { return upgrade == 117; }; }
    TMCfgParam& parameter(int number) { return *module().PobierzParametr(number, true); }
};

TEST_F(StockDocumentHandlers, StocktakingPriceLevelsFollowTheStockPriceSource) {
    TMCfgParam& level = parameter(553);
    ASSERT_EQ(level.GetDropList().size(), 8);
    const QStringList original = level.GetDropList();
    parameter(568).SetAsInteger(1);
    level.OnPrepareDropList(level);
    EXPECT_EQ(level.GetDropList().at(6), QStringLiteral("ceny FIFO (wg kostfil.exe)"));
    EXPECT_EQ(level.GetDropList().size(), 8);
    level.SetDropList(original);
    batchAccounting();
    level.SetValue(QStringLiteral("7"));
    EXPECT_EQ(level.GetAsInteger(), 6);
    EXPECT_EQ(level.GetDropList().at(6), QStringLiteral("ceny zakupu wg partii"));
    level.OnPrepareDropList(level);
    EXPECT_EQ(level.GetDropList().size(), 7);
}

TEST_F(StockDocumentHandlers, BatchAccountingExcludesKostfilAndBothExcludeFifoLevels) {
    TMCfgParam& kostfil = parameter(568);
    TMCfgParam& reports = parameter(629);
    kostfil.SetAsInteger(1);
    reports.SetValue(QStringLiteral("1"));
    EXPECT_EQ(reports.GetAsInteger(), 0);
    {
        TMMessageBoxScript boxes{IDOK};
        reports.OnSetText(reports, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Nie można włączyć parametru gdy włączona praca z partiami lub Kostfil.exe."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("UWAGA!"));
    }
    EXPECT_EQ(reports.GetValue(), QStringLiteral("0"));
    batchAccounting();
    EXPECT_EQ(kostfil.GetAsInteger(), 0);
    kostfil.SetAsInteger(0);
    {
        TMMessageBoxScript boxes{IDOK};
        kostfil.OnSetText(kostfil, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Gdy włączona praca z partiami towarów nie można używać "
                                                        "rozliczania programem Kostfil.exe."));
    }
    EXPECT_EQ(kostfil.GetValue(), QStringLiteral("0"));
    parameter(630).OnSetText(parameter(630), QString(), 0);  // "nie": no message
    EXPECT_EQ(parameter(630).GetValue(), QStringLiteral("0"));
}

TEST_F(StockDocumentHandlers, CashReportByShiftsIsConfirmed) {
    TMCfgParam& method = parameter(588);
    {
        TMMessageBoxScript boxes{IDNO};
        method.OnSetText(method, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Raport kasowy"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 52);
        EXPECT_TRUE(boxes.Shown()[0].Text.startsWith(QStringLiteral("Raport z takim ustawieniem")));
        EXPECT_TRUE(boxes.Shown()[0].Text.contains(QStringLiteral("w kolumnie \"Zamknięcie\".\n")));
    }
    EXPECT_EQ(method.GetValue(), QStringLiteral("0"));
    method.OnSetText(method, QString(), 2);
    EXPECT_EQ(method.GetValue(), QStringLiteral("2"));
    TMMessageBoxScript boxes{IDYES};
    method.OnSetText(method, QString(), 1);
    EXPECT_EQ(method.GetValue(), QStringLiteral("1"));
}

TEST_F(StockDocumentHandlers, DiscountRulesTakeOnlyTheirTwoEntries) {
    TMCfgParam& rules = parameter(567);
    rules.OnSetText(rules, QString(), 1);
    rules.OnSetText(rules, QString(), 2);
    EXPECT_EQ(rules.GetValue(), QStringLiteral("1"));
}

TEST_F(StockDocumentHandlers, VatChangeDayIsChosenInItsWindow) {
    TMCfgParam& day = parameter(598);
    day.SetValue(QString());
    EXPECT_EQ(day.GetAsString(), QString());
    EXPECT_EQ(day.GetAsInteger(), 0);
    EXPECT_THROW(day.OnBtnClick(day, 0), EMException);
    TDateTime opened = -1;
    bool accept = false;
    UstawWyborDatyZmianyStawekVAT([&](TDmORXWDWykazy&, TDateTime& chosen) {
        opened = chosen;
        chosen = DateTimeFromQDate(QDate(2025, 7, 1));
        return accept;
    });
    day.OnBtnClick(day, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(day.GetValue(), QString());
    accept = true;
    day.OnBtnClick(day, 0);
    EXPECT_EQ(day.GetValue(), QStringLiteral("20250701"));
    EXPECT_EQ(day.GetAsString(), QStringLiteral("01.07.2025"));
    EXPECT_EQ(day.GetAsInteger(), static_cast<int>(DateTimeFromQDate(QDate(2025, 7, 1))));
}

using StockDocumentOnDatabase = ModuleOnDatabase;

TEST_F(StockDocumentOnDatabase, SharedTextsAtAShopFollowTheHeadOffice) {
    module().UstawRoleSieci(false, 3, false, false);
    module().PobierzParametr(389, true)->SetValue(QStringLiteral("2"));
    store("PoleceniaZCentrali", "StaleTekstyDokZCentrali", QStringLiteral("1"));
    store("PoleceniaZCentrali", "StaleTekstyDokParamZCentrali", QStringLiteral("1"));
    TMCfgParam& texts = *module().PobierzParametr(600, true);
    texts.SetValue(QStringLiteral("2"));
    EXPECT_EQ(texts.GetAsInteger(), 1);
    TMMessageBoxScript boxes{IDOK};
    texts.OnSetText(texts, QString(), 0);
    EXPECT_EQ(texts.GetValue(), QStringLiteral("1"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("W centrali jest włączona replikacja Stałych tekstów dodatkowych dokumentów.\n"
                             "W takim przypadku parametr \"Teksty dodatkowe\" można ustawiać tylko w centrali."));
}

TEST_F(StockDocumentOnDatabase, PaymentMethodIsAFormOfTheDictionary) {
    exec("insert into FormaPlatnosci (FormaPlat, Tekst) values (5, 'bon'), (6, 'karta podarunkowa')");
    TMCfgParam& method = *module().PobierzParametr(607, true);
    method.OnPrepareDropList(method);
    ASSERT_EQ(method.GetDropList().size(), 8);
    EXPECT_EQ(method.GetDropList().first(), QStringLiteral("Pobierana z pierwszego dokumentu"));
    EXPECT_EQ(method.GetDropList().last(), QStringLiteral("karta podarunkowa"));
    method.SetValue(QStringLiteral("7"));
    EXPECT_EQ(Shown(method, true), QStringLiteral("karta podarunkowa"));
    method.SetValue(QStringLiteral("8"));
    EXPECT_EQ(method.GetAsInteger(), 0);
    EXPECT_EQ(Shown(method, true), QStringLiteral("Pobierana z pierwszego dokumentu"));
}

}  // namespace
