// The turn springs sampled 60 times a second: the springs' constants, the
// trail's late start, a turn forward with its bounce, turns back with their
// fade, the ink's settle-and-fade, and where the cast changes in a turn.

#include "ui/design/flip.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quenlo::ui::design::flip {
namespace {

TEST(Flip, SpringConstantsFollowResponseAndRatio) {
    struct Case {
        double response, ratio, stiffness, damping;
    };
    const Case cases[] = {
        {0.38, 0.6, 273.39624379748915, 19.84163781214606},
        {1.0, 1.0, 39.47841760435743, 12.566370614359172},
        {0.5, 0.5, 157.91367041742973, 12.566370614359172},
    };
    for (const Case& c : cases) {
        const Spring s{c.response, c.ratio, 0, 0, 0};
        EXPECT_NEAR(s.stiffness(), c.stiffness, 1e-9) << c.response;
        EXPECT_NEAR(s.damping(), c.damping, 1e-9) << c.response;
    }
}

TEST(Flip, SpringStepsInQuarterMillisecondsOfSixty) {
    // One step of 1/60 s is four substeps, not one: semi-implicit Euler by hand.
    Spring s{0.38, 0.6, 1, 0, 0};
    double x = 1;
    double v = 0;
    for (int i = 0; i < 4; ++i) {
        v += SUBSTEP * (-s.stiffness() * x - s.damping() * v);
        x += SUBSTEP * v;
    }
    s.step(1.0 / 60);
    EXPECT_NEAR(s.position, x, 1e-12);
    EXPECT_NEAR(s.velocity, v, 1e-12);
    // A span that is not a whole number of substeps ends with a short one.
    Spring a{0.38, 0.6, 1, 0, 0};
    Spring b = a;
    a.step(0.01);
    b.step(2 * SUBSTEP);
    b.step(0.01 - 2 * SUBSTEP);
    EXPECT_NEAR(a.position, b.position, 1e-12);
}

TEST(Flip, TheTrailStartsSeventyMillisecondsLate) {
    Steps s;
    s.turn = {0.44, 0.82, 0, 0, 1};
    s.scale = {0.42, 0.32, 1, 0, 1};
    s.trail = {0.34, 0.4, 0, 0, 1};
    s.trailing = true;
    s.advance(0.05);
    EXPECT_EQ(s.trail.position, 0);
    EXPECT_EQ(s.trail.velocity, 0);
    EXPECT_GT(s.turn.position, 0);
    s.advance(0.05);
    Spring alone{0.34, 0.4, 0, 0, 1};
    alone.step(0.03);
    EXPECT_NEAR(s.trail.position, alone.position, 1e-12);
    EXPECT_NEAR(s.elapsed, 0.1, 1e-12);
    // A trail that does not run never moves; dt 0 moves nothing.
    Steps still = s;
    still.trailing = false;
    still.advance(0.05);
    EXPECT_EQ(still.trail.position, s.trail.position);
    Steps none = s;
    none.advance(0);
    EXPECT_EQ(none.turn.position, s.turn.position);
    EXPECT_EQ(none.elapsed, s.elapsed);
}

TEST(Flip, AForwardTurnBouncesAndRests) {
    const std::vector<Frame> frames = Turn{0, 0.97, true}.frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_LE(frames.size(), MOST_FRAMES + 1);
    EXPECT_EQ(frames.front(), (Frame{0.97, 0.97, 0, 0, 1}));
    EXPECT_EQ(frames.back(), (Frame{1, 1, 1, 1, 1}));
    // The trail holds still for the first 0.07 s (frames 1 to 4), then moves.
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(frames[i].trail, 0) << i;
    }
    EXPECT_GT(frames[5].trail, 0);
    bool overshot = false;
    for (const Frame& f : frames) {
        EXPECT_GE(f.turn, 0);
        EXPECT_EQ(f.fade, 1);
        if (f.scale > 1) {
            overshot = true;
            EXPECT_NEAR(f.squash, 1 - 0.6 * (f.scale - 1), 1e-12);
            EXPECT_LT(f.squash, 1);
        } else {
            EXPECT_EQ(f.squash, f.scale);
        }
    }
    EXPECT_TRUE(overshot);
    // Settled before the end: the frame before the rest is close to it.
    const Frame& near = frames[frames.size() - 2];
    EXPECT_NEAR(near.turn, 1, 0.002);
    EXPECT_NEAR(near.scale, 1, 0.0015);
}

TEST(Flip, TurnsBackFadeOverTheLastOfTheWay) {
    struct Case {
        double amount;
        double span;  // the fade's span: the start, at most 0.4
    };
    for (const Case c : {Case{0.2, 0.2}, Case{1.0, 0.4}}) {
        const std::vector<Frame> frames = Turn{c.amount, 1, false}.frames();
        ASSERT_GE(frames.size(), 3u) << c.amount;
        EXPECT_EQ(frames.front().fade, 1) << c.amount;
        EXPECT_EQ(frames.back(), (Frame{1, 1, 0, 1, 1})) << c.amount;
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const double part = std::min(frames[i].turn / c.span, 1.0);
            EXPECT_NEAR(frames[i].fade, part * part, 1e-12) << c.amount << " " << i;
            EXPECT_EQ(frames[i].trail, 1) << c.amount << " " << i;
            EXPECT_EQ(frames[i].scale, 1) << c.amount << " " << i;
        }
        EXPECT_LT(frames[frames.size() - 2].fade, 0.01) << c.amount;
    }
}

TEST(Flip, TurnsThatDoNotMoveAreTheStartAndTheRest) {
    const std::vector<Frame> back = Turn{0, 1, false}.frames();
    EXPECT_EQ(back, (std::vector<Frame>{{1, 1, 0, 1, 1}, {1, 1, 0, 1, 1}}));
    // A forward turn always moves: its scale starts with a push.
    EXPECT_GT((Turn{1, 1, true}.frames().size()), 2u);
}

TEST(Flip, InkSettlesIntoPlaceWhileItFadesIn) {
    struct Case {
        bool on;
        double from;
    };
    for (const Case c : {Case{true, -8}, Case{false, 5}}) {
        const std::vector<Ink> ink = ink_frames(c.on);
        ASSERT_GT(ink.size(), 10u);
        EXPECT_LE(ink.size(), MOST_FRAMES + 1);
        EXPECT_EQ(ink.front(), (Ink{c.from, 0})) << c.on;
        EXPECT_EQ(ink.back(), (Ink{0, 1})) << c.on;
        // Opacity reaches 1 at 9/60 s: 8/60 s is still short of 0.14 s.
        EXPECT_NEAR(ink[8].opacity, (8.0 / 60) / 0.14, 1e-12) << c.on;
        EXPECT_EQ(ink[9].opacity, 1) << c.on;
        EXPECT_LT(std::abs(ink[ink.size() - 2].offset), 0.05) << c.on;
    }
}

std::vector<Frame> turning(std::initializer_list<double> turns) {
    std::vector<Frame> out;
    for (const double t : turns) {
        out.push_back({1, 1, t, 1, 1});
    }
    return out;
}

TEST(Flip, TheCastChangesWhereTheTurnPassesItsThreshold) {
    struct Case {
        const char* name;
        bool on;
        std::vector<Frame> frames;
        CastSpan span;
    };
    const Case cases[] = {
        {"never past 0.3", true, turning({0, 0.1, 0.25, 0.3}), {1, 1, 1}},
        {"on through the way", true, turning({0, 0.2, 0.4, 0.6, 0.9, 1}), {0.4, 0.8, 0.4}},
        {"off from full", false, turning({0, 0.2, 0.4, 0.6, 0.8, 1}), {0, 0, 0}},
        {"off toward 0", false, turning({1, 0.8, 0.6, 0.1, 0}), {0.5, 0.75, 0.5}},
        {"one frame", true, turning({1}), {0, 0, 0}},
        {"no frames", true, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cast_span(c.on, c.frames), c.span) << c.name;
    }
    // A real turn on: the cast begins after the start and is full before the end.
    const CastSpan real = cast_span(true, Turn{0, 0.97, true}.frames());
    EXPECT_GT(real.begin, 0);
    EXPECT_LT(real.full, 1);
    EXPECT_LE(real.begin, real.full);
}

}  // namespace
}  // namespace quenlo::ui::design::flip
