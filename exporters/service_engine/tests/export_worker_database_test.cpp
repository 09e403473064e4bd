// exporters/service_engine/tests/export_worker_database_test.cpp
// The worker on a real database and a real FTP server on 127.0.0.1, its time on a manual clock.
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/request_file.h"
#include "exporters/service_engine/text_helpers.h"
#include "exporters/service_engine/tests/worker_fakes.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QDateTime kStart(QDate(2024, 3, 10), QTime(10, 0));

// Sets an environment variable until the object goes (also when a check fails half-way).
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentOverride() { Restore(); }
    void Restore() {
        if (!restored_)
            qputenv(name_, old_);
        restored_ = true;
    }

private:
    const char* name_;
    QByteArray old_;
    bool restored_ = false;
};

class ExportWorkerDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
        Set("ParEksportDir", exportDir.path());
        Set("ParKodDVL", "1234");
        Set("ParGodz", "24");
        Set("ParZapisKonfig", "1");
        Set("ParDataOstEksp", QString::number(Day(-2)));
    }

    void Set(const QString& name, const QString& value) {
        exec(QString("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', '%1', '%2') "
                     "on conflict (ParGrupa, ParNazwa) do update set ParWartosc = excluded.ParWartosc")
                 .arg(name, value));
    }
    int Day(int offset) const { return int(DateTimeFromQDate(kStart.date())) + offset; }
    int RecordedDay() { return scalar("select ParWartosc from Konfig where ParGrupa = 'Kolvan' and "
                                      "ParNazwa = 'ParDataOstEksp'").toInt(); }

    // Runs the worker in this thread until it first waits for the next export.
    void RunUntilWaiting() { RunUntilWaiting(worker); }
    void RunUntilWaiting(TKolvanServiceThread& w) {
        w.ConfigFilePath = QDir(exportDir.path()).filePath("kolvan.cfg");
        w.InitExportThread(databaseName(), roleName(),
                           [this, &w](const QString& text, int) {
                               log << text;
                               if (OnLog)
                                   OnLog(text);
                               if (text == "Oczekiwanie na następny eksport")
                                   w.Terminate();
                           },
                           nullptr, 0);
        w.Execute();
    }
    QString Stored(const QString& name) {
        return scalar(QString("select ParWartosc from Konfig where ParGrupa = 'Kolvan' and ParNazwa = '%1'").arg(name));
    }
    QStringList DataFiles() { return QDir(exportDir.path()).entryList({"PSHD_*"}, QDir::Files, QDir::Name); }
    QString DayName(int offset) const { return kStart.date().addDays(offset).toString("yyyyMMdd"); }
    int Logged(const QString& prefix) const {
        return int(std::count_if(log.begin(), log.end(), [&](const QString& line) { return line.startsWith(prefix); }));
    }

    std::function<void(const QString&)> OnLog;
    int Sleeps(std::chrono::milliseconds length) {
        return int(std::count(clock.Sleeps.begin(), clock.Sleeps.end(), length));
    }

    QTemporaryDir exportDir;
    ManualClock clock{kStart};
    TKolvanServiceThread worker{clock};
    QStringList log;
};

TEST_F(ExportWorkerDatabaseTest, DatabaseDownAtStartIsRetriedEverySixtySecondsAndTheDayExportedOnceItIsBack) {
    scalar("select 1");  // this test's own session is made before the server "goes away"
    EnvironmentOverride down("PGHOST", QDir(exportDir.path()).filePath("no-server").toLocal8Bit());
    clock.OnSleep = [&](std::chrono::milliseconds) {
        if (Sleeps(60s) == 2)
            down.Restore();  // the server is back after two retries
    };
    RunUntilWaiting();

    const QString failed = "Wystąpił błąd podczas łączenia z bazą " + databaseName();
    EXPECT_EQ(log.count(failed), 2);
    EXPECT_EQ(log.count("Połączono się z bazą " + databaseName()), 1);
    EXPECT_EQ(Sleeps(60s), 2);
    EXPECT_EQ(RecordedDay(), Day(-1));
    const QStringList files = QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_20240309_*.DAT"});
    EXPECT_EQ(files.size(), 1);
}

TEST_F(ExportWorkerDatabaseTest, FtpServerDownKeepsTheFileAndSendsItWhenTheServerReturns) {
    TestFtpServer ftp;
    Set("ParSerwerFTP", ftp.host());
    Set("ParPortFTP", QString::number(ftp.port()));
    Set("ParUserFTP", ftp.user());
    Set("ParHasloFTP", ScramblePassword(ftp.password()));
    Set("ParTimeoutPolFTP", "5");
    ftp.stop();

    int recordedWhileDown = -1;
    QStringList keptWhileDown;
    clock.OnSleep = [&](std::chrono::milliseconds length) {
        if (length == 600s && !ftp.running()) {
            recordedWhileDown = RecordedDay();
            keptWhileDown = QDir(exportDir.path()).entryList({"PSHD_*.DAT"});
            ftp.start();
        }
    };
    RunUntilWaiting();

    EXPECT_EQ(recordedWhileDown, Day(-2));  // nothing recorded before the upload succeeded
    ASSERT_EQ(keptWhileDown.size(), 1);
    const QString name = keptWhileDown[0];
    EXPECT_TRUE(name.startsWith("PSHD_1234_HD0001_20240309_"));
    EXPECT_TRUE(log.contains(QString("Wystąpiły błędy podczas wysyłania pliku %1.").arg(name)));
    EXPECT_TRUE(log.contains("Wysłano plik " + QDir(exportDir.path()).filePath(name)));
    EXPECT_EQ(QDir(ftp.root()).entryList({"PSHD_*.DAT"}), QStringList{name});
    EXPECT_TRUE(QFile::exists(QDir(exportDir.path()).filePath(name)));
    EXPECT_EQ(RecordedDay(), Day(-1));
    EXPECT_TRUE(worker.GetFailedDataFiles().isEmpty());
}

TEST_F(ExportWorkerDatabaseTest, ConfigurationComesFromTheFileWhenKonfigSaysSoAndTheDayIsRecordedThere) {
    exec("delete from Konfig");
    Set("ParKonfigZPliku", "1");
    const QString cfg = QDir(exportDir.path()).filePath("kolvan.cfg");
    TKonfiguracja config([] { return std::vector<TWarehouseEntry>{{1, "Sklep"}}; }, exportDir.path());
    config.KodDVL = "5555";
    config.DataOstEksp = Day(-2);
    config.Godz = 24;
    config.ZapisKonfig = 2;  // the file only
    QStringList lines;
    BuildConfigLines(config, lines);
    ASSERT_TRUE(WriteConfigFile(cfg, lines));

    RunUntilWaiting();

    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_5555_HD0001_20240309_*.DAT"}).size(), 1);
    QStringList saved;
    ASSERT_EQ(ReadConfigFile(cfg, saved), TConfigFileRead::Read);
    TKonfiguracja reread([] { return std::vector<TWarehouseEntry>{{1, "Sklep"}}; }, exportDir.path());
    ApplyConfigLines(reread, saved);
    EXPECT_EQ(reread.DataOstEksp, Day(-1));
    EXPECT_EQ(scalar("select count(*) from Konfig"), "1");  // the database was not written
}

TEST_F(ExportWorkerDatabaseTest, StoredValuesThatDoNotReadStopTheStoreAreLoggedByKeyAndValueAndStayStored) {
    const QString parent = exportDir.path();
    const struct {
        const char* name;
        QString value;
    } cases[] = {
        {"ParDataOstEksp", "abc"},  {"ParDataOstEksp", "-5"}, {"ParGodz", "abc"},
        {"ParMin", "75"},           {"ParZapisKonfig", "9"},  {"ParPortFTP", "70000"},
        // Cut to what a line holds, this folder would be the export folder's parent.
        {"ParEksportDir", parent + "/" + QString(300, 'e').left(253 - parent.size() - 1) + "/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Stored(c.name);
        Set(c.name, c.value);
        log.clear();
        TKolvanServiceThread w{clock};
        RunUntilWaiting(w);

        EXPECT_TRUE(log.contains(QString("Nieprawidłowa wartość w konfiguracji: %1 = „%2”")
                                     .arg(c.name, EscapeForLog(c.value, 80))))
            << log.join('\n').toStdString();
        EXPECT_EQ(Logged("Eksport do pliku"), 0);
        EXPECT_TRUE(DataFiles().isEmpty()) << DataFiles().join(' ').toStdString();
        EXPECT_TRUE(QDir(parent).entryList({"PSHD_*"}).isEmpty());
        EXPECT_EQ(Stored(c.name), c.value);
        if (before.isEmpty())
            exec(QString("delete from Konfig where ParGrupa = 'Kolvan' and ParNazwa = '%1'").arg(c.name));
        else
            Set(c.name, before);
    }
}

TEST_F(ExportWorkerDatabaseTest, RefusedHourIsReadAgainAfterAnHourAndACorrectedValueRunsTheSameDay) {
    Set("ParGodz", "abc");
    clock.OnSleep = [&](std::chrono::milliseconds length) {
        if (length == 3600s)
            Set("ParGodz", "24");  // corrected in the window meanwhile
    };
    int connections = 0;
    OnLog = [&](const QString& text) {
        connections += text.startsWith("Połączono się z bazą");
    };
    worker.ConfigFilePath = QDir(exportDir.path()).filePath("kolvan.cfg");
    worker.InitExportThread(databaseName(), roleName(),
                            [&](const QString& text, int) {
                                log << text;
                                OnLog(text);
                                if (text == "Oczekiwanie na następny eksport" && connections == 2)
                                    worker.Terminate();
                            },
                            nullptr, 0);
    worker.Execute();

    EXPECT_EQ(Sleeps(3600s), 1);
    EXPECT_EQ(log.count("Nieprawidłowa wartość w konfiguracji: ParGodz = „abc”"), 1);
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_" + DayName(-1) + "_*.DAT"}).size(), 1);
    EXPECT_EQ(RecordedDay(), Day(-1));
}

TEST_F(ExportWorkerDatabaseTest, ConnectionLostMidCycleReconnectsAfterTheRetryPeriodAndExportsTheDueDays) {
    Set("ParDataOstEksp", QString::number(Day(-3)));
    bool cut = false;
    OnLog = [&](const QString& text) {
        if (!cut && text.startsWith("Eksport do pliku")) {
            cut = true;  // the server restarts while the first day is being built
            exec("select pg_terminate_backend(pid) from pg_stat_activity where datname = current_database() and "
                 "pid <> pg_backend_pid()");
        }
    };
    RunUntilWaiting();

    EXPECT_TRUE(cut);
    EXPECT_EQ(log.count("Utracono połączenie z bazą " + databaseName() + "; ponowne połączenie za 60 s"), 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(Sleeps(60s), 1);
    EXPECT_EQ(log.count("Połączono się z bazą " + databaseName()), 2);
    EXPECT_EQ(RecordedDay(), Day(-1));
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_" + DayName(-2) + "_*.DAT"}).size(), 1);
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_" + DayName(-1) + "_*.DAT"}).size(), 1);
    EXPECT_TRUE(QDir(exportDir.path()).entryList({"*.tmp"}).isEmpty());
}

TEST_F(ExportWorkerDatabaseTest, ConnectionLostWhileTheDayIsRecordedExportsItAgainAndKeepsOneFileOfIt) {
    bool cut = false;
    OnLog = [&](const QString& text) {
        if (!cut && text.startsWith("Nie ustawiono serwera FTP")) {
            cut = true;
            exec("select pg_terminate_backend(pid) from pg_stat_activity where datname = current_database() and "
                 "pid <> pg_backend_pid()");
        }
    };
    RunUntilWaiting();

    EXPECT_TRUE(cut);
    EXPECT_EQ(Sleeps(60s), 1) << log.join('\n').toStdString();
    EXPECT_EQ(RecordedDay(), Day(-1));
    EXPECT_EQ(DataFiles().size(), 1) << DataFiles().join(' ').toStdString();
}

TEST_F(ExportWorkerDatabaseTest, AtStartUnsentFilesOfDaysAfterTheRecordedOneAndHalfBuiltFilesAreRemoved) {
    const QDir dir(exportDir.path());
    const QStringList leftovers = {
        "PSHD_1234_HD0001_" + DayName(-1) + "_010101.DAT",      // built, never sent
        "PSHD_1234_HD0001_" + DayName(-1) + "_020202.DAT.tmp",  // a build that died
    };
    const QStringList kept = {
        "PSHD_1234_HD0001_" + DayName(-2) + "_010101.DAT",  // sent: its day is recorded
        "PSHD_5678_HD0001_" + DayName(-1) + "_010101.DAT",  // another store's
        "PSHD_1234_HD0001_" + DayName(-1) + "_010101_Mag1.DAT",  // a warehouse's, when per store
    };
    for (const QString& name : leftovers + kept)
        WriteBytes(dir.filePath(name), "INFO_N|\r\n");
    RunUntilWaiting();

    for (const QString& name : leftovers) {
        EXPECT_FALSE(dir.exists(name)) << name.toStdString();
        EXPECT_TRUE(log.contains("Usunięto niewysłany plik " + dir.filePath(name) +
                                 " (jego dzień zostanie wyeksportowany ponownie)"));
    }
    for (const QString& name : kept)
        EXPECT_TRUE(dir.exists(name)) << name.toStdString();
    EXPECT_EQ(dir.entryList({"PSHD_1234_HD0001_" + DayName(-1) + "_??????.DAT"}).size(), 1);  // built again
    EXPECT_EQ(RecordedDay(), Day(-1));
}

TEST_F(ExportWorkerDatabaseTest, WithoutAServerTheFileStaysUnsentInTheFolderAndItsDayIsRecorded) {
    RunUntilWaiting();

    const QStringList files = QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_" + DayName(-1) + "_*.DAT"});
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(exportDir.path()).filePath(files[0]);
    EXPECT_TRUE(log.contains("Nie ustawiono serwera FTP: plik " + path + " pozostaje w katalogu eksportu"));
    EXPECT_EQ(Logged("Wysłano plik"), 0);
    EXPECT_EQ(RecordedDay(), Day(-1));
}

TEST_F(ExportWorkerDatabaseTest, RequestFileIsDeduplicatedItsJunkSummarisedOnOneLineAndAnOversizedOneRefused) {
    Set("ParDataOstEksp", QString::number(Day(-1)));
    const QString request = QDir(exportDir.path()).filePath("1234_braki.dvl");
    QByteArray junk;
    for (int i = 0; i < 3000; ++i)
        junk += QByteArray("\x01\xff|x") + QByteArray::number(i) + "\r\n";
    WriteBytes(request, "20240101\r\n" + junk + "20240101\r\n20240102\r\n20240101\r\n");
    RunUntilWaiting();

    EXPECT_EQ(Logged("Pominięto wiersze pliku 1234_braki.dvl"), 1);
    EXPECT_TRUE(log.contains("Pominięto wiersze pliku 1234_braki.dvl, które nie są dniem, który już minął, lub "
                             "powtarzają dzień: 3002, pierwszy z nich „\\x01\\xff\\x7cx0”"))
        << log.join('\n').toStdString();
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_20240101_*.DAT"}).size(), 1);
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_20240102_*.DAT"}).size(), 1);
    EXPECT_FALSE(QFile::exists(request));
    EXPECT_LT(log.size(), 60);

    log.clear();
    WriteBytes(request, "20240103\r\n" + QByteArray(kMaxRequestFileBytes, 'x'));
    TKolvanServiceThread w{clock};
    RunUntilWaiting(w);
    EXPECT_EQ(Logged("Plik " + request + " ma "), 1) << log.join('\n').toStdString();
    EXPECT_EQ(Logged("Błąd otwarcia pliku"), 0);
    EXPECT_EQ(QDir(exportDir.path()).entryList({"PSHD_1234_HD0001_20240103_*.DAT"}).size(), 0);
    EXPECT_TRUE(QFile::exists(request));
}

TEST_F(ExportWorkerDatabaseTest, SavedToTheFileOnlyTheNextStartReadsTheDayFromTheFile) {
    Set("ParDataOstEksp", QString::number(Day(-3)));
    Set("ParZapisKonfig", "2");
    RunUntilWaiting();
    ASSERT_EQ(DataFiles().size(), 2) << DataFiles().join(' ').toStdString();
    EXPECT_EQ(RecordedDay(), Day(-3));  // the rows stay as they were

    log.clear();
    TKolvanServiceThread again{clock};
    RunUntilWaiting(again);
    EXPECT_EQ(Logged("Eksport do pliku"), 0) << log.join('\n').toStdString();
    EXPECT_EQ(DataFiles().size(), 2);
}

TEST_F(ExportWorkerDatabaseTest, NamesFromTheDatabaseReachTheLogEscaped) {
    exec("update Magazyn set Nazwa = E'Sklep|2\\nfałszywa linia' where MagId = 1");
    Set("ParIndywMag", "1");
    Set("ParWybranyMagazynId", "1");
    Set("ParKodDVLMag#1", "1234");
    Set("ParDataOstEkspMag#1", QString::number(Day(-1)));
    RunUntilWaiting();
    EXPECT_TRUE(log.contains("Wybrany magazyn Sklep\\x7c2\\x0afałszywa linia")) << log.join('\n').toStdString();
}

}  // namespace
