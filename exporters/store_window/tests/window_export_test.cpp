// exporters/store_window/tests/window_export_test.cpp
// Kolvan's window exporting by itself: its schedule, its settings and its manual export, on a real database and
// a real FTP server on 127.0.0.1, its time on a test clock.
#include "exporters/store_window/main_window.h"
#include "exporters/store_window/tests/login_script.h"
#include "exporters/store_window/tests/window_system.h"

#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/service_module.h"
#include "exporters/shared_window/ftp_progress_window.h"
#include "exporters/shared_window/settings_tabs.h"
#include "exporters/shared_window/tests/window_test_clock.h"
#include "library/base/dialogs/progress_window.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/message_box.h"
#include "platform/system/file_lock.h"
#include "platform/widgets/status_button_bar.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>


#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2025, 6, 2), QTime(9, 15, 0));

class KolvanWindowExport : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep A')");
        exportDir = QDir(folder.path()).filePath("eksport");
        QDir().mkpath(exportDir);
        Set("ParEksportDir", exportDir);
        Set("ParKodDVL", "1234");
        Set("ParGodz", "20");
        Set("ParZapisKonfig", "1");
        Set("ParDataOstEksp", QString::number(Day(-1)));
    }

    void Set(const QString& name, const QString& value) {
        exec(QString("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', '%1', '%2') "
                     "on conflict (ParGrupa, ParNazwa) do update set ParWartosc = excluded.ParWartosc")
                 .arg(name, value));
    }
    QString Stored(const QString& name) {
        return scalar(QString("select ParWartosc from Konfig where ParGrupa = 'Kolvan' and ParNazwa = '%1'").arg(name));
    }
    // The ten consents of the global keys (suffix empty) or of a warehouse ("Mag#2"), as "0100000000".
    void SetConsents(const QString& suffix, const QString& flags) {
        static const QStringList keys = {"ParCenySp", "ParIlwMag", "ParWartwMag", "ParDzWartZakwCenZak",
                                         "ParDzWartSprzwCenZak", "ParDzWartSprzwCenSprz", "ParDzLPar",
                                         "ParSrLPLUnaPar", "ParSrWartPar", "ParNIPKontrPar"};
        for (int flag = 0; flag < keys.size(); ++flag)
            Set(keys[flag] + suffix, flags.mid(flag, 1));
    }
    void SendTo(const TestFtpServer& ftp) {
        Set("ParSerwerFTP", ftp.host());
        Set("ParPortFTP", QString::number(ftp.port()));
        Set("ParDomyslnyPortFTP", "0");
        Set("ParUserFTP", ftp.user());
        Set("ParHasloFTP", ScramblePassword(ftp.password()));
    }
    static int Day(int offset) { return int(DateTimeFromQDate(kNow.date())) + offset; }
    static QString Digits(int day) { return QDateFromDateTime(day).toString("yyyyMMdd"); }

    // An automatic start with the given extra items, run up to its first check (which the caller makes).
    std::unique_ptr<Tfrm_main> Started(const QStringList& extra = {}) {
        auto window = std::make_unique<Tfrm_main>(
            QStringList{"BAZA=" + databaseName(), "IDENT=" + roleName(), "PIERWSZE_POLACZENIE_PO_N_S=5"} + extra,
            folder.path(), clock);
        machine.Attach(*window);
        window->StartTimerTimer();
        window->TimerTimer();  // the first tick: the first connection's delay follows
        return window;
    }
    // The data files on the server, by name.
    static QStringList Uploaded(const TestFtpServer& ftp) {
        return QDir(ftp.root()).entryList({"*.DAT"}, QDir::Files, QDir::Name);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The consent flags the file's INFO line carries.
    static QString Consents(const QString& path) {
        const QList<QByteArray> lines = Read(path).split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("INFO|"))
                return QString::fromUtf8(line).trimmed().split('|').value(15);
        }
        return {};
    }
    QStringList LogTexts() const {
        QStringList texts;
        for (const QString& line : FromCp1250(Read(QDir(folder.path()).filePath("Kolvan.log"))).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section('|', 2);
        return texts;
    }
    bool Logged(const QString& start) const {
        const QStringList texts = LogTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(start); });
    }

    QTemporaryDir folder;
    TWindowSystem machine;
    QString exportDir;
    TWindowTestClock clock{kNow};
};

struct DueCase {
    const char* what;
    int lastDay;  // offset from today; 1 stands for none (0)
    int hour, minute;
    int exported;  // offset of the day exported; 0: nothing
};

TEST_F(KolvanWindowExport, EachCheckExportsTheDueDayUploadsItAndRecordsIt) {
    const std::vector<DueCase> cases = {
        {"catch-up", -3, 20, 0, -2},
        {"yesterday regardless of the hour", -2, 20, 0, -1},
        {"up to date", -1, 0, 0, 0},
        {"none yet, before the hour (the minute counts)", 1, 9, 20, 0},
        {"none yet, the hour has come", 1, 9, 10, -100},
    };
    for (const DueCase& c : cases) {
        TestFtpServer ftp;
        SendTo(ftp);
        Set("ParDataOstEksp", c.lastDay == 1 ? "0" : QString::number(Day(c.lastDay)));
        Set("ParGodz", QString::number(c.hour));
        Set("ParMin", QString::number(c.minute));
        auto window = Started();
        window->TimerTimer();
        const QStringList files = Uploaded(ftp);
        if (c.exported == 0) {
            EXPECT_TRUE(files.isEmpty()) << c.what;
            EXPECT_EQ(Stored("ParDataOstEksp").toInt(), c.lastDay == 1 ? 0 : Day(c.lastDay)) << c.what;
        } else {
            ASSERT_EQ(files.size(), 1) << c.what;
            EXPECT_TRUE(files[0].startsWith("PSHD_1234_HD0001_" + Digits(Day(c.exported)) + "_")) << c.what;
            // The file sent is the file written, byte for byte.
            EXPECT_EQ(Read(QDir(ftp.root()).filePath(files[0])), Read(QDir(exportDir).filePath(files[0]))) << c.what;
            EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(c.exported)) << c.what;
            EXPECT_TRUE(Logged("Wysyłanie zakończono pomyślnie.")) << c.what;
        }
        EXPECT_EQ(window->Session(), nullptr) << c.what;
        EXPECT_TRUE(window->Timer().isActive()) << c.what;
        window.reset();
        QDir(exportDir).removeRecursively();
        QDir().mkpath(exportDir);
        QFile::remove(QDir(folder.path()).filePath("Kolvan.log"));
    }
}

// A request for today can never be served: it is dropped with a log line, and the past day after it is sent.
TEST_F(KolvanWindowExport, ARequestForTodayIsDroppedAndAPastDayIsServedWithoutMovingTheLastDay) {
    TestFtpServer ftp;
    SendTo(ftp);
    const QString request = QDir(exportDir).filePath("1234_braki.dvl");
    {
        QFile file(request);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((Digits(Day(0)) + "\r\n" + Digits(Day(-5)) + "\r\n" + Digits(Day(-7)) + "\r\n").toLatin1());
    }
    auto window = Started();
    window->TimerTimer();
    EXPECT_TRUE(Logged("Pominięto wiersze pliku 1234_braki.dvl")) << LogTexts().join('\n').toStdString();
    EXPECT_TRUE(Logged("Rozpoczęto generowanie eksportu za " + Digits(Day(-5))));
    const QStringList files = Uploaded(ftp);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains("_" + Digits(Day(-5)) + "_"));
    EXPECT_EQ(Read(request), (Digits(Day(-7)) + "\r\n").toLatin1());
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));

    window->TimerTimer();
    EXPECT_EQ(Uploaded(ftp).size(), 2);
    EXPECT_FALSE(QFile::exists(request));
}

// A file that does not go out waits and is sent again at the next checks; the last allowed attempt brings the
// window up on its messages, and the next check exports the day anew.
TEST_F(KolvanWindowExport, AFailedSendIsRetriedUpToTheLastAttemptWhichIsShown) {
    for (const int attempts : {1, 3}) {
        TestFtpServer ftp;
        SendTo(ftp);
        Set("ParDataOstEksp", QString::number(Day(-2)));
        ftp.stop();
        auto window = Started({"MAX_LICZBA_PROBFTP=" + QString::number(attempts), "SPRAWDAJ_CO_N_H=0,5",
                               "PONAWIAJ_PROBE_WYSLANIA_CO_N_H=1"});
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            window->TimerTimer();
            EXPECT_TRUE(Logged("Wystąpiły błędy podczas wysyłania pliku PSHD_1234_HD0001_" + Digits(Day(-1))))
                << attempts;
            EXPECT_EQ(window->Timer().interval(), 3600000) << attempts;
            if (attempt < attempts) {
                EXPECT_TRUE(window->Tray().IsBlinking()) << attempts;
                EXPECT_EQ(window->Schedule().FailedSends(), attempt) << attempts;
                EXPECT_FALSE(window->isVisible()) << attempts;
            }
        }
        EXPECT_EQ(window->Schedule().FailedSends(), 0) << attempts;
        EXPECT_TRUE(Logged("Ostatnia próba wysłania pliku PSHD_1234_HD0001_" + Digits(Day(-1))));
        EXPECT_TRUE(LogTexts().filter("Ostatnia próba").first().endsWith("wyślij plik \"ręcznie\""));
        EXPECT_TRUE(window->isVisible()) << attempts;
        EXPECT_FALSE(window->InTray()) << attempts;
        EXPECT_EQ(window->PageControl->currentWidget(), window->TSKomunikaty) << attempts;
        EXPECT_FALSE(window->Tray().Przywroc->isEnabled()) << attempts;
        EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-2)) << attempts;

        ftp.start();
        window->TimerTimer();
        ASSERT_EQ(Uploaded(ftp).size(), 1) << attempts;
        EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1)) << attempts;
        window.reset();
        QFile::remove(QDir(folder.path()).filePath("Kolvan.log"));
    }
}

// A retry that succeeds records the day of the waiting file's name on its own warehouse.
TEST_F(KolvanWindowExport, PerStoreModeExportsEachStoreWithItsOwnConsentsAndRetriesOnTheFilesStore) {
    exec("insert into Magazyn (MagId, Nazwa) values (2, 'Sklep B')");
    TestFtpServer ftp;
    SendTo(ftp);
    Set("ParIndywMag", "1");
    Set("ParWybranyMagazynId", "1#2");
    Set("ParKodDVLMag#1", "1111");
    Set("ParKodDVLMag#2", "2222");
    SetConsents("Mag#1", "1000000000");
    SetConsents("Mag#2", "0100000000");
    SetConsents("", "1111111111");  // the global consents are not the stores'
    Set("ParDataOstEkspMag#1", QString::number(Day(-1)));
    Set("ParDataOstEkspMag#2", QString::number(Day(-2)));
    ftp.stop();
    auto window = Started({"MAX_LICZBA_PROBFTP=3"});
    window->TimerTimer();
    EXPECT_EQ(window->Schedule().FailedSends(), 1);
    EXPECT_TRUE(window->Schedule().WaitingFile().endsWith("_Mag2.DAT"));
    EXPECT_EQ(Consents(window->Schedule().WaitingFile()), "0100000000");

    ftp.start();
    window->TimerTimer();
    const QStringList files = Uploaded(ftp);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("PSHD_2222_HD0001_" + Digits(Day(-1))));
    EXPECT_TRUE(files[0].endsWith("_Mag2.DAT"));
    EXPECT_EQ(Stored("ParDataOstEkspMag#2").toInt(), Day(-1));
    EXPECT_EQ(Stored("ParDataOstEkspMag#1").toInt(), Day(-1));
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));

    // Both up to date: nothing more.
    window->TimerTimer();
    EXPECT_EQ(Uploaded(ftp).size(), 1);
}

TEST_F(KolvanWindowExport, ADatabaseDownForSomeChecksIsLoggedAndTheExportFollowsItsReturn) {
    TestFtpServer ftp;
    SendTo(ftp);
    Set("ParDataOstEksp", QString::number(Day(-2)));
    auto window = Started();
    bool down = true;
    window->Connect = [&](const TExportConnection& connection) {
        TExportConnection used = connection;
        if (down)
            used.Database += "_nie_ma";
        return ConnectExportSession(used);
    };
    window->TimerTimer();
    window->TimerTimer();
    EXPECT_EQ(LogTexts().filter("Nie udało się połączyć z bazą").size(), 2);
    EXPECT_TRUE(Uploaded(ftp).isEmpty());
    down = false;
    window->TimerTimer();
    EXPECT_EQ(Uploaded(ftp).size(), 1);
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));
}

// While another exporter of the database (a service started by hand) holds its lock, or a service is
// installed, the window's schedule stays idle and says so once.
TEST_F(KolvanWindowExport, TheScheduleStaysIdleWhileAServiceHoldsTheLockOrIsInstalled) {
    TestFtpServer ftp;
    SendTo(ftp);
    Set("ParDataOstEksp", QString::number(Day(-2)));
    auto service = std::make_unique<TMFileLock>(QDir(exportDir).filePath(ExporterLockFileName(databaseName())));
    ASSERT_EQ(service->Acquire(), TMFileLock::TResult::Acquired);
    auto window = Started();
    window->TimerTimer();
    window->TimerTimer();
    EXPECT_TRUE(Uploaded(ftp).isEmpty());
    EXPECT_EQ(LogTexts().filter("harmonogram okna czeka").size(), 1);

    // The service's unit appears (no systemd running: the unit file tells).
    service.reset();
    machine.InstallUnit(databaseName());
    window->TimerTimer();
    EXPECT_TRUE(Uploaded(ftp).isEmpty());
    EXPECT_TRUE(Logged("Zainstalowano usługę KOLVANSrv_" + databaseName()));

    ASSERT_TRUE(QFile::remove(machine.UnitPath(databaseName())));
    window->TimerTimer();
    EXPECT_EQ(Uploaded(ftp).size(), 1);
}

// Installing the service from the page "Usługa": the autostart entry a loaded configuration wrote gives way, the
// box is unticked and the stored configuration says so; the window's schedule then stays idle. Removed again,
// the schedule exports.
TEST_F(KolvanWindowExport, InstallingTheServiceFromThePageRemovesTheAutostartEntryAndIdlesTheSchedule) {
    TestFtpServer ftp;
    SendTo(ftp);
    Set("ParDataOstEksp", QString::number(Day(-2)));
    Set("ParAutoStart", "1");
    auto window = Started();
    window->PrzywrocClick();  // shown and connected
    ASSERT_NE(window->Session(), nullptr);
    EXPECT_TRUE(window->ExportPage->CBAutoStart->isChecked());
    EXPECT_TRUE(QFile::exists(machine.AutostartEntry()));  // the loaded configuration registered the start

    const QString name = "KOLVANSrv_" + databaseName();
    window->PageControl->setCurrentWidget(window->TSUsluga);
    {
        TMMessageBoxScript boxes({IDOK});
        QTest::mouseClick(window->TSUsluga->BtnInstalacjaUslugi, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Usługa " + name + " została zainstalowana."});
    }
    EXPECT_TRUE(QFile::exists(machine.UnitPath(databaseName())));
    EXPECT_TRUE(window->ServicePresent());
    EXPECT_TRUE(Logged("Usługa " + name + " została zainstalowana."));
    EXPECT_FALSE(QFile::exists(machine.AutostartEntry()));
    EXPECT_FALSE(window->ExportPage->CBAutoStart->isChecked());
    EXPECT_EQ(Stored("ParAutoStart"), "0");

    window->TimerTimer();
    EXPECT_TRUE(Uploaded(ftp).isEmpty());
    EXPECT_TRUE(Logged("Zainstalowano usługę " + name));

    {
        TMMessageBoxScript boxes({IDYES, IDOK});
        QTest::mouseClick(window->TSUsluga->BtnUsunUsluge, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts().size(), 2u);
    }
    EXPECT_FALSE(QFile::exists(machine.UnitPath(databaseName())));
    EXPECT_FALSE(window->ServicePresent());
    window->TimerTimer();
    EXPECT_EQ(Uploaded(ftp).size(), 1);
    EXPECT_FALSE(QFile::exists(machine.AutostartEntry()));  // unticked and saved: the start stays removed
}

// The service records day 5 while the window still shows day 3: the window's save keeps 5. A day the window
// sets itself ("Ustaw") is written.
TEST_F(KolvanWindowExport, SavingKeepsTheDayTheServiceRecordedAndWritesTheDayTheWindowSet) {
    Set("ParDataOstEksp", QString::number(Day(-3)));
    auto window = Started();
    ASSERT_TRUE(window->ConnectWithoutWindow());
    EXPECT_EQ(window->ExportPage->ShownLastDay(), Day(-3));
    Set("ParDataOstEksp", QString::number(Day(-1)));
    window->ExportPage->EdKodDVL->setText("4321");
    ASSERT_TRUE(window->SaveWindowConfig());
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));
    EXPECT_EQ(Stored("ParKodDVL"), "4321");

    window->ExportPage->BtnUstawDateOstEksp->click();
    EXPECT_TRUE(window->ExportPage->DataOstatniegoEksportu->isEnabled());
    EXPECT_EQ(window->ExportPage->BtnUstawDateOstEksp->text(), "Zapisz");
    window->ExportPage->ShowLastDay(Day(-10));
    window->ExportPage->BtnUstawDateOstEksp->click();
    EXPECT_FALSE(window->ExportPage->DataOstatniegoEksportu->isEnabled());
    EXPECT_EQ(window->ExportPage->BtnUstawDateOstEksp->text(), "Ustaw");
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-10));

    // The disconnection saves too, and keeps what the service records meanwhile.
    Set("ParDataOstEksp", QString::number(Day(-1)));
    window->DisconnectWindow();
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));

    // "Zap. Konfig." while disconnected saves what the controls show, not what the connection reloads.
    ASSERT_EQ(window->Session(), nullptr);
    window->ExportPage->EdKodDVL->setText("8765");
    ASSERT_TRUE(window->SaveWindowConfig());
    EXPECT_EQ(Stored("ParKodDVL"), "8765");
    EXPECT_EQ(window->ExportPage->EdKodDVL->text(), "8765");
    EXPECT_EQ(window->Session(), nullptr);
}

// Nobody answers a box in the tray: a missing exchange folder becomes a blinking log line, and the next check
// tries again.
TEST_F(KolvanWindowExport, AMissingFolderAtACheckIsABlinkingLogLineNotABox) {
    Set("ParDataOstEksp", QString::number(Day(-2)));
    Set("ParEksportDir", exportDir + "/nie_ma");
    TMMessageBoxScript boxes;
    auto window = Started();
    window->TimerTimer();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Logged("Nie znaleziono katalogu " + exportDir + "/nie_ma")) << LogTexts().join('\n').toStdString();
    EXPECT_TRUE(window->Tray().IsBlinking());
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-2));
    EXPECT_TRUE(window->Timer().isActive());
}

// A stored value that was refused stays as stored until the user corrects it.
TEST_F(KolvanWindowExport, ARefusedValueIsKeptUntilTheUserCorrectsIt) {
    Set("ParGodz", "później");
    auto window = Started();
    ASSERT_TRUE(window->ConnectWithoutWindow());
    ASSERT_TRUE(window->SaveWindowConfig());
    EXPECT_EQ(Stored("ParGodz"), "później");
    window->ExportPage->CSGodzEdit->setValue(7);
    ASSERT_TRUE(window->SaveWindowConfig());
    EXPECT_EQ(Stored("ParGodz"), "7");
}

struct SaveCase {
    int choice;  // CBZapisKonfig's item, -1 none
    bool file, database;
};

TEST_F(KolvanWindowExport, SettingsAreSavedWhereTheChoiceSaysWithTheirRules) {
    const QString cfg = QDir(folder.path()).filePath("kolvan.cfg");
    const std::vector<SaveCase> cases = {{0, true, true}, {1, false, true}, {2, true, false}, {-1, false, false}};
    for (const SaveCase& c : cases) {
        QFile::remove(cfg);
        Set("ParKodDVL", "1234");
        Set("ParKonfigZPliku", "0");
        auto window = Started();
        ASSERT_TRUE(window->ConnectWithoutWindow());
        Tfrm_main& w = *window;
        w.ExportPage->CBZapisKonfig->setCurrentIndex(c.choice);
        w.ExportPage->EdKodDVL->setText("5678");
        w.ExportPage->EdKatalogWymiany->setText(exportDir + "/");
        w.ExportPage->CBKonfigZPliku->setChecked(c.choice == 2);
        w.FtpPage->cb_DomyslnyPortFTP->setChecked(false);
        w.FtpPage->ed_portFTP->setText("abc");
        ASSERT_TRUE(w.SaveWindowConfig()) << c.choice;
        EXPECT_EQ(w.ExportPage->EdKatalogWymiany->text(), exportDir) << c.choice;

        EXPECT_EQ(QFile::exists(cfg), c.file) << c.choice;
        if (c.file) {
            QStringList lines = FromCp1250(Read(cfg)).split("\r\n");
            const auto value = [&](const QString& name) {
                for (int i = 0; i < lines.size(); ++i)
                    if (GetCfgLineName(lines, i) == name)
                        return GetCfgLineValue(lines, i);
                return QString();
            };
            EXPECT_EQ(value("ParKodDVL"), "5678") << c.choice;
            EXPECT_EQ(value("ParEksportDir"), exportDir) << c.choice;
            EXPECT_EQ(value("ParFolderLokalFTP"), exportDir) << c.choice;
            EXPECT_EQ(value("ParPortFTP"), "21") << c.choice;
        }
        EXPECT_EQ(Stored("ParKodDVL"), c.database ? "5678" : "1234") << c.choice;
        if (c.database) {
            EXPECT_EQ(Stored("ParEksportDir"), exportDir) << c.choice;
            EXPECT_EQ(Stored("ParPortFTP"), "21") << c.choice;
        }
        EXPECT_EQ(Stored("ParKonfigZPliku"), c.choice == 2 ? "1" : "0") << c.choice;
    }
}

TEST_F(KolvanWindowExport, TheDefaultPortFixesTwentyOneAndAnotherPortIsKept) {
    auto window = Started();
    TFtpSettingsPage& ftp = *window->FtpPage;
    ftp.cb_DomyslnyPortFTP->setChecked(false);
    ftp.ed_portFTP->setText("2121");
    TKonfigFTP settings;
    ftp.TakeFtp(settings);
    EXPECT_EQ(settings.Port, 2121);
    EXPECT_EQ(settings.Passive, 1);
    ftp.cb_DomyslnyPortFTP->setChecked(true);
    EXPECT_FALSE(ftp.ed_portFTP->isEnabled());
    EXPECT_FALSE(ftp.ud_portFTP->isEnabled());
    EXPECT_EQ(ftp.ed_portFTP->text(), "21");
    ftp.TakeFtp(settings);
    EXPECT_EQ(settings.Port, 21);
    EXPECT_EQ(PortFromText("x1"), 21);
    EXPECT_EQ(ExchangeFolderWithoutSlash("/"), "/");
    EXPECT_EQ(ExchangeFolderWithoutSlash("/srv/eksport/"), "/srv/eksport");
}

TEST_F(KolvanWindowExport, PerStoreSettingsFollowTheModeAndTheGridWarehouse) {
    exec("insert into Magazyn (MagId, Nazwa) values (2, 'Sklep B'), (3, 'Sklep C')");
    Set("ParWybranyMagazynId", "1#2");
    Set("ParMagazynDoGridowId", "2");
    Set("ParKodDVLMag#2", "2222");
    SetConsents("Mag#2", "0100000000");
    SetConsents("", "1000000000");
    Set("ParAutoStart", "1");
    auto window = Started();
    std::vector<bool> autostart;
    window->AutostartChanged = [&](bool on) { autostart.push_back(on); };
    ASSERT_TRUE(window->ConnectWithoutWindow());
    EXPECT_EQ(autostart, std::vector<bool>{true});  // the loaded configuration registers the start
    TExportSettingsPage& page = *window->ExportPage;
    EXPECT_EQ(page.EdMagazyny->text(), "<wszystkie>");
    EXPECT_FALSE(page.SBMagazyny->isEnabled());
    EXPECT_EQ(page.GBZgodaiInne->title(), "Zgoda na eksport i inne parametry");
    EXPECT_TRUE(page.Zgoda(zgCenySp)->isChecked());

    page.CBIndywidualizacjaMagazynow->click();
    EXPECT_EQ(page.EdMagazyny->text(), "<2 z 3>");
    EXPECT_TRUE(page.SBMagazyny->isEnabled());
    EXPECT_EQ(page.GBZgodaiInne->title(), "Zgoda na eksport i inne parametry [Sklep B]");
    EXPECT_EQ(page.EdKodDVL->text(), "2222");
    EXPECT_FALSE(page.Zgoda(zgCenySp)->isChecked());
    EXPECT_TRUE(window->MStatusButtonBar->ButtonByName("ZmienMagazyn")->GetEnabled());

    // What was typed is dropped when the mode switches back without a save.
    page.EdKodDVL->setText("9999");
    page.CBIndywidualizacjaMagazynow->click();
    page.CBIndywidualizacjaMagazynow->click();
    EXPECT_EQ(page.EdKodDVL->text(), "2222");

    // The export list: an empty choice is offered again, then one warehouse shows its name.
    int offered = 0;
    window->ChooseWarehouses = [&](const std::vector<TWarehouseEntry>& all, TMacSetOfIntegers& chosen) {
        EXPECT_EQ(all.size(), 3u);
        chosen.Clear();
        if (++offered > 1)
            chosen.Add(3);
        return true;
    };
    page.SBMagazyny->click();
    EXPECT_EQ(offered, 2);
    EXPECT_TRUE(Logged("Nie Wybrano magazynów."));
    EXPECT_EQ(page.EdMagazyny->text(), "Sklep C");

    // The grid warehouse: one outside the export list falls to the list's first.
    window->ChooseGridWarehouse = [](const std::vector<TWarehouseEntry>&, int& id) {
        id = 1;
        return true;
    };
    window->ZmienMagazynClick();
    EXPECT_EQ(page.GBZgodaiInne->title(), "Zgoda na eksport i inne parametry [Sklep C]");
    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        window->PageControl->setCurrentWidget(window->TSEksport);
        EXPECT_TRUE(window->grab().save(QDir(docs).filePath("kolvan_eksport_tab.png")));
        window->PageControl->setCurrentWidget(window->TSFTP);
        EXPECT_TRUE(window->grab().save(QDir(docs).filePath("kolvan_ftp_tab.png")));
    }
}

// The manual export builds each day's file in the progress window's worker and sends it; today and later are
// skipped.
// The build runs in the progress window's worker thread.
class ThreadedKolvanWindowExport : public KolvanWindowExport {};

TEST_F(ThreadedKolvanWindowExport, ManualExportSendsEachPastDayOfTheRangeAndRecordsIt) {
    TestFtpServer ftp;
    SendTo(ftp);
    Set("ParDataOstEksp", QString::number(Day(-10)));
    SetConsents("", "0000000000");
    auto window = Started();
    window->PrzywrocClick();  // shown: the status buttons act
    ASSERT_NE(window->Session(), nullptr);
    // The first day runs in the progress window's worker; the second in a window that is only looked at, to
    // read what the build reported (the last value of each line counts).
    int progressRuns = 0;
    QString caption1, caption2;
    int position = -1;
    const auto run = window->RunWithProgress;
    window->RunWithProgress = [&](TORXKontekst* context, const std::function<void(TFmORXProgress*)>& work) {
        if (++progressRuns == 1)
            return run(context, work);
        TFmORXProgress probe(context, false, [](TFmORXProgress&) {}, {});
        work(&probe);
        probe.OdswiezWidok();
        caption1 = probe.Lbl1->text();
        caption2 = probe.Lbl2->text();
        position = probe.PrBar->value();
        return true;
    };
    window->ExportPage->DateTimePicker1->setDate(QDateFromDateTime(Day(-2)));
    window->ExportPage->DateTimePicker2->setDate(QDateFromDateTime(Day(1)));
    window->ExportPage->Zgoda(zgIlwMag)->setChecked(true);  // unsaved: the files carry it
    bool handled = false;
    window->StatBarButtonBarButtonClick(*window->MStatusButtonBar, *window->MStatusButtonBar->ButtonByName("Eksport"),
                                        handled);
    const QStringList files = Uploaded(ftp);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].contains("_" + Digits(Day(-2)) + "_"));
    EXPECT_TRUE(files[1].contains("_" + Digits(Day(-1)) + "_"));
    EXPECT_EQ(Consents(QDir(ftp.root()).filePath(files[0])), "0100000000");
    EXPECT_EQ(progressRuns, 2);
    EXPECT_EQ(caption1, "Eksport dokumentów do FK");
    EXPECT_EQ(caption2, "Sekcja BIZ");
    EXPECT_EQ(position, 100);
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));
    EXPECT_EQ(window->ExportPage->ShownLastDay(), Day(-1));
    EXPECT_TRUE(Logged("Wygenerowano plik raportu za dzień " + QDateFromDateTime(Day(-2)).toString("dd.MM.yyyy")));
}

// Started by the user, the window sends through the FTP progress window, which shows the transfer.
TEST_F(ThreadedKolvanWindowExport, AManualExportOfTheUserSendsThroughTheFtpProgressWindow) {
    TemporaryConfigFolders config;
    TestFtpServer ftp;
    SendTo(ftp);
    auto window = std::make_unique<Tfrm_main>(QStringList{}, folder.path(), clock);
    machine.Attach(*window);
    AnswerLoginWith(databaseName(), roleName());
    window->show();
    window->StartTimerTimer();
    ASSERT_NE(window->Session(), nullptr);
    ASSERT_FALSE(window->Unattended());
    int shown = 0;
    window->SendWithProgress = [&](const QString& path, TFtpResult& result, TKonfigFTP settings) {
        TFmFullProgress progress;
        progress.ClosingPause = 0;
        ++shown;
        SendFileWithProgress(progress, path, &result, std::move(settings));
    };
    window->ExportPage->DateTimePicker1->setDate(QDateFromDateTime(Day(-3)));
    window->ExportPage->DateTimePicker2->setDate(QDateFromDateTime(Day(0)));
    bool handled = false;
    window->StatBarButtonBarButtonClick(*window->MStatusButtonBar, *window->MStatusButtonBar->ButtonByName("Eksport"),
                                        handled);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Uploaded(ftp).size(), 3);
    EXPECT_EQ(Stored("ParDataOstEksp").toInt(), Day(-1));
    EXPECT_FALSE(window->Tray().IsBlinking());
    window->close();
}

}  // namespace
