// exporters/shared_window/folder_picker.h
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QString>

class QLineEdit;
class QPushButton;

// A folder list as the exporters' users know it: the folders from the drive's root down to the current folder,
// then the subfolders of the current folder, indented by depth. Activating an item (double click or Enter) makes
// it the current folder. A "drive" here is a mounted volume: its root is where the list starts.
class TDirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirListBox(QWidget* parent = nullptr);

    // The current folder (without a trailing "/", except for "/" itself).
    QString Directory() const { return directory_; }
    // Moves to the folder and fills the list again; changed() follows when the folder changed.
    void SetDirectory(const QString& path);
    // The root of the drive shown: the mounted volume that holds the current folder.
    QString Drive() const { return drive_; }
    // Reads the folders again.
    void Update();

signals:
    void changed();

private:
    QString directory_;
    QString drive_;
};

// The drives: the mounted volumes, by their root folders.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);
    // The root of the chosen drive.
    QString Drive() const { return currentData().toString(); }
    // Chooses the drive that holds the path (without signalling a change).
    void SetDriveOf(const QString& path);
};

// The mounted volume that holds the path: its root folder ("/" when none is found).
QString DriveOf(const QString& path);

// The dialog in which the user picks the local exchange folder, creates a folder or removes an empty one.
class TFrmDirBox : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDirBox(QWidget* parent = nullptr);

    QLineEdit* EdtDir = nullptr;
    TDirListBox* DirListBox = nullptr;
    TDriveComboBox* DriveComboBox = nullptr;
    QLineEdit* EdPodFolder = nullptr;
    QPushButton* BtnPodFolder = nullptr;
    QPushButton* BtnUsun = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    // --- handlers (never throw) --------------------------------------------------------------------------------
    void FormShow();
    void DriveComboBoxChange();
    void DirListBoxChange();
    void EdPodFolderChange();
    void BtnPodFolderClick();
    void BtnUsunClick();
    void BtnOKClick();
    void BtnCancelClick();

    // Esc and the close box end the dialog as "Anuluj" does.
    void reject() override { BtnCancelClick(); }

protected:
    void showEvent(QShowEvent* event) override;
};

// The exchange folder's button: the dialog opened on `folder`; on OK `folder` takes the chosen folder and the
// answer is true.
bool PickFolder(QWidget* parent, QString& folder);
