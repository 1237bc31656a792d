// The day timeline, the timer's dial, the pace bars and the checks.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>

#include "test_support/wait_until.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/blocks/checks.hpp"
#include "ui/pocket/blocks/day.hpp"
#include "ui/pocket/blocks/day_lanes.hpp"
#include "ui/pocket/blocks/dial.hpp"
#include "ui/pocket/blocks/pace.hpp"
#include "ui/pocket/blocks_fixture.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace block = module::ui::block;
namespace ks = test_support;

// Runs `look` once `ms` have gone by, on a precise timer as the blocks'
// delays are: Qt fires timers in the order they fall due, so a send due
// sooner has come by then and one due later has not, however late both come
// on a loaded machine. Gives whether it has run.
std::shared_ptr<bool> after(int ms, std::function<void()> look) {
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(ms, Qt::PreciseTimer, [ran, look = std::move(look)] {
        look();
        *ran = true;
    });
    return ran;
}

// The blocks' delays, in milliseconds.
int ms_of(double seconds) {
    return static_cast<int>(std::lround(1000 * seconds));
}
using module::ui::CardAction;
using module::ui::Check;
using module::ui::DayEvent;
using module::ui::PaceWindow;
const float NaN = std::numeric_limits<float>::quiet_NaN();

CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {"act", item}, true, icon};
}

module::ui::Day day(std::size_t hours, std::vector<DayEvent> events, std::uint32_t from,
                    std::uint32_t to, std::optional<std::uint32_t> now) {
    module::ui::Day d;
    d.title = "Today";
    d.caption = "Tuesday";
    for (std::size_t i = 0; i < hours; ++i) {
        d.lines.push_back(std::to_string(9 + i) + ":00");
    }
    d.events = std::move(events);
    d.from = from;
    d.to = to;
    d.now = now;
    return d;
}

class Daily : public test_support::BlocksTest {};

TEST_F(Daily, TheTimelineRunsThirtyEightPointsAnHour) {
    // The title is 14 high, so the first line is at 24 + 8 = 32.
    auto* view = make_as<DayBlock>(block::Day{day(9, {}, 540, 1020, std::nullopt)});
    EXPECT_EQ(view->frame().height(), 340);
    const auto* last = view->hours().back()->line.get();
    EXPECT_EQ(view->frame().height() - last->frame().y() - 1, 336);
}

TEST_F(Daily, EventsTakeAtLeastThirtyPointsAndNeverANegativeHeight) {
    auto* view = make_as<DayBlock>(block::Day{
        day(3,
            {DayEvent{"Short", "", {}, {}, 600, 615}, DayEvent{"Early", "", {}, {}, 0, 560},
             DayEvent{"Late", "", {}, {}, 900, 960}},
            540, 1200, std::nullopt)});
    const QRectF top = in_column(view);
    const QRectF shorter = in_column(view->events()[0]->pebble);
    EXPECT_EQ(shorter.y() - top.y(), 32 + 38);
    EXPECT_EQ(shorter.height(), 30);
    EXPECT_EQ(in_column(view->events()[1]->pebble).y() - top.y(), 32);
    // Past the last hour line by far: no height rather than a negative one.
    EXPECT_EQ(in_column(view->events()[2]->pebble).height(), 0);
}

TEST_F(Daily, NowCutsItsLineAroundAnEventsTitleAndHidesOutsideTheSpan) {
    auto* view = make_as<DayBlock>(
        block::Day{day(3, {DayEvent{"Lunch", "", "Home", {}, 585, 660}}, 540, 660, 600)});
    EXPECT_FALSE(view->now_line().model().hidden);
    EXPECT_FALSE(view->now_dot().model().hidden);
    const auto& e = *view->events()[0];
    ASSERT_FALSE(e.now[0]->model().hidden);
    ASSERT_FALSE(e.now[1]->model().hidden);
    EXPECT_EQ(e.now[0]->frame().right(), e.title.frame().x() - 4);
    EXPECT_EQ(e.now[1]->frame().x(), e.detail.frame().right() + 8);
    EXPECT_NE(view->now_dot().animation("opacity"), nullptr);
    auto* outside = make_as<DayBlock>(block::Day{day(3, {}, 540, 660, 900)});
    EXPECT_TRUE(outside->now_line().model().hidden);
    EXPECT_TRUE(outside->now_dot().model().hidden);
}

TEST(DayLanes, OverlappingSpansShareTheWidthAndTouchingOnesDoNot) {
    struct Case {
        const char* name;
        std::vector<Span> spans;
        std::vector<Lane> lanes;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{0, 30}}, {{0, 1}}},
        {"touching", {{0, 30}, {30, 60}}, {{0, 1}, {0, 1}}},
        {"one under way when another starts", {{0, 57}, {19, 49}}, {{0, 2}, {1, 2}}},
        {"given later first", {{19, 49}, {0, 57}}, {{1, 2}, {0, 2}}},
        {"equal tops: the longer first", {{0, 30}, {0, 60}}, {{1, 2}, {0, 2}}},
        {"three at once", {{0, 90}, {10, 40}, {20, 50}}, {{0, 3}, {1, 3}, {2, 3}}},
        {"a lane freed is taken again", {{0, 100}, {10, 40}, {50, 80}}, {{0, 2}, {1, 2}, {1, 2}}},
        {"a later group starts afresh", {{0, 40}, {10, 40}, {100, 130}}, {{0, 2}, {1, 2}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lanes_of(c.spans), c.lanes);
    }
}

TEST(DayLanes, TooManyAtOnceFoldIntoTheLastLaneAndLoneEventsWiden) {
    struct Case {
        const char* name;
        std::vector<Span> spans;
        std::size_t most;
        Layout layout;
    };
    const Case cases[] = {
        {"one alone takes it all", {{0, 60}}, 3, {{{0, 1, 1, true}}, {}}},
        {"two at once", {{0, 60}, {0, 60}}, 3, {{{0, 2, 1, true}, {1, 2, 1, true}}, {}}},
        {"beside the long one only: widens over the lanes free at its time",
         {{0, 200}, {0, 60}, {0, 60}, {0, 60}, {120, 180}},
         4,
         {{{0, 4, 1, true}, {1, 4, 1, true}, {2, 4, 1, true}, {3, 4, 1, true}, {1, 4, 3, true}},
          {}}},
        {"five at once, room for three",
         {{0, 60}, {0, 60}, {0, 60}, {0, 60}, {0, 60}},
         3,
         {{{0, 3, 1, true}, {1, 3, 1, true}, {2, 3, 1, false}, {2, 3, 1, false}, {2, 3, 1, false}},
          {{{0, 60}, 2, 3, {2, 3, 4}}}}},
        {"alone in the last lane: drawn, not folded",
         {{0, 300}, {0, 60}, {0, 60}, {100, 160}, {200, 260}},
         2,
         {{{0, 2, 1, true}, {1, 2, 1, false}, {1, 2, 1, false}, {1, 2, 1, true}, {1, 2, 1, true}},
          {{{0, 60}, 1, 2, {1, 2}}}}},
        {"groups apart are laid apart",
         {{0, 60}, {0, 60}, {0, 60}, {100, 130}},
         2,
         {{{0, 2, 1, true}, {1, 2, 1, false}, {1, 2, 1, false}, {0, 1, 1, true}},
          {{{0, 60}, 1, 2, {1, 2}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lay_out(c.spans, c.most), c.layout);
    }
}

// Five meetings at once in a panel's width: three lanes, each title with
// room for a few words, the last three gathered as "+3"; a meeting beside
// nothing but the long one takes the room left free.
TEST_F(Daily, FiveAtOnceKeepReadableTitlesAndALoneEventWidens) {
    std::vector<DayEvent> events;
    for (const char* title : {"Budget sync", "Standup", "Design review", "Hiring", "Retro"})
        events.push_back(DayEvent{title, std::string(title) + ", 9 to 10", {}, {}, 540, 600});
    events.push_back(DayEvent{"Review", "Review", {}, {}, 660, 780});
    events.push_back(DayEvent{"Coffee", "Coffee", {}, {}, 660, 720});
    events.push_back(DayEvent{"Tea", "Tea", {}, {}, 660, 720});
    events.push_back(DayEvent{"Wrap-up", "Wrap-up", {}, {}, 735, 780});
    auto* view = make_as<DayBlock>(block::Day{day(5, events, 540, 780, std::nullopt)}, 320);
    const auto& shown = view->events();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]->title.text());
        const bool folded = i >= 2 && i <= 4;
        EXPECT_EQ(shown[i]->pebble->isVisible(), !folded);
        if (folded)
            continue;
        EXPECT_GE(shown[i]->pebble->frame().width(), 84);
        // The whole title, or at least six of its letters before the ellipsis.
        const QString drawn = QString::fromStdString(shown[i]->title.shown());
        const QString whole = QString::fromStdString(shown[i]->title.text());
        EXPECT_TRUE(drawn == whole || drawn.size() >= 7) << drawn.toStdString();
    }
    ASSERT_FALSE(view->folds().empty());
    const auto& fold = *view->folds()[0];
    EXPECT_TRUE(fold.pebble->isVisible());
    EXPECT_EQ(fold.title.text(), "+3");
    const QString spoken = fold.pebble->accessibleName();
    for (const char* title : {"Design review", "Hiring", "Retro"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(title))) << spoken.toStdString();
    // The wrap-up is beside the review alone: it widens over the lane the
    // tea left free.
    const double one_lane = shown[6]->pebble->frame().width();
    EXPECT_GT(shown[8]->pebble->frame().width(), 1.9 * one_lane);
}

// A meeting under way when a stand-up starts: drawn in one column the
// stand-up lay over the meeting's title. Side by side, the meeting's corner
// with its title is drawn as it is when it stands alone.
TEST_F(Daily, EventsThatOverlapStandSideBySideAndEveryTitleShows) {
    const DayEvent budget{"Budget sync", "", {}, {}, 540, 600};
    const DayEvent standup{"Standup", "", {}, {}, 555, 570};
    auto* alone = make_as<DayBlock>(block::Day{day(4, {budget}, 540, 720, std::nullopt)});
    const QRectF alone_frame = in_column(alone->events()[0]->pebble);
    const QRectF corner(alone_frame.x() + 4, alone_frame.y() + 4, 110, 24);
    const QImage alone_shot = shot().copy(corner.toAlignedRect());
    alone->hide();

    auto* shared = make_as<DayBlock>(block::Day{day(4, {budget, standup}, 540, 720, std::nullopt)});
    const QRectF meeting = in_column(shared->events()[0]->pebble);
    const QRectF stand = in_column(shared->events()[1]->pebble);
    EXPECT_EQ(meeting.topLeft(), alone_frame.topLeft());
    EXPECT_FALSE(meeting.intersects(stand)) << "side by side, not over each other";
    EXPECT_NEAR(meeting.width(), stand.width(), 1);
    EXPECT_LT(meeting.right(), stand.left());
    const QImage shared_shot = shot().copy(corner.toAlignedRect());
    EXPECT_GT(inked(shared_shot, QRectF(0, 0, corner.width(), corner.height())), 20);
    EXPECT_TRUE(shared_shot == alone_shot) << "the meeting's title is drawn whole";
    // Both titles fit their lanes.
    for (const auto& e : shared->events()) {
        EXPECT_LE(e->title.frame().right(), e->pebble->frame().width());
    }
}

TEST_F(Daily, TheDialRunsDownLinearlyAndSpringsUpAndNaNShowsEmpty) {
    block::Dial dial{"18:42", "", "", {}, 0.5f, 1};
    auto* view = make_as<DialBlock>(dial);
    dial.fill = 0.49f;
    update(view, dial);
    auto sweep = view->fill().animation("strokeEnd");
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->duration, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<const layer::SpringAnimation>(sweep), nullptr);
    settle();
    dial.fill = 0.9f;
    update(view, dial);
    EXPECT_NE(std::dynamic_pointer_cast<const layer::SpringAnimation>(
                  view->fill().animation("strokeEnd")),
              nullptr);
    settle();
    dial.fill = NaN;
    update(view, dial);
    settle();
    EXPECT_EQ(view->fill().model().stroke_end, 0);
    EXPECT_EQ(make_as<DialBlock>(block::Dial{"", "", "", {}, 1.2f, 0})->fraction(), 1);
}

// A running dial's second sweeps its ring a point a frame at most (a long
// run moves it less than a point a second: drawn on every frame it repainted
// the open panel 60 times a second), and a step shorter than half a point
// is taken at once.
TEST_F(Daily, TheDialsSweepStepsAPointAFrameAndAnUnseenStepAtOnce) {
    constexpr double RING = 2 * std::numbers::pi * 89.5;
    struct Case {
        const char* what;
        float from;
        float to;
        std::optional<double> pace;  // none: no sweep
    };
    const Case cases[] = {
        {"a 25-minute run's second", 1.0f, 1.0f - 1.0f / 1500, std::nullopt},
        {"a 5-minute run's second", 1.0f, 1.0f - 1.0f / 300, RING / 300},
        {"a minute's second", 1.0f, 1.0f - 1.0f / 60, RING / 60},
        {"a long step", 0.5f, 0.3f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block::Dial dial{"18:42", "", "", {}, c.from, 1};
        auto* view = make_as<DialBlock>(dial);
        settle();
        dial.fill = c.to;
        update(view, dial);
        const auto sweep = view->fill().animation("strokeEnd");
        EXPECT_NEAR(view->fill().model().stroke_end, c.to, 1e-6);
        if (!c.pace) {
            EXPECT_EQ(sweep, nullptr);
            continue;
        }
        ASSERT_NE(sweep, nullptr);
        EXPECT_EQ(sweep->duration, 1);
        EXPECT_NEAR(sweep->frame_rate, *c.pace, 0.01);
    }
}

TEST_F(Daily, TheDialsThirdButtonStandsInTheMiddle) {
    auto* all = make_as<DialBlock>(
        block::Dial{"", "", "", {act("Less", 0, 24), act("More", 1, 11), act("Pause", 2)}, 1, 0});
    const QRectF less = in_column(all->button(0));
    const QRectF more = in_column(all->button(1));
    const QRectF pause = in_column(all->button(2));
    EXPECT_LT(less.x(), pause.x());
    EXPECT_LT(pause.x(), more.x());
    EXPECT_EQ(pause.y() - 20, 206);
    EXPECT_EQ(all->button(2)->kind(), design::views::button::ButtonKind::Primary);
    EXPECT_EQ(all->button(0)->kind(), design::views::button::ButtonKind::Secondary);
    auto* third = make_as<DialBlock>(
        block::Dial{"", "", "", {std::nullopt, std::nullopt, act("Go", 2)}, 1, 0});
    const QRectF go = in_column(third->button(2));
    EXPECT_NEAR(go.center().x(), 20 + 160, 1);
    // A press sends the action's key.
    third->button(2)->fire();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"act", 2}));
}

TEST_F(Daily, APaceMarkSitsAtItsShareAndAnOverWindowTurnsGold) {
    block::Pace pace{"", {PaceWindow{"Week", "40 %", "", 0.4f, 0.5f, 0}}, std::nullopt};
    auto* view = make_as<PaceBlock>(pace, 210);
    const auto& bar = view->lines()[0]->bar;
    EXPECT_EQ(bar.mark->frame(), QRectF(104, 0, 2, 18));
    // Without header or second text the first line starts at the top.
    EXPECT_EQ(view->lines()[0]->label.frame().bottom(), view->frame().height());
    const QColor accent = bar.fill->model().stroke_color;
    pace.windows[0].over = 1;
    update(view, pace);
    EXPECT_NE(bar.fill->model().stroke_color, accent);
    EXPECT_NEAR(bar.fill->model().stroke_end, 0.4, 1e-6);
    pace.windows[0].pace = NaN;
    update(view, pace);
    EXPECT_TRUE(bar.mark->model().hidden);
}

TEST_F(Daily, ChecksStandFiftySixHighOrGrowWithTheirTexts) {
    auto* view =
        make_as<ChecksBlock>(block::Checks{{Check{"Title", {}, {}, act("Done", 0), 0},
                                            Check{"Title", "Detail", {}, act("Done", 1), 0}}});
    const auto ends = view->line_ends();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], 20 + 56);
    // 21 + 17 + 2 = 40: still 56.
    EXPECT_EQ(ends[1], 20 + 112);
    EXPECT_TRUE(view->lines()[1]->separator->model().hidden);
    EXPECT_FALSE(view->lines()[0]->separator->model().hidden);
}

TEST_F(Daily, ATickShowsDoneAtOnceAndSendsItsKeyAMomentLater) {
    auto* view = make_as<ChecksBlock>(block::Checks{{Check{"Water", {}, {}, act("Done", 7), 0}}});
    auto* tick = view->lines()[0]->tick;
    tick->fire();
    EXPECT_EQ(tick->button_content().icon, design::icons::Icon::Done);
    EXPECT_TRUE(tick->selected);
    EXPECT_FALSE(tick->isEnabled());
    EXPECT_EQ(view->lines()[0]->title.layer()->model().opacity, 0.45);
    EXPECT_TRUE(sent_.empty());
    std::size_t sent_early = 0;
    const auto early = after(150, [&] { sent_early = sent_.size(); });
    ASSERT_TRUE(ks::wait_until([&] { return *early && !sent_.empty(); }, "the key to be sent"));
    EXPECT_EQ(sent_early, 0u) << "a moment later, not at once";
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.key, (module::ControlKey{"act", 7}));
    // No second send, even from the keyboard's press: none by the time one
    // would have come.
    tick->press_for_assistive();
    view->tick(0);
    std::size_t sent_again = 0;
    const auto again = after(ms_of(TICK_DELAY) + 100, [&] { sent_again = sent_.size(); });
    ASSERT_TRUE(ks::wait_until([&] { return *again; }, "a second send's time"));
    EXPECT_EQ(sent_again, 1u);
}

TEST_F(Daily, ATickTheModuleDidNotTakeShowsOpenAgainWithItsTexts) {
    design::motion::forced() = true;
    const block::Checks open{{Check{"Water", {}, {}, act("Done", 7), 0}}};
    auto* view = make_as<ChecksBlock>(open);
    const auto& line = *view->lines()[0];
    // Before the key goes, the module still lists it: it stays done.
    view->tick(0);
    update(view, open);
    EXPECT_TRUE(line.ticked);
    ASSERT_TRUE(ks::wait_until([&] { return !sent_.empty(); }, "the key to be sent"));
    ASSERT_EQ(sent_.size(), 1u);
    // The module answered with the check still open and why.
    block::Checks still = open;
    still.checks[0].detail = "Could not mark it done";
    update(view, still);
    EXPECT_FALSE(line.ticked);
    EXPECT_FALSE(line.tick->selected);
    EXPECT_EQ(line.tick->button_content().icon, std::nullopt);
    EXPECT_TRUE(line.tick->isEnabled());
    EXPECT_EQ(line.detail.text(), "Could not mark it done");
    // It can be ticked again.
    view->tick(0);
    EXPECT_TRUE(line.ticked);
}

TEST_F(Daily, UnderReducedMotionATickKeepsItsTextsAndSendsSooner) {
    design::motion::forced() = true;
    auto* view = make_as<ChecksBlock>(block::Checks{{Check{"Water", {}, {}, act("Done", 7), 0}}});
    view->tick(0);
    EXPECT_EQ(view->lines()[0]->title.layer()->model().opacity, 1);
    // Sent before a tick in motion would be.
    std::size_t sent_by_then = 0;
    const auto sooner = after(ms_of(TICK_DELAY), [&] { sent_by_then = sent_.size(); });
    ASSERT_TRUE(ks::wait_until([&] { return *sooner; }, "a tick's delay in motion"));
    EXPECT_EQ(sent_by_then, 1u);
    // A line without a tick cannot be ticked.
    auto* bare = make_as<ChecksBlock>(block::Checks{{Check{"Note", {}, {}, std::nullopt, 0}}});
    EXPECT_FALSE(bare->lines()[0]->tick->isEnabled());
    bare->tick(0);
    bare->tick(5);
    std::size_t sent_later = 0;
    const auto later = after(ms_of(TICK_DELAY), [&] { sent_later = sent_.size(); });
    ASSERT_TRUE(ks::wait_until([&] { return *later; }, "a tick's delay"));
    EXPECT_EQ(sent_later, 1u);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
