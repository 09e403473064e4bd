// exporters/shared_window/ftp_progress_window.cpp
#include "exporters/shared_window/ftp_progress_window.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>


namespace {

// What the window takes from the queue besides the transfer's rows: the controls the transfer changes, handed
// over by the worker like the rows.
constexpr int kKindProgress = 201;
constexpr int kKindPanelCaption = 202;
constexpr int kKindHideStop = 203;

const QString kStopButton = QStringLiteral("Przerwij");
const QColor kGreen(0, 128, 0);

QFont BoldArial() {
    QFont font = ExporterFont();
    font.setBold(true);
    return font;
}

}  // namespace

TFmFullProgress::TFmFullProgress(QWidget* owner) : TFmDlgBase(owner) {
    setObjectName(QStringLiteral("FmFullProgress"));
    setWindowTitle(QStringLiteral("Transmisja FTP"));
    // No close box: the window ends when the transfer does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    StatBar->AddButton(kStopButton, QStringLiteral("Przerwij"), QKeyCombination(Qt::ControlModifier, Qt::Key_P), true);

    QWidget* panel = nullptr;
    QVBoxLayout* layout = UtworzPanelTla(*this, panel);
    HdMssg = new TMHeader(panel);
    HdMssg->setObjectName(QStringLiteral("HdMssg"));
    HdMssg->setFont(BoldArial());
    HdMssg->Sections().Add(QStringLiteral("Operacja"), QStringLiteral("Operacja"), 400)->SetTitleAlignment(Qt::AlignHCenter);
    TMSection* status = HdMssg->Sections().Add(QStringLiteral("Status"), QStringLiteral("Status"), 50);
    status->SetTitleAlignment(Qt::AlignHCenter);
    status->SetAlignment(Qt::AlignHCenter);
    GrMssg = new TMTextGrid(panel);
    GrMssg->setObjectName(QStringLiteral("GrMssg"));
    GrMssg->SetHeader(HdMssg);
    GrMssg->SetRowSelect(true);
    GrMssg->SetReadOnly(true);
    GrMssg->setFont(BoldArial());
    GrMssg->OnGetText = [this](TMCustomGrid& sender, int col, int row, QString& text) {
        GrMssgGetText(sender, col, row, text);
    };
    GrMssg->OnGetColors = [](TMCustomGrid&, int, int, bool selected, QColor& font, QColor& background) {
        if (!selected) {
            font = kGreen;
            background = QApplication::palette().color(QPalette::ToolTipBase);
        }
    };
    HdMssg->SetFocusControl(GrMssg);
    layout->addWidget(HdMssg);
    layout->addWidget(GrMssg, 1);

    PanelProgressu = new QWidget(panel);
    PanelProgressu->setObjectName(QStringLiteral("PanelProgressu"));
    auto* bottom = new QVBoxLayout(PanelProgressu);
    bottom->setContentsMargins(4, 2, 4, 2);
    LblPanel = new QLabel(PanelProgressu);
    LblPanel->setObjectName(QStringLiteral("LblPanel"));
    LblPanel->setFont(BoldArial());
    LblPanel->setAlignment(Qt::AlignHCenter);
    LblPanel->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    ProgressBar = new QProgressBar(PanelProgressu);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    bottom->addWidget(LblPanel);
    bottom->addWidget(ProgressBar);
    layout->addWidget(PanelProgressu);
    resize(460, 257);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(kTimerMs);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TFmFullProgress::TimerTimer);

    FtpThread.OnProcedure = [this](TMThread&) { FtpSendFile(this, filePath_, *result_, settings_); };
}

TFmFullProgress::~TFmFullProgress() {
    // The worker reports into this window: it ends before the window goes.
    FtpThread.SetAlive(false);
    FtpThread.WaitFor();
}

void TFmFullProgress::Prepare(const QString& filePath, TFtpResult* result, TKonfigFTP settings) {
    filePath_ = filePath;
    result_ = result;
    settings_ = std::move(settings);
}

void TFmFullProgress::Start() {
    stopped_ = false;
    FtpThread.SetAlive(true);
    Timer->start();
}

void TFmFullProgress::PutMessage(const QString& first, const QString& second, int kind) {
    if (kind == 1 || kind == 2) {
        closingText_ = first;
        closingPresent_ = true;
        closingError_ = kind == 1;
        if (kind == 2)
            return;
    }
    MssgQueue.Put(0, kind, first, second);
}

void TFmFullProgress::SetProgress(int percent) {
    MssgQueue.Put(0, kKindProgress, QString(), percent);
}

bool TFmFullProgress::ShouldStop() {
    return FtpThread.GetShouldEnd();
}

void TFmFullProgress::SetPanelCaption(const QString& caption) {
    MssgQueue.Put(0, kKindPanelCaption, caption);
}

void TFmFullProgress::HideStopButton() {
    MssgQueue.Put(0, kKindHideStop, QString());
}

int TFmFullProgress::ShownProgress() const {
    return ProgressBar->isVisibleTo(this) ? ProgressBar->value() : -1;
}

void TFmFullProgress::Apply(const TMQueueMessage& message) {
    switch (message.Kind) {
    case kFtpMessageNewRow:
        rows_.push_back({message.Text, std::any_cast<QString>(message.Data)});
        break;
    case kFtpMessageRowStatus:
        // A status before any row has nothing to belong to.
        if (!rows_.empty())
            rows_.back().Status = std::any_cast<QString>(message.Data);
        break;
    case kKindProgress: {
        const int percent = std::any_cast<int>(message.Data);
        if (percent == ShownProgress())
            break;
        if (percent >= 0 && percent <= 100) {
            ProgressBar->setValue(percent);
            ProgressBar->setVisible(true);
        } else {
            ProgressBar->setVisible(false);
        }
        break;
    }
    case kKindPanelCaption:
        LblPanel->setText(message.Text);
        break;
    case kKindHideStop:
        if (TMStatusButton* button = StatBar->FindButton(kStopButton)) {
            button->SetEnabled(false);
            button->SetVisible(false);
        }
        break;
    default:
        break;
    }
}

void TFmFullProgress::TimerTimer() {
    try {
        Timer->stop();
        // Asked before draining: every report made before the worker ended is drained in the tick that sees it
        // ended.
        const bool alive = FtpThread.GetAlive();
        TMQueueMessage message;
        while (MssgQueue.GetAny(message))
            Apply(message);
        GrMssg->SetRowCount(static_cast<int>(rows_.size()));
        if (!rows_.empty())
            GrMssg->SetRow(static_cast<int>(rows_.size()) - 1);
        GrMssg->InvalidateGrid();
        if (alive) {
            Timer->start();
            return;
        }
        if (closingPresent_) {
            TxTools::MsgBox(closingText_, closingError_ ? QStringLiteral("Błąd") : QStringLiteral("Informacja"),
                            MB_OK);
        }
        if (result_ != nullptr && result_->ResultCode == kFtpFailed)
            FtpThread.ShowExitError();
        SetModalResult(mrOk);
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
    }
}

void TFmFullProgress::GrMssgGetText(TMCustomGrid&, int col, int row, QString& text) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        text.clear();
        return;
    }
    text = col == 0 ? rows_[row].Operation : col == 1 ? rows_[row].Status : QString();
}

void TFmFullProgress::FormCloseQuery(bool& canClose) {
    canClose = !FtpThread.GetAlive();
}

bool TFmFullProgress::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button != nullptr && button->HasName(kStopButton)) {
        FtpThread.SetAlive(false);
        button->SetEnabled(false);
        stopped_ = true;
        return true;
    }
    return TFmDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmFullProgress::showEvent(QShowEvent* event) {
    TFmDlgBase::showEvent(event);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(false);
}

bool SendFileWithProgress(const QString& filePath, TFtpResult* result, TKonfigFTP settings) {
    TFmFullProgress window;
    return SendFileWithProgress(window, filePath, result, std::move(settings));
}

bool SendFileWithProgress(TFmFullProgress& window, const QString& filePath, TFtpResult* result, TKonfigFTP settings) {
    window.Prepare(filePath, result, std::move(settings));
    window.setWindowTitle(QStringLiteral("Transmisja pliku"));
    window.OdswiezKontrolki();
    window.Start();
    window.ShowModal();
    QApplication::processEvents();
    return !window.Stopped();
}
