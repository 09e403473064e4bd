// library/parameters/tests/device_company_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "platform/foundation/message_box.h"

#include <QDate>

namespace {

using DeviceHandlers = ModuleWithoutDatabase;

TEST_F(DeviceHandlers, NetworkIdOnCardsIsAlwaysTwoDigits) {
    TMCfgParam& id = *module().PobierzParametr(342, true);
    id.SetValue(QStringLiteral("7"));
    EXPECT_EQ(id.GetAsString(), QStringLiteral("07"));
    EXPECT_EQ(id.GetAsInteger(), 7);
    id.SetValue(QStringLiteral("123"));
    EXPECT_EQ(id.GetAsInteger(), 99);
    id.SetAsInteger(-3);
    EXPECT_EQ(id.GetValue(), QStringLiteral("00"));
    id.OnBtnClick(id, 1);
    EXPECT_EQ(id.GetValue(), QStringLiteral("00"));
    id.OnBtnClick(id, 0);
    EXPECT_EQ(id.GetValue(), QStringLiteral("01"));
    id.SetAsString(QStringLiteral(" 5 "));
    EXPECT_EQ(id.GetValue(), QStringLiteral("05"));
}

TEST_F(DeviceHandlers, ExtraPaymentFormKeepsItsAlphabetAndLimit) {
    TMCfgParam& form = *module().PobierzParametr(353, true);
    form.SetValue(QStringLiteral("Bon, 5% żółw."));
    EXPECT_EQ(form.GetAsString(), QStringLiteral("Bon 5 żółw"));
    form.SetValue(QStringLiteral("Karta podarunkowa"));  // 17 characters
    EXPECT_EQ(form.GetAsString(), QStringLiteral("Karta poda"));
    form.SetValue(QStringLiteral("Karta     podarunkowa"));
    EXPECT_EQ(form.GetAsString(), QStringLiteral("Karta"));
    EXPECT_EQ(form.GetValue(), QStringLiteral("Karta     podarunkowa"));
}

TEST_F(DeviceHandlers, KeptOrdersLieBetweenOneAndTheEditLimitsNines) {
    TMCfgParam& kept = *module().PobierzParametr(711, true);
    ASSERT_EQ(kept.GetEditLimit(), 4);
    for (const auto& [stored, reads] : {std::pair{"0", 1}, std::pair{"x", 1}, std::pair{"12345", 9999}}) {
        kept.SetValue(QLatin1String(stored));
        EXPECT_EQ(kept.GetAsInteger(), reads) << stored;
    }
    kept.SetEditLimit(0);
    kept.SetValue(QStringLiteral("2000000000"));
    EXPECT_EQ(kept.GetAsInteger(), 999999999);
    kept.SetEditLimit(12);
    EXPECT_EQ(kept.GetAsInteger(), 999999999);
    kept.SetEditLimit(4);
    kept.SetValue(QStringLiteral("10"));
    kept.OnSetText(kept, QStringLiteral(" "), -1);
    EXPECT_EQ(kept.GetValue(), QStringLiteral("10"));
    kept.OnSetText(kept, QStringLiteral("0"), -1);
    EXPECT_EQ(kept.GetValue(), QStringLiteral("1"));
    kept.OnBtnClick(kept, 1);
    EXPECT_EQ(kept.GetValue(), QStringLiteral("1"));
    kept.OnSetText(kept, QStringLiteral("x"), -1);
    EXPECT_EQ(Shown(kept, true), QStringLiteral("1"));
}

TEST_F(DeviceHandlers, CashServerChangeIsConfirmed) {
    TMCfgParam& server = *module().PobierzParametr(710, true);
    ASSERT_EQ(server.GetAsInteger(), 1);
    {
        TMMessageBoxScript boxes{IDNO};
        server.OnSetText(server, QString(), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Zmiana sposobu komunikacji z urządzeniami"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 292);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("UWAGA!\r\nZmiana sposobu komunikacji z urządzeniami w trakcie transmisji\r\n"
                                 "może spowodować przerwanie wykonywanych operacji i zgłoszenie błędów.\r\n"
                                 "Należy wyłączyć wcześniej Serwer Kasowy jeśli był uruchomiony\r\n"
                                 "i ewentualnie włączyć ponownie po dokonaniu zmiany.\r\n"
                                 "Zaleca się też ponowne uruchomienie programu Orxeon 7 po zmianie parametru.\r\n"
                                 "Czy zatwierdzić teraz nową wartość parametru?"));
    }
    EXPECT_EQ(server.GetAsInteger(), 1);
    server.OnSetText(server, QString(), 1);  // the same entry: no question
    server.OnSetText(server, QString(), 5);
    {
        TMMessageBoxScript boxes{IDYES};
        server.OnSetText(server, QString(), 0);
    }
    EXPECT_EQ(server.GetAsInteger(), 0);
}

// --- company ---------------------------------------------------------------------------------------------------------

struct ShopCase {
    bool headOffice;
    int shops;
    bool remotePrices;
    const char* stored;
    int reads;
    const char* shown;
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.stored << " of " << c.shops; }

class ShopNumber : public ModuleWithoutDatabase, public testing::WithParamInterface<ShopCase> {};

TEST_P(ShopNumber, IsHeldToTheNetworkAndShowsItsStatus) {
    const ShopCase& c = GetParam();
    module().UstawRoleSieci(c.headOffice, c.shops, c.remotePrices, false);
    TMCfgParam& shop = *module().PobierzParametr(389, true);
    shop.SetValue(QLatin1String(c.stored));
    EXPECT_EQ(shop.GetAsInteger(), c.reads);
    EXPECT_EQ(Shown(shop, true), QString::fromUtf8(c.shown));
    EXPECT_EQ(Shown(shop, false), QString::number(c.reads));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopNumber,
                         testing::Values(ShopCase{true, 5, false, "3", 0, "CENTRALA SIECI"},
                                         ShopCase{false, 5, false, "7", 5, "5"},
                                         ShopCase{false, 5, false, "-2", 0, "BRAK OBSŁUGI SIECI"},
                                         ShopCase{false, 5, true, "3", 3, "3, ZDALNE ZARZĄDZANIE CENAMI"},
                                         ShopCase{false, 0, true, "3", 0, "ZDALNE ZARZĄDZANIE CENAMI"}));

using CompanyHandlers = ModuleWithoutDatabase;

TEST_F(CompanyHandlers, CentralSupplierOnlyAtAShopOfANetwork) {
    TMCfgParam& supplier = *module().PobierzParametr(393, true);
    supplier.SetValue(QStringLiteral("12"));
    EXPECT_EQ(supplier.GetAsInteger(), -1);
    try {
        supplier.OnBtnClick(supplier, 0);
        ADD_FAILURE() << "no error";
    } catch (const EORXWDError& e) {
        EXPECT_EQ(e.MacCode(), 2863);
    }
    EXPECT_EQ(supplier.GetValue(), QStringLiteral("12"));
    module().UstawRoleSieci(false, 4, false, false);
    module().PobierzParametr(389, true)->SetValue(QStringLiteral("2"));
    EXPECT_EQ(supplier.GetAsInteger(), 12);
    TMCfgParam& brinmo = *module().PobierzParametr(392, true);
    brinmo.SetValue(QStringLiteral("x"));
    EXPECT_EQ(brinmo.GetAsInteger(), -1);
}

TEST_F(CompanyHandlers, RegionKeepsTheTypedNameAndBirthDateReadsDigits) {
    TMCfgParam& region = *module().PobierzParametr(394, true);
    region.OnSetText(region, QStringLiteral("mazowieckie  "), -1);
    EXPECT_EQ(region.GetValue(), QStringLiteral("mazowieckie  "));
    EXPECT_EQ(Shown(region, true), QStringLiteral("mazowieckie  "));
    region.OnSetText(region, QStringLiteral("   "), -1);
    EXPECT_EQ(region.GetValue(), QString());

    TMCfgParam& birth = *module().PobierzParametr(404, true);
    birth.OnSetText(birth, QStringLiteral("1980-05-12"), -1);
    EXPECT_EQ(birth.GetAsDateTime(), DateTimeFromQDate(QDate(1980, 5, 12)));
    EXPECT_EQ(Shown(birth, true), QStringLiteral("12.05.1980"));
    const QString before = birth.GetValue();
    birth.OnSetText(birth, QStringLiteral("1980-13-45"), -1);
    EXPECT_EQ(birth.GetValue(), before);
    birth.OnSetText(birth, QStringLiteral(" "), -1);
    EXPECT_EQ(birth.GetValue(), QString());
    EXPECT_EQ(Shown(birth, true), QString());
}

TEST_F(CompanyHandlers, BankFieldsAreEditedElsewhere) {
    TMCfgParam& bank = *module().PobierzParametr(386, true);
    const QString before = bank.GetValue();
    TMMessageBoxScript boxes{IDOK, IDOK};
    bank.OnSetText(bank, QStringLiteral("Nowy"), -1);
    TMCfgParam& account = *module().PobierzParametr(387, true);
    account.OnSetText(account, QStringLiteral("123"), -1);
    EXPECT_EQ(bank.GetValue(), before);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Edycja banków i kont bankowych odbywa się teraz z poziomu: "
                             "\"Kontrola->Konfiguracja->Słownik wykazów->Banki i konta\""));
    EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Zmiana miejsca konfiguracji banków i kont."));
    EXPECT_EQ(boxes.Shown()[0].Flags, 64);
}

using CompanyOnDatabase = ModuleOnDatabase;

TEST_F(CompanyOnDatabase, LoyaltyPointsAtAShopFollowTheHeadOffice) {
    module().UstawRoleSieci(false, 3, false, false);
    module().PobierzParametr(389, true)->SetValue(QStringLiteral("1"));
    store("PoleceniaZCentrali", "NaliczaniePktLojWCentrali", QStringLiteral("1"));
    TMCfgParam& points = *module().PobierzParametr(391, true);
    points.SetValue(QStringLiteral("0"));
    EXPECT_EQ(points.GetAsInteger(), 1);
    {
        TMMessageBoxScript boxes{IDOK};
        points.OnSetText(points, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Parametr: ") + points.GetTitle() +
                                             QStringLiteral(" jest ustawiany w centrali i narzucany w trakcie "
                                                            "replikacji.\nNie można go ustawiać na sklepie."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("UWAGA!"));
    }
    EXPECT_EQ(points.GetValue(), QStringLiteral("1"));
    points.OnSetText(points, QString(), 0);  // "nie" at a shop: stored without a message
    EXPECT_EQ(points.GetValue(), QStringLiteral("0"));
    EXPECT_EQ(points.GetAsInteger(), 1);
}

}  // namespace
