// The desktop power service's worker thread, with made-up services.
#include "modules/keep_awake/power.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quenlo::modules::keep_awake::power {
namespace {

using namespace std::chrono_literals;

// Waits up to 2 s for `count` answers.
std::vector<News> answers(Desktop& desktop, std::size_t count) {
    std::vector<News> out;
    for (int i = 0; i < 400 && out.size() < count; ++i) {
        for (News& n : desktop.news())
            out.push_back(std::move(n));
        if (out.size() < count)
            std::this_thread::sleep_for(5ms);
    }
    return out;
}

TEST(KeepAwakePower, HoldsReleasesAndAsksOnItsOwnThread) {
    std::atomic<int> taken = 0;
    std::atomic<int> given = 0;
    std::atomic<bool> fail_release = true;
    Desktop desktop(Services{
        [&]() -> std::expected<platform::inhibit::Hold, std::string> {
            ++taken;
            return platform::inhibit::Hold{5u, std::nullopt, -1};
        },
        [&](platform::inhibit::Hold&) -> std::expected<void, std::string> {
            ++given;
            if (fail_release)
                return std::unexpected(std::string("busy"));
            return {};
        },
        [] { return true; },
    });
    EXPECT_TRUE(desktop.news().empty());  // nothing asked, no thread
    desktop.hold();
    auto got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<news::Held>(got[0]));
    const std::uint32_t id = std::get<news::Held>(got[0]).id;
    desktop.release(id);
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Unreleased{id, "busy"}}));
    fail_release = false;
    desktop.release(id);   // still held by the worker: tried again
    desktop.release(999);  // never held: nothing to do
    desktop.look_at_battery();
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Battery{true}}));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(given, 2);
}

TEST(KeepAwakePower, ARefusalComesBackAsNews) {
    Desktop desktop(Services{
        []() -> std::expected<platform::inhibit::Hold, std::string> {
            return std::unexpected(std::string("no screen saver"));
        },
        [](platform::inhibit::Hold&) -> std::expected<void, std::string> { return {}; },
        [] { return false; },
    });
    desktop.hold();
    const auto got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Refused{"no screen saver"}}));
}

}  // namespace
}  // namespace quenlo::modules::keep_awake::power
