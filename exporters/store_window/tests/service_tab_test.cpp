// exporters/store_window/tests/service_tab_test.cpp
#include "exporters/store_window/service_tab.h"

#include "platform/foundation/message_box.h"
#include "platform/testing/fake_service_manager.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kUnit = QStringLiteral("KOLVANSrv_sklep.service");

class ServiceTab : public testing::Test {
protected:
    void SetUp() override {
        manager.Attach(tab.Control, folder.path(), root, running, now);
        tab.Autostart.Folder = QDir(folder.path()).filePath("autostart");
        tab.ProgramPath = "/opt/orx/kolvan";
        tab.WriteLog = [this](const QString& line) { log.push_back(line); };
        tab.OnAutostartGivesWay = [this] { ++gaveWay; };
        tab.OnServicePresentChanged = [this](bool present) { presence.push_back(present); };
        tab.SetNames("sklep", "jan");
        tab.show();
        ProcessPendingEvents();
    }
    void Click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessPendingEvents();
    }
    // Enabled state of install, remove, start, stop.
    std::vector<bool> Buttons() const {
        return {tab.BtnInstalacjaUslugi->isEnabled(), tab.BtnUsunUsluge->isEnabled(),
                tab.BtnUruchomUsluge->isEnabled(), tab.BtnZatrzymajUsluge->isEnabled()};
    }
    QString UnitText() const {
        QFile file(QDir(folder.path()).filePath(kUnit));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QApplication& app = EnsureOffscreenApplication();
    QTemporaryDir folder;
    FakeServiceManager manager;
    bool root = true;
    bool running = true;
    qint64 now = 0;
    TServiceTab tab;
    std::vector<QString> log;
    std::vector<bool> presence;
    int gaveWay = 0;
};

TEST_F(ServiceTab, InstallStartStopAndRemoveWithTheButtons) {
    EXPECT_EQ(tab.LblNazwaUslugi->text(), "KOLVANSrv_sklep");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
    tab.Autostart.Register({"/opt/orx/kolvan", "BAZA=sklep", "IDENT=jan"});

    QTest::keyClick(tab.SpOpoznienieUslugi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tab.SpOpoznienieUslugi, "0");
    {
        TMMessageBoxScript boxes({IDOK});
        Click(tab.BtnInstalacjaUslugi);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Usługa KOLVANSrv_sklep została zainstalowana.");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Info");
        EXPECT_EQ(boxes.Shown()[0].Flags, MB_ICONINFORMATION);
    }
    EXPECT_TRUE(UnitText().contains("ExecStart=\"/opt/orx/kolvan\" \"-BAZA=sklep\" \"-IDENT=jan\" \"-srv\"\n"))
        << UnitText().toStdString();
    EXPECT_TRUE(UnitText().contains("Description=KOLVANSrv - sklep\n"));
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(tab.ServicePresent());
    EXPECT_FALSE(tab.Autostart.IsRegistered());
    EXPECT_EQ(gaveWay, 1);
    EXPECT_EQ(tab.Control.QueryServiceState(tab.ServiceName()), kServiceStopped);

    {
        TMMessageBoxScript boxes({IDOK});
        Click(tab.BtnUruchomUsluge);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Uruchomiono usługę: KOLVANSrv_sklep"});
    }
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, true}));
    {
        TMMessageBoxScript boxes({IDOK});
        Click(tab.BtnZatrzymajUsluge);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Zatrzymano usługę: KOLVANSrv_sklep"});
    }
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true, false}));

    // Removing a running service stops it first, without a line about the stop.
    {
        TMMessageBoxScript boxes({IDOK});
        Click(tab.BtnUruchomUsluge);
    }
    log.clear();
    manager.commands.clear();
    {
        TMMessageBoxScript boxes({IDYES, IDOK});
        Click(tab.BtnUsunUsluge);
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"Usunąć teraz usługę KOLVANSrv_sklep?",
                                                       "Usługa KOLVANSrv_sklep została odinstalowana."}));
        EXPECT_EQ(boxes.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(boxes.Shown()[0].Caption, "");
    }
    EXPECT_EQ(manager.Changes(), (std::vector<QStringList>{{"stop", kUnit}, {"disable", kUnit}, {"daemon-reload"}}));
    EXPECT_EQ(log, std::vector<QString>{"Usługa KOLVANSrv_sklep została odinstalowana."});
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(kUnit)));
    EXPECT_EQ(presence, (std::vector<bool>{true, false}));
}

TEST_F(ServiceTab, TheDelayIsAddedToTheCommandLine) {
    TMMessageBoxScript boxes({IDOK});
    Click(tab.BtnInstalacjaUslugi);  // the form's 60 seconds
    EXPECT_TRUE(UnitText().contains("\"-srv\" \"-PIERWSZE_POLACZENIE_PO_N_s=60\"\n")) << UnitText().toStdString();
}

TEST_F(ServiceTab, FailuresLeaveTheButtonsAsTheyWere) {
    {
        TMMessageBoxScript boxes({IDOK});
        Click(tab.BtnInstalacjaUslugi);
    }
    root = false;
    const std::vector<bool> before = Buttons();
    {
        TMMessageBoxScript boxes({IDOK, IDOK});
        Click(tab.BtnUruchomUsluge);
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"Brak uprawnień do menadżera usług",
                                                       "Nie udało się uruchomić usługi: KOLVANSrv_sklep"}));
    }
    EXPECT_EQ(Buttons(), before);
    {
        // A removal whose stop fails removes nothing.
        TMMessageBoxScript boxes({IDYES, IDOK});
        Click(tab.BtnUsunUsluge);
        EXPECT_EQ(boxes.Texts().back(), "Brak uprawnień do menadżera usług");
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(kUnit)));
    EXPECT_EQ(Buttons(), before);
    {
        // "No" removes nothing.
        root = true;
        TMMessageBoxScript boxes({IDNO});
        Click(tab.BtnUsunUsluge);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(kUnit)));
}

struct StateButtons {
    int state;
    std::vector<bool> buttons;
};
class ServiceTabStates : public ServiceTab, public testing::WithParamInterface<StateButtons> {};
TEST_P(ServiceTabStates, SetTheButtons) {
    tab.SetServiceState(GetParam().state);
    EXPECT_EQ(Buttons(), GetParam().buttons);
    EXPECT_EQ(tab.ServicePresent(), GetParam().state != 0);
}
INSTANTIATE_TEST_SUITE_P(States, ServiceTabStates,
                         testing::Values(StateButtons{0, {true, false, false, false}},
                                         StateButtons{1, {false, true, true, false}},
                                         StateButtons{2, {false, true, false, true}},
                                         StateButtons{3, {false, true, true, false}},
                                         StateButtons{4, {false, true, false, true}},
                                         StateButtons{5, {false, true, false, true}},
                                         StateButtons{6, {false, true, true, false}},
                                         StateButtons{7, {false, true, true, false}}));

TEST(KolvanService, NameAndCommandLine) {
    EXPECT_EQ(KolvanServiceName("sklep"), "KOLVANSrv_sklep");
    EXPECT_EQ(KolvanServiceCommandLine("/k", "a b", "c", 0), (QStringList{"/k", "-BAZA=a b", "-IDENT=c", "-srv"}));
    EXPECT_EQ(KolvanServiceCommandLine("/k", "a", "c", 60),
              (QStringList{"/k", "-BAZA=a", "-IDENT=c", "-srv", "-PIERWSZE_POLACZENIE_PO_N_s=60"}));
}

}  // namespace
