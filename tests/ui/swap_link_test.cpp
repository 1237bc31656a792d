/*
 * Checks frame pacing with times given by hand, without a window or a real clock: a gate spaces
 * frames by the time since the last one it passed, and a verdict tells from a number of swaps and
 * the seconds they took whether they waited for the display.
 */
#include "ui/frame_link/swap_link.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::frame_link {
namespace {

TEST(SwapLink, GatePassesFramesAtTheRate) {
    struct Case {
        const char* name;
        double rate;
        std::vector<double> times;
        std::vector<bool> passed;
    };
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
            // Dropped frames do not move the reference: 0.0167 passes because it is measured from
            // 0, not from the dropped 0.0083.
            EXPECT_EQ(gate.pass(c.times[i]), c.passed[i]) << "frame " << i;
        }
    }
}

TEST(SwapLink, FirstFrameAfterAResumePasses) {
    Gate gate{60, std::nullopt};
    EXPECT_TRUE(gate.pass(1.0));
    gate.last.reset();  // what pausing and resuming do
    // One millisecond after a passed frame would be dropped if the gate still remembered it.
    EXPECT_TRUE(gate.pass(1.001));
}

TEST(SwapLink, VsyncVerdict) {
    EXPECT_TRUE(held_to_refresh(8, 8 / 60.0, 60));
    EXPECT_TRUE(held_to_refresh(8, 8 / 120.0, 60));  // a faster display still paces
    EXPECT_FALSE(held_to_refresh(8, 0.002, 60));     // swaps that do not wait
    EXPECT_FALSE(held_to_refresh(0, 1, 60));
}

}  // namespace
}  // namespace quenlo::ui::frame_link
