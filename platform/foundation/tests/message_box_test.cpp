// platform/foundation/tests/message_box_test.cpp
#include "platform/foundation/message_box.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/thread.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

#include <ostream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

QApplication& offscreenApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "message_box_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace

TEST(MessageBox, ScriptAnswersBoxesInTurnAndRecordsThem) {
    TMMessageBoxScript script{IDYES, IDCANCEL};
    EXPECT_EQ(TxTools::MsgBox("Usunąć towar?", "Pytanie", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(TxTools::MsgBox("Zapisać zmiany?", "Uwaga", MB_YESNOCANCEL), IDCANCEL);

    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Usunąć towar?");
    EXPECT_EQ(shown[0].Caption, "Pytanie");
    EXPECT_EQ(shown[0].Flags, 36);
    EXPECT_EQ(shown[1].Answer, IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0);
}

TEST(MessageBox, NewestScriptAnswersAndOlderOneResumesAfterIt) {
    TMMessageBoxScript outer{IDOK};
    {
        TMMessageBoxScript inner{IDNO};
        EXPECT_EQ(TxTools::MsgBox("a", "", MB_YESNO), IDNO);
    }
    EXPECT_EQ(TxTools::MsgBox("b", "", MB_OK), IDOK);
    EXPECT_EQ(outer.Texts(), std::vector<QString>{"b"});
}

TEST(MessageBoxDeathTest, UnscriptedBoxInScriptedTestEndsTheProcessLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TMMessageBoxScript script;
            TxTools::MsgBox("Nieoczekiwane pytanie", "Pytanie", MB_YESNO);
        },
        "Unscripted message box.*Nieoczekiwane pytanie");
}

struct SafeAnswerCase {
    int flags;
    int answer;
    friend void PrintTo(const SafeAnswerCase& c, std::ostream* os) { *os << "flags " << c.flags; }
};
class MessageBoxWithoutUserInterfaceDeathTest : public testing::TestWithParam<SafeAnswerCase> {};

TEST_P(MessageBoxWithoutUserInterfaceDeathTest, WritesTextToStderrAndGivesTheSafeAnswer) {
    // Runs in a fresh process, where no test has made an application object.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(TxTools::MsgBox("Brak połączenia", "Kolvan", GetParam().flags)),
                testing::ExitedWithCode(GetParam().answer), "Kolvan: Brak po");
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxWithoutUserInterfaceDeathTest,
                         testing::Values(SafeAnswerCase{MB_OK | MB_ICONEXCLAMATION, IDOK},
                                         SafeAnswerCase{MB_OKCANCEL, IDCANCEL},
                                         SafeAnswerCase{MB_ABORTRETRYIGNORE, IDABORT},
                                         SafeAnswerCase{MB_YESNOCANCEL, IDCANCEL},
                                         SafeAnswerCase{MB_YESNO | MB_ICONQUESTION, IDNO},
                                         SafeAnswerCase{MB_RETRYCANCEL, IDCANCEL}),
                         [](const testing::TestParamInfo<SafeAnswerCase>& info) {
                             return "Flags" + std::to_string(info.param.flags);
                         });

TEST(MessageBox, HookAnswersBoxesOfItsOwnThreadOnly) {
    TMMessageBoxScript script{IDOK};
    QString seenByHook;
    int workerAnswer = 0;
    std::thread worker([&] {
        TMMsgBoxSynchronization sync([&](const QString& text, const QString& caption, int flags) {
            seenByHook = caption + "|" + text + "|" + QString::number(flags);
            return IDRETRY;
        });
        workerAnswer = TxTools::MsgBox("Ponowić?", "Drukarka", MB_RETRYCANCEL);
    });
    worker.join();

    EXPECT_EQ(workerAnswer, IDRETRY);
    EXPECT_EQ(seenByHook, "Drukarka|Ponowić?|5");
    EXPECT_EQ(TxTools::MsgBox("Gotowe", "", MB_OK), IDOK);  // this thread has no hook: the script answers
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Gotowe"});
}

TEST(MessageBox, HookThatShowsTheBoxItselfIsNotCalledAgain) {
    TMMessageBoxScript script{IDYES};
    int hookCalls = 0;
    TMMsgBoxSynchronization sync([&](const QString& text, const QString& caption, int flags) {
        ++hookCalls;
        return TxTools::MsgBox(text, caption, flags);
    });
    EXPECT_EQ(TxTools::MsgBox("Kontynuować?", "", MB_YESNO), IDYES);
    EXPECT_EQ(hookCalls, 1);
}

TEST(MessageBox, WorkerQuestionIsAnsweredByTheUserInterfaceThread) {
    QApplication& app = offscreenApp();
    TMMessageBoxScript script{IDNO};
    QEventLoop loop;
    int answer = 0;
    TMThread worker([&](TMThread&) {
        {
            TMMsgBoxSynchronization sync(&TxTools::MsgBoxOnUiThread);
            answer = TxTools::MsgBox("Przerwać eksport?", "Eksport", MB_YESNO | MB_ICONQUESTION);
        }
        QMetaObject::invokeMethod(&app, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    worker.SetAlive(true);
    loop.exec();  // serves the worker's box, then ends when the worker says so
    ASSERT_TRUE(worker.WaitFor());

    EXPECT_EQ(worker.GetExitError(), nullptr);
    EXPECT_EQ(answer, IDNO);
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Przerwać eksport?");
    EXPECT_TRUE(shown[0].OnUiThread);
}

TEST(MessageBox, WorkerAskedToEndStopsWaitingForItsBoxQuietly) {
    offscreenApp();
    TMMessageBoxScript script;  // no answers: a box that still reached the screen would end the test
    TMThread worker([](TMThread&) { TxTools::MsgBoxOnUiThread("Czekam", "", MB_OK); });
    worker.SetAlive(true);
    worker.SetAlive(false);  // the user-interface thread is busy and never serves the request
    ASSERT_TRUE(worker.WaitFor());

    ASSERT_NE(worker.GetExitError(), nullptr);
    EXPECT_NE(dynamic_cast<const EMAbort*>(worker.GetExitError()), nullptr);
    QCoreApplication::processEvents();  // the abandoned request is dropped, not shown
    EXPECT_TRUE(script.Shown().empty());
}

struct ShownBoxCase {
    int flags;
    QMessageBox::StandardButton press;
    QMessageBox::StandardButton expectedDefault;
    QMessageBox::Icon expectedIcon;
    int answer;
    friend void PrintTo(const ShownBoxCase& c, std::ostream* os) { *os << "flags " << c.flags; }
};
class MessageBoxShown : public testing::TestWithParam<ShownBoxCase> {};

TEST_P(MessageBoxShown, OffersTheStyleButtonsAndGivesTheIdOfThePressedOne) {
    offscreenApp();
    const ShownBoxCase& c = GetParam();
    QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QString shownText;
    std::function<void()> pressWhenShown = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(0, pressWhenShown);
            return;
        }
        shownDefault = box->standardButton(box->defaultButton());
        shownIcon = box->icon();
        shownText = box->windowTitle() + "|" + box->text();
        box->button(c.press)->click();
    };
    QTimer::singleShot(0, pressWhenShown);

    EXPECT_EQ(TxTools::MsgBox("Usunąć?", "Pytanie", c.flags), c.answer);
    EXPECT_EQ(shownDefault, c.expectedDefault);
    EXPECT_EQ(shownIcon, c.expectedIcon);
    EXPECT_EQ(shownText, "Pytanie|Usunąć?");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxShown,
    testing::Values(ShownBoxCase{MB_OK, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon, IDOK},
                    ShownBoxCase{MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, QMessageBox::Yes,
                                 QMessageBox::Question, IDYES},
                    ShownBoxCase{MB_YESNO | MB_DEFBUTTON2, QMessageBox::No, QMessageBox::No, QMessageBox::NoIcon, IDNO},
                    ShownBoxCase{MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3, QMessageBox::Cancel,
                                 QMessageBox::Cancel, QMessageBox::Warning, IDCANCEL},
                    ShownBoxCase{MB_OKCANCEL | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical,
                                 IDOK},
                    ShownBoxCase{MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, QMessageBox::Ignore, QMessageBox::Abort,
                                 QMessageBox::Information, IDIGNORE}),
    [](const testing::TestParamInfo<ShownBoxCase>& info) { return "Flags" + std::to_string(info.param.flags); });

TEST(MessageBox, ShowExceptionNowShowsErrorsButNotTheSilentAbort) {
    TMMessageBoxScript script{IDOK, IDOK, IDOK, IDOK};
    const EMException error("Brak towaru o kodzie 12", 7);
    const std::runtime_error standard("disk full");
    const EMAbort abort;
    EMException::ShowExceptionNow(&error);
    EMException::ShowExceptionNow(&standard);
    EMException::ShowExceptionNow(&abort);
    try {
        throw EMException("Błąd w trakcie obsługi");
    } catch (...) {
        EMException::ShowExceptionNow();  // the exception being handled
    }
    try {
        throw EMAbort();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
    try {
        throw 42;
    } catch (...) {
        EMException::ShowExceptionNow();
    }
    EMException::ShowExceptionNow();  // nothing is being handled: nothing to show

    EXPECT_EQ(script.Texts(),
              (std::vector<QString>{"Brak towaru o kodzie 12", "disk full", "Błąd w trakcie obsługi", "Nieznany błąd"}));
    for (const TMMessageBoxRecord& r : script.Shown()) {
        EXPECT_EQ(r.Caption, "Błąd");
        EXPECT_EQ(r.Flags, MB_OK | MB_ICONERROR);
    }
}
