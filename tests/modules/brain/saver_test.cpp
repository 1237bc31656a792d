// The brain's file writes off the main thread: a newer write of a file
// replaces the one still waiting, a quit waits a bounded time, and a failed
// write is told as the brain's problem.
#include "modules/brain/saver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

#include "base/thread.hpp"
#include "modules/brain/brain_rig.hpp"
#include "modules/brain/fixture.hpp"

namespace quenlo::modules::brain {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using saver::File;
using saver::Saver;

// A write that waits until the test lets it end.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::promise<void> entered_promise;
    std::future<void> entered = entered_promise.get_future();
};

saver::Write held(const std::shared_ptr<Gate>& gate) {
    return [gate]() -> std::expected<void, std::string> {
        gate->entered_promise.set_value();
        gate->opened.wait();
        return {};
    };
}

TEST(BrainSaver, ANewerWriteReplacesTheOneStillWaiting) {
    Saver saver(Saver::Mode::Worker);
    auto gate = std::make_shared<Gate>();
    saver.put(File::History, held(gate));
    gate->entered.wait();  // the first write is under way
    std::vector<int> written;
    std::mutex lock;
    for (int i = 1; i <= 3; ++i) {
        saver.put(File::History, [&, i]() -> std::expected<void, std::string> {
            const std::lock_guard guard(lock);
            written.push_back(i);
            return {};
        });
    }
    saver.put(File::Memory,
              [] { return std::expected<void, std::string>(std::unexpected("full")); });
    EXPECT_FALSE(saver.flush(50ms));  // the first write still holds
    gate->open.set_value();
    ASSERT_TRUE(saver.flush(5s));
    EXPECT_EQ(written, std::vector<int>{3});
    const auto outcomes = saver.drain();
    ASSERT_EQ(outcomes.size(), 3u);
    int failed = 0;
    for (const saver::Outcome& outcome : outcomes) {
        if (!outcome.result) {
            ++failed;
            EXPECT_EQ(outcome.file, File::Memory);
            EXPECT_EQ(outcome.result.error(), "full");
        }
    }
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(saver.drain().empty());
}

TEST(BrainSaver, AnInlineSaverWritesAtOnce) {
    Saver saver;
    bool ran = false;
    saver.put(File::Memory, [&]() -> std::expected<void, std::string> {
        ran = true;
        return {};
    });
    EXPECT_TRUE(ran);
    ASSERT_EQ(saver.drain().size(), 1u);
    EXPECT_TRUE(saver.flush(0ms));
}

TEST(BrainSaver, AStuckWriteIsLeftBehindAtQuit) {
    auto gate = std::make_shared<Gate>();
    const std::size_t before = base::let_go_running();
    {
        Saver saver(Saver::Mode::Worker);
        saver.put(File::Memory, held(gate));
        gate->entered.wait();
    }  // gives up after its quit wait instead of waiting for ever
    EXPECT_EQ(base::let_go_running(), before + 1);
    gate->open.set_value();
    for (int i = 0; i < 500 && base::let_go_running() != before; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(base::let_go_running(), before);
}

TEST(BrainSaver, AConversationThatCannotBeSavedIsToldAndClearedOnceSaved) {
    test::Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true})");
    rig.start();
    // A folder in the file's place: the write cannot be renamed over it.
    const fs::path target = rig.support() / "conversations.json";
    fs::create_directories(target / "inside");
    rig.engines->push(test::Script{{}, "Hi"});
    rig.ask("Hello?");
    ASSERT_TRUE(rig.answered());
    ASSERT_TRUE(rig.host.problem());
    EXPECT_NE(rig.host.problem()->find("The conversations could not be saved"), std::string::npos)
        << *rig.host.problem();

    fs::remove_all(target);
    rig.engines->push(test::Script{{}, "Again"});
    rig.ask("And now?");
    ASSERT_TRUE(rig.answered());
    rig.tick();
    EXPECT_EQ(rig.host.problem(), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(target));
}

}  // namespace
}  // namespace quenlo::modules::brain
