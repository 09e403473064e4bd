// library/base/tests/operation_status_window_test.cpp
#include "library/base/forms/operation_status_window.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(OperationStatusWindow, ShowsTheSourcesTextAsksAgainOnF8AndClosesOnEsc) {
    EnsureOffscreenApplication();
    TemporaryConfigFolders config;
    int asked = 0;
    std::vector<QString> shown;
    bool existedWhileShown = false;
    QTimer::singleShot(0, [&] {
        TFmORXStatusListyUrzadzenSerKas* window = FmORXStatusListyUrzadzenSerKas;
        existedWhileShown = window != nullptr && window == QApplication::activeModalWidget();
        if (!existedWhileShown) return;
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->windowTitle(), "Status operacji");
        shown.push_back(window->MemStatus->toPlainText());
        QTest::keyClick(window->MemStatus, Qt::Key_F8);
        shown.push_back(window->MemStatus->toPlainText());
        QTest::keyClick(window->MemStatus, Qt::Key_Escape);
    });
    PokazStatusOperacji("Status operacji", [&](TFmORXStatusListyUrzadzenSerKas&, QString& text) {
        text = QString("select %1\nOK").arg(++asked);
    });
    EXPECT_TRUE(existedWhileShown);
    EXPECT_EQ(shown, (std::vector<QString>{"select 1\nOK", "select 2\nOK"}));
    EXPECT_EQ(FmORXStatusListyUrzadzenSerKas, nullptr);
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\StatusOperacji"));
    EXPECT_TRUE(registry.ValueExists("Width"));
}

}  // namespace
