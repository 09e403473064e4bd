// library/base/tests/memo_dialog_test.cpp
#include "library/base/dialogs/memo_dialog.h"

#include "library/base/tests/modal_dialog_driver.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/file_dialog.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kText = QStringLiteral("Nazwa: Hurtownia Żak\nNIP: 123-456-78-90");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MemoDialog : public testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApplication(); }
    static bool show(bool confirm, bool save, const QString& okText = "Aktualizuj dane na formularzu") {
        return TFmORXMemo::Pokaz(kText, "Różnice danych", confirm, save, false, okText, false);
    }
    TemporaryConfigFolders config;
    QTemporaryDir folder;
};

TEST_F(MemoDialog, WithoutConfirmingOnlyEscLeavesAndTheAnswerIsNo) {
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        EXPECT_EQ(d.windowTitle(), "Różnice danych");
        EXPECT_EQ(d.Memo->toPlainText(), kText);
        EXPECT_TRUE(d.Memo->isReadOnly());
        TMStatusButton* ok = d.StatBar->ButtonByName("OK");
        EXPECT_FALSE(ok->GetVisible());
        EXPECT_FALSE(ok->GetEnabled());
        EXPECT_EQ(ok->GetText(), "Aktualizuj dane na formularzu");  // set, though nobody sees it
        EXPECT_EQ(d.StatBar->ButtonByName("Wyjscie")->GetText(), "Wyjście");
        EXPECT_TRUE(d.StatBar->ButtonByName("Zapisz")->GetVisible());
        SaveDocumentationPicture(d, "memo_dialog.png");
        PressKey(&d, Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(show(false, true));
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Formularze\\Memo"));
}

struct ConfirmCase {
    const char* name;
    std::function<void(TFmORXMemo&)> leave;
    bool result;
};
class MemoConfirm : public MemoDialog, public testing::WithParamInterface<ConfirmCase> {};
TEST_P(MemoConfirm, F2ConfirmsAndEscReadingAnulujOrTheCloseBoxDoNot) {
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        EXPECT_TRUE(d.StatBar->ButtonByName("OK")->GetVisible());
        EXPECT_EQ(d.StatBar->ButtonByName("OK")->GetText(), "Aktualizuj dane na formularzu");
        EXPECT_EQ(d.StatBar->ButtonByName("Wyjscie")->GetText(), "Anuluj");
        EXPECT_FALSE(d.StatBar->ButtonByName("Zapisz")->GetVisible());
        GetParam().leave(d);
    });
    EXPECT_EQ(show(true, false), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(
    Ways, MemoConfirm,
    testing::Values(ConfirmCase{"F2", [](TFmORXMemo& d) { PressKey(&d, Qt::Key_F2); }, true},
                    ConfirmCase{"Esc", [](TFmORXMemo& d) { PressKey(&d, Qt::Key_Escape); }, false},
                    ConfirmCase{"CloseBox", [](TFmORXMemo& d) { d.close(); }, false}),
    [](const testing::TestParamInfo<ConfirmCase>& p) { return std::string(p.param.name); });

TEST_F(MemoDialog, WithoutSavingF3DoesNothing) {
    TMFileDialogScript files{QString("/nowhere.txt")};
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        PressKey(&d, Qt::Key_F3);
        EXPECT_TRUE(d.isVisible());
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(show(false, false));
    EXPECT_EQ(files.Remaining(), 1);
}

TEST_F(MemoDialog, EachSaveAppendsTheTextInCodePage1250WithCrLf) {
    const QString path = folder.filePath("opis.txt");
    TMFileDialogScript files{path, TMFileDialogScript::Cancel, path};
    QWidget* dialog = nullptr;
    WhenShown<TFmORXMemo>([&dialog](TFmORXMemo& d) {
        dialog = &d;
        PressKey(&d, Qt::Key_F3);
        PressKey(&d, Qt::Key_F3);  // cancelled: nothing written
        PressKey(&d, Qt::Key_F3);
        EXPECT_TRUE(d.isVisible());
        PressKey(&d, Qt::Key_Escape);
    });
    show(false, true);
    const QByteArray once = ToCp1250("Nazwa: Hurtownia Żak\r\nNIP: 123-456-78-90\r\n");
    EXPECT_EQ(readAll(path), once + once);
    EXPECT_EQ(once.count('\xAF'), 1);  // Ż is one byte of code page 1250

    const std::vector<TMFileDialogRecord> shown = files.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Title, "Wpisz nazwę pliku");
    EXPECT_EQ(shown[0].Filter, "pliki tekstowe (*.TXT)|*.txt|wszystkie pliki (*.*)|*.*");
    EXPECT_EQ(shown[0].DefaultExt, "txt");
    EXPECT_EQ(shown[0].FileName, "");
    EXPECT_EQ(shown[0].Parent, dialog);
}

TEST_F(MemoDialog, ASaveThatCannotWriteShowsTheErrorAndTheDialogStays) {
    // A folder that is a file: no user, root included, can write under it.
    QFile plain(folder.filePath("plik"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TMFileDialogScript files{folder.filePath("plik/opis.txt")};
    TMMessageBoxScript boxes{IDOK};
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        PressKey(&d, Qt::Key_F3);
        EXPECT_TRUE(d.isVisible());
        PressKey(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(show(false, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Text.contains("plik/opis.txt")) << boxes.Shown()[0].Text.toStdString();
}

TEST_F(MemoDialog, FixedFontAndVerticalScrollingOnlyWrapTheLines) {
    WhenShown<TFmORXMemo>([](TFmORXMemo& d) {
        EXPECT_EQ(d.Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(d.Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_TRUE(QFontInfo(d.Memo->font()).fixedPitch() || d.Memo->font().fixedPitch());
        PressKey(&d, Qt::Key_Escape);
    });
    TFmORXMemo::Pokaz("Grupy GTU", "GTU", false, true, true, "", true);
}

}  // namespace
