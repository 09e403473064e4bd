// exporters/store_window/tests/entry_point_test.cpp
#include "exporters/store_window/entry_point.h"

#include "exporters/service_engine/service_module.h"

#include <gtest/gtest.h>

namespace {

struct SwitchCase {
    QStringList arguments;
    bool service;
};

class ServiceSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(ServiceSwitch, NeedsADashOrASlashAndIgnoresLetterCase) {
    EXPECT_EQ(FindCmdLineSwitch(GetParam().arguments, "srv"), GetParam().service) << GetParam().arguments.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ServiceSwitch, testing::Values(
    SwitchCase{{"-SRV"}, true},
    SwitchCase{{"/srv"}, true},
    SwitchCase{{"-BAZA=Sklep1", "-Srv"}, true},
    SwitchCase{{"srv"}, false},
    SwitchCase{{"--srv"}, false},
    SwitchCase{{"-srvx"}, false},
    SwitchCase{{}, false}));

TEST(CommandLineText, QuotesWhatTheShellUnquotedSoThePackedBlockReadsBack) {
    const QStringList arguments = {"-srv", "-cpar", "Baza=Sklep 1;Id=Admin"};
    EXPECT_EQ(CommandLineText(arguments), "-srv -cpar \"Baza=Sklep 1;Id=Admin\"");

    TKolvanSrv service;
    service.ParseServiceParameters(CommandLineText(arguments), arguments);
    EXPECT_EQ(service.GetDatabaseName(), "Sklep 1");
    EXPECT_EQ(service.GetUserName(), "Admin");
    EXPECT_EQ(CommandLineText({"-BAZA=S", ""}), "-BAZA=S \"\"");
}

}  // namespace
