// The frame update as a whole, on a small creature built in code: the time
// step, the first update, jumps and turns, tracks and events, the layers'
// figures, the pose check and long seeded runs.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <optional>
#include <random>

#include "creature/play.hpp"
#include "creature/world.hpp"
#include "model_fixture.hpp"
#include "motion/animator.hpp"
#include "motion/rest.hpp"
#include "seam.hpp"

namespace quenlo::motion {
namespace {

using creature::reaction::Id;
using creature::scene::State;

using creature::frame::CreatureFrame;
using creature::scene::Scene;

constexpr float frame_dt = 1.0f / 30;

Scene standing() {
    Scene s;
    s.state = State::Stand;
    s.tick = 1;
    return s;
}

// A scene in `state` with an engaged toy of `kind` at `place` points.
Scene with_toy(State state, creature::scene::ToyKind kind, std::uint8_t detail, glm::vec2 place) {
    Scene s = standing();
    s.state = state;
    creature::scene::SceneToy toy;
    toy.kind = kind;
    toy.detail = detail;
    toy.engaged = true;
    toy.place = place;
    s.toy = toy;
    return s;
}

struct Rig {
    creature::asset::CreatureAsset asset = test::creature_model();
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    CreatureFrame frame;

    // The animator's records, to set up a case.
    Model& model() { return test::Seam::model(a); }
    Pose& pose() { return test::Seam::pose(a); }
    Memory& memory() { return test::Seam::memory(a); }

    void run(const Scene& scene, int frames, float dt = frame_dt) {
        for (int i = 0; i < frames; ++i)
            a.update_into(scene, frame, dt);
    }
};

bool all_finite(const CreatureFrame& f) {
    auto good = [](float v) { return std::isfinite(v); };
    for (const glm::mat4& m : f.skin)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!good(m[c][r]))
                    return false;
    for (const auto& t : f.pose) {
        if (!good(t.rotation.x) || !good(t.rotation.w) || !good(t.translation.x) ||
            !good(t.translation.y) || !good(t.scale.y))
            return false;
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!good(f.model[c][r]))
                return false;
    return good(f.body_height) && good(f.face.gaze.x) && good(f.face.mouth.open) &&
           good(f.film_bulge);
}

TEST(UpdateInto, TimeStepIsClamped) {
    struct Case {
        float dt;
        float advanced;
    };
    const Case cases[] = {{0.7f, 0.5f}, {0.2f, 0.2f}, {-1, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Rig r;
        r.run(standing(), 3);
        float clock = r.memory().clock;
        float time = r.memory().mixer.base.back().time;
        r.a.update_into(standing(), r.frame, c.dt);
        EXPECT_NEAR(r.memory().clock - clock, c.advanced, 1e-6f);
        if (c.advanced == 0) {
            EXPECT_EQ(r.memory().mixer.base.back().time, time);
            EXPECT_TRUE(r.pose().events.empty());
        }
    }
}

TEST(UpdateInto, FirstUpdateStartsAtFullWeightAndReseeds) {
    Scene walking = standing();
    walking.state = State::Walk;
    walking.velocity = {60, 0};
    walking.tick = 77;
    Rig r;
    r.a.update_into(walking, r.frame, frame_dt);
    ASSERT_EQ(r.memory().mixer.base.size(), 1u);
    EXPECT_EQ(r.memory().mixer.base[0].weight, 1);
    Rig other;
    other.a.update_into(walking, other.frame, frame_dt);
    EXPECT_EQ(r.memory().director.random, other.a.memory().director.random);
    Scene later = walking;
    later.tick = 78;
    Rig third;
    third.a.update_into(later, third.frame, frame_dt);
    EXPECT_NE(r.memory().director.random, third.a.memory().director.random);
}

TEST(UpdateInto, AJumpResetsTheSecondaryMotion) {
    Rig r;
    Scene scene = standing();
    r.run(scene, 10);
    // A push that sets the springs moving.
    r.memory().springs.head_tip.velocity = {1, 1, 0};
    scene.position.x += 1.5f * 150;
    r.a.update_into(scene, r.frame, frame_dt);
    EXPECT_EQ(r.memory().springs.head_tip.velocity, glm::vec3(0));
    EXPECT_EQ(r.memory().springs.head_tip.value, r.memory().body_state.held_targets[0]);
    EXPECT_NEAR(r.memory().body_state.held_targets[0].x, 1.5f,
                0.5f);  // in the creature's new place
}

TEST(UpdateInto, FacingTurns) {
    struct Case {
        const char* name;
        float first, second;
        bool turns;
        float age, sign;
    };
    const Case cases[] = {{"starts to swing", 1.0f, 0.98f, true, 0, -1},
                          {"sudden flip", 1.0f, -1.0f, true, 0.1f, -1},
                          {"from the left", -1.0f, -0.9f, true, 0, 1},
                          {"steady", 1.0f, 1.0f, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        Scene scene = standing();
        scene.lean = c.first;
        r.run(scene, 3);
        scene.lean = c.second;
        r.a.update_into(scene, r.frame, frame_dt);
        EXPECT_EQ(r.memory().going.turn_active, c.turns);
        if (c.turns) {
            EXPECT_FLOAT_EQ(r.memory().going.turn_time, c.age);
            EXPECT_EQ(r.memory().going.turn_sign, c.sign);
        }
    }
    // A flip during a running turn starts none but still mirrors the held points.
    Rig r;
    Scene scene = standing();
    scene.position = {30, 0};
    r.run(scene, 3);
    scene.lean = 0.98f;
    r.a.update_into(scene, r.frame, frame_dt);
    float age = r.memory().going.turn_time;
    glm::vec3 held = r.memory().body_state.held_targets[0];
    scene.lean = -1;
    r.a.update_into(scene, r.frame, frame_dt);
    EXPECT_FLOAT_EQ(r.memory().going.turn_time, age + frame_dt);
    EXPECT_NEAR(r.memory().body_state.held_targets[0].x, 2 * 0.2f - held.x, 0.05f);
}

TEST(Antenna, FirstUpdateHangsAtItsRestSag) {
    Rig r;
    r.a.update_into(standing(), r.frame, frame_dt);
    const float sags[] = {0.005368f, 0.009544f, 0.016967f, 0.038176f};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(
            r.memory().antenna.previous_targets[k].y - r.memory().springs.antenna[k].value.y,
            sags[k], 2e-6f);
    }
    EXPECT_TRUE(r.memory().antenna.started);
}

TEST(Antenna, StaysAboveTheFloorWhenRolled) {
    Rig r;
    Scene rolling = standing();
    rolling.state = State::Roll;
    rolling.velocity = {200, 0};
    for (int i = 0; i < 120; ++i) {
        r.a.update_into(rolling, r.frame, frame_dt);
        rolling.position.x += 200 * frame_dt;
        for (std::size_t k = 0; k < 4; ++k)
            ASSERT_GE(r.memory().springs.antenna[k].value.y, r.memory().antenna.floors[k] - 1e-5f);
        ASSERT_GE(r.memory().spin_state.support_lift, 0);
    }
}

TEST(UpdateInto, PoseCheckPutsBrokenJointsAtRest) {
    Rig r;
    r.run(standing(), 2);
    r.pose().local[2].rotation = glm::quat(0, 0, 0, 0);
    r.pose().local[3].translation.x = NAN;
    r.pose().local[4].scale.y = INFINITY;
    check_pose(r.model().rest_local, r.pose().local);
    for (std::size_t j : {2u, 3u, 4u})
        EXPECT_EQ(r.pose().local[j], r.model().rest_local[j]);
}

TEST(UpdateInto, ABrokenClipKeyIsSkinnedAtRest) {
    // The pose check runs before the skin is written: a clip with a zero
    // rotation key on the head still gives finite skin matrices.
    Rig r;
    r.asset.clips[0].channels.push_back(
        test::rotation_channel(2, {0, 3}, {glm::quat(0, 0, 0, 0), glm::quat(0, 0, 0, 0)}));
    r.a = Animator::with_meta(r.asset, meta::Meta::defaults());
    r.run(standing(), 5);
    EXPECT_TRUE(all_finite(r.frame));
}

TEST(Tracks, SameBaseKeepsItsTrackAFifthDropsTheOldest) {
    Rig r;
    Scene scene = standing();
    r.run(scene, 5);
    ASSERT_EQ(r.memory().mixer.base.size(), 1u);
    std::vector<State> states{State::Walk,  State::Stand, State::Walk,
                              State::Stand, State::Walk,  State::Stand};
    for (State st : states) {
        scene.state = st;
        scene.velocity = st == State::Walk ? glm::vec2(60, 0) : glm::vec2(0);
        r.run(scene, 1);
        EXPECT_LE(r.memory().mixer.base.size(), 4u);
    }
}

TEST(Events, OnceClipsFireEachEventOnce) {
    // A meal: the eat clip's burp comes once per play, as one bubble.
    Rig r;
    Scene meal = with_toy(State::Eat, creature::scene::ToyKind::Dish, 3, {30, 0});
    int burps = 0, bubbles = 0;
    for (int i = 0; i < 100; ++i) {
        r.a.update_into(meal, r.frame, frame_dt);
        for (const auto& [clip, event] : r.pose().events)
            burps += event == meta::Event::burp_bubble;
        for (const auto& p : r.frame.particles)
            bubbles += p.kind == 0;
    }
    EXPECT_EQ(burps, 1);
    EXPECT_EQ(bubbles, 1);
}

TEST(ToyPaths, TheBerryFliesFromDishToHand) {
    Rig r;
    Scene meal = with_toy(State::Eat, creature::scene::ToyKind::Dish, 3, {30, 0});
    bool seen_half = false;
    for (int i = 0; i < 40 && !seen_half; ++i) {
        r.a.update_into(meal, r.frame, frame_dt);
        const auto& t = r.memory().mixer.base.back();
        if (t.clip != clips::eat_berry)
            continue;
        if (t.time < 0.4f) {
            ASSERT_EQ(r.frame.toys.size(), 1u);  // the dish alone, all berries shown
            EXPECT_EQ(std::get<creature::frame::DishToy>(r.frame.toys[0].toy).slots,
                      (std::array<bool, 3>{true, true, true}));
        }
        if (std::fabs(t.time - 14.0f / 30) < 1e-4f) {
            seen_half = true;
            ASSERT_EQ(r.frame.toys.size(), 2u);
            auto slots = std::get<creature::frame::DishToy>(r.frame.toys[0].toy).slots;
            EXPECT_EQ(slots, (std::array<bool, 3>{true, true, false}));  // slot 2 went first
            EXPECT_EQ(std::get<creature::frame::BiteToy>(r.frame.toys[1].toy).slot, 2);
            EXPECT_NEAR(r.frame.toys[1].scale.y, 1.25f, 1e-3f);  // the middle of the first arc
        }
    }
    EXPECT_TRUE(seen_half);
}

TEST(Glasses, TingOncePerBlinkOutRun) {
    Rig r;
    r.run(standing(), 2);
    r.model().glasses.known = true;
    r.model().glasses.joint = 2;
    r.model().glasses.lowered = r.model().rest_local[2];
    r.memory().effects.blink_out.start();
    r.memory().effects.blink_value = 1;
    int tings = 0;
    bool flipped = false;
    for (int i = 0; i < 80; ++i) {
        r.a.update_into(standing(), r.frame, frame_dt);
        for (const auto& [clip, event] : r.pose().events)
            tings += event == meta::Event::ting;
        flipped = flipped || r.frame.face.glasses.x > 1;
    }
    EXPECT_EQ(tings, 1);
    EXPECT_TRUE(flipped);
    EXPECT_LT(r.frame.face.glasses.x, 2);
}

TEST(Film, APopThrowsOneFlashAndSixDroplets) {
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        Rig r;
        Scene scene = standing();
        scene.busy = busy ? 1 : 0;
        r.run(scene, 2);
        r.memory().film.forming = true;
        r.memory().film.forming_age = 0;
        r.memory().film.forming_hold = 100;
        r.run(scene, 30);  // the film forms
        ASSERT_GE(r.memory().last_coverage, 0.15f);
        scene.reaction = Id::Surprise;  // surprised: its clip pops the film
        scene.reaction_time = 0;
        std::size_t flashes = 0, drops = 0;
        bool popped = false;
        for (int i = 0; i < 20; ++i) {
            std::uint64_t before = r.memory().director.random[4];
            r.a.update_into(scene, r.frame, frame_dt);
            scene.reaction_time += frame_dt;
            bool now = std::ranges::any_of(
                r.pose().events, [](const auto& e) { return e.second == meta::Event::film_pop; });
            if (now && r.frame.film_pop) {
                popped = true;
                EXPECT_NE(r.memory().director.random[4], before);  // drawn even when nothing shows
            }
            for (const auto& p : r.frame.particles) {
                flashes += p.kind == 4;
                drops += p.kind == 3;
            }
        }
        EXPECT_TRUE(popped);
        EXPECT_EQ(flashes, busy ? 0u : 1u);
        EXPECT_EQ(drops, busy ? 0u : 6u);
    }
}

// Scenes drawn from a seeded generator: walking, standing, flying, hanging,
// rolling, carried, with pointer moves, reactions, toys and odd time steps.
Scene random_scene(std::mt19937& g, Scene last) {
    std::uniform_real_distribution<float> u(0, 1);
    Scene s = last;
    s.tick += 1;
    if (u(g) < 0.05f) {
        using enum State;
        const State states[] = {Walk, Stand, Nap,    Carried, Air,  Hang,
                                Eat,  Chase, Hiccup, Roll,    Play, OutOfView};
        s.state = states[g() % std::size(states)];
    }
    s.velocity = {s.state == State::Walk || s.state == State::Roll ? 80 * (u(g) - 0.3f) : 0,
                  s.state == State::Air ? 200 * (u(g) - 0.5f) : 0};
    s.position.x += s.velocity.x * frame_dt;
    s.position.y = s.state == State::Air ? 100 * u(g) : 0;
    if (u(g) < 0.02f)
        s.lean = -s.lean;
    s.pointer_known = u(g) < 0.7f;
    s.pointer = {200 * (u(g) - 0.5f), 150 * u(g)};
    if (u(g) < 0.03f) {
        s.reaction = static_cast<Id>(g() % 22);
        s.reaction_time = 0;
    } else if (s.reaction != creature::scene::no_reaction) {
        s.reaction_time += frame_dt;
        if (s.reaction_time > 3)
            s.reaction = creature::scene::no_reaction;
    }
    if (u(g) < 0.02f) {
        creature::scene::SceneToy toy;
        toy.kind = static_cast<creature::scene::ToyKind>(g() % 3);
        toy.detail = static_cast<std::uint8_t>(g() % 4);
        toy.engaged = u(g) < 0.7f;
        toy.place = {60 * (u(g) - 0.5f), 0};
        s.toy = toy;
    } else if (u(g) < 0.01f) {
        s.toy.reset();
    }
    s.excitement = u(g);
    s.thinking = u(g) < 0.1f ? 1 : 0;
    s.tempo_known = 1;
    s.tempo = 90 + 60 * u(g);
    s.hang_side =
        s.state == State::Hang ? creature::scene::HangSide::Top : creature::scene::HangSide::None;
    return s;
}

TEST(UpdateInto, SeededRunsStayFiniteAndRepeat) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Rig one, two;
        std::mt19937 g(seed);
        std::uniform_real_distribution<float> step(0, 0.06f);
        Scene scene = standing();
        for (int i = 0; i < 1500; ++i) {
            scene = random_scene(g, scene);
            float dt = i % 97 == 0 ? 0.6f : step(g);
            one.a.update_into(scene, one.frame, dt);
            two.a.update_into(scene, two.frame, dt);
            ASSERT_TRUE(all_finite(one.frame)) << "frame " << i;
            ASSERT_EQ(one.frame.skin, two.frame.skin) << "frame " << i;
            ASSERT_EQ(one.frame.pose, two.frame.pose);
            ASSERT_EQ(one.frame.face, two.frame.face);
            ASSERT_EQ(one.frame.particles, two.frame.particles);
            ASSERT_EQ(one.frame.toys, two.frame.toys);
        }
    }
}

TEST(FootHolds, PlantedFeetHoldWhileWalking) {
    // A walker: while a foot is planted its corrected floor spot stays put.
    Rig r;
    Scene walk = standing();
    walk.state = State::Walk;
    walk.velocity = {30, 0};
    int held_frames = 0;
    std::optional<float> spot;
    for (int i = 0; i < 90; ++i) {
        walk.position.x += 30 * frame_dt;
        r.a.update_into(walk, r.frame, frame_dt);
        const auto& hold = r.memory().feet[0];
        if (hold.planted && spot && *spot == hold.planted->x) {
            glm::vec3 foot{r.pose().world[7][3]};
            float floor_x = walk.position.x / 150 + foot.x;
            EXPECT_NEAR(floor_x, *spot, 0.002f) << "frame " << i;
            ++held_frames;
        }
        spot = hold.planted ? std::optional(hold.planted->x) : std::nullopt;
    }
    EXPECT_GT(held_frames, 5);
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

// Dancing to a known tempo: a whole bar lasts 8 s of this model's clip.
struct Dancer {
    Rig r;
    Scene scene = standing();
    int spun_frames = 0;

    Dancer() {
        scene.tempo_known = 1;
        scene.tempo = 120;
    }
    // Seconds of dancing; counts the frames in which the creature is turned.
    void dance(float seconds) {
        for (float t = 0; t < seconds; t += frame_dt) {
            r.a.update_into(scene, r.frame, frame_dt);
            if (r.memory().dance.angle != 0)
                ++spun_frames;
        }
    }
};

TEST(DanceSpin, OncePerDanceNeverFirstBarNorTooSoon) {
    Dancer d;
    d.dance(7.5f);
    EXPECT_EQ(d.spun_frames, 0);  // the first bar never spins
    d.dance(9);
    EXPECT_GT(d.spun_frames, 0);
    int first = d.spun_frames;
    d.dance(16);
    EXPECT_EQ(d.spun_frames, first);  // one spin per dance

    // A new dance within 180 s of the last spin does not spin.
    d.scene.tempo_known = 0;
    d.dance(2);
    d.scene.tempo_known = 1;
    d.dance(25);
    EXPECT_EQ(d.spun_frames, first);

    Dancer calm;
    calm.r.a.set_reduce_motion(true);
    calm.dance(30);
    EXPECT_EQ(calm.spun_frames, 0);
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

TEST(ToyPaths, TheMarbleGoesThroughTheHoleToTheTop) {
    Rig r;
    Scene play =
        with_toy(State::Play, creature::scene::ToyKind::Ball, 1, {45, 0});  // 0.3 units in front
    int checked = 0;
    for (int i = 0; i < 140; ++i) {
        r.a.update_into(play, r.frame, frame_dt);
        const auto& t = r.memory().mixer.base.back();
        if (t.clip != clips::play_marble || r.frame.toys.size() != 1)
            continue;
        float tau = t.time;
        glm::vec3 bottom = r.frame.toys[0].position;
        glm::vec3 top =
            creature::pose::socket_position(r.pose().world, *r.model().sockets.cling_top) +
            glm::vec3(0, 0.082f, 0);
        SCOPED_TRACE(tau);
        if (tau < 0.4333f) {
            EXPECT_NEAR(bottom.x, 0.3f, 1e-4f);  // where it lies
            EXPECT_NEAR(bottom.y, 0, 1e-4f);
            ++checked;
        } else if (tau >= 0.7f && tau < 0.9f) {
            // Through the hole, back to front, at its height.
            EXPECT_NEAR(bottom.x, 0, 1e-4f);
            float z = -0.22f + 0.44f * (tau - 0.7f) / 0.2f;
            float k = 1 + std::max(z, 0.0f) / 2;
            EXPECT_NEAR(bottom.y, 0.31f - 0.056f * k, 1e-4f);
            EXPECT_NEAR(bottom.z, z, 1e-4f);
            ++checked;
        } else if (tau >= 1.6667f && tau < 2.5333f) {
            EXPECT_NEAR(bottom.x, top.x + 0.008f * std::sin(9 * tau), 1e-4f);
            EXPECT_NEAR(bottom.y, top.y - 0.056f, 1e-4f);
            ++checked;
        } else if (tau >
                   2.5333f + std::sqrt((top.y - 0.056f) / (0.5f * float(creature::gravity)))) {
            EXPECT_NEAR(bottom.y, 0, 1e-4f);  // back on the floor
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

TEST(PokeReach, TheLeftArmReachesForAPointerInFront) {
    struct Case {
        const char* name;
        bool known;
        glm::vec2 pointer;  // points from the creature
        bool reaches;
    };
    const Case cases[] = {{"far in front", true, {150, 60}, true},
                          {"behind", true, {-150, 60}, false},
                          {"unknown", false, {150, 60}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        Scene scene = standing();
        scene.pointer_known = c.known ? 1 : 0;
        scene.pointer = c.pointer;
        r.run(scene, 3);
        mixer::Track dare;
        dare.clip = clips::dare_touch;
        dare.mode = mixer::PlayMode::Once;
        dare.weight = 1;
        dare.fade_rate = 0;
        r.memory().mixer.base.push_back(dare);
        float most = 1;
        for (int i = 0; i < 45; ++i) {
            r.a.update_into(scene, r.frame, frame_dt);
            float frame = r.memory().mixer.base.back().time * 30;
            float k = r.frame.pose[10].scale.y;
            most = std::max(most, k);
            if (frame < 24 || frame >= 42.5f) {
                EXPECT_FLOAT_EQ(k, 1) << "frame " << frame;
            }
        }
        if (c.reaches) {
            EXPECT_GT(most, 1.5f);
            EXPECT_LE(most, 1.9f + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(most, 1);
        }
    }
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

TEST(UpdateInto, AModelWithoutBonesStillMakesFrames) {
    // Every layer skips what the model lacks; the frame is still whole.
    auto asset = test::carrying({0, 2, 26});
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    CreatureFrame frame;
    std::mt19937 g(9);
    Scene scene = standing();
    for (int i = 0; i < 600; ++i) {
        scene = random_scene(g, scene);
        a.update_into(scene, frame, frame_dt);
        ASSERT_TRUE(all_finite(frame));
        ASSERT_TRUE(frame.skin.empty());
        ASSERT_TRUE(frame.pose.empty());
    }
}

TEST(PhaseOrder, EffectsSeeTheFrameTheyFireIn) {
    // A clip event fired while the tracks advance reaches the squash of the
    // body layers in the same update: the surprised pop's jump kicks the
    // squash spring upward at once.
    Rig r;
    Scene scene = standing();
    r.run(scene, 3);
    scene.reaction = Id::Surprise;
    scene.reaction_time = 0;
    for (int i = 0; i < 20; ++i) {
        float before = r.memory().springs.squash.velocity;
        r.a.update_into(scene, r.frame, frame_dt);
        scene.reaction_time += frame_dt;
        bool jumped = std::ranges::any_of(
            r.pose().events, [](const auto& e) { return e.second == meta::Event::jump; });
        if (jumped) {
            EXPECT_GT(r.memory().springs.squash.velocity, before);
            return;
        }
    }
    ADD_FAILURE() << "the jump event never fired";
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

TEST(Hang, TheStretchBonesLengthenAndCounterScale) {
    creature::asset::CreatureAsset asset;
    asset.skeleton = test::skeleton({{"root", std::nullopt, {0, 0, 0}},
                                     {"cog", 0, {0, 0.25f, 0}},
                                     {"stretch_upper", 1, {0, 0.1f, 0}},
                                     {"stretch_lower", 2, {0, -0.2f, 0}}});
    asset.clips.push_back(test::clip("hang_top_loop", 2));
    asset.clips.push_back(test::clip("idle_breathe", 3));
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    ASSERT_TRUE(a.model().roles.stretch_upper && a.model().roles.stretch_lower);
    Scene hang = standing();
    hang.state = State::Hang;
    hang.hang_side = creature::scene::HangSide::Top;
    CreatureFrame frame;
    for (int i = 0; i < 30; ++i)
        a.update_into(hang, frame, frame_dt);
    ASSERT_EQ(a.memory().director.current.tag, director::tag::Hang);
    float s = 0.8f * (1 + 0.12f * std::sin(5.6548667f * a.memory().clock));
    EXPECT_NEAR(frame.pose[2].scale.y, 1 + s, 1e-4f);
    EXPECT_NEAR(frame.pose[3].scale.y, 1 / (1 + s), 1e-4f);
    // Off the edge the stretch goes once the hang clip has faded.
    for (int i = 0; i < 60; ++i)
        a.update_into(standing(), frame, frame_dt);
    EXPECT_NEAR(frame.pose[2].scale.y, 1, 1e-4f);
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

TEST(LightLean, ANearStillPointerActsAsTheLight) {
    struct Case {
        const char* name;
        glm::vec2 pointer;  // units from the creature
        glm::vec2 lean;
    };
    const float k = (1.8f - 1.0f) / 0.9f;
    const Case cases[] = {
        {"straight above", {0, 1.62f}, {0, k + (1 - k) * 0.45f}},
        {"beside the light point", {0.5f, 0.62f}, {1, 0.35f}},
        {"far away", {3, 0.62f}, {0, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        creature::asset::CreatureAsset asset;
        asset.skeleton = test::skeleton({{"root", std::nullopt}, {"stem_a", 0, {0, 0.2f, 0}}});
        asset.clips.push_back(test::clip("idle_breathe", 3));
        Animator a = Animator::with_meta(
            asset, *meta::Meta::parse(R"({"light_lean": {"across_deg": {"stem_a": 10}}})"));
        ASSERT_TRUE(a.model().light);
        Scene scene = standing();
        scene.pointer_known = 1;
        scene.pointer = c.pointer * 150.0f;
        CreatureFrame frame;
        for (int i = 0; i < 300; ++i)
            a.update_into(scene, frame, frame_dt);
        EXPECT_NEAR(a.model().light->lean.value.x, c.lean.x, 2e-3f);
        EXPECT_NEAR(a.model().light->lean.value.y, c.lean.y, 2e-3f);
    }
}

// The soap film's flow is the frame's phase on the resting cycle's clock:
// a cycle later it stands where it stood, half a cycle later opposite.
TEST(FilmFlow, ComesBackEveryRestingCycle) {
    Rig r;
    r.run(standing(), 30);
    r.memory().film.forming = true;
    r.memory().film.forming_hold = 1000;
    r.run(standing(), 60);
    ASSERT_GT(r.frame.film_coverage, 0.001f) << "a film formed";
    const float phase = r.frame.film_phase;
    EXPECT_GE(phase, 0.0f);
    EXPECT_LT(phase, 2 * std::numbers::pi_v<float>);
    auto apart = [](float a, float b) {
        return std::fabs(std::remainder(a - b, 2 * std::numbers::pi_v<float>));
    };
    const int cycle = static_cast<int>(std::lround(rest::cycle / frame_dt));
    r.run(standing(), cycle / 2);
    EXPECT_NEAR(apart(r.frame.film_phase, phase), std::numbers::pi_v<float>, 0.01f);
    r.run(standing(), cycle / 2);
    EXPECT_NEAR(apart(r.frame.film_phase, phase), 0.0f, 0.01f);
}

// The crystals' glints are the frame's phase on the resting cycle's clock: a
// cycle later they stand where they stood, half a cycle later opposite, and
// a resting stone's slots bring back the very same number. A kind without a
// geode has none.
TEST(GlintPhase, ComesBackEveryRestingCycle) {
    Rig r;
    r.run(standing(), 30);
    EXPECT_EQ(r.frame.glint_phase, 0.0f) << "no geode, no glints";
    // This model has no geode control: another control stands in for it.
    r.model().face_rig.geode = r.model().face_rig.film;
    ASSERT_TRUE(r.model().face_rig.geode);
    r.run(standing(), 1);
    const float phase = r.frame.glint_phase;
    EXPECT_GE(phase, 0.0f);
    EXPECT_LT(phase, 2 * std::numbers::pi_v<float>);
    auto apart = [](float a, float b) {
        return std::fabs(std::remainder(a - b, 2 * std::numbers::pi_v<float>));
    };
    const int cycle = static_cast<int>(std::lround(rest::cycle / frame_dt));
    r.run(standing(), cycle / 2);
    EXPECT_NEAR(apart(r.frame.glint_phase, phase), std::numbers::pi_v<float>, 0.01f);
    r.run(standing(), cycle / 2);
    EXPECT_NEAR(apart(r.frame.glint_phase, phase), 0.0f, 0.01f);

    // Stepping on the cycle's slots: each slot's phase a cycle later is the
    // same number, so its picture's key is the same.
    r.a.set_rest_steps(true);
    std::vector<float> by_slot(rest::cycle_steps, -1.0f);
    int seen = 0, again = 0, last_slot = -1;
    for (int i = 0; i < 30 * 60 && again < rest::cycle_steps; ++i) {
        r.a.update_into(standing(), r.frame, frame_dt);
        const int slot = r.memory().rest.on ? r.memory().rest.slot : -1;
        if (slot < 0 || slot == last_slot) {
            last_slot = slot;
            continue;  // not resting, or between two steps
        }
        last_slot = slot;
        float& kept = by_slot[static_cast<std::size_t>(slot)];
        if (kept < 0.0f) {
            kept = r.frame.glint_phase;
            ++seen;
        } else {
            EXPECT_EQ(r.frame.glint_phase, kept) << "slot " << slot;
            ++again;
        }
    }
    EXPECT_EQ(seen, rest::cycle_steps) << "a whole cycle stepped";
    EXPECT_GT(again, 0) << "and slots come back";
}

// At rest the eyes take the round's glance in force at each slot, wherever
// a walk's glances left them: a rest that starts between two of the round's
// glances looks as every other rest does at that slot, once its eyes settle.
TEST(RestingGlances, EveryRestLooksWhereTheRoundDoesAtASlot) {
    Rig r;
    r.a.set_rest_steps(true);
    Scene walking = standing();
    walking.state = State::Walk;
    walking.velocity = {60.0f, 0.0f};
    // The gaze at each slot of a settled rest, then of the rests after walks.
    std::vector<std::optional<glm::vec2>> first(rest::cycle_steps);
    int compared = 0, rests = 0;
    bool was = false;
    for (int i = 0; i < 30 * 240; ++i) {
        // A short walk now and then breaks the rest; the clock runs on.
        const bool walk = i % (30 * 40) < 30 * 3;
        r.a.update_into(walk ? walking : standing(), r.frame, frame_dt);
        const rest::Steps& at = r.memory().rest;
        rests += at.on && !was;
        was = at.on;
        if (!at.on || at.settling())
            continue;
        auto& seen = first[static_cast<std::size_t>(at.slot)];
        if (!seen) {
            seen = r.frame.face.gaze;
        } else if (rests > 1) {
            EXPECT_NEAR(r.frame.face.gaze.x, seen->x, 1e-4f) << "slot " << at.slot;
            EXPECT_NEAR(r.frame.face.gaze.y, seen->y, 1e-4f) << "slot " << at.slot;
            ++compared;
        }
    }
    EXPECT_GE(rests, 3) << "rests broken by walks";
    EXPECT_GT(compared, rest::cycle_steps) << "slots seen again in later rests";
}

// A kind without a tail has no wave to wait for: once it only rests it
// steps on the resting cycle and keeps stepping, as a kind with a tail does.
TEST(RestingSteps, AKindWithoutATailKeepsToTheCycle) {
    Rig r;
    ASSERT_TRUE(test::Seam::model(r.a).tail.joints.empty());
    r.a.set_rest_steps(true);
    int on = 0, longest = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        r.a.update_into(standing(), r.frame, frame_dt);
        on = r.memory().rest.on ? on + 1 : 0;
        longest = std::max(longest, on);
    }
    EXPECT_GT(longest, static_cast<int>(rest::cycle / frame_dt)) << "a rest of a cycle or more";
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

// A nap where the cycle is stepped rests on it as a calm stand does: its
// slow breath and sleeping loop turn whole times a cycle, so once settled
// each slot brings back the very same skin. It still blows a bubble from its
// mouth every 3 s (15 steps), as a nap does where nothing is stepped, held
// through its life: each slot brings back the same bubble at the same age.
TEST(RestingSteps, ANapComesBackWithTheCycle) {
    creature::asset::CreatureAsset asset = test::creature_model();
    asset.clips.push_back(test::clip("sleep_enter", 1));
    asset.clips.push_back(test::clip(
        "sleep_loop", 4,
        {test::rotation_channel(
            1, {0, 2, 4},
            {glm::angleAxis(0.0f, glm::vec3(0, 0, 1)), glm::angleAxis(0.1f, glm::vec3(0, 0, 1)),
             glm::angleAxis(0.0f, glm::vec3(0, 0, 1))})}));
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    a.set_rest_steps(true);
    Scene nap = standing();
    nap.state = State::Nap;
    CreatureFrame frame;
    std::vector<std::optional<std::vector<glm::mat4>>> by_slot(rest::cycle_steps);
    std::vector<std::vector<creature::frame::HeldParticle>> held_by_slot(rest::cycle_steps);
    int compared = 0, last_slot = -1, with_bubble = 0;
    float clock = 0;                     // the animator's seconds, stepped or not
    std::vector<float> stepped_bubbles;  // when each bubble blown on a step came
    for (int i = 0; i < 30 * 120; ++i) {
        a.update_into(nap, frame, frame_dt);
        const rest::Steps& at = a.memory().rest;
        const bool stepped = at.on && at.slot != last_slot;
        clock += at.on ? (stepped ? rest::step : 0.0f) : frame_dt;
        EXPECT_TRUE(frame.particles.empty()) << "a sleeping bubble is held, not spawned";
        EXPECT_LE(frame.held.size(), 1u) << "one bubble at a time";
        if (stepped && !frame.held.empty() && frame.held[0].age == 0.0f)
            stepped_bubbles.push_back(clock);
        if (!at.on || at.settling() || at.slot == last_slot) {
            last_slot = at.on ? at.slot : -1;
            continue;
        }
        last_slot = at.slot;
        EXPECT_EQ(at.kind, rest::Kind::Nap);
        EXPECT_EQ(a.memory().director.current.tag, director::tag::Sleep);
        auto& seen = by_slot[static_cast<std::size_t>(at.slot)];
        auto& held = held_by_slot[static_cast<std::size_t>(at.slot)];
        if (!seen) {
            seen = frame.skin;
            held = frame.held;
            continue;
        }
        ASSERT_EQ(held.size(), frame.held.size()) << "slot " << at.slot;
        with_bubble += !held.empty();
        for (std::size_t j = 0; j < held.size(); ++j) {
            const creature::frame::HeldParticle& was = held[j];
            const creature::frame::HeldParticle& now = frame.held[j];
            EXPECT_EQ(now.born.seed, was.born.seed) << "slot " << at.slot;
            EXPECT_NEAR(now.age, was.age, 1e-5f) << "slot " << at.slot;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(now.born.position[k], was.born.position[k], 1e-6f)
                    << "slot " << at.slot;
        }
        ASSERT_EQ(seen->size(), frame.skin.size());
        for (std::size_t j = 0; j < frame.skin.size(); ++j) {
            for (int c = 0; c < 4; ++c) {
                for (int r = 0; r < 4; ++r) {
                    EXPECT_NEAR(frame.skin[j][c][r], (*seen)[j][c][r], 1e-6f)
                        << "slot " << at.slot << ", joint " << j;
                }
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, rest::cycle_steps / 2) << "slots of a nap seen again";
    EXPECT_GT(with_bubble, 20) << "slots with a bubble seen again";
    ASSERT_GE(stepped_bubbles.size(), 20u) << "a stepped nap blows its bubbles";
    for (std::size_t i = 1; i < stepped_bubbles.size(); ++i)
        EXPECT_NEAR(stepped_bubbles[i] - stepped_bubbles[i - 1], 3.0f, 0.01f) << "bubble " << i;
}

}  // namespace
}  // namespace quenlo::motion
