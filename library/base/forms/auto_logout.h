// library/base/forms/auto_logout.h
#pragma once

#include "platform/foundation/message_box.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// What a modal window tells the automatic logout about itself while it is shown.
struct TORXModalFormHooks {
    std::function<bool()> MayClose;  // whether the window may be closed by a logout
    std::function<bool()> Close;     // closes it for the logout; true when it is closing
    // Whether it is the application's active window and whether it is in the foreground.
    std::function<void(bool& active, bool& foreground)> Activity;
    std::function<void()> BringForward;  // makes it the foreground window when it is the active one
};

// The automatic logout's view of the program: the modal windows shown now (newest last), whether a logout is
// running, and when the user last did something. Windows register while they are shown modally; whoever decides
// to log the user out (nothing does yet) runs BeginAutoLogout, which closes every modal window that lets it,
// newest first, and EndAutoLogout when the logout is over. Everything here runs in the user-interface thread,
// except AutoLogoutInProgress, which any thread may ask.
class TDmORXDBGraphEnvResources {
public:
    // A logout is running: windows close without their own questions and no new modal window is shown.
    static bool AutoLogoutInProgress();

    // Asked before a modal window is shown: false when it must not be shown (a logout is running). The window's
    // own answer (`mayShow`, whether no logout is in progress) decides.
    static bool WaitForAppRestoreBeforeShowingModalForm(QWidget* window, const std::function<bool()>& mayShow);
    // Registers a modal window while it is shown; OnModalFormHide ends the registration (nothing for a window
    // that is not registered).
    static void OnModalFormShow(QWidget* window, TORXModalFormHooks hooks);
    static void OnModalFormHide(QWidget* window);
    // The modal windows registered now.
    static int ModalFormCount();

    // The user did something (a step of a long operation finished, a key was pressed).
    static void OnAnyUserActivity();
    // When OnAnyUserActivity was last called (the program's start until then).
    static QDateTime LastUserActivity();

    // Marks the logout as running and closes the registered windows that may be closed, newest first; true
    // when every registered window agreed to close. Errors of the windows' hooks are shown, never thrown.
    static bool BeginAutoLogout();
    // The logout is over.
    static void EndAutoLogout();

    // Route the message boxes of the calling thread to a hook (a worker's boxes shown by its window).
    static void BeginMsgBoxSynchronizationForCurrentThread(TMMsgBoxHook hook);
    static void EndMsgBoxSynchronizationForCurrentThread();
};

// The database package's message box: a modal box with the given style; the id of the button pressed.
class TFmORXMessageBox {
public:
    static int Pokaz(const QString& text, const QString& caption, int flags);
};
