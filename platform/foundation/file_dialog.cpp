// platform/foundation/file_dialog.cpp
#include "platform/foundation/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

struct TMFileDialogScriptAccess {
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static TMFileDialogScript*& Active() {
        static TMFileDialogScript* active = nullptr;
        return active;
    }
    // Answers from the active script; false when none is active.
    static bool Answer(TMFileDialogRecord record, std::optional<QString>& answer) {
        std::lock_guard lock(Mutex());
        TMFileDialogScript* script = Active();
        if (script == nullptr) return false;
        if (script->next_ >= script->answers_.size()) {
            const QByteArray message = QStringLiteral("Unscripted file dialog during a scripted test (%1 answered): "
                                                      "title \"%2\"")
                                           .arg(script->shown_.size())
                                           .arg(record.Title)
                                           .toUtf8();
            std::fprintf(stderr, "%s\n", message.constData());
            std::fflush(stderr);
            std::abort();
        }
        answer = script->answers_[script->next_++];
        record.Answer = answer;
        script->shown_.push_back(std::move(record));
        return true;
    }
};

QString TMSaveDialog::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the entry; the description's own ones show the user's
        // text and may differ in letter case, so the real patterns are put in their place.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0) description = description.left(open).trimmed();
        entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

bool TMSaveDialog::Execute(QWidget* parent) {
    std::optional<QString> answer;
    if (TMFileDialogScriptAccess::Answer(TMFileDialogRecord{Title, Filter, DefaultExt, FileName, Options, parent, {}},
                                         answer)) {
        if (!answer) return false;
        FileName = *answer;
        return true;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;

    QFileDialog dialog(parent, Title, InitialDir, QtFilter(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!DefaultExt.isEmpty()) dialog.setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    QFileDialog::Options qtOptions;
    if ((Options & ofOverwritePrompt) == 0) qtOptions |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(qtOptions);
    dialog.setSizeGripEnabled((Options & ofEnableSizing) != 0);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

TMFileDialogScript::TMFileDialogScript() {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    previous_ = TMFileDialogScriptAccess::Active();
    TMFileDialogScriptAccess::Active() = this;
}

TMFileDialogScript::TMFileDialogScript(std::initializer_list<std::optional<QString>> answers) : TMFileDialogScript() {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    answers_.assign(answers.begin(), answers.end());
}

TMFileDialogScript::~TMFileDialogScript() {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    TMFileDialogScript** link = &TMFileDialogScriptAccess::Active();
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    if (*link == this) *link = previous_;
}

void TMFileDialogScript::Push(const QString& path) {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    answers_.emplace_back(path);
}

void TMFileDialogScript::PushCancel() {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    answers_.emplace_back(std::nullopt);
}

int TMFileDialogScript::Remaining() const {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    return static_cast<int>(answers_.size() - next_);
}

std::vector<TMFileDialogRecord> TMFileDialogScript::Shown() const {
    std::lock_guard lock(TMFileDialogScriptAccess::Mutex());
    return shown_;
}
