// The games module over the X server's real active window, which the test's
// window manager names: a game in front hides the creature, and no window
// in front at all (the game quit to an empty desktop) is no game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "modules/games/games.hpp"
#include "modules/games/screen.hpp"
#include "modules/module_bench.hpp"
#include "test_support/fake_window_manager.hpp"

namespace quenlo::modules::games {
namespace {

using namespace std::chrono_literals;

struct GamesOnX {
    explicit GamesOnX(const std::string& marked)
        : bench(json::Value{{"games", {{"on", true}, {"marked", json::Value::array({marked})}}}}
                    .dump(),
                screen::source(desktop), film::Check{}, [this] { return secs; }) {
        bench.start();
    }

    // Polls as the core does, one module second per turn, until `done`
    // holds or 20 s have passed; gives whether it held.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            ++secs;
            now += 2s;
            bench.module->poll(*bench.host, now);
            if (done())
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::shared_ptr<screen::Desktop> desktop = std::make_shared<screen::Desktop>();
    std::uint64_t secs = 1'000;
    module::Instant now{};
    testing::ModuleBench<Games> bench;
};

TEST(GamesOnX, NoWindowInFrontAfterAGameQuitIsNoGame) {
    test_support::FakeManager wm;
    ASSERT_TRUE(wm.usable());
    wm.activate(wm.window("puzzle", "Puzzle"));
    const auto front = front::read();  // as the module's thread reads it
    ASSERT_TRUE(front);

    GamesOnX games(front->id);  // the user marked it as a game
    ASSERT_TRUE(games.until([&] { return games.bench.module->game().value; }));
    ASSERT_FALSE(games.bench.host->stances.empty());
    EXPECT_TRUE(games.bench.host->stances.back().has_value());

    // The game's last window closes: the manager names no window.
    wm.activate_none();
    ASSERT_TRUE(games.until([&] { return !games.bench.module->game().value; }))
        << "the creature stays hidden with no window in front";
    EXPECT_EQ(games.bench.host->stances.back(), std::nullopt);
}

}  // namespace
}  // namespace quenlo::modules::games
