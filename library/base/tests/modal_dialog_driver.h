// library/base/tests/modal_dialog_driver.h
#pragma once

// The names some dialog tests use for the helpers of modal_dialog_script.h: one way of driving a modal dialog.

#include "library/base/tests/modal_dialog_script.h"

// A key pressed where the focus is (the window itself when nothing in it has the focus).
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Press(*window, key, modifiers);
}

// Saves the window's picture for the documentation when ORX_DOCS_DIR names a folder.
inline void SaveDocumentationPicture(QWidget& window, const QString& fileName) {
    ProcessPendingEvents();
    SaveDocsPicture(window, fileName);
}
