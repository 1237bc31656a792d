// Long seeded runs of the behaviour feeding the animator, as the app drives
// them: pointer moves and strokes, carries and drops, drags over the
// creature, hiding and calling out, dishes and balls with and without a
// playbook, kind changes and odd frame times. Every scene and frame stays
// finite, the creature stays near its room, and no list grows without bound.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "behavior/creature.hpp"
#include "behavior/toy_play.hpp"
#include "creature/kind.hpp"
#include "creature/play.hpp"
#include "model_fixture.hpp"
#include "motion/animator.hpp"
#include "sane_fixture.hpp"

namespace quenlo::motion {
namespace {

using behavior::Creature;
using behavior::Point;
using creature::frame::CreatureFrame;
using test::finite_frame;
using test::finite_scene;

// A playbook with a book for every toy, on clips the test model carries.
std::string every_toy_book() {
    const char* looks[] = {"bubbleberries", "marble",       "suds",     "crystals",
                           "pebble",        "yarn",         "feather",  "juice",
                           "beach_ball",    "watering_can", "dandelion"};
    std::string text = R"({"toys": {)";
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        if (i > 0)
            text += ",";
        text += fmt::format(R"("{}": {{"acts": [
          {{"clip": "play_marble", "frames": 60, "repeat": [1, 3], "cues": [
            {{"frame": 10, "hold": "socket_mouth", "spin_rad_s": 4}},
            {{"frame": 40, "release_m_s": [2.5, 3]}}]}},
          {{"clip": "eat_berry", "frames": 45, "needs": "held", "cues": [{{"frame": 30, "eat": true}}]}},
          {{"clip": "dare_touch", "frames": 20, "needs": "free", "weight": 0.5}}],
          "rounds": [1, 4], "notice": {{"clip": "dare_touch", "frames": 12}},
          "finish": {{"clip": "idle_hop", "frames": 20}}}})",
                            looks[i]);
    }
    return text + "}}";
}

struct Counts {
    std::size_t queued = 0, history = 0, base = 0, reactions = 0, events = 0, particles = 0,
                ripples = 0, toys = 0, sparkles = 0, props = 0;

    void take(const Creature& c, const Animator& a, const CreatureFrame& f) {
        queued = std::max(queued, c.reactions.queued.size());
        history = std::max(history, c.reactions.history.size());
        base = std::max(base, a.memory().mixer.base.size());
        reactions = std::max(reactions, a.memory().mixer.reactions.size());
        events = std::max(events, a.pose().events.size());
        particles = std::max(particles, f.particles.size());
        ripples = std::max(ripples, f.ripples.size());
        toys = std::max(toys, f.toys.size());
        sparkles = std::max(sparkles, a.memory().fx.sparkle_ends.size());
        props = std::max(props, c.props().size());
    }
};

struct Outcome {
    Counts counts;
    std::size_t frames = 0;
    bool played_own = false;  // an own play ran at least once
};

// One long run; failures stop it at the first bad frame.
Outcome long_run(std::uint64_t seed, int ticks, const creature::play::Plays& plays) {
    Outcome out;
    const auto model = test::creature_model();
    Animator a = Animator::with_meta(model, meta::Meta::defaults());
    CreatureFrame frame;
    Creature c(0.0, 1180.0, seed);
    behavior::Ground g;
    g.left = 0.0;
    g.right = 1000.0;
    g.top = 700.0;
    c.ground = g;
    behavior::SplitMix64 world;
    world.state = seed * 7919 + 1;
    bool carry_drifts = false;

    for (int i = 0; i < ticks; ++i) {
        const double r = world.draw();
        if (r < 0.3) {
            const double px = -100.0 + 1200.0 * world.draw();
            const double py = 400.0 * world.draw();
            c.set_pointer(Point{px, py});
            c.push_trail(px, py);
            c.pointer_velocity = {600.0 * (world.draw() - 0.5), 600.0 * (world.draw() - 0.5)};
        } else if (r < 0.32) {
            c.set_pointer(std::nullopt);
            c.pointer_velocity = {};
        }
        if (world.draw() < 0.01 && !c.is<behavior::hide::Hidden>())
            c.stroke(80.0 * world.draw());
        if (world.draw() < 0.02) {
            // Every id, one past the last and one far outside.
            static constexpr std::uint16_t asks[] = {0,  1,  2,  3,  4,  5,  6,  7,
                                                     8,  9,  10, 11, 12, 13, 14, 15,
                                                     16, 17, 18, 19, 20, 21, 22, 400};
            c.reactions.push(
                creature::reaction::Id{asks[std::size_t(world.draw() * std::size(asks))]},
                std::uint16_t(world.draw() * 200));
        }
        // Something dragged over the creature and away, or dropped on it.
        if (world.draw() < 0.005)
            c.reactions.push(creature::reaction::Id::Curious, 0);
        if (world.draw() < 0.004)
            c.reactions.end(creature::reaction::Id::Curious);
        // The user's toys, and now and then a change of kind.
        if (world.draw() < 0.004)
            c.serve_dish(g.left, g.right);
        if (world.draw() < 0.004)
            c.roll_ball(g.left, g.right, std::uint8_t(world.draw() * 12));
        if (world.draw() < 0.003)
            c.hiccup();
        if (world.draw() < 0.0008) {
            const auto* kind = creature::kind::KINDS[std::size_t(world.draw() * 5)];
            c.set_kind(*kind);
            c.set_toys(kind->playthings);
            c.set_footprint(
                creature::footprint::Footprint::of(*kind->shape, 0.6 + 0.9 * world.draw()));
        }
        if (world.draw() < 0.002)
            behavior::toys::set_plays(c, world.draw() < 0.7 ? plays : creature::play::NONE);
        // Carries: a drift to the left wall to hide there, or a wander and a drop.
        if (world.draw() < 0.001 && !c.is<behavior::carry::Carried>()) {
            c.start_carry();
            carry_drifts = world.draw() < 0.4;
        }
        if (auto* held = std::get_if<behavior::carry::Carried>(&c.doing)) {
            if (carry_drifts) {
                c.x = std::max(g.left, c.x - 30.0);
                held->edge = c.x <= g.left + 1.0 ? std::optional(creature::scene::HideEdge::Left)
                                                 : std::nullopt;
                if (held->near_edge > 0.5)
                    c.let_go();
            } else {
                c.x = std::clamp(c.x + 50.0 * (world.draw() - 0.5), g.left, g.right);
                c.height = std::clamp(c.height + 40.0 * (world.draw() - 0.3), 0.0, g.top);
                if (world.draw() < 0.02)
                    c.let_go();
            }
        }
        // Hiding asked for by the user, and calling the creature back out.
        if (world.draw() < 0.0005 && !c.is<behavior::hide::Hidden>() &&
            !c.is<behavior::carry::Carried>()) {
            behavior::hide::Hidden hidden;
            hidden.from = {c.x, std::max(c.height, 0.0)};
            hidden.countdown = 16.0 + 24.0 * world.draw();
            using creature::scene::HideEdge;
            static constexpr HideEdge edges[] = {HideEdge::Bottom, HideEdge::Left, HideEdge::Right,
                                                 HideEdge::Top};
            hidden.edge = edges[std::size_t(world.draw() * std::size(edges))];
            hidden.fade = world.draw() < 0.2;
            c.doing = hidden;
        }
        if (auto* hidden = std::get_if<behavior::hide::Hidden>(&c.doing);
            hidden && hidden->phase == creature::scene::PeekPhase::Hidden && world.draw() < 0.004) {
            hidden->call_out(c);
        }
        c.reduce_motion = (i / 5000) % 2 == 1;
        a.set_reduce_motion(c.reduce_motion);
        unsigned flags = 0;
        if (world.draw() < 0.03)
            flags |= behavior::dragging_flag;
        if ((i / 3000) % 3 == 2)
            flags |= behavior::night_flag;
        if (world.draw() < 0.05)
            flags |= behavior::thinking_flag;

        // Frame times as the ticker gives them, with the odd stall.
        double dt = 1.0 / 60 + (world.draw() < 0.5 ? 1.0 / 60 : 0.0);
        if (i % 911 == 0)
            dt = 0.7;
        c.tick(g, flags, dt);
        const creature::scene::Scene scene = c.scene(flags);
        a.update_into(scene, frame, float(dt));
        ++out.frames;
        out.played_own = out.played_own || c.is<behavior::own_play::OwnPlay>();
        out.counts.take(c, a, frame);

        EXPECT_TRUE(finite_scene(scene)) << "tick " << i;
        EXPECT_TRUE(finite_frame(frame)) << "tick " << i;
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.height)) << "tick " << i;
        const double margin = 2.0 * c.footprint.panel.width;
        EXPECT_GT(c.x, g.left - margin) << "tick " << i;
        EXPECT_LT(c.x, g.right + margin) << "tick " << i;
        EXPECT_GT(c.height, -2.0 * c.footprint.panel.height) << "tick " << i;
        EXPECT_LT(c.height, g.top + 2.0 * c.footprint.panel.height) << "tick " << i;
        if (::testing::Test::HasFailure())
            break;
    }
    return out;
}

TEST(LongRun, BehaviourAndAnimatorStaySaneTogether) {
    const auto plays = creature::play::Plays::parse(every_toy_book(), std::nullopt);
    ASSERT_TRUE(plays) << plays.error();
    bool played_own = false;
    for (const std::uint64_t seed : {3ull, 77ull, 0xC0FFEEull}) {
        SCOPED_TRACE(seed);
        const Outcome run = long_run(seed, 20000, *plays);
        ASSERT_EQ(run.frames, 20000u);
        played_own = played_own || run.played_own;
        const Counts& n = run.counts;
        // Each list is held to what it can hold at once, however long the run.
        EXPECT_LE(n.queued, std::size_t(creature::reaction::count));
        EXPECT_LE(n.history, std::size_t(creature::reaction::count));
        EXPECT_LE(n.base, 5u);
        EXPECT_LE(n.reactions, 8u);
        EXPECT_LE(n.events, 64u);
        EXPECT_LE(n.particles, 200u);
        EXPECT_LE(n.ripples, fx::max_ripples);
        EXPECT_LE(n.sparkles, fx::max_sparkles);
        EXPECT_LE(n.toys, 4u);
        EXPECT_LE(n.props, 2u);
    }
    EXPECT_TRUE(played_own);
}

}  // namespace
}  // namespace quenlo::motion
