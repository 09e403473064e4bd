// platform/testing/tests/offscreen_app_test.cpp
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(OffscreenApplication, IsOneApplicationThatDeliversQueuedWork) {
    QApplication& app = EnsureOffscreenApplication();
    EXPECT_EQ(&EnsureOffscreenApplication(), &app);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");

    bool fired = false;
    QTimer::singleShot(0, &app, [&] { fired = true; });
    EXPECT_TRUE(ProcessEventsUntil([&] { return fired; }));

    QPointer<QWidget> widget = new QWidget;
    widget->show();
    widget->deleteLater();
    EXPECT_TRUE(ProcessEventsUntil([&] { return widget.isNull(); }));
}

TEST(TemporaryConfigFolders, PointsTheSettingsStoreAtEmptyFoldersAndRestoresTheEnvironment) {
    qputenv("ORX_USER_CONFIG_DIR", "/before");
    qunsetenv("ORX_MACHINE_CONFIG_DIR");
    QString userDir;
    {
        TemporaryConfigFolders folders;
        userDir = folders.userDir();
        EXPECT_EQ(qEnvironmentVariable("ORX_USER_CONFIG_DIR"), folders.userDir());
        EXPECT_EQ(qEnvironmentVariable("ORX_MACHINE_CONFIG_DIR"), folders.machineDir());
        EXPECT_NE(folders.userDir(), folders.machineDir());
        EXPECT_TRUE(QDir(folders.userDir()).isEmpty());
        EXPECT_TRUE(QDir(folders.machineDir()).isEmpty());
    }
    EXPECT_EQ(qEnvironmentVariable("ORX_USER_CONFIG_DIR"), "/before");
    EXPECT_FALSE(qEnvironmentVariableIsSet("ORX_MACHINE_CONFIG_DIR"));
    EXPECT_FALSE(QDir(userDir).exists());
    qunsetenv("ORX_USER_CONFIG_DIR");
}
