#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "behavior/creature.hpp"
#include "behavior_fixture.hpp"

namespace quenlo::behavior {
namespace {

using creature::reaction::Id;
using creature::scene::State;

using creature::scene::HideEdge;
using test::jelly;
using test::room;
using test::run;

constexpr HideEdge bottom = HideEdge::Bottom;
constexpr HideEdge left = HideEdge::Left;
constexpr HideEdge top = HideEdge::Top;

// A creature already hidden at an edge (phase 1).
Creature hidden_at(HideEdge edge, double along = 0.0) {
    Creature c = jelly();
    hide::Hidden h;
    h.edge = edge;
    h.from = {c.x, 0.0};
    h.along = along;
    h.countdown = 100.0;
    c.doing = h;
    run(c, 1.1);
    EXPECT_EQ(std::get<hide::Hidden>(c.doing).phase, creature::scene::PeekPhase::Hidden);
    return c;
}

double amount(const Creature& c) {
    return std::get<hide::Hidden>(c.doing).amount;
}

TEST(Hiding, PointerDrawsItOut) {
    Creature c = hidden_at(bottom);
    const double u = c.unit();
    EXPECT_NEAR(c.height, -0.86 * u, 1e-9);
    c.set_pointer(Point{c.body_centre(), 1.0 * u});
    run(c, 1.5);
    EXPECT_GT(amount(c), 0.99);
    EXPECT_NEAR(c.height, -0.5 * u, 0.01 * u);
    c.set_pointer(Point{c.body_centre() + 5.0 * u, 1.0 * u});
    run(c, 1.5);
    EXPECT_LT(amount(c), 0.01);
    const auto s = c.scene(0);
    EXPECT_EQ(s.state, State::OutOfView);
    EXPECT_EQ(s.peek_phase, creature::scene::PeekPhase::Hidden);
    EXPECT_EQ(s.peek_flag, creature::scene::PeekFlag::Plain);
    EXPECT_EQ(s.yaw, 0.0f);
}

TEST(Hiding, QuietStopsTimedPeeksOnly) {
    Creature c = hidden_at(bottom);
    c.reactions.push(Id::QuietOn, 0);  // quiet
    std::get<hide::Hidden>(c.doing).countdown = 0.0;
    run(c, 1.0);
    EXPECT_EQ(std::get<hide::Hidden>(c.doing).peeking, 0u);
    EXPECT_EQ(c.scene(0).peek_flag, creature::scene::PeekFlag::Quiet);
    c.set_pointer(Point{c.body_centre(), 0.5 * c.unit()});
    run(c, 1.0);
    EXPECT_GT(amount(c), 0.9);
    // Without the switch the timed peek comes and goes.
    Creature open = hidden_at(bottom);
    std::get<hide::Hidden>(open.doing).countdown = 0.05;
    run(open, 0.1);
    EXPECT_EQ(std::get<hide::Hidden>(open.doing).peeking, 1u);
    EXPECT_GE(std::get<hide::Hidden>(open.doing).countdown, 15.0);
    run(open, 1.6);
    EXPECT_EQ(std::get<hide::Hidden>(open.doing).peeking, 0u);
}

// Hidden "a little, peeking out", every kind peeks within the first 40 s of
// a hiding (the countdown a hiding starts with is 16 to 40 s) and shows a
// part of itself above the floor while it does.
TEST(Hiding, EveryKindPeeksOutWithinTheFirstCountdown) {
    using creature::footprint::Shape;
    const std::pair<const char*, const Shape*> kinds[] = {
        {"jelly", &creature::footprint::jelly},
        {"verazuv", &creature::footprint::verazuv},
        {"vuvev", &creature::footprint::vuvev},
        {"zerov", &creature::footprint::zerov},
        {"zuvur", &creature::footprint::zuvur}};
    for (const auto& [name, shape] : kinds) {
        SCOPED_TRACE(name);
        Creature c = jelly();
        c.set_footprint(creature::footprint::Footprint::of(*shape, 1.0));
        hide::Hidden h;
        h.edge = bottom;
        h.from = {c.x, 0.0};
        h.countdown = 16.0 + 24.0 * 0.999;  // the longest first wait
        c.doing = h;
        double shown = -1e9;  // the most of the body seen above the floor
        for (double t = 0; t < 41.0; t += 0.1) {
            run(c, 0.1);
            shown = std::max(shown, c.height + c.footprint.body_top());
        }
        EXPECT_GT(shown, 0.25 * c.unit()) << "a peek should show a part of the creature";
    }
}

// Gone backstage the quick way (a fade) from a place whose hidden spot is on
// the screen (a window's floor): once faded out it is off stage at once and
// never shows again there.
TEST(Backstage, FadedOutItIsOffStageAtOnce) {
    Creature c = jelly();
    backstage::Backstage b;
    hide::Hidden going;
    going.edge = bottom;
    going.fade = true;
    going.from = {c.x, 0.0};
    b.state = backstage::Hiding{going};
    b.parked_x = 300.0;
    b.entry = backstage::Entry::None;
    c.doing = b;
    double seen_after = 0.0;  // the most it shows once faded out
    for (int step = 1; step <= 20; ++step) {
        c.tick(room(), 0, 0.05);
        if (step * 0.05 > hide::fade_time + 1e-9) {
            seen_after = std::max(seen_after, c.opacity());
        }
    }
    EXPECT_EQ(seen_after, 0.0) << "faded out, it shows again";
    const auto& now = std::get<backstage::Backstage>(c.doing);
    EXPECT_TRUE(std::holds_alternative<backstage::Off>(now.state));
    EXPECT_EQ(c.x, 300.0);
}

TEST(Hiding, SideEdgesKeepTheDropHeight) {
    const double u = 150.0;
    Creature c = hidden_at(left, 0.4 * u);
    EXPECT_DOUBLE_EQ(c.height, 0.4 * u);
    EXPECT_TRUE(c.facing);
    const auto spot = hide::peek_origin(left, room(), c.footprint, 0.0, 0.0, 0.4 * u);
    EXPECT_DOUBLE_EQ(c.x, spot.x);
    EXPECT_DOUBLE_EQ(spot.x,
                     room().left + c.footprint.left_inset - 0.2 * u - c.footprint.body_offset());
}

TEST(Hiding, ComingOutOfTheBottomRisesFirst) {
    Creature c = hidden_at(bottom);
    auto& h = std::get<hide::Hidden>(c.doing);
    h.call_out(c);
    EXPECT_EQ(h.phase, creature::scene::PeekPhase::ComingOut);
    EXPECT_FALSE(h.rose);  // it starts below the floor line
    bool rose = false;
    for (int i = 0; i < 200 && c.is<hide::Hidden>(); ++i) {
        c.tick(room(), 0, 0.02);
        if (c.height > 0.0)
            rose = true;
    }
    EXPECT_TRUE(rose);
    ASSERT_TRUE(c.is<Antic>());
    EXPECT_EQ(std::get<Antic>(c.doing).antic, creature::scene::Antic::Tada);
    EXPECT_EQ(c.height, 0.0);
    EXPECT_EQ(c.antic_timers.last_antic, creature::scene::Antic::Tada);
}

TEST(Hiding, ReducedMotionFades) {
    Creature c = jelly();
    hide::Hidden h;
    h.edge = bottom;
    h.fade = true;
    h.from = {c.x, 0.0};
    h.countdown = 100.0;
    c.doing = h;
    EXPECT_EQ(c.opacity(), 1.0);
    run(c, 0.3);
    EXPECT_NEAR(c.opacity(), 0.0, 1e-6);
    run(c, 0.3);
    EXPECT_NEAR(c.opacity(), 1.0, 1e-6);  // hidden: phase 1
    EXPECT_EQ(std::get<hide::Hidden>(c.doing).phase, creature::scene::PeekPhase::Hidden);
}

TEST(Hiding, PeekBoxes) {
    const Creature c = jelly();
    const auto& f = c.footprint;
    const double u = f.unit;
    const auto box = backstage::peek_box(left, room(), f, 120.0);
    EXPECT_EQ(box, (creature::footprint::Rect{room().left + f.left_inset, 120.0, 0.62 * u,
                                              f.body_top()}));
    const auto under = backstage::peek_box(bottom, room(), f, 2000.0);
    EXPECT_DOUBLE_EQ(under.x, room().right + f.body_offset() - 0.45 * u);
    EXPECT_DOUBLE_EQ(under.w, 0.9 * u);
}

TEST(Backstage, HidesParksPeeksAndComesBack) {
    Creature c = jelly();
    backstage::Backstage b;
    hide::Hidden going;
    going.edge = top;
    going.from = {c.x, 0.0};
    b.state = backstage::Hiding{going};
    b.parked_x = 300.0;
    b.return_x = 420.0;
    b.entrance_mode = entrance::RollIn;
    b.entry = backstage::Entry::WalkIn;
    c.doing = b;
    c.tick(room(), 0, 0.05);
    EXPECT_FLOAT_EQ(c.scene(0).yaw, std::numbers::pi_v<float>);  // backstage at the top edge
    run(c, 1.1);
    auto& now = std::get<backstage::Backstage>(c.doing);
    ASSERT_TRUE(std::holds_alternative<backstage::Off>(now.state));
    EXPECT_EQ(c.x, 300.0);
    EXPECT_EQ(c.opacity(), 0.0);
    EXPECT_EQ(c.scene(0).peek_phase, creature::scene::PeekPhase::Hidden);

    backstage::Peeking peek;
    peek.edge = bottom;
    peek.along = 500.0;
    now.state = peek;
    run(c, 1.2);
    EXPECT_GT(c.scene(0).peek_amount, 0.5);
    EXPECT_EQ(c.opacity(), 1.0);
    run(c, 1.3);
    // The peek is over: an entrance (a roll in) brings it back to 420.
    ASSERT_TRUE(c.is<entrance::Entrance>());
    EXPECT_EQ(std::get<entrance::Entrance>(c.doing).to, 420.0);
    EXPECT_EQ(std::get<entrance::Entrance>(c.doing).mode, entrance::RollIn);
}

// A peek led into an entrance ends soon and brings the creature in at the
// place and in the mode given; a creature not peeking is left as it was.
TEST(Backstage, APeekLedIntoAnEntranceEndsInIt) {
    struct Case {
        bool reduced;
        entrance::Mode mode;
    };
    for (const Case& k : {Case{false, entrance::RollIn}, Case{true, entrance::Hops}}) {
        SCOPED_TRACE(k.reduced);
        Creature c = jelly();
        backstage::Backstage b;
        b.parked_x = 300.0;
        b.entry = backstage::Entry::None;
        EXPECT_FALSE(b.lead_into_entrance(420.0, k.mode, k.reduced));
        EXPECT_EQ(b.entry, backstage::Entry::None);

        backstage::Peeking peek;
        peek.edge = bottom;
        peek.along = 500.0;
        b.state = peek;
        c.doing = b;
        run(c, 0.4);
        ASSERT_TRUE(
            std::get<backstage::Backstage>(c.doing).lead_into_entrance(420.0, k.mode, k.reduced));
        // Well before a whole peek's length (1.9 s and 0.5 s out).
        run(c, 0.7);
        ASSERT_TRUE(c.is<entrance::Entrance>());
        const auto& in = std::get<entrance::Entrance>(c.doing);
        EXPECT_EQ(in.to, 420.0);
        EXPECT_EQ(in.mode, k.mode);
        EXPECT_EQ(in.in_place, k.reduced);
    }
}

TEST(Backstage, PeekAmountSlidesInHoldsAndOut) {
    backstage::Peeking p;
    p.clock = 0.0;
    EXPECT_EQ(backstage::peek_amount(p), 0.0);
    p.clock = 1.2;
    EXPECT_NEAR(backstage::peek_amount(p), 1.0, 1e-9);
    p.clock = 2.4;
    EXPECT_NEAR(backstage::peek_amount(p), 0.0, 1e-9);
    const Creature c = jelly();
    const auto low = backstage::peek_at(bottom, room(), c.footprint, 400.0, 0.0, 1.0);
    const auto high = backstage::peek_at(bottom, room(), c.footprint, 400.0, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(low.height, -(0.4 * c.unit() + c.footprint.body_top()));
    EXPECT_DOUBLE_EQ(high.height, -0.5 * c.unit());
}

}  // namespace
}  // namespace quenlo::behavior
