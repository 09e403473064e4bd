// library/base/dialogs/small_dialog.h
#pragma once

#include <QString>

#include <initializer_list>

class QVBoxLayout;
class QWidget;
class TFmORXWDDlgBase;
class TMStatusButtonBar;

// The run of a small dialog: its placement restored from `key`, its controls refreshed, shown modally, its
// placement stored whatever the result. Errors pass to the caller (the placement is then not stored); the
// caller owns and frees the dialog. An empty key keeps no placement. Returns the modal result.
int PokazMalyDialog(TFmORXWDDlgBase& dialog, const QString& key);

// A bar button whose text the language may replace, with the key of its text.
struct TORXTekstPrzycisku {
    const char* Name;
    const char* Key;
};
// Gives the buttons of the bar their language texts from `section`, each with its present text as the default;
// a button the bar does not hold is skipped.
void UstawTekstyPrzyciskow(TMStatusButtonBar& bar, const QString& section,
                           std::initializer_list<TORXTekstPrzycisku> buttons);

// The panel "PanTlo" that fills the dialog above its bar, and its layout (top to bottom, no margins) for the
// dialog's controls.
QVBoxLayout* UtworzPanelTla(TFmORXWDDlgBase& dialog, QWidget*& panel);
