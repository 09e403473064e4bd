// exporters/shared_window/tests/tray_test.cpp
#include "exporters/shared_window/tray.h"

#include "platform/testing/offscreen_app.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class Tray : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
};

TEST_F(Tray, KeepsItsStateWithoutANotificationArea) {
    TExporterTray tray("Kolvan");
    EXPECT_FALSE(tray.IsAdded());
    EXPECT_FALSE(tray.UpdateTrayIcon(TExporterTray::Modify));
    EXPECT_TRUE(tray.UpdateTrayIcon(TExporterTray::Add));
    EXPECT_FALSE(tray.UpdateTrayIcon(TExporterTray::Add));
    EXPECT_TRUE(tray.IsAdded());
    EXPECT_FALSE(tray.IsShownBySystem());  // offscreen: nothing shows it
    EXPECT_EQ(tray.Tip(), "Kolvan");
    EXPECT_TRUE(tray.UpdateTrayIcon(TExporterTray::Delete));
    EXPECT_FALSE(tray.IsAdded());
}

TEST_F(Tray, MenuHasItsItemsInOrder) {
    TExporterTray tray("Kolvan");
    QStringList items;
    for (const QAction* action : tray.Menu()->actions())
        items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, (QStringList{"Komunikaty", "Przywróć", "-", "Zakończ"}));
}

TEST_F(Tray, BlinksBetweenTheImageAndTheEmptyIconUntilStopped) {
    TExporterTray tray("Kolvan");
    tray.UpdateTrayIcon(TExporterTray::Add);
    tray.SetBlinking(true);
    EXPECT_TRUE(tray.IsBlinking());
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        tray.Blink();
        frames.push_back(tray.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0}));
    tray.Blink();
    tray.SetBlinking(false);
    EXPECT_FALSE(tray.IsBlinking());
    EXPECT_EQ(tray.Frame(), 0);
}

}  // namespace
