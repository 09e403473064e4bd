// platform/system/tests/dial_up_test.cpp
#include "platform/system/dial_up.h"

#include <gtest/gtest.h>

namespace {

TEST(DialUp, WithoutAConfiguredEntryTheHostNetworkCountsAsUp) {
    EXPECT_EQ(TMDialUp::ActiveConnections(TMDialUpEntry{}), 1);
    EXPECT_EQ(TMDialUp::ActiveConnections(TMDialUpEntry{"", "  ", "", ""}), 1);
}

TEST(DialUp, ConfiguredEntryIsNotUpAndDiallingItFailsWithTheReason) {
    const TMDialUpEntry entry{"/etc/ppp/peers.pbk", "Modem DVL", "dialer", "modem-secret"};
    EXPECT_EQ(TMDialUp::ActiveConnections(entry), 0);

    TMDialUpHandle handle = 77;
    QString error;
    EXPECT_FALSE(TMDialUp::Dial(entry, handle, error));
    EXPECT_EQ(handle, 0u);
    EXPECT_TRUE(error.contains("Modem DVL"));
    EXPECT_FALSE(error.contains("modem-secret"));
}

TEST(DialUp, HangingUpNothingSucceeds) { EXPECT_TRUE(TMDialUp::HangUp(0)); }

}  // namespace
