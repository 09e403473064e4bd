// platform/foundation/tests/file_dialog_test.cpp
#include "platform/foundation/file_dialog.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogScript, AnswersInOrderAndRecordsEachDialog) {
    TMFileDialogScript script{QString("/tmp/a.txt"), TMFileDialogScript::Cancel};
    TMSaveDialog dialog;
    dialog.Title = "Wpisz nazwę pliku";
    dialog.Filter = "pliki tekstowe (*.TXT)|*.txt";
    dialog.DefaultExt = "txt";
    dialog.Options = ofOverwritePrompt | ofPathMustExist;

    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/tmp/a.txt");
    dialog.FileName.clear();
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "");  // a cancel leaves the name as it was

    const std::vector<TMFileDialogRecord> shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Title, "Wpisz nazwę pliku");
    EXPECT_EQ(shown[0].Filter, "pliki tekstowe (*.TXT)|*.txt");
    EXPECT_EQ(shown[0].DefaultExt, "txt");
    EXPECT_EQ(shown[0].Options, ofOverwritePrompt | ofPathMustExist);
    EXPECT_EQ(shown[0].Answer, QString("/tmp/a.txt"));
    EXPECT_FALSE(shown[1].Answer.has_value());
    EXPECT_EQ(script.Remaining(), 0);
}

TEST(FileDialogScript, TheNewestScriptAnswers) {
    TMFileDialogScript outer{QString("/outer")};
    {
        TMFileDialogScript inner{QString("/inner")};
        TMSaveDialog dialog;
        ASSERT_TRUE(dialog.Execute(nullptr));
        EXPECT_EQ(dialog.FileName, "/inner");
    }
    TMSaveDialog dialog;
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/outer");
}

TEST(FileDialogScriptDeathTest, AnUnscriptedDialogEndsTheProcess) {
    EXPECT_DEATH(
        {
            TMFileDialogScript script;
            TMSaveDialog dialog;
            dialog.Title = "Zapis";
            dialog.Execute(nullptr);
        },
        "Unscripted file dialog");
}

TEST(SaveDialog, WithoutAnApplicationNobodyAnswersAndTheDialogIsCancelled) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        GTEST_SKIP() << "another test of this run made the application";
    TMSaveDialog dialog;
    dialog.FileName = "kept";
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "kept");
}

TEST(SaveDialog, FilterPairsBecomeQtsFilterWithTheRealPatterns) {
    EXPECT_EQ(TMSaveDialog::QtFilter("pliki tekstowe (*.TXT)|*.txt|wszystkie pliki (*.*)|*.*"),
              "pliki tekstowe (*.txt);;wszystkie pliki (*.*)");
    EXPECT_EQ(TMSaveDialog::QtFilter("Arkusze|*.xls;*.xlsx"), "Arkusze (*.xls *.xlsx)");
    EXPECT_EQ(TMSaveDialog::QtFilter(""), "");
}

}  // namespace
