// library/base/dialogs/small_dialog.cpp
#include "library/base/dialogs/small_dialog.h"

#include "library/base/forms/dialog_form.h"

int PokazMalyDialog(TFmORXWDDlgBase& dialog, const QString& key) {
    // Without a key the window opens centred and nothing is stored: an empty key would put the values at the
    // top of the program's settings.
    const bool placed = !key.trimmed().isEmpty();
    if (placed) dialog.WczytajPolozenieOkna(key, nullptr);
    dialog.OdswiezKontrolki();
    const int result = dialog.ShowModal();
    if (placed) dialog.ZapiszPolozenieOkna(key, nullptr);
    return result;
}
