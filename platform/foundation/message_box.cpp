// platform/foundation/message_box.cpp
#include "platform/foundation/message_box.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/thread.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <QScopedValueRollback>

#include <mutex>

// Serves the script's state to the free functions below without making it public.
struct TMMessageBoxScriptAccess {
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static TMMessageBoxScript*& Active() {
        static TMMessageBoxScript* active = nullptr;
        return active;
    }
    // Answers the box from the active script. False when no script is active.
    static bool Answer(const QString& text, const QString& caption, int flags, bool onUiThread, int& answer);
};

namespace {

struct HookFrame {
    TMMsgBoxHook hook;
};

thread_local std::vector<HookFrame> hooks;
thread_local bool inHook = false;

bool onUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void writeToConsole(const QString& text, const QString& caption) {
    const QByteArray line = (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

int showQMessageBox(const QString& text, const QString& caption, int flags) {
    struct ButtonId {
        QMessageBox::StandardButton button;
        int id;
    };
    static const std::vector<std::vector<ButtonId>> buttonSets = {
        {{QMessageBox::Ok, IDOK}},
        {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}},
        {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}},
        {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}},
        {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}},
        {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}},
    };
    const size_t set = static_cast<size_t>(flags & 0x0F);
    const std::vector<ButtonId>& buttons = buttonSets[set < buttonSets.size() ? set : 0];

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }

    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    for (const ButtonId& b : buttons)
        box.addButton(b.button);
    const size_t defaultIndex = static_cast<size_t>((flags & 0xF00) >> 8);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    const int result = box.exec();
    for (const ButtonId& b : buttons)
        if (result == b.button)
            return b.id;
    return TxTools::SafeAnswer(flags);
}

// Everything after the thread's hook: the script, the console, the user-interface thread.
int present(const QString& text, const QString& caption, int flags) {
    int answer = 0;
    if (TMMessageBoxScriptAccess::Answer(text, caption, flags, onUiThread(), answer))
        return answer;
    if (!haveWidgets()) {
        writeToConsole(text, caption);
        return TxTools::SafeAnswer(flags);
    }
    if (!onUiThread())
        return TxTools::MsgBoxOnUiThread(text, caption, flags);
    return showQMessageBox(text, caption, flags);
}

}  // namespace

// ---- the script ----

bool TMMessageBoxScriptAccess::Answer(const QString& text, const QString& caption, int flags, bool uiThread,
                                      int& answer) {
    std::lock_guard lock(Mutex());
    TMMessageBoxScript* script = Active();
    if (script == nullptr)
        return false;
    if (script->next_ >= script->answers_.size()) {
        const QByteArray message = QStringLiteral("Unscripted message box during a scripted test (%1 answered): "
                                                  "caption \"%2\", flags %3, text \"%4\"")
                                       .arg(script->shown_.size())
                                       .arg(caption)
                                       .arg(flags)
                                       .arg(text)
                                       .toUtf8();
        std::fprintf(stderr, "%s\n", message.constData());
        std::fflush(stderr);
        std::abort();
    }
    answer = script->answers_[script->next_++];
    script->shown_.push_back(TMMessageBoxRecord{text, caption, flags, answer, uiThread});
    return true;
}

TMMessageBoxScript::TMMessageBoxScript() {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    previous_ = TMMessageBoxScriptAccess::Active();
    TMMessageBoxScriptAccess::Active() = this;
}

TMMessageBoxScript::TMMessageBoxScript(std::initializer_list<int> answers) : TMMessageBoxScript() {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    answers_.assign(answers.begin(), answers.end());
}

TMMessageBoxScript::~TMMessageBoxScript() {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    // Scripts end in the reverse order of their start; unlink this one wherever it is, to be safe.
    TMMessageBoxScript** link = &TMMessageBoxScriptAccess::Active();
    while (*link != nullptr && *link != this)
        link = &(*link)->previous_;
    if (*link == this)
        *link = previous_;
}

void TMMessageBoxScript::Push(int answer) {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    answers_.push_back(answer);
}

int TMMessageBoxScript::Remaining() const {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    return static_cast<int>(answers_.size() - next_);
}

std::vector<TMMessageBoxRecord> TMMessageBoxScript::Shown() const {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    return shown_;
}

std::vector<QString> TMMessageBoxScript::Texts() const {
    std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
    std::vector<QString> texts;
    for (const TMMessageBoxRecord& r : shown_)
        texts.push_back(r.Text);
    return texts;
}

// ---- routing ----

int TxTools::SafeAnswer(int flags) {
    switch (flags & 0x0F) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;  // OK/Cancel, Yes/No/Cancel, Retry/Cancel
    }
}

void TxTools::BeginMsgBoxSynchronizationForCurrentThread(TMMsgBoxHook hook) {
    hooks.push_back(HookFrame{std::move(hook)});
}

void TxTools::EndMsgBoxSynchronizationForCurrentThread() {
    if (!hooks.empty())
        hooks.pop_back();
}

int TxTools::MsgBox(const QString& text, const QString& caption, int flags) {
    if (!hooks.empty() && hooks.back().hook && !inHook) {
        // The hook may itself end up here (it shows the box through this function): route it only once.
        TMMsgBoxHook hook = hooks.back().hook;
        const QScopedValueRollback<bool> routing(inHook, true);
        return hook(text, caption, flags);
    }
    return present(text, caption, flags);
}

int TxTools::MsgBoxOnUiThread(const QString& text, const QString& caption, int flags) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!haveWidgets() || onUiThread())
        return present(text, caption, flags);

    struct Pending {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        int answer = 0;
        std::exception_ptr error;
    };
    auto pending = std::make_shared<Pending>();
    QMetaObject::invokeMethod(
        app,
        [pending, text, caption, flags] {
            {
                std::lock_guard lock(pending->mutex);
                if (pending->abandoned)
                    return;
            }
            int answer = 0;
            std::exception_ptr error;
            try {
                answer = present(text, caption, flags);
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(pending->mutex);
                pending->answer = answer;
                pending->error = error;
                pending->finished = true;
            }
            pending->done.notify_all();
        },
        Qt::QueuedConnection);

    // Wait in slices so that a worker asked to end stops waiting for a user-interface thread that may itself
    // be waiting for the worker.
    std::unique_lock lock(pending->mutex);
    while (!pending->finished) {
        pending->done.wait_for(lock, std::chrono::milliseconds(50));
        if (pending->finished)
            break;
        if (TMThread* thread = TMThread::Current(); thread != nullptr && thread->GetShouldEnd()) {
            pending->abandoned = true;
            lock.unlock();
            Abort();
        }
    }
    if (pending->error)
        std::rethrow_exception(pending->error);
    return pending->answer;
}

// ---- the error window ----

namespace {

std::mutex showerMutex;
TMErrorShower errorShower;

// The installed error window, when this error would otherwise reach the screen as a plain message box.
bool showInErrorWindow(const std::exception& e) {
    TMErrorShower shower;
    {
        std::lock_guard lock(showerMutex);
        shower = errorShower;
    }
    if (!shower || !hooks.empty() || !haveWidgets() || !onUiThread())
        return false;
    {
        std::lock_guard lock(TMMessageBoxScriptAccess::Mutex());
        if (TMMessageBoxScriptAccess::Active() != nullptr)
            return false;
    }
    shower(e);
    return true;
}

void showException(const std::exception& e) {
    if (dynamic_cast<const EMAbort*>(&e) != nullptr)
        return;
    if (showInErrorWindow(e))
        return;
    if (const auto* em = dynamic_cast<const EMException*>(&e))
        TxTools::MsgBox(em->Message(), em->Title(), MB_OK | em->MsgBoxIconFlags());
    else
        TxTools::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("Błąd"), MB_OK | MB_ICONERROR);
}

}  // namespace

void SetErrorShower(TMErrorShower shower) {
    std::lock_guard lock(showerMutex);
    errorShower = std::move(shower);
}

void EMException::ShowExceptionNow(const std::exception* e) {
    // Called from catch blocks and event handlers: nothing may leave it.
    try {
        if (e != nullptr) {
            showException(*e);
            return;
        }
        std::exception_ptr current = std::current_exception();
        if (!current)
            return;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& x) {
            showException(x);
        } catch (...) {
            TxTools::MsgBox(QStringLiteral("Nieznany błąd"), QStringLiteral("Błąd"), MB_OK | MB_ICONERROR);
        }
    } catch (...) {
    }
}
