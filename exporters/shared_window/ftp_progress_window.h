// exporters/shared_window/ftp_progress_window.h
#pragma once

#include "exporters/service_engine/ftp_transfer.h"
#include "exporters/shared_window/form_bases.h"
#include "platform/foundation/queue.h"
#include "platform/foundation/thread.h"

#include <QString>

#include <atomic>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;
class QWidget;
class TMCustomGrid;
class TMHeader;
class TMTextGrid;

// The window of an FTP send made while the user watches: the transfer runs in the window's worker thread and
// reports its steps, the upload percentage and its closing message; the window lists the steps, shows the bar and
// offers "Przerwij" (Ctrl+P). The worker never waits for the window: everything it reports goes into a queue that
// the window drains every 250 ms on the user-interface thread. The window closes itself once the worker has
// ended, after showing the transfer's closing message, and cannot be closed before.
class TFmFullProgress : public TFmDlgBase, public TFtpProgressSink {
    Q_OBJECT
public:
    explicit TFmFullProgress(QWidget* owner = nullptr);
    ~TFmFullProgress() override;

    // One row of the list.
    struct MssgRec {
        QString Operation;
        QString Status;
    };

    static constexpr int kTimerMs = 250;

    // --- controls and parts ----------------------------------------------------------------------------------
    TMHeader* HdMssg = nullptr;
    TMTextGrid* GrMssg = nullptr;
    QWidget* PanelProgressu = nullptr;
    QLabel* LblPanel = nullptr;  // the panel's caption
    QProgressBar* ProgressBar = nullptr;
    QTimer* Timer = nullptr;
    TMQueue MssgQueue;
    TMThread FtpThread;

    // --- the transfer's reports (any thread, never waiting) ----------------------------------------------------
    void PutMessage(const QString& first, const QString& second, int kind) override;
    void SetProgress(int percent) override;
    bool ShouldStop() override;
    void SetPanelCaption(const QString& caption) override;
    void HideStopButton() override;
    int ClosingPauseMs() const override { return ClosingPause; }

    // How long the finished list stays before the transfer ends (ms).
    int ClosingPause = 3000;

    // --- handlers (never throw) --------------------------------------------------------------------------------
    void TimerTimer();
    void GrMssgGetText(TMCustomGrid& sender, int col, int row, QString& text);
    void FormCloseQuery(bool& canClose) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    // --- state -----------------------------------------------------------------------------------------------
    const std::vector<MssgRec>& Rows() const { return rows_; }
    bool Stopped() const { return stopped_; }
    // What the bar shows: its position when visible, -1 when hidden.
    int ShownProgress() const;

    // Sets what the worker sends and with which settings; the worker starts with Start.
    void Prepare(const QString& filePath, TFtpResult* result, TKonfigFTP settings);
    // Starts the worker and the timer.
    void Start();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Apply(const TMQueueMessage& message);

    std::vector<MssgRec> rows_;
    // Written by the worker, read by the window only after the worker has ended.
    QString closingText_;
    bool closingPresent_ = false;
    bool closingError_ = false;
    std::atomic<bool> stopped_{false};
    TFtpResult* result_ = nullptr;
    QString filePath_;
    TKonfigFTP settings_;
};

// Sends the file through the FTP progress window, shown modally until the transfer has ended. False when the
// user pressed "Przerwij" (even when the upload had ended by then), true otherwise; the outcome of the transfer
// is in `result`. An error passes to the caller after the window is freed.
bool SendFileWithProgress(const QString& filePath, TFtpResult* result, TKonfigFTP settings);

// The same through a window the caller made (and frees).
bool SendFileWithProgress(TFmFullProgress& window, const QString& filePath, TFtpResult* result, TKonfigFTP settings);
