// platform/database/tests/rights_test.cpp
#include "platform/database/rights.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(RightsSet, HoldsOnlyRightsOfTheRangeAndComparesByContent) {
    TORXUprawnienia rights;
    rights << 0 << 60 << 299 << 300 << -1;
    EXPECT_EQ(rights.Items(), (std::set<int>{0, 60, 299}));
    TORXUprawnienia copy(rights);
    EXPECT_FALSE(copy != rights);
    copy >> 60;
    EXPECT_TRUE(copy != rights);
    EXPECT_FALSE(copy.Contains(60));
    copy = rights;
    EXPECT_TRUE(copy == rights);
    copy.Clear();
    EXPECT_TRUE(copy.Empty());
}

TEST(RightsCatalogue, EveryRightHasItsOwnNameAndTheRegisterRightsAreTheCashiers) {
    QSet<QString> names;
    for (int right = 0; right < TORXUprawnienia::Rozmiar; ++right) {
        const QString name = NazwaUprawnienia(right);
        EXPECT_FALSE(name.trimmed().isEmpty()) << right;
        EXPECT_FALSE(name.contains(QString::number(right))) << right;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), TORXUprawnienia::Rozmiar);
    EXPECT_EQ(NazwaUprawnienia(300), QString());
    EXPECT_EQ(NazwaUprawnienia(-1), QString());
    EXPECT_TRUE(CzyToJestUprawnienieKasowe(57));
    EXPECT_TRUE(CzyToJestUprawnienieKasowe(58));
    EXPECT_TRUE(CzyToJestUprawnienieKasowe(59));
    EXPECT_FALSE(CzyToJestUprawnienieKasowe(0));
    EXPECT_FALSE(CzyToJestUprawnienieKasowe(60));
    EXPECT_FALSE(CzyToJestUprawnienieKasowe(300));
}

struct RoleCase {
    int role;
    int defaultRole;
    bool lower;
    bool higher;
    int decoded;
};

class UserRoleCoding : public testing::TestWithParam<RoleCase> {};
TEST_P(UserRoleCoding, CodesThroughRights72And73) {
    const RoleCase c = GetParam();
    TORXUprawnienia rights;
    rights << 5 << 72 << 73;
    ZakodujRoleUzytkownikaDoUprawnien(rights, c.role, c.defaultRole);
    EXPECT_EQ(rights.Contains(72), c.lower);
    EXPECT_EQ(rights.Contains(73), c.higher);
    EXPECT_TRUE(rights.Contains(5));
    EXPECT_EQ(DekodujRoleUzytkownikaZUprawnien(rights), c.decoded);
}
INSTANTIATE_TEST_SUITE_P(Roles, UserRoleCoding, testing::Values(
    RoleCase{1, 1, false, false, 1}, RoleCase{2, 1, true, false, 2}, RoleCase{3, 1, false, true, 3},
    RoleCase{4, 1, true, true, 4}, RoleCase{9, 3, false, true, 3}, RoleCase{12, 9, false, false, 1},
    RoleCase{9, 12, false, false, 1}));

// Cashier roles are passed as their id minus 4, the default too.
class CashierRoleCoding : public testing::TestWithParam<RoleCase> {};
TEST_P(CashierRoleCoding, CodesThroughRights58And59) {
    const RoleCase c = GetParam();
    TORXUprawnienia rights;
    rights << 58 << 59;
    ZakodujRoleKasjeraDoUprawnien(rights, c.role - 4, c.defaultRole - 4);
    EXPECT_EQ(rights.Contains(58), c.lower);
    EXPECT_EQ(rights.Contains(59), c.higher);
    EXPECT_EQ(DekodujRoleKasjeraZUprawnien(rights), c.decoded);
}
INSTANTIATE_TEST_SUITE_P(Roles, CashierRoleCoding, testing::Values(
    RoleCase{5, 5, false, false, 5}, RoleCase{6, 5, true, false, 6}, RoleCase{7, 5, false, true, 7},
    RoleCase{8, 5, true, true, 8}, RoleCase{9, 7, false, true, 7}, RoleCase{12, 10, false, false, 5}));

TEST(RoleDecoding, ReadsNoneOneOrBothOfTheRoleRights) {
    const std::vector<std::pair<std::vector<int>, int>> cases{{{}, 1}, {{72}, 2}, {{73}, 3}, {{72, 73}, 4}};
    for (const auto& [held, role] : cases) {
        TORXUprawnienia rights;
        for (int r : held) rights << r;
        EXPECT_EQ(DekodujRoleUzytkownikaZUprawnien(rights), role);
    }
}

class RightsCorrection : public testing::Test {
protected:
    void TearDown() override { PrzywrocRegulyUprawnien(); }
};

TEST_F(RightsCorrection, ARequiredRightIsForcedAndLockedWhileItsRightIsHeld) {
    UstawRegulyUprawnien({{10, TORXRegulaUprawnien::Wymaga, 11}, {11, TORXRegulaUprawnien::Wymaga, 12},
                          {20, TORXRegulaUprawnien::Wyklucza, 21}});
    TORXUprawnienia rights;
    rights << 10 << 21;
    TORXUprawnienia locked = LogiczniePoprawUprawnienia(rights);
    EXPECT_EQ(rights.Items(), (std::set<int>{10, 11, 12, 21}));
    EXPECT_EQ(locked.Items(), (std::set<int>{11, 12}));

    // Switching 20 on clears 21 and locks it; switching 10 off frees 11 without clearing it.
    TORXUprawnienia before = rights;
    rights << 20 >> 10;
    locked = LogiczniePoprawUprawnienia(rights, &before);
    EXPECT_EQ(rights.Items(), (std::set<int>{11, 12, 20}));
    EXPECT_EQ(locked.Items(), (std::set<int>{12, 21}));

    // Switching the excluded 21 on is the newer choice: 20 gives way.
    before = rights;
    rights << 21;
    locked = LogiczniePoprawUprawnienia(rights, &before);
    EXPECT_EQ(rights.Items(), (std::set<int>{11, 12, 21}));
    EXPECT_EQ(locked.Items(), (std::set<int>{12}));
}

TEST_F(RightsCorrection, ShippedRulesKeepTheBackOfficeLoginOfAnAdministrator) {
    TORXUprawnienia rights;
    rights << 294;
    const TORXUprawnienia locked = LogiczniePoprawUprawnienia(rights);
    EXPECT_EQ(rights.Items(), (std::set<int>{1, 60, 294}));
    EXPECT_TRUE(locked.Contains(1));
    EXPECT_TRUE(locked.Contains(60));

    // Unticking the locked login of an administrator does not stick.
    TORXUprawnienia admin;
    admin << 0 << 60;
    TORXUprawnienia before = admin;
    admin >> 60;
    LogiczniePoprawUprawnienia(admin, &before);
    EXPECT_TRUE(admin.Contains(60));
}
