#include "platform/system/autostart.h"
#include "platform/system/service_control.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/fake_service_manager.h"
#include "platform/testing/temp_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ServiceControl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(units.isValid());
        manager.Attach(control, units.path(), root, managerRunning, now);
        control.WriteLog = [this](const QString& line) { log.push_back(line); };
    }

    QString unitText(const QString& unit) {
        QFile file(QDir(units.path()).filePath(unit));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QStringList kolvanLine(const QString& db, const QString& user, int delay) {
        QStringList line{"/opt/orx/kolvan", "-BAZA=" + db, "-IDENT=" + user, "-srv"};
        if (delay > 0)
            line << "-PIERWSZE_POLACZENIE_PO_N_s=" + QString::number(delay);
        return line;
    }

    QTemporaryDir units;
    FakeServiceManager manager;
    TMServiceControl control;
    bool root = true;
    bool managerRunning = true;
    qint64 now = 0;
    std::vector<QString> log;
};

const QString kUnit = "KOLVANSrv_sklep.service";

struct EscapeCase {
    const char* name;
    const char* unit;
};
class UnitNames : public testing::TestWithParam<EscapeCase> {};
TEST_P(UnitNames, AreEscapedAsTheManagerEscapesThem) {
    EXPECT_EQ(ServiceUnitName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().unit));
}
INSTANTIATE_TEST_SUITE_P(
    Names, UnitNames,
    testing::Values(EscapeCase{"KOLVANSrv_sklep", "KOLVANSrv_sklep.service"},
                    EscapeCase{"KOLVANSrv_my \"db", "KOLVANSrv_my\\x20\\x22db.service"},
                    EscapeCase{"KOLVANSrv_a-b/c.d:e", "KOLVANSrv_a\\x2db-c.d:e.service"},
                    EscapeCase{".x", "\\x2ex.service"}, EscapeCase{"KOLVANSrv_łódź", "KOLVANSrv_\\xc5\\x82\\xc3\\xb3d\\xc5\\xba.service"}));

TEST_F(ServiceControl, InstallWithoutDelayWritesTheUnitAndEnablesIt) {
    TMMessageBoxScript boxes;
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "KOLVANSrv_sklep", kolvanLine("sklep", "jan", 0),
                                       "KOLVANSrv - sklep"));
    EXPECT_EQ(unitText(kUnit),
              "[Unit]\nDescription=KOLVANSrv - sklep\n\n[Service]\nType=simple\n"
              "ExecStart=\"/opt/orx/kolvan\" \"-BAZA=sklep\" \"-IDENT=jan\" \"-srv\"\nRestart=on-failure\n\n"
              "[Install]\nWantedBy=multi-user.target\n");
    EXPECT_EQ(manager.Changes(), (std::vector<QStringList>{{"daemon-reload"}, {"enable", kUnit}}));
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceStopped);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ServiceControl, InstallWithDelayAddsTheFirstConnectionItem) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "KOLVANSrv_sklep", kolvanLine("sklep", "jan", 60),
                                       "KOLVANSrv - sklep"));
    EXPECT_TRUE(unitText(kUnit).contains(
        "ExecStart=\"/opt/orx/kolvan\" \"-BAZA=sklep\" \"-IDENT=jan\" \"-srv\" \"-PIERWSZE_POLACZENIE_PO_N_s=60\"\n"));
}

TEST_F(ServiceControl, NamesWithABlankAndAQuoteReachTheUnitQuoted) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_my \"db", "KOLVANSrv_my \"db",
                                       kolvanLine("my \"db", "o'neil 100%", 0), "KOLVANSrv - my \"db 100%"));
    const QString text = unitText("KOLVANSrv_my\\x20\\x22db.service");
    EXPECT_TRUE(text.contains("Description=KOLVANSrv - my \"db 100%%\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("ExecStart=\"/opt/orx/kolvan\" \"-BAZA=my \\\"db\" \"-IDENT=o'neil 100%%\" \"-srv\"\n"))
        << text.toStdString();
    EXPECT_EQ(manager.Changes().back(), (QStringList{"enable", "KOLVANSrv_my\\x20\\x22db.service"}));
}

TEST_F(ServiceControl, NamesWithAControlCharacterAreRefusedAndNothingIsWritten) {
    TMMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(control.InstallService("KOLVANSrv_sklep", "KOLVANSrv_sklep",
                                        kolvanLine("sklep", "jan\nExecStartPre=/bin/rm", 0), "KOLVANSrv - sklep"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0],
              "Nazwa bazy danych lub użytkownika zawiera znak sterujący; usługa KOLVANSrv_sklep nie może zostać "
              "zainstalowana.");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Błąd");
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONERROR);
    EXPECT_TRUE(QDir(units.path()).isEmpty());
    EXPECT_TRUE(manager.commands.empty());
}

struct InstallFailure {
    const char* what;
    bool root;
    bool existing;
    const char* text;
};
class InstallFailures : public ServiceControl, public testing::WithParamInterface<InstallFailure> {};
TEST_P(InstallFailures, ShowTheManagersTextAndChangeNothing) {
    root = GetParam().root;
    if (GetParam().existing) {
        ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    }
    const QString before = unitText(kUnit);
    manager.commands.clear();
    TMMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "ewa", 60), "x"));
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QString::fromUtf8(GetParam().text)});
    EXPECT_EQ(unitText(kUnit), before);
    EXPECT_TRUE(manager.Changes().empty());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallFailures,
    testing::Values(InstallFailure{"not root", false, false, "Brak uprawnień do menadżera usług"},
                    InstallFailure{"exists", true, true, "The specified service already exists in this database."}),
    [](const auto& info) { return std::string(info.param.existing ? "Existing" : "NotRoot"); });

TEST_F(ServiceControl, AFailedEnableLeavesNothingBehind) {
    control.RunCommand = [this](const QString& p, const QStringList& a) {
        return a.value(0) == "enable" ? TMCommandResult{1, {}} : manager.Run(p, a);
    };
    TMMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Nie udało się zainstalować usługi, kod błędu: 1"});
    EXPECT_TRUE(QDir(units.path()).isEmpty());
}

TEST_F(ServiceControl, StopQuietThenUninstallRemovesARunningService) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    manager.activeState[kUnit] = "active";
    manager.commands.clear();
    ASSERT_TRUE(control.StopNamedService("KOLVANSrv_sklep", true));
    ASSERT_TRUE(control.UninstallService("KOLVANSrv_sklep"));
    EXPECT_EQ(manager.Changes(),
              (std::vector<QStringList>{{"stop", kUnit}, {"disable", kUnit}, {"daemon-reload"}}));
    EXPECT_FALSE(QFileInfo::exists(QDir(units.path()).filePath(kUnit)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceNotInstalled);
}

TEST_F(ServiceControl, StoppingAStoppedServiceLogsItAndSucceedsWithoutACommand) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    manager.commands.clear();
    EXPECT_TRUE(control.StopNamedService("KOLVANSrv_sklep", false));
    EXPECT_EQ(log, std::vector<QString>{"Usługa została zatrzymana"});
    EXPECT_TRUE(manager.Changes().empty());
}

TEST_F(ServiceControl, StartAndStopPass) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    ASSERT_TRUE(control.StartNamedService("KOLVANSrv_sklep"));
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceRunning);
    ASSERT_TRUE(control.StopNamedService("KOLVANSrv_sklep", false));
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceStopped);
    EXPECT_EQ(log, (std::vector<QString>{"Usługa została uruchomiona", "Usługa została zatrzymana"}));
}

TEST_F(ServiceControl, StartOnARunningServiceIsLoggedAndFails) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    manager.activeState[kUnit] = "active";
    manager.commands.clear();
    EXPECT_FALSE(control.StartNamedService("KOLVANSrv_sklep"));
    EXPECT_EQ(log, std::vector<QString>{"Usługa jest już uruchomiona"});
    EXPECT_TRUE(manager.Changes().empty());
}

struct ControlFailure {
    const char* name;
    bool start;
    bool root;
    int exitCode;
    const char* text;
    const char* caption;
};
class ControlFailures : public ServiceControl, public testing::WithParamInterface<ControlFailure> {};
TEST_P(ControlFailures, ShowTheirTextAndLeaveTheStateAsItWas) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    const QString before = GetParam().start ? "inactive" : "active";
    manager.activeState[kUnit] = before;
    root = GetParam().root;
    manager.failing = GetParam().exitCode;
    TMMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(GetParam().start ? control.StartNamedService("KOLVANSrv_sklep")
                                  : control.StopNamedService("KOLVANSrv_sklep", false));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], QString::fromUtf8(GetParam().text));
    EXPECT_EQ(boxes.Shown()[0].Caption, QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONERROR);
    EXPECT_EQ(manager.activeState[kUnit], before);
    EXPECT_TRUE(log.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlFailures,
    testing::Values(
        ControlFailure{"StartNotRoot", true, false, 0, "Brak uprawnień do menadżera usług", "Błąd"},
        ControlFailure{"StopNotRoot", false, false, 0, "Brak uprawnień do menadżera usług", "Błąd"},
        ControlFailure{"StartRefused", true, true, 1, "Nie udało się uruchomić usługi: 1", "Błąd"},
        ControlFailure{"StopRefused", false, true, 1, "Nie udało się zainstalować usługi, kod błędu: 1", "Błąd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceControl, ControllingAServiceThatIsNotInstalledNamesCode1060) {
    TMMessageBoxScript boxes({IDOK, IDOK, IDOK});
    EXPECT_FALSE(control.StartNamedService("KOLVANSrv_brak"));
    EXPECT_FALSE(control.StopNamedService("KOLVANSrv_brak", true));
    EXPECT_FALSE(control.UninstallService("KOLVANSrv_brak"));
    EXPECT_EQ(boxes.Texts(), std::vector<QString>(3, "Usługa o podanej nazwie nie istnieje -> kod błędu: 1060"));
}

TEST_F(ServiceControl, AStopThatNeverEndsGivesUpAfterThirtySeconds) {
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    manager.activeState[kUnit] = "active";
    manager.stateAfterStop = "deactivating";
    EXPECT_FALSE(control.StopNamedService("KOLVANSrv_sklep", true));
    EXPECT_EQ(log, std::vector<QString>{"Usługa nie została zatrzymana.\r\n Został przekroczony czas oczekiwania na "
                                        "zatrzymanie usługi. Próba druga."});
    EXPECT_GT(now, TMServiceControl::kStopLimitMs);
}

struct StateCase {
    const char* active;
    int state;
};
class ServiceStates : public ServiceControl, public testing::WithParamInterface<StateCase> {};
TEST_P(ServiceStates, FollowTheManagersStates) {
    manager.activeState[kUnit] = GetParam().active;
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), GetParam().state);
    EXPECT_EQ(manager.commands.back(),
              (QStringList{"show", "--property=LoadState,ActiveState,FreezerState", kUnit}));
}
INSTANTIATE_TEST_SUITE_P(States, ServiceStates,
                         testing::Values(StateCase{"inactive", 1}, StateCase{"failed", 1}, StateCase{"activating", 2},
                                         StateCase{"deactivating", 3}, StateCase{"active", 4},
                                         StateCase{"reloading", 4}, StateCase{"frozen", 7}));

TEST_F(ServiceControl, StatesNotFoundOrUnansweredAreZeroAndNamesAreExact) {
    manager.activeState[kUnit] = "active";
    EXPECT_EQ(control.QueryServiceState("KolvanSrv_sklep"), kServiceNotInstalled);
    control.RunCommand = [](const QString&, const QStringList&) { return TMCommandResult{}; };
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceNotInstalled);
}

TEST_F(ServiceControl, WithoutARunningManagerTheUnitFileDecides) {
    managerRunning = false;
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceNotInstalled);
    ASSERT_TRUE(control.InstallService("KOLVANSrv_sklep", "", kolvanLine("sklep", "jan", 0), ""));
    EXPECT_TRUE(QFileInfo::exists(QDir(units.path()).filePath(kUnit)));
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceStopped);
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_SKLEP"), kServiceNotInstalled);
    EXPECT_TRUE(control.StopNamedService("KOLVANSrv_sklep", true));
    ASSERT_TRUE(control.UninstallService("KOLVANSrv_sklep"));
    EXPECT_EQ(control.QueryServiceState("KOLVANSrv_sklep"), kServiceNotInstalled);
    EXPECT_TRUE(manager.commands.empty());
}

// The programs' tests give the program a unit folder of their own: its units alone tell, the manager is never
// asked.
TEST(ServiceControlFolder, AUnitFolderOfATestsOwnIsNeverTheManagers) {
    QTemporaryDir units;
    ScopedEnvironmentVariable variable("ORX_SERVICE_UNIT_DIR", units.path());
    TMServiceControl control;
    EXPECT_EQ(control.UnitFolder, units.path());
    EXPECT_FALSE(control.ManagerRunning());
}

TEST_F(ServiceControl, TheAdministratorIsRoot) {
    EXPECT_TRUE(control.IsUserAdministrator());
    root = false;
    EXPECT_FALSE(control.IsUserAdministrator());
}

class Autostart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        autostart.Folder = QDir(folder.path()).filePath("autostart");
    }
    QString entry() {
        QFile file(autostart.EntryPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir folder;
    TMAutostart autostart;
};

TEST_F(Autostart, EntryIsWrittenQuotedAndRemoved) {
    EXPECT_FALSE(autostart.IsRegistered());
    autostart.Register({"/opt/orx/kolvan", "BAZA=my \"db", "IDENT=jan 100%"});
    EXPECT_EQ(autostart.EntryPath(), QDir(autostart.Folder).filePath("ORX2DVL.desktop"));
    EXPECT_TRUE(autostart.IsRegistered());
    EXPECT_EQ(entry(), "[Desktop Entry]\nType=Application\nName=ORX2DVL\n"
                       "Exec=\"/opt/orx/kolvan\" \"BAZA=my \\\\\"db\" \"IDENT=jan 100%%\"\nTerminal=false\n");
    autostart.Register({"/opt/orx/kolvan", "BAZA=sklep", "IDENT=jan"});
    EXPECT_TRUE(entry().contains("Exec=\"/opt/orx/kolvan\" \"BAZA=sklep\" \"IDENT=jan\"\n"));
    autostart.Unregister();
    EXPECT_FALSE(autostart.IsRegistered());
    EXPECT_FALSE(QFileInfo::exists(autostart.EntryPath()));
    autostart.Unregister();  // nothing there: nothing to do
}

TEST_F(Autostart, AControlCharacterIsRefusedAndNothingIsWritten) {
    EXPECT_THROW(autostart.Register({"/opt/orx/kolvan", "BAZA=a\nHidden=true", "IDENT=jan"}), EMException);
    EXPECT_FALSE(autostart.IsRegistered());
}

}  // namespace
