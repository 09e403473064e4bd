// exporters/store_window/tests/main_window_test.cpp
// Kolvan's window on a real database, offscreen, on a test clock (its half-second pauses take no time).
#include "exporters/store_window/main_window.h"
#include "exporters/store_window/tests/login_script.h"
#include "exporters/store_window/tests/window_system.h"

#include "exporters/shared_window/settings_tabs.h"

#include "exporters/shared_window/tests/window_test_clock.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "library/base/forms/login_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class KolvanWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
    }
    static QString User() { return roleName(); }
    QStringList Automatic() const { return {"BAZA=" + databaseName(), "IDENT=" + User()}; }
    std::unique_ptr<Tfrm_main> Window(const QStringList& items) {
        auto window = std::make_unique<Tfrm_main>(items, folder.path(), clock);
        machine.Attach(*window);
        return window;
    }
    QByteArray LogBytes() const {
        QFile file(folder.filePath("Kolvan.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The texts of the log file's lines, without their date and time.
    QStringList LogTexts() const {
        QStringList texts;
        for (const QString& line : FromCp1250(LogBytes()).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section('|', 2);
        return texts;
    }

    QTemporaryDir folder;
    TWindowSystem machine;
    TWindowTestClock clock{QDateTime(QDate(2025, 6, 2), QTime(9, 15, 0))};
};

TEST_F(KolvanWindow, AutomaticStartLogsItsStartAndHidesInTheTrayWithTheScheduleOnItsFirstTick) {
    auto window = Window(Automatic());
    window->StartTimerTimer();
    const QByteArray expected = ToCp1250("02-06-25|09:15:00|Uruchomiono program\r\n"
                                         "02-06-25|09:15:00|Baza: " + databaseName() + "\r\n"
                                         "02-06-25|09:15:01|Użytkownik: " + User() + "\r\n");
    EXPECT_EQ(LogBytes(), expected);
    EXPECT_EQ(window->Log().MemoLines().size(), 3);
    EXPECT_EQ(clock.sleeps, 3);

    EXPECT_TRUE(window->InTray());
    EXPECT_TRUE(window->Unattended());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Tray().IsAdded());
    EXPECT_FALSE(window->Tray().IsBlinking());
    EXPECT_TRUE(window->Tray().Komunikaty->isEnabled());
    EXPECT_FALSE(window->Tray().Przywroc->isEnabled());
    EXPECT_TRUE(window->Tray().Zakoczncz->isEnabled());
    EXPECT_TRUE(window->Timer().isActive());
    EXPECT_EQ(window->Timer().interval(), 100);
    EXPECT_EQ(window->windowTitle(), "Kolvan SFTP (" + databaseName() + ")");
    EXPECT_EQ(window->ServiceName(), "KOLVANSrv_" + databaseName());
    EXPECT_EQ(window->Session(), nullptr);  // hidden, the window holds no connection
}

// A log file that cannot be opened leaves the log to the message list; the start goes on.
TEST_F(KolvanWindow, ALogFileThatCannotBeOpenedLeavesTheMessagesToTheList) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("Kolvan.log"));
    auto window = Window(Automatic());
    window->StartTimerTimer();
    EXPECT_FALSE(window->Log().HasFile());
    ASSERT_EQ(window->Log().MemoLines().size(), 3);
    EXPECT_TRUE(window->Log().MemoLines()[0].endsWith("|Uruchomiono program"));
    EXPECT_TRUE(window->InTray());
    EXPECT_TRUE(window->Timer().isActive());
}

struct ServiceAtStart {
    const char* what;
    bool managerRunning;
    const char* activeState;  // the manager's state of the unit; nullptr: no unit (without a manager: no file)
    bool present;
    std::vector<bool> buttons;  // enabled: install, remove, start, stop
};

// An automatic start asks the service manager (a fake one here) for its database's service. Installed, the
// service exports: the window stays visible without a schedule, its page "Usługa" shows the buttons of the state,
// and closing ends the program. Without a running manager the unit file alone tells.
TEST_F(KolvanWindow, TheServicePageShowsTheStateTheStartFoundAndAnInstalledServiceKeepsTheWindowIdle) {
    const std::vector<ServiceAtStart> cases = {
        {"not installed", true, nullptr, false, {true, false, false, false}},
        {"running", true, "active", true, {false, true, false, true}},
        {"starting", true, "activating", true, {false, true, false, true}},
        {"stopped", true, "inactive", true, {false, true, true, false}},
        {"no manager, no unit file", false, nullptr, false, {true, false, false, false}},
        {"no manager, a unit file", false, "", true, {false, true, true, false}},
    };
    const QString unit = ServiceUnitName("KOLVANSrv_" + databaseName());
    for (const ServiceAtStart& c : cases) {
        machine.running = c.managerRunning;
        machine.manager.activeState.clear();
        machine.manager.commands.clear();
        QFile::remove(machine.UnitPath(databaseName()));
        if (c.activeState && c.managerRunning)
            machine.manager.activeState[unit] = c.activeState;
        else if (c.activeState)
            machine.InstallUnit(databaseName());

        auto window = Window(Automatic());
        window->StartTimerTimer();
        TServiceTab& page = *window->TSUsluga;
        EXPECT_EQ(window->PageControl->tabText(window->PageControl->indexOf(&page)), "Usługa") << c.what;
        EXPECT_EQ(window->findChildren<QLabel*>("LblNazwaUslugi").size(), 1) << c.what;
        EXPECT_EQ(page.LblNazwaUslugi->text(), "KOLVANSrv_" + databaseName()) << c.what;
        const std::vector<bool> buttons = {page.BtnInstalacjaUslugi->isEnabled(), page.BtnUsunUsluge->isEnabled(),
                                           page.BtnUruchomUsluge->isEnabled(), page.BtnZatrzymajUsluge->isEnabled()};
        EXPECT_EQ(buttons, c.buttons) << c.what;
        EXPECT_EQ(window->ServicePresent(), c.present) << c.what;
        EXPECT_EQ(window->isVisible(), c.present) << c.what;
        EXPECT_EQ(window->Tray().IsAdded(), !c.present) << c.what;
        EXPECT_EQ(window->Timer().isActive(), !c.present) << c.what;
        // Asked, never told: the start changes nothing in the manager.
        EXPECT_TRUE(machine.manager.Changes().empty()) << c.what;
        EXPECT_EQ(machine.manager.commands.empty(), !c.managerRunning) << c.what;
        if (c.present && c.managerRunning && std::string(c.activeState) == "inactive") {
            if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
                window->PageControl->setCurrentWidget(&page);
                EXPECT_TRUE(window->grab().save(QDir(docs).filePath("kolvan_service_tab.png")));
            }
        }
        if (c.present) {
            EXPECT_TRUE(window->close()) << c.what;
            EXPECT_TRUE(window->TerminateRequested()) << c.what;
        }
    }
}

// "Uruchamiaj program podczas startu systemu" writes the session's autostart entry with the window's names, and
// unticked removes it.
TEST_F(KolvanWindow, TickingTheAutostartBoxWritesTheEntryAndUntickingRemovesIt) {
    auto window = Window(Automatic());
    window->StartTimerTimer();
    window->PrzywrocClick();  // shown and connected: the box may be used
    ASSERT_NE(window->Session(), nullptr);
    QCheckBox* box = window->ExportPage->CBAutoStart;
    ASSERT_TRUE(box->isEnabled());  // the administrator
    EXPECT_FALSE(QFile::exists(machine.AutostartEntry()));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(machine.AutostartText(),
              "[Desktop Entry]\nType=Application\nName=ORX2DVL\nExec=\"/opt/orx/kolvan\" \"BAZA=" + databaseName() +
                  "\" \"IDENT=" + User() + "\"\nTerminal=false\n");

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QFile::exists(machine.AutostartEntry()));
}

// A name with a control character would add settings of its own to the entry: it is refused, and said so in the
// log of a window nobody watches.
TEST_F(KolvanWindow, AnAutostartEntryForANameWithAControlCharacterIsRefusedAndLogged) {
    auto window = Window({"BAZA=sklep\tdrugi", "IDENT=" + User()});
    window->StartTimerTimer();
    window->ExportPage->CBAutoStart->setChecked(true);
    EXPECT_FALSE(QFile::exists(machine.AutostartEntry()));
    EXPECT_TRUE(LogTexts().last().contains("znak sterujący")) << LogTexts().join('\n').toStdString();
    EXPECT_TRUE(window->Tray().IsBlinking());
}

struct RefusedStart {
    QStringList items;
    QString box, caption, logLine;  // box empty: none
    bool ends;
};

TEST_F(KolvanWindow, BadCommandLinesEndAsTheyShouldWithoutACrash) {
    const std::vector<RefusedStart> cases = {
        {{"?", "BAZA=x"}, "Składnia: Kolvan Baza=NazwaBazy Ident=NazwaUzytkownika", "Informacja", "", true},
        {{"IDENT=u", "x"}, "Nie podano nazwy bazy", "Kolvan", "Nie podano nazwy bazy.", true},
        {{"BAZA=b", "x"}, "Nie podano nazwy użytkownika", "Kolvan", "Nie podano nazwy użytkownika.", true},
        {{"TEST", "IDENT=u"}, "", "", "", false},
        {{"BAZA=b", "IDENT=u", "SPRAWDAJ_CO_N_H=pół"}, "„pół” nie jest prawidłową wartością", "", "", false},
    };
    for (const RefusedStart& c : cases) {
        QFile::remove(folder.filePath("Kolvan.log"));
        TMMessageBoxScript boxes({IDOK});
        auto window = Window(c.items);
        window->StartTimerTimer();
        const std::string what = c.items.join(' ').toStdString();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.Shown().empty()) << what;
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u) << what;
            EXPECT_TRUE(boxes.Texts()[0].contains(c.box)) << what << boxes.Texts()[0].toStdString();
            if (!c.caption.isEmpty()) {
                EXPECT_EQ(boxes.Shown()[0].Caption, c.caption) << what;
            }
        }
        EXPECT_EQ(LogTexts(), c.logLine.isEmpty() ? QStringList() : QStringList{c.logLine}) << what;
        EXPECT_EQ(window->TerminateRequested(), c.ends) << what;
        // A window that does not end stays visible, so that it can be closed.
        EXPECT_EQ(window->isVisible(), !c.ends) << what;
        if (!c.ends) {
            EXPECT_TRUE(window->close()) << what;
            EXPECT_TRUE(window->TerminateRequested()) << what;
        }
        EXPECT_FALSE(window->Timer().isActive()) << what;
        EXPECT_FALSE(window->Tray().IsAdded()) << what;
    }
}

// Every check connects and disconnects; a check that cannot connect is logged, blinks, and the next one tries
// again.
TEST_F(KolvanWindow, EachCheckConnectsForItsWorkAndADatabaseDownIsRetriedAtTheNextCheck) {
    auto window = Window(Automatic() << "PIERWSZE_POLACZENIE_PO_N_S=5" << "SPRAWDAJ_CO_N_H=0,5");
    bool down = true;
    window->Connect = [&](const TExportConnection& connection) {
        TExportConnection used = connection;
        if (down)
            used.Database += "_nie_ma";
        return ConnectExportSession(used);
    };
    int checks = 0;
    window->OnCheck = [&](Tfrm_main& w) {
        ++checks;
        ASSERT_NE(w.Session(), nullptr);
        EXPECT_EQ(w.Session()->Konfiguracja().NazwaBazy, databaseName());
    };
    window->StartTimerTimer();
    window->TimerTimer();  // the first tick: now the first connection's delay
    EXPECT_EQ(window->Timer().interval(), 5000);

    window->TimerTimer();
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(LogTexts().back().startsWith("Nie udało się połączyć z bazą " + databaseName()))
        << LogTexts().join('\n').toStdString();
    EXPECT_TRUE(window->Tray().IsBlinking());
    EXPECT_TRUE(window->Timer().isActive());
    EXPECT_EQ(window->Timer().interval(), 1800000);
    EXPECT_FALSE(window->TerminateRequested());

    down = false;
    window->TimerTimer();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(window->Session(), nullptr);
    const QStringList log = LogTexts();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[log.size() - 2], "Połączono się z bazą " + databaseName());
    EXPECT_EQ(log.back(), "Rozłączono się z bazą " + databaseName());
    EXPECT_TRUE(window->Timer().isActive());
}

TEST_F(KolvanWindow, TrayCommandsShowHideAndEndTheWindow) {
    auto window = Window(Automatic());
    window->StartTimerTimer();
    EXPECT_FALSE(window->Tray().Przywroc->isEnabled());

    // "Komunikaty": the message page, blinking stopped, the schedule still running.
    window->WriteLog("Nowina", true);
    EXPECT_TRUE(window->Tray().IsBlinking());
    window->Tray().Komunikaty->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->InTray());
    EXPECT_EQ(window->PageControl->currentWidget(), window->TSKomunikaty);
    EXPECT_EQ(window->width(), 700);
    EXPECT_FALSE(window->Tray().IsBlinking());
    EXPECT_FALSE(window->Tray().Komunikaty->isEnabled());
    EXPECT_TRUE(window->Tray().Przywroc->isEnabled());
    EXPECT_TRUE(window->Timer().isActive());
    EXPECT_TRUE(window->Memo->toPlainText().endsWith("|Nowina"));

    // Closing hides it again.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->InTray());
    EXPECT_TRUE(window->Tray().Komunikaty->isEnabled());

    // "Przywróć": shown on "Eksport", connected, the schedule paused.
    window->Tray().Przywroc->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->InTray());
    EXPECT_FALSE(window->Timer().isActive());
    EXPECT_NE(window->Session(), nullptr);
    EXPECT_EQ(window->PageControl->currentWidget(), window->TSEksport);
    EXPECT_EQ(window->width(), 640);
    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QDir(docs).filePath("kolvan_main.png")));
    }

    // Closing hides it: disconnected, the schedule running again.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->InTray());
    EXPECT_EQ(window->Session(), nullptr);
    EXPECT_TRUE(window->Timer().isActive());
    EXPECT_EQ(LogTexts().back(), "Rozłączono się z bazą " + databaseName());

    // "Zakończ" asks first.
    {
        TMMessageBoxScript boxes({IDNO});
        window->Tray().Zakoczncz->trigger();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Czy rzeczywiście zamknąć program?");
        EXPECT_EQ(boxes.Shown()[0].Caption, "UWAGA");
        EXPECT_FALSE(window->TerminateRequested());
    }
    TMMessageBoxScript boxes({IDYES});
    window->Tray().Zakoczncz->trigger();
    EXPECT_TRUE(window->TerminateRequested());
    EXPECT_TRUE(window->close());
}

// An interactive start asks for the database in the login window at its first show, connects, and waits for the
// user; closing it then hides it in the tray with the schedule on its first tick.
TEST_F(KolvanWindow, InteractiveStartConnectsThroughTheLoginWindowAndClosingHidesItInTheTray) {
    TemporaryConfigFolders config;
    auto window = Window({});
    AnswerLoginWith(databaseName(), User());
    window->show();
    window->StartTimerTimer();
    EXPECT_FALSE(window->TerminateRequested());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->InTray());
    EXPECT_FALSE(window->Unattended());
    EXPECT_FALSE(window->CloseAllowed());
    ASSERT_NE(window->Session(), nullptr);
    EXPECT_EQ(window->DatabaseName(), databaseName());
    EXPECT_EQ(window->windowTitle(), "Kolvan SFTP (" + databaseName() + ")");
    EXPECT_EQ(window->PageControl->currentWidget(), window->TSEksport);
    EXPECT_TRUE(window->Tray().IsAdded());
    // The log file opens with the start timer, after the first show: the list has the line.
    ASSERT_EQ(window->Log().MemoLines().size(), 1);
    EXPECT_TRUE(window->Log().MemoLines()[0].endsWith("|Połączono się z bazą " + databaseName()));
    EXPECT_FALSE(window->Timer().isActive());

    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->InTray());
    EXPECT_TRUE(window->Unattended());
    EXPECT_EQ(window->Session(), nullptr);
    EXPECT_TRUE(window->Timer().isActive());
    EXPECT_EQ(window->Timer().interval(), 100);
}

}  // namespace
