// library/base/forms/window_placement.h
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class TMacListOfIntegers;

// Where a window is put when it opens, and what is kept of it when it closes, per user in the registry under
// HKEY_CURRENT_USER "SOFTWARE\KALDOR\ORXWin\" + the window's key ("Formularze\Bank", "Wykazy\Towary",
// "Okna\Progress"): integers "Left", "Top", "Width", "Height", "Maximized" and the window's own small settings
// "Param1", "Param2"... Only a sizeable window keeps its size and its maximised state; any other keeps its
// position alone.

// The full registry path of a window's key, from the hive's top.
QString WindowPlacementKeyPath(const QString& key);

// A window's placement as read for a screen.
struct TORXPolozenieOkna {
    QRect Geometry;          // position of the frame and size of the window
    bool Maximized = false;  // only ever set for a sizeable window
    bool Found = false;      // a stored position (or maximised state) was found
};

// Reads the stored placement for a window of this size on the screen area `screen`. Without a stored position
// the window is centred. A sizeable window takes the stored size when one is stored; its size is limited to the
// screen. The position is pulled into the screen so that the whole window is visible as far as it fits (its
// top-left corner always is). With `params` the list is replaced by the stored "Param1", "Param2"... up to the
// first that is missing or not an integer. A missing key gives the centred placement and an empty list. Registry
// failures go to the caller.
TORXPolozenieOkna WczytajPolozenie(const QString& key, QSize size, bool sizeable, const QRect& screen,
                                   TMacListOfIntegers* params);

// Stores the placement: the parameters ("Param" + i, and the first stored value past the list's end removed),
// "Maximized" (sizeable windows only), and, only for a window in its normal state, "Left" and "Top" and, for a
// sizeable window, "Width" and "Height". A maximised or minimised window keeps the position and size stored
// before. The key is created when missing. Registry failures go to the caller.
void ZapiszPolozenie(const QString& key, const QRect& geometry, bool sizeable, bool maximized, bool normalState,
                     const TMacListOfIntegers* params);
