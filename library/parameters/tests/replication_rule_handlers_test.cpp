// library/parameters/tests/replication_rule_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

namespace {

constexpr int kQuestion = 292;

class ReplicationRules : public ModuleWithoutDatabase {
protected:
    // A head office (or a shop) with the run-time rule groups built.
    TDmORXWDWykazy& headOffice(bool isHeadOffice = true) {
        TDmORXWDWykazy& m = module();
        m.UstawRoleSieci(isHeadOffice, 3, false, false);
        if (isHeadOffice) {
            m.UzupelnijParametryReplKth();
            m.UzupelnijParametryReplTow();
        }
        return m;
    }
    TMCfgParam& contractorField(const char* key) { return module().CfgReplKth->ParamByName(QLatin1String(key)); }
    TMCfgParam& goodsField(const char* key) { return module().CfgReplTow->ParamByName(QLatin1String(key)); }
    TMCfgParam& parameter(int number) { return *module().PobierzParametr(number, true); }
    static void choose(TMCfgParam& item, int index) { item.OnSetText(item, QString(), index); }
};

TEST_F(ReplicationRules, AtAShopTheFieldRulesCannotChange) {
    TDmORXWDWykazy& m = headOffice(true);
    m.UstawRoleSieci(false, 3, false, false);
    TMMessageBoxScript boxes;
    contractorField("ReplKraje").SetAsInteger(0);
    choose(contractorField("ReplKraje"), 1);
    goodsField("Asortyment").SetAsInteger(0);
    choose(goodsField("Asortyment"), 2);
    EXPECT_EQ(contractorField("ReplKraje").GetAsInteger(), 0);
    EXPECT_EQ(goodsField("Asortyment").GetAsInteger(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ReplicationRules, CountriesNeedCurrencyReplicationThenAskOnceForTheResend) {
    TDmORXWDWykazy& m = headOffice();
    TMCfgParam& countries = contractorField("ReplKraje");
    countries.SetAsInteger(0);
    parameter(448).SetAsInteger(0);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(countries, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text, QStringLiteral("Aby narzucanie krajów dla kontrahentów zadziałało\n"
                                                        "musi też być włączony parametr: \"Replikacja kursów walut "
                                                        "oraz krajów\" "));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Błędne ustawienie parametru"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 48);
    }
    EXPECT_EQ(countries.GetAsInteger(), 0);
    parameter(448).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDNO, IDYES};
        choose(countries, 1);
        EXPECT_EQ(countries.GetAsInteger(), 0);
        EXPECT_FALSE(m.WyslijKontrahentowNaSklepy);
        choose(countries, 1);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[1].Caption, QStringLiteral("Zmiana zasad replikacji kontrahentów"));
        EXPECT_EQ(boxes.Shown()[1].Flags, kQuestion);
        EXPECT_EQ(boxes.Shown()[1].Text,
                  QStringLiteral("Zamierzasz zwiększyć zakres danych kontrahenta nadpisywanych w bazach sklepów\r\n"
                                 "na podstawie zapisów z bazy danych centrali.\r\n"
                                 "Po zmianie parametru konieczna jest aktualizacja danych wszystkich kontrahentów na "
                                 "sklepach,\r\n"
                                 "aby zagwarantować zgodność odpowiednich danych sklepu i centrali.\r\n\r\n"
                                 "Za chwilę, przy zapisie zmodyfikowanych parametrów, program automatycznie ustawi\r\n"
                                 "wszystkim kontrahentom flagę 'do wysłania na sklepy'.\r\n"
                                 "Najbliższa replikacja do sklepów może być długotrwała.\r\n\r\n"
                                 "Czy na pewno chcesz zmienić wartość parametru ?\r\n"));
    }
    EXPECT_EQ(countries.GetAsInteger(), 1);
    EXPECT_TRUE(m.WyslijKontrahentowNaSklepy);
    // A second widening is stored at once; narrowing never asks.
    TMCfgParam& receivers = contractorField("ReplKthCzyOdbPlatnik");
    receivers.SetAsInteger(0);
    choose(receivers, 1);
    EXPECT_EQ(receivers.GetAsInteger(), 1);
    choose(countries, 0);
    EXPECT_EQ(countries.GetAsInteger(), 0);
}

TEST_F(ReplicationRules, PayerListsNeedTheirQuestionFields) {
    TDmORXWDWykazy& m = headOffice();
    contractorField("ReplKthCzyOdbPlatnik").SetAsInteger(0);
    TMCfgParam& receiversList = contractorField("ReplKthOdbPlatnikLista");
    receiversList.SetAsInteger(0);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(receiversList, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było włączyć narzucanie odbiorców płatnika dla kontrahentów\r\n"
                                 "parametr: \"czy odbiorca jest płatnikiem\" musi być ustawiony na \"w centrali\"."));
        EXPECT_EQ(boxes.Shown()[0].Flags, 48);
    }
    EXPECT_EQ(receiversList.GetAsInteger(), 0);
    contractorField("ReplKthCzyOdbPlatnik").SetAsInteger(1);
    parameter(429).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDYES, IDYES};
        choose(receiversList, 1);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Ograniczenie replikacji kontrahentów przez parametr \"Blokada replikacji "
                                 "kontrahentów do sklepów\"\r\nmoże mieć wpływ na replikację wszystkich odbiorców "
                                 "płatnika.\r\n\r\nCzy na pewno chcesz zmienić wartość parametru?"));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Błędne ustawienie parametru"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 36);
        EXPECT_EQ(boxes.Shown()[1].Flags, kQuestion);
    }
    EXPECT_EQ(receiversList.GetAsInteger(), 1);
    EXPECT_TRUE(m.WyslijKontrahentowNaSklepy);
    // The suppliers' question field cannot be released while their list is imposed.
    contractorField("ReplKthCzyDostPlatnik").SetAsInteger(1);
    contractorField("ReplKthDostPlatnikLista").SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(contractorField("ReplKthCzyDostPlatnik"), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było wyłączyć narzucanie czy dostawca jest płatnikiem dla kontrahentów\r\n"
                                 "parametr: \"dostawcy płatnika\" musi być ustawiony na \"w sklepie\"."));
    }
    EXPECT_EQ(contractorField("ReplKthCzyDostPlatnik").GetAsInteger(), 1);
}

TEST_F(ReplicationRules, GoodsFieldsAskOnWideningAndTheAssortmentRuleNeedsItsReplication) {
    TDmORXWDWykazy& m = headOffice();
    TMCfgParam& assortment = goodsField("Asortyment");
    assortment.SetAsInteger(0);
    parameter(421).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(assortment, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było włączyć regułę replikacji asortymentu\n"
                                 "musi też być włączony parametr: \"Replikacja asortymentów na sklepy\" na jedną z "
                                 "opcji:\n- \"nowe towary: znajdź asortyment lub dodaj brakujący\"\n"
                                 "- \"wszystkie towary: znajdź asortyment lub dodaj brakujący\"\n"));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Błędne ustawienie paramentrów"));
    }
    parameter(421).SetAsInteger(2);
    {
        TMMessageBoxScript boxes{IDYES};
        choose(assortment, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Zmiana zasad replikacji towarów centralnych"));
        EXPECT_EQ(boxes.Shown()[0].Flags, kQuestion);
    }
    EXPECT_TRUE(m.WyslijTowaryCentralneNaSklepy);
    choose(assortment, 2);  // the flag stands for the confirmation
    EXPECT_EQ(assortment.GetAsInteger(), 2);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(parameter(421), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było wyłączyć opcje:\n"
                                 "- \"nowe towary: znajdź asortyment lub dodaj brakujący\"\n"
                                 "- \"wszystkie towary: znajdź asortyment lub dodaj brakujący\"\n"
                                 "należy najpierw wyłączyć regułę replikacji asortymentu\n"
                                 "w regułach replikacji towarów\n"));
    }
    EXPECT_EQ(parameter(421).GetAsInteger(), 2);
    choose(parameter(421), 3);
    EXPECT_EQ(parameter(421).GetAsInteger(), 3);
}

TEST_F(ReplicationRules, NarrowingAGoodsFieldNeverAsks) {
    TDmORXWDWykazy& m = headOffice();
    TMCfgParam& field = m.CfgReplTow->GetParams().GetItem(0);
    field.SetAsInteger(2);
    TMMessageBoxScript boxes;
    choose(field, 1);
    choose(field, 0);
    EXPECT_EQ(field.GetAsInteger(), 0);
    EXPECT_FALSE(m.WyslijTowaryCentralneNaSklepy);
}

TEST_F(ReplicationRules, ContractorLockAsksL1ThenL2Once) {
    TDmORXWDWykazy& m = headOffice();
    TMCfgParam& lock = parameter(429);
    {
        TMMessageBoxScript boxes{IDYES, IDYES};
        choose(lock, 1);
        EXPECT_FALSE(m.WyslijKontrahentowNaSklepy);
        choose(lock, 2);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Blokada replikacji kontrahentów"));
        EXPECT_TRUE(boxes.Shown()[0].Text.endsWith(
            QStringLiteral("których dotyczą blokady dostawców.\r\n\r\nCzy na pewno zmienić wartość tego parametru?")));
        EXPECT_EQ(boxes.Shown()[1].Caption, QStringLiteral("Zmiana zasad replikacji kontrahentów"));
        EXPECT_EQ(boxes.Shown()[1].Flags, kQuestion);
    }
    EXPECT_EQ(lock.GetAsInteger(), 2);
    EXPECT_TRUE(m.WyslijKontrahentowNaSklepy);
    choose(lock, 0);  // no box left in any script: none may be shown
    EXPECT_EQ(lock.GetAsInteger(), 0);
}

TEST_F(ReplicationRules, ContractorLockAtAShopNeedsNoQuestion) {
    TDmORXWDWykazy& m = headOffice(false);
    choose(parameter(429), 2);
    EXPECT_EQ(parameter(429).GetAsInteger(), 2);
    EXPECT_FALSE(m.WyslijKontrahentowNaSklepy);
}

TEST_F(ReplicationRules, PriceImpositionAndFranchisePricesAskWhileNoResendIsPending) {
    TDmORXWDWykazy& m = headOffice();
    {
        TMMessageBoxScript boxes{IDNO, IDYES};
        choose(parameter(416), 1);
        EXPECT_EQ(parameter(416).GetAsInteger(), 0);
        choose(parameter(416), 1);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[1].Caption, QStringLiteral("Zmiana zasad blokowania cen"));
    }
    EXPECT_TRUE(m.WyslijTowaryCentralneNaSklepy);
    choose(parameter(414), 1);
    choose(parameter(450), 1);
    EXPECT_EQ(parameter(414).GetAsInteger(), 1);
    EXPECT_EQ(parameter(450).GetAsInteger(), 1);
    EXPECT_FALSE(m.WyslijTowaryCentralneNaSklepyFranszyzowe);
}

TEST_F(ReplicationRules, FranchisePricesSetTheirOwnFlag) {
    TDmORXWDWykazy& m = headOffice();
    {
        TMMessageBoxScript boxes{IDYES};
        choose(parameter(450), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].Text.contains(QStringLiteral("dla sklepów franszyzowych.")));
    }
    EXPECT_TRUE(m.WyslijTowaryCentralneNaSklepyFranszyzowe);
    EXPECT_FALSE(m.WyslijTowaryCentralneNaSklepy);
    choose(parameter(450), 0);
    EXPECT_EQ(parameter(450).GetAsInteger(), 0);
}

TEST_F(ReplicationRules, ExtraCopiesAndSettlementsExcludeEachOther) {
    headOffice();
    parameter(467).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(parameter(423), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);  // no question about goods links after it
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Nie mogą być w centrali włączone oba parametry:\r\n"
                                 "\"Dodatkowe kopie dokumentów ze sklepów w magazynach centrali\" oraz\r\n"
                                 "\"Replikacja należności na sklepy (rozliczenia sieciowe)\"."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Nieprawidłowa konfiguracja centrali"));
    }
    EXPECT_EQ(parameter(423).GetAsInteger(), 0);
    parameter(467).SetAsInteger(0);
    parameter(423).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK};
        choose(parameter(467), 2);
    }
    EXPECT_EQ(parameter(467).GetAsInteger(), 0);
}

TEST_F(ReplicationRules, GoodsLinksAgainstExtraCopiesAreConfirmedOrAborted) {
    headOffice();
    parameter(431).SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDNO};
        EXPECT_THROW(choose(parameter(423), 1), EMAbort);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Wykryto potencjalny problem"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 308);
    }
    EXPECT_EQ(parameter(423).GetAsInteger(), 0);
    {
        TMMessageBoxScript boxes{IDYES};
        choose(parameter(423), 1);
    }
    EXPECT_EQ(parameter(423).GetAsInteger(), 1);
    choose(parameter(431), 2);  // the recommended value: no question
    choose(parameter(431), 2);
    EXPECT_EQ(parameter(431).GetAsInteger(), 2);
    {
        TMMessageBoxScript boxes{IDNO};
        EXPECT_THROW(choose(parameter(431), 3), EMAbort);
    }
    EXPECT_EQ(parameter(431).GetAsInteger(), 2);
}

}  // namespace
