// exporters/shared_window/folder_picker.cpp
#include "exporters/shared_window/folder_picker.h"

#include "library/base/modules/modal_result.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStorageInfo>

#include <functional>

namespace {

const QString kInformation = QStringLiteral("Informacja");

// A handler's error is shown, never passed into the event loop.
void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
    }
}

// One trailing "/" dropped, as long as something stays.
QString WithoutTrailingSlash(const QString& path) {
    return path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

QString Cleaned(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

}  // namespace

QString DriveOf(const QString& path) {
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

// ---- the folder list ----

TDirListBox::TDirListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SetDirectory(item->data(Qt::UserRole).toString()); });
    SetDirectory(QDir::currentPath());
}

void TDirListBox::SetDirectory(const QString& path) {
    const QString directory = Cleaned(path);
    const bool change = directory != directory_;
    directory_ = directory;
    drive_ = DriveOf(directory_);
    Update();
    if (change)
        emit changed();
}

void TDirListBox::Update() {
    clear();
    // The folders from the drive's root down to the current one.
    QStringList chain;
    for (QString folder = directory_;; folder = QFileInfo(folder).path()) {
        chain.prepend(folder);
        if (folder == drive_ || folder == QLatin1String("/") || !folder.startsWith(drive_))
            break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subfolders =
        QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, QDir(directory_).filePath(name));
    }
}

// ---- the drives ----

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            addItem(volume.rootPath(), volume.rootPath());
    }
    if (findData(QStringLiteral("/")) < 0)
        insertItem(0, QStringLiteral("/"), QStringLiteral("/"));
}

void TDriveComboBox::SetDriveOf(const QString& path) {
    const QSignalBlocker quiet(this);
    const QString drive = DriveOf(path);
    int index = findData(drive);
    if (index < 0) {
        addItem(drive, drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

// ---- the dialog ----

TFrmDirBox::TFrmDirBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDirBox"));
    setWindowTitle(QStringLiteral("Wskaż folder źródłowy"));
    auto* layout = new QGridLayout(this);

    EdtDir = new QLineEdit(this);
    EdtDir->setObjectName(QStringLiteral("EdtDir"));
    DirListBox = new TDirListBox(this);
    DirListBox->setObjectName(QStringLiteral("DirListBox"));
    auto* driveLabel = new QLabel(QStringLiteral("Dysk:"), this);
    DriveComboBox = new TDriveComboBox(this);
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    driveLabel->setBuddy(DriveComboBox);
    EdPodFolder = new QLineEdit(this);
    EdPodFolder->setObjectName(QStringLiteral("EdPodFolder"));
    BtnPodFolder = new QPushButton(QStringLiteral("Utwórz podfolder"), this);
    BtnPodFolder->setObjectName(QStringLiteral("BtnPodFolder"));
    BtnPodFolder->setEnabled(false);
    BtnUsun = new QPushButton(QStringLiteral("Usuń (pusty) folder"), this);
    BtnUsun->setObjectName(QStringLiteral("BtnUsun"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    layout->addWidget(EdtDir, 0, 0, 1, 2);
    layout->addWidget(DirListBox, 1, 0, 1, 2);
    layout->addWidget(driveLabel, 2, 0);
    layout->addWidget(DriveComboBox, 2, 1);
    layout->addWidget(EdPodFolder, 3, 0);
    layout->addWidget(BtnPodFolder, 3, 1);
    layout->addWidget(BtnUsun, 4, 0, 1, 2);
    layout->addWidget(BtnOK, 5, 0);
    layout->addWidget(BtnCancel, 5, 1);
    resize(311, 322);

    connect(DriveComboBox, &QComboBox::activated, this, [this] { Guarded([this] { DriveComboBoxChange(); }); });
    connect(DirListBox, &TDirListBox::changed, this, [this] { Guarded([this] { DirListBoxChange(); }); });
    connect(EdPodFolder, &QLineEdit::textChanged, this, [this] { Guarded([this] { EdPodFolderChange(); }); });
    connect(BtnPodFolder, &QPushButton::clicked, this, [this] { Guarded([this] { BtnPodFolderClick(); }); });
    connect(BtnUsun, &QPushButton::clicked, this, [this] { Guarded([this] { BtnUsunClick(); }); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Guarded([this] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Guarded([this] { BtnCancelClick(); }); });
}

void TFrmDirBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TFrmDirBox::FormShow() {
    if (!EdtDir->text().isEmpty() && QFileInfo(EdtDir->text()).isDir())
        DirListBox->SetDirectory(EdtDir->text());
    else
        EdtDir->setText(DirListBox->Directory());
    DriveComboBox->SetDriveOf(DirListBox->Directory());
}

void TFrmDirBox::DriveComboBoxChange() {
    DirListBox->SetDirectory(DriveComboBox->Drive());
}

void TFrmDirBox::DirListBoxChange() {
    EdtDir->setText(DirListBox->Directory());
    DriveComboBox->SetDriveOf(DirListBox->Directory());
}

void TFrmDirBox::EdPodFolderChange() {
    BtnPodFolder->setEnabled(!EdPodFolder->text().isEmpty());
}

void TFrmDirBox::BtnPodFolderClick() {
    if (EdPodFolder->text().isEmpty())
        return;
    const QString path = WithoutTrailingSlash(EdtDir->text()) + QLatin1Char('/') + EdPodFolder->text();
    if (QFileInfo::exists(path)) {
        TxTools::MsgBox(QStringLiteral("Wskazany folder już istnieje"), kInformation, MB_OK);
        return;
    }
    if (!QDir().mkpath(path)) {
        TxTools::MsgBox(QStringLiteral("Błąd tworzenia folderu %1").arg(path), kInformation, MB_OK);
        return;
    }
    EdtDir->setText(path);
    DirListBox->SetDirectory(path);
    DirListBox->Update();
    EdPodFolder->clear();
}

void TFrmDirBox::BtnUsunClick() {
    const QString folder = DirListBox->Directory();
    const QString path = WithoutTrailingSlash(folder);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (path.isEmpty() || slash < 0 || path == QLatin1String("/"))
        return;
    // A folder right below the root has the root as its parent.
    const QString parent = slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    DirListBox->SetDirectory(parent);
    if (QDir(parent).rmdir(name)) {
        EdtDir->setText(DirListBox->Directory());
        DirListBox->Update();
        return;
    }
    TxTools::MsgBox(QStringLiteral("Nie można usunąć podfolderu %1").arg(name), kInformation, MB_OK);
    DirListBox->SetDirectory(folder);
}

void TFrmDirBox::BtnOKClick() {
    const QString path = EdtDir->text();
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        DirListBox->SetDirectory(path);
        done(mrOk);
        return;
    }
    const int answer =
        TxTools::MsgBox(QStringLiteral("Podany katalog jeszcze nie istnieje. Czy chcesz, aby został założony ?"),
                        QStringLiteral("Uwaga"), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    if (path.isEmpty() || !QDir().mkpath(path)) {
        TxTools::MsgBox(QStringLiteral("Nie można założyć katalogu o takiej nazwie"), kInformation, MB_OK);
        return;
    }
    DirListBox->SetDirectory(path);
    done(mrOk);
}

void TFrmDirBox::BtnCancelClick() {
    done(mrCancel);
}

bool PickFolder(QWidget* parent, QString& folder) {
    TFrmDirBox dialog(parent);
    dialog.EdtDir->setText(folder);
    if (dialog.exec() != mrOk)
        return false;
    folder = dialog.DirListBox->Directory();
    return true;
}
