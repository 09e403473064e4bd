// exporters/shared_window/window_log.cpp
#include "exporters/shared_window/window_log.h"

#include "platform/foundation/code_page.h"

#include <QDir>
#include <QPlainTextEdit>

#include <chrono>
#include <exception>

TExporterWindowLog::TExporterWindowLog(const QString& folder, const QString& fileName, QPlainTextEdit* memo,
                                       TServiceClock& clock)
    : memo_(memo), clock_(clock) {
    file_ = std::make_unique<TServiceLog>(QDir(folder).filePath(fileName));
    // The file's line and the list's line carry the same moment.
    file_->Clock = [this] { return when_; };
    if (memo_)
        memo_->setMaximumBlockCount(kMaxMemoLines);
}

TExporterWindowLog::~TExporterWindowLog() = default;

bool TExporterWindowLog::Open() {
    try {
        file_->Open();
    } catch (const std::exception&) {
        file_->Close();
    }
    return file_->IsOpen();
}

bool TExporterWindowLog::HasFile() const { return file_->IsOpen(); }

QString TExporterWindowLog::GetPath() const { return file_->GetPath(); }

void TExporterWindowLog::Write(const QString& text, bool blink) {
    when_ = clock_.Now();
    const QString line = FromCp1250(TServiceLog::FormatLine(text, when_));
    file_->Write(text);
    AddMemoLine(line);
    clock_.Sleep(std::chrono::milliseconds(kPauseMs), noStop_);
    if (OnWritten)
        OnWritten();
    if (blink && OnBlink)
        OnBlink();
}

void TExporterWindowLog::AddMemoLine(const QString& line) {
    lines_ << line;
    while (lines_.size() > kMaxMemoLines)
        lines_.removeFirst();
    if (memo_)
        memo_->appendPlainText(line);
}
