// library/base/dialogs/small_dialog.h
#pragma once

#include <QString>

class TFmORXWDDlgBase;

// The run of a small dialog: its placement restored from `key`, its controls refreshed, shown modally, its
// placement stored whatever the result. Errors pass to the caller (the placement is then not stored); the
// caller owns and frees the dialog. An empty key keeps no placement. Returns the modal result.
int PokazMalyDialog(TFmORXWDDlgBase& dialog, const QString& key);
