// exporters/shared_window/tray.cpp
#include "exporters/shared_window/tray.h"

#include <QAction>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

constexpr int kImages = 1;

QIcon TrayImage() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 90, 170));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 14, 14);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(5, 4, 5, 12);
    painter.drawLine(5, 8, 11, 4);
    painter.drawLine(5, 8, 11, 12);
    return QIcon(pixmap);
}

QIcon EmptyIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

}  // namespace

TExporterTray::TExporterTray(const QString& tip, QObject* parent) : QObject(parent), tip_(tip.left(127)) {
    Komunikaty = menu_.addAction(QStringLiteral("Komunikaty"));
    Komunikaty->setObjectName(QStringLiteral("Komunikaty"));
    Przywroc = menu_.addAction(QStringLiteral("Przywróć"));
    Przywroc->setObjectName(QStringLiteral("Przywroc"));
    menu_.addSeparator()->setObjectName(QStringLiteral("N1"));
    Zakoczncz = menu_.addAction(QStringLiteral("Zakończ"));
    Zakoczncz->setObjectName(QStringLiteral("Zakoczncz"));
    image_ = TrayImage();
    blinkTimer_.setInterval(kBlinkMs);
    connect(&blinkTimer_, &QTimer::timeout, this, &TExporterTray::Blink);
}

TExporterTray::~TExporterTray() {
    if (added_)
        UpdateTrayIcon(Delete);
}

bool TExporterTray::IsShownBySystem() const { return icon_ && icon_->isVisible(); }

QIcon TExporterTray::FrameIcon() const { return frame_ < kImages ? image_ : EmptyIcon(); }

bool TExporterTray::UpdateTrayIcon(TAction action) {
    switch (action) {
    case Add:
        if (added_)
            return false;
        added_ = true;
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            icon_ = new QSystemTrayIcon(image_, this);
            icon_->setToolTip(tip_);
            icon_->setContextMenu(&menu_);
            icon_->show();
        }
        return true;
    case Modify:
        if (!added_)
            return false;
        if (icon_)
            icon_->setIcon(FrameIcon());
        return true;
    case Delete:
        if (!added_)
            return false;
        added_ = false;
        delete icon_;
        icon_ = nullptr;
        return true;
    }
    return false;
}

void TExporterTray::SetBlinking(bool on) {
    if (on) {
        if (!blinkTimer_.isActive())
            blinkTimer_.start();
        return;
    }
    blinkTimer_.stop();
    frame_ = 0;
    UpdateTrayIcon(Modify);
}

void TExporterTray::Blink() {
    ++frame_;
    if (frame_ > kImages)
        frame_ = 0;
    UpdateTrayIcon(Modify);
}

void TExporterTray::HandleTrayMessage() { menu_.popup(QCursor::pos()); }
