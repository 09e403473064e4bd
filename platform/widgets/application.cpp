// platform/widgets/application.cpp
#include "platform/widgets/application.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/error_window.h"

TMApplication::TMApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallErrorWindow(); }

bool TMApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // An exception must not unwind through Qt's event loop: it would end the program. The event counts as
        // not handled.
        EMException::ShowExceptionNow();
        return false;
    }
}
