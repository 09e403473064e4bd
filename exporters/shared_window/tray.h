// exporters/shared_window/tray.h
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTimer>

class QAction;
class QSystemTrayIcon;

// The tray icon of an exporter window with its menu "Komunikaty", "Przywróć", "-", "Zakończ" and its blinking
// (news the user has not seen). The state is kept whether or not the desktop has a notification area: without
// one (a server without a desktop, the offscreen platform) nothing is shown, but the icon, its frame, the
// blinking and the menu items are the same as with one, and the menu items still act.
class TExporterTray : public QObject {
    Q_OBJECT
public:
    enum TAction { Add = 0, Modify = 1, Delete = 2 };
    static constexpr int kBlinkMs = 1000;

    explicit TExporterTray(const QString& tip, QObject* parent = nullptr);
    ~TExporterTray() override;

    // Adds, changes (to the current frame) or removes the icon. True when the state changed as asked: adding an
    // icon that is there already, or changing or removing one that is not, answers false.
    bool UpdateTrayIcon(TAction action);
    bool IsAdded() const { return added_; }
    // Whether the desktop shows the icon.
    bool IsShownBySystem() const;

    // Starts or stops the blinking; stopping shows the image again.
    void SetBlinking(bool on);
    bool IsBlinking() const { return blinkTimer_.isActive(); }
    // The frame shown: 0 the image, 1 the empty icon.
    int Frame() const { return frame_; }
    // One blink step (the blink timer's tick).
    void Blink();

    QString Tip() const { return tip_; }

    // The menu and its items.
    QMenu* Menu() { return &menu_; }
    QAction* Komunikaty = nullptr;
    QAction* Przywroc = nullptr;
    QAction* Zakoczncz = nullptr;

    // A right click on the icon: the menu pops up at the cursor.
    void HandleTrayMessage();

private:
    QIcon FrameIcon() const;

    QString tip_;
    QMenu menu_;
    QTimer blinkTimer_;
    QIcon image_;
    QSystemTrayIcon* icon_ = nullptr;  // none without a notification area
    bool added_ = false;
    int frame_ = 0;
};
