// Light lean, film, talk, gaze and the toy path.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "model_fixture.hpp"
#include "motion/film.hpp"
#include "motion/light.hpp"
#include "motion/look.hpp"
#include "motion/talk.hpp"
#include "motion/toys.hpp"

namespace quenlo::motion {
namespace {

// Steps small motion objects through invented frames and compares their output with hand-worked
// values. Apart from the toy curve, which is a plain function, the objects keep state between
// calls, so the updates of a test form one timeline and their order and time steps matter. Several
// tests write that state directly to start midway. Where chance plays a part, a local random state
// starts from a fixed number. The lean edits a pose in place, while film, talk and gaze return a
// fresh result from each update.
constexpr float pi = std::numbers::pi_v<float>;

// A potted model: a stem of three joints and one leaf.
struct Pot {
    // The tests address joints by index: 0 to 2 are the stem, 3 is the light control, 4 and 5 are
    // the leaf. The second entry of a joint is its parent's index, so inserting a joint shifts
    // both these numbers and the ones in the tests.
    creature::asset::Skeleton skeleton = test::skeleton({{"stem_02", std::nullopt},
                                                         {"stem_03", 0, {0, 0.1f, 0}},
                                                         {"bud", 1, {0, 0.1f, 0}},
                                                         {"ctrl_light", std::nullopt},
                                                         {"petiole", 0},
                                                         {"blade", 4}});
    rig::Rig rig;
    std::vector<creature::pose::Transform> rest = creature::pose::Pose::rest(skeleton).joints;
    light::Light light;

    Pot() {
        // Pushed in joint order, so entry i of rest_rotation belongs to joint i of the skeleton.
        for (const glm::mat4& m : creature::pose::Pose::rest(skeleton).world(skeleton)) {
            rig.rest_rotation.push_back(rig::rest_rot_of(m));
        }
        // The droop pose lifts the leaf by 30 degrees over two bones, which is where the 15
        // degrees per bone in the droop test come from.
        meta::Meta meta = *meta::Meta::parse(R"({"light_lean": {"across_deg": {"stem_03": 20}},
            "leaves": {"poses": {"droop": {"leaf": {"lift": 30}}},
                       "each": {"leaf": {"bones": ["petiole", "blade"], "lift_axis_gltf": [1, 0, 0],
                                "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]}}}})");
        light = *light::Light::make(skeleton, meta);
    }
};

// Rotation angle in radians, from 0 to pi. The absolute value treats q and -q as the same
// rotation, and the cap at 1 keeps a w rounded slightly above 1 from turning acos into NaN.
float angle_of(glm::quat q) {
    return 2 * std::acos(std::min(std::fabs(q.w), 1.0f));
}

TEST(LightLean, DroopBendsStemsOnceSettled) {
    Pot pot;
    auto local = pot.rest;
    for (int i = 0; i < 600; ++i) {
        // The lean is added to the pose passed in, so each frame starts from rest again; otherwise
        // 600 frames of bending would pile up. The springs live in pot.light and carry on over the
        // 60 simulated seconds.
        local = pot.rest;
        pot.light.apply(pot.rig, pot.skeleton, pot.rest, local, {0, 1}, 1, 1, 1, 0.1f);
    }
    EXPECT_NEAR(pot.light.lean.value.y, 0.4f, 1e-3f);  // shrunk to 40 %
    EXPECT_NEAR(angle_of(local[0].rotation), 0.07f, 1e-3f);
    EXPECT_NEAR(angle_of(local[2].rotation), 0.3f, 1e-3f);
    EXPECT_NEAR(angle_of(local[4].rotation), 0.5f * 30 * pi / 180, 1e-3f);  // petiole share
    EXPECT_NEAR(angle_of(local[5].rotation), 0.5f * 30 * pi / 180, 1e-3f);
}

TEST(LightLean, NoStrengthMovesSpringsButNoBones) {
    Pot pot;
    auto local = pot.rest;
    pot.light.apply(pot.rig, pot.skeleton, pot.rest, local, {1, 0}, 0, 0, 1, 0.5f);
    EXPECT_EQ(local, pot.rest);
    // With zero strength the spring still follows the light, so the lean is already under way when
    // strength returns.
    EXPECT_GT(pot.light.lean.value.x, 0);
    // A control pushed forward by a whole unit switches the lean off too.
    local[3].translation.z = 1;
    auto before = local;
    pot.light.apply(pot.rig, pot.skeleton, pot.rest, local, {1, 0}, 0, 1, 1, 0.1f);
    EXPECT_EQ(local, before);
}

TEST(LightLean, TurningRoundMirrorsTheLeanAtOnce) {
    Pot pot;
    auto local = pot.rest;
    pot.light.apply(pot.rig, pot.skeleton, pot.rest, local, {1, 0}, 0, 1, 1, 0.5f);
    float x = pot.light.lean.value.x;
    ASSERT_GT(x, 0.1f);
    // The time step is 0, so the spring itself cannot move; the change of sign comes from the
    // facing going from 1 to -1.
    pot.light.apply(pot.rig, pot.skeleton, pot.rest, local, {-1, 0}, 0, 1, -1, 0);
    EXPECT_FLOAT_EQ(pot.light.lean.value.x, -x);
    // Default settings hold no lean for this skeleton, and make then returns an empty result.
    EXPECT_FALSE(light::Light::make(pot.skeleton, meta::Meta::defaults()));
}

TEST(Film, FormsHoldsAndEnds) {
    film::Film film;
    film.forming = true;
    film.forming_hold = 1.5f;
    std::uint64_t random = 7;
    film::FilmInput ask;
    ask.strength = 1;
    float dt = 0.05f;
    bool kicked = false;
    bool burst = false;
    for (int i = 1; i <= 40; ++i) {
        film::FilmOutput out = film.update(ask, random, dt);
        float t = i * dt;
        SCOPED_TRACE(t);
        // The limits sit just under 0.7 and 1.5 so that rounding in i * dt cannot put a boundary
        // frame in the wrong branch. The rise is a smoothstep: at t = 0.35, u is 0.5 and the
        // coverage 0.45.
        if (t < 0.699f) {
            float u = t / 0.7f;
            EXPECT_NEAR(out.coverage, 0.9f * u * u * (3 - 2 * u), 1e-4f);
            EXPECT_EQ(out.bulge, 0);  // no kick before the film has formed
        } else if (t < 1.499f) {
            EXPECT_NEAR(out.coverage, 0.9f, 1e-6f);
            kicked = kicked || out.bulge < -0.05f;
        } else if (out.popped) {
            burst = true;  // a formed film that ends bursts rather than shrinks
        } else if (t > 1.5f + 0.14f + dt) {
            EXPECT_EQ(out.coverage, 0);
        }
    }
    EXPECT_TRUE(kicked);
    EXPECT_TRUE(burst);
}

TEST(Film, BigFilmsPopWhenShrinking) {
    struct Case {
        float from, to;
        bool pops;
    };
    // A pop needs both a large film and a clear drop: 0.8 loses 0.3 and pops, 0.25 loses nearly as
    // much but starts small, and 0.5 loses only 0.03.
    const Case cases[] = {{0.8f, 0.5f, true}, {0.25f, 0, false}, {0.5f, 0.47f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        film::Film film;
        film.coverage = c.from;
        std::uint64_t random = 11;
        film::FilmInput ask;
        ask.least_coverage = c.to;
        film::FilmOutput out = film.update(ask, random, 0.02f);
        EXPECT_EQ(out.popped, c.pops);
        EXPECT_EQ(out.popping, c.pops);
        // A popping film keeps its old coverage while the burst plays; one that does not pop
        // reaches the new coverage within this single frame.
        EXPECT_FLOAT_EQ(out.coverage, c.pops ? c.from : c.to);
        if (c.pops) {
            float reach = glm::length(out.pop_origin - glm::vec2(0.5f));
            EXPECT_GE(reach, 0.15f - 1e-6f);
            EXPECT_LE(reach, 0.4f + 1e-6f);
            // Eight more frames bring the total to 0.18 s, enough for the burst to finish and the
            // coverage to drop to the requested 0.5.
            for (int i = 0; i < 8; ++i)
                out = film.update(ask, random, 0.02f);
            EXPECT_FALSE(out.popping);
            EXPECT_FLOAT_EQ(out.coverage, c.to);
        }
    }
}

TEST(Film, FlashTintsAndReportsItsMode) {
    film::Film film;
    std::uint64_t random = 3;
    film::FilmInput ask;
    ask.flash = true;
    ask.flash_colour = {1, 0, 0};
    ask.mode = 1;
    film::FilmOutput out = film.update(ask, random, 1.0f / 30);
    EXPECT_EQ(out.mode, 5);
    EXPECT_TRUE(out.flash);
    // The request is needed for one frame only; the flash then runs on by itself.
    ask.flash = false;
    for (int i = 0; i < 4; ++i)
        out = film.update(ask, random, 1.0f / 30);
    EXPECT_NEAR(out.tint.g, 0, 1e-5f);  // the colour after four frames
    for (int i = 0; i < 25; ++i)
        out = film.update(ask, random, 1.0f / 30);
    EXPECT_NEAR(out.tint.g, 1, 1e-4f);  // white again by 29/30 s
    // This is the 31st update, 30 intervals or one second after the first, and here the flash ends
    // and the requested mode 1 shows again.
    out = film.update(ask, random, 1.0f / 30);
    EXPECT_FALSE(out.flash);
    EXPECT_EQ(out.mode, 1);
    EXPECT_EQ(out.tint, glm::vec3(1));
}

TEST(Talk, BudgetAndSyllables) {
    talk::Talk talk;
    talk.rate = 6;
    std::uint64_t random = 5;
    talk::Syllables first = talk.update(true, 45, random, 0.01f);
    EXPECT_TRUE(first.started);
    EXPECT_FLOAT_EQ(talk.budget, 9);  // 10 syllables, one of them begun
    // No time passes, so no syllable can use up the budget and only the cap holds it at 30.
    for (int i = 0; i < 10; ++i)
        talk.update(true, 1000, random, 0);
    EXPECT_LE(talk.budget, 30);
    talk.update(false, 0, random, 0.01f);
    EXPECT_EQ(talk.budget, 0);
    EXPECT_EQ(talk.rate, 0);

    // A syllable of loudness 0.7 peaks at 0.7 and is shut from 80 % on.
    talk::Talk one;
    one.rate = 6;
    one.shape = 1;
    one.length = 0.2f;
    one.loudness = 0.7f;
    float peak = 0;
    // 16 steps of 0.01 s cover 0.16 s, which is 80 % of the 0.2 s length. Talking is false
    // throughout, yet a syllable already begun plays to its end.
    for (int i = 0; i < 16; ++i)
        peak = std::max(peak, one.update(false, 0, random, 0.01f).opening);
    EXPECT_NEAR(peak, 0.7f, 0.01f);
    // A zero time step reads the opening without moving the syllable on.
    EXPECT_NEAR(one.update(false, 0, random, 0.0f).opening, 0, 1e-3f);  // at 80 %
    EXPECT_EQ(talk::Talk{}.update(false, 0, random, 0.1f).opening, 0);
}

TEST(Look, TargetsAndLimits) {
    struct Case {
        const char* what;
        glm::vec3 target;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"straight ahead at eye height", {0, 0.6f, 1.17f}, 0, 0},
        {"just in front of the face", {0.12f, 0.6f, 0.22f}, pi / 4, 0},
        {"up and to the side", {1, 1.6f, 1.17f}, pi / 4, pi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        look::Look look;
        std::uint64_t random = 9;
        look::LookInput in;
        in.override_point = true;
        in.point = c.target;
        look::Gaze gaze{};
        // Ten simulated seconds let the smoothed angles settle on the target before they are
        // compared.
        for (int i = 0; i < 200; ++i)
            gaze = look.update(in, random, 0.05f);
        EXPECT_NEAR(look.yaw, c.yaw, 1e-5f);
        EXPECT_NEAR(look.pitch, c.pitch, 1e-5f);
        EXPECT_LE(std::fabs(gaze.eyes.x), 0.6f);
        EXPECT_LE(std::fabs(gaze.head.x), 12 * pi / 180 + 1e-6f);
        EXPECT_LE(std::fabs(gaze.head.y), 8 * pi / 180 + 1e-6f);
        EXPECT_LE(std::fabs(gaze.body), 10 * pi / 180 + 1e-6f);
    }
}

TEST(Look, HeldLidsDoNotBlink) {
    look::Look look;
    std::uint64_t random = 21;
    look::LookInput in;
    in.lids_held = true;
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(look.update(in, random, 0.05f).lids, 0);
    in.lids_held = false;
    float shut = 0;
    // 11 steps of 0.05 s make 0.55 s, just inside the 0.6 s pause that follows a hold.
    for (int i = 0; i < 11; ++i)
        shut = std::max(shut, look.update(in, random, 0.05f).lids);
    EXPECT_EQ(shut, 0);  // not sooner than 0.6 s after the hold
    // About 6.7 s in finer steps; the maximum is kept because a blink may be over by the last
    // frame.
    for (int i = 0; i < 400; ++i)
        shut = std::max(shut, look.update(in, random, 1.0f / 60).lids);
    EXPECT_GT(shut, 0.5f);
}

TEST(ToyPath, QuadraticBezier) {
    glm::vec3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0};
    EXPECT_EQ(toys::bezier(a, b, c, 0), a);
    EXPECT_EQ(toys::bezier(a, b, c, 1), c);
    // At the midpoint the weights are 1/4, 1/2 and 1/4, so x is 0.5 + 0.5 = 1 and y is 1: the
    // curve passes below its control point b.
    EXPECT_EQ(toys::bezier(a, b, c, 0.5f), glm::vec3(1, 1, 0));
    // A parameter outside 0 to 1 is clamped to the nearer end rather than extending the curve.
    EXPECT_EQ(toys::bezier(a, b, c, -3), a);
    EXPECT_EQ(toys::bezier(a, b, c, 9), c);
}

}  // namespace
}  // namespace quenlo::motion
