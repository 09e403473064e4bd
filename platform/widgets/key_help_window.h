// platform/widgets/key_help_window.h
#pragma once

#include <QDialog>

class QTableWidget;
class TMStatusButtonBar;

// The small window a status-button bar shows for its help key: every button of the bar with the key that
// presses it, the hidden ones included (many dialogs act through keys that have no visible button), in bar
// order. A button that is hidden or disabled says so. Esc or Enter closes it.
class TMKeyHelpWindow : public QDialog {
    Q_OBJECT
public:
    TMKeyHelpWindow(const TMStatusButtonBar& bar, QWidget* parent);

    // The list: one row per button, columns key text, button text, state ("ukryty", "nieaktywny" or empty).
    QTableWidget* Klawisze = nullptr;

    // Shows the window of the bar modally over the bar's window.
    static void Pokaz(const TMStatusButtonBar& bar);
};
