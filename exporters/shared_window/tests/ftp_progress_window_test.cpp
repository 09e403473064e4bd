// exporters/shared_window/tests/ftp_progress_window_test.cpp
#include "exporters/shared_window/ftp_progress_window.h"

#include "platform/foundation/message_box.h"
#include "platform/testing/ftp_server.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/test_files.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

const QString kDataFile = QStringLiteral("PSHD_1234_HD0001_20240305_060708.DAT");

// The window with a gate: the worker's first upload percentage between 1 and 99 waits until the test, on the
// user-interface thread, has looked at the window (and maybe pressed "Przerwij"). So the look lands mid-upload
// whatever the speed of the loopback.
class GatedProgress : public TFmFullProgress {
public:
    GatedProgress() { ClosingPause = 0; }

    void SetProgress(int percent) override {
        TFmFullProgress::SetProgress(percent);
        if (percent < 1 || percent > 99)
            return;
        std::unique_lock lock(mutex_);
        if (gated_)
            return;
        gated_ = true;
        gatePercent = percent;
        opened_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
    }
    // Called by the user-interface thread when it is done looking.
    void OpenGate() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    bool Gated() {
        std::lock_guard lock(mutex_);
        return gated_;
    }

    int gatePercent = -1;  // written before the gate, read after

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool gated_ = false;
    bool open_ = false;
};

class ThreadedFtpProgressWindow : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        QDir(server.root()).mkpath("in");
        WriteBytes(dataFile(), QByteArray(8 * 1024 * 1024, 'x'));
    }
    QString dataFile() const { return exportDir.filePath(kDataFile); }
    QString remote(const QString& name) const { return server.root() + "/in/" + name; }
    TKonfigFTP settings() const {
        TKonfigFTP s;
        s.Server = server.host();
        s.Port = server.port();
        s.User = server.user();
        s.Password = server.password();
        s.RemoteFolder = "in";
        s.LocalFolder = exportDir.path();
        s.RequestCode = "1234";
        s.ConnectTimeout = 10;
        s.TransferTimeout = 10;
        return s;
    }
    // Runs `look` on the user-interface thread after the first tick that shows the gated percentage, then
    // opens the gate.
    void WhenGated(GatedProgress& window, std::function<void()> look) {
        QObject::connect(window.Timer, &QTimer::timeout, &window, [&window, look, done = false]() mutable {
            if (done || !window.Gated() || window.ShownProgress() != window.gatePercent)
                return;
            done = true;
            look();
            window.OpenGate();
        });
    }
    static QStringList RowTexts(TFmFullProgress& window) {
        QStringList rows;
        for (int row = 0; row < window.GrMssg->GetRowCount(); ++row)
            rows << window.GrMssg->GetCellText(0, row) + "|" + window.GrMssg->GetCellText(1, row);
        return rows;
    }

    TestFtpServer server;
    QTemporaryDir exportDir;
    TFtpResult result;
};

TEST_F(ThreadedFtpProgressWindow, ListsTheStepsAndTheUploadPercentageThenClosesItself) {
    GatedProgress window;
    QStringList rowsMidway;
    QString lastStatusMidway;
    bool barShown = false;
    WhenGated(window, [&] {
        rowsMidway = RowTexts(window);
        lastStatusMidway = window.GrMssg->GetCellText(1, window.GrMssg->GetRowCount() - 1);
        barShown = window.ProgressBar->isVisible() && window.ProgressBar->value() == window.gatePercent;
        EXPECT_EQ(window.GrMssg->GetRow(), window.GrMssg->GetRowCount() - 1);
        EXPECT_FALSE(window.close());  // no way out while the worker runs
        const QImage picture = window.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(docs).filePath("kolvan_ftp_progress.png")));
        }
    });
    TMMessageBoxScript boxes;  // a box would end the test: success shows none

    ResetFtpResult(result);
    EXPECT_TRUE(SendFileWithProgress(window, dataFile(), &result, settings()));

    EXPECT_EQ(window.windowTitle(), "Transmisja pliku");
    EXPECT_EQ(lastStatusMidway, QString::number(window.gatePercent) + " %");
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(rowsMidway.contains("Łączenie z 127.0.0.1|OK")) << rowsMidway.join("\n").toStdString();
    EXPECT_EQ(result.ResultCode, kFtpDone);
    EXPECT_EQ(ReadAll(remote(kDataFile)), ReadAll(dataFile()));
    EXPECT_TRUE(RowTexts(window).contains("Wysyłanie pliku: " + kDataFile + "|OK"))
        << RowTexts(window).join("\n").toStdString();
    EXPECT_EQ(window.LblPanel->text(), "Plik wysłano");
    EXPECT_FALSE(window.StatBar->FindButton("Przerwij")->GetVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ThreadedFtpProgressWindow, PrzerwijMidUploadEndsTheSendAsStoppedAndSaysSo) {
    GatedProgress window;
    WhenGated(window, [&] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_P, Qt::ControlModifier);
        EXPECT_FALSE(window.StatBar->FindButton("Przerwij")->GetEnabled());
        EXPECT_TRUE(window.FtpThread.GetShouldEnd());
        // A second press has nothing to press.
        EXPECT_FALSE(window.StatBar->FindButton("Przerwij")->DoClick());
    });
    TMMessageBoxScript boxes({IDOK});

    ResetFtpResult(result);
    EXPECT_FALSE(SendFileWithProgress(window, dataFile(), &result, settings()));

    EXPECT_EQ(result.ResultCode, kFtpStopped);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Operacja przerwana przez użytkownika");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Błąd");
    EXPECT_EQ(window.LblPanel->text(), "Operacja przerwana przez użytkownika");
    EXPECT_FALSE(QFile::exists(remote(kDataFile)));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ThreadedFtpProgressWindow, AFailedSendShowsItsClosingErrorAfterEveryRow) {
    server.stop();
    GatedProgress window;
    TMMessageBoxScript boxes({IDOK});
    ResetFtpResult(result);
    EXPECT_TRUE(SendFileWithProgress(window, dataFile(), &result, settings()));
    EXPECT_EQ(result.ResultCode, kFtpFailed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Caption, "Błąd");
    ASSERT_GT(window.GrMssg->GetRowCount(), 0);
    EXPECT_TRUE(RowTexts(window).last().startsWith("Łączenie z 127.0.0.1|")) << RowTexts(window).join("\n").toStdString();
    EXPECT_EQ(window.LblPanel->text(), "Operacja nie powiodła się");
}

// The window's own handling of reports, without a transfer.
class FtpProgressReports : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
    void Tick() { window.TimerTimer(); }
    QApplication& app = EnsureOffscreenApplication();
    TFmFullProgress window;
};

TEST_F(FtpProgressReports, RowsStatusesAndTheBarFollowTheQueue) {
    window.show();
    ProcessPendingEvents();
    window.PutMessage("ignored", "status before any row", kFtpMessageRowStatus);
    window.PutMessage("Łączenie", "...", kFtpMessageNewRow);
    window.PutMessage({}, "42 %", kFtpMessageRowStatus);
    window.SetProgress(42);
    window.SetPanelCaption("Plik wysłano");
    // The ended worker: the tick drains, shows no box (no closing message) and closes.
    TMMessageBoxScript boxes;
    TFtpResult done;
    done.ResultCode = kFtpDone;
    window.Prepare("", &done, {});
    Tick();
    ASSERT_EQ(window.Rows().size(), 1u);
    EXPECT_EQ(window.Rows()[0].Operation, "Łączenie");
    EXPECT_EQ(window.Rows()[0].Status, "42 %");
    EXPECT_EQ(window.ShownProgress(), 42);
    EXPECT_EQ(window.LblPanel->text(), "Plik wysłano");
    QString text = "x";
    window.GrMssgGetText(*window.GrMssg, 0, 1, text);
    EXPECT_EQ(text, "");
    window.SetProgress(101);
    Tick();
    EXPECT_EQ(window.ShownProgress(), -1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FtpProgressReports, AnInformationClosingMessageIsShownAsInformationAndNotListed) {
    window.show();
    ProcessPendingEvents();
    window.PutMessage("Połączenie działa", {}, 2);
    TFtpResult done;
    done.ResultCode = kFtpDone;
    window.Prepare("", &done, {});
    TMMessageBoxScript boxes({IDOK});
    Tick();
    EXPECT_TRUE(window.Rows().empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Połączenie działa");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Informacja");
    EXPECT_EQ(boxes.Shown()[0].Flags, MB_OK);
}

}  // namespace
