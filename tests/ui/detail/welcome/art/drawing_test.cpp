// The welcome's figures and eggs drawn for real: each kind paints inside its
// box, slots of one kind never show on another, and the egg scene's
// hatching is handed to the layers once.

#include <gtest/gtest.h>

#include <QImage>

#include "ui/design/motion.hpp"
#include "ui/detail/welcome/art/egg.hpp"
#include "ui/detail/welcome/art/hatching.hpp"
#include "ui/detail/welcome/art/jelly.hpp"
#include "ui/detail/welcome/art/theme.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::welcome::art {
namespace {

constexpr int SIDE = 300;
constexpr double SCALE = 2;
// Pixels from the left and from the bottom. At scale 2 this leaves 75 units to either side and 140
// above the origin, enough for the boxes tested below, so a part that strays out of its box can
// still be seen and measured.
constexpr QPointF BASE{150, 20};

const Rgb PAGE = Rgb::from_hex(0xfaf6ee);

// A figure's or egg's layers drawn at scale 2 with their origin at BASE
// (y up) into a transparent image.
QImage draw(const std::shared_ptr<layer::Layer>& art) {
    auto stage = layer::Layer::make();
    stage->set_frame({0, 0, SIDE, SIDE});
    art->set_position(BASE);
    stage->add(art);
    QImage image = layer::render_image(*stage, {SIDE, SIDE}, 1);
    art->remove_from_parent();
    return image;
}

struct Ink {
    int pixels = 0;
    QRectF reach;  // in figure units, y up
};

// Counts the pixels that are drawn and finds the rectangle they cover. Pixels with an alpha under
// 16 are skipped, so the faintest fringe of smoothed edges does not widen it.
Ink ink(const QImage& image) {
    Ink out;
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            if (qAlpha(image.pixel(col, row)) < 16) {
                continue;
            }
            ++out.pixels;
            // Takes the pixel's centre back to figure units and turns y upwards. Column 150 in row
            // 279 gives (150.5 - 150) / 2 = 0.25 and (300 - 279 - 0.5 - 20) / 2 = 0.25.
            const QPointF unit((col + 0.5 - BASE.x()) / SCALE,
                               (SIDE - row - 0.5 - BASE.y()) / SCALE);
            // A point is widened to a speck of 0.01 because QRectF treats a rectangle without
            // width and height as null, and united would ignore it.
            out.reach = out.reach.isNull() ? QRectF(unit, QSizeF(0.01, 0.01))
                                           : out.reach.united(QRectF(unit, QSizeF(0.01, 0.01)));
        }
    }
    return out;
}

// The keys are indexed by the figure's value, so their order has to follow the order of the Figure
// enumerators.
Theme theme_of(Figure f) {
    constexpr std::string_view KEYS[] = {"jelly", "verazuv", "zerov", "zuvur", "vuvev"};
    return theme_for(KEYS[static_cast<int>(f)], 0);
}

TEST(WelcomeFigure, EachKindPaintsInsideItsBox) {
    struct Case {
        Figure figure;
        QRectF box;  // figure units: left, bottom, width, height
    };
    const Case cases[] = {
        {Figure::Jelly, {-50, -4, 100, 118}}, {Figure::Stone, {-54, -4, 108, 104}},
        {Figure::Melon, {-56, -4, 112, 96}},  {Figure::Sprig, {-54, -4, 108, 121}},
        {Figure::Cub, {-52, -4, 116, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.figure));
        Jelly jelly;
        jelly.shape(c.figure, SCALE);
        jelly.paint(c.figure, theme_of(c.figure), PAGE);
        const Ink got = ink(draw(jelly.root()));
        // A body of some 80 x 70 units is at least a few thousand pixels.
        EXPECT_GT(got.pixels, 8000);
        EXPECT_TRUE(c.box.contains(got.reach)) << got.reach.x() << " " << got.reach.y() << " "
                                               << got.reach.width() << " " << got.reach.height();
        // Wide and tall: the figure is drawn, not a speck.
        EXPECT_GT(got.reach.width(), 70);
        EXPECT_GT(got.reach.height(), 70);
    }
}

// Compares every pair of images once. Shape and theme both change with the figure, so a difference
// in either is enough here.
TEST(WelcomeFigure, KindsDrawDifferently) {
    std::vector<QImage> images;
    for (Figure f : FIGURES) {
        Jelly jelly;
        jelly.shape(f, SCALE);
        jelly.paint(f, theme_of(f), PAGE);
        images.push_back(draw(jelly.root()));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j]) << i << " " << j;
        }
    }
}

// One Jelly holds the parts of all kinds, so shaping it must hide what the new kind lacks as well
// as show what it has. Going from Cub to Jelly swaps the two sets.
TEST(WelcomeFigure, SwitchingKindsLeavesNoPartOfTheOtherShowing) {
    Jelly jelly;
    jelly.shape(Figure::Cub, 1);
    for (const Shape& s : {jelly.sweep, jelly.sweep_marks, jelly.crown, jelly.crown_detail,
                           jelly.trim, jelly.trim_detail}) {
        EXPECT_FALSE(s->model().hidden);
    }
    EXPECT_TRUE(jelly.patch_core->model().hidden);
    jelly.shape(Figure::Jelly, 1);
    for (const Shape& s : {jelly.sweep, jelly.sweep_marks, jelly.crown, jelly.crown_detail,
                           jelly.trim, jelly.trim_detail}) {
        EXPECT_TRUE(s->model().hidden);
    }
    EXPECT_FALSE(jelly.patch_core->model().hidden);
}

// The scale is worked into the values themselves: a line of 3.6 units becomes 7.2, the end at (7,
// 100) becomes (14, 200), and a tip 11 wide becomes 22.
TEST(WelcomeFigure, TheJellysCurlAtScaleTwo) {
    Jelly jelly;
    jelly.shape(Figure::Jelly, 2);
    EXPECT_DOUBLE_EQ(jelly.sprout->model().line_width, 7.2);
    const QPainterPath& curl = jelly.sprout->model().path;
    EXPECT_EQ(curl.currentPosition(), QPointF(14, 200));
    EXPECT_DOUBLE_EQ(jelly.sprout_tip->model().path.boundingRect().width(), 22);
}

TEST(WelcomeFigure, TheBodyHasAnEdgeOnlyWhenItWouldVanishIntoThePage) {
    Jelly jelly;
    Theme theme = theme_of(Figure::Cub);
    jelly.shape(Figure::Cub, 1);
    jelly.paint(Figure::Cub, theme, PAGE);
    const bool close = too_close(theme.p[0], PAGE);
    // Compares both answers, so the test holds whichever way the theme's first colour falls
    // against this page.
    EXPECT_EQ(jelly.body->model().stroke_color.alpha() > 0, close);
    // On a page of the body's own colour it always gets one.
    jelly.paint(Figure::Cub, theme, theme.p[0]);
    EXPECT_GT(jelly.body->model().stroke_color.alpha(), 0);
}

TEST(WelcomeEgg, TheStoneShowsItsGeodesAndAThinnerCrack) {
    Egg egg;
    egg.shape(Figure::Stone, 1);
    EXPECT_FALSE(egg.lid.geode_rim->model().hidden);
    EXPECT_FALSE(egg.cup.geode_crystals->model().hidden);
    EXPECT_DOUBLE_EQ(egg.crack_line->model().line_width, 1.8);
    // The same egg is shaped again, so this also shows that the geodes are hidden and the crack's
    // width is set anew when the kind changes.
    egg.shape(Figure::Jelly, 1);
    EXPECT_TRUE(egg.lid.geode_rim->model().hidden);
    EXPECT_TRUE(egg.cup.geode_crystals->model().hidden);
    EXPECT_DOUBLE_EQ(egg.crack_line->model().line_width, 2.2);
}

TEST(WelcomeEgg, EveryKindsEggStandsOnItsBase) {
    for (Figure f : FIGURES) {
        SCOPED_TRACE(static_cast<int>(f));
        Egg egg;
        egg.shape(f, SCALE);
        egg.paint(f, theme_of(f));
        const hatch::EggShape s = hatch::egg_shape(f);
        const Ink got = ink(draw(egg.group));
        EXPECT_GT(got.pixels, 5000);
        // The rim sits 3 below the shell: the egg reaches from -3 to its height.
        EXPECT_NEAR(got.reach.bottom(), 2 * s.half_height, 2.5);
        EXPECT_NEAR(got.reach.top(), -3, 2);
    }
}

TEST(WelcomeEgg, TheCubsCrackBeginsWithItsScratches) {
    Egg egg;
    egg.shape(Figure::Cub, 1);
    const QPainterPath& path = egg.crack_line->model().path;
    // The cub's half height of 43 plus the crack's height of 6 gives 49, so the first scratch runs
    // from (4, 75) to (-5, 59).
    const double c = 43 + 6;
    EXPECT_EQ(path.elementAt(0).x, 4);
    EXPECT_EQ(path.elementAt(0).y, c + 26);
    EXPECT_EQ(path.elementAt(1).x, -5);
    EXPECT_EQ(path.elementAt(1).y, c + 10);
}

// Forces motion on for a small hatching of the jelly. The earlier setting is kept as an optional,
// so that having no forced value at all is restored too.
class WelcomeHatching : public ::testing::Test {
  protected:
    void SetUp() override {
        was_ = design::motion::forced();
        design::motion::forced() = false;
        hatching_.shape(Figure::Jelly, 1);
    }
    void TearDown() override { design::motion::forced() = was_; }

    std::optional<bool> was_;
    Hatching hatching_;
};

TEST_F(WelcomeHatching, PlaysOnceThenAgainOnReplay) {
    EXPECT_FALSE(hatching_.hatched());
    hatching_.hatch();
    EXPECT_TRUE(hatching_.hatched());
    EXPECT_EQ(hatching_.egg.group->animation_keys().size(), 2u);
    EXPECT_EQ(hatching_.jelly.eye_left.group->animation_keys().size(), 1u);
    // The model already holds the end.
    EXPECT_EQ(hatching_.egg.whole.group->model().opacity, 0);
    EXPECT_EQ(hatching_.jelly.root()->model().opacity, 1);

    // Cleared so that the next lines can tell whether animations were added: a second hatch adds
    // none, while replay adds both again.
    hatching_.egg.group->remove_all_animations();
    hatching_.hatch();
    EXPECT_TRUE(hatching_.egg.group->animation_keys().empty());

    hatching_.replay();
    EXPECT_EQ(hatching_.egg.group->animation_keys().size(), 2u);
}

// After the cut no animation may be left, or the layers would go on showing the moving values over
// the finished ones.
TEST_F(WelcomeHatching, FinishingCutsItShort) {
    hatching_.hatch();
    hatching_.finish_hatch();
    EXPECT_TRUE(hatching_.egg.group->animation_keys().empty());
    EXPECT_TRUE(hatching_.shards[3]->animation_keys().empty());
    EXPECT_EQ(hatching_.shards[3]->model().opacity, 0);
    EXPECT_EQ(hatching_.jelly.root()->model().opacity, 1);
}

TEST_F(WelcomeHatching, ReducedMotionShowsTheHatchedStateAtOnce) {
    // Overrides the setting from SetUp before hatching; TearDown still restores the value from
    // before the test.
    design::motion::forced() = true;
    hatching_.hatch();
    EXPECT_TRUE(hatching_.hatched());
    EXPECT_TRUE(hatching_.egg.group->animation_keys().empty());
    EXPECT_TRUE(hatching_.jelly.root()->animation_keys().empty());
    EXPECT_EQ(hatching_.jelly.root()->model().opacity, 1);
}

// The egg still gets its two animations, so it is the eyes alone that are left out and not the
// whole hatching.
TEST_F(WelcomeHatching, TheMelonsEyesAreNotAnimated) {
    hatching_.shape(Figure::Melon, 1);
    hatching_.hatch();
    EXPECT_TRUE(hatching_.jelly.eye_left.group->animation_keys().empty());
    EXPECT_EQ(hatching_.egg.group->animation_keys().size(), 2u);
}

}  // namespace
}  // namespace quenlo::ui::welcome::art
