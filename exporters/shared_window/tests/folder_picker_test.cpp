// exporters/shared_window/tests/folder_picker_test.cpp
#include "exporters/shared_window/folder_picker.h"

#include "library/base/modules/modal_result.h"
#include "library/base/tests/modal_dialog_script.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FolderPicker : public testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        ASSERT_TRUE(QDir(root.path()).mkpath("eksport/stare"));
        ASSERT_TRUE(QDir(root.path()).mkpath("pusty"));
        WriteBytes(path("plik"), "x");
    }
    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }

    // The dialog shown on `folder`, as the exchange folder's button shows it.
    void Show(const QString& folder) {
        dialog.EdtDir->setText(folder);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ProcessPendingEvents();
    }
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        ProcessPendingEvents();
    }
    void Click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessPendingEvents();
    }
    QStringList ListTexts() const {
        QStringList texts;
        for (int i = 0; i < dialog.DirListBox->count(); ++i)
            texts << dialog.DirListBox->item(i)->text().trimmed();
        return texts;
    }
    int Row(const QString& text) const { return ListTexts().indexOf(text); }

    QApplication& app = EnsureOffscreenApplication();
    QTemporaryDir root;
    TFrmDirBox dialog;
};

TEST_F(FolderPicker, OpensOnTheFolderAndWalksTheListByMouseAndKeys) {
    Show(path("eksport"));
    EXPECT_EQ(dialog.windowTitle(), "Wskaż folder źródłowy");
    EXPECT_EQ(dialog.DirListBox->Directory(), path("eksport"));
    EXPECT_EQ(ListTexts().mid(ListTexts().size() - 2), (QStringList{"eksport", "stare"}));
    EXPECT_FALSE(dialog.BtnPodFolder->isEnabled());

    // A double click on a subfolder enters it.
    QListWidgetItem* stare = dialog.DirListBox->item(Row("stare"));
    const QPoint at = dialog.DirListBox->visualItemRect(stare).center();
    QTest::mouseClick(dialog.DirListBox->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog.DirListBox->viewport(), Qt::LeftButton, {}, at);
    ProcessPendingEvents();
    EXPECT_EQ(dialog.DirListBox->Directory(), path("eksport/stare"));
    EXPECT_EQ(dialog.EdtDir->text(), path("eksport/stare"));
    SaveDocsPicture(dialog, "kolvan_folder_picker.png");

    // Up to the folder above with the keys: its row, then Enter.
    dialog.DirListBox->setFocus();
    dialog.DirListBox->setCurrentRow(Row("eksport"));
    QTest::keyClick(dialog.DirListBox, Qt::Key_Return);
    ProcessPendingEvents();
    EXPECT_EQ(dialog.EdtDir->text(), path("eksport"));

    Click(dialog.BtnOK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.DirListBox->Directory(), path("eksport"));
}

TEST_F(FolderPicker, AMissingFolderIsCreatedOnlyAfterYes) {
    Show(path("eksport"));
    Type(dialog.EdtDir, path("nowy/dzien"));
    {
        TMMessageBoxScript boxes({IDNO});
        Click(dialog.BtnOK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Podany katalog jeszcze nie istnieje. Czy chcesz, aby został założony ?");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Uwaga");
        EXPECT_EQ(boxes.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.EdtDir->text(), path("nowy/dzien"));
    EXPECT_FALSE(QFileInfo::exists(path("nowy")));

    TMMessageBoxScript boxes({IDYES});
    Click(dialog.BtnOK);
    EXPECT_TRUE(QFileInfo(path("nowy/dzien")).isDir());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.DirListBox->Directory(), path("nowy/dzien"));
}

TEST_F(FolderPicker, AFolderThatCannotBeCreatedKeepsTheDialogOpen) {
    Show(path("eksport"));
    Type(dialog.EdtDir, path("plik/pod"));
    TMMessageBoxScript boxes({IDYES, IDOK});
    Click(dialog.BtnOK);
    EXPECT_EQ(boxes.Texts().back(), "Nie można założyć katalogu o takiej nazwie");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FolderPicker, ASubfolderGoesUnderTheTypedBaseWithItsMissingParents) {
    Show(path("eksport"));
    Type(dialog.EdtDir, path("baza/") );  // a trailing "/" is not doubled
    Type(dialog.EdPodFolder, "sklep1");
    EXPECT_TRUE(dialog.BtnPodFolder->isEnabled());
    Click(dialog.BtnPodFolder);
    EXPECT_TRUE(QFileInfo(path("baza/sklep1")).isDir());
    EXPECT_EQ(dialog.EdtDir->text(), path("baza/sklep1"));
    EXPECT_EQ(dialog.DirListBox->Directory(), path("baza/sklep1"));
    EXPECT_TRUE(dialog.EdPodFolder->text().isEmpty());
    EXPECT_FALSE(dialog.BtnPodFolder->isEnabled());

    Type(dialog.EdtDir, path("eksport"));
    Type(dialog.EdPodFolder, "stare");
    TMMessageBoxScript boxes({IDOK});
    Click(dialog.BtnPodFolder);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Wskazany folder już istnieje"});
    EXPECT_EQ(boxes.Shown()[0].Caption, "Informacja");
}

TEST_F(FolderPicker, OnlyAnEmptyFolderIsRemoved) {
    Show(path("eksport"));
    {
        TMMessageBoxScript boxes({IDOK});
        Click(dialog.BtnUsun);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Nie można usunąć podfolderu eksport"});
    }
    EXPECT_TRUE(QFileInfo(path("eksport/stare")).isDir());
    EXPECT_EQ(dialog.DirListBox->Directory(), path("eksport"));

    Type(dialog.EdtDir, path("pusty"));
    Click(dialog.BtnOK);  // the existing folder: the list goes there and the dialog ends
    dialog.show();
    ProcessPendingEvents();
    ASSERT_EQ(dialog.DirListBox->Directory(), path("pusty"));
    Click(dialog.BtnUsun);
    EXPECT_FALSE(QFileInfo::exists(path("pusty")));
    EXPECT_EQ(dialog.DirListBox->Directory(), root.path());
    EXPECT_EQ(dialog.EdtDir->text(), root.path());
    EXPECT_EQ(Row("pusty"), -1);
}

TEST_F(FolderPicker, CancelAndEscapeAnswerCancelAndKeepWhatWasMadeOnDisk) {
    Show(path("eksport"));
    Type(dialog.EdPodFolder, "nowe");
    Click(dialog.BtnPodFolder);
    Click(dialog.BtnCancel);
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_TRUE(QFileInfo(path("eksport/nowe")).isDir());

    Show(path("eksport"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ProcessPendingEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(FolderPicker, DrivesAreTheMountedVolumes) {
    Show(path("eksport"));
    EXPECT_GE(dialog.DriveComboBox->findData("/"), 0);
    EXPECT_EQ(dialog.DriveComboBox->Drive(), DriveOf(path("eksport")));
    dialog.DriveComboBox->setFocus();
    dialog.DriveComboBox->setCurrentIndex(dialog.DriveComboBox->findData("/"));
    emit dialog.DriveComboBox->activated(dialog.DriveComboBox->currentIndex());
    ProcessPendingEvents();
    EXPECT_EQ(dialog.DirListBox->Directory(), "/");
    EXPECT_EQ(dialog.EdtDir->text(), "/");
}

TEST(FolderPickerRun, PickFolderGivesTheChosenFolderOnOkOnly) {
    EnsureOffscreenApplication();
    QTemporaryDir root;
    QString folder = root.path();
    WhenShown<TFrmDirBox>([](TFrmDirBox& d) { QTest::mouseClick(d.BtnOK, Qt::LeftButton); });
    EXPECT_TRUE(PickFolder(nullptr, folder));
    EXPECT_EQ(folder, root.path());

    QString unchanged = root.path();
    WhenShown<TFrmDirBox>([](TFrmDirBox& d) { QTest::mouseClick(d.BtnCancel, Qt::LeftButton); });
    EXPECT_FALSE(PickFolder(nullptr, unchanged));
    EXPECT_EQ(unchanged, root.path());
}

}  // namespace
