// library/base/tests/modal_dialog_script.h
#pragma once

// Drives the small dialogs of the library the way a user does: once the dialog is shown modally and active, a
// script presses keys and clicks on it; the script must end the dialog.

#include "library/base/modules/modal_result.h"
#include "platform/testing/offscreen_app.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Runs `script` on the dialog of type D once it is the active modal window; a dialog left open is ended with
// mrAbort so that the test goes on and fails.
template <class D>
void WhenShown(std::function<void(D&)> script) {
    QTimer::singleShot(0, [script] {
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog is not shown";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        ProcessPendingEvents();
        script(*dialog);
        ProcessPendingEvents();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->QDialog::done(mrAbort);
        }
    });
}

// A key pressed where the focus is (the window when nothing in it has the focus).
inline void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
    ProcessPendingEvents();
}

// Gives the control the focus as a click would.
inline void FocusOn(QWidget* control) {
    control->setFocus(Qt::MouseFocusReason);
    ProcessEventsUntil([control] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == control || control->isAncestorOf(focus));
    });
}

// The documentation's picture of a window: saved under the folder ORX_DOCS_DIR names, when it names one.
inline void SaveDocsPicture(QWidget& window, const QString& fileName) {
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(docs).filePath(fileName)));
    }
}
