// exporters/head_office/tests/morvan_program_test.cpp
// The morvan program itself, as the system starts it at login: offscreen, against a head office's database and an
// FTP server on 127.0.0.1.
#include "exporters/head_office/tests/head_office_fixture.h"
#include "exporters/head_office/tests/head_office_test.h"
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_time.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/source_dir.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace head_office_fixture;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 90s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class MorvanProgram : public HeadOfficeTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        path_ = folder_.filePath("morvan");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVAN_BINARY), path_));
        QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        exportDir_ = QDir(folder_.path()).filePath("eksport");
        QDir().mkpath(exportDir_);
    }
    // The head office of the fixture sending to `ftp`, its last exported day the one before the fixture's day,
    // the daily hour reached at any time.
    void SeedHeadOffice(const TestFtpServer& ftp) {
        Seed([this](const QString& sql) { exec(sql); });
        SeedConfig(ftp, exportDir_, int(DateTimeFromQDate(kDay)) - 1, 0, 0);
        Set("ParKodDVL#103", "C300");  // the inactive shop: not one of the list
    }
    void Start(QProcess& process, const QStringList& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setProgram(path_);
        process.setArguments(QStringList{"BAZA=" + databaseName(), "IDENT=" + roleName(),
                                         "PIERWSZE_POLACZENIE_PO_N_S=0", "SPRAWDAJ_CO_N_H=0.0003"} +
                             extra);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
    }
    QStringList LogTexts() const {
        QFile file(QDir(folder_.path()).filePath("Morvan.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QString& line : FromCp1250(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section('|', 2);
        return texts;
    }
    static void Stop(QProcess& process) {
        process.kill();
        process.waitForFinished(30000);
    }
    // The file without what differs from run to run: the INFO line's name, times, version, system and folder.
    static std::string Comparable(const QByteArray& file) {
        QList<QByteArray> lines = file.split('\n');
        if (lines.size() > 1) {
            QList<QByteArray> fields = lines[1].split('|');
            for (int i : {1, 4, 5, 6, 13, 14})
                if (i < fields.size())
                    fields[i] = "*";
            lines[1] = fields.join('|');
        }
        return lines.join('\n').toStdString();
    }

    QTemporaryDir folder_;
    QTemporaryDir runtime_;
    QString path_;
    QString exportDir_;
};

TEST_F(MorvanProgram, UploadsOneFilePerActiveShopAndRecordsTheDay) {
    TestFtpServer ftp;
    SeedHeadOffice(ftp);
    const QString day = kDay.toString("yyyyMMdd");
    QProcess process;
    Start(process);
    const bool done = WaitUntil([&] {
        return QDir(ftp.root()).entryList({"PSHD_*_HD0001_" + day + "_*.DAT"}, QDir::Files).size() >= 2 &&
               Stored("ParDataOstEksp") == QString::number(int(DateTimeFromQDate(kDay)));
    });
    Stop(process);
    ASSERT_TRUE(done) << LogTexts().join('\n').toStdString();

    const QStringList alfa = QDir(ftp.root()).entryList({"PSHD_A100_HD0001_" + day + "_*.DAT"}, QDir::Files);
    const QStringList beta = QDir(ftp.root()).entryList({"PSHD_B200_HD0001_" + day + "_*.DAT"}, QDir::Files);
    ASSERT_EQ(alfa.size(), 1);
    ASSERT_EQ(beta.size(), 1);
    EXPECT_TRUE(QDir(ftp.root()).entryList({"PSHD_C300_*"}, QDir::Files).isEmpty());
    // The day is years back: no stock, as in the file of a day eight days back.
    const QByteArray expectedAlfa =
        ReadAll(TestSourceDir() + "/exporters/head_office/tests/shop_alfa_eight_days_back.dat");
    EXPECT_EQ(Comparable(ReadAll(QDir(ftp.root()).filePath(alfa[0]))), Comparable(expectedAlfa));
    const QByteArray betaFile = ReadAll(QDir(ftp.root()).filePath(beta[0]));
    EXPECT_TRUE(betaFile.contains("|B200|2024-03-05|")) << betaFile.toStdString();
    EXPECT_TRUE(betaFile.endsWith("MAG_N|ID_TOW|EAN|ILOSC_M|WART_M_CZ|\r\n"
                                  "BIZ_N|WART_Z_CZ|WART_S_CZ|WART_S_CS|ILOSC_PAR|ILOSC_SRPLU|WART_SRPAR|\r\n"
                                  "BIZ|0.000|0.000|0.000|0|0|0.000|\r\n"))
        << betaFile.toStdString();
    EXPECT_TRUE(LogTexts().contains("Uruchomiono program"));
}

TEST_F(MorvanProgram, ShopWithoutAUsableCodeIsSkippedAndHoldsBackNobody) {
    TestFtpServer ftp;
    SeedHeadOffice(ftp);
    exec("update Konfig set ParWartosc = '../x' where ParGrupa = 'Morvan' and ParNazwa = 'ParKodDVL#102'");
    const QString day = kDay.toString("yyyyMMdd");
    QProcess process;
    Start(process);
    const bool done = WaitUntil([&] {
        return Stored("ParDataOstEksp") == QString::number(int(DateTimeFromQDate(kDay)));
    });
    Stop(process);
    ASSERT_TRUE(done) << LogTexts().join('\n').toStdString();
    EXPECT_EQ(QDir(ftp.root()).entryList({"PSHD_*.DAT"}, QDir::Files).filter("_" + day + "_").size(), 1);
    EXPECT_TRUE(LogTexts().contains("Sklep Sklep Beta (id 102) nie ma prawidłowego kodu DVL „../x”: pominięto go"))
        << LogTexts().join('\n').toStdString();
    // Nothing was written outside the exchange folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder_.path()).filePath("x")));
}

TEST_F(MorvanProgram, SecondStartIsRefused) {
    TestFtpServer ftp;
    SeedHeadOffice(ftp);
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitUntil([&] { return LogTexts().contains("Uruchomiono program"); }));
    QProcess second;
    Start(second);
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(first.state(), QProcess::Running);
    Stop(first);
}

}  // namespace
