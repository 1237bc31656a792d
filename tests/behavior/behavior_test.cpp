/*
 * Drives whole creatures through simulated time and checks what they do, without drawing anything.
 * Most tests build a seeded jelly, force its activity or timers by writing to its fields, then
 * either tick it or call choose_next directly and look at the outcome. The long run plays a random
 * user against the creature and records what the seeded test then judges. Randomness comes from
 * SplitMix64 with fixed seeds, so a failure repeats exactly, but a change in the number or order
 * of draws changes what a seed plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "behavior/creature.hpp"
#include "behavior_fixture.hpp"

namespace quenlo::behavior {
namespace {

using creature::reaction::Id;
using creature::scene::State;

using test::jelly;
using test::room;
using test::run;

bool finite(const creature::scene::Scene& s) {
    const float values[] = {s.carry_sway.x, s.carry_sway.y, s.carry_held, s.position.x,
                            s.position.y,   s.velocity.x,   s.velocity.y, s.reaction_time,
                            s.state_time,   s.lean,         s.yaw,        s.excitement,
                            s.size,         s.hang_slide,   s.hang_time,  s.peek_clock,
                            s.peek_amount,  s.tempo,        s.pointer.x,  s.pointer.y};
    for (const float v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// A long run with a wandering pointer, strokes, requests, pick-ups and
// throws, all from one seed.
struct Outcome {
    // One scene for each tick, kept whole so that two runs can be compared for equality.
    std::vector<creature::scene::Scene> scenes;
    std::map<creature::reaction::Id, std::vector<double>> starts;  // reaction id -> start clocks
    // The longest time, on the reactions' own clock, that a request was seen still queued after a
    // tick.
    double oldest_wait = 0.0;
    bool escaped = false;
    bool not_finite = false;
    std::set<std::size_t> visited;  // activity indices seen
};

// Each round first plays the outside world (pointer, strokes, requests, carrying), then ticks the
// creature once, then records. The checks run after the tick, so they see the states that a
// renderer would be given.
Outcome long_run(std::uint64_t seed, int ticks) {
    Outcome out;
    Creature c = jelly(seed);
    SplitMix64 world;  // the user's and the modules' doings
    // The creature's generator starts from the seed itself. The changed bits give the world
    // another stream; with equal states both would draw the same numbers and the user's doings
    // would move in step with the creature's choices.
    world.state = seed ^ 0xABCDEF;
    const Ground g = room();
    creature::reaction::Id last_current = creature::reaction::none;
    double last_started = -1.0;
    double seed_of_carry = 1.0;
    for (int i = 0; i < ticks; ++i) {
        // One draw decides between three outcomes: below 0.3 the pointer moves, from 0.3 to 0.31
        // it goes away, and otherwise it stays where it was.
        const double r = world.draw();
        if (r < 0.3) {
            const double px = 1000.0 * world.draw();
            const double py = 300.0 * world.draw();
            c.set_pointer(Point{px, py});
            c.push_trail(px, py);
        } else if (r < 0.31) {
            c.set_pointer(std::nullopt);
        }
        if (world.draw() < 0.01)
            c.stroke(60.0 * world.draw());
        if (world.draw() < 0.02) {
            using enum creature::reaction::Id;
            static constexpr creature::reaction::Id asks[] = {
                LookAround, Surprise, Delight, Yawn,     Wake,    Nudge,   Proud,
                Think,      Remark,   Groom,   SetTempo, QuietOn, QuietOff};
            // The factor must equal the number of entries in asks. A draw of 0.5 gives 6.5, cut to
            // index 6, which is Proud; a draw just below 1 gives index 12, the last one.
            c.reactions.push(asks[std::size_t(world.draw() * 13)], 100);
        }
        // The draw stands before the state tests, so one number is used up in each round whether
        // or not a carry may start.
        if (world.draw() < 0.001 && !c.is<hide::Hidden>() && !c.is<carry::Carried>()) {
            c.start_carry();
            seed_of_carry = world.draw();
        }
        if (auto* carried = std::get_if<carry::Carried>(&c.doing)) {
            // Half the carries drift to the left wall and rest there, to hide.
            if (seed_of_carry < 0.5) {
                // At 25 points a tick, a carry from x = 500 reaches the wall in 20 ticks. The edge
                // is reported only within one point of it, and the creature is let go once
                // near_edge has passed 0.5.
                c.x = std::max(g.left, c.x - 25.0);
                carried->edge = c.x <= g.left + 1.0 ? std::optional(creature::scene::HideEdge::Left)
                                                    : std::nullopt;
                if (carried->near_edge > 0.5)
                    c.let_go();
            } else {
                // Sideways steps lie between -20 and 20 points and even out. Height steps lie
                // between -9 and 21, so these carries tend to rise, and the drop that follows has
                // some height to it.
                c.x = std::clamp(c.x + 40.0 * (world.draw() - 0.5), g.left, g.right);
                c.height = std::clamp(c.height + 30.0 * (world.draw() - 0.3), 0.0, g.top);
                if (world.draw() < 0.03)
                    c.let_go();
            }
        }
        // Calling out is tried only in the fully hidden phase, not while the creature is peeking.
        if (auto* hidden = std::get_if<hide::Hidden>(&c.doing);
            hidden && hidden->phase == creature::scene::PeekPhase::Hidden && world.draw() < 0.01) {
            hidden->call_out(c);
        }
        const unsigned flags = world.draw() < 0.02 ? dragging_flag : 0u;
        // Uneven steps of 0.02 to 0.1 s, so that nothing can lean on a fixed frame time.
        c.tick(g, flags, 0.02 + 0.08 * world.draw());

        const auto s = c.scene(flags);
        out.not_finite = out.not_finite || !finite(s);
        // These four activities may overhang a wall by up to one panel width. In the others x must
        // stay within the ground, with 1e-6 left for rounding. The height limits are the same for
        // all activities.
        const bool in_air = c.is<flight::Airborne>() || c.is<hang::Hang>() ||
                            c.is<hide::Hidden>() || c.is<carry::Carried>();
        const double margin = in_air ? c.footprint.panel.width : 1e-6;
        if (c.x < g.left - margin || c.x > g.right + margin ||
            c.height < -c.footprint.panel.height || c.height > g.top + c.footprint.panel.height) {
            out.escaped = true;
        }
        for (const auto& entry : c.reactions.queued) {
            out.oldest_wait = std::max(out.oldest_wait, c.reactions.clock - entry.at);
        }
        // The id alone would miss a reaction that follows itself, so a changed start clock counts
        // as a new start too.
        if (c.reactions.current != creature::reaction::none &&
            (c.reactions.current != last_current || c.reactions.started != last_started)) {
            out.starts[c.reactions.current].push_back(c.reactions.started);
        }
        last_current = c.reactions.current;
        last_started = c.reactions.started;
        out.visited.insert(c.doing.index());
        out.scenes.push_back(s);
    }
    return out;
}

TEST(Behaviour, SeededRunsStaySaneAndRepeat) {
    for (const std::uint64_t seed : {1ull, 42ull, 0x5EEDull}) {
        SCOPED_TRACE(seed);
        // The mean step is 0.06 s, so 20000 ticks are about 1200 s of the creature's time.
        const Outcome a = long_run(seed, 20000);
        EXPECT_FALSE(a.not_finite);
        EXPECT_FALSE(a.escaped);
        EXPECT_LE(a.oldest_wait, 4.0);  // no request waits past 4 s
        for (const auto& [id, clocks] : a.starts) {
            SCOPED_TRACE(creature::reaction::number(id));
            const double cooldown = creature::reaction::timing(id)->cooldown;
            // Compares neighbouring starts of the same reaction. A reaction that started only once
            // has no pair and passes.
            for (std::size_t i = 1; i < clocks.size(); ++i) {
                EXPECT_GE(clocks[i] - clocks[i - 1], cooldown - 1e-9);
            }
        }
        EXPECT_GE(a.starts.size(), 4u);
        // The run reached idling, strolls, naps, carrying, flights and hiding.
        for (const std::size_t kind : {0u, 1u, 2u, 3u, 4u, 15u}) {
            EXPECT_TRUE(a.visited.count(kind)) << "activity " << kind;
        }
        const Outcome b = long_run(seed, 20000);
        EXPECT_TRUE(a.scenes == b.scenes);  // the same seed plays the same
    }
}

TEST(Behaviour, ConstructionAndGenerator) {
    const Creature c(100.0, 1180.0, 7);
    // Half of the 1180 points is 590, so x comes to 100 + 590 - 90 = 600. The display's left end
    // must be added in, which a display starting at 0 would not show.
    EXPECT_DOUBLE_EQ(c.x, 100.0 + 590.0 - 90.0);
    SplitMix64 probe;
    probe.state = 7;
    // Replays the creature's first draw with a twin generator. It ties the constructor to spending
    // that draw on the idle countdown, between 2.2 and 6.5 s; an earlier draw for something else
    // would break the match.
    const double first = probe.draw();
    ASSERT_TRUE(c.is<Idle>());
    EXPECT_DOUBLE_EQ(std::get<Idle>(c.doing).countdown, 2.2 + 4.3 * first);
    // SplitMix64's first outputs from 0, as published.
    SplitMix64 zero;
    zero.state = 0;
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
}

TEST(Behaviour, MusicRestsLongAndNeverNaps) {
    Creature c = jelly(3);
    c.reactions.push(Id::SetTempo, 120);  // a tempo is known
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        // The choice is only looked at, never put into c.doing, so the creature stays in its
        // starting activity for all 500 draws.
        const Doing next = c.choose_next(room());
        EXPECT_FALSE(std::holds_alternative<Nap>(next));
        if (const auto* idle = std::get_if<Idle>(&next)) {
            EXPECT_GE(idle->countdown, 6.0);
            EXPECT_LT(idle->countdown, 14.0);
        }
    }
}

TEST(Behaviour, ChoicesRespectFoamQuietAndDrowsiness) {
    struct Case {
        const char* name;
        std::function<void(Creature&)> set;
        // Names the choices that must not turn up; one of them in 2000 draws fails the case.
        std::function<bool(const Doing&)> never;
    };
    auto moving = [](const Doing& d) {
        return std::holds_alternative<doing::Stroll>(d) || std::holds_alternative<roll::Roll>(d) ||
               std::holds_alternative<Nap>(d) || std::holds_alternative<Hiccup>(d);
    };
    const std::vector<Case> cases = {
        {"foam lying: only rests and antics",
         [](Creature& c) {
             c.foam.state = behavior::foam::State::Lying;
             c.antic_timers.since_antic = 1000.0;
         },
         [&](const Doing& d) { return moving(d) || std::holds_alternative<Antic>(d); }},
        {"quiet: no hiccup", [](Creature& c) { c.reactions.push(Id::QuietOn, 0); },
         [](const Doing& d) { return std::holds_alternative<Hiccup>(d); }},
        {"drowsy: no antic",
         [](Creature& c) {
             // The liveliness and the long wait both favour an antic, so a missing one is not down
             // to timing.
             c.drowse = 10.0;
             c.liveliness = Liveliness::VeryLively;
             c.antic_timers.since_antic = 1000.0;
         },
         [](const Doing& d) { return std::holds_alternative<Antic>(d); }},
        {"a kind without suds never hiccups",
         [](Creature& c) { c.set_kind(creature::kind::zuvur); },
         [](const Doing& d) { return std::holds_alternative<Hiccup>(d); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Creature c = jelly(37);
        c.doing = Idle{0.0};
        k.set(c);
        for (int i = 0; i < 2000; ++i)
            EXPECT_FALSE(k.never(c.choose_next(room())));
    }
    // Lively and long without an antic, antics do come; walks come too.
    Creature c = jelly(37);
    c.liveliness = Liveliness::VeryLively;
    bool antic = false;
    bool walk = false;
    for (int i = 0; i < 2000; ++i) {
        // Set again before each choice, so that whatever an earlier pick did to the timers cannot
        // hold back the next one.
        c.antic_timers.since_antic = 1000.0;
        c.antic_timers.since_each.fill(1000.0);
        c.toy = toys::ToyInPlay{};  // an offered toy would rule antics out
        const Doing d = c.choose_next(room());
        antic = antic || std::holds_alternative<Antic>(d);
        walk = walk || std::holds_alternative<doing::Stroll>(d) ||
               std::holds_alternative<roll::Roll>(d);
    }
    EXPECT_TRUE(antic);
    EXPECT_TRUE(walk);
}

TEST(Behaviour, ThePickSwitchHoldsTheCreatureToOneActivity) {
    struct Value {
        std::optional<std::string_view> text;
        OnlyPick pick;
    };
    // The match is exact: a capital letter or a leading space falls back to Any, as do an empty
    // and an unset value.
    const std::vector<Value> values = {
        {"walk", OnlyPick::Walk},      {"rest", OnlyPick::Rest}, {"nap", OnlyPick::Nap},
        {"Walk", OnlyPick::Any},       {" rest", OnlyPick::Any}, {"", OnlyPick::Any},
        {std::nullopt, OnlyPick::Any},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(std::string(v.text.value_or("(unset)")));
        EXPECT_EQ(only_pick_from(v.text), v.pick);
    }
    for (const OnlyPick pick : {OnlyPick::Walk, OnlyPick::Rest, OnlyPick::Nap}) {
        SCOPED_TRACE(static_cast<int>(pick));
        Creature c = jelly(11);
        c.only = pick;
        c.liveliness = Liveliness::VeryLively;
        for (int i = 0; i < 500; ++i) {
            // Keeps an antic due the whole time, to show that the switch wins over it.
            c.antic_timers.since_antic = 1000.0;
            const Doing d = c.choose_next(room());
            if (pick == OnlyPick::Walk) {
                EXPECT_TRUE(std::holds_alternative<doing::Stroll>(d) ||
                            std::holds_alternative<roll::Roll>(d));
            } else if (pick == OnlyPick::Nap) {
                ASSERT_TRUE(std::holds_alternative<Nap>(d));
            } else {
                ASSERT_TRUE(std::holds_alternative<Idle>(d));
                EXPECT_GT(std::get<Idle>(d).countdown, 0.0);
            }
        }
    }
    // Walking, the creature goes straight from one stroll into the next.
    Creature c = jelly(11);
    c.only = OnlyPick::Walk;
    EXPECT_EQ(c.rest_time_draw(), 0.0);
}

TEST(Behaviour, TempoWakesANapUnlessDozed) {
    for (const bool dozed : {false, true}) {
        SCOPED_TRACE(dozed);
        Creature c = jelly(5);
        // With 30 s left the nap cannot run out in the single tick below, so waking must come from
        // the tempo.
        c.doing = Nap{30.0};
        c.dozed = dozed;
        c.drowse = dozed ? std::optional<double>(400.0) : std::nullopt;
        c.reactions.push(Id::SetTempo, 100);
        c.tick(room(), 0, 0.1);
        if (dozed) {
            EXPECT_TRUE(c.is<Nap>());
        } else {
            ASSERT_TRUE(c.is<Idle>());
            const double left = std::get<Idle>(c.doing).countdown;
            // The rest is drawn from 6 to 14 s, and the tick that woke the creature may already
            // have taken 0.1 s off it.
            EXPECT_GE(left, 6.0 - 0.1);
            EXPECT_LT(left, 14.0);
            // Within that one tick the wake reaction may still be queued or may already be
            // playing, so either counts.
            EXPECT_TRUE(std::any_of(c.reactions.queued.begin(), c.reactions.queued.end(),
                                    [](const auto& r) { return r.id == Id::Wake; }) ||
                        c.reactions.current == Id::Wake);
        }
    }
}

TEST(Behaviour, DrowsinessNapsInFiveSecondSpells) {
    Creature c = jelly(9);
    c.drowse = 0.0;
    // Together with the 1.1 s below this makes 300.1 s, so the two runs bracket the moment when
    // dozing sets in. The long idle put in between cannot end by itself before then.
    run(c, 299.0);
    EXPECT_FALSE(c.is<Nap>() && c.dozed);
    c.doing = Idle{100.0};
    run(c, 1.1);
    ASSERT_TRUE(c.is<Nap>());
    EXPECT_TRUE(c.dozed);
    EXPECT_LE(std::get<Nap>(c.doing).countdown, 5.0);
    // With a conversation waiting for an answer, no doze.
    Creature busy = jelly(9);
    busy.drowse = 400.0;
    busy.doing = Idle{100.0};
    run(busy, 1.0, thinking_flag);
    EXPECT_TRUE(busy.is<Idle>());
}

TEST(Behaviour, ReactionTwoEndsOnlyNearAndAfterASecond) {
    Creature c = jelly(11);
    c.doing = Idle{100.0};
    c.reactions.push(Id::Sad, 0);
    // At size 1 a unit is 150 points, so this pointer is 75 points from the centre line; the far
    // one below is at 135.
    const Point near{c.centre_line() + 0.5 * c.unit(), 0.0};
    c.set_pointer(near);
    run(c, 0.9);
    EXPECT_EQ(c.reactions.current, Id::Sad);  // never in its first second
    run(c, 0.3);
    EXPECT_EQ(c.reactions.current, creature::reaction::none);

    Creature far = jelly(11);
    far.doing = Idle{100.0};
    far.reactions.push(Id::Sad, 0);
    far.set_pointer(Point{far.centre_line() + 0.9 * far.unit(), 0.0});  // past reach_release
    run(far, 3.0);
    EXPECT_EQ(far.reactions.current, Id::Sad);
}

TEST(Behaviour, FirstAnticWaitsByLiveliness) {
    struct Case {
        Liveliness liveliness;
        double wait;
    };
    for (const Case& k : {Case{Liveliness::Calm, 300.0}, Case{Liveliness::Lively, 90.0},
                          Case{Liveliness::VeryLively, 25.0}}) {
        SCOPED_TRACE(int(k.liveliness));
        Creature c = jelly(13);
        c.liveliness = k.liveliness;
        double first = -1.0;
        // The cap of 40000 ticks is 4000 s. If no antic comes by then, first keeps its -1 and the
        // assertion after the loop fails.
        for (int i = 0; i < 40000 && first < 0.0; ++i) {
            c.tick(room(), 0, 0.1);
            if (c.is<Antic>())
                first = c.clock;
        }
        ASSERT_GT(first, 0.0);
        EXPECT_GE(first, k.wait);
    }
}

TEST(Behaviour, AnticPicks) {
    SplitMix64 rng;
    rng.state = 17;
    for (int i = 0; i < 300; ++i) {
        antics::Timers calm;
        calm.since_antic = 1000.0;
        calm.since_each.fill(1000.0);
        antics::Timers far = calm;
        const auto a = antics::Antics::pick(calm, Liveliness::Calm, true, false, rng);
        ASSERT_TRUE(a);
        EXPECT_TRUE(*a == creature::scene::Antic::Stretch || *a == creature::scene::Antic::Hum ||
                    *a == creature::scene::Antic::SlowBlink);
        // The third argument is false here, and that alone must rule out the three antics named
        // below, since all waits are long over.
        const auto b = antics::Antics::pick(far, Liveliness::VeryLively, false, false, rng);
        ASSERT_TRUE(b);
        EXPECT_NE(*b, creature::scene::Antic::SlowBlink);
        EXPECT_NE(*b, creature::scene::Antic::Wave);
        EXPECT_NE(*b, creature::scene::Antic::CheckTime);
    }
    // Never the same one twice in a row.
    antics::Timers t;
    t.since_each.fill(1e9);
    std::optional<creature::scene::Antic> last;
    for (int i = 0; i < 200; ++i) {
        t.since_antic = 1000.0;
        t.since_each.fill(1e9);
        // The test hands the last pick back itself, because pick gets fresh timer values in each
        // round. In the first round there is none, so any pick passes.
        t.last_antic = last;
        const auto a = antics::Antics::pick(t, Liveliness::VeryLively, true, true, rng);
        ASSERT_TRUE(a);
        EXPECT_NE(a, last);
        last = a;
    }
    antics::Timers soon;
    // One second short of the 25 s wait for VeryLively. The single antics' own waits are long
    // over, so only the common one can refuse.
    soon.since_antic = 24.0;
    soon.since_each.fill(1e9);
    EXPECT_FALSE(antics::Antics::pick(soon, Liveliness::VeryLively, true, true, rng));
}

TEST(Behaviour, HiccupFoamAndItsDrying) {
    Creature c = jelly(19);
    c.x = 0.0;
    c.facing = false;
    c.doing = Idle{100.0};
    ASSERT_TRUE(c.hiccup());
    EXPECT_FALSE(c.hiccup());  // not while hiccuping
    run(c, 1.7);
    ASSERT_TRUE(c.foam.lying());
    // The lowest place foam may lie: the left wall at 0, plus the inset, plus 0.12 * 150 = 18
    // points. Standing at the wall with facing false brings the foam there.
    const double low = 0.0 + c.footprint.left_inset + 0.12 * c.unit();
    EXPECT_DOUBLE_EQ(c.foam.x, low);
    EXPECT_FALSE(c.hiccup());  // not with foam lying
    const auto s = c.scene(0);
    ASSERT_TRUE(s.toy);
    EXPECT_EQ(s.toy->kind, creature::scene::ToyKind::Foam);
    EXPECT_EQ(s.toy->detail, 11);
    // It dries after 90 s, one bubble a step, and pops 115 to 140 s in.
    double popped = -1.0;
    // 2000 ticks are 200 s, well past the latest pop at 140 s.
    for (int i = 0; i < 2000 && popped < 0.0; ++i) {
        c.tick(room(), 0, 0.1);
        if (c.foam.state == behavior::foam::State::Popping)
            popped = c.foam.age;
    }
    // The age is read after a whole tick, hence the slack of one 0.1 s step at either end.
    EXPECT_GE(popped, 114.9);
    EXPECT_LE(popped, 140.1);
    run(c, 0.9);
    EXPECT_FALSE(c.foam.present());
    // A kind without suds never hiccups.
    Creature stone = jelly(19);
    stone.set_kind(creature::kind::verazuv);
    stone.doing = Idle{100.0};
    EXPECT_FALSE(stone.hiccup());
}

TEST(Behaviour, SceneDefaultsAndOverhead) {
    Creature c = jelly(23);
    c.doing = Idle{100.0};
    c.tick(room(), 0, 0.1);
    auto s = c.scene(0);
    EXPECT_EQ(s.reaction, creature::reaction::none);
    EXPECT_EQ(s.peek_flag, creature::scene::PeekFlag::Absent);
    EXPECT_EQ(s.hang_side, creature::scene::HangSide::None);
    EXPECT_EQ(s.hang_time, 0.0f);
    EXPECT_EQ(s.carry, creature::scene::Carry::None);
    EXPECT_EQ(s.yaw, 0.0f);
    EXPECT_EQ(s.state, State::Stand);
    EXPECT_FLOAT_EQ(s.position.x, float(c.x + 90.0));
    EXPECT_FALSE(s.toy);
    EXPECT_FALSE(s.spare);

    c.start_carry();
    // One tick after the grab the carry still reads Grabbed; 1.1 s after it, it must read Held.
    c.tick(room(), 0, 0.1);
    s = c.scene(0);
    EXPECT_EQ(s.carry, creature::scene::Carry::Grabbed);  // inside grab_time
    run(c, 1.0);
    EXPECT_EQ(c.scene(0).carry, creature::scene::Carry::Held);
    // Being carried hides the sign: the same flag shows Thinking on the idle creature below.
    EXPECT_EQ(c.overhead(thinking_flag).kind, creature::scene::Sign::None);

    // No ticks from here on. The sign is worked out from the fields as they stand, so setting
    // doing or excited_hold shows at once.
    Creature t = jelly(23);
    t.doing = Idle{100.0};
    EXPECT_EQ(t.overhead(pondering_flag).kind, creature::scene::Sign::Waiting);
    const auto thinking = t.overhead(thinking_flag);
    EXPECT_EQ(thinking.kind, creature::scene::Sign::Thinking);
    EXPECT_GE(thinking.step, 1u);
    EXPECT_LE(thinking.step, 3u);
    t.doing = Nap{10.0};
    EXPECT_EQ(t.overhead(0).kind, creature::scene::Sign::Nap);
    t.doing = pointer_play::Hunt{};
    EXPECT_EQ(t.overhead(0), (Overhead{creature::scene::Sign::Waiting, 1}));
    t.doing = Idle{100.0};
    t.excited_hold = 1.0;
    EXPECT_EQ(t.overhead(0).kind, creature::scene::Sign::Rising);
}

TEST(Behaviour, StrokesExcite) {
    Creature c = jelly(29);
    c.doing = Idle{100.0};
    c.stroke(150.0);  // one unit: above excite_full
    // A full unit would add 1.0, but the sum stops at 0.85. The run of 1 s that follows stays
    // inside the 1.8 s hold, so excitement is still high at its end.
    EXPECT_DOUBLE_EQ(c.stroke_sum, 0.85);
    EXPECT_DOUBLE_EQ(c.excited_hold, 1.8);
    run(c, 1.0);
    EXPECT_GT(c.excitement, 0.9);
    c.start_carry();
    // Read after the carry has begun, so that only the stroke itself could change it.
    const double before = c.stroke_sum;
    c.stroke(100.0);
    EXPECT_EQ(c.stroke_sum, before);  // ignored while carried
}

TEST(Behaviour, InputsThatAreNotNumbersAreIgnored) {
    Creature c = jelly(41);
    // The creature begins in a hunt, so that a bad pointer value let through would have a way into
    // its movement and its scene.
    c.doing = pointer_play::Hunt{};
    c.set_pointer(Point{NAN, 20.0});
    EXPECT_FALSE(c.pointer);
    c.push_trail(INFINITY, 0.0);
    EXPECT_EQ(c.trail_count, 0u);
    c.stroke(NAN);
    EXPECT_EQ(c.stroke_sum, 0.0);
    run(c, 2.0);
    EXPECT_TRUE(std::isfinite(c.x));
    EXPECT_TRUE(finite(c.scene(0)));
    // A frame time that is not a number is no time at all.
    const double clock = c.clock;
    c.tick(room(), 0, NAN);
    EXPECT_EQ(c.clock, clock);
}

TEST(Behaviour, AWigglingPointerStartsAHunt) {
    struct Case {
        const char* name;
        double across;     // units from the body centre
        double amplitude;  // points of the zigzag
        bool hunts;
    };
    const std::vector<Case> cases = {
        {"zigzag near", 1.2, 60.0, true},
        {"zigzag too far", 2.5, 60.0, false},
        {"a small tremble", 1.2, 5.0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Creature c = jelly(43);
        c.doing = Idle{100.0};
        // The near cases centre on a point 1.2 * 150 = 180 points from the body, the far one on
        // 375.
        const double base = c.body_centre() + k.across * c.unit();
        bool hunted = false;
        for (int i = 0; i < 30 && !hunted; ++i) {
            // Odd and even rounds fall on opposite sides, so an amplitude of 60 makes jumps of 120
            // points and the tremble jumps of only 10. The 30 rounds last one second.
            const Point p{base + (i % 2 ? k.amplitude : -k.amplitude), 40.0};
            c.set_pointer(p);
            c.push_trail(p.x, p.y);
            c.tick(room(), 0, 1.0 / 30.0);
            hunted = c.is<pointer_play::Hunt>();
        }
        EXPECT_EQ(hunted, k.hunts);
    }
    // Not while pointer play is off.
    Creature off = jelly(43);
    off.doing = Idle{100.0};
    off.set_pointer_play(PointerPlay::Off);
    for (int i = 0; i < 30; ++i) {
        // The same zigzag as the near case that does start a hunt, 180 points away with an
        // amplitude of 60, so the switch is the only difference.
        const Point p{off.body_centre() + 180.0 + (i % 2 ? 60.0 : -60.0), 40.0};
        off.set_pointer(p);
        off.push_trail(p.x, p.y);
        off.tick(room(), 0, 1.0 / 30.0);
    }
    EXPECT_FALSE(off.is<pointer_play::Hunt>());
}

TEST(Behaviour, SizeChangeKeepsTheBodyCentre) {
    Creature c = jelly(31);
    const double centre = c.body_centre();
    // Growing from size 1 to 1.6 changes the distance from x to the body centre, so x has to move
    // for the centre to stay in place.
    c.set_footprint(creature::footprint::Footprint::of(creature::footprint::jelly, 1.6));
    EXPECT_NEAR(c.body_centre(), centre, 1e-9);
}

}  // namespace
}  // namespace quenlo::behavior
