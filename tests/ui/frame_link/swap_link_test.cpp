/*
 * Feeds made-up times to the frame gate and the vsync judge, so the pacing rules are checked
 * without a real clock or swap. Both carry state from call to call: the gate measures from the
 * last frame it passed, and the judge gives no verdict until enough swaps are in.
 */
#include "ui/frame_link/swap_link.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quenlo::ui::frame_link {
namespace {

TEST(SwapLink, GatePassesFramesAtTheRate) {
    struct Case {
        const char* name;
        double rate;
        std::vector<double> times;
        std::vector<bool> passed;
    };
    // The gap is three quarters of a frame, 12.5 ms at 60. In the first case 0.0083 drops, 0.0167
    // passes, and 0.025 drops, being only 8.3 ms after 0.0167.
    const std::vector<Case> cases = {
        {"60 on a 120 Hz display alternates",
         60,
         {0, 0.0083, 0.0167, 0.025, 0.0333},
         {true, false, true, false, true}},
        {"13 ms after the last at 60 passes", 60, {1.0, 1.013}, {true, true}},
        {"jitter just under 12.5 ms drops", 60, {1.0, 1.012}, {true, false}},
        {"a clock that went back always passes", 60, {5.0, 4.0, 4.001}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate{c.rate, std::nullopt};
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(gate.pass(c.times[i]), c.passed[i]) << "frame " << i;
        }
    }
}

TEST(SwapLink, FirstFrameAfterAResumePasses) {
    Gate gate{60, std::nullopt};
    EXPECT_TRUE(gate.pass(1.0));
    gate.last.reset();  // what pausing and resuming do
    // Only 1 ms on, so this would drop if the gate still held 1.0.
    EXPECT_TRUE(gate.pass(1.001));
}

TEST(SwapLink, VsyncVerdict) {
    EXPECT_TRUE(held_to_refresh(8, 8 / 60.0, 60));
    EXPECT_TRUE(held_to_refresh(8, 8 / 120.0, 60));  // a faster display still paces
    // 0.25 ms a swap, against the 16.7 ms of a refresh at 60.
    EXPECT_FALSE(held_to_refresh(8, 0.002, 60));     // swaps that do not wait
    EXPECT_FALSE(held_to_refresh(0, 1, 60));
}

TEST(SwapLink, JudgesVsyncByTheTimeInsideTheSwaps) {
    struct Case {
        const char* name;
        std::vector<double> swaps;  // seconds inside each swap, in order
        std::optional<bool> held;
    };
    const auto repeat = [](double seconds, int times) {
        return std::vector<double>(static_cast<std::size_t>(times), seconds);
    };
    // The first window alone gives a verdict of held, which the quick swaps then have to overturn.
    auto held_then_free = repeat(0.016, SwapJudge::FIRST_WINDOW);
    for (double s : repeat(0.001, SwapJudge::LATER_WINDOW)) {
        held_then_free.push_back(s);
    }
    const std::vector<Case> cases = {
        {"swaps that wait a refresh", repeat(0.016, SwapJudge::FIRST_WINDOW), true},
        // Swaps 40 ms apart whose own time is 1-2 ms: slow ticks between
        // swaps made the old spacing test take this for vsync.
        {"quick swaps between slow ticks", repeat(0.0015, SwapJudge::FIRST_WINDOW), false},
        {"too few swaps to say", repeat(0.016, SwapJudge::FIRST_WINDOW - 1), std::nullopt},
        {"a held link whose swaps stop waiting", held_then_free, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapJudge judge;
        for (double s : c.swaps) {
            judge.add(s);
        }
        // Compares optionals, so no verdict yet is not the same as false.
        EXPECT_EQ(judge.held, c.held);
    }
}

}  // namespace
}  // namespace quenlo::ui::frame_link
