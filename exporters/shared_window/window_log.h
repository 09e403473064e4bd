// exporters/shared_window/window_log.h
#pragma once

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/service_log.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPlainTextEdit;

// The message log of an exporter window: a text file beside the program in code page 1250, one line
// "dd-mm-yy|hh:nn:ss|text" ended by CR LF per message (the service log's format and file handling), and the
// same lines in the window's message list, of which the newest 1000 are kept. Every line pauses the window's
// thread for half a second on the window's clock, so that a reader of the list can follow a check.
class TExporterWindowLog : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxMemoLines = 1000;
    static constexpr int kPauseMs = 500;

    // The file `fileName` in `folder`; the list is `memo` (may be none), the pause goes through `clock`.
    TExporterWindowLog(const QString& folder, const QString& fileName, QPlainTextEdit* memo, TServiceClock& clock);
    ~TExporterWindowLog() override;

    // Opens the file for appending; without success the log goes to the message list only until the program
    // ends. True when the file is open.
    bool Open();
    bool HasFile() const;
    QString GetPath() const;

    // One message: to the file (when open) and to the list; with `blink`, OnBlink is called.
    void Write(const QString& text, bool blink = false);
    // Appends a line to the message list, dropping the oldest above kMaxMemoLines.
    void AddMemoLine(const QString& line);
    // The lines of the message list.
    const QStringList& MemoLines() const { return lines_; }

    // After each message (the tray's "Komunikaty" item follows the count of lines), and for a message with blink.
    std::function<void()> OnWritten;
    std::function<void()> OnBlink;

private:
    QPlainTextEdit* memo_;
    TServiceClock& clock_;
    std::unique_ptr<TServiceLog> file_;
    TStopRequest noStop_;
    QStringList lines_;
    TDateTime when_ = 0;
};
