/*
 * Checks the plain functions behind the creature window with fixed inputs, without opening a
 * window: where the drawing origin falls, when the opacity may rise, what a pointer hits and which
 * pixels take input. Many tests run a table of cases with a name or trace, so a failing row can be
 * told from its neighbours. Two of the helpers depend on earlier calls: OpacityWait keeps its own
 * state, while next_input_shape is handed the shape last sent and gives a new one or nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/creature/panels/logic.hpp"
#include "ui/creature/panels/pull.hpp"

namespace quenlo::ui::creature_window {
namespace {

// Surrounding blanks are ignored but case is not: " off " is off, while "OFF" and "No" match none
// of the off words and so count as on. Unset and empty are both off.
TEST(CreatureWindowLogic, WholePointsSwitch) {
    struct Case {
        std::optional<std::string> value;
        bool on;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false},      {std::string(""), false},   {std::string(" off "), false},
        {std::string("0"), false},  {std::string("no"), false}, {std::string("false"), false},
        {std::string("OFF"), true}, {std::string("No"), true},  {std::string("1"), true},
        {std::string("yes"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        EXPECT_EQ(whole_points_from(c.value), c.on);
    }
}

TEST(CreatureWindowLogic, OriginSnapsToDevicePixels) {
    const displays::Rect frame{40.6, 10.2, 180, 250};
    // Snapping works from the frame's whole corner, not from 40.6: 52.3 - 40 = 12.3 points is 24.6
    // pixels at scale 2, which rounds to 25 and gives 12.5. In the same way 37.7 - 10 = 27.7
    // becomes 55.4, then 55, then 27.5.
    const Origin snapped = origin_in(frame, 52.3, 37.7, true, 2.0);
    EXPECT_DOUBLE_EQ(snapped.x, 12.5);
    EXPECT_DOUBLE_EQ(snapped.y, 27.5);
    const Origin plain = origin_in(frame, 52.3, 37.7, false, 2.0);
    EXPECT_NEAR(plain.x, 11.7, 1e-9);
    // A broken scale does not snap.
    EXPECT_NEAR(origin_in(frame, 52.3, 37.7, true, 0.5).x, 11.7, 1e-9);
    EXPECT_EQ(whole_frame(frame), (displays::Rect{40, 10, 180, 250}));
}

TEST(CreatureWindowLogic, OpacityWaitsForTheFirstFrameOnScreen) {
    // Counters holds the frames submitted first and those on screen second. The first step marks 4
    // submitted, so frame 4, drawn before the window was shown, does not end the wait. A later
    // frame has to be on screen, which takes {5, 5}.
    OpacityWait wait;
    // Shown for the first time with a live view that has submitted 4 frames.
    auto step = wait.step(1.0, false, Counters{4, 4});
    EXPECT_EQ(step.alpha, 0.0);
    EXPECT_TRUE(step.force_present);
    step = wait.step(1.0, false, Counters{5, 4});
    EXPECT_EQ(step.alpha, 0.0);  // frame 5 is not on screen yet
    step = wait.step(1.0, false, Counters{5, 5});
    EXPECT_EQ(step.alpha, 1.0);
    EXPECT_FALSE(wait.waiting);
    EXPECT_EQ(wait.step(1.0, true, Counters{6, 6}).alpha, 1.0);
}

TEST(CreatureWindowLogic, OpacityWaitGivesUpAfterSixCalls) {
    OpacityWait wait;
    int transparent = 0;
    // The counters stand still, so it is the call limit that ends the wait: seven steps answer
    // 0.0, the eighth gives 0.8 and stops the loop. The bound of 10 keeps the loop finite if the
    // wait does not end.
    for (int i = 0; i < 10 && wait.step(0.8, false, Counters{1, 0}).alpha == 0.0; ++i) {
        ++transparent;
    }
    EXPECT_EQ(transparent, 7);  // the first call starts the wait, six more wait
    OpacityWait reset;
    (void)reset.step(1.0, false, Counters{9, 9});
    // A new live view numbers afresh: its counts fall below the mark.
    EXPECT_EQ(reset.step(1.0, false, Counters{1, 1}).alpha, 1.0);
}

TEST(CreatureWindowLogic, OpacityClampsAndEndsTheWait) {
    OpacityWait wait;
    (void)wait.step(1.0, false, Counters{1, 0});
    // The wait started above ends here though no new frame came, so the 0.0 is the clamped -0.5
    // and not a window still held transparent; the next check tells the two apart.
    EXPECT_EQ(wait.step(-0.5, true, Counters{1, 0}).alpha, 0.0);
    EXPECT_FALSE(wait.waiting);
    EXPECT_EQ(wait.step(1.5, true, std::nullopt).alpha, 1.0);
}

TEST(CreatureWindowLogic, AccessibilityValue) {
    EXPECT_EQ(accessibility_value("sleepy", std::string("notes.txt")), "sleepy notes.txt");
    EXPECT_EQ(accessibility_value("", std::string("notes.txt")), "notes.txt");
    EXPECT_EQ(accessibility_value("sleepy", std::nullopt), "sleepy");
    EXPECT_EQ(accessibility_value("", std::nullopt), "");
    EXPECT_EQ(accessibility_value("sleepy", std::string()), "sleepy");
}

TEST(CreatureWindowLogic, TargetsAndNearTargets) {
    creature::footprint::Footprint fp{};
    fp.hits = {creature::footprint::Rect{40, 0, 100, 110}, {}, {}};
    creature_view::Reach reach;
    reach[1] = creature_view::Spot{{150, 60}, 5};
    // Hit holds the footprint and the reach by address, so both must outlive it.
    const Hit hit{&fp, &reach, creature::footprint::Rect{0, 0, 20, 20}};
    struct Case {
        double x, y;
        bool on, near;
    };
    // The body ends at x = 140 and y = 110. A point 10 beyond its side is near and points 15
    // beyond its side or top are not, so the margin lies between these. The arm's spot is a circle
    // of radius 5 around (150, 60), and (150, 64) is 4 from its centre.
    const std::vector<Case> cases = {
        {40, 0, true, true},      // the rectangle's edge
        {150, 64, true, true},    // an arm reaching out
        {10, 10, true, true},     // the carried thing
        {150, 20, false, true},   // 10 points beside the body
        {155, 20, false, false},  // 15 points away
        {90, 125, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(on_target(hit, c.x, c.y), c.on);
        EXPECT_EQ(near_target(hit, c.x, c.y), c.near);
    }
}

TEST(CreatureWindowLogic, InputBoxesCoverTheirRectanglesInWholePixelsFromTheTop) {
    // A widget 250 points high drawing from (10.5, 27) points, y up.
    const std::vector<creature::footprint::Rect> rects = {{0, 0, 20, 10}, {5.25, 100, 1, 1}};
    // Edges are rounded outwards and y is flipped. The first rectangle spans x 10.5 to 30.5, so
    // pixels 10 to 31, 21 wide; its top is 27 + 10 = 37 points up, which is row 250 - 37 = 213.
    // The second spans 15.75 to 16.75 and touches two columns.
    const auto boxes = input_boxes(rects, Origin{10.5, 27}, 250);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (x11::Box{10, 213, 21, 10})) << "the bottom row lands on the origin";
    EXPECT_EQ(boxes[1], (x11::Box{15, 122, 2, 1})) << "a rect across a pixel edge takes both";
    EXPECT_TRUE(input_boxes({}, Origin{}, 250).empty());
}

TEST(CreatureWindowLogic, BoxesCoveringTheSamePixelsAreTheSameArea) {
    using Boxes = std::vector<x11::Box>;
    // The body covers x 40 to 140 and y 130 to 250. The spot at (50, 140) adds no pixel to it
    // before or after its move, while the one at x = 30 sticks out by ten columns, so moving it to
    // 29 changes the area.
    const Boxes body{{40, 130, 100, 120}};
    struct Case {
        const char* name;
        Boxes a;
        Boxes b;
        bool same;
    };
    const std::vector<Case> cases{
        {"nothing", {}, {}, true},
        {"the same boxes", body, body, true},
        {"a spot moved inside the body",
         {{40, 130, 100, 120}, {50, 140, 13, 13}},
         {{40, 130, 100, 120}, {51, 141, 13, 13}},
         true},
        {"a spot moved out by a pixel",
         {{40, 130, 100, 120}, {30, 140, 13, 13}},
         {{40, 130, 100, 120}, {29, 140, 13, 13}},
         false},
        {"split differently", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}, true},
        {"in another order",
         {{0, 0, 10, 10}, {5, 5, 10, 10}},
         {{5, 5, 10, 10}, {0, 0, 10, 10}},
         true},
        {"an empty box adds nothing", body, {{40, 130, 100, 120}, {500, 500, 0, 9}}, true},
        {"a box more", body, {{40, 130, 100, 120}, {0, 0, 1, 1}}, false},
        {"grown a pixel", body, {{40, 130, 101, 120}}, false},
        {"nothing against something", {}, body, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_area(c.a, c.b), c.same) << c.name;
        // Checking one order would not do: a test for one area lying within the other passes one
        // way and fails the other when there is a box more.
        EXPECT_EQ(same_area(c.b, c.a), c.same) << c.name << ", the other way round";
    }
}

TEST(CreatureWindowLogic, ABreathingCreatureKeepsTheInputShapeItWasFirstGiven) {
    // The body stands; an antenna tip above it sways five points either way
    // and a hand beside it rises and falls a point and a half with each
    // breath, at a fractional drawing origin as a placed panel has.
    const std::vector<creature::footprint::Rect> body{{30, 0, 120, 110}, {80, 100, 16, 30}};
    const Origin at{0.25, 20.5};
    const int steps = 24;
    int sent_count = 0;
    // Starts empty, so the first pass has to send. After that the tip strays at most 5 points
    // sideways from where it stood in that pass, and the slack given then must take this up for
    // all three breaths.
    std::vector<x11::Box> sent;
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int i = 0; i < steps; ++i) {
            const double phase = 2.0 * 3.14159265358979 * i / steps;
            const std::vector<creature::footprint::Rect> spots{
                {80 + 5.0 * std::sin(phase), 125 + 1.5 * std::cos(phase), 14, 14},
                {8, 40 + 1.5 * std::sin(phase), 14, 14}};
            const auto fixed = input_boxes(body, at, 250);
            const auto moving = input_boxes(spots, at, 250);
            if (auto shape = next_input_shape(sent, fixed, moving)) {
                sent = std::move(*shape);
                ++sent_count;
            }
            ASSERT_FALSE(next_input_shape(sent, fixed, moving))
                << "the shape covers every wanted pixel";
        }
    }
    EXPECT_EQ(sent_count, 1);
}

TEST(CreatureWindowLogic, AnInputShapeIsSentAgainOnlyWhenItNoLongerFits) {
    using Boxes = std::vector<x11::Box>;
    const Boxes body{{40, 130, 100, 120}};
    const Boxes spot{{60, 110, 13, 13}};
    const Boxes given = *next_input_shape({}, body, spot);
    EXPECT_TRUE(same_area(given, Boxes{{40, 130, 100, 120},
                                       {60 - input_slack, 110 - input_slack, 13 + 2 * input_slack,
                                        13 + 2 * input_slack}}))
        << "the body exactly, the spot with the slack around it";
    struct Case {
        const char* name;
        Boxes fixed;
        Boxes moving;
        bool sends;
    };
    // A shape stops fitting in two ways: a wanted pixel falls outside it, as when the body grows,
    // or it holds more than it should, as when the body shrinks or the spot goes. Slack is for the
    // moving boxes; the fixed ones must match to the pixel.
    const std::vector<Case> cases{
        {"the same boxes", body, spot, false},
        {"the spot moved by the slack",
         body,
         {{60 + input_slack, 110 - input_slack, 13, 13}},
         false},
        {"the spot moved past the slack", body, {{60 + input_slack + 1, 110, 13, 13}}, true},
        {"the spot gone", body, {}, true},
        {"the body grown a pixel", {{40, 130, 101, 120}}, spot, true},
        {"the body shrunk a pixel", {{40, 130, 99, 120}}, spot, true},
        {"a spot inside the body", body, {{60, 110, 13, 13}, {50, 140, 13, 13}}, false},
        {"nothing wanted", {}, {}, true},
    };
    for (const Case& c : cases) {
        const auto shape = next_input_shape(given, c.fixed, c.moving);
        EXPECT_EQ(shape.has_value(), c.sends) << c.name;
        if (shape) {
            EXPECT_FALSE(next_input_shape(*shape, c.fixed, c.moving))
                << c.name << ": the new one fits";
        }
    }
    EXPECT_FALSE(next_input_shape({}, {}, {})) << "no shape wanted, none sent";
    // The answer here holds a value, an empty list, which is not the same as no answer: the first
    // replaces the shape in use, the second leaves it as it is.
    EXPECT_TRUE(next_input_shape(given, {}, {})->empty())
        << "nothing wanted lets every click through";
}

TEST(CreatureWindowLogic, APropFootprintStandsInTheMiddleOfItsPanel) {
    const auto fp = prop_footprint(2.0);
    EXPECT_DOUBLE_EQ(fp.unit, 300);
    EXPECT_DOUBLE_EQ(fp.panel.width, 210);
    EXPECT_DOUBLE_EQ(fp.body.x + fp.body.w / 2, fp.panel.width / 2);
    EXPECT_DOUBLE_EQ(fp.margin, 36);
    EXPECT_DOUBLE_EQ(prop_footprint(-1).unit, 150) << "a size that is no size counts as 1";
    // The left value is half the panel's width, 210 / 2 = 105, and the bottom value equals the
    // margin of 36.
    const PropGeometry g = prop_geometry_of(fp);
    EXPECT_DOUBLE_EQ(g.left, 105);
    EXPECT_DOUBLE_EQ(g.bottom, 36);
}

}  // namespace
}  // namespace quenlo::ui::creature_window

namespace quenlo::ui::creature_window {
namespace {

TEST(CreatureWindowLogic, QualityChoice) {
    using render::Quality;
    struct Case {
        const char* name;
        std::optional<Quality> forced;
        bool battery_on_low_power, critical, low_power;
        Quality expected;
    };
    // A forced quality beats the other inputs. Critical heat leads to Battery, and so does low
    // power, but only with the battery flag set. The setting passed in is Effects, so another
    // answer shows that one of these rules took over.
    const std::vector<Case> cases = {
        {"the setting", std::nullopt, true, false, false, Quality::Effects},
        {"critical heat", std::nullopt, false, true, false, Quality::Battery},
        {"saving power when asked", std::nullopt, true, false, true, Quality::Battery},
        {"saving power, not asked", std::nullopt, false, false, true, Quality::Effects},
        {"forced wins", Quality::Balanced, true, true, true, Quality::Balanced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_quality(c.forced, Quality::Effects, c.battery_on_low_power, c.critical,
                                 c.low_power),
                  c.expected);
    }
}

TEST(CreatureWindowPull, EachFileIsAnItemAndOnlyTheFirstThreeShowSheets) {
    EXPECT_TRUE(pull_items(0).empty());
    EXPECT_EQ(pull_items(1), (std::vector<PullItem>{{0.0, 0.0, true}}));
    // A fourth file still gets its item, so it is not lost from the drag, but it sits at the third
    // one's offset (-3, 4) with the flag off.
    EXPECT_EQ(pull_items(4),
              (std::vector<PullItem>{
                  {0.0, 0.0, true}, {3.5, 2.5, true}, {-3.0, 4.0, true}, {-3.0, 4.0, false}}));
}

}  // namespace
}  // namespace quenlo::ui::creature_window
