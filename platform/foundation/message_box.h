// platform/foundation/message_box.h
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

// Message-box styles and answers, with the values callers pass and compare (a style is a button set, an icon
// and optionally a default button, added together: MB_YESNO | MB_ICONQUESTION is 36).
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_ABORTRETRYIGNORE = 2;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_RETRYCANCEL = 5;
inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int MB_ICONEXCLAMATION = 48;
inline constexpr int MB_ICONINFORMATION = 64;
inline constexpr int MB_DEFBUTTON1 = 0;
inline constexpr int MB_DEFBUTTON2 = 256;
inline constexpr int MB_DEFBUTTON3 = 512;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A function that shows a message box on behalf of a thread and gives the answer (a button id).
using TMMsgBoxHook = std::function<int(const QString& text, const QString& caption, int flags)>;

namespace TxTools {

// Shows a modal message box and returns the id of the button pressed.
//   - In a thread with a hook (BeginMsgBoxSynchronizationForCurrentThread), the hook answers.
//   - With a test script active (TMMessageBoxScript), the script answers and records the box.
//   - Without a QApplication (a service, a command-line tool), the text goes to stderr and the safe answer
//     comes back at once (SafeAnswer); nothing waits for a person who is not there.
//   - In a worker thread, the box is shown by the user-interface thread (MsgBoxOnUiThread).
//   - Otherwise a QMessageBox is shown.
int MsgBox(const QString& text, const QString& caption, int flags);

// The answer of a box nobody can answer: OK for an OK box, else the answer that does nothing (No, Cancel,
// Abort).
int SafeAnswer(int flags);

// Routes the message boxes of the calling thread to the hook until the matching End call. Calls nest; End
// puts back the hook that was there before. While the hook runs, a box it raises itself is not routed again.
void BeginMsgBoxSynchronizationForCurrentThread(TMMsgBoxHook hook);
void EndMsgBoxSynchronizationForCurrentThread();

// A ready hook: has the user-interface thread show the box and waits for the answer. When the calling thread
// is a TMThread that is asked to end while it waits, it stops waiting and raises the silent abort (the box,
// when still pending, is not shown). Called in the user-interface thread it shows the box directly.
int MsgBoxOnUiThread(const QString& text, const QString& caption, int flags);

}  // namespace TxTools

// The window that EMException::ShowExceptionNow opens for an error, installed by the widgets layer. It is used
// only where a message box would otherwise be opened on screen: on the user-interface thread, with no test
// script and no thread hook active; everywhere else the error goes the way of any message box.
using TMErrorShower = std::function<void(const std::exception&)>;
void SetErrorShower(TMErrorShower shower);

// Scope of a routing hook for the current thread: Begin... in the constructor, End... in the destructor.
class TMMsgBoxSynchronization {
public:
    explicit TMMsgBoxSynchronization(TMMsgBoxHook hook) {
        TxTools::BeginMsgBoxSynchronizationForCurrentThread(std::move(hook));
    }
    ~TMMsgBoxSynchronization() { TxTools::EndMsgBoxSynchronizationForCurrentThread(); }
    TMMsgBoxSynchronization(const TMMsgBoxSynchronization&) = delete;
    TMMsgBoxSynchronization& operator=(const TMMsgBoxSynchronization&) = delete;
};

// One box shown while a script was active.
struct TMMessageBoxRecord {
    QString Text;
    QString Caption;
    int Flags = 0;
    int Answer = 0;
    bool OnUiThread = false;  // shown by the thread that owns the application object
};

// Answers message boxes in tests, for as long as the object lives: each box (from any thread) takes the next
// pushed answer and is recorded. A box with no answer left ends the process with a message on stderr, so that
// a test that did not expect a box fails at once instead of waiting for a click that never comes. Scripts nest;
// the newest one answers.
class TMMessageBoxScript {
public:
    TMMessageBoxScript();
    explicit TMMessageBoxScript(std::initializer_list<int> answers);
    ~TMMessageBoxScript();
    TMMessageBoxScript(const TMMessageBoxScript&) = delete;
    TMMessageBoxScript& operator=(const TMMessageBoxScript&) = delete;

    void Push(int answer);
    // Answers not used yet.
    int Remaining() const;
    // The boxes answered so far, oldest first.
    std::vector<TMMessageBoxRecord> Shown() const;
    // Texts of the boxes answered so far.
    std::vector<QString> Texts() const;

private:
    friend struct TMMessageBoxScriptAccess;
    TMMessageBoxScript* previous_ = nullptr;
    std::vector<int> answers_;
    size_t next_ = 0;
    std::vector<TMMessageBoxRecord> shown_;
};
