/*
 * Checks how the creature leaves the stage, waits out of sight and comes back, from plain geometry
 * up to a running core. The first tests call the backstage functions directly: screens, a point
 * and an optional centre go in, and the waiting place with its open sides comes out. Later tests
 * drive a core through CoreFixture: go_backstage puts the creature into Backstage, come_in leads
 * to an Entrance, and arrive adds a greeting or the pocket as a follow-up kept in state.arrival.
 * Screens, pointer and settings are set before the core call they affect, and ticks then move the
 * outcome along.
 */
#include "app/backstage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/standing.hpp"
#include "core_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::testing {
namespace {

using behavior::backstage::Backstage;
using creature::scene::HideEdge;
using ui::displays::Display;
using ui::displays::Rect;

// Fills in the two rectangles and leaves the other fields of the display at their defaults. The y
// axis points up here: a visible area whose y is above the frame's has a raised floor.
Display screen(Rect frame, Rect visible) {
    Display d;
    d.frame = frame;
    d.visible = visible;
    return d;
}

// The two screens meet at x 1920, and their visible areas touch there as well, so the creature can
// pass from one to the other. The left screen loses 40 at its top, which leaves its floor at 0.
const Display left_screen = screen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
const Display right_screen = screen({1920, 0, 1920, 1080}, {1920, 0, 1920, 1080});

// The desktop's reduced-motion setting, fixed for one test.
class Motion {
  public:
    // The setting is global, so it holds for everything run while this object lives. Declare it
    // before the fixture, so that the core starts and ends under the fixed value.
    explicit Motion(bool reduced) { ui::design::motion::forced() = reduced; }
    // A copy would clear the setting in its destructor while the first object still counts on it.
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;
    // Clears the forced value instead of restoring an earlier one, so two of these must not be
    // nested: the inner one's end would leave the outer one without its setting.
    ~Motion() { ui::design::motion::forced().reset(); }
};

// Returns the entrance the creature is doing. If it does something else, the failure is recorded
// and an empty entrance is returned, so the caller's own comparison can still run without a null
// pointer. The reference points into the creature's current state and must not be kept across a
// tick or a core call that may change it.
const behavior::entrance::Entrance& entrance_of(const behavior::Creature& c) {
    static const behavior::entrance::Entrance none;
    const auto* in = std::get_if<behavior::entrance::Entrance>(&c.doing);
    EXPECT_NE(in, nullptr) << "no entrance";
    return in != nullptr ? *in : none;
}

// The expected x is the wanted centre of the body less the body's offset in its footprint, because
// the area speaks of the creature's x and not of its middle. For the second screen that is 1920 +
// 1920 / 2 = 2880, less the offset.
TEST(BackstageArea, OnTheScreenUnderThePoint) {
    const auto fp = creature::footprint::Footprint::of(creature::footprint::jelly, 1.0);
    const double offset = fp.body_offset();
    // The visible area ends at 1850, 70 short of the next screen. That gap closes the right side,
    // and the middle moves to 1850 / 2 = 925.
    const Display docked = screen({0, 0, 1920, 1080}, {0, 0, 1850, 1040});
    const Display narrow = screen({0, 0, 100, 1080}, {0, 0, 100, 1040});
    struct Case {
        const char* name;
        std::vector<Display> screens;
        double px, py;
        // Without a value the middle of the visible area is used. A value, such as the middle of a
        // window, takes its place.
        std::optional<double> centre;
        double x;
        bool open_left, open_right;
    };
    const Case cases[] = {
        {"one screen: its middle",
         {left_screen},
         300,
         500,
         std::nullopt,
         960 - offset,
         false,
         false},
        {"the second screen's middle",
         {left_screen, right_screen},
         2500,
         500,
         std::nullopt,
         2880 - offset,
         true,
         false},
        {"under a window",
         {left_screen, right_screen},
         300,
         500,
         1500.0,
         1500 - offset,
         false,
         true},
        {"a dock walls the edge to the next screen",
         {docked, right_screen},
         300,
         500,
         std::nullopt,
         925 - offset,
         false,
         false},
        {"a point off every screen: the nearest",
         {left_screen},
         -400,
         500,
         std::nullopt,
         960 - offset,
         false,
         false},
        {"narrower than the creature: its middle",
         {narrow},
         50,
         500,
         std::nullopt,
         50 - offset,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto area = backstage::area_of(c.screens, c.px, c.py, c.centre, fp);
        ASSERT_TRUE(area);
        // This must hold even on the screen narrower than the creature, where a plain subtraction
        // of the body's width would put left beyond right.
        EXPECT_LE(area->left, area->right);
        EXPECT_NEAR(area->x, c.x, 1e-9);
        EXPECT_EQ(area->openings.left, c.open_left);
        EXPECT_EQ(area->openings.right, c.open_right);
        EXPECT_FALSE(area->openings.top);
    }
    // A centre of 5000 lies far off the screen, so x stops exactly at the area's right limit.
    const std::vector<Display> one{left_screen};
    const auto clamped = backstage::area_of(one, 300, 500, 5000.0, fp);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->x, clamped->right);
    EXPECT_FALSE(backstage::area_of({}, 300, 500, std::nullopt, fp)) << "no screen, no area";
}

// Peek depth and entrance style are looked up by the kind's name. The core tests below count on
// two of these rows: 0.7 for the jelly, and 0.3 with Glide for zerov.
TEST(BackstageArea, KindsPeekAndEnterTheirOwnWay) {
    struct Case {
        const char* kind;
        double depth;
        behavior::entrance::Mode style;
    };
    using behavior::entrance::Mode;
    const Case cases[] = {{"jelly", 0.7, Mode::Hops},
                          {"verazuv", 0.7, Mode::RollIn},
                          {"vuvev", 0.1, Mode::WalkJump},
                          {"zerov", 0.3, Mode::Glide},
                          {"zuvur", 0.0, Mode::Rise}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(backstage::peek_depth(c.kind), c.depth);
        EXPECT_EQ(backstage::entrance_style(c.kind), c.style);
    }
}

// The window's middle counts when the window is shown and on its welcome page. In the other cases
// the pointer picks the screen and the creature comes in at that screen's middle.
TEST(Entrance, ComesInUnderTheWelcomePageElseUnderThePointer) {
    using ui::detail::Place;
    struct Case {
        const char* name;
        bool shown;
        Place place;
        std::optional<module::ui::Page> page;
        double pointer_x;
        double centre;
    };
    const Case cases[] = {
        {"the welcome page up", true, Place::Welcome, {}, 300, 1500},
        {"the settings up", true, Place::Settings, module::ui::Page::Reactions, 300, 960},
        {"the welcome page closed", false, Place::Welcome, {}, 300, 960},
        {"the pointer on the second screen", false, Place::Settings, {}, 2500, 2880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        f.screens = {left_screen, right_screen};
        f.now += std::chrono::seconds(1);
        // A y of 500 lies within both screens, so x alone decides which one is under the pointer.
        ui::cursor::STAND_IN = ui::cursor::Point{c.pointer_x, 500};
        auto& detail = *f.made->detail;
        detail.shown = c.shown;
        detail.shown_place = c.place;
        detail.page = c.page;
        // The content's middle is 1300 + 400 / 2 = 1500. It is set in every case, so a closed
        // window or another page has to be ignored by its state and not for want of a rectangle.
        detail.content = {1300, 300, 400, 500};
        auto& core = f.core();
        auto& state = f.state();
        const double offset = state.figure.creature->footprint.body_offset();

        // Without a walk the creature is backstage as soon as the call returns: already parked
        // under the place it will come in at, and fully transparent.
        core.go_backstage(false);
        const auto* off = std::get_if<Backstage>(&state.figure.creature->doing);
        ASSERT_NE(off, nullptr);
        EXPECT_NEAR(off->parked_x + offset, c.centre, 1e-9);
        EXPECT_EQ(off->entry, behavior::backstage::Entry::None) << "no entrance pending";
        EXPECT_EQ(off->reach, 0.7);
        EXPECT_EQ(state.figure.creature->opacity(), 0.0);

        core.come_in(false);
        EXPECT_NEAR(entrance_of(*state.figure.creature).to + offset, c.centre, 1e-9);
        ASSERT_TRUE(state.arrival);
        // std::get throws if the arrival is in another stage, so this line also checks that it
        // waits in Arrived. No deadline is running yet, since the entrance has only begun.
        EXPECT_FALSE(std::get<backstage::Arrived>(state.arrival->stage).deadline);
    }
}

// Height is measured from the ground and not from the bottom of the frame. After the entrance the
// ground is 40 and the height about 0; a ground left at 0 would put the creature behind the dock.
TEST(Entrance, OnASecondScreenTheEntranceEndsOnItsFloor) {
    CoreFixture f;
    // A dock along the second screen's bottom raises its floor.
    f.screens = {left_screen, screen({1920, 0, 1920, 1080}, {1920, 40, 1920, 1040})};
    f.now += std::chrono::seconds(1);
    ui::cursor::STAND_IN = ui::cursor::Point{2500, 500};
    auto& core = f.core();
    auto& state = f.state();
    core.go_backstage(false);
    core.come_in(false);
    f.enter();
    EXPECT_NEAR(state.figure.creature->body_centre(), 2880, 1.0);
    EXPECT_EQ(state.figure.ground, 40.0);
    EXPECT_NEAR(state.figure.creature->height, 0.0, 0.5);
}

TEST(Entrance, AHiddenCreatureComesInOnItsOwnSide) {
    // It hid in the span from 100 to 1000; its body's centre comes in from
    // just inside the edge it hid at.
    const auto fp = creature::footprint::Footprint::of(creature::footprint::jelly, 1.0);
    struct Case {
        const char* name;
        HideEdge edge;
        double centre;
    };
    const Case cases[] = {
        {"left", HideEdge::Left, 100 + fp.left_inset + 1},
        {"right", HideEdge::Right, 1000 + fp.right_extent - 1},
        {"bottom: where it is", HideEdge::Bottom, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        f.enter();
        auto& core = f.core();
        auto& state = f.state();
        auto& creature = *state.figure.creature;
        creature.ground.left = 100;
        creature.ground.right = 1000;
        // Puts the middle of the body at 700, the place the bottom case expects to be kept.
        creature.x = 700 - fp.body_offset();
        behavior::hide::Hidden hidden;
        hidden.phase = creature::scene::PeekPhase::Hidden;
        hidden.edge = c.edge;
        creature.doing = hidden;
        // The state was written straight into the creature, so the core has to be told before its
        // own record of the hiding agrees with it. The next check makes sure of that, since
        // come_in would otherwise be tested on a creature the core takes for visible.
        core.after_hiding_changed();
        ASSERT_TRUE(state.hiding.hidden);

        core.come_in(false);
        EXPECT_NEAR(entrance_of(creature).to + fp.body_offset(), c.centre, 1e-9);
        EXPECT_FALSE(state.hiding.hidden) << "no longer hidden";
    }
}

TEST(Entrance, ComingInWhilePeekingShortensThePeekWithoutRestartingIt) {
    struct Case {
        const char* name;
        double clock;
        std::optional<double> end;
        double new_end;
    };
    const Case cases[] = {
        {"early: it ends now", 0.8, std::nullopt, 0.8},
        {"late: at most 1.9 s", 3.0, std::nullopt, 1.9},
        {"its own end already reached", 1.0, 0.5, 0.5},
        {"its own end ahead", 0.4, 1.2, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Motion motion(false);
        CoreFixture f;
        auto& core = f.core();
        auto& state = f.state();
        core.go_backstage(false);
        auto& off = std::get<Backstage>(state.figure.creature->doing);
        behavior::backstage::Peeking peek;
        peek.clock = c.clock;
        peek.own_time = c.end;
        off.state = peek;
        state.settings.setup.kind = "zerov";  // a change of kind waits backstage

        core.come_in(false);
        EXPECT_EQ(state.figure.kind, &creature::kind::zerov) << "the kind changes now";
        // Looked up again instead of using the earlier reference, because come_in may have
        // replaced what the creature is doing.
        const auto* still = std::get_if<Backstage>(&state.figure.creature->doing);
        ASSERT_NE(still, nullptr) << "the peek goes on";
        const auto* peeking = std::get_if<behavior::backstage::Peeking>(&still->state);
        ASSERT_NE(peeking, nullptr);
        EXPECT_EQ(peeking->clock, c.clock) << "not restarted";
        EXPECT_EQ(peeking->own_time, c.new_end);
        EXPECT_EQ(still->entry, behavior::backstage::Entry::WalkIn)
            << "an entrance waits, in full motion";
        EXPECT_EQ(still->entrance_mode, behavior::entrance::Mode::Glide);
        EXPECT_EQ(still->reach, 0.3);
        // Taken after come_in, so that it belongs to the kind that will walk in and not to the one
        // that was peeking.
        const double offset = state.figure.creature->footprint.body_offset();
        EXPECT_NEAR(still->return_x + offset, 960, 1e-9);

        // The limit of 100 ticks keeps a peek that does not end from hanging the test. entrance_of
        // below then reports the missing entrance.
        for (int i = 0; i < 100 && !state.figure.creature->is<behavior::entrance::Entrance>();
             ++i) {
            f.tick();
        }
        EXPECT_NEAR(entrance_of(*state.figure.creature).to + offset, 960, 1e-9)
            << "the entrance follows";
    }
}

// Of the three waiting remarks, the creature's own with its first flag set is the one that goes.
// Without the pocket a greeting stands first in the list; with it no greeting is queued here, as
// the pocket comes first. The other two remarks keep their order, the creature's unflagged one
// included.
TEST(Entrance, ArriveGreetsWithTheCreaturesOwnWaitingWordsOrDropsThem) {
    for (const bool show_pocket : {false, true}) {
        SCOPED_TRACE(show_pocket ? "the pocket will show" : "no pocket");
        CoreFixture f;
        auto& core = f.core();
        auto& state = f.state();
        core.go_backstage(false);
        state.modules.remarks = {{"creature", {"own words", true, false}},
                                 {"creature", {"told words", false, false}},
                                 {"a", {"a's words", false, false}}};
        core.arrive(show_pocket, {});

        std::vector<std::string> left;
        for (const host::Remarked& r : state.modules.remarks) {
            left.push_back(r.remark.text);
        }
        const std::string greeting =
            state.texts.tr->with_as(state.settings.setup.address, "creature.welcome");
        if (show_pocket) {
            EXPECT_EQ(left, (std::vector<std::string>{"told words", "a's words"}));
        } else {
            EXPECT_EQ(left, (std::vector<std::string>{greeting, "told words", "a's words"}));
        }
        ASSERT_TRUE(state.arrival);
        EXPECT_EQ(state.arrival->show_pocket, show_pocket);
        EXPECT_TRUE(state.figure.creature->is<behavior::entrance::Entrance>());
    }
}

TEST(Entrance, ArriveLeavesAnOnStageCreatureAndItsWordsAlone) {
    CoreFixture f;
    f.enter();
    auto& core = f.core();
    auto& state = f.state();
    // Clears what the entrance may have left, so an arrival found below could only come from the
    // call under test.
    state.arrival.reset();
    state.modules.remarks = {{"creature", {"own words", true, false}}};
    core.arrive(true, {});
    EXPECT_FALSE(state.arrival);
    ASSERT_EQ(state.modules.remarks.size(), 1u);
    EXPECT_EQ(state.modules.remarks[0].remark.text, "own words");
}

// A welcome ending with the creature on its case (the window closing under
// it): it steps down off the case and falls to the floor under the place it
// stood, seen all the way, its panels above the closing window until it
// lands; only then does its arrival go on.
TEST(Entrance, FromTheCaseTheCreatureStepsDownToTheFloorUnderIt) {
    Motion motion(false);
    CoreFixture f;
    f.enter();
    auto& core = f.core();
    auto& state = f.state();
    for (auto* panel : f.made->panels) {
        panel->raised = true;
    }
    // Its y of 400 serves as the ground while the creature stands on the case. The fall to the
    // floor at 0 therefore covers 400.
    const Rect case_rect{600, 400, 300, 200};
    state.figure.ground = case_rect.y;  // it stands on the case
    behavior::Creature& c = *state.figure.creature;
    c.height = 0.0;
    c.doing = behavior::Idle{5.0};
    const double stood_x = c.x;
    core.arrive(false, {backstage::PeekPlace::InCase, case_rect});
    ASSERT_TRUE(state.arrival);
    EXPECT_TRUE(std::holds_alternative<backstage::SteppingOff>(state.arrival->stage));

    // Starts at full opacity, so that a single fainter tick shows in the final check.
    double lowest_opacity = 1.0;
    double highest = 0.0;
    int ticks = 0;
    for (; ticks < 200 && state.arrival &&
           std::holds_alternative<backstage::SteppingOff>(state.arrival->stage);
         ++ticks) {
        f.tick();
        EXPECT_TRUE(standing::on_stage(c)) << "it goes neither backstage nor out of sight";
        lowest_opacity = std::min(lowest_opacity, c.opacity());
        // The stage is asked for again because the tick may just have ended it, and the panels
        // come down at that moment. The first tick is left out of the samples as well.
        if (ticks > 0 && state.arrival &&
            std::holds_alternative<backstage::SteppingOff>(state.arrival->stage)) {
            highest = std::max(highest, c.height);
            for (auto* panel : f.made->panels) {
                EXPECT_TRUE(panel->raised) << "above the closing window while it falls";
            }
        }
    }
    EXPECT_GT(ticks, 5) << "it falls for a while before it has arrived";
    EXPECT_EQ(state.figure.ground, 0.0) << "the screen's floor is its ground";
    // Once the ground drops from 400 to 0, the height has to jump up by the same amount for the
    // creature to stay where it is seen. A sample above 200 shows that it did not start from the
    // floor.
    EXPECT_GT(highest, 0.5 * case_rect.y) << "it falls from the case's height";
    EXPECT_LE(c.height, 0.0) << "landed";
    EXPECT_EQ(lowest_opacity, 1.0) << "never faded out";
    EXPECT_NEAR(c.x, stood_x, 1e-6) << "under the place it stood";
    for (auto* panel : f.made->panels) {
        EXPECT_FALSE(panel->raised);
    }
}

// Reduced motion does not cancel the walk; it turns the way out into a fade. The height of 20
// shows the difference: leaving on foot starts from it, while going at once puts the creature down
// to 0.
TEST(Entrance, GoingBackstageWalksOffOnlyWhenAskedAndOnStage) {
    struct Case {
        const char* name;
        bool walk;
        bool reduced;
        bool walks;
    };
    const Case cases[] = {
        {"walking", true, false, true},
        {"walking, motion reduced", true, true, true},
        {"at once", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Motion motion(c.reduced);
        CoreFixture f;
        f.enter();
        auto& core = f.core();
        auto& state = f.state();
        state.figure.creature->height = 20;
        core.go_backstage(c.walk);
        const auto& off = std::get<Backstage>(state.figure.creature->doing);
        const auto* leaving = std::get_if<behavior::backstage::Hiding>(&off.state);
        EXPECT_EQ(leaving != nullptr, c.walks);
        if (leaving != nullptr) {
            EXPECT_EQ(leaving->hidden.fade, c.reduced);
            EXPECT_EQ(leaving->hidden.from.height, 20);
        } else {
            EXPECT_EQ(state.figure.creature->height, 0.0);
        }
        EXPECT_EQ(off.entry, behavior::backstage::Entry::None);
    }
}

// Going backstage closes the bubble and the pocket. The alert has to outlast that, as it is still
// waiting to be seen.
TEST(Entrance, GoingBackstageFadesTheBubbleButKeepsAnAlert) {
    CoreFixture f;
    f.enter();
    auto& core = f.core();
    auto& state = f.state();
    f.made->pocket->shown = true;
    f.made->bubble->out = true;
    state.expression.alert_shown = true;
    core.go_backstage(false);
    EXPECT_FALSE(f.made->bubble->out);
    EXPECT_TRUE(state.expression.alert_shown);
    EXPECT_FALSE(f.made->pocket->shown);
}

// Both calls must find out that there is no area before they change anything. The open pocket
// proves it, since going backstage with a screen would have closed it.
TEST(Entrance, WithoutAScreenNothingMoves) {
    CoreFixture f;
    f.enter();
    auto& core = f.core();
    auto& state = f.state();
    state.arrival.reset();
    f.screens.clear();
    f.now += std::chrono::seconds(2);
    const double x = state.figure.creature->x;
    f.made->pocket->shown = true;
    core.go_backstage(true);
    core.come_in(true);
    EXPECT_FALSE(core.backstage_area());
    EXPECT_FALSE(state.figure.creature->is<Backstage>());
    EXPECT_FALSE(state.figure.creature->is<behavior::entrance::Entrance>());
    EXPECT_EQ(state.figure.creature->x, x);
    EXPECT_FALSE(state.arrival);
    EXPECT_TRUE(f.made->pocket->shown);
}

TEST(Arrival, AfterTheEntranceThePocketShowsOrTheCreatureGreets) {
    struct Case {
        const char* name;
        bool cards;
        bool show_pocket;
        // Null means that the bubble stays in.
        const char* said_at_once;  // after the entrance
        // Null means no change from what was said at once: the greeting is still up after 5 s, or
        // the bubble is still in.
        const char* said_later;    // 5 s on
    };
    const Case cases[] = {
        {"with cards: its pocket, then a word on it", true, true, nullptr,
         "creature.welcome_pocket"},
        {"no cards: a greeting", false, true, "creature.welcome", nullptr},
        {"not asked: nothing", true, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        auto& core = f.core();
        auto& state = f.state();
        auto& profile = state.settings.setup.pocket.profiles.front();
        // The edited profile has to be the active one, or its slots would not decide whether there
        // are cards to show.
        state.settings.setup.pocket.active = profile.id;
        profile.slots.clear();
        if (c.cards) {
            module::pocket::Slot slot;
            slot.card = module::pocket::CardId("a/one");
            profile.slots.push_back(slot);
        }
        core.arrive(c.show_pocket, {backstage::PeekPlace::Elsewhere, {}});
        f.enter();
        f.tick();
        const auto said = [&](const char* key) {
            return key == nullptr ? !f.made->bubble->out
                                  : f.made->bubble->words ==
                                        state.texts.tr->with_as(state.settings.setup.address, key);
        };
        EXPECT_TRUE(said(c.said_at_once));
        EXPECT_EQ(f.made->pocket->shown, c.cards && c.show_pocket);
        // One long tick carries the follow-up to its end. The pocket has closed by itself, and
        // with cards the word about it comes after that.
        f.tick(std::chrono::milliseconds(5000));
        EXPECT_TRUE(said(c.said_later ? c.said_later : c.said_at_once));
        EXPECT_FALSE(f.made->pocket->shown);
        EXPECT_FALSE(state.arrival);
    }
}

// Here the user has begun to edit while the pocket is open. The follow-up ends on the next tick
// without its word, and the pocket stays open, where it would otherwise have closed by itself.
TEST(Arrival, AnEditedPocketEndsTheFollowUpSilently) {
    CoreFixture f;
    auto& core = f.core();
    auto& state = f.state();
    auto& profile = state.settings.setup.pocket.profiles.front();
    state.settings.setup.pocket.active = profile.id;
    module::pocket::Slot slot;
    slot.card = module::pocket::CardId("a/one");
    profile.slots = {slot};
    core.arrive(true, {backstage::PeekPlace::Elsewhere, {}});
    f.enter();
    f.tick();
    ASSERT_TRUE(f.made->pocket->shown);
    f.made->pocket->editing = true;
    f.tick();
    EXPECT_FALSE(state.arrival);
    EXPECT_TRUE(f.made->pocket->shown);
    EXPECT_FALSE(f.made->bubble->out);
}

}  // namespace
}  // namespace quenlo::app::testing
