// platform/widgets/tests/error_window_test.cpp
#include "platform/widgets/error_window.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/tests/widget_test_support.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

class ErrorWindow : public WidgetTest {};

}  // namespace

TEST_F(ErrorWindow, ShowsTitleMessageCodeAndTheErrorsThatCausedIt) {
    auto query = std::make_shared<EMException>("relacja \"towar\" nie istnieje", 1000);
    const EMException error("Nie można wczytać towaru", 2001, query);
    TMErrorWindow window(error);

    EXPECT_EQ(window.GetTitle(), "Błąd");
    EXPECT_EQ(window.GetMessage(), "Nie można wczytać towaru");
    EXPECT_EQ(window.GetCodeText(), "Kod: 2001");
    EXPECT_EQ(window.GetDetails(), "Błąd: relacja \"towar\" nie istnieje (kod 1000)");

    ShowActive(window);
    auto* details = window.findChild<QWidget*>("Details");
    auto* button = window.findChild<QPushButton*>("DetailsButton");
    ASSERT_NE(details, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(details->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(details->isVisible());
    QTest::mouseClick(window.findChild<QPushButton*>("OK"), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ErrorWindow, AnErrorOfTheRuntimeShowsItsTextAlone) {
    const std::runtime_error error("brak pamięci");
    TMErrorWindow window(error);
    ShowActive(window);
    EXPECT_EQ(window.GetTitle(), "Błąd");
    EXPECT_EQ(window.GetMessage(), "brak pamięci");
    EXPECT_FALSE(window.findChild<QWidget*>("Code")->isVisible());
    EXPECT_FALSE(window.findChild<QWidget*>("DetailsButton")->isVisible());
}

TEST_F(ErrorWindow, ShowsModallyUntilOKAndTheSilentAbortNotAtAll) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TMErrorWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seen = window->GetMessage() == "Zapis odrzucony";
        QTest::mouseClick(window->findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    TMErrorWindow::ShowException(EMException("Zapis odrzucony"));
    EXPECT_TRUE(seen);

    TMErrorWindow::ShowException(EMAbort());  // returns at once: nothing waits for an answer
}

TEST_F(ErrorWindow, GuardedWorkShowsItsErrorAndGoesOn) {
    TMMessageBoxScript script{IDOK};
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw EMException("Brak uprawnień"); }));
    EXPECT_FALSE(RunGuarded([] { Abort(); }));
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Brak uprawnień"});
}

TEST_F(ErrorWindow, ErrorShownLaterWaitsForTheCurrentEventToEnd) {
    TMMessageBoxScript script{IDOK};
    try {
        throw EMException("Błąd rysowania");
    } catch (...) {
        ShowExceptionLater(std::current_exception());
    }
    EXPECT_TRUE(script.Texts().empty());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !script.Texts().empty(); }));
    EXPECT_EQ(script.Texts(), std::vector<QString>{"Błąd rysowania"});
}

TEST_F(ErrorWindow, InstalledWindowShowsErrorsOfTheUserInterfaceThreadWithTheirIcon) {
    InstallErrorWindow();
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TMErrorWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        caption = window->GetTitle();
        QTest::mouseClick(window->findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    try {
        throw EMException("Zapis odrzucony", 2001);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
    EXPECT_EQ(caption, "Błąd");

    {  // a test script still sees every error as a box it answers
        TMMessageBoxScript script{IDOK};
        EMException::ShowExceptionNow(&static_cast<const std::exception&>(EMException("Brak uprawnień")));
        EXPECT_EQ(script.Texts(), std::vector<QString>{"Brak uprawnień"});
    }
    SetErrorShower({});
}
