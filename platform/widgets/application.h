// platform/widgets/application.h
#pragma once

#include <QApplication>

// The application object of a program with windows. Every handler is meant to catch and show its own errors;
// what one lets through still reaches this object's notify, which shows it the way the error window shows any
// error (the silent abort shows nothing) and lets the program go on with its next event.
class TMApplication : public QApplication {
public:
    // Makes EMException::ShowExceptionNow open the error window (InstallErrorWindow).
    TMApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
