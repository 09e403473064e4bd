// library/parameters/tests/imposition_handlers_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "platform/foundation/message_box.h"

namespace {

enum Flag { None, Users, Roles };

struct ImposeCase {
    const char* name;
    int users, userRoles, cashierRoles;  // 494, 500, 501 before
    bool rolesFlagBefore;
    int number;  // the item chosen in
    int index;
    int answer;  // the box's answer; 0: no box
    const char* caption;
    int style;
    int after;  // the item's value after
    bool usersFlag, rolesFlag;
};

void PrintTo(const ImposeCase& c, std::ostream* os) { *os << c.name; }

class UserImposition : public ModuleWithoutDatabase, public testing::WithParamInterface<ImposeCase> {};

TEST_P(UserImposition, KeepsUsersAndRolesConsistent) {
    const ImposeCase& c = GetParam();
    TDmORXWDWykazy& m = module();
    m.PobierzParametr(494, true)->SetAsInteger(c.users);
    m.PobierzParametr(500, true)->SetAsInteger(c.userRoles);
    m.PobierzParametr(501, true)->SetAsInteger(c.cashierRoles);
    m.NarzucRoleNaSklepy = c.rolesFlagBefore;
    TMMessageBoxScript boxes;
    if (c.answer != 0) boxes.Push(c.answer);
    TMCfgParam& item = *m.PobierzParametr(c.number, true);
    item.OnSetText(item, QString(), c.index);
    EXPECT_EQ(item.GetAsInteger(), c.after);
    EXPECT_EQ(m.NarzucUzytkownikowNaSklepy, c.usersFlag);
    EXPECT_EQ(m.NarzucRoleNaSklepy, c.rolesFlag);
    ASSERT_EQ(boxes.Shown().size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
        EXPECT_EQ(boxes.Shown()[0].Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(boxes.Shown()[0].Flags, c.style);
    }
}

const char* const kWrong = "Błędne ustawienie paramentrów";

INSTANTIATE_TEST_SUITE_P(
    Cases, UserImposition,
    testing::Values(
        ImposeCase{"OwnShopsCoveredByAllAndOwn", 0, 3, 1, false, 494, 1, IDYES, "UWAGA", 52, 1, true, false},
        ImposeCase{"FranchiseNotCoveredByOwn", 0, 1, 3, false, 494, 2, IDOK, kWrong, 48, 0, false, false},
        ImposeCase{"AllCoveredOnlyByAll", 0, 3, 1, false, 494, 3, IDOK, kWrong, 48, 0, false, false},
        ImposeCase{"QuestionAnsweredNo", 0, 1, 1, false, 494, 1, IDNO, "UWAGA", 52, 0, false, false},
        ImposeCase{"SameScopeAgain", 1, 1, 1, false, 494, 1, IDYES, "UWAGA", 52, 1, false, false},
        ImposeCase{"UsersOffWithoutAQuestion", 2, 2, 2, false, 494, 0, 0, "", 0, 0, false, false},
        ImposeCase{"UserRolesLoweredBelowUsers", 2, 3, 3, false, 500, 1, IDOK, kWrong, 48, 3, false, false},
        ImposeCase{"CashierRolesOffWhileUsers", 2, 3, 3, false, 501, 0, IDOK, kWrong, 48, 3, false, false},
        ImposeCase{"UserRolesRaisedToAll", 2, 2, 3, false, 500, 3, IDYES, "UWAGA", 52, 3, false, true},
        ImposeCase{"CashierRolesOnAnsweredNo", 0, 0, 0, false, 501, 1, IDNO, "UWAGA", 52, 0, false, false},
        ImposeCase{"CashierRolesOffKeepsFlagWhileUserRoles", 0, 1, 1, true, 501, 0, 0, "", 0, 0, false, true},
        ImposeCase{"LastRolesOffClearsFlag", 0, 0, 1, true, 501, 0, 0, "", 0, 0, false, false},
        ImposeCase{"SameRolesAgainSetsNoFlag", 0, 2, 0, false, 500, 2, IDYES, "UWAGA", 52, 2, false, false}));

using Imposition = ModuleWithoutDatabase;

TEST_F(Imposition, UsersMessagesHaveTheirExactTexts) {
    TMMessageBoxScript boxes{IDOK, IDNO};
    TMCfgParam& users = *module().PobierzParametr(494, true);
    users.OnSetText(users, QString(), 1);  // roles 0: refused
    module().PobierzParametr(500, true)->SetAsInteger(3);
    module().PobierzParametr(501, true)->SetAsInteger(3);
    users.OnSetText(users, QString(), 1);  // the question
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text,
              QStringLiteral("Aby można było włączyć narzucanie użytkowników na sklepy\n"
                             "musi być również włączone narzucanie ról użytkowników i kasjerów.\n"
                             "(parametry: \"Narzucać role użytkowników na sklepy\" oraz\n"
                             "\"Narzucać role kasjerów na sklepy\")"));
    EXPECT_EQ(boxes.Shown()[1].Text,
              QStringLiteral("Przed włączeniem narzucania użytkowników na sklepy upewnij się, że założyłeś i "
                             "przydzieliłeś nowych użytkowników na wszystkie sklepy w sieci (np. na podstawie replik, "
                             "bazując na danych zaimportowanych ze sklepów o użytkownikach aktualnie korzystających z "
                             "programu Orxeon).\n"
                             "Włączenie \"Narzucania użytkowników na sklepy\" spowoduje przy najlbliższej transmisji "
                             "danych do sklepów w sieci, deaktywację wszystkich użytkowników założonych bezpośrednio w "
                             "bazach sklepów, uniemożliwiając tym samym ich zalogowanie do programu.\n\n"
                             "Aby przydzielić użytkowników na sklepy skorzystaj z opcji dostępnej w menu:\n"
                             "Kontrola -> Użytkownicy -> Dla Sklepów -> Przydział użytkownika/ wielu użytkowników z "
                             "replik\n\n"
                             "Czy jesteś pewien, że przydzieliłeś użytkowników do sklepów i chcesz włączyć ich "
                             "narzucanie na sklepy?"));
}

TEST_F(Imposition, RoleMessagesHaveTheirExactTexts) {
    module().PobierzParametr(494, true)->SetAsInteger(1);
    module().PobierzParametr(500, true)->SetAsInteger(1);
    module().PobierzParametr(501, true)->SetAsInteger(1);
    TMMessageBoxScript boxes{IDOK, IDOK, IDNO, IDNO};
    TMCfgParam& userRoles = *module().PobierzParametr(500, true);
    TMCfgParam& cashierRoles = *module().PobierzParametr(501, true);
    userRoles.OnSetText(userRoles, QString(), 2);
    cashierRoles.OnSetText(cashierRoles, QString(), 0);
    userRoles.OnSetText(userRoles, QString(), 3);
    cashierRoles.OnSetText(cashierRoles, QString(), 3);
    ASSERT_EQ(boxes.Shown().size(), 4u);
    const QString refused = QStringLiteral("Ponieważ włączone jest narzucanie użytkowników na sklepy\n"
                                           "musi być również włączone narzucanie ról użytkowników i kasjerów.\n"
                                           "Aby wyłączyć ten parametr należy najpierw wyłączyć narzucanie "
                                           "użytkowników.");
    EXPECT_EQ(boxes.Shown()[0].Text, refused);
    EXPECT_EQ(boxes.Shown()[1].Text, refused);
    EXPECT_EQ(boxes.Shown()[2].Text,
              QStringLiteral("Włączenie opcji \"narzucać role użytkowników na sklepy\" spowoduje nadpisanie przy "
                             "najlbliższej transmisji danych do sklepów w sieci istniejących tam ról użytkowników wg "
                             "konfiguracji z centrali sieci.\n"
                             "Upewnij się, że w centrali masz aktualne i uzgodnione nazwy ról użytkowników. Aby to "
                             "zrobić skorzystaj z opcji dostępnej w menu:\n"
                             "Kontrola -> Użytkownicy -> Dla Sklepów -> Role Użytkowników\n\n"
                             "Czy jesteś pewien, że chcesz włączyć narzucanie ról użytkowników na sklepy?"));
    EXPECT_EQ(boxes.Shown()[3].Text,
              QStringLiteral("Włączenie opcji \"narzucać role kasjerów na sklepy\" spowoduje nadpisanie przy "
                             "najlbliższej transmisji danych do sklepów w sieci istniejących tam ról kasjerów wg "
                             "konfiguracji z centrali sieci.\n"
                             "Upewnij się, że w centrali masz aktualne i uzgodnione nazwy ról kasjerów. Aby to "
                             "zrobić skorzystaj z opcji dostępnej w menu:\n"
                             "Kontrola -> Użytkownicy -> Dla Sklepów -> Role Kasjerów\n\n"
                             "Czy jesteś pewien, że chcesz włączyć narzucanie ról kasjerów na sklepy?"));
    EXPECT_EQ(userRoles.GetAsInteger(), 1);
    EXPECT_EQ(cashierRoles.GetAsInteger(), 1);
    EXPECT_FALSE(module().NarzucRoleNaSklepy);
}

TEST_F(Imposition, UsersSwitchedOffClearTheFlagSetEarlier) {
    module().PobierzParametr(500, true)->SetAsInteger(3);
    module().PobierzParametr(501, true)->SetAsInteger(3);
    TMCfgParam& users = *module().PobierzParametr(494, true);
    {
        TMMessageBoxScript boxes{IDYES};
        users.OnSetText(users, QString(), 3);
    }
    EXPECT_TRUE(module().NarzucUzytkownikowNaSklepy);
    users.OnSetText(users, QString(), 0);
    EXPECT_FALSE(module().NarzucUzytkownikowNaSklepy);
    EXPECT_EQ(users.GetAsInteger(), 0);
}

TEST_F(Imposition, CommissionsNeedBanks) {
    TMCfgParam& banks = *module().PobierzParametr(519, true);
    TMCfgParam& commissions = *module().PobierzParametr(520, true);
    {
        TMMessageBoxScript boxes{IDOK};
        commissions.OnSetText(commissions, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Aby można było włączyć narzucanie prowizji i odsetek na sklepy\n"
                                 "musi być również włączone narzucanie banków i kont bankowych.\n"
                                 "(parametr: \"Narzucać na sklepy banki i konta bankowe\")\n"));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Błędne ustawienie paramentrów"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 48);
    }
    EXPECT_EQ(commissions.GetAsInteger(), 0);
    EXPECT_FALSE(module().NarzucProwizjeIOdsetki);
    banks.OnSetText(banks, QString(), 1);
    commissions.OnSetText(commissions, QString(), 1);
    EXPECT_TRUE(module().NarzucBankiIKontaBankowe);
    EXPECT_TRUE(module().NarzucProwizjeIOdsetki);
    {
        TMMessageBoxScript boxes{IDOK};
        banks.OnSetText(banks, QString(), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Ponieważ włączone jest narzucanie prowizji i odsetek na sklepy\n"
                                 "musi być również włączone narzucanie banków i kont bankowych.\n"
                                 "Aby wyłączyć ten parametr należy najpierw wyłączyć narzucanie prowizji i odsetek."));
    }
    EXPECT_EQ(banks.GetAsInteger(), 1);
    commissions.OnSetText(commissions, QString(), 0);
    banks.OnSetText(banks, QString(), 0);
    EXPECT_FALSE(module().NarzucProwizjeIOdsetki);
    EXPECT_FALSE(module().NarzucBankiIKontaBankowe);
}

TEST_F(Imposition, ToolbarFlagFollowsTheChoice) {
    TMCfgParam& toolbar = *module().PobierzParametr(517, true);
    toolbar.OnSetText(toolbar, QString(), 2);
    EXPECT_TRUE(module().NarzucPasekNarzedziowy);
    toolbar.OnSetText(toolbar, QString(), 0);
    EXPECT_FALSE(module().NarzucPasekNarzedziowy);
    EXPECT_EQ(toolbar.GetAsInteger(), 0);
}

TEST_F(Imposition, PaymentFormsInformEveryTimeAndKeepTheFlag) {
    TMCfgParam& forms = *module().PobierzParametr(482, true);  // default 1
    ASSERT_EQ(forms.GetAsInteger(), 1);
    {
        TMMessageBoxScript boxes{IDOK};
        forms.OnSetText(forms, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Włączenie replikacji form płatności Vorode7 z centrali spowoduje nadpisanie "
                                 "istniejących już form płatności w sklepie.\r\n"
                                 "Upewnij się, że w centrali masz aktualny i zgodny wykaz tych form płatności."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("Replikacja form płatności Tillan 7"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 0);
    }
    EXPECT_FALSE(module().NarzucFormyPlatnosciPos);
    forms.OnSetText(forms, QString(), 0);
    EXPECT_EQ(forms.GetAsInteger(), 0);
    {
        TMMessageBoxScript boxes{IDOK};
        forms.OnSetText(forms, QString(), 1);
    }
    EXPECT_TRUE(module().NarzucFormyPlatnosciPos);
    forms.OnSetText(forms, QString(), 0);  // from 1 to 0: the flag stays
    EXPECT_TRUE(module().NarzucFormyPlatnosciPos);
    forms.OnSetText(forms, QString(), 0);  // from 0 to 0: cleared
    EXPECT_FALSE(module().NarzucFormyPlatnosciPos);
}

TEST_F(Imposition, FixedDocumentTextsOnlyAtAHeadOfficeAndNeverClearTheFlag) {
    TMCfgParam& texts = *module().PobierzParametr(455, true);
    texts.SetValue(QString());
    texts.OnSetText(texts, QString(), 1);
    EXPECT_EQ(texts.GetValue(), QString());
    EXPECT_FALSE(module().WyslijStaleTekstyDokumentow);
    module().UstawRoleSieci(true, 3, false, false);
    texts.OnSetText(texts, QString(), 1);
    EXPECT_EQ(texts.GetAsInteger(), 1);
    EXPECT_TRUE(module().WyslijStaleTekstyDokumentow);
    texts.OnSetText(texts, QString(), 0);
    EXPECT_EQ(texts.GetAsInteger(), 0);
    EXPECT_TRUE(module().WyslijStaleTekstyDokumentow);
    texts.OnSetText(texts, QString(), 5);
    EXPECT_EQ(texts.GetAsInteger(), 0);
}

TEST_F(Imposition, RecipeTemplatesForceEachOther) {
    TMCfgParam& replication = *module().PobierzParametr(444, true);
    TMCfgParam& group = *module().PobierzParametr(514, true);
    replication.SetAsInteger(1);
    {
        TMMessageBoxScript boxes{IDOK};
        group.OnSetText(group, QString(), 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Zmiana wartości parametru nie jest możliwa, gdy włączony parametr\r\n"
                                 " \"Replikacja do sklepów wzorców receptur\" ustawiony jest na wartość: \"tak, "
                                 "blokada zakładania i modyfikacji na sklepie\"."));
        EXPECT_EQ(boxes.Shown()[0].Caption, QStringLiteral("UWAGA!"));
        EXPECT_EQ(boxes.Shown()[0].Flags, 48);
    }
    EXPECT_EQ(group.GetAsInteger(), 0);
    replication.OnSetText(replication, QString(), 2);
    group.OnSetText(group, QString(), 1);
    EXPECT_EQ(group.GetAsInteger(), 1);
    {
        TMMessageBoxScript boxes{IDOK};
        replication.OnSetText(replication, QString(), 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Text,
                  QStringLiteral("Zmiana wartości parametru nie jest możliwa, gdy włączony jest parametr\r\n"
                                 " \"Narzucać na sklepy listę wzorców do grupowego generowania receptur\"."));
    }
    EXPECT_EQ(replication.GetAsInteger(), 2);
}

}  // namespace
