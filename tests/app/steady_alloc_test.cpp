// A steady tick of the app core allocates nothing: each tick is counted on
// its own, and only a tick that reads the screen list again (once a second),
// asks for a frame link again (after a back-off of 5 s, then 10 s...) or,
// without a session bus, tries the music listener again (after 1 s, 2 s...
// up to a minute) may allocate.

#include <gtest/gtest.h>

#include "allocations.hpp"
#include "app/state.hpp"
#include "app/steady/steady_core.hpp"

namespace quenlo::app::testing {
namespace {

TEST(SteadyTick, AStandingTickAllocatesNothing) {
    SteadyCore steady;
    steady.stand();
    // Past the brisk second and a half after the last move, when the rate
    // halves and the timer is made anew.
    for (int i = 0; i < 200; ++i)
        steady.step();
    int rereads = 0;
    const int asked = steady.links_asked;
    const int tried = *steady.listener_tries;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        const auto& screens = core::records(*steady.core).frames.screens;
        const auto read_at = screens ? screens->first : ticker::Instant{};
        const int asks = steady.links_asked;
        const int tries = *steady.listener_tries;
        // The tick's own thread: the modules' samplers allocate on theirs.
        const std::size_t before = bench::allocations_on_this_thread();
        steady.step();
        const std::size_t made = bench::allocations_on_this_thread() - before;
        const bool reread = screens && screens->first != read_at;
        rereads += reread ? 1 : 0;
        if (!reread && steady.links_asked == asks && *steady.listener_tries == tries) {
            EXPECT_EQ(made, 0u);
        }
    }
    EXPECT_LE(rereads, 10) << "the screen list is read once a second";
    EXPECT_LE(steady.links_asked - asked, 2) << "a screen without links is asked rarely";
    EXPECT_LE(*steady.listener_tries - tried, 2) << "a missing bus is tried rarely";
}

}  // namespace
}  // namespace quenlo::app::testing
