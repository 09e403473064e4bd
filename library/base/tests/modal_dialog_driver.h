// library/base/tests/modal_dialog_driver.h
#pragma once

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

// Runs `script` on the modal window of type Window once it is shown; the script must close it (a window left
// open fails the test and is closed).
template <class Window>
void WhenShown(std::function<void(Window&)> script) {
    QTimer::singleShot(0, [script] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            ADD_FAILURE() << "the expected window is not shown";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        script(*window);
        if (window->isVisible()) {
            ADD_FAILURE() << "the window is still open";
            window->QDialog::done(mrAbort);
        }
    });
}

// A key pressed where the focus is (the window itself when nothing in it has the focus).
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
    ProcessPendingEvents();
}

// Saves the window's picture for the documentation when ORX_DOCS_DIR names a folder.
inline void SaveDocumentationPicture(QWidget& window, const QString& fileName) {
    ProcessPendingEvents();
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (const QString docs = qEnvironmentVariable("ORX_DOCS_DIR"); !docs.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(docs).filePath(fileName)));
    }
}
