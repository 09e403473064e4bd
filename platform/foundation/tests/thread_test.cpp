// platform/foundation/tests/thread_test.cpp
#include "platform/foundation/thread.h"

#include "platform/foundation/message_box.h"
#include "platform/foundation/queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Runs the body until it is asked to end, counting its rounds.
void spinUntilAskedToEnd(TMThread& t, std::atomic<int>& rounds) {
    while (!t.GetShouldEnd()) {
        ++rounds;
        std::this_thread::yield();
    }
}

}  // namespace

TEST(Thread, RunsTheBodyUntilAskedToEnd) {
    std::atomic<int> rounds{0};
    std::atomic<TMThread*> seenInside{nullptr};
    TMThread worker([&](TMThread& t) {
        seenInside = TMThread::Current();
        spinUntilAskedToEnd(t, rounds);
    });
    EXPECT_FALSE(worker.GetAlive());

    worker.SetAlive(true);
    EXPECT_TRUE(worker.GetAlive());
    EXPECT_FALSE(worker.GetShouldEnd());
    worker.SetAlive(true);  // running already: nothing happens
    worker.SetAlive(false);
    EXPECT_TRUE(worker.GetShouldEnd());
    ASSERT_TRUE(worker.WaitFor());

    EXPECT_FALSE(worker.GetAlive());
    EXPECT_EQ(seenInside.load(), &worker);
    EXPECT_EQ(TMThread::Current(), nullptr);
    EXPECT_EQ(worker.GetExitError(), nullptr);
    EXPECT_FALSE(worker.ShowExitError());
}

TEST(Thread, DestructorAsksTheWorkerToEndAndWaitsForIt) {
    std::atomic<int> rounds{0};
    auto ended = std::make_shared<std::atomic<bool>>(false);
    {
        TMThread worker([&, ended](TMThread& t) {
            spinUntilAskedToEnd(t, rounds);
            *ended = true;
        });
        worker.SetAlive(true);
    }
    EXPECT_TRUE(ended->load());
}

struct ExitErrorCase {
    const char* name;
    std::function<void()> raise;
    const char* kept;     // message of the kept exit error
    const char* shown;    // text of the error box, "" for none
    friend void PrintTo(const ExitErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ThreadExitError : public testing::TestWithParam<ExitErrorCase> {};

TEST_P(ThreadExitError, IsKeptAndShownByTheOwner) {
    const ExitErrorCase& c = GetParam();
    TMThread worker([&](TMThread&) { c.raise(); });
    worker.SetAlive(true);
    ASSERT_TRUE(worker.WaitFor());

    ASSERT_NE(worker.GetExitError(), nullptr);
    EXPECT_EQ(worker.GetExitError()->Message(), QString::fromUtf8(c.kept));

    TMMessageBoxScript script{IDOK};
    EXPECT_TRUE(worker.ShowExitError());
    const auto texts = script.Texts();
    if (*c.shown == '\0')
        EXPECT_TRUE(texts.empty());
    else
        EXPECT_EQ(texts, std::vector<QString>{QString::fromUtf8(c.shown)});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThreadExitError,
    testing::Values(
        ExitErrorCase{"Library", [] { throw EMException("Nie można zapisać pliku", 12); }, "Nie można zapisać pliku",
                      "Nie można zapisać pliku"},
        ExitErrorCase{"Standard", [] { throw std::runtime_error("bad_alloc-like"); }, "bad_alloc-like",
                      "bad_alloc-like"},
        ExitErrorCase{"Unknown", [] { throw 7; }, "Nieznany błąd w wątku roboczym", "Nieznany błąd w wątku roboczym"},
        ExitErrorCase{"SilentAbort", [] { Abort(); }, "Operation aborted", ""}),
    [](const testing::TestParamInfo<ExitErrorCase>& info) { return std::string(info.param.name); });

TEST(Thread, ExitErrorKeepsItsTypeAndCodeAndCanBeRaisedAgain) {
    class ENoStock : public EMException {
    public:
        using EMException::EMException;
        std::unique_ptr<EMException> Clone() const override { return std::make_unique<ENoStock>(*this); }
        [[noreturn]] void Raise() const override { throw ENoStock(*this); }
    };
    TMThread worker([](TMThread&) { throw ENoStock("Brak towaru", 3); });
    worker.SetAlive(true);
    ASSERT_TRUE(worker.WaitFor());

    EXPECT_EQ(worker.GetExitError()->MacCode(), 3);
    EXPECT_THROW(worker.ShowExitError(true), ENoStock);
}

TEST(Thread, StartingAgainClearsTheLastRunsErrorAndEndRequest) {
    int runs = 0;
    TMThread worker([&](TMThread& t) {
        if (++runs == 1)
            throw EMException("pierwszy przebieg");
    });
    worker.SetAlive(true);
    ASSERT_TRUE(worker.WaitFor());
    ASSERT_NE(worker.GetExitError(), nullptr);
    worker.SetAlive(false);

    worker.SetAlive(true);
    EXPECT_FALSE(worker.GetShouldEnd());
    ASSERT_TRUE(worker.WaitFor());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(worker.GetExitError(), nullptr);
}

TEST(Queue, CarriesMessagesFromWorkerToReaderInOrder) {
    constexpr int count = 2000;
    TMQueue queue;
    TMThread writer([&](TMThread&) {
        for (int i = 0; i < count; ++i)
            queue.Put(0, i % 3, QString::number(i), i);
    });
    writer.SetAlive(true);

    std::vector<int> received;
    TMQueueMessage m;
    while (static_cast<int>(received.size()) < count) {
        ASSERT_TRUE(queue.WaitForAny(m, -1));
        EXPECT_EQ(m.Kind, static_cast<int>(received.size()) % 3);
        EXPECT_EQ(m.Text.toInt(), std::any_cast<int>(m.Data));
        received.push_back(std::any_cast<int>(m.Data));
    }
    ASSERT_TRUE(writer.WaitFor());

    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i)
        expected[i] = i;
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(queue.GetAny(m));  // empty: answers at once
    EXPECT_FALSE(queue.WaitForAny(m, 0));
}

TEST(Queue, DroppedMessagesGoToTheDeleteHandler) {
    std::vector<QString> dropped;
    {
        TMQueue queue;
        queue.OnDeleteData = [&](TMQueueMessage& m) { dropped.push_back(m.Text); };
        queue.Put(0, 1, "a");
        queue.Put(1, 1, "b");
        queue.Put(0, 2, "c");
        queue.Put(1, 2, "d");

        TMQueueMessage m;
        int number = -1;
        ASSERT_TRUE(queue.Get(1, m));
        EXPECT_EQ(m.Text, "b");
        queue.Clear(0);
        EXPECT_EQ(dropped, (std::vector<QString>{"a", "c"}));
        ASSERT_TRUE(queue.GetAny(m, number));
        EXPECT_EQ(m.Text, "d");
        EXPECT_EQ(number, 1);

        queue.Put(2, 0, "e");  // still there when the queue goes
    }
    EXPECT_EQ(dropped, (std::vector<QString>{"a", "c", "e"}));
}
