// platform/foundation/file_dialog.h
#pragma once

#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

class QWidget;

// Options of a file dialog, added together.
inline constexpr int ofOverwritePrompt = 1;  // ask before an existing file is chosen for saving
inline constexpr int ofHideReadOnly = 2;     // no "open read-only" box (Qt's save dialog never has one)
inline constexpr int ofPathMustExist = 4;    // the folder of the chosen file must exist
inline constexpr int ofEnableSizing = 8;     // the dialog may be resized

// The dialog in which the user chooses a file to save to. The filter is a list of description|pattern pairs
// ("pliki tekstowe (*.TXT)|*.txt|wszystkie pliki (*.*)|*.*"); a name typed without an extension gets the default
// extension. Execute shows it modally:
//   - with a test script active (TMFileDialogScript), the script answers and records the dialog;
//   - without a QApplication nobody can answer: the dialog counts as cancelled;
//   - otherwise a QFileDialog is shown.
// Only the user-interface thread shows file dialogs.
class TMSaveDialog {
public:
    QString DefaultExt;
    QString Filter;
    QString Title;
    QString FileName;  // the name offered, and after Execute the file chosen
    QString InitialDir;
    int Options = 0;

    // True when the user chose a file (now in FileName); false when the user cancelled.
    bool Execute(QWidget* parent);

    // The filter in Qt's form ("pliki tekstowe (*.txt);;wszystkie pliki (*.*)"), the patterns of each pair
    // taken from its second half.
    static QString QtFilter(const QString& filter);
};

// One file dialog shown while a script was active.
struct TMFileDialogRecord {
    QString Title;
    QString Filter;
    QString DefaultExt;
    QString FileName;  // the name offered
    int Options = 0;
    QWidget* Parent = nullptr;
    std::optional<QString> Answer;  // the file chosen, none when cancelled
};

// Answers file dialogs in tests, for as long as the object lives, as TMMessageBoxScript answers message boxes:
// each dialog takes the next pushed answer (a path, or Cancel) and is recorded. A dialog with no answer left
// ends the process with a message on stderr. Scripts nest; the newest one answers.
class TMFileDialogScript {
public:
    TMFileDialogScript();
    explicit TMFileDialogScript(std::initializer_list<std::optional<QString>> answers);
    ~TMFileDialogScript();
    TMFileDialogScript(const TMFileDialogScript&) = delete;
    TMFileDialogScript& operator=(const TMFileDialogScript&) = delete;

    static inline const std::optional<QString> Cancel = std::nullopt;

    // The path the next dialog gives as chosen (taken as it stands: no default extension is added).
    void Push(const QString& path);
    void PushCancel();
    int Remaining() const;
    std::vector<TMFileDialogRecord> Shown() const;

private:
    friend struct TMFileDialogScriptAccess;
    TMFileDialogScript* previous_ = nullptr;
    std::vector<std::optional<QString>> answers_;
    size_t next_ = 0;
    std::vector<TMFileDialogRecord> shown_;
};
