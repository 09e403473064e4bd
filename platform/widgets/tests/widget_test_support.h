// platform/widgets/tests/widget_test_support.h
#pragma once

#include "platform/testing/offscreen_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

// Widgets tests drive real widgets: each window is shown and made the active one, so that the focus, the keys
// and the mouse behave as they do for a user.
class WidgetTest : public ::testing::Test {
protected:
    // In the constructor: fixtures of derived tests hold widgets as members.
    WidgetTest() { EnsureOffscreenApplication(); }

    static void ShowActive(QWidget& window) {
        window.resize(window.sizeHint().expandedTo(QSize(400, 300)));
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == &window; }));
    }

    static void Focus(QWidget& widget) {
        widget.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && (focus == &widget || widget.isAncestorOf(focus));
        }));
    }

    static QString FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    }
};
