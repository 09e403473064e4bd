// exporters/store_window/tests/kolvan_program_test.cpp
// The kolvan program itself, as the service manager runs it: against a database and an FTP server on 127.0.0.1.
#include "exporters/service_engine/configuration_storage.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_time.h"
#include "platform/system/single_instance.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"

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
    static QString User() { return QString::fromLocal8Bit(qgetenv("PGUSER")); }
    // One store with code 1234 sending to `ftp`, its last day sent `lastSent`; the service starts at once.
    void StartServiceOfOneStore(QProcess& process, const TestFtpServer& ftp, int lastSent) {
        QDir(kolvan.folder()).mkdir("eksport");
        exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep')");
        Set("ParEksportDir", QDir(kolvan.folder()).filePath("eksport"));
        Set("ParKodDVL", "1234");
        Set("ParDataOstEksp", QString::number(lastSent));
        Set("ParGodz", "24");
        Set("ParZapisKonfig", "1");
        Set("ParSerwerFTP", ftp.host());
        Set("ParPortFTP", QString::number(ftp.port()));
        Set("ParUserFTP", ftp.user());
        Set("ParHasloFTP", ScramblePassword(ftp.password()));
        kolvan.start(process, {"-srv", "-BAZA=" + databaseName(), "-IDENT=" + User(), "-PIERWSZE_POLACZENIE_PO_N_s=0"});
    }

    KolvanCopy kolvan;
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

}  // namespace
