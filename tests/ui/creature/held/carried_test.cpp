// What a carry request means and where the carried sheets go, without a window.
#include "ui/creature/held/carried.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::held {
namespace {

// Keeps `count` and the number of paths in step. The label and names depend on nothing but the
// count, so two calls with the same count give equal contents, which the test of a repeated carry
// relies on.
module::carry::Carry carrying(std::uint64_t count) {
    module::carry::Carry c;
    c.count = count;
    c.label = "notes";
    for (std::uint64_t i = 0; i < count; ++i) {
        c.paths.push_back("/tmp/note" + std::to_string(i));
    }
    return c;
}

TEST(Carried, ADropThenMoreThingsIsACatchFromTheDropPoint) {
    struct Case {
        const char* name;
        double after_drop;  // seconds from the drop to the carry
        Outcome outcome;
        Fly::State fly;
    };
    const Case cases[] = {
        {"one second on", 1.0, {Outcome::Kind::Caught, 2}, Fly::State::Flying},
        {"four seconds on", 4.0, {}, Fly::State::FadingIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Carried> held;
        Recent recent;
        recent.dropped = std::make_pair(Vec{40, 30}, 10.0);
        // The drop was at 10.0, so the carry comes at 11.0 or 14.0. Only the first is near enough
        // to count as caught and to fly from the drop point; the later one fades in with an empty
        // outcome.
        const Taken taken = take(held, carrying(2), recent, 10.0 + c.after_drop);
        EXPECT_EQ(taken.outcome, c.outcome);
        EXPECT_TRUE(taken.redraw);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->fly.state, c.fly);
        if (c.fly == Fly::State::Flying) {
            EXPECT_EQ(held->fly.source, (Vec{40, 30}));
        }
        // Holds for the late case too: a drop that came to nothing must not be matched with a
        // later carry.
        EXPECT_FALSE(recent.dropped) << "a drop is used once";
    }
}

TEST(Carried, TheSameThingAgainChangesNothing) {
    std::optional<Carried> held;
    Recent recent;
    (void)take(held, carrying(2), recent, 1.0);
    const auto look = held->look;
    // Equal in count, label and paths to the carry before it, and only 0.1 seconds later.
    const Taken again = take(held, carrying(2), recent, 1.1);
    EXPECT_EQ(again.outcome, Outcome{});
    EXPECT_FALSE(again.redraw);
    EXPECT_FALSE(again.retell) << "the accessibility value is not told again";
    EXPECT_EQ(held->look, look);
}

TEST(Carried, FewerThingsSoonAfterAnAcceptedPullWereGiven) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> left;  // none: put away
        double after_pull;
        Outcome::Kind kind;
    };
    // Each case starts from three things. The pull ends at 10.0, so 2 seconds later still counts
    // as given, while 5 seconds later the same loss means nothing.
    const Case cases[] = {
        {"all given", std::nullopt, 2.0, Outcome::Kind::Gave},
        {"one given", 2, 2.0, Outcome::Kind::Gave},
        {"too late", std::nullopt, 5.0, Outcome::Kind::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Carried> held;
        Recent recent;
        (void)take(held, carrying(3), recent, 0.0);
        recent.pull_accepted = true;
        recent.pull_end = 10.0;
        const auto next = c.left ? std::optional(carrying(*c.left)) : std::nullopt;
        EXPECT_EQ(take(held, next, recent, 10.0 + c.after_pull).outcome.kind, c.kind);
        // Cleared in the late case as well, so one pull cannot explain two losses.
        EXPECT_FALSE(recent.pull_accepted) << "a pull is used once";
        EXPECT_EQ(held.has_value(), c.left.has_value());
    }
}

// Frames 1/60 s apart from `from` until the sheets stand on the side the
// creature faces; the time it took.
double crossing_time(Carried& held, bool reduced, bool faces_right, double from) {
    Frame frame;
    frame.body = {150, {120, 40}, 180, 0};
    frame.faces_right = faces_right;
    frame.reduced = reduced;
    frame.area = {0, 0, 180, 250};
    const double target = faces_right ? 1.0 : -1.0;
    double t = from;
    // 600 frames are ten seconds. Running out gives -1, which fails both the check for exactly 0
    // and the check for at least a third of a second.
    for (int i = 0; i < 600; ++i) {
        frame.now = t;
        place(held, frame);
        // The comparison is exact, so place has to end on 1 or -1 itself and not merely close to
        // it. It comes before the time step, so arriving in the first frame returns exactly 0.
        if (held.side == target) {
            return t - from;
        }
        t += 1.0 / 60.0;
    }
    return -1.0;
}

TEST(Carried, SheetsCrossToTheFacedSideAtOnceOnlyWithReducedMotion) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        std::optional<Carried> held;
        Recent recent;
        (void)take(held, carrying(1), recent, 0.0);
        // Checked with full motion too: sheets with no side yet have nothing to cross from.
        EXPECT_EQ(crossing_time(*held, reduced, true, 0.0), 0.0)
            << "the first side is taken at once";
        // The creature turns the next frame.
        const double crossed = crossing_time(*held, reduced, false, 1.0 / 60.0);
        if (reduced) {
            EXPECT_EQ(crossed, 0.0);
        } else {
            // The crossing takes at least a third of a second; the small allowance covers rounding
            // in the repeated sums of 1/60.
            EXPECT_GE(crossed, 1.0 / 3.0 - 1e-9);
        }
    }
}

TEST(Carried, HitBoxLimits) {
    // A tiny scale still gives a box of 20 by 20, so there is something to hit.
    const auto small = hit_box({50, 50}, 0.1, 96, 150);
    EXPECT_DOUBLE_EQ(small.w, 20);
    EXPECT_DOUBLE_EQ(small.h, 20);
    // A large scale stops at 0.4 * 96 = 38.4 wide and 1.25 times that, 48, tall.
    const auto big = hit_box({50, 50}, 5, 96, 150);
    EXPECT_DOUBLE_EQ(big.w, 0.4 * 96);
    EXPECT_DOUBLE_EQ(big.h, 1.25 * 0.4 * 96);
}

}  // namespace
}  // namespace quenlo::ui::held
