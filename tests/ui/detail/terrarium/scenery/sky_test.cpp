/*
 * Checks how the sky picks its phase from a wall clock and shows it, how the ground draws and
 * moves its top, and how the path builders under both turn short point lists into shapes. Two
 * clocks are at work: the wall clock handed to the sky, set through an hour, decides the phase,
 * while the fixture's layer clock, advanced and ticked by hand, runs the fades. Phase and reduced
 * motion are also held outside the objects, in the palette and in design::motion::forced(), so the
 * order of setting them and calling the sky or ground matters. Paths have y growing upwards from
 * the bottom edge; rendered images count y from the top.
 */
#include "ui/detail/terrarium/scenery/sky.hpp"

#include <QImage>
#include <ctime>

#include "ui/detail/terrarium/scenery/ground.hpp"
#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/detail/terrarium/terrarium_fixture.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::terrarium::scenery {
namespace {

// Seconds of a local time today.
std::int64_t local(int hour, int minute) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    // -1 lets mktime work out daylight saving for the hour asked for. Keeping the value of the
    // present moment could shift the result by an hour on a day when the clocks change.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

TEST(TerrariumSkyPhase, FollowsTheLocalHour) {
    struct Case {
        int hour, minute;
        SkyPhase phase;
    };
    // Each change is tried from both sides, the last minute before it and the minute it falls on:
    // 5:59 is still Night and 6:00 is Dawn. Night runs across midnight, hence the 0:00 case.
    const Case cases[] = {
        {5, 59, SkyPhase::Night}, {6, 0, SkyPhase::Dawn},   {8, 59, SkyPhase::Dawn},
        {9, 0, SkyPhase::Day},    {16, 59, SkyPhase::Day},  {17, 0, SkyPhase::Dusk},
        {20, 59, SkyPhase::Dusk}, {21, 0, SkyPhase::Night}, {0, 0, SkyPhase::Night},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phase_at(local(c.hour, c.minute)), c.phase) << c.hour << ":" << c.minute;
    }
}

TEST(TerrariumSkyPhase, AnUnreadableClockGivesDay) {
    EXPECT_EQ(phase_at(std::nullopt), SkyPhase::Day);
    // Beyond what local time can hold.
    EXPECT_EQ(phase_at(std::numeric_limits<std::int64_t>::max()), SkyPhase::Day);
    // Before 1970 counts as 1970's first second.
    EXPECT_EQ(phase_at(-5000), phase_at(0));
    // Hours outside 0 to 23 still give a phase: -1 gives Night as 23 does, and 33 gives Day as 33
    // - 24 = 9 does.
    EXPECT_EQ(phase_of_hour(-1), SkyPhase::Night);
    EXPECT_EQ(phase_of_hour(33), SkyPhase::Day);
}

class TerrariumSky : public Terrarium {
  protected:
    // A clock the test moves by setting the hour.
    WallClock clock() {
        // The hour is read at each call, so a test can change it after the sky is built. Half past
        // keeps the time clear of the phase changes, which fall on full hours. The function holds
        // a pointer to the fixture and must not outlive it.
        return [this] { return std::optional<std::int64_t>(local(hour_, 30)); };
    }
    int hour_ = 12;
};

TEST_F(TerrariumSky, StartsInTheClocksPhaseAndTellsThePalette) {
    // Set before the sky is built, because the constructor already reads the clock and passes the
    // phase on to the palette.
    hour_ = 22;
    Sky sky({0, 0, 860, 620}, habitat("jelly"), clock());
    EXPECT_EQ(sky.phase(), SkyPhase::Night);
    EXPECT_EQ(design::palette::phase(), SkyPhase::Night);
}

TEST_F(TerrariumSky, FollowsTheClockWithAFadeOnlyOnAChange) {
    Sky sky({0, 0, 860, 620}, habitat("jelly"), clock());
    const auto p = palette_of(habitat("jelly"), SkyPhase::Day);
    EXPECT_FALSE(sky.follow_clock(p));
    EXPECT_FALSE(sky.view()->has_transition("phase"));

    hour_ = 18;
    EXPECT_TRUE(sky.follow_clock(p));
    EXPECT_EQ(sky.phase(), SkyPhase::Dusk);
    EXPECT_EQ(design::palette::phase(), SkyPhase::Dusk);
    // An assertion that ends the test, since front() on an empty list of transitions is undefined.
    ASSERT_TRUE(sky.view()->has_transition("phase"));
    EXPECT_DOUBLE_EQ(sky.view()->transitions().front().transition.duration, PHASE_FADE);
    const auto dusk = design::palette::sky_of(p.half(), SkyPhase::Dusk);
    // The model holds the Dusk colours as soon as the call returns, with no time passed; the fade
    // concerns only what is shown meanwhile.
    EXPECT_EQ(sky.sky_layer()->model().fill_color, dusk[0].qcolor());
    EXPECT_EQ(sky.near_bank()->model().fill_color, dusk[2].qcolor());

    // Past the fade a second look in the same phase changes nothing.
    clock_->advance(3);
    layer::ticker::tick();
    EXPECT_FALSE(sky.follow_clock(p));
    EXPECT_FALSE(sky.view()->has_transition("phase"));
}

TEST_F(TerrariumSky, ReducedMotionFadesShortlyAndCatchingUpNeverFades) {
    Sky sky({0, 0, 860, 620}, habitat("jelly"), clock());
    const auto p = palette_of(habitat("jelly"), SkyPhase::Day);
    design::motion::forced() = true;
    hour_ = 7;
    ASSERT_TRUE(sky.follow_clock(p));
    EXPECT_DOUBLE_EQ(sky.view()->transitions().front().transition.duration, PHASE_FADE_REDUCED);
    // Lets the short fade run out first, so that a transition found after catch_up could only be
    // its own.
    clock_->advance(1);
    layer::ticker::tick();

    // Full motion again: the missing fade below is then due to catch_up and not to reduced motion.
    design::motion::forced() = false;
    hour_ = 23;
    EXPECT_TRUE(sky.catch_up(p));
    EXPECT_EQ(sky.phase(), SkyPhase::Night);
    EXPECT_FALSE(sky.view()->has_transition("phase"));
    EXPECT_FALSE(sky.catch_up(p));
}

TEST_F(TerrariumSky, AFrozenSkyKeepsItsPhase) {
    Sky sky({0, 0, 860, 620}, habitat("jelly"), clock());
    const auto p = palette_of(habitat("jelly"), SkyPhase::Day);
    sky.freeze(SkyPhase::Dawn, p);
    EXPECT_EQ(sky.phase(), SkyPhase::Dawn);
    hour_ = 22;
    EXPECT_FALSE(sky.follow_clock(p));
    EXPECT_FALSE(sky.catch_up(p));
    // Lifting the freeze does not itself move the sky to the clock's phase. The catch_up after it
    // still reports a change, from Dawn to Night.
    sky.freeze(std::nullopt, p);
    EXPECT_TRUE(sky.catch_up(p));
    EXPECT_EQ(sky.phase(), SkyPhase::Night);
}

// Sprig's banks are plain rectangles whose tops stand where its window's
// bars do; the sky behind shows above them.
TEST_F(TerrariumSky, PaintsTheSkyAndSprigsSquareBanks) {
    const auto& sprig = habitat("zuvur");
    Sky sky({0, 0, 400, 300}, sprig, clock());
    const auto p = palette_of(sprig, SkyPhase::Day);
    sky.restyle(p);
    EXPECT_EQ(sky.far_bank()->model().path.boundingRect(), QRectF(0, 0, 400, 300 - 44));
    EXPECT_EQ(sky.near_bank()->model().path.boundingRect(), QRectF(0, 0, 400, 300 - 78));

    const QImage image = layer::render_image(*sky.view(), {400, 300});
    const auto colours = design::palette::sky_of(p.half(), SkyPhase::Day);
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // Counted from the top of the image, the far bank starts at 44 and the near one at 78. So 20
    // is open sky, 60 lies on the far bank and 200 on the near one, which reaches the left edge
    // because it is square.
    EXPECT_EQ(at(200, 20), colours[0].qcolor());
    EXPECT_EQ(at(200, 60), colours[1].qcolor());
    EXPECT_EQ(at(5, 200), colours[2].qcolor());
}

// Jelly's banks are single mounds: the corners fall away at both edges.
TEST_F(TerrariumSky, JellysBanksAreMounds) {
    Sky sky({0, 0, 800, 600}, habitat("jelly"), clock());
    sky.restyle(palette_of(habitat("jelly"), SkyPhase::Day));
    const QImage image = layer::render_image(*sky.view(), {800, 600});
    const auto colours =
        design::palette::sky_of(palette_of(habitat("jelly"), SkyPhase::Day).half(), SkyPhase::Day);
    // Just under the far bank's top: on the bank at its crest (0.6 of the
    // width), sky at the very left edge.
    EXPECT_EQ(QColor(image.pixel(480, 47)), colours[1].qcolor());
    EXPECT_EQ(QColor(image.pixel(0, 47)), colours[0].qcolor());
}

TEST(TerrariumPaths, BanksFallBackInOrder) {
    const std::vector<habitat::Point> one{{0.5, 3}};
    const std::vector<habitat::Point> two{{0, 3}, {1, 5}};
    const BankRadii radii{0.5, 10, 0.5, 10};
    // The bank is as high as the height less the cut, 60 - 10 = 50.
    const QPainterPath rounded = bank(one, {}, one, 100, 60, 10, radii, 0);
    // A one-point swell and one-point profile give the rounded mound.
    EXPECT_EQ(rounded.boundingRect(), QRectF(0, 0, 100, 50));
    EXPECT_TRUE(rounded.contains(QPointF(50, 49)));
    EXPECT_FALSE(rounded.contains(QPointF(1, 49)));
    // An empty foliage list is no foliage; a two-point profile is a polygon.
    const QPainterPath polygon = bank(two, {}, {}, 100, 60, 10, radii, 0);
    // A profile point gives a drop from the top: the edge runs from 50 - 3 = 47 at the left to 50
    // - 5 = 45 at the right. A height of 46 is therefore inside at x = 1 and outside at x = 99.
    EXPECT_TRUE(polygon.contains(QPointF(1, 46)));
    EXPECT_FALSE(polygon.contains(QPointF(99, 46)));
    // The foliage wins over everything.
    EXPECT_EQ(bank(two, two, two, 100, 60, 10, radii, 0), foliage(two, 100, 50));
    // A cut past the height leaves a bank of no height.
    EXPECT_EQ(bank({}, {}, {}, 100, 60, 80, radii, 0).boundingRect().height(), 0);
    // Here the drops matter too: taken from a height of 0 they would put the corners at -3 and -5,
    // and the bounds would no longer be flat.
    EXPECT_EQ(bank(two, {}, {}, 100, 60, 80, radii, 0).boundingRect().height(), 0);
}

TEST(TerrariumPaths, SwellAndFoliageBumps) {
    const std::vector<habitat::Point> one{{0.5, 4}};
    // One point: flat across the width and the overhang on both sides.
    const QRectF flat = swell(one, 100, 30, 5).boundingRect();
    // The width is 100 plus 5 on either side. The point's own 4 does not lower the top, which
    // stays at the full 30.
    EXPECT_EQ(flat, QRectF(-5, 0, 110, 30));
    // Each bump rises its height above the base line at its middle.
    const std::vector<habitat::Point> bumps{{0.5, 6}, {1, 3}};
    const QPainterPath f = foliage(bumps, 100, 40);
    // The tallest bump, 6, touches the full height of 40, which puts the base line at 34. A
    // point's x is where its bump ends, so the first spans 0 to 50 with its middle at 25, and the
    // second 50 to 100 with its middle at 75.
    const double base = 40 - 6;
    EXPECT_TRUE(f.contains(QPointF(25, base + 5.8)));
    EXPECT_FALSE(f.contains(QPointF(25, base + 6.3)));
    EXPECT_TRUE(f.contains(QPointF(75, base + 2.8)));
    EXPECT_FALSE(f.contains(QPointF(75, base + 3.3)));
}

TEST(TerrariumPaths, EmptyListsDrawNothing) {
    EXPECT_TRUE(swell({}, 100, 30, 5).isEmpty());
    EXPECT_TRUE(foliage({}, 100, 30).isEmpty());
    habitat::Facet facet;
    EXPECT_TRUE(facet_path(facet, 40).isEmpty());
    // An empty facet must stay empty under this kind as well as under the one it starts with.
    facet.kind = 2;
    EXPECT_TRUE(facet_path(facet, 40).isEmpty());
}

class TerrariumGround : public Terrarium {};

TEST_F(TerrariumGround, APlainGroundHidesItsTopAndDrawsAMound) {
    Ground ground({0, 0, 860, 30}, habitat("jelly"));
    EXPECT_TRUE(ground.top()->model().hidden);
    EXPECT_TRUE(ground.lines()->model().path.isEmpty());
    const QRectF mound = ground.bank_layer()->model().path.boundingRect();
    EXPECT_EQ(mound, QRectF(0, 0, 860, 30));
    // The token depends on the ground's form alone, so it is given even though this top is hidden.
    EXPECT_EQ(Ground::top_token(habitat("jelly").forms.ground), design::palette::Token::LeafDeep);
}

TEST_F(TerrariumGround, SprigsSillHasARailAndTwoPlanks) {
    const auto& sprig = habitat("zuvur");
    Ground ground({0, 0, 860, 25}, sprig);
    EXPECT_FALSE(ground.top()->model().hidden);
    EXPECT_EQ(Ground::top_token(sprig.forms.ground), design::palette::Token::Glint);
    const QPainterPath lines = ground.lines()->model().path;
    // The rail 9 points below the top (cut 5 and rail 4), the planks at
    // round(0.31 w) and round(0.74 w).
    ASSERT_EQ(lines.elementCount(), 6);
    EXPECT_EQ(QPointF(lines.elementAt(0)), QPointF(0, 16));
    EXPECT_EQ(QPointF(lines.elementAt(1)), QPointF(860, 16));
    // Elements come in pairs, a start and an end. With a width of 860 the planks stand at 266.6,
    // rounded to 267, and 636.4, rounded to 636, and run from the rail down to the bottom.
    EXPECT_EQ(QPointF(lines.elementAt(2)), QPointF(267, 16));
    EXPECT_EQ(QPointF(lines.elementAt(3)), QPointF(267, 0));
    EXPECT_EQ(QPointF(lines.elementAt(4)), QPointF(636, 16));
    EXPECT_DOUBLE_EQ(ground.lines()->model().line_width, 2);
}

TEST_F(TerrariumGround, AShoreLapsUnlessMotionIsReducedOrItCannot) {
    // A copy, because its shore is altered further down and the fixture's habitat must keep its
    // own numbers.
    design::habitat::Habitat shore = habitat("zerov");
    Ground ground({0, 0, 860, 30}, shore);
    EXPECT_TRUE(ground.top()->animation_keys().empty()) << "still until animated";
    ground.layout({0, 0, 900, 30});
    EXPECT_TRUE(ground.top()->animation_keys().empty()) << "still when laid out again";
    ground.animate();
    ASSERT_TRUE(ground.top()->animation("lap"));
    EXPECT_EQ(ground.top()->animation("lap")->key_path, "transform.translation.x");

    design::motion::forced() = true;
    // Called while the lap is running: under reduced motion animate has to take the old animation
    // away, not merely refrain from adding one.
    ground.animate();
    EXPECT_TRUE(ground.top()->animation_keys().empty());
    design::motion::forced() = false;
    ground.animate();
    EXPECT_TRUE(ground.top()->animation("lap"));
    ground.stop();
    EXPECT_TRUE(ground.top()->animation_keys().empty());

    // Either value at zero is enough to keep the shore still: no distance to move, or no time to
    // move in.
    for (const auto& [amplitude, period] : {std::pair{0.0, 9.0}, std::pair{5.0, 0.0}}) {
        shore.forms.ground.shore->numbers[1] = amplitude;
        shore.forms.ground.shore->numbers[2] = period;
        Ground still({0, 0, 860, 30}, shore);
        still.animate();
        EXPECT_TRUE(still.top()->animation_keys().empty()) << amplitude << " " << period;
    }
}

TEST_F(TerrariumGround, AnEmptyShoreDrawsNothing) {
    design::habitat::Habitat shore = habitat("zerov");
    // The shore itself stays present and only its points go, so the ground still takes the form of
    // a shore and has to cope with empty lists, in building its paths and in being rendered.
    for (auto& list : shore.forms.ground.shore->profiles) {
        list.clear();
    }
    Ground ground({0, 0, 860, 30}, shore);
    EXPECT_TRUE(ground.cover()->model().path.isEmpty());
    const QImage image = layer::render_image(*ground.view(), {860, 30});
    EXPECT_EQ(image.size(), QSize(860, 30));
}

}  // namespace
}  // namespace quenlo::ui::terrarium::scenery
