/*
 * Drives a creature through its ways of getting about: entrances, rolls, strolls, throws, pounces,
 * hunts, carries and hangs. A typical test puts an activity into `c.doing`, ticks the creature in
 * the room from the fixture, and then checks which activity `doing` holds and where the creature
 * ended up. The activity is a variant that a tick may replace, so references taken from it last
 * only as long as that activity does. Distances and speeds are mostly written in body units and
 * multiplied by `c.unit()` to get positions and velocities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "behavior/creature.hpp"
#include "behavior_fixture.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior {
namespace {

using creature::scene::State;

using test::jelly;
using test::room;
using test::run;

// The x at `units` from where an entrance from the left starts.
double units_from_left(const Creature& c, double units) {
    // Repeats the starting x of an entrance from the left, so that adding `units` body lengths
    // gives a target at exactly that distance. If the start changes in the entrance code, this sum
    // must change with it, or the distances in the tables below no longer hold.
    const auto& f = c.footprint;
    return room().left + f.left_inset - 0.62 * f.unit - f.body_offset() + units * f.unit;
}

// The duration depends on the distance in a different way for each mode, so the table pairs a
// distance with the sum it should give. Hops start at 0.62 s and shrink to 0.8 of the one before,
// with 0.09 s between them: four hops make 1.83 s plus three pauses, 2.10 s in all.
TEST(Movement, EntranceDurations) {
    const Creature c = jelly();
    struct Case {
        const char* name;
        entrance::Mode mode;
        double units;
        double duration;
        std::uint8_t hops;
    };
    // The short and long rows pin the limits: 1 unit still takes three hops and 30 units no more
    // than six, while a glide of 1 unit is held at 2.4 s and one of 6 units at 3.2 s. A jump
    // covers the last 1.25 units, so from 5.05 units 3.8 are walked, and from 1 unit none.
    const std::vector<Case> cases = {
        {"four hops over 6 units", entrance::Hops, 6.0, 0.62 + 0.496 + 0.3968 + 0.31744 + 3 * 0.09,
         4},
        {"at least three hops", entrance::Hops, 1.0, 0.62 + 0.496 + 0.3968 + 2 * 0.09, 3},
        {"at most six hops", entrance::Hops, 30.0,
         0.62 + 0.496 + 0.3968 + 0.31744 + 0.253952 + 0.2031616 + 5 * 0.09, 6},
        {"roll in", entrance::RollIn, 4.2, 4.2 / 2.1 + 0.175, 0},
        {"walk and jump", entrance::WalkJump, 5.05, 3.8 / 1.9 + 1.01, 0},
        {"walk and jump, near", entrance::WalkJump, 1.0, 1.01, 0},
        {"glide, short", entrance::Glide, 1.0, 2.4, 0},
        {"glide", entrance::Glide, 2.8, 2.8, 0},
        {"glide, long", entrance::Glide, 6.0, 3.2, 0},
        {"rise", entrance::Rise, 3.0, 2.0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto e = entrance::Entrance::make(c, k.mode, false, units_from_left(c, k.units));
        EXPECT_NEAR(e.duration, k.duration, 1e-9);
        EXPECT_EQ(e.hops, k.hops);
    }
}

// Rise is left out of the loop because it begins under the floor, which would break the rule that
// the height is never negative. It gets its own checks at the end.
TEST(Movement, EntrancePaths) {
    const Creature c = jelly();
    const double u = c.unit();
    for (const entrance::Mode mode :
         {entrance::Hops, entrance::RollIn, entrance::WalkJump, entrance::Glide}) {
        SCOPED_TRACE(int(mode));
        const auto e = entrance::Entrance::make(c, mode, false, units_from_left(c, 5.0));
        EXPECT_NEAR(e.at(c, 0.0).x, e.from, 1e-9);
        EXPECT_NEAR(e.at(c, e.duration).x, e.to, 1e-6);
        EXPECT_NEAR(e.at(c, e.duration).height, 0.0, 1e-6);
        // Samples the path every 0.01 s, since a dip below the floor between the two ends would
        // not show in the checks of start and finish.
        for (double t = 0.0; t <= e.duration; t += 0.01)
            EXPECT_GE(e.at(c, t).height, 0.0);
    }
    // Hops rise between the pauses.
    const auto hops = entrance::Entrance::make(c, entrance::Hops, false, units_from_left(c, 6.0));
    // 0.31 s is the middle of the first 0.62 s hop, so the height is what a fall of 0.31 s under
    // full gravity covers. The next check falls halfway through the 0.09 s pause, where the
    // creature must stand on the floor.
    EXPECT_NEAR(hops.at(c, 0.31).height, creature::gravity / 2 * u * 0.31 * 0.31, 1e-6);
    EXPECT_EQ(hops.at(c, 0.62 + 0.045).height, 0.0);
    // Walk, crouch, jump.
    const auto jump =
        entrance::Entrance::make(c, entrance::WalkJump, false, units_from_left(c, 5.05));
    // The jump part takes a fixed 1.01 s, so what is left is the walk: 3.01 - 1.01 = 2 s here. The
    // crouch is shown as Hunt, and by 0.6 s after the walk the creature is in the air.
    const double a = jump.duration - 1.01;
    EXPECT_EQ(jump.at(c, a / 2).state, State::Walk);
    EXPECT_EQ(jump.at(c, a + 0.2).state, State::Hunt);
    EXPECT_EQ(jump.at(c, a + 0.6).state, State::Air);
    EXPECT_GT(jump.at(c, a + 0.73).height, 0.0);
    EXPECT_EQ(entrance::Entrance::make(c, entrance::RollIn, false, 600).at(c, 0.1).state,
              State::Roll);
    // Rising out of the floor.
    const auto rise = entrance::Entrance::make(c, entrance::Rise, false, 400.0);
    // The start lies deeper than the body is tall, by 0.4 units, so nothing sticks out of the
    // floor when the rise begins. The x stays put throughout.
    EXPECT_DOUBLE_EQ(rise.at(c, 0.0).height, -(0.4 * u + c.footprint.body_top()));
    EXPECT_DOUBLE_EQ(rise.at(c, 2.0).height, 0.0);
    EXPECT_DOUBLE_EQ(rise.at(c, 1.0).x, 400.0);
}

// An entrance needs a wall to come from. The target at 200 lies in the left half, so the left wall
// is preferred; with that side open it comes from the right, and with both open it appears in
// place. Only an entrance that was asked to be in place goes without the flourish.
TEST(Movement, EntranceFromTheWallAndInPlace) {
    struct Case {
        const char* name;
        bool open_left;
        bool open_right;
        bool asked_in_place;
        bool in_place;
        bool flourish;
        bool from_right;
    };
    const std::vector<Case> cases = {
        {"left half, left wall", false, false, false, false, true, false},
        {"left half, open left", true, false, false, false, true, true},
        {"no walls", true, true, false, true, true, false},
        {"asked in place", false, false, true, true, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Creature c = jelly();
        Ground g = room();
        g.open_left = k.open_left;
        g.open_right = k.open_right;
        c.doing = c.entrance(entrance::Hops, g, k.asked_in_place, 200.0);
        const auto& e = std::get<entrance::Entrance>(c.doing);
        EXPECT_EQ(e.in_place, k.in_place);
        EXPECT_EQ(e.flourish, k.flourish);
        // In place there is no way travelled, so comparing the two ends says nothing about a
        // direction.
        if (!k.in_place) {
            EXPECT_EQ(e.from > e.to, k.from_right);
        }
        // The previous position must move along with the new start, or the jump to the entrance's
        // start would look like movement.
        EXPECT_EQ(c.previous, (Point{c.x, c.height}));
        if (k.in_place) {
            // An entrance in place fades in: invisible at first and half visible after 0.3 s.
            EXPECT_EQ(c.opacity(), 0.0);
            run(c, 0.3, 0, g);
            EXPECT_NEAR(c.opacity(), 0.5, 1e-9);
        }
        // It ends with the arrival flourish shown first, then rests.
        const double end = e.end();
        // Both times are copied out now because `e` refers into `c.doing`, and the runs below
        // replace the entrance with Idle.
        const double flourish = e.flourish_from();
        run(c, flourish + 0.05, 0, g);
        EXPECT_EQ(c.scene(0).antic,
                  k.flourish ? std::optional(creature::scene::Antic::Arrive) : std::nullopt);
        // Together with the run before, this goes at least 0.05 s past the end, and 0.35 s past it
        // for the in-place cases, which had already run 0.3 s.
        run(c, end - flourish, 0, g);
        ASSERT_TRUE(c.is<Idle>());
        EXPECT_EQ(c.scene(0).peek_flag, creature::scene::PeekFlag::Absent);
        EXPECT_LE(std::get<Idle>(c.doing).countdown, k.in_place ? 2.0 : 2.5);
    }
}

// `arrival_ready` is a mark for a single tick: set by the tick that ends the entrance and cleared
// by the next one. Whoever reads it has to look after every tick.
TEST(Movement, TheArrivalMarkLastsTheTickInWhichTheEntranceEnds) {
    Creature c = jelly();
    c.arrival_ready = true;
    c.doing = c.entrance(entrance::Hops, room(), true, 400.0);
    EXPECT_FALSE(c.arrival_ready) << "a new entrance clears it";
    int ticks_marked = 0;
    // The loop stops on the first tick that leaves the creature idle, so a count of one means that
    // the mark came with that very tick and not earlier.
    for (int i = 0; i < 40 && !c.is<Idle>(); ++i) {
        c.tick(room(), 0, 0.05);
        ticks_marked += c.arrival_ready ? 1 : 0;
    }
    ASSERT_TRUE(c.is<Idle>());
    EXPECT_EQ(ticks_marked, 1);
    EXPECT_TRUE(c.arrival_ready) << "set in the tick that ended it";
    c.tick(room(), 0, 0.05);
    EXPECT_FALSE(c.arrival_ready);
}

TEST(Movement, RollNeedsRoomAndEndsWithAStroll) {
    Creature c = jelly();
    const double u = c.unit();
    // Just under 2 units are left on the right, so a roll that way must be refused at any clock,
    // while one to the left has room.
    c.x = room().right - 1.99 * u;
    bool any = false;
    // Whether a roll comes up depends on the clock, so 20 s of it are scanned in milliseconds.
    // Finding one to the left shows that the refusals to the right are due to the lack of room and
    // not to the draw.
    for (int ms = 0; ms < 20000; ++ms) {
        c.clock = ms / 1000.0;
        EXPECT_FALSE(roll::Roll::maybe(c, 1.0, u));
        any = any || roll::Roll::maybe(c, -1.0, u).has_value();
    }
    EXPECT_TRUE(any);
    // Find a clock that rolls, then roll.
    c.x = 100.0;
    std::optional<roll::Roll> r;
    for (int ms = 0; !r; ++ms) {
        c.clock = ms / 1000.0;
        r = roll::Roll::maybe(c, 1.0, 2.0 * u);
    }
    EXPECT_GE(r->time_left, 1.2);
    EXPECT_LT(r->time_left, 2.0);
    // `r` keeps its own copy of the roll, so the target can still be read after `c.doing` has
    // moved on to the stroll.
    r->target = c.x + 1.0 * u;  // near enough to reach in time
    c.doing = *r;
    while (c.is<roll::Roll>())
        c.tick(room(), 0, 0.05);
    ASSERT_TRUE(c.is<doing::Stroll>());
    const auto& stroll = std::get<doing::Stroll>(c.doing);
    // The roll hands over to a stroll about 0.27 units short of the target. The tolerance is the
    // way rolled in one tick, 1.6 units/s for 0.05 s, or 12 pixels at a unit of 150.
    EXPECT_NEAR(r->target - c.x, 0.27 * u, 1.6 * u * 0.05 + 1e-9);
    EXPECT_TRUE(std::isinf(stroll.walked));  // no ease-in after a roll
    const double before = c.x;
    c.tick(room(), 0, 0.1);
    // With the ease-in skipped, the first tick already covers the full walking speed, so the
    // creature does not stall between rolling and walking.
    EXPECT_NEAR(c.x - before, 0.1 * c.temperament->walk_speed * u, 1e-9);
}

TEST(Movement, StrollEasesIn) {
    Creature c = jelly();
    c.set_kind(creature::kind::verazuv);  // eases over 0.6 s
    c.doing = doing::Stroll{900.0, 0.0};
    const double before = c.x;
    c.tick(room(), 0, 0.1);
    const double first = c.x - before;
    // Without the floor the first step could be next to nothing. With it the step is 0.1 s * 0.17
    // * 150 * 0.15, about 0.38 pixels.
    EXPECT_NEAR(first, 0.1 * 0.17 * 150 * 0.15, 1e-9);  // the ease is floored at 0.15
    EXPECT_TRUE(c.facing);
}

struct Throw {
    const char* name;
    double speed_units;
    double height_units;
    bool clings;
};

// Clinging takes both enough speed and enough height: 2.0 units/s at half a unit up clings, but
// the same speed at 0.1 units, or 1.8 units/s at half a unit, does not.
TEST(Movement, ThrowsIntoASide) {
    for (const Throw& k :
         {Throw{"bounces below cling speed", 1.8, 0.5, false}, Throw{"clings", 2.0, 0.5, true},
          Throw{"too low to cling", 2.0, 0.1, false}}) {
        SCOPED_TRACE(k.name);
        Creature c = jelly();
        const double u = c.unit();
        // A hair's breadth from the side, so that a single 0.01 s tick reaches it; even 1.8
        // units/s covers 2.7 pixels in that time.
        c.x = room().right - 0.001;
        c.height = k.height_units * u;
        c.velocity_set = {k.speed_units * u, 0.0};
        c.doing = flight::Airborne{flight::Mode::Fall};
        c.tick(room(), 0, 0.01);
        if (k.clings) {
            ASSERT_TRUE(c.is<hang::Hang>());
            EXPECT_EQ(std::get<hang::Hang>(c.doing).side, creature::scene::HangSide::Right);
            EXPECT_EQ(c.scene(0).hang_side, creature::scene::HangSide::Right);
        } else {
            ASSERT_TRUE(c.is<flight::Airborne>());
            // A bounce turns the speed round and keeps 0.33 of it: 270 pixels/s to the right
            // becomes 89.1 to the left.
            EXPECT_NEAR(c.velocity_set.x, -k.speed_units * u * 0.33, 1e-9);
        }
    }
}

// The speed of impact picks the rest: 1.6 to 2.2 s from 6 units/s upwards, that speed included,
// and 0.6 to 1.2 s below it. The lower bounds give way by 0.01 s, the length of the one tick that
// is run.
TEST(Movement, LandingRests) {
    for (const double speed : {7.0, 6.0, 3.0}) {
        SCOPED_TRACE(speed);
        Creature c = jelly();
        const double u = c.unit();
        c.height = 0.001;
        c.velocity_set = {0.0, -speed * u};
        c.doing = flight::Airborne{flight::Mode::Fall};
        c.tick(room(), 0, 0.01);
        ASSERT_TRUE(c.is<Idle>());
        const double rest = std::get<Idle>(c.doing).countdown;
        const bool heavy = speed >= 6.0;
        EXPECT_GE(rest, heavy ? 1.6 - 0.01 : 0.6 - 0.01);
        EXPECT_LE(rest, heavy ? 2.2 : 1.2);
        EXPECT_EQ(c.height, 0.0);
    }
}

// The same reachable target is pounced on in both modes, so the only thing that can decide whether
// something is held afterwards is `pointer_play`.
TEST(Movement, PounceCatchesOnlyInCatchMode) {
    for (const PointerPlay mode : {PointerPlay::Chase, PointerPlay::Catch}) {
        SCOPED_TRACE(int(mode));
        Creature c = jelly();
        const double u = c.unit();
        c.pointer_play = mode;
        c.doing = Idle{100.0};
        const Point target{c.nose_x() + 0.3 * u, c.footprint.nose.y + 0.5 * u};
        c.set_pointer(target);
        c.doing = c.pounce(target.x, target.y);
        // The cap of 100 ticks, 2 s, makes a flight that never lands fail the next check instead
        // of hanging the test.
        for (int i = 0; i < 100 && c.is<flight::Airborne>(); ++i)
            c.tick(room(), 0, 0.02);
        EXPECT_FALSE(c.is<flight::Airborne>());
        EXPECT_EQ(c.holding.has_value(), mode == PointerPlay::Catch);
        if (mode == PointerPlay::Catch) {
            // The cooldown starts from the temperament's value and counts down, so what is left
            // shows that it was started within about the last second.
            EXPECT_GT(c.catch_cooldown_left, c.temperament->catch_cooldown - 1.0);
        }
    }
}

// The pointer stays still and out of pouncing range, and the two runs bracket the patience of 6 s:
// 5.9 s is still a hunt, 6.1 s is not.
TEST(Movement, HuntGivesUpWithoutAWiggle) {
    Creature c = jelly();
    c.set_pointer(Point{c.x + 800.0, 20.0});
    c.doing = pointer_play::Hunt{};
    run(c, 5.9);
    EXPECT_TRUE(c.is<pointer_play::Hunt>());  // still stalking
    run(c, 0.2);
    EXPECT_TRUE(c.is<Idle>());  // hunt_patience 6 s
}

TEST(Movement, CarriedSwayAndLetGo) {
    Creature c = jelly();
    const double u = c.unit();
    c.start_carry();
    for (int i = 0; i < 100; ++i) {
        // Shakes the creature by 40 pixels a tick, turning round every ten ticks, which is far
        // rougher than a normal carry and drives the sway against its limit.
        c.x += (i % 20 < 10 ? 40.0 : -40.0);
        c.tick(room(), 0, 0.02);
        const auto& carried = std::get<carry::Carried>(c.doing);
        EXPECT_LE(std::fabs(carried.sway_angle), c.temperament->sway_limit);
    }
    // Thrown too fast: capped at throw_speed_max.
    c.velocity_set = {100.0 * u, 0.0};
    c.let_go();
    ASSERT_TRUE(c.is<flight::Airborne>());
    EXPECT_NEAR(c.velocity_set.x, c.temperament->throw_speed_max * u, 1e-9);

    // Held still near the left edge for a while: it hides there, as high as dropped.
    Creature h = jelly();
    h.start_carry();
    h.x = 0.0;
    h.height = 0.4 * u;
    h.tick(room(), 0, 0.05);
    std::get<carry::Carried>(h.doing).edge = creature::scene::HideEdge::Left;
    run(h, 0.3);
    // The speed is cleared so that letting go counts as putting the creature down and not as a
    // throw. The edge and the time held there then decide that it hides.
    h.velocity_set = {};
    h.let_go();
    ASSERT_TRUE(h.is<hide::Hidden>());
    EXPECT_DOUBLE_EQ(std::get<hide::Hidden>(h.doing).along, 0.4 * u);
}

TEST(Movement, HangEndings) {
    Creature c = jelly();
    const double u = c.unit();
    c.x = room().right;
    c.height = 2.0 * u;
    hang::Hang slide;
    slide.side = creature::scene::HangSide::Right;
    slide.ending = hang::Ending::SlideDown;
    slide.hang_time = 0.5;
    c.doing = slide;
    run(c, 0.6);
    EXPECT_GT(std::get<hang::Hang>(c.doing).slide_speed, 0.0);
    for (int i = 0; i < 100 && c.is<hang::Hang>(); ++i)
        c.tick(room(), 0, 0.05);
    EXPECT_TRUE(c.is<Idle>());
    EXPECT_EQ(c.height, 0.0);

    // `c.doing` took a copy, so `slide` still has its fresh timers and the second hang starts from
    // zero. The height has to be set again, as the slide ended on the floor.
    hang::Hang hop = slide;
    hop.ending = hang::Ending::HopOff;
    c.height = 2.0 * u;
    c.doing = hop;
    run(c, 0.6);
    ASSERT_TRUE(c.is<flight::Airborne>());
    EXPECT_FALSE(c.facing);  // away from the right side
}

}  // namespace
}  // namespace quenlo::behavior

namespace quenlo::behavior {
namespace {

// How long a flight lasts, ticked in steps of `dt`.
double flight_time(flight::Mode mode, double vy_units, double dt) {
    // Starts a hair above the floor so that the flight is not over before it begins. Landing is
    // seen only at the end of a tick, so the result can be up to one `dt` too long, and the 10 s
    // cap ends a flight that never lands.
    Creature c = test::jelly();
    c.height = 0.001;
    c.velocity_set = {0.0, vy_units * c.unit()};
    c.doing = flight::Airborne{mode};
    double t = 0.0;
    while (c.is<flight::Airborne>() && t < 10.0) {
        c.tick(test::room(), 0, dt);
        t += dt;
    }
    return t;
}

TEST(Movement, JumpFloatsThroughItsApex) {
    // Rise at full gravity to 0.8 units/s, float at 0.45 g down to -0.8, fall.
    const double g = creature::gravity;
    const double rise = (2.0 - 0.8) / g;
    const double floating = 1.6 / (0.45 * g);
    // This is the height at which the float begins. Going from 0.8 to -0.8 under a steady pull
    // brings the creature back to the same height, so the last fall starts from here too.
    const double apex = 0.001 / 150.0 + (2.0 * 2.0 - 0.8 * 0.8) / (2.0 * g);  // units
    // Solves height = 0.8 t + g t² / 2 for the time of a fall that already begins at 0.8 units/s.
    const double fall = (-0.8 + std::sqrt(0.64 + 2.0 * g * apex)) / g;
    const double expected = rise + floating + fall;
    for (const double dt : {0.01, 0.05, 0.1}) {
        SCOPED_TRACE(dt);
        // The allowance is one tick even at 0.1 s, so errors from crossing the float's speed
        // limits in the middle of a tick must not add up.
        EXPECT_NEAR(flight_time(flight::Mode::Jump, 2.0, dt), expected, dt + 1e-9);
    }
    // A throw has no float.
    EXPECT_NEAR(flight_time(flight::Mode::Fall, 2.0, 0.01), 2.0 * 2.0 / g, 0.01 + 1e-9);
}

}  // namespace
}  // namespace quenlo::behavior
