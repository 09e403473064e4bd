// platform/testing/offscreen_app.cpp
#include "platform/testing/offscreen_app.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>

QApplication& EnsureOffscreenApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (auto* app = qobject_cast<QApplication*>(existing)) return *app;
        std::fprintf(stderr, "EnsureOffscreenApplication: the process already has a QCoreApplication\n");
        std::abort();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "orx-tests";
    static char* argv[] = {name, nullptr};
    // Never deleted: widgets and singletons of the tests may outlive any point where it could go.
    return *new QApplication(argc, argv);
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    for (;;) {
        ProcessPendingEvents();
        if (condition()) return true;
        if (deadline.hasExpired()) return false;
        // Work of other threads and timers arrives as events; a short nap keeps this from spinning.
        QThread::msleep(2);
    }
}
