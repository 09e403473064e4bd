// library/base/forms/auto_logout.cpp
#include "library/base/forms/auto_logout.h"

#include "platform/foundation/exception.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct ModalForm {
    QPointer<QWidget> window;
    TORXModalFormHooks hooks;
};

std::atomic<bool> logoutInProgress{false};
std::vector<ModalForm>& modalForms() {
    static std::vector<ModalForm> forms;
    return forms;
}

std::mutex activityMutex;
QDateTime& lastActivity() {
    static QDateTime time = QDateTime::currentDateTime();
    return time;
}

}  // namespace

bool TDmORXDBGraphEnvResources::AutoLogoutInProgress() { return logoutInProgress.load(); }

bool TDmORXDBGraphEnvResources::WaitForAppRestoreBeforeShowingModalForm(QWidget*,
                                                                        const std::function<bool()>& mayShow) {
    return mayShow ? mayShow() : !AutoLogoutInProgress();
}

void TDmORXDBGraphEnvResources::OnModalFormShow(QWidget* window, TORXModalFormHooks hooks) {
    if (window == nullptr) return;
    modalForms().push_back(ModalForm{window, std::move(hooks)});
}

void TDmORXDBGraphEnvResources::OnModalFormHide(QWidget* window) {
    auto& forms = modalForms();
    for (auto it = forms.end(); it != forms.begin();) {
        --it;
        if (it->window == window || !it->window) {
            forms.erase(it);
            return;
        }
    }
}

int TDmORXDBGraphEnvResources::ModalFormCount() { return static_cast<int>(modalForms().size()); }

void TDmORXDBGraphEnvResources::OnAnyUserActivity() {
    std::lock_guard lock(activityMutex);
    lastActivity() = QDateTime::currentDateTime();
}

QDateTime TDmORXDBGraphEnvResources::LastUserActivity() {
    std::lock_guard lock(activityMutex);
    return lastActivity();
}

bool TDmORXDBGraphEnvResources::BeginAutoLogout() {
    logoutInProgress = true;
    bool all = true;
    // A window's closing may end other registrations: walk a copy, newest first.
    const std::vector<ModalForm> forms = modalForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (!it->window) continue;
        try {
            const bool mayClose = !it->hooks.MayClose || it->hooks.MayClose();
            if (!mayClose || !it->hooks.Close || !it->hooks.Close()) all = false;
        } catch (...) {
            all = false;
            EMException::ShowExceptionNow();
        }
    }
    return all;
}

void TDmORXDBGraphEnvResources::EndAutoLogout() { logoutInProgress = false; }

void TDmORXDBGraphEnvResources::BeginMsgBoxSynchronizationForCurrentThread(TMMsgBoxHook hook) {
    TxTools::BeginMsgBoxSynchronizationForCurrentThread(std::move(hook));
}

void TDmORXDBGraphEnvResources::EndMsgBoxSynchronizationForCurrentThread() {
    TxTools::EndMsgBoxSynchronizationForCurrentThread();
}

int TFmORXMessageBox::Pokaz(const QString& text, const QString& caption, int flags) {
    return TxTools::MsgBox(text, caption, flags);
}
