// platform/widgets/error_window.h
#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The window that shows an error: the error's title as the caption, its message, its code when it has one, and
// the errors that caused it (the chain of inner exceptions) under a details button. OK closes it.
class TMErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit TMErrorWindow(const std::exception& error, QWidget* parent = nullptr);

    QString GetTitle() const { return windowTitle(); }
    QString GetMessage() const;
    // "Kod: 2003", or the empty text for an error without a code.
    QString GetCodeText() const;
    // One paragraph per inner error, the nearest cause first; empty when there is none.
    QString GetDetails() const;

    // Shows the error modally in the user-interface thread. The silent abort shows nothing.
    static void ShowException(const std::exception& error);

private:
    QLabel* message_;
    QLabel* code_;
    QPushButton* detailsButton_;
    QPlainTextEdit* details_;
};

// Makes EMException::ShowExceptionNow open this window where it would otherwise open a plain message box.
// Programs with windows call it once at start-up.
void InstallErrorWindow();

// Runs the work of an event handler so that no exception leaves it: an exception is shown at once
// (EMException::ShowExceptionNow; the silent abort shows nothing). Returns false when the work threw.
bool RunGuarded(const std::function<void()>& work);

// Shows an error once the current event has been handled: for work done while painting, where a modal window
// must not open.
void ShowExceptionLater(std::exception_ptr error);
