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
    // 400 turns of 5 ms make the 2 s. On a time-out the result is short instead of an error, so
    // callers must assert its size before they index it.
    for (int i = 0; i < 400 && out.size() < count; ++i) {
        // Everything waiting is taken, even beyond `count`, so an exact size check also catches an
        // answer too many.
        for (News& n : desktop.news())
            out.push_back(std::move(n));
        if (out.size() < count)
            std::this_thread::sleep_for(5ms);
    }
    return out;
}

TEST(KeepAwakePower, HoldsReleasesAndAsksOnItsOwnThread) {
    // Atomic because the lambdas below run on the worker's thread while the test reads and sets
    // these from its own.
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
    // The id is read from the answer, since the release must name the very hold the service
    // reported.
    const std::uint32_t id = std::get<news::Held>(got[0]).id;
    desktop.release(id);
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Unreleased{id, "busy"}}));
    // Changed only after the first release was answered, so that one is sure to have met the
    // failure.
    fail_release = false;
    desktop.release(id);   // still held by the worker: tried again
    desktop.release(999);  // never held: nothing to do
    // A release that works sends no news, so the battery question marks the end of the queue. Its
    // answer being the only one shows that neither release above reported anything.
    desktop.look_at_battery();
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Battery{true}}));
    EXPECT_EQ(taken, 1);
    // The failed try and its repeat make 2. The release of 999 did not reach the service.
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

TEST(KeepAwakePower, TheDisplayIsHeldAgainWhenItsServiceComesBack) {
    // The lambdas write to these by reference, so they are declared before `desktop`, which is
    // destroyed first.
    std::function<void()> changed;
    std::atomic<int> renewals = 0;
    Services services{
        []() -> std::expected<platform::inhibit::Hold, std::string> {
            platform::inhibit::Hold hold;
            hold.screensaver = 5u;
            return hold;  // no logind: the system half is missing
        },
        [](platform::inhibit::Hold&) -> std::expected<void, std::string> { return {}; },
        [] { return false; },
        [&](platform::inhibit::Hold& hold) -> std::expected<bool, std::string> {
            // Gone at the first change, back at the second, unchanged after.
            const int n = ++renewals;
            if (n == 1) {
                hold.screensaver.reset();
                return std::unexpected(std::string("the screen saver left"));
            }
            hold.screensaver = 6u;
            // True tells that the display was taken anew, false that nothing changed. Call 1 fails
            // above, call 2 gives true and call 3 gives false.
            return n == 2;
        },
        [&](std::function<void()> told) -> std::shared_ptr<void> {
            changed = std::move(told);
            // Any non-null pointer will do as the subscription here; the test keeps the callback
            // itself in `changed`.
            return std::make_shared<int>(0);
        },
    };
    Desktop desktop(std::move(services));
    desktop.hold();
    auto got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    const auto held = std::get<news::Held>(got[0]);
    EXPECT_TRUE(held.display);
    EXPECT_FALSE(held.system);
    // The callback has to be registered by the time the hold is reported. Calling an empty
    // std::function would throw.
    ASSERT_TRUE(changed);
    // The notice carries no details, so the outcome comes from the renewal lambda: here the lost
    // display, under the id of the same hold.
    changed();
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Display{held.id, false, "the screen saver left"}}));
    changed();
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Display{held.id, true, {}}}));
    // A change that leaves the hold standing tells nothing.
    changed();
    // Silence can't be waited for directly, so a battery question follows the third change. Had
    // that change been told, its news would show up in place of this single answer or beside it.
    desktop.look_at_battery();
    got = answers(desktop, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (News{news::Battery{false}}));
    EXPECT_EQ(renewals, 3);
}

}  // namespace
}  // namespace quenlo::modules::keep_awake::power
