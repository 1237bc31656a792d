#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/frame_rules.hpp"
#include "app/standing.hpp"
#include "app/toy_panel.hpp"
#include "core_fixture.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::testing {
namespace {

namespace sig = signals::signal;
using namespace std::chrono_literals;
using behavior::hide::Hidden;
using creature::scene::HideEdge;

TEST(Animate, APointerMovingNearAStillCreatureKeepsTheFullRate) {
    CoreFixture f;
    f.enter();
    f.state().figure.creature->doing = behavior::Idle{1000.0};
    const auto& c = *f.state().figure.creature;
    const double x = c.body_centre() + c.unit();
    const double y = f.state().figure.ground + c.height + 40.0;
    // 25 ticks of 100 ms make 2.5 s, longer than the 1.5 s of rest after which a pointer stops
    // counting as moving. The target jumps 20 points at each pass, so that rest never builds up
    // and the last report still says moving.
    for (int i = 0; i < 25; ++i) {
        // A slow sweep, well past the few points a resting pointer may drift.
        f.point_at(x + (i % 2 == 0 ? 0.0 : 20.0), y);
        f.tick(100ms);
    }
    EXPECT_TRUE(f.state().frames.report.moving);
}

// The pair is the distance to the creature and the seconds the pointer has rested. The reach
// includes its end (2.0 stirs, 2.01 does not) while the rest excludes its own (1.4 stirs, 1.5 does
// not). Comparisons with NaN are false, so the two NaN rows fix which way each condition is put:
// an unknown distance is not near, an unknown rest is not resting.
TEST(AnimateRules, OnlyAPointerNearAndMovingLatelyStirsARestingCreature) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        frame::PointerNear pointer;
        bool stirs;
    };
    const Case cases[] = {
        {"near and just moved", {1.0, 0.0}, true},
        {"at the reach's edge, still moving", {2.0, 1.4}, true},
        {"near, resting long enough", {1.0, 1.5}, false},
        {"over the body, resting", {0.0, 30.0}, false},
        {"beyond the reach, moving", {2.01, 0.0}, false},
        {"no distance (a creature without size)", {nan, 0.0}, false},
        {"a rest not a number counts as moving", {1.0, nan}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame::pointer_stirs(c.pointer), c.stirs) << c.name;
    }
}

// Points into the `doing` variant, so the result holds only until the creature starts doing
// something else: ask again after a tick instead of keeping it. Null while the creature does
// anything but hide.
const Hidden* hidden_of(CoreFixture& f) {
    return std::get_if<Hidden>(&f.state().figure.creature->doing);
}

// The hiding phase, none when the creature is not hidden.
std::optional<creature::scene::PeekPhase> phase_of(CoreFixture& f) {
    const Hidden* h = hidden_of(f);
    // An empty optional equals no phase, so a test comparing the result with a phase fails cleanly
    // when the creature is not hidden, instead of reading through null.
    return h != nullptr ? std::optional(h->phase) : std::nullopt;
}

// Ticks until the creature is out of sight (at most 5 s).
void until_out_of_sight(CoreFixture& f) {
    for (int i = 0; i < 50 && !(hidden_of(f) && phase_of(f) == creature::scene::PeekPhase::Hidden);
         ++i) {
        f.tick(100ms);
    }
    // A fatal assertion leaves only this helper; the calling test runs on. A test that afterwards
    // reads through hidden_of must not take this check as its guard.
    ASSERT_TRUE(hidden_of(f) && phase_of(f) == creature::scene::PeekPhase::Hidden)
        << "the creature did not hide";
}

// Ticks until the creature has come out of a hiding (at most 10 s).
void until_back(CoreFixture& f) {
    // ComingOut is still a phase of Hidden, so waiting for a null here means waiting until the
    // whole return is over, not merely until it has begun.
    for (int i = 0; i < 100 && hidden_of(f) != nullptr; ++i) {
        f.tick(100ms);
    }
    ASSERT_EQ(hidden_of(f), nullptr) << "the creature did not come back";
}

// The fixture's one screen as the tick makes it a room.
tick::Room room_of(CoreFixture& f) {
    tick::Room room;
    // The list is copied, so a screen added to the fixture later does not show up in a room
    // already made.
    room.displays = std::make_shared<const std::vector<ui::displays::Display>>(f.screens);
    room.home = f.screens.front();
    room.left = 0.0;
    room.right = 1700.0;
    room.top = 900.0;
    return room;
}

// A step lasts at most 0.1 s and a frame has at most ten of them. 0.35 s needs four steps, 0.35 /
// 4 = 0.0875 s each; 3 s is cut to 10 steps of 0.1 s, and the other two seconds are dropped. An
// exact multiple such as 0.2 must give two steps, not three. NaN, negative and zero times still
// give one step, of no length.
TEST(AnimateRules, AFramesTimeIsCutIntoBehaviourSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double dt;
        int count;
        double each;
    } cases[] = {
        {0.35, 4, 0.0875}, {3.0, 10, 0.1}, {nan, 1, 0.0}, {-0.5, 1, 0.0},
        {0.1, 1, 0.1},     {0.2, 2, 0.1},  {0.0, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const frame::Steps steps = frame::steps_of(c.dt);
        EXPECT_EQ(steps.count, c.count);
        EXPECT_NEAR(steps.each, c.each, 1e-12);
    }
}

// The same cutting seen from the creature: `ticks` counts the steps and `clock` adds up their
// lengths. After a 3 s frame the clock is only 1 s further, so a long stall is not caught up
// later. A NaN or negative time runs one step and leaves the clock where it was, which keeps NaN
// from spreading into it.
TEST(Animate, TheBehaviourRunsOneStepPerTenthOfASecond) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double dt;
        std::uint64_t steps;
        double clock;
    } cases[] = {{0.35, 4, 0.35}, {3.0, 10, 1.0}, {nan, 1, 0.0}, {-1.0, 1, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        CoreFixture f;
        const tick::Room room = room_of(f);
        auto& creature = *f.state().figure.creature;
        const std::uint64_t ticks = creature.ticks;
        const double clock = creature.clock;
        // Called directly instead of through a tick, so that the raw seconds of the row, NaN
        // included, are what the function gets.
        f.core().animate(room, c.dt);
        EXPECT_EQ(creature.ticks - ticks, c.steps);
        EXPECT_NEAR(creature.clock - clock, c.clock, 1e-9);
    }
}

// With a creature size of 100, 20 past a side names no edge and 30 does. Keeping the place within
// bounds is separate from naming the edge: at 1020 the creature is put back to 1000 although no
// edge is reported, and the ceiling holds it at 800 without ever being an edge to hide at. A side
// that goes on neither holds nor names. Without bounds x is free, yet the floor still stops the
// height at 0.
TEST(AnimateRules, ACarriedCreatureIsHeldPastAnEdgeOnlyBeyondItsMargin) {
    behavior::Ground ground{0.0, 1000.0, 800.0};
    behavior::Ground open_right = ground;
    open_right.open_right = true;
    struct Case {
        const char* name;
        double x;
        double height;
        behavior::Ground ground;
        bool bounded;
        std::optional<HideEdge> edge;
        double kept_x;
        double kept_height;
    } cases[] = {
        {"30 past the right edge", 1030.0, 10.0, ground, true, HideEdge::Right, 1000.0, 10.0},
        {"20 past it", 1020.0, 10.0, ground, true, std::nullopt, 1000.0, 10.0},
        {"30 past the left edge", -30.0, 10.0, ground, true, HideEdge::Left, 0.0, 10.0},
        {"30 below the floor", 500.0, -30.0, ground, true, HideEdge::Bottom, 500.0, 0.0},
        {"above the ceiling", 500.0, 900.0, ground, true, std::nullopt, 500.0, 800.0},
        {"past a right side that goes on", 1030.0, 10.0, open_right, true, std::nullopt, 1030.0,
         10.0},
        {"without bounds", 1030.0, -30.0, ground, false, std::nullopt, 1030.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const frame::CarriedPlace at =
            frame::carried_place(c.x, c.height, 100.0, c.ground, c.bounded);
        EXPECT_EQ(at.edge, c.edge);
        EXPECT_DOUBLE_EQ(at.x, c.kept_x);
        EXPECT_DOUBLE_EQ(at.height, c.kept_height);
    }
}

TEST(Animate, ACarriedCreatureFollowsThePointerWhileDragged) {
    struct Case {
        double beyond;  // in creature sizes past the right bound
        std::optional<HideEdge> edge;
    } cases[] = {{0.3, HideEdge::Right}, {0.2, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        CoreFixture f;
        f.enter();
        auto& creature = *f.state().figure.creature;
        // The lift has to come before the drag is set up: it puts the creature into Carried, the
        // state in which the tick makes it follow the pointer.
        f.core().handle(sig::Touch{ui::touch::Lift{}}, nullptr);
        ASSERT_TRUE(creature.is<behavior::carry::Carried>());
        const double ground = f.state().figure.ground;
        // Grabbed at (500, 500) with the creature where it stands.
        f.made->panel(Role::Creature).dragging =
            ui::creature_window::Drag{creature.x, ground, 500.0, 500.0};
        const double right = creature.ground.right;
        // Where the creature would stand if nothing held it. Both rows end with x at the right
        // bound; what differs is whether the overshoot, 0.3 or 0.2 of its size, is enough to name
        // the edge.
        const double to = right + c.beyond * creature.unit();
        // The creature moves as far as the pointer has since the grab. Going from 500 to 500 + (to
        // - x) asks for x = to, and going from 500 to 550 lifts it by the 50 points checked below.
        f.point_at(500.0 + (to - creature.x), 550.0);
        f.tick(16ms);
        ASSERT_TRUE(creature.is<behavior::carry::Carried>());
        EXPECT_EQ(std::get<behavior::carry::Carried>(creature.doing).edge, c.edge);
        EXPECT_DOUBLE_EQ(creature.x, right);
        EXPECT_NEAR(creature.height, 50.0, 1e-9);
    }
}

// Follows the stance through None, Hidden, OutOfHands and None again. OutOfHands records that the
// user called the creature back while the stance was still held; without that mark, the next tick
// would find the stance in force and hide it again.
TEST(Animate, AHideStanceHidesUntilItEndsAndAfterACallBackKeepsOut) {
    CoreFixture f;
    f.enter();
    f.state().modules.stances.hold("a", module::Stance{module::Stance::Edge, 0});
    f.tick(100ms);
    ASSERT_NE(hidden_of(f), nullptr) << "the stance takes the creature away";
    until_out_of_sight(f);
    EXPECT_EQ(f.state().motion.stance_hiding, frame::StanceHiding::Hidden);

    // Until called: a quarter hour setting does not bring it back.
    f.state().settings.setup.hide_for = module::HideFor::QuarterHour;
    // 70 minutes, far past the 900 s of the setting made just above: that length must not put an
    // end to a hiding that a stance asked for.
    f.ticks(70, 60s);
    ASSERT_TRUE(standing::hidden_staying(*f.state().figure.creature)) << "still hidden an hour on";

    f.post(sig::ComeBack{});
    f.tick(100ms);
    until_back(f);
    EXPECT_EQ(f.state().motion.stance_hiding, frame::StanceHiding::OutOfHands);
    f.ticks(30, 100ms);
    EXPECT_EQ(hidden_of(f), nullptr) << "called back, it stays out while the stance lasts";

    // Holding nothing under the same name releases the stance. The tick after it clears the mark,
    // and the creature, already out, stays as it is.
    f.state().modules.stances.hold("a", std::nullopt);
    f.tick(100ms);
    EXPECT_EQ(f.state().motion.stance_hiding, frame::StanceHiding::None);
    EXPECT_EQ(hidden_of(f), nullptr);
}

// Unlike the Edge stance, Hidden makes the panel fully transparent and lets the mouse through.
// `hiding.hidden` goes false as soon as the way back begins, while the creature is still in its
// ComingOut phase.
TEST(Animate, EndingAHideStanceBringsTheCreatureBack) {
    CoreFixture f;
    f.enter();
    f.state().modules.stances.hold("a", module::Stance{module::Stance::Hidden, 0});
    f.tick(100ms);
    until_out_of_sight(f);
    EXPECT_TRUE(f.state().hiding.hidden);
    EXPECT_EQ(f.made->panel(Role::Creature).opacity, 0.0)
        << "a hidden stance puts the creature away whole";
    EXPECT_TRUE(f.made->panel(Role::Creature).ignores_mouse);

    f.state().modules.stances.hold("a", std::nullopt);
    f.tick(100ms);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::ComingOut) << "coming back";
    EXPECT_FALSE(f.state().hiding.hidden);
    until_back(f);
}

TEST(Animate, AQuarterHourHidingEndsWhenTheCreatureIsFree) {
    CoreFixture f;
    f.enter();
    f.post(sig::Hide{HideFor::QuarterHour});
    f.tick(100ms);
    until_out_of_sight(f);
    ASSERT_TRUE(f.state().hiding.timer.has_value());
    EXPECT_EQ(f.state().hiding.timer->length, 900.0);
    EXPECT_EQ(f.state().hiding.length, HideFor::Setting) << "the length is taken into the timer";

    // 840 s plus the few seconds spent slipping away stay below the 900 s of the timer. The two
    // further minutes go past it, so from then on being busy is all that keeps the creature
    // hidden.
    f.ticks(14, 60s);  // 840 s and a little
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::Hidden);
    f.state().figure.creature->reactions.busy = true;
    f.ticks(2, 60s);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::Hidden)
        << "busy: it stays hidden past the quarter hour";
    f.state().figure.creature->reactions.busy = false;
    // One short tick is enough: the timer has run out already, and the return waited for nothing
    // but the end of the busy state.
    f.tick(100ms);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::ComingOut);
    until_back(f);
    EXPECT_FALSE(f.state().hiding.timer.has_value());
}

// A hiding until called has no length that could end it, so the return at the end can come only
// from the reply. Typing leaves the creature hidden; Said, the finished text, brings it back on
// the next tick.
TEST(Animate, AReplyOwedBringsAHiddenCreatureBack) {
    CoreFixture f;
    f.enter();
    f.post(sig::Hide{HideFor::UntilCalled});
    f.tick(100ms);
    until_out_of_sight(f);
    f.ticks(3, 60s);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::Hidden) << "hidden until called";
    f.state().expression.owed = expression::Typing{"thinking", std::nullopt};
    f.tick(100ms);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::Hidden)
        << "a reply still being written waits";
    f.state().expression.owed = expression::Said{"hello"};
    f.tick(100ms);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::ComingOut);
}

// Walks the swap through Hiding, Loading, Returning and None. The old kind must stay in place
// until the creature is out of sight, or the change would be seen, and the return must wait for
// the stage, or there would be nothing ready to draw.
TEST(Animate, AKindChangeOnStageHidesLoadsWhileOutAndComesBackWhenTheStageIsReady) {
    CoreFixture f;
    f.enter();
    // Set before the change is asked for, so that Loading lasts until the test itself declares the
    // stage ready.
    f.made->stage->is_ready = false;
    module::Setup next = f.state().settings.setup;
    next.kind = "vuvev";
    f.state().modules.pending_setup = next;
    f.tick(100ms);
    ASSERT_NE(hidden_of(f), nullptr) << "it slips away where it stands";
    EXPECT_EQ(f.state().motion.kind_swap, core::KindSwap::Hiding);
    EXPECT_EQ(f.state().figure.kind, &creature::kind::jelly) << "nothing is loaded in sight";
    EXPECT_EQ(hidden_of(f)->edge, HideEdge::Bottom);

    until_out_of_sight(f);
    f.tick(100ms);
    EXPECT_EQ(f.state().motion.kind_swap, core::KindSwap::Loading);
    EXPECT_EQ(f.state().figure.kind, &creature::kind::vuvev) << "loaded while out of sight";
    EXPECT_TRUE(f.logged("stage.load vuvev.glb"));
    EXPECT_FALSE(f.state().hiding.hidden) << "a hiding for the change is no hiding of the app";

    f.ticks(20, 100ms);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::Hidden) << "waits for the new renderer";
    f.made->stage->is_ready = true;
    f.tick(100ms);
    EXPECT_EQ(f.state().motion.kind_swap, core::KindSwap::Returning);
    EXPECT_EQ(phase_of(f), creature::scene::PeekPhase::ComingOut);
    until_back(f);
    // The swap is closed by a tick that finds the creature back, hence one more after until_back.
    f.tick(100ms);
    EXPECT_EQ(f.state().motion.kind_swap, core::KindSwap::None);
    EXPECT_EQ(f.state().figure.kind, &creature::kind::vuvev);
}

TEST(Animate, AStillCreatureLetsTheFrameRateDrop) {
    struct Case {
        const char* name;
        // Changes one thing in a creature that is otherwise idle, so that a row's report comes
        // from that change alone.
        std::function<void(CoreFixture&)> arrange;
        bool moving;
        bool hidden;
    };
    const Case cases[] = {
        {"standing still", [](CoreFixture&) {}, false, false},
        {"asleep", [](CoreFixture& f) { f.state().figure.creature->doing = behavior::Nap{1000.0}; },
         false, true},
        {"the menu open", [](CoreFixture& f) { f.made->menu->opened = true; }, true, false},
        {"pressed", [](CoreFixture& f) { f.made->panel(Role::Creature).press = true; }, true,
         false},
        // A window up keeps the calm rate: what it asks ticks at once.
        {"the pocket up", [](CoreFixture& f) { f.made->pocket->shown = true; }, false, false},
        {"the detail window up", [](CoreFixture& f) { f.made->detail->shown = true; }, false,
         false},
        {"its held thing moving", [](CoreFixture& f) { f.made->panel(Role::Creature).busy = true; },
         true, false},
        // Resting there, it starts no game: the creature ticks at the calm rate.
        {"the pointer resting near",
         [](CoreFixture& f) {
             const auto& c = *f.state().figure.creature;
             f.point_at(c.body_centre() + c.unit(), f.state().figure.ground + c.height + 40.0);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        f.enter();
        f.state().figure.creature->doing = behavior::Idle{1000.0};
        // Runs after Idle has been set, because a row may replace what the creature does, as the
        // nap does. The other way round the nap would be overwritten.
        c.arrange(f);
        f.ticks(25, 100ms);
        const ticker::Report& report = f.state().frames.report;
        // Holds for the moving rows too: the creature itself has been still for long enough, and
        // the frames are kept coming by the menu, the press or the held thing.
        EXPECT_GE(f.state().motion.still_for, 1.5);
        EXPECT_FALSE(report.brisk);
        EXPECT_EQ(report.moving, c.moving);
        // Being hidden in the report is not the same as being out of sight: the sleeping creature
        // reports hidden while `seen` stays true.
        EXPECT_EQ(report.hidden, c.hidden);
        EXPECT_TRUE(report.seen);
    }
}

TEST(Animate, AnOpenMenuStaysAboveTheCreatureRaisedOverANewProp) {
    CoreFixture f;
    f.enter();
    f.made->menu->opened = true;
    f.tick(16ms);
    EXPECT_EQ(f.made->menu->kept_above, 0) << "nothing was raised over it";
    f.post(sig::Play{sig::Play::Item::Ball, 1});
    f.tick(16ms);
    ASSERT_TRUE(f.made->panel(Role::Prop).shown);
    EXPECT_EQ(f.made->menu->kept_above, 1) << "the creature raised above its prop covers the menu";
    f.made->menu->opened = false;
    // Taking the toy away and ticking lets the prop's panel go, so the second ball is shown anew
    // and the creature is raised once more. Were the panel still up, nothing would be raised and
    // the count would stay at 1 whether or not the menu is open.
    f.state().figure.creature->toy = std::monostate{};
    f.tick(16ms);
    f.post(sig::Play{sig::Play::Item::Ball, 1});
    f.tick(16ms);
    EXPECT_EQ(f.made->menu->kept_above, 1) << "a closed menu is left alone";
}

TEST(Animate, ACreaturePutAwayIsHiddenAndStill) {
    CoreFixture f;
    f.enter();
    // Chooses the hiding that makes the whole panel vanish instead of leaving the creature
    // peeking. Hence the zero opacity below, and a panel no longer offered to accessibility tools.
    f.state().settings.setup.hide_whole = true;
    f.post(sig::Hide{HideFor::UntilCalled});
    f.tick(100ms);
    until_out_of_sight(f);
    f.tick(100ms);
    const ticker::Report& report = f.state().frames.report;
    EXPECT_TRUE(report.hidden);
    EXPECT_FALSE(report.moving);
    EXPECT_FALSE(report.brisk);
    EXPECT_FALSE(f.made->panel(Role::Creature).accessible);
    EXPECT_EQ(f.made->panel(Role::Creature).opacity, 0.0);
}

TEST(Animate, ALooseToyShowsInItsOwnPanelBelowTheCreature) {
    CoreFixture f;
    f.enter();
    auto& body = f.made->panel(Role::Creature);
    auto& toy = f.made->panel(Role::Prop);
    // Entering may already have brought the panel to the front, so the checks count from here.
    const int fronts = body.fronts;
    f.post(sig::Play{sig::Play::Item::Ball, 1});
    f.tick(16ms);
    ASSERT_TRUE(f.state().figure.creature->toy_in_play());
    ASSERT_TRUE(toy.prop.has_value());
    EXPECT_EQ(toy.prop->kind, creature::scene::ToyKind::Ball);
    EXPECT_TRUE(toy.shown);
    EXPECT_EQ(body.fronts, fronts + 1) << "the creature is put above its new prop";
    f.tick(16ms);
    EXPECT_EQ(body.fronts, fronts + 1) << "once shown, nothing is ordered front again";
    EXPECT_TRUE(f.state().frames.report.moving) << "a toy in play keeps the frames coming";

    f.state().figure.creature->toy = std::monostate{};
    f.tick(16ms);
    EXPECT_FALSE(toy.shown) << "no toy: its panel goes";
}

// At scale 1 a unit is 150 points. The result tells whether the panel has just come up, which is
// the moment the creature must be raised above it; a panel already up, or one being taken down,
// gives false.
TEST(ShowToy, APropStandsOnTheFloorAtItsCentre) {
    auto log = std::make_shared<standins::Journal>();
    standins::Window panel(log, Role::Prop, {});
    panel.resize_prop(1.0);
    behavior::toys::ToyView ball;
    ball.kind = creature::scene::ToyKind::Ball;
    ball.x = 400.0;
    EXPECT_TRUE(tick::show_toy(panel, ball, 100.0, 1.0)) << "newly shown";
    EXPECT_EQ(panel.first_draws, 1);
    EXPECT_TRUE(panel.shown);
    // 0.35 units left of the centre, the 18-point margin below the floor.
    EXPECT_DOUBLE_EQ(panel.at.x, 400.0 - 52.5);
    EXPECT_DOUBLE_EQ(panel.at.y, 100.0 - 18.0);
    // Twice the 52.5 on the left, so the panel runs from 347.5 to 452.5, centred on the ball at
    // 400.
    EXPECT_DOUBLE_EQ(panel.at.width, 105.0);
    // 1.25 units above the floor and the margin below it: the panel reaches from 82 to 287.5. The
    // origin stays at 100, on the floor, so the margin does not shift the drawing.
    EXPECT_DOUBLE_EQ(panel.at.height, 187.5 + 18.0);
    EXPECT_DOUBLE_EQ(panel.origin_y, 100.0);
    EXPECT_FALSE(tick::show_toy(panel, ball, 100.0, 1.0)) << "already up";
    EXPECT_FALSE(tick::show_toy(panel, std::nullopt, 100.0, 1.0));
    EXPECT_FALSE(panel.shown);
}

TEST(Animate, ACaughtPointerStaysAtThePawUntilLetGo) {
    CoreFixture f;
    f.enter();
    auto& c = *f.state().figure.creature;
    c.doing = behavior::Idle{1000.0};
    c.facing = true;
    c.holding = 100.0;
    f.tick(16ms);
    ASSERT_TRUE(f.state().motion.pointer_hold.has_value());
    const auto paw = c.footprint.nose;
    // Worked out anew at each call, so the pointer is compared with where the creature is now, not
    // with where it caught it.
    const auto at_paw = [&] {
        return ui::cursor::Point{c.x + paw.x, f.state().figure.ground + c.height + paw.y};
    };
    EXPECT_EQ(*ui::cursor::STAND_IN, at_paw());
    f.point_at(10.0, 10.0);  // the mouse moves away
    f.tick(16ms);
    EXPECT_EQ(*ui::cursor::STAND_IN, at_paw());
    EXPECT_TRUE(f.state().frames.report.moving);

    c.holding.reset();
    f.tick(16ms);
    EXPECT_FALSE(f.state().motion.pointer_hold.has_value());
    // While held, a pointer moved away was back at the paw after the tick. The same move now has
    // to survive one, which shows that the hold is over and not merely unrecorded.
    f.point_at(10.0, 10.0);
    f.tick(16ms);
    EXPECT_EQ(*ui::cursor::STAND_IN, (ui::cursor::Point{10.0, 10.0})) << "the pointer is free";
}

TEST(Animate, TheBubbleFollowsAboveTheHead) {
    CoreFixture f;
    f.enter();
    f.module("creature").on_poll = [](module::Host& host) {
        host.remark(module::ui::Remark{"Hello", true, false});
    };
    f.tick(16ms);
    // Stops the module from making the remark again on the next tick, which is there to place the
    // bubble already out.
    f.module("creature").on_poll = nullptr;
    f.tick(16ms);
    ASSERT_TRUE(f.made->bubble->out);
    ASSERT_TRUE(f.made->bubble->anchor.has_value());
    const auto& c = *f.state().figure.creature;
    const auto& fp = c.footprint;
    const ui::displays::Rect anchor = *f.made->bubble->anchor;
    EXPECT_NEAR(anchor.x, c.x + fp.body.x, 1e-9);
    // y grows upwards, so y plus height is the top of the anchor. It lies above the body by 2
    // points and 0.06 of the unit: 11 points for a unit of 150.
    EXPECT_NEAR(anchor.y + anchor.height,
                f.state().figure.ground + c.height + fp.body_top() + 2.0 + 0.06 * fp.unit, 1e-9);
}

// Night runs from 21 through 5, so 6 and 20 are the first and last hours of the day. UntilCalled
// has no number of seconds, which is how a hiding without a timer is told apart. The last three
// lines check that the setting's lengths map one to one onto the app's own.
TEST(AnimateRules, NightAndTheHidingLengths) {
    EXPECT_TRUE(frame::night(5));
    EXPECT_FALSE(frame::night(6));
    EXPECT_FALSE(frame::night(20));
    EXPECT_TRUE(frame::night(21));
    EXPECT_FALSE(frame::night(std::nullopt)) << "a failing clock counts as day";
    EXPECT_EQ(frame::hiding_seconds(HideFor::QuarterHour), 900.0);
    EXPECT_EQ(frame::hiding_seconds(HideFor::Hour), 3600.0);
    EXPECT_EQ(frame::hiding_seconds(HideFor::UntilCalled), std::nullopt);
    EXPECT_EQ(hide_for_setting(module::HideFor::QuarterHour), HideFor::QuarterHour);
    EXPECT_EQ(hide_for_setting(module::HideFor::Hour), HideFor::Hour);
    EXPECT_EQ(hide_for_setting(module::HideFor::UntilCalled), HideFor::UntilCalled);
}

}  // namespace
}  // namespace quenlo::app::testing

namespace quenlo::app::testing {
namespace {

using namespace std::chrono_literals;

TEST(Animate, ACreatureHiddenBelowTheFloorTakesItsPanelPastTheScreensEdge) {
    CoreFixture f;
    f.enter();
    f.state().settings.setup.hide_whole = false;  // peeking: the panel stays up
    f.post(signals::signal::Hide{HideFor::UntilCalled});
    f.tick(100ms);
    for (int i = 0; i < 50 && !standing::hidden_staying(*f.state().figure.creature); ++i) {
        f.tick(100ms);
    }
    // Two more seconds, so that the place checked is the one it rests at and not a point on the
    // way.
    f.ticks(20, 100ms);
    const auto& c = *f.state().figure.creature;
    ASSERT_TRUE(c.is<behavior::hide::Hidden>());
    const auto& panel = f.made->panel(Role::Creature);
    const double bottom = f.state().figure.ground + c.height - c.footprint.margin;
    // The check below depends on this: were the panel's bottom still within the screen, a panel
    // held inside it would end up at the same place and the test would prove nothing.
    ASSERT_LT(bottom, f.screens.front().frame.y);
    EXPECT_DOUBLE_EQ(panel.at.y, bottom) << "not held inside the screen";
    EXPECT_FALSE(f.made->panel(Role::Second).shown) << "no second panel while hidden";
}

TEST(Animate, TheSecondPanelShowsThePartOnTheNeighbouringScreen) {
    CoreFixture f;
    ui::displays::Display right = f.screens.front();
    // Both rectangles must move together: the copy is otherwise the first screen, and a usable
    // area left at 0 would lie on the wrong one.
    right.frame.x = right.visible.x = 1920.0;
    f.screens.push_back(right);
    f.now += 2s;  // the screen list is read again
    f.enter();
    auto& c = *f.state().figure.creature;
    c.doing = behavior::Idle{1000.0};
    // The body's centre on the first screen, the panel reaching into the second.
    c.x = 1920.0 - c.footprint.body_offset() - 1.0;
    f.tick(16ms);
    // Bound by reference, so the last check reads the panel as the later tick left it.
    const auto& second = f.made->panel(Role::Second);
    ASSERT_TRUE(second.shown);
    EXPECT_GE(second.at.x, 1920.0) << "kept inside the neighbouring screen";
    EXPECT_DOUBLE_EQ(second.origin_x, c.x) << "drawn from the creature's own place";
    // With the check on the second panel this makes 1920 the seam: neither panel crosses it, and
    // since both draw from the creature's x, the two parts join up.
    EXPECT_LE(f.made->panel(Role::Creature).at.x + f.made->panel(Role::Creature).at.width, 1920.0);

    c.x = 600.0;
    f.tick(16ms);
    EXPECT_FALSE(second.shown) << "back on one screen: the second panel goes";
}

TEST(Animate, ACreatureHiddenAtASideEdgeBelongsToTheScreenOfThatEdge) {
    CoreFixture f;
    ui::displays::Display right = f.screens.front();
    right.frame.x = right.visible.x = 1920.0;
    f.screens.push_back(right);
    f.now += 2s;  // the screen list is read again
    f.enter();
    auto& c = *f.state().figure.creature;
    // Hidden past the left edge of the right screen: its body lies over the left one.
    c.ground.left = 1920.0 - c.footprint.left_inset;
    c.ground.right = 3840.0 - c.footprint.right_extent;
    // Puts the right side of the body at 1910, ten points short of the border, so the body lies
    // wholly over the left screen. Choosing the screen by the body would pick the wrong one; the
    // hiding edge has to decide.
    c.x = 1920.0 - c.footprint.body.x - c.footprint.body.w - 10.0;
    // Set by hand in its final phase, which skips the way out and makes a single tick enough.
    Hidden hidden;
    hidden.edge = HideEdge::Left;
    hidden.phase = creature::scene::PeekPhase::Hidden;
    c.doing = hidden;
    f.tick(16ms);
    // Had the tick taken the left screen, the span would start near 0 instead of near 1920.
    EXPECT_DOUBLE_EQ(c.ground.left, 1920.0 - c.footprint.left_inset) << "the right screen's span";
}

}  // namespace
}  // namespace quenlo::app::testing
