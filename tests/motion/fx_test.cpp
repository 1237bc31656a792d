// Effect bookkeeping and the clip events turned into effects.

#include "motion/fx.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixture.hpp"
#include "motion/animator.hpp"
#include "motion/emit.hpp"

namespace quenlo::motion {
namespace {

// Checks the effect store directly first, then through emit, which turns a pose's clip events into
// particles, ripples and spring kicks. The store's spawns list holds only what was added since the
// last age call, while live sparkles are counted separately until their lifetime ends. Age
// therefore has three jobs here: it advances the clock, empties that list and passes on the busy
// state. The event tests call it with zero time before each event, so the list shows that event's
// particles alone while earlier live sparkles still count toward the cap.
TEST(FxSparkles, FiveLiveAtMostUntilOneEnds) {
    fx::Fx fx;
    std::uint64_t random = 7;
    for (int i = 0; i < 7; ++i)
        fx.spawn(fx::sparkle_kind, {0, 0, 0}, {0, 0, 0}, 9834, random, 0.05f, 1.0f);
    EXPECT_EQ(fx.spawns.size(), 5u);
    // Other kinds are not capped.
    fx.spawn(3, {0, 0, 0}, {0, 0, 0}, -1, random, 0.01f, 1.0f);
    EXPECT_EQ(fx.spawns.size(), 6u);
    fx.age(0.5f, false);
    EXPECT_TRUE(fx.spawns.empty());
    fx.spawn(fx::sparkle_kind, {0, 0, 0}, {0, 0, 0}, -1, random, 0.05f, 1.0f);
    EXPECT_TRUE(fx.spawns.empty());  // all five still live
    fx.age(0.5f, false);             // the clock reaches their end
    fx.spawn(fx::sparkle_kind, {0, 0, 0}, {0, 0, 0}, -1, random, 0.05f, 1.0f);
    EXPECT_EQ(fx.spawns.size(), 1u);
}

TEST(FxSpawn, RefusedWhenBusyOrNotFinite) {
    struct Case {
        const char* name;
        bool busy;
        glm::vec3 position, velocity;
        bool added;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"plain", false, {0, 0.5f, 0}, {0, 1, 0}, true},
        {"busy", true, {0, 0.5f, 0}, {0, 1, 0}, false},
        {"nan position", false, {nan, 0, 0}, {0, 1, 0}, false},
        {"infinite velocity", false, {0, 0, 0}, {0, INFINITY, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx::Fx fx;
        // Spawn takes no busy argument; the state set by the latest age call decides, so age must
        // run first even with no time to pass.
        fx.age(0, c.busy);
        std::uint64_t random = 3;
        fx.spawn(0, c.position, c.velocity, -1, random, 0.04f, 1.2f);
        EXPECT_EQ(fx.spawns.size(), c.added ? 1u : 0u);
    }
}

TEST(FxRipple, CapStrengthAndOldestOut) {
    fx::Fx fx;
    fx.ripple({0, 0, 0}, 0.01f);
    ASSERT_EQ(fx.ripples.size(), 1u);
    // The strength asked for, 0.01, is capped at 0.006.
    EXPECT_FLOAT_EQ(fx.ripples[0].strength, 0.006f);
    // Zero, negative and non-finite ripples are dropped without a trace, so the count stays at
    // one.
    fx.ripple({0, 0, 0}, 0);
    fx.ripple({0, 0, 0}, -1);
    fx.ripple({NAN, 0, 0}, 0.001f);
    EXPECT_EQ(fx.ripples.size(), 1u);
    fx.age(0.2f, false);
    fx.ripple({1, 0, 0}, 0.001f);  // two now at age 0.2 and 0
    fx.ripple({2, 0, 0}, 0.001f);
    // Sets up a tie for oldest between x = 0 and x = 1. The fifth ripple then removes x = 1,
    // leaving 0, 2, 3 and 4 in their order of arrival.
    fx.ripples[1].age = 0.2f;  // equally old as the first
    fx.ripple({3, 0, 0}, 0.001f);
    fx.ripple({4, 0, 0}, 0.001f);  // the fifth drops the later of the two oldest
    ASSERT_EQ(fx.ripples.size(), 4u);
    EXPECT_EQ(fx.ripples[0].position.x, 0);
    EXPECT_EQ(fx.ripples.back().position.x, 4);
    for (const auto& r : fx.ripples)
        EXPECT_NE(r.position.x, 1);
    // The first goes from 0.2 to 1.5 s and is removed, while the other three are only 1.3 s old.
    fx.age(1.3f, false);  // the first reaches 1.5 s and goes
    EXPECT_EQ(fx.ripples.size(), 3u);

    fx::Fx rigid;
    rigid.no_ripples = true;
    rigid.ripple({0, 0, 0}, 0.003f);
    EXPECT_TRUE(rigid.ripples.empty());
}

// The records of the small creature's animator, standing still at rest, and
// one clip event at a time through the effects.
struct EventRig {
    // Members are initialised in the order declared, so the asset must come before the animator
    // and the animator before the model, pose and memory taken from it.
    creature::asset::CreatureAsset asset = test::creature_model();
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    Model model = a.model();
    Pose pose = a.pose();
    Memory memory = a.memory();
    creature::scene::Scene scene;
    Situation s;

    EventRig() {
        // Effects are placed at sockets and joints in world space, so the pose needs world
        // matrices even though nothing is animated.
        pose.world = model.rig.rest_world;
        s.unit = 150;
    }
    // Runs one event through emit. Old events are cleared so that none fires twice, and the
    // zero-time age empties the spawns of the previous call and hands over the scene's busy state
    // before emit adds new ones.
    void fire(meta::Event e, meta::ClipId clip = 0) {
        pose.events.clear();
        pose.events.emplace_back(clip, e);
        memory.fx.age(0, scene.busy != 0);
        emit(model, pose, memory, scene, s);
    }
};

TEST(EmitEvents, NotesGateAndPatsAlternate) {
    EventRig r;
    // The note gate compares times on this clock, which fire does not advance, so the test sets it
    // by hand.
    r.memory.clock = 10;
    r.fire(meta::Event::strum);
    EXPECT_EQ(r.memory.fx.spawns.size(), 1u);
    r.memory.clock = 10.3f;
    r.fire(meta::Event::strum);
    EXPECT_TRUE(r.memory.fx.spawns.empty());  // within 0.6 s of the last note
    r.fire(meta::Event::finger_snap);
    ASSERT_EQ(r.memory.fx.spawns.size(), 1u);  // snaps always make one
    EXPECT_TRUE(r.memory.fx.spawns[0].glyph == 9834 || r.memory.fx.spawns[0].glyph == 9835);
    // 0.7 s after the first note but only 0.4 s after the snap, so the gate is still shut; at 11.0
    // it is 0.7 s after the snap and open again.
    r.memory.clock = 10.7f;
    r.fire(meta::Event::strum);
    EXPECT_TRUE(r.memory.fx.spawns.empty());  // the snap reset the gate
    r.memory.clock = 11.0f;
    r.fire(meta::Event::strum);
    EXPECT_EQ(r.memory.fx.spawns.size(), 1u);

    glm::vec3 right = creature::pose::socket_position(r.pose.world, *r.model.sockets.hand_r);
    glm::vec3 left = creature::pose::socket_position(r.pose.world, *r.model.sockets.hand_l);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        r.fire(meta::Event::pat);
        ASSERT_EQ(r.memory.fx.spawns.size(), 2u);
        // Pats start with the right hand and swap on every event, which gives right, left, right.
        glm::vec3 hand = i % 2 == 0 ? right : left;
        EXPECT_EQ(r.memory.fx.spawns[0].position, hand);
    }
}

TEST(EmitEvents, KicksFlagsAndParticlesByEvent) {
    struct Case {
        meta::Event event;
        bool busy;
        std::size_t particles;
        float antenna_vy;  // added to the first segment
        std::size_t ripples;
    };
    const Case cases[] = {
        {meta::Event::snap, false, 0, -0.375f, 0},
        {meta::Event::sneeze, false, 7, -0.3f, 1},
        {meta::Event::sneeze, true, 0, -0.3f, 1},  // busy: effects stay, particles go
        {meta::Event::burp_bubble, false, 1, 0, 0},
        {meta::Event::knock, false, 0, 0, 1},
        {meta::Event::sneeze_dust, false, 9, 0, 0},
        {meta::Event::tada, false, 4, 0, 0},
        {meta::Event::proud_bubble_spawn, false, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(meta::event_name(c.event));
        // A new rig for each case keeps kicks, ripples and live sparkles of one event out of the
        // counts of the next.
        EventRig r;
        r.scene.busy = c.busy ? 1 : 0;
        // Read before the event so that only the kick is measured, whatever velocity the segment
        // starts with.
        float vy = r.memory.springs.antenna[0].velocity.y;
        r.fire(c.event);
        EXPECT_EQ(r.memory.fx.spawns.size(), c.particles);
        EXPECT_FLOAT_EQ(r.memory.springs.antenna[0].velocity.y - vy, c.antenna_vy);
        EXPECT_EQ(r.memory.fx.ripples.size(), c.ripples);
    }
}

TEST(EmitEvents, DustByLandingAndSkid) {
    EventRig r;
    // The puff count depends on the clip and on the landing: 9 for the skid, 12 for clip 54 after
    // a level 1 landing, and 8 for the same clip without one.
    r.fire(meta::Event::dust_puff, clips::gallop_skid);
    EXPECT_EQ(r.memory.fx.spawns.size(), 9u);
    for (const auto& p : r.memory.fx.spawns)
        EXPECT_EQ(p.glyph, 9617);
    r.s.landed = true;
    r.s.fall_speed = 9;  // landing level 1
    r.fire(meta::Event::dust_puff, 54);
    EXPECT_EQ(r.memory.fx.spawns.size(), 12u);
    // The fall speed stays at 9 but no longer counts once landed is false.
    r.s.landed = false;
    r.fire(meta::Event::dust_puff, 54);
    EXPECT_EQ(r.memory.fx.spawns.size(), 8u);
}

TEST(EmitEvents, HoopBranchFollowsThePointer) {
    EventRig r;
    r.s.pointer_known = false;
    r.fire(meta::Event::through_hoop);
    // An unknown pointer is stored as an infinite distance, so the later branch event finds it too
    // far away and starts no hop.
    EXPECT_TRUE(std::isinf(r.memory.timers.hoop_distance));
    r.fire(meta::Event::branch);
    EXPECT_FALSE(r.memory.effects.hop.on);
    r.s.pointer_known = true;
    glm::vec3 hole{r.pose.world[*r.model.roles.hole][3]};
    r.s.pointer = {hole.x + 0.1f, hole.y};
    // The distance is measured here and kept in the timers; branch only reads it, so this event
    // has to fire first. The pointer is 0.1 to the right of the hole and level with it, hence 0.1.
    r.fire(meta::Event::through_hoop);
    EXPECT_NEAR(r.memory.timers.hoop_distance, 0.1f, 1e-5f);
    r.fire(meta::Event::branch);
    EXPECT_TRUE(r.memory.effects.hop.on);
    EXPECT_EQ(r.memory.fx.spawns.size(), 5u);  // the branch's three and the hop's, capped at five
}

}  // namespace
}  // namespace quenlo::motion
