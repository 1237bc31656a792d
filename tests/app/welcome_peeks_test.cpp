// The peeks at the welcome window: one try a step, never on the greeting,
// never twice from one side in a row, never over the window, held back by
// typing, brought forward by a nudge, and the same for the same seed.

#include <gtest/gtest.h>

#include "app/welcome/peeks.hpp"
#include "behavior/backstage.hpp"
#include "creature/kind.hpp"

namespace quenlo::app::welcome::peeks {
namespace {

// Computed on first use and kept for the whole run, so the returned reference stays valid.
const creature::footprint::Footprint& jelly() {
    static const auto fp = creature::footprint::Footprint::of(*creature::kind::jelly.shape, 1.0);
    return fp;
}

const Area wide{0.0, 1600.0, 900.0};
const ui::displays::Rect window{600.0, 150.0, 700.0, 600.0};

// The peek of one step once it is due.
Peek at_due(Peeks& peeks, std::string_view step, double now, const Area& area = wide,
            const ui::displays::Rect& rect = window) {
    // Following comes first because it arms the step's due time. With nothing armed, the peek is
    // asked for 100 seconds later instead of dereferencing an empty optional.
    peeks.follow(step, now);
    if (!peeks.due) {
        return peeks.next(area, rect, jelly(), false, now + 100.0);
    }
    return peeks.next(area, rect, jelly(), false, *peeks.due);
}

TEST(WelcomePeeks, NoneOnTheGreetingAndANudgeThereDoesNothing) {
    Peeks peeks(1);
    peeks.follow("hello", 0.0);
    EXPECT_FALSE(peeks.due);
    peeks.nudge(1.0);
    EXPECT_FALSE(peeks.due);
    // Even 50 seconds on, the greeting yields no peek, so the nudge left nothing waiting.
    EXPECT_EQ(peeks.next(wide, window, jelly(), false, 50.0).side, no_side);
}

TEST(WelcomePeeks, OneTryAStepDueTwoAndAHalfToSixSecondsAfterIt) {
    // Many seeds are tried because the delay is drawn at random. Following at 10.0 must give a due
    // time from 12.5 up to, but not including, 16.0.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Peeks peeks(seed);
        peeks.follow("name", 10.0);
        ASSERT_TRUE(peeks.due);
        EXPECT_GE(*peeks.due, 12.5);
        EXPECT_LT(*peeks.due, 16.0);
        const double due = *peeks.due;
        EXPECT_EQ(peeks.next(wide, window, jelly(), false, due - 0.01).side, no_side);
        // Being held back does not use up the try: the next call, at the same moment without the
        // hold, gets its peek.
        EXPECT_EQ(peeks.next(wide, window, jelly(), true, due).side, no_side) << "held back";
        EXPECT_NE(peeks.next(wide, window, jelly(), false, due).side, no_side);
        EXPECT_TRUE(peeks.shown);
        EXPECT_EQ(peeks.next(wide, window, jelly(), false, due + 5.0).side, no_side) << "spent";
        peeks.follow("name", due + 6.0);
        EXPECT_FALSE(peeks.due) << "the same step does not re-arm";
        // A different step arms a new try and clears the shown mark left by the last one.
        peeks.follow("colour", due + 6.0);
        EXPECT_TRUE(peeks.due);
        EXPECT_FALSE(peeks.shown);
    }
}

TEST(WelcomePeeks, TheSameSeedGivesTheSamePeeks) {
    Peeks a(0xC0FFEE);
    Peeks b(0xC0FFEE);
    double now = 0.0;
    for (const char* step : {"name", "colour", "pocket", "tips", "name"}) {
        const Peek pa = at_due(a, step, now);
        const Peek pb = at_due(b, step, now);
        EXPECT_EQ(pa, pb) << step;
        EXPECT_EQ(a.due, b.due);
        now += 10.0;
    }
    // Equal generator states at the end show that the two runs also stand at the same point in
    // their random sequence, beyond giving equal peeks.
    EXPECT_EQ(a.rng.state, b.rng.state);
}

TEST(WelcomePeeks, NeverTwiceFromOneSideAndNeverOverTheWindow) {
    for (std::uint64_t seed = 1; seed < 60; ++seed) {
        Peeks peeks(seed);
        // Starts as no side, so the comparison with the previous peek only begins to matter at the
        // second step.
        std::uint8_t before = no_side;
        double now = 0.0;
        for (const char* step : {"name", "colour", "pocket", "tips"}) {
            const Peek peek = at_due(peeks, step, now);
            ASSERT_NE(peek.side, no_side);
            EXPECT_NE(peek.side, before);
            // The peek carries just a side and a place, so its box is worked out again here from
            // the same ground and footprint before being held against the window.
            const behavior::Ground ground{wide.lowest, wide.highest, wide.top};
            const auto box = behavior::backstage::peek_box(
                static_cast<creature::scene::HideEdge>(peek.side), ground, jelly(), peek.place);
            // Being clear in one direction is enough, with a gap of 16. For this window the box
            // may end at x 584 or earlier, end at y 134 or lower, or start at y 766 or higher,
            // among others.
            const bool clear = box.x + box.w <= window.x - 16 || box.x >= window.right() + 16 ||
                               box.y + box.h <= window.y - 16 ||
                               box.y >= window.y + window.height + 16;
            EXPECT_TRUE(clear) << "side " << int(peek.side) << " at " << peek.place;
            before = peek.side;
            now += 10.0;
        }
    }
}

TEST(WelcomePeeks, NoSideLeftSpendsTheStepsTry) {
    const Area closed{0.0, 1600.0, 900.0, true, true, true, true};
    const ui::displays::Rect everywhere{-500.0, -500.0, 3000.0, 3000.0};
    struct Case {
        Area area;
        ui::displays::Rect rect;
    };
    // Two ways to run out of sides: all four flags set on the area, or a window reaching from -500
    // to 2500 both ways, which covers the whole area.
    for (const Case& c : {Case{closed, window}, Case{wide, everywhere}}) {
        Peeks peeks(5);
        EXPECT_EQ(at_due(peeks, "name", 0.0, c.area, c.rect).side, no_side);
        // The try is marked as shown although no peek appeared; that is what keeps the later nudge
        // from arming it again.
        EXPECT_TRUE(peeks.shown);
        EXPECT_FALSE(peeks.due);
        peeks.nudge(20.0);
        EXPECT_FALSE(peeks.due) << "a spent try is not brought back";
    }
}

TEST(WelcomePeeks, TypingPutsThePeekOffAndANudgeBringsItCloser) {
    Peeks peeks(9);
    peeks.follow("name", 0.0);
    const double due = *peeks.due;
    peeks.typed_at = due - 1.0;
    EXPECT_EQ(peeks.next(wide, window, jelly(), false, due).side, no_side);
    // The new due time is 2.5 seconds after the last key: typing at due - 1.0 gives due + 1.5, and
    // typing at due + 1.0 gives due + 3.5 below. The try itself stays unspent.
    EXPECT_DOUBLE_EQ(*peeks.due, due + 1.5);
    peeks.typed_at = due + 1.0;
    EXPECT_EQ(peeks.next(wide, window, jelly(), false, due + 1.5).side, no_side);
    EXPECT_DOUBLE_EQ(*peeks.due, due + 3.5) << "typing keeps pushing it back";
    EXPECT_FALSE(peeks.shown);

    Peeks nudged(9);
    nudged.follow("colour", 0.0);
    // Set by hand so the result does not hang on the random delay. A nudge at 0.0 pulls 3.0 in to
    // 0.5, half a second away, but leaves 0.2 alone because it is already sooner.
    nudged.due = 3.0;
    nudged.nudge(0.0);
    EXPECT_DOUBLE_EQ(*nudged.due, 0.5);
    nudged.due = 0.2;
    nudged.nudge(0.0);
    EXPECT_DOUBLE_EQ(*nudged.due, 0.2);
}

TEST(WelcomePeeks, ANarrowAreaGivesItsOnePlaceBelowAndAbove) {
    // Lowest and highest are both 300, so the range for a place has no width and 300 is the only
    // answer. The first two flags leave just sides 0 and 3.
    const Area narrow{300.0, 300.0, 900.0, true, true, false, false};
    // Far enough from x 300 that the window rules out neither remaining side.
    const ui::displays::Rect away{1200.0, 600.0, 100.0, 100.0};
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        Peeks peeks(seed);
        const Peek peek = at_due(peeks, "name", 0.0, narrow, away);
        ASSERT_TRUE(peek.side == 0 || peek.side == 3);
        EXPECT_DOUBLE_EQ(peek.place, 300.0);
    }
}

}  // namespace
}  // namespace quenlo::app::welcome::peeks
