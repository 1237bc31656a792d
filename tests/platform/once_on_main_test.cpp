#include "platform/once_on_main.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quenlo::platform::once_on_main {
namespace {

using namespace std::chrono_literals;

// The main thread's loop as a test holds it: calls posted, run when told.
struct Loop {
    std::mutex lock;
    std::vector<std::function<void()>> posted;

    Post post() {
        return [this](std::function<void()> call) {
            std::lock_guard held(lock);
            posted.push_back(std::move(call));
        };
    }
    std::size_t waiting() {
        std::lock_guard held(lock);
        return posted.size();
    }
    void run() {
        std::vector<std::function<void()>> taken;
        {
            std::lock_guard held(lock);
            taken.swap(posted);
        }
        for (auto& call : taken)
            call();
    }
};

TEST(OnceOnMain, OnTheMainThreadItRunsAtOnceAndOnce) {
    Loop loop;
    int runs = 0;
    OnceOnMain once([&] { ++runs; }, loop.post(), 2s);
    once.ask(Asker::Main);
    once.ask(Asker::Main);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(once.ran());
    EXPECT_EQ(loop.waiting(), 0u) << "nothing is posted for the main thread's own ask";
    // A later ask from another thread finds it done and does not wait.
    once.ask(Asker::Other);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop.waiting(), 0u);
}

TEST(OnceOnMain, AnotherThreadHandsItToTheMainLoopAndWaitsForIt) {
    Loop loop;
    std::atomic<int> runs = 0;
    std::thread::id ran_on;
    OnceOnMain once(
        [&] {
            ++runs;
            ran_on = std::this_thread::get_id();
        },
        loop.post(), 60s);
    std::atomic<bool> returned = false;
    std::thread other([&] {
        once.ask(Asker::Other);
        returned = true;
    });
    while (loop.waiting() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(returned) << "the asker waits for the main thread";
    EXPECT_EQ(runs, 0) << "and the call does not run on its thread";
    loop.run();
    other.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(OnceOnMain, AMainThreadThatNeverAnswersCostsTheWaitOnly) {
    Loop loop;
    int runs = 0;
    OnceOnMain once([&] { ++runs; }, loop.post(), 10ms);
    std::thread other([&] { once.ask(Asker::Other); });
    other.join();  // returns though the loop never runs
    EXPECT_FALSE(once.ran());
    EXPECT_EQ(loop.waiting(), 1u);
    // Should the loop come to it after all, it runs once.
    loop.run();
    once.ask(Asker::Main);
    EXPECT_EQ(runs, 1);
}

TEST(OnceOnMain, AMainThreadThatEndsTooRunsItForTheWaitingOne) {
    Loop loop;  // never run: the main thread is not in its loop but exiting
    std::atomic<int> runs = 0;
    OnceOnMain once([&] { ++runs; }, loop.post(), 60s);
    std::atomic<bool> returned = false;
    std::thread other([&] {
        once.ask(Asker::Other);
        returned = true;
    });
    while (loop.waiting() == 0)
        std::this_thread::yield();
    once.ask(Asker::Main);
    other.join();
    EXPECT_TRUE(returned) << "released by the main thread's run, not by the wait";
    EXPECT_EQ(runs, 1);
    // The posted call, should it still come, does nothing more.
    loop.run();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quenlo::platform::once_on_main
