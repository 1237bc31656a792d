/*
 * Checks the toys at two levels. The first tests step a bare ball with roll or floating, or turn a
 * ToyView into a pose, with no creature involved. The later ones put a toy into a Creature from
 * the fixture, drive it through update or tick, and read back the toy, its props and what the
 * creature is doing. The creature's toy and its activity are separate values, so a test that
 * starts in mid-play has to set both to match. Expected distances and speeds are built from
 * jelly's unit of 150.
 */
#include "behavior/toys.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "behavior/toy_play.hpp"
#include "behavior_fixture.hpp"
#include "creature/kind.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::toys {
namespace {

using test::jelly;
using test::room;
using toys::DishStage;

constexpr double u = 150.0;  // jelly's unit at size 1
// Gravity is given in units, so it is scaled by the same unit as the lengths; a ball falls g / 240
// faster after each substep.
constexpr double g = creature::gravity * u;
// Friction as a loss of speed per second: a ball rolling at 220 stops after 220 / 110 = 2 s.
constexpr double f = 110.0;
constexpr double r = radius_per_unit * u;

// Rolls (or floats) the ball in frames of 1/30 s until `until` says stop,
// at most `limit` seconds; gives the time taken.
template <class Step, class Until>
double run_until(Ball& ball, Step step, Until until, double limit = 20.0) {
    // The stop test runs before each step, so a ball that already meets it takes no time. One that
    // never does gives back a time of about `limit`, which the caller's check on the time then
    // rejects, instead of looping for ever.
    double t = 0.0;
    while (t < limit && !until(ball)) {
        step(ball, 1.0 / 30.0);
        t += 1.0 / 30.0;
    }
    return t;
}

TEST(Roll, LandingsBounceOnlyWhenFast) {
    struct Case {
        double height;  // dropped from rest
        bool bounces;
    };
    // The drops are chosen to land on both sides of an impact speed of 80, at or below which a
    // landing ends dead on the floor; the checks below confirm the side for each height.
    for (const Case& c : {Case{10.0, true}, Case{40.0, true}, Case{1.0, false}, Case{1.2, false}}) {
        SCOPED_TRACE(c.height);
        Ball ball;
        ball.y = c.height;
        ball.vy = 0.0;
        // One substep at a time, to see the landing itself.
        double before = 0.0;
        // The first substep already has the ball above the floor, and the loop ends on the substep
        // that puts it at 0, before a bounce can lift it again. 2400 substeps are 10 s, a bound in
        // case it never lands.
        for (int i = 0; i < 2400 && ball.y > 0.0; ++i) {
            // The landing overwrites vy with the bounce or with 0, so the speed going in has to be
            // kept from before the step.
            before = ball.vy;
            // Walls at plus and minus 1e9 are out of reach, which leaves the floor as the only
            // thing the ball can hit.
            roll(ball, 1.0 / 240.0, -1e9, 1e9, r, f, g);
        }
        ASSERT_EQ(ball.y, 0.0);
        // Gravity acts within the landing substep before the floor is dealt with, so its share is
        // added to the kept speed; without it the 0.45 ratio would not hold to 1e-9.
        const double impact = -(before - g / 240.0);  // the speed at the landing substep
        if (c.bounces) {
            EXPECT_GT(impact, 80.0);
            EXPECT_NEAR(ball.vy, 0.45 * impact, 1e-9);
        } else {
            EXPECT_LT(impact, 80.0);
            EXPECT_EQ(ball.vy, 0.0);
        }
    }
}

TEST(Roll, WallsReturnSixtyPercent) {
    for (const double vx : {300.0, -300.0}) {
        SCOPED_TRACE(vx);
        Ball ball;
        ball.x = 500.0;
        ball.vx = vx;
        // At 300 the ball could go 75 in 0.25 s and the wall is 50 away, so it is hit. Coming back
        // at 0.6 × 300 = 180 it covers less than 45, so it cannot reach the other wall and be
        // slowed twice. Friction is 0, which leaves the wall as the only change of speed.
        roll(ball, 0.25, 450.0, 550.0, r, 0.0, g);  // one wall reached
        EXPECT_NEAR(ball.vx, -0.6 * vx, 1e-9);
        EXPECT_GE(ball.x, 450.0);
        EXPECT_LE(ball.x, 550.0);
    }
}

TEST(Roll, FloorFrictionStopsTheBallAndTheAngleFollowsTheRoll) {
    Ball ball;
    ball.vx = 220.0;
    // The stop test asks for exactly 0, so friction has to end at 0 and not carry the speed past
    // it into the other direction. If it did, the run could go on to the 20 s limit.
    const double taken = run_until(
        ball, [](Ball& b, double dt) { roll(b, dt, -1e9, 1e9, r, f, g); },
        [](const Ball& b) { return b.vx == 0.0; });
    // v²/2f of travel, in about v/f seconds.
    EXPECT_NEAR(taken, 2.0, 0.05);
    // 220² / (2 × 110) = 220; the tolerance of 2 allows for friction being applied in steps.
    EXPECT_NEAR(ball.x, 220.0 * 220.0 / (2.0 * f), 2.0);
    // Rolling without slipping turns the ball by distance over radius. The sign is negative
    // because travel to the right turns it clockwise, while positive angles are anticlockwise.
    EXPECT_NEAR(ball.angle, -ball.x / r, 1e-9);
}

// 1/30 s split in eight is 1/240 s, so one frame has to end where eight single substeps do. The
// landing test above relies on this when it steps by 1/240 s to look inside a frame. The ball
// starts in the air and moving both ways, so gravity and travel both count.
TEST(Roll, AFrameIsEightSubsteps) {
    Ball whole;
    whole.y = 30.0;
    whole.vx = 200.0;
    whole.vy = 50.0;
    Ball parts = whole;
    roll(whole, 1.0 / 30.0, 0.0, 1000.0, r, f, g);
    for (int i = 0; i < 8; ++i)
        roll(parts, 1.0 / 240.0, 0.0, 1000.0, r, f, g);
    EXPECT_DOUBLE_EQ(whole.x, parts.x);
    EXPECT_DOUBLE_EQ(whole.y, parts.y);
    EXPECT_DOUBLE_EQ(whole.vy, parts.vy);
    EXPECT_DOUBLE_EQ(whole.angle, parts.angle);
}

TEST(Floating, NeverBouncesAndFallsSlowly) {
    Ball puff;
    puff.look = dandelion_look;
    puff.y = 200.0;
    puff.vx = 100.0;
    double fastest = 0.0;
    bool rose_after_landing = false;
    bool landed = false;
    for (int frame = 0; frame < 30 * 20; ++frame) {
        // The last argument caps the falling speed, here at 0.4 × 150 = 60.
        floating(puff, 1.0 / 30.0, -1e9, 1e9, r, f, g, 0.4 * u);
        fastest = std::max(fastest, -puff.vy);
        // This is asked before `landed` is updated, so the frame of the landing itself does not
        // count, only a later one with the ball off the floor.
        if (landed && puff.y > 0.0)
            rose_after_landing = true;
        landed = landed || puff.y <= 0.0;
    }
    EXPECT_TRUE(landed);
    EXPECT_FALSE(rose_after_landing);
    EXPECT_LE(fastest, 0.4 * u + 1e-9);
    // Together with the bound above, this shows that the puff really reaches the cap and is not
    // merely slower than it.
    EXPECT_NEAR(fastest, 0.4 * u, 1e-6);
    EXPECT_EQ(puff.vy, 0.0);
    // The drag slowed it in the air: it drifted less than it would have.
    EXPECT_LT(puff.x, 100.0 * 4.0);
}

TEST(ToyView, PoseOfEachProp) {
    struct Case {
        std::string_view what;
        ToyView view;
        // The check gets the finished pose, so each case tests only the parts that its view
        // affects.
        std::function<void(const creature::frame::ToyPose&)> check;
    };
    const std::vector<Case> cases{
        {"dish with 3 bites", ToyView{.detail = 3},
         [](const auto& p) {
             EXPECT_EQ(std::get<creature::frame::DishToy>(p.toy).slots,
                       (std::array<bool, 3>{true, true, true}));
             EXPECT_EQ(p.shadow, 1.0f);
         }},
        {"dish with 2 bites", ToyView{.detail = 2},
         [](const auto& p) {
             EXPECT_EQ(std::get<creature::frame::DishToy>(p.toy).slots,
                       (std::array<bool, 3>{true, true, false}));
         }},
        {"dish with 1 bite", ToyView{.detail = 1},
         [](const auto& p) {
             // The last bite sits in the middle slot, not the first, so the slots cannot be filled
             // simply by counting from the left.
             EXPECT_EQ(std::get<creature::frame::DishToy>(p.toy).slots,
                       (std::array<bool, 3>{false, true, false}));
         }},
        {"empty dish shrinking", ToyView{.scale = 0.5, .detail = 0},
         [](const auto& p) {
             EXPECT_EQ(std::get<creature::frame::DishToy>(p.toy).slots,
                       (std::array<bool, 3>{false, false, false}));
             EXPECT_EQ(p.scale, glm::vec3(0.5f));
             // The shadow shrinks along with the prop, so a vanishing toy does not leave a full
             // shadow behind.
             EXPECT_EQ(p.shadow, 0.5f);
         }},
        {"ball up high",
         ToyView{.y = 30.0, .angle = 1.0, .kind = creature::scene::ToyKind::Ball, .detail = 1},
         [](const auto& p) {
             // A pose is in units while the view is in the scene's lengths: 30 / 150 = 0.2.
             EXPECT_FLOAT_EQ(p.position.y, 0.2f);
             // The shadow weakens with height: a third is left at 0.2 units, and by 60 / 150 =
             // 0.4, in the next case, it is gone.
             EXPECT_NEAR(p.shadow, 1.0f / 3.0f, 1e-6);
             // The order matters: the fixed tilt about x is applied first and the roll about z
             // turns the tilted ball.
             const glm::quat expected = glm::angleAxis(1.0f, glm::vec3(0, 0, 1)) *
                                        glm::angleAxis(0.6f, glm::vec3(1, 0, 0));
             // Two unit quaternions have a dot of 1 only when they are equal; the negated one,
             // though the same rotation, would give -1 and fail.
             EXPECT_NEAR(glm::dot(p.rotation, expected), 1.0f, 1e-6);
             EXPECT_EQ(std::get<creature::frame::BallToy>(p.toy).look, 1);
         }},
        {"ball out of its shadow",
         ToyView{.y = 60.0, .kind = creature::scene::ToyKind::Ball, .detail = 4},
         [](const auto& p) { EXPECT_EQ(p.shadow, 0.0f); }},
        {"feather sways",
         ToyView{.angle = 2.0, .kind = creature::scene::ToyKind::Ball, .detail = 6},
         [](const auto& p) {
             // An angle of 2 does not turn this look by 2 radians as it would a rolling ball. It
             // gives two small swings instead, at most 0.22 about z and 0.3 about y.
             const glm::quat expected = glm::angleAxis(0.22f * std::sin(1.6f), glm::vec3(0, 0, 1)) *
                                        glm::angleAxis(0.3f * std::sin(1.0f), glm::vec3(0, 1, 0));
             EXPECT_NEAR(glm::dot(p.rotation, expected), 1.0f, 1e-6);
         }},
        {"young foam wobbles",
         ToyView{.age = 0.1, .kind = creature::scene::ToyKind::Foam, .detail = 11},
         [](const auto& p) {
             const double w = 1.0 + 0.14 * std::sin(1.7) * std::exp(-0.4);
             // Checks the expected figure itself: sin 1.7 ≈ 0.992 and exp(-0.4) ≈ 0.670, so w ≈ 1
             // + 0.14 × 0.665 = 1.093.
             EXPECT_NEAR(w, 1.093, 0.001);
             EXPECT_NEAR(p.scale.y, w, 1e-6);
             // The width goes down by √w as the height goes up by w, so, with the same on z, the
             // foam keeps its volume while it wobbles.
             EXPECT_NEAR(p.scale.x, 1.0 / std::sqrt(w), 1e-6);
             EXPECT_EQ(p.shadow, 1.0f);
             EXPECT_EQ(std::get<creature::frame::FoamToy>(p.toy).bubbles, 11);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(c.view.pose(150.0));
    }
}

// --- The toy in play, through the behaviour.

Ball& ball_of(Creature& c) {
    // Gives a reference into the creature's own toy, so changes go straight to it. It throws if
    // the toy is not a ball, and must not be kept once another toy is assigned.
    return std::get<Ball>(c.toy);
}

TEST(ToyUpdate, ALoneMarbleRestsThenFadesAway) {
    for (const std::uint8_t look : {std::uint8_t{1}, dandelion_look}) {
        SCOPED_TRACE(int(look));
        Creature c = jelly();
        // The long countdown keeps the creature idle for the whole test, so nobody comes to play
        // with the ball.
        c.doing = Idle{100.0};
        Ball ball;
        ball.x = 300.0;
        ball.state = toys::BallState::Resting;
        ball.look = look;
        c.toy = ball;
        const double rest = look == dandelion_look ? 5.0 : 1.6;
        double lain = 0.0;
        while (ball_of(c).state == toys::BallState::Resting && lain < 10.0) {
            // 1/64 has an exact binary form, so the summed time carries no rounding error and the
            // rest can be checked to a single step.
            update(c, 1.0 / 64.0);
            lain += 1.0 / 64.0;
        }
        EXPECT_EQ(ball_of(c).state, toys::BallState::Fading);
        EXPECT_NEAR(lain, rest, 1.0 / 64.0);
        update(c, 0.15);
        ASSERT_EQ(props(c).size(), 1u);
        // 0.15 s is half of a 0.3 s fade, so the scale is 0.5 to the power 0.7, about 0.62.
        EXPECT_NEAR(props(c)[0].scale, std::pow(0.5, 0.7), 1e-9);
        // 0.15 + 0.1875 = 0.3375 s is past the end of the fade, so the toy leaves play and gives
        // neither a prop nor a scene toy.
        update(c, 0.1875);
        EXPECT_FALSE(in_play(c));
        EXPECT_TRUE(props(c).empty());
        EXPECT_FALSE(scene_toy(c, 0.0, 0.0));
    }
}

TEST(ToyUpdate, APointerSweepFlicksOnlyWhenFast) {
    for (const double speed : {300.0, 200.0}) {
        SCOPED_TRACE(speed);
        Creature c = jelly();
        c.doing = Idle{100.0};
        Ball ball;
        ball.x = 300.0;
        ball.state = toys::BallState::Resting;
        // One second is short of the 1.6 s after which a marble fades, so the slow sweep finds it
        // still resting.
        ball.timer_s = 1.0;
        c.toy = ball;
        c.pointer = Point{300.0, r};
        c.pointer_velocity = {speed, 0.0};
        update(c, 1.0 / 30.0);
        if (speed > 250.0) {
            EXPECT_GT(ball_of(c).y, 0.0);
            // The flick gives at least 90 upward, and the same update may already have taken off
            // one frame of gravity.
            EXPECT_GE(ball_of(c).vy, 90.0 - g / 30.0);
            EXPECT_EQ(ball_of(c).timer_s, 0.0);
        } else {
            EXPECT_EQ(ball_of(c).y, 0.0);
            EXPECT_NEAR(ball_of(c).timer_s, 1.0 + 1.0 / 30.0, 1e-9);
        }
    }
}

TEST(ToyUpdate, AnIgnoredDishIsLeftOverAndFades) {
    struct Case {
        DishStage stage;
        double eaten;  // seconds eaten before the creature left
        std::uint8_t bites;
    };
    for (const Case& k : {Case{DishStage::Served, 0.0, 3}, Case{DishStage::Eaten, 5.0, 1}}) {
        SCOPED_TRACE(int(k.stage));
        Creature c = jelly();
        c.doing = Idle{100.0};  // picked up, or otherwise busy
        // The bites are set to 3 in both cases, so the 1 expected after 5 s has to be worked out
        // from the seconds eaten when the dish is left.
        c.toy = Dish{k.stage, k.eaten, 300.0, nullptr, 0.0, 3};
        // A step of no time is enough to turn the dish into a leftover, and keeps its leftover
        // time at 0 for the sums below.
        update(c, 0.0);
        auto& dish = std::get<Dish>(c.toy);
        EXPECT_EQ(dish.stage, toys::DishStage::LeftOver);
        EXPECT_EQ(dish.bites, k.bites);
        update(c, 1.125);
        EXPECT_EQ(props(c)[0].scale, 1.0);
        update(c, 0.25);  // 1.375 s left over
        // The dish stays whole for 1.2 s and then fades over 0.3 s: 1.375 - 1.2 = 0.175 s into the
        // fade.
        EXPECT_NEAR(props(c)[0].scale, std::pow(1.0 - 0.175 / 0.3, 0.7), 1e-9);
        // 1.125 + 0.25 + 0.125 is exactly 1.5 s, the end of the fade, so the dish has to go at the
        // boundary and not one step later.
        update(c, 0.125);
        EXPECT_FALSE(in_play(c));
    }
}

TEST(Props, TheToyComesBeforeTheFoam) {
    Creature c = jelly();
    EXPECT_TRUE(props(c).empty());
    EXPECT_FALSE(c.scene(0).toy);
    c.lay_foam();
    Ball ball;
    ball.x = 200.0;
    ball.state = toys::BallState::Resting;
    c.toy = ball;
    const auto list = props(c);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, creature::scene::ToyKind::Ball);
    EXPECT_EQ(list[1].kind, creature::scene::ToyKind::Foam);
    EXPECT_EQ(list[1].detail, 11);
    // The scene has room for one toy, and it is the one in play that goes there although foam is
    // present as well.
    const auto toy = c.scene(0).toy;
    ASSERT_TRUE(toy);
    EXPECT_EQ(toy->kind, creature::scene::ToyKind::Ball);
    EXPECT_EQ(toy->serial, 1u);  // not kicked yet
}

TEST(OfferDish, InFrontOrBehindOrNowhere) {
    {
        Creature c = jelly();
        c.x = 300.0;
        c.facing = true;
        ASSERT_TRUE(serve_dish(c, 0.0, 1000.0));
        EXPECT_TRUE(c.is<Meal>());
        // The dish stands 0.95 × 150 = 142.5 from the body centre, on the side the creature faces.
        EXPECT_NEAR(std::get<Dish>(c.toy).x, c.body_centre() + 0.95 * u, 1e-9);
        EXPECT_TRUE(c.facing);
        EXPECT_FALSE(serve_dish(c, 0.0, 1000.0));  // one toy at a time
    }
    {
        Creature c = jelly();
        c.x = 1000.0;  // at the right end, facing the edge
        c.facing = true;
        ASSERT_TRUE(serve_dish(c, 0.0, 1000.0));
        // In front there is no room, so the dish goes the same distance behind and the creature is
        // turned towards it.
        EXPECT_NEAR(std::get<Dish>(c.toy).x, c.body_centre() - 0.95 * u, 1e-9);
        EXPECT_FALSE(c.facing);
    }
    {
        Creature c = jelly();
        c.x = 500.0;
        // A span with no width has room on neither side; the offer is refused and has to leave no
        // toy behind.
        EXPECT_FALSE(serve_dish(c, 500.0, 500.0));
        EXPECT_FALSE(in_play(c));
    }
    {
        Creature c = jelly();
        // With the creature 40 above the floor the offer is refused, even though the span has
        // plenty of room.
        c.height = 40.0;
        EXPECT_FALSE(offer_dish(c, 0.0, 1000.0));
    }
}

TEST(Meal, BitesGoAtTheirTimesAndTheMealEnds) {
    Creature c = jelly();
    c.x = 300.0;
    ASSERT_TRUE(serve_dish(c, 0.0, 1000.0));
    double walked = 0.0;
    // The dish stays Served while the creature walks up to it. The walk is timed apart, so that
    // `eaten` below starts from the first moment of the meal.
    while (std::get<Dish>(c.toy).stage == DishStage::Served && walked < 10.0) {
        c.tick(room(), 0, 0.01);
        walked += 0.01;
    }
    ASSERT_EQ(std::get<Dish>(c.toy).stage, DishStage::Eaten);
    EXPECT_FALSE(c.facing);  // its back to the dish on its right
    struct Mark {
        double at;
        std::uint8_t bites;
    };
    double eaten = 0.0;
    // The marks stand on either side of 0.4 s and just after 3.9 s and 7.4 s, so the bites go 3.5
    // s apart.
    for (const Mark& m : {Mark{0.39, 3}, Mark{0.41, 2}, Mark{3.91, 1}, Mark{7.41, 0}}) {
        SCOPED_TRACE(m.at);
        // The small margin stops rounding in the sum of many 0.01 steps from adding one tick too
        // many and crossing a bite's time.
        while (eaten < m.at - 1e-9) {
            c.tick(room(), 0, 0.01);
            eaten += 0.01;
        }
        EXPECT_EQ(std::get<Dish>(c.toy).bites, m.bites);
    }
    while (c.is<Meal>() && eaten < 11.0) {
        c.tick(room(), 0, 0.01);
        eaten += 0.01;
    }
    EXPECT_NEAR(eaten, 10.0, 0.02);
    ASSERT_TRUE(c.is<Idle>());
    // The idle countdown is still whole, so the meal's last tick must not also run it down.
    EXPECT_NEAR(std::get<Idle>(c.doing).countdown, 2.5, 1e-9);
}

TEST(OfferMarble, ComesFromTheRoomierSide) {
    struct Case {
        double left, right;             // room either side of the body centre
        std::optional<bool> from_left;  // none: either, by the draw
    };
    // 300 against 150 settles the side; 300 against 250 is close enough to be left to the draw.
    for (const Case& k : {Case{300, 150, true}, Case{150, 300, false}, Case{300, 250, {}}}) {
        SCOPED_TRACE(k.left);
        std::set<bool> sides;
        // Thirty-nine seeds show that a clear case gives the same side whatever the draw, and that
        // a close one gives both.
        for (std::uint64_t seed = 1; seed < 40; ++seed) {
            Creature c = jelly(seed);
            c.x = 500.0;
            const double centre = c.body_centre();
            // Solved so that lo plus the left inset lies k.left before the body centre, and hi
            // plus the right extent lies k.right after it.
            const double lo = centre - k.left - c.footprint.left_inset;
            const double hi = centre + k.right - c.footprint.right_extent;
            ASSERT_TRUE(offer_marble(c, lo, hi, 1));
            const Ball& ball = ball_of(c);
            const bool left = ball.x < centre;
            sides.insert(left);
            EXPECT_EQ(ball.vx > 0.0, left);  // toward the creature
            // It stops by itself 0.85 unit short of the body centre.
            const double stop = ball.x + ball.vx * std::fabs(ball.vx) / (2.0 * f);
            EXPECT_NEAR(stop, centre + (left ? -0.85 : 0.85) * u, 1e-6);
        }
        if (k.from_left) {
            EXPECT_EQ(sides, std::set<bool>{*k.from_left});
        } else {
            EXPECT_EQ(sides.size(), 2u);
        }
    }
}

TEST(ReachBall, WaitsForABallThatComes) {
    struct Case {
        double speed;
        bool waits;
    };
    for (const Case& k : {Case{40.0, true}, Case{20.0, false}}) {
        SCOPED_TRACE(k.speed);
        Creature c = jelly();
        c.x = 300.0;
        c.facing = false;
        Ball ball;
        // Three reaches away, 3 × 63 = 189, so the ball cannot be reached within this one step and
        // the call gives false in both cases.
        ball.x = c.body_centre() + 3.0 * 0.42 * u;
        ball.vx = -k.speed;
        const double x = c.x;
        EXPECT_FALSE(reach_ball_at(c, ball, 0.0, 1000.0, nullptr, 0.42 * u, 0.1));
        EXPECT_TRUE(c.facing);
        // Exact equality is meant: a waiting creature does not move at all, while for the slower
        // ball it sets off at once. It turns to the ball either way.
        EXPECT_EQ(c.x == x, k.waits);
    }
}

TEST(Chase, UnreachedAfterTwentyFiveSecondsTheBallRests) {
    Creature c = jelly();
    Ball ball;
    ball.x = 600.0;
    ball.vx = 0.0;
    c.toy = ball;
    // 24.95 s already spent and a tick of 0.1 s make 25.05, just over the limit.
    c.doing = Chase{24.95};
    // Out of reach: a span that keeps the creature far from the ball.
    Ground g = room();
    g.left = 0.0;
    g.right = 10.0;
    c.x = 0.0;
    c.tick(g, 0, 0.1);
    EXPECT_TRUE(c.is<Idle>());
    EXPECT_EQ(ball_of(c).state, toys::BallState::Resting);
}

TEST(Play, TheThirdKickEndsThePlay) {
    Creature c = jelly(7);
    c.x = 400.0;
    Ball ball;
    // The ball lies exactly one reach, 63, from the body centre, so play can begin without a long
    // walk.
    ball.x = c.body_centre() + 0.42 * u;
    ball.state = toys::BallState::Played;
    c.toy = ball;
    c.doing = Play{3.0};
    int kicks_seen = 0;
    // 4000 ticks of 0.02 s are 80 s, a bound in case the play never ends.
    for (int i = 0; i < 4000 && !c.is<Idle>(); ++i) {
        // Looked at before the tick, to catch the play still going on after two kicks; otherwise a
        // play that ended early could not be told from a full one.
        if (c.is<Play>() && ball_of(c).state == toys::BallState::Played && ball_of(c).kicks == 2)
            kicks_seen = 2;
        c.tick(room(), 0, 0.02);
    }
    ASSERT_TRUE(c.is<Idle>());
    EXPECT_EQ(kicks_seen, 2);
    EXPECT_EQ(ball_of(c).kicks, 3);
    EXPECT_NEAR(std::get<Idle>(c.doing).countdown, 3.0, 1e-9);
}

TEST(SetToys, AToyTheNewKindLacksLeavesPlay) {
    Creature c = jelly();
    c.lay_foam();
    Ball marble;
    marble.x = 600.0;
    marble.vx = -100.0;
    c.toy = marble;
    c.doing = Chase{1.0};
    set_toys(c, creature::kind::verazuv.playthings);
    EXPECT_FALSE(in_play(c));
    EXPECT_FALSE(c.foam.present());
    ASSERT_TRUE(c.is<Idle>());
    // Losing the ball also ends the chase after it; the creature goes idle with a countdown of 2,
    // and does not keep chasing something that is gone.
    EXPECT_EQ(std::get<Idle>(c.doing).countdown, 2.0);

    // A dish stays when both kinds serve the same look; a ball when the new kind has it.
    Creature same = jelly();
    Ball kept;
    kept.look = 1;
    same.toy = kept;
    same.doing = Chase{1.0};
    set_toys(same, creature::kind::jelly.playthings);
    EXPECT_TRUE(in_play(same));
    EXPECT_TRUE(same.is<Chase>());
}

}  // namespace
}  // namespace quenlo::behavior::toys
