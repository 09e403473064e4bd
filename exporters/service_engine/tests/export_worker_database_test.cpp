// exporters/service_engine/tests/export_worker_database_test.cpp
// The worker on a real database and a real FTP server on 127.0.0.1, its time on a manual clock.
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/tests/worker_fakes.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"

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
    void RunUntilWaiting() {
        worker.ConfigFilePath = QDir(exportDir.path()).filePath("kolvan.cfg");
        worker.InitExportThread(databaseName(), QString::fromLocal8Bit(qgetenv("PGUSER")),
                                [this](const QString& text, int) {
                                    log << text;
                                    if (text == "Oczekiwanie na następny eksport")
                                        worker.Terminate();
                                },
                                nullptr, 0);
        worker.Execute();
    }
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

}  // namespace
