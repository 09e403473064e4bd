// platform/widgets/tests/application_test.cpp
#include "platform/widgets/application.h"

#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

// A program of its own (a process has one application object): its first event handler throws `raise`, its
// second writes "went on" and ends the program. Each error the backstop shows is written to stderr as
// "shown: <message>"; the exit status is the number shown.
[[noreturn]] void runProgramWhoseSlotThrows(const std::function<void()>& raise) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int shown = 0;
    {
        static int argc = 1;
        static char name[] = "backstop";
        static char* argv[] = {name, nullptr};
        TMApplication application(argc, argv);
        // In place of the error window, which would wait for a person.
        SetErrorShower([&shown](const std::exception& error) {
            ++shown;
            std::fprintf(stderr, "shown: %s\n", error.what());
        });
        QTimer::singleShot(0, &application, raise);
        QTimer::singleShot(0, &application, [] {
            std::fprintf(stderr, "went on\n");
            QCoreApplication::exit(0);
        });
        application.exec();
        SetErrorShower(nullptr);
    }
    std::exit(shown);
}

struct ThrownCase {
    const char* name;
    std::function<void()> raise;
    int shown;
    const char* output;
};

void PrintTo(const ThrownCase& c, std::ostream* os) { *os << c.name; }

class ApplicationBackstop : public testing::TestWithParam<ThrownCase> {};

}  // namespace

TEST_P(ApplicationBackstop, ShowsWhatASlotLetThroughAndTheProgramGoesOn) {
    // The program runs in a fresh process of this test program, where no application object exists yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runProgramWhoseSlotThrows(GetParam().raise), testing::ExitedWithCode(GetParam().shown),
                GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, ApplicationBackstop,
    testing::Values(
        ThrownCase{"system_error", [] { throw EMException(QStringLiteral("Zapis wiersza nie powiódł się"), 2003); },
                   1, "shown: Zapis wiersza nie powiódł się\n.*went on"},
        ThrownCase{"library_error", [] { throw std::runtime_error("bad_alloc of a helper"); }, 1,
                   "shown: bad_alloc of a helper\n.*went on"},
        ThrownCase{"silent_abort", [] { throw EMAbort(); }, 0, "went on"}),
    [](const testing::TestParamInfo<ThrownCase>& info) { return std::string(info.param.name); });
