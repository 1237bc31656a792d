// The hatching's timeline, the eggs' outlines, cracks and halves, checked
// against the numbers they were designed with.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ui/detail/welcome/art/adjust.hpp"
#include "ui/detail/welcome/art/egg_geometry.hpp"
#include "ui/detail/welcome/art/pose.hpp"

namespace quenlo::ui::welcome::hatch {
namespace {

using art::Figure;

constexpr double EPS = 1e-9;

// Checks the fields one by one with expectations that do not stop the test, so a failure shows all
// the values that are off, under the name of the piece.
void expect_piece(const PieceState& got, const PieceState& want, double tolerance,
                  const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.angle, want.angle, tolerance);
    EXPECT_NEAR(got.scale_x, want.scale_x, tolerance);
    EXPECT_NEAR(got.scale_y, want.scale_y, tolerance);
    EXPECT_NEAR(got.opacity, want.opacity, tolerance);
}

// A piece is written as x, y, angle, the two scales and opacity. At time 0 the egg is 14 below its
// place, at 0.92 of its size and not yet visible.
TEST(HatchPose, StartsWithTheEggBelowItsPlaceUnseenAndWhole) {
    const Pose p = pose(0);
    expect_piece(p.egg, {0, -14, 0, 0.92, 0.92, 0}, EPS, "egg");
    EXPECT_EQ(p.crack, 0);
    EXPECT_EQ(p.shell, 1);
    EXPECT_EQ(p.figure.opacity, 0);
    EXPECT_EQ(p.lid.opacity, 0);
    EXPECT_EQ(p.cup.opacity, 0);
    for (const Shard& s : p.shards) {
        EXPECT_EQ(s, (Shard{0, 0, 0}));
    }
}

TEST(HatchPose, EndsWithTheFigureOutAndTheShellGone) {
    const Pose p = pose(DURATION);
    EXPECT_EQ(p.shell, 0);
    EXPECT_EQ(p.crack, 1);
    EXPECT_EQ(p.lid.opacity, 0);
    EXPECT_EQ(p.cup.opacity, 0);
    EXPECT_EQ(p.blink, 0);
    EXPECT_EQ(p.figure.opacity, 1);
    EXPECT_NEAR(p.figure.y, 0, 1e-9);
    // The scales are held to within a hundredth of 1, much more loosely than the height, which
    // must be back at 0.
    EXPECT_NEAR(p.figure.scale_x, 1, 0.01);
    EXPECT_NEAR(p.figure.scale_y, 1, 0.01);
    for (const Shard& s : p.shards) {
        EXPECT_EQ(s.opacity, 0);
    }
}

// The split is a step at 1.7, and that moment already belongs to the open egg: the shell goes from
// 1 to 0 while the halves and shards go from unseen to full. They start without an offset, so the
// swap does not make anything jump.
TEST(HatchPose, AtTheSplitTheHalvesShowAndTheFigureIsSmallAndLow) {
    const Pose p = pose(1.7);
    EXPECT_EQ(p.shell, 0);
    expect_piece(p.figure, {0, -12, 0, 0.3, 0.3, 0}, EPS, "figure");
    expect_piece(p.lid, {0, 0, 0, 1, 1, 1}, EPS, "lid");
    expect_piece(p.cup, {0, 0, 0, 1, 1, 1}, EPS, "cup");
    for (const Shard& s : p.shards) {
        EXPECT_EQ(s, (Shard{0, 0, 1}));
    }
    // Just before it the shell is whole.
    EXPECT_EQ(pose(1.69).shell, 1);
    EXPECT_EQ(pose(1.69).lid.opacity, 0);
}

// The rows sample separate stretches of the timeline. The crack is drawn from 0 to 1, and a blink
// of 1 means the eyes are shut.
TEST(HatchPose, MomentsAlongTheWay) {
    struct Case {
        double t;
        double egg_y, egg_scale_x, egg_scale_y, egg_angle, crack, blink;
    };
    const Case cases[] = {
        // Springing up past its place.
        {0.3, 0.8772819089834472, 1.0050130394799055, 1.0050130394799055, 0, 0, 0},
        // The squash at the crack's middle, and the crack half drawn.
        {1.35, 0, 1.05, 0.95, 0, 0.5, 0},
        // Blinks shut, then half open.
        {2.48, 0, 1, 1, 0, 1, 1},
        {2.55, 0, 1, 1, 0, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Pose p = pose(c.t);
        EXPECT_NEAR(p.egg.y, c.egg_y, 1e-3);
        EXPECT_NEAR(p.egg.scale_x, c.egg_scale_x, 1e-3);
        EXPECT_NEAR(p.egg.scale_y, c.egg_scale_y, 1e-3);
        EXPECT_NEAR(p.crack, c.crack, 1e-9);
        EXPECT_NEAR(p.blink, c.blink, 1e-9);
    }
    // The second wobble at t = 1.
    EXPECT_NEAR(pose(1.0).egg.angle, 0.09782295596178715, 1e-9);
}

// Compares three shards with exact numbers, then the direction of all eight by index. The three
// share one opacity, 4/7, although they have flown different distances.
TEST(HatchPose, ShardsFlyApartAndFade) {
    // Half a second after the split.
    const Pose p = pose(2.2);
    const struct {
        std::size_t i;
        double x, y;
    } cases[] = {{0, 29.206375673148788, 4.079574550216378},
                 {3, -53.67577481602561, 4.734576774361443},
                 {6, 92.91681379210111, -25.40876719873441}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_NEAR(p.shards[c.i].x, c.x, 1e-9);
        EXPECT_NEAR(p.shards[c.i].y, c.y, 1e-9);
        EXPECT_NEAR(p.shards[c.i].opacity, 0.5714285714285714, 1e-9);
    }
    // Even shards go right, odd ones left.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(p.shards[i].x > 0, i % 2 == 0) << i;
    }
}

// At 0.3 seconds after the split the two halves differ: the lid is up and turned with 6/7 of its
// opacity left, while the cup has sunk by 10, widened a little and is already gone.
TEST(HatchPose, HalvesFlyAndSink) {
    const Pose p = pose(2.0);
    expect_piece(p.lid, {13.8, 42, -0.57, 1, 1, 0.857142857142857}, 1e-9, "lid");
    expect_piece(p.cup, {0, -10, 0, 1.04, 1, 0}, 1e-9, "cup");
    EXPECT_NEAR(p.figure.y, 23.454944474040897, 1e-9);
}

TEST(HatchPose, TimesOutsideTheHatchingAreClamped) {
    EXPECT_EQ(pose(-1), pose(0));
    EXPECT_EQ(pose(5), pose(DURATION));
    // A NaN fails every ordered comparison, so a plain clamp would let it through and spoil each
    // value of the pose. It has to count as the beginning.
    EXPECT_EQ(pose(std::numeric_limits<double>::quiet_NaN()), pose(0));
}

TEST(HatchAdjust, TheMelonAndSprigHalvesVanishAtOnce) {
    for (Figure f : {Figure::Melon, Figure::Sprig}) {
        SCOPED_TRACE(static_cast<int>(f));
        const Adjusted later = adjusted(f, pose(1.7 + 0.08));
        EXPECT_NEAR(later.lid.opacity, 0, 1e-9);
        EXPECT_NEAR(later.cup.opacity, 0, 1e-9);
        const Adjusted split = adjusted(f, pose(1.7));
        EXPECT_EQ(split.lid.opacity, 1);
        EXPECT_EQ(split.cup.opacity, 1);
        EXPECT_NEAR(adjusted(f, pose(1.75)).lid.x, 4 * pose(1.75).lid.x, 1e-9);
    }
    // The others keep their halves a while.
    EXPECT_GT(adjusted(Figure::Jelly, pose(1.78)).lid.opacity, 0.9);
}

// The expected values are built from the shared pose, so the test fixes how each figure alters it
// and not the pose's own numbers.
TEST(HatchAdjust, EachFigurePopsOutItsOwnWay) {
    const Pose p = pose(2.0);
    // Figures scale the distance from full size, not the size. With a pose scale of 1.1 the stone
    // takes a fifth of the excess and reaches 1.02.
    const double dx = p.figure.scale_x - 1;
    const double dy = p.figure.scale_y - 1;
    const double y = p.figure.y;
    struct Case {
        Figure figure;
        PieceState want;
    };
    const Case cases[] = {
        {Figure::Jelly, {0, y, 0, 1 + dx, 1 + dy, p.figure.opacity}},
        {Figure::Stone, {0, y, 0, 1 + 0.2 * dx, 1 + 0.2 * dy, p.figure.opacity}},
        {Figure::Melon, {0, 0.65 * y, 0.004 * y, 1 + 0.5 * dx, 1 + 0.5 * dy, p.figure.opacity}},
        {Figure::Sprig,
         {0, 0.7 * y, 0, dx < 0 ? 1 + 0.6 * dx : 1 + 0.25 * dx,
          dy > 0 ? 1 + 1.3 * dy : 1 + 0.3 * dy, p.figure.opacity}},
        {Figure::Cub, {0, 1.5 * y, -0.004 * y, 1 + 0.5 * dx, 1 + 0.5 * dy, p.figure.opacity}},
    };
    for (const Case& c : cases) {
        expect_piece(adjusted(c.figure, p).figure, c.want, 1e-12, "figure");
    }
}

// A blink takes away up to 0.92 of the eye's height: shut leaves 0.08, and half open leaves 1 -
// 0.92 * 0.5 = 0.54.
TEST(HatchAdjust, TheMelonNeverBlinks) {
    EXPECT_EQ(adjusted(Figure::Melon, pose(2.48)).eye_scale_y, 1);
    EXPECT_NEAR(adjusted(Figure::Jelly, pose(2.48)).eye_scale_y, 0.08, 1e-9);
    EXPECT_NEAR(adjusted(Figure::Cub, pose(2.55)).eye_scale_y, 0.54, 1e-9);
}

TEST(HatchAdjust, APieceScalesThenTurnsThenMoves) {
    // The last argument scales the offset and not the piece, so (2, 3) moves by (20, 30). The
    // point (1, 0) goes to (2, 0), then (0, 2), then (20, 32); turning before scaling would end at
    // (20, 31).
    const layer::Transform3D t = transform_value({2, 3, std::numbers::pi / 2, 2, 1, 1}, 10);
    // The unit x axis is scaled by 2 then turned a quarter: it points up.
    const QPointF x = t.map({1, 0});
    EXPECT_NEAR(x.x(), 20, 1e-9);
    EXPECT_NEAR(x.y(), 32, 1e-9);
    const QPointF y = t.map({0, 1});
    EXPECT_NEAR(y.x(), 19, 1e-9);
    EXPECT_NEAR(y.y(), 30, 1e-9);
}

// The centre of the crack is the base of 22, the egg's half height and the crack's height added
// up: 22 + 44 + 6 = 72 for the jelly.
TEST(EggGeometry, EachFigureHasItsEgg) {
    struct Case {
        Figure figure;
        Outline outline;
        double g, e;
        CrackStyle crack;
        int teeth;
        double depth;
        double burst_y;
    };
    const Case cases[] = {
        {Figure::Jelly, Outline::Egg, 34, 44, CrackStyle::Zigzag, 4, 8, 72},
        {Figure::Stone, Outline::Lumpy, 40, 37, CrackStyle::Zigzag, 6, 5, 65},
        {Figure::Melon, Outline::Egg, 38, 43, CrackStyle::Wave, 1, 0, 71},
        {Figure::Sprig, Outline::Seed, 30, 46, CrackStyle::Arch, 1, 0, 74},
        {Figure::Cub, Outline::Egg, 37, 43, CrackStyle::Zigzag, 5, 7, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.figure));
        const EggShape s = egg_shape(c.figure);
        EXPECT_EQ(s.outline, c.outline);
        EXPECT_EQ(s.half_width, c.g);
        EXPECT_EQ(s.half_height, c.e);
        EXPECT_EQ(s.crack, c.crack);
        // Teeth and depth are compared for zigzags alone; in the rows of the wave and the arch
        // those two numbers are not checked.
        if (c.crack == CrackStyle::Zigzag) {
            EXPECT_EQ(s.teeth, c.teeth);
            EXPECT_EQ(s.depth, c.depth);
        }
        EXPECT_EQ(22 + s.half_height + CRACK_Y, c.burst_y);
        const Points o = outline(s);
        ASSERT_EQ(o.size(), 72u);
        // The top is narrower than the bottom, the extremes at the poles.
        EXPECT_NEAR(o[18].y,
                    c.figure == Figure::Stone
                        ? 37 * (1 + 0.035 * -1 + 0.02 * std::sin(2.5 * std::numbers::pi + 1))
                        : c.e,
                    1e-9);
    }
}

TEST(EggGeometry, OutlinePoints) {
    // k = 6: theta = 30 degrees.
    const Points egg = outline(egg_shape(Figure::Jelly));
    // At 30 degrees the sine is 0.5, so the width is narrowed by 0.065 and x is about 27.5, with y
    // at half of 44.
    EXPECT_NEAR(egg[6].x, 34 * std::cos(std::numbers::pi / 6) * (1 - 0.13 * 0.5), 1e-9);
    EXPECT_NEAR(egg[6].y, 22, 1e-9);
    // The seed comes to a point: near the top it is much narrower than the egg.
    const Points seed = seed_outline(60, 92);
    EXPECT_NEAR(seed[0].x, 30, 1e-9);
    EXPECT_NEAR(seed[18].x, 0, 1e-9);
    EXPECT_NEAR(seed[18].y, 46, 1e-9);
    const double s = std::sin(std::numbers::pi * 60 / 180);
    // At 60 degrees this gives about 8.2, where the plain egg's formula with the same half width
    // would give about 13.3.
    EXPECT_NEAR(seed[12].x, (1 - 0.13 * s) * 30 * std::pow(0.5, 1 + 0.8 * s), 1e-9);
    // The lumpy egg.
    const Points stone = outline(egg_shape(Figure::Stone));
    const double lump = 1 + 0.02 * std::sin(1.0);
    EXPECT_NEAR(stone[0].x, 40 * lump, 1e-9);
}

// Four teeth give 2 * 4 + 1 = 9 points from left to right. The ends stay at height 6, and those
// between alternate 4 below and 4 above it, half the depth either way.
TEST(EggCrack, AZigzagAcrossTheEggAtItsHeight) {
    const Points o = outline(egg_shape(Figure::Jelly));
    const Points c = crack(o, 4, 6, 8);
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c.front().y, 6);
    EXPECT_EQ(c.back().y, 6);
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        EXPECT_EQ(c[i].y, i % 2 == 0 ? 10 : 2) << i;
    }
    // Its ends lie on the outline: about 33 units either side of the middle.
    EXPECT_NEAR(c.front().x, -33.0, 0.2);
    EXPECT_NEAR(c.back().x, 33.0, 0.2);
    EXPECT_NEAR(c[4].x, (c.front().x + c.back().x) / 2, 1e-9);
    // No teeth counts as one.
    EXPECT_EQ(crack(o, 0, 6, 8).size(), 3u);
}

TEST(EggCrack, SmoothCracksForTheMelonAndTheSprig) {
    const EggShape melon = egg_shape(Figure::Melon);
    const Points m = crack_of(melon, outline(melon));
    ASSERT_EQ(m.size(), 25u);
    // Point 3 of 24 steps is an eighth of the way across. The first sine is the factor that lowers
    // the wave towards the ends and the second is the wave at its crest, so y is about 7.0.
    EXPECT_NEAR(m[3].y, 6 + 2.6 * std::sin(std::numbers::pi / 8) * std::sin(std::numbers::pi / 2),
                1e-9);
    const EggShape sprig = egg_shape(Figure::Sprig);
    const Points s = crack_of(sprig, outline(sprig));
    ASSERT_EQ(s.size(), 17u);
    // The middle of the arch is its highest rise, 3.5 over the crack's height.
    EXPECT_NEAR(s[8].y, 9.5, 1e-9);
    EXPECT_NEAR(s[8].x, 0, 1e-9);
}

TEST(EggCrack, AnOutlineThatDoesNotReachTheHeightHasNoCrack) {
    const Points o = outline(egg_shape(Figure::Jelly));
    EXPECT_TRUE(crack(o, 4, 100, 8).empty());
    EXPECT_TRUE(crack({}, 4, 6, 8).empty());
    // A flat outline never crosses.
    EXPECT_TRUE(crack({{-5, 6}, {5, 6}}, 4, 6, 8).empty());
    EXPECT_EQ(crack_width({}), 0);
    // Without a crack the halves cut at the centre and hold every point.
    const auto [lid, cup] = halves(o, {});
    EXPECT_EQ(lid.size() + cup.size(), o.size());
    for (const Point& p : lid) {
        EXPECT_GT(p.y, 0);
    }
}

// The two halves share the same crack points, so their edges match along the cut. Of 72 outline
// points the lid takes 33 and the cup 39, and each adds the 9 of the crack.
TEST(EggHalves, TheCrackClosesBothHalves) {
    const Points o = outline(egg_shape(Figure::Jelly));
    const Points c = crack(o, 4, 6, 8);
    const auto [lid, cup] = halves(o, c);
    EXPECT_EQ(lid.size() + cup.size(), o.size() + 2 * c.size());
    // The lid runs over the top from right to left, then along the crack.
    EXPECT_EQ(lid.front(), o[2]);
    EXPECT_EQ(lid[lid.size() - c.size() - 1], o[34]);
    EXPECT_EQ(lid[lid.size() - c.size()], c.front());
    EXPECT_EQ(lid.back(), c.back());
    // The cup follows the crack, then round the bottom from right to left.
    EXPECT_EQ(cup.front(), c.front());
    EXPECT_EQ(cup[c.size()], o[1]);
    EXPECT_EQ(cup.back(), o[35]);
    // Stops before the crack's own points, since some of those lie under 6.
    for (std::size_t i = 0; i + c.size() < lid.size(); ++i) {
        EXPECT_GT(lid[i].y, 6);
    }
}

}  // namespace
}  // namespace quenlo::ui::welcome::hatch
