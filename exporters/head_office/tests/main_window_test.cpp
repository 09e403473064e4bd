// exporters/head_office/tests/main_window_test.cpp
// Morvan's window in this process, on a clock the test moves: the schedule's checks one by one against a head
// office's database and an FTP server on 127.0.0.1, the chain-code editor, and pictures of both for the manual.
#include "exporters/head_office/main_window.h"

#include "exporters/head_office/chain_code_editor.h"
#include "exporters/head_office/tests/head_office_fixture.h"
#include "exporters/head_office/tests/head_office_test.h"
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/shared_window/settings_tabs.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace head_office_fixture;

// Time the test sets; every pause of the window moves it on.
class TestClock : public TServiceClock {
public:
    TDateTime Now() override { return now; }
    void Sleep(std::chrono::milliseconds duration, TStopRequest&) override { now += duration.count() / 86400000.0; }
    TDateTime now = 0;
};

class MorvanWindow : public HeadOfficeTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exportDir_ = QDir(folder_.path()).filePath("eksport");
        QDir().mkpath(exportDir_);
        Seed([this](const QString& sql) { exec(sql); });
    }
    void TearDown() override {
        window_.reset();
        DatabaseTest::TearDown();
    }
    void SeedConfig(const TestFtpServer& ftp, int lastDay, int hour) {
        HeadOfficeTest::SeedConfig(ftp, exportDir_, lastDay, hour, 10);
    }
    // Started as the system starts it; the first tick is run, so the next TimerTimer is a check.
    void Start(int maxAttempts) {
        window_ = std::make_unique<morvan::Tfrm_main>(
            QStringList{"BAZA=" + databaseName(), "IDENT=" + roleName(), "PIERWSZE_POLACZENIE_PO_N_S=0",
                        QString("MAX_LICZBA_PROBFTP=%1").arg(maxAttempts)},
            folder_.path(), clock_);
        window_->StartTimerTimer();
        window_->TimerTimer();
    }
    void At(const QDate& day, int hour, int minute) {
        clock_.now = DateTimeFromQDateTime(QDateTime(day, QTime(hour, minute)));
    }
    QStringList Uploaded(const QString& pattern) const {
        return QDir(ftpRoot_).entryList({pattern}, QDir::Files, QDir::Name);
    }
    QStringList Local(const QString& pattern) const {
        return QDir(exportDir_).entryList({pattern}, QDir::Files, QDir::Name);
    }
    static int DayNumber(const QDate& day) { return int(DateTimeFromQDate(day)); }

    TestClock clock_;
    QTemporaryDir folder_;
    QString exportDir_;
    QString ftpRoot_;
    std::unique_ptr<morvan::Tfrm_main> window_;
};

TEST_F(MorvanWindow, CatchUpThenDueAtTheHourThenRetriesAndTheFinalFailure) {
    TestFtpServer ftp;
    ftpRoot_ = ftp.root();
    const QDate today = kDay.addDays(1);
    SeedConfig(ftp, DayNumber(kDay.addDays(-2)), 6);
    Start(3);

    // Catch-up: the day before the fixture's day, for both shops, at any hour.
    At(today, 1, 0);
    window_->TimerTimer();
    EXPECT_EQ(Uploaded("PSHD_*_20240304_*.DAT").size(), 2u);
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(DayNumber(kDay.addDays(-1))));

    // Catch-up goes on to yesterday; the server is down: the first shop's file waits, failed sends 1, 2, then 0.
    ftp.stop();
    window_->TimerTimer();
    EXPECT_EQ(window_->Schedule().FailedSends(), 1);
    window_->TimerTimer();
    EXPECT_EQ(window_->Schedule().FailedSends(), 2);
    ftp.start();
    window_->TimerTimer();
    EXPECT_EQ(window_->Schedule().FailedSends(), 0);
    // The other shop has not sent the day yet: the day is not recorded.
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(DayNumber(kDay.addDays(-1))));
    window_->TimerTimer();
    EXPECT_EQ(Uploaded("PSHD_*_20240305_*.DAT").size(), 2u);
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(DayNumber(kDay)));

    // 150 days on: 06:05 with the hour 06:10 is not due yet; at 06:10 it is, and the server is down for good.
    const QDate next = today.addDays(150);
    At(next, 6, 5);
    window_->TimerTimer();
    EXPECT_TRUE(Uploaded("PSHD_*_20240306_*.DAT").isEmpty());
    EXPECT_TRUE(Local("PSHD_*_20240306_*.DAT").isEmpty());
    At(next, 6, 10);
    ftp.stop();
    window_->TimerTimer();
    window_->TimerTimer();
    EXPECT_EQ(window_->Schedule().FailedSends(), 2);
    window_->TimerTimer();
    // The final failure: the window comes up on its messages; the day is built again at the next check.
    EXPECT_EQ(window_->Schedule().FailedSends(), 0);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->PageControl->currentWidget(), window_->TSKomunikaty);
    EXPECT_TRUE(window_->Memo->toPlainText().contains("Ostatnia próba wysłania pliku PSHD_A100_HD0001_20240306_"));
    window_->TimerTimer();
    window_->TimerTimer();
    // One file per shop and day waits, never a second one of the same day.
    EXPECT_EQ(Local("PSHD_A100_HD0001_20240306_*.DAT").size(), 1u);
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(DayNumber(kDay)));
}

TEST_F(MorvanWindow, RequestsAreServedEachForItsOwnShop) {
    TestFtpServer ftp;
    ftpRoot_ = ftp.root();
    const QDate today = kDay.addDays(2);
    // One day due; its sends fetch each shop's own request.
    SeedConfig(ftp, DayNumber(today.addDays(-2)), 6);
    const auto request = [&](const QString& name, const QByteArray& lines) {
        QFile file(QDir(ftp.root()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    };
    request("A100_braki.dvl", "20240305\r\n");
    request("B200_braki.dvl", "xyz\r\n20240304\r\n");
    request("Z999_braki.dvl", "20240305\r\n");  // another head office's shop
    request("_braki.dvl", "20240305\r\n");
    Start(5);
    At(today, 12, 0);
    window_->TimerTimer();
    EXPECT_EQ(Uploaded("PSHD_*_20240306_*.DAT").size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(QDir(exportDir_).filePath("A100_braki.dvl")));
    EXPECT_TRUE(QFileInfo::exists(QDir(exportDir_).filePath("B200_braki.dvl")));
    // Nothing is due now: each shop's request names its day.
    window_->TimerTimer();
    EXPECT_EQ(Uploaded("PSHD_A100_HD0001_20240305_*.DAT").size(), 1u);
    EXPECT_EQ(Uploaded("PSHD_B200_HD0001_20240304_*.DAT").size(), 1u);
    EXPECT_TRUE(Uploaded("PSHD_B200_HD0001_20240305_*.DAT").isEmpty());
    EXPECT_TRUE(Uploaded("PSHD_A100_HD0001_20240304_*.DAT").isEmpty());
    EXPECT_TRUE(window_->Memo->toPlainText().contains("xyz")) << window_->Memo->toPlainText().toStdString();
    // Served requests are gone; the line that names no day was dropped with a log line.
    EXPECT_FALSE(QFileInfo::exists(QDir(exportDir_).filePath("A100_braki.dvl")));
    EXPECT_FALSE(QFileInfo::exists(QDir(exportDir_).filePath("B200_braki.dvl")));
    // Another head office's request and the request without a code stay on the server.
    EXPECT_TRUE(QFileInfo::exists(QDir(ftp.root()).filePath("Z999_braki.dvl")));
    EXPECT_TRUE(QFileInfo::exists(QDir(ftp.root()).filePath("_braki.dvl")));
    EXPECT_FALSE(QFileInfo::exists(QDir(exportDir_).filePath("Z999_braki.dvl")));
    EXPECT_FALSE(QFileInfo::exists(QDir(exportDir_).filePath("_braki.dvl")));
    // A request day is not the last exported day.
    EXPECT_EQ(Stored("ParDataOstEksp"), QString::number(DayNumber(today.addDays(-1))));
}

TEST_F(MorvanWindow, DatabaseDownOrFolderMissingIsLoggedAndTheScheduleGoesOn) {
    TestFtpServer ftp;
    ftpRoot_ = ftp.root();
    SeedConfig(ftp, DayNumber(kDay.addDays(-2)), 6);
    Start(5);
    At(kDay.addDays(1), 1, 0);
    QDir(exportDir_).removeRecursively();
    window_->TimerTimer();
    EXPECT_TRUE(window_->Memo->toPlainText().contains("Nie znaleziono katalogu " + exportDir_));
    EXPECT_TRUE(window_->Timer().isActive());
    EXPECT_TRUE(window_->Tray().IsBlinking());

    // The database goes away: the check is logged and the timer runs on.
    window_.reset();
    window_ = std::make_unique<morvan::Tfrm_main>(
        QStringList{"BAZA=brak_takiej_bazy", "IDENT=" + roleName(), "PIERWSZE_POLACZENIE_PO_N_S=0"}, folder_.path(),
        clock_);
    window_->StartTimerTimer();
    window_->TimerTimer();
    window_->TimerTimer();
    EXPECT_TRUE(window_->Memo->toPlainText().contains("Nie udało się połączyć z bazą brak_takiej_bazy"));
    EXPECT_TRUE(window_->Timer().isActive());
    EXPECT_TRUE(Uploaded("PSHD_*").isEmpty());
}

TEST_F(MorvanWindow, EditorKeepsAcceptedCodesRefusesBadOnesAndAnulujRestores) {
    TestFtpServer ftp;
    SeedConfig(ftp, DayNumber(kDay), 6);
    At(kDay.addDays(1), 9, 0);
    window_ = std::make_unique<morvan::Tfrm_main>(
        QStringList{"BAZA=" + databaseName(), "IDENT=" + roleName(), "PIERWSZE_POLACZENIE_PO_N_S=0"}, folder_.path(),
        clock_);
    window_->StartTimerTimer();
    ASSERT_TRUE(window_->ConnectWithoutWindow());
    morvan::TKonfiguracja& config = *window_->Konfiguracja();
    window_->DisconnectWindow();

    {
        TEdParametrySklMag editor(window_.get(), config);
        ASSERT_EQ(editor.GridParametrowSekcji->rowCount(), 2);  // Alfa and Beta; Gamma is inactive
        EXPECT_EQ(editor.GridParametrowSekcji->item(0, 0)->text(), "Sklep Alfa");
        EXPECT_EQ(editor.GridParametrowSekcji->item(1, 1)->text(), "B200");
        TMMessageBoxScript boxes({IDOK, IDOK});
        editor.GridParametrowSekcji->item(0, 1)->setText("A 7 ");
        editor.GridParametrowSekcji->item(1, 1)->setText("../x");
        editor.GridParametrowSekcji->item(1, 1)->setText("a*");
        EXPECT_EQ(boxes.Texts().size(), 2u);
        EXPECT_EQ(config.GetShopCode(101), "A 7 ");  // as typed
        EXPECT_EQ(config.GetShopCode(102), "B200");  // refused twice
        EXPECT_EQ(editor.GridParametrowSekcji->item(1, 1)->text(), "B200");
        if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
            EXPECT_TRUE(editor.grab().save(QDir(docs).filePath("morvan_chain_codes.png")));
        }
        editor.MStatusButtonBar1->FireButtonClick(*editor.MStatusButtonBar1->FindButton("Anuluj"));
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
    EXPECT_EQ(config.GetShopCode(101), "A100");
    {
        TEdParametrySklMag editor(window_.get(), config);
        editor.GridParametrowSekcji->item(0, 1)->setText("A101");
        editor.MStatusButtonBar1->FireButtonClick(*editor.MStatusButtonBar1->FindButton("Zapisz"));
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(config.GetShopCode(101), "A101");
    // The codes reach storage with the next save.
    ASSERT_TRUE(window_->SaveWindowConfig());
    EXPECT_EQ(Stored("ParKodDVL#101"), "A101");

    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        window_->show();
        for (QWidget* page : {window_->TSEksport, window_->TSFTP, window_->TSKomunikaty}) {
            window_->PageControl->setCurrentWidget(page);
            EXPECT_TRUE(window_->grab().save(QDir(docs).filePath("morvan_" + page->objectName().mid(2).toLower() + ".png")));
        }
    }
}

}  // namespace
