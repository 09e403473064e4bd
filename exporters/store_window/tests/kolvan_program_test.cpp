// exporters/store_window/tests/kolvan_program_test.cpp
// The kolvan program itself, as the service manager runs it: against a database and an FTP server on 127.0.0.1.
#include "exporters/service_engine/configuration_storage.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_time.h"
#include "platform/system/single_instance.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A copy of the program in a folder of its own: its log and configuration file go beside it.
class KolvanCopy {
public:
    KolvanCopy() {
        path_ = folder_.filePath("kolvan");
        if (!QFile::copy(QStringLiteral(KOLVAN_BINARY), path_))
            throw std::runtime_error("cannot copy the kolvan program");
        QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString folder() const { return folder_.path(); }
    QString logPath() const { return folder_.filePath("KOLVAN_Srv.log"); }
    // The texts of the log's lines, without their date and time.
    QStringList logTexts() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QString& line : FromCp1250(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section('|', 2);
        return texts;
    }
    void start(QProcess& process, const QStringList& arguments) {
        process.setProgram(path_);
        process.setArguments(arguments);
        process.start();
        if (!process.waitForStarted())
            throw std::runtime_error("kolvan did not start");
    }

private:
    QTemporaryDir folder_;
    QString path_;
};

// Waits for the condition; the limit only stops a test that would otherwise hang.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 90s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class KolvanProgram : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
    }
    void Set(const QString& name, const QString& value) {
        exec(QString("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Kolvan', '%1', '%2')").arg(name, value));
    }
    QString Stored(const QString& name) {
        return scalar(QString("select ParWartosc from Konfig where ParGrupa = 'Kolvan' and ParNazwa = '%1'").arg(name));
    }
    static QString User() { return roleName(); }
    // One store with code 1234 sending to `ftp`, its last day sent `lastSent`, the daily hour never reached.
    void SeedOneStore(const TestFtpServer& ftp, int lastSent) {
        QDir(kolvan.folder()).mkdir("eksport");
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
        Set("ParEksportDir", QDir(kolvan.folder()).filePath("eksport"));
        Set("ParKodDVL", "1234");
        Set("ParDataOstEksp", QString::number(lastSent));
        Set("ParGodz", "24");
        Set("ParZapisKonfig", "1");
        Set("ParSerwerFTP", ftp.host());
        Set("ParPortFTP", QString::number(ftp.port()));
        Set("ParDomyslnyPortFTP", "0");
        Set("ParUserFTP", ftp.user());
        Set("ParHasloFTP", ScramblePassword(ftp.password()));
    }
    // The window as the system starts it at login: offscreen, the names on its command line, its single-instance
    // lock in a runtime folder of its own, the first check at once.
    void StartWindow(QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The session's autostart entry and the service's units in folders of the test's own.
        environment.insert("XDG_CONFIG_HOME", runtime.path());
        environment.insert("ORX_SERVICE_UNIT_DIR", units.path());
        process.setProcessEnvironment(environment);
        kolvan.start(process, {"BAZA=" + databaseName(), "IDENT=" + User(), "PIERWSZE_POLACZENIE_PO_N_S=0"});
    }
    // The same store; the service starts at once.
    void StartServiceOfOneStore(QProcess& process, const TestFtpServer& ftp, int lastSent) {
        SeedOneStore(ftp, lastSent);
        kolvan.start(process, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"});
    }

    KolvanCopy kolvan;
    QTemporaryDir runtime;
    QTemporaryDir units;
};

TEST_F(KolvanProgram, ServiceUploadsTheDueDaysRecordsTheLastAndStopsCleanlyOnSigterm) {
    TestFtpServer ftp;
    QDir(kolvan.folder()).mkdir("eksport");
    const int today = int(Today());
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
    Set("ParEksportDir", QDir(kolvan.folder()).filePath("eksport"));
    Set("ParKodDVL", "1234");
    Set("ParDataOstEksp", QString::number(today - 3));
    Set("ParGodz", "24");
    Set("ParZapisKonfig", "1");
    Set("ParSerwerFTP", ftp.host());
    Set("ParPortFTP", QString::number(ftp.port()));
    Set("ParUserFTP", ftp.user());
    Set("ParHasloFTP", ScramblePassword(ftp.password()));

    QProcess process;
    kolvan.start(process, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"});
    const bool waiting = WaitUntil([&] {
        return kolvan.logTexts().contains("Oczekiwanie na następny eksport") || process.state() == QProcess::NotRunning;
    });
    process.terminate();  // SIGTERM, as the service manager stops a service
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_TRUE(waiting) << kolvan.logTexts().join('\n').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const auto dayText = [&](int offset) { return QDateFromDateTime(today + offset).toString("yyyyMMdd"); };
    const QStringList uploaded = QDir(ftp.root()).entryList({"PSHD_*.DAT"}, QDir::Files, QDir::Name);
    ASSERT_EQ(uploaded.size(), 2) << uploaded.join(' ').toStdString();
    EXPECT_TRUE(uploaded[0].startsWith("PSHD_1234_HD0001_" + dayText(-2) + "_"));
    EXPECT_TRUE(uploaded[1].startsWith("PSHD_1234_HD0001_" + dayText(-1) + "_"));
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(today - 1));

    const QString db = databaseName();
    const QString exportDir = QDir(kolvan.folder()).filePath("eksport");
    const QStringList expected = {
        QString(64, '-'),
        "Rozpoczęto pracę usługi",
        "Zakończono inicjację wątku eksportu",
        "Wątek powinien już działać",
        "Połączono się z bazą " + db,
        "Eksport do pliku " + exportDir + "/" + uploaded[0],
        "Przygotowanie pliku " + exportDir + "/" + uploaded[0] + " do wysłania",
        "Wysłano plik " + exportDir + "/" + uploaded[0],
        "Eksport do pliku " + exportDir + "/" + uploaded[1],
        "Wysłano plik " + exportDir + "/" + uploaded[1],
        "Rozłączono się z bazą " + db,
        "Oczekiwanie na następny eksport",
        "Czekam na zamknięcie wątku głównego",
        "Zakończono działanie usługi",
    };
    const QStringList log = kolvan.logTexts();
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = log.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString() << "\n" << log.join('\n').toStdString();
    }
    EXPECT_EQ(log.back(), "Zakończono działanie usługi");
}

// A request file the server will not hand over (here a folder of that name) stops no day from being recorded,
// and the log names it once in the cycle, not once a send.
TEST_F(KolvanProgram, RequestFileTheServerRefusesStopsNoDay) {
    TestFtpServer ftp;
    QDir(ftp.root()).mkdir("1234_braki.dvl");
    const int today = int(Today());
    QProcess process;
    StartServiceOfOneStore(process, ftp, today - 3);
    const bool waiting = WaitUntil([&] {
        return kolvan.logTexts().contains("Oczekiwanie na następny eksport") || process.state() == QProcess::NotRunning;
    });
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_TRUE(waiting) << kolvan.logTexts().join('\n').toStdString();

    EXPECT_EQ(QDir(ftp.root()).entryList({"PSHD_*.DAT"}, QDir::Files).size(), 2);
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(today - 1));
    const QStringList log = kolvan.logTexts();
    EXPECT_EQ(log.filter("Wysłano plik").size(), 2) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("Błąd pobierania pliku 1234_braki.dvl").size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(QDir(ftp.root() + "/1234_braki.dvl").exists());
}

// A service manager waits only a little for a service to stop: a server that holds the upload must not keep it.
TEST_F(KolvanProgram, SigtermEndsTheServiceWhileTheServerHoldsItsUpload) {
    TestFtpServer ftp(TestFtpServer::Fault::StallTransfers);
    const int today = int(Today());
    QProcess process;
    StartServiceOfOneStore(process, ftp, today - 2);
    const bool stalled = ftp.waitForStalledTransfer(90s);
    process.terminate();
    // Far below the transfer time-out of the settings (120 s), which used to hold the stop.
    const bool ended = process.waitForFinished(20000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(stalled) << kolvan.logTexts().join('\n').toStdString();
    ASSERT_TRUE(ended) << kolvan.logTexts().join('\n').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QDir(ftp.root()).entryList({"PSHD_*.DAT"}, QDir::Files).isEmpty());
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(today - 2));
    EXPECT_FALSE(kolvan.logTexts().filter("Wysłano plik").size() > 0) << kolvan.logTexts().join('\n').toStdString();
    EXPECT_EQ(kolvan.logTexts().back(), "Zakończono działanie usługi");
}

TEST_F(KolvanProgram, ServiceWithoutADatabaseRefusesToStartWithAFailureStatus) {
    QProcess process;
    kolvan.start(process, {"/SRV"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(kolvan.logTexts().back(), "Problem z inicjacją usługi");
}

TEST_F(KolvanProgram, WithoutTheSwitchASecondCopyIsRefused) {
    QTemporaryDir runtime;
    TMSingleInstance first("Kolvan", runtime.path());
    ASSERT_EQ(first.Acquire(), TMSingleInstance::TResult::Acquired);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    process.setProcessEnvironment(environment);
    kolvan.start(process, {"srv"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains("Aplikacja jest już uruchomiona"));
    EXPECT_FALSE(QFile::exists(kolvan.logPath()));
}

// The service run until it first waits for the next export, then stopped as the service manager stops it.
void RunUntilWaiting(KolvanCopy& kolvan, const QStringList& arguments) {
    const QString wait = "Oczekiwanie na następny eksport";
    const qsizetype before = kolvan.logTexts().count(wait);
    QProcess process;
    kolvan.start(process, arguments);
    const bool waiting = WaitUntil([&] {
        return kolvan.logTexts().count(wait) > before || process.state() == QProcess::NotRunning;
    });
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_TRUE(waiting) << kolvan.logTexts().join('\n').toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Without its own code a store would fetch (and delete) every store's requests on the shared server and send
// files named without a code.
TEST_F(KolvanProgram, StoreWithoutAChainCodeSendsAndFetchesNothing) {
    TestFtpServer ftp;
    const QStringList foreign = {"5678_braki.dvl", "_braki.dvl"};
    for (const QString& name : foreign)
        WriteBytes(QDir(ftp.root()).filePath(name), "20240101\r\n");
    QDir(kolvan.folder()).mkdir("eksport");
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
    Set("ParEksportDir", QDir(kolvan.folder()).filePath("eksport"));
    Set("ParDataOstEksp", QString::number(int(Today()) - 3));
    Set("ParGodz", "24");
    Set("ParZapisKonfig", "1");
    Set("ParSerwerFTP", ftp.host());
    Set("ParPortFTP", QString::number(ftp.port()));
    Set("ParUserFTP", ftp.user());
    Set("ParHasloFTP", ScramblePassword(ftp.password()));
    const QStringList arguments = {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"};

    // The store as a whole without ParKodDVL, then per store without the warehouse's ParKodDVLMag#1.
    RunUntilWaiting(kolvan, arguments);
    EXPECT_TRUE(kolvan.logTexts().contains("Brak kodu sieci (ParKodDVL): dla tego sklepu nic nie zostanie wysłane ani pobrane"))
        << kolvan.logTexts().join('\n').toStdString();
    Set("ParKodDVL", "1234");
    Set("ParIndywMag", "1");
    Set("ParWybranyMagazynId", "1");
    RunUntilWaiting(kolvan, arguments);
    EXPECT_TRUE(kolvan.logTexts().contains(
        "Brak kodu sieci (ParKodDVLMag#1): dla tego sklepu nic nie zostanie wysłane ani pobrane"));

    EXPECT_EQ(QDir(ftp.root()).entryList(QDir::Files, QDir::Name), foreign);
    EXPECT_TRUE(QDir(kolvan.folder()).entryList({"PSHD_*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(kolvan.folder()).entryList({"*braki*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(QDir(kolvan.folder()).filePath("eksport")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(int(Today()) - 3));
}

// One service per database: a second one refuses to start, also while the first waits for its first connection,
// and the lock goes with a first one that was killed.
TEST_F(KolvanProgram, SecondServiceOnTheSameDatabaseRefusesToStartUntilTheFirstIsGone) {
    QProcess first;
    kolvan.start(first, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=600"});
    ASSERT_TRUE(WaitUntil([&] { return kolvan.logTexts().contains("Wątek powinien już działać"); }));

    QProcess second;
    kolvan.start(second, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 1);
    const QString lock = QDir(kolvan.folder()).filePath(".Kolvan_" + databaseName() + ".lock");
    EXPECT_EQ(kolvan.logTexts().back(), "Problem z inicjacją usługi");
    EXPECT_TRUE(kolvan.logTexts().contains("Eksport bazy " + databaseName() + " prowadzi już inny program (blokada " +
                                           lock + "): ta usługa kończy pracę"))
        << kolvan.logTexts().join('\n').toStdString();

    // Another database is another service.
    QProcess other;
    kolvan.start(other, {"-srv", "-BAZA=" + databaseName() + "_inna", "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=600"});
    EXPECT_FALSE(other.waitForFinished(1000));
    other.terminate();
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0);

    first.kill();
    ASSERT_TRUE(first.waitForFinished(60000));
    QProcess third;
    kolvan.start(third, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=600"});
    EXPECT_FALSE(third.waitForFinished(1000));
    third.terminate();
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0);
}

// Two copies of the program in two folders, on one database and one export folder: the second finds the lock of
// the first in the export folder once it has connected, and ends.
TEST_F(KolvanProgram, SecondServiceFromAnotherFolderEndsWhenItFindsTheExportFolderTaken) {
    QTemporaryDir exportDir;
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
    Set("ParEksportDir", exportDir.path());
    Set("ParKodDVL", "1234");
    Set("ParDataOstEksp", QString::number(int(Today()) - 1));
    Set("ParGodz", "24");
    const QStringList arguments = {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"};

    QProcess first;
    kolvan.start(first, arguments);
    ASSERT_TRUE(WaitUntil([&] { return kolvan.logTexts().contains("Oczekiwanie na następny eksport"); }))
        << kolvan.logTexts().join('\n').toStdString();

    KolvanCopy other;
    QProcess second;
    other.start(second, arguments);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 2);
    const QString lock = QDir(exportDir.path()).filePath(".Kolvan_" + databaseName() + ".lock");
    EXPECT_TRUE(other.logTexts().contains("Eksport bazy " + databaseName() + " prowadzi już inny program (blokada " +
                                          lock + "): ta usługa kończy pracę"))
        << other.logTexts().join('\n').toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
}

// The window started as the system starts it: offscreen, with the names on its command line. It writes its start
// into "Kolvan.log" in code page 1250, hides in the tray and checks the database at once, connecting for the check
// only; it keeps running until it is told to end.
TEST_F(KolvanProgram, WindowStartedAutomaticallyLogsInCp1250AndChecksFromTheTray) {
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
    QProcess process;
    StartWindow(process);
    const QString log = QDir(kolvan.folder()).filePath("Kolvan.log");
    const auto texts = [&] {
        QFile file(log);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : FromCp1250(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
                lines << line.section('|', 2);
        return lines;
    };
    const bool checked = WaitUntil([&] {
        return texts().contains("Rozłączono się z bazą " + databaseName()) || process.state() == QProcess::NotRunning;
    });
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(60000);
    ASSERT_TRUE(checked) << texts().join('\n').toStdString() << process.readAllStandardError().toStdString();
    EXPECT_TRUE(running);
    EXPECT_EQ(texts().mid(0, 5), (QStringList{"Uruchomiono program", "Baza: " + databaseName(),
                                              "Użytkownik: " + User(), "Połączono się z bazą " + databaseName(),
                                              "Rozłączono się z bazą " + databaseName()}));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(ToCp1250("|Połączono się z bazą " + databaseName() + "\r\n")));
    EXPECT_FALSE(bytes.contains("\xc5\x82"));  // no UTF-8 "ł"
}

// The window's own schedule end to end: started automatically, it exports yesterday, uploads it and records the
// day, as the service would.
TEST_F(KolvanProgram, WindowStartedAutomaticallyExportsUploadsAndRecordsTheDueDay) {
    TestFtpServer ftp;
    const int today = int(Today());
    SeedOneStore(ftp, today - 2);
    QProcess process;
    StartWindow(process);
    const bool recorded = WaitUntil([&] {
        return Stored("ParDataOstEksp").toInt() == today - 1 || process.state() == QProcess::NotRunning;
    });
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(60000);
    ASSERT_TRUE(recorded) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(running);
    const QStringList sent = QDir(ftp.root()).entryList({"*.DAT"}, QDir::Files);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("PSHD_1234_HD0001_" + QDateFromDateTime(today - 1).toString("yyyyMMdd") + "_"));
    QFile local(QDir(kolvan.folder()).filePath("eksport/" + sent[0]));
    QFile remote(QDir(ftp.root()).filePath(sent[0]));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    ASSERT_TRUE(remote.open(QIODevice::ReadOnly));
    EXPECT_EQ(local.readAll(), remote.readAll());
}

}  // namespace
