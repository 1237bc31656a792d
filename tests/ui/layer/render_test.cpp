/*
 * Each test hangs a few layers on a 100 x 100 root, paints the tree to an image and checks sampled
 * pixels or ink totals against values worked out from the frames. Painted flipped, a layer's
 * coordinates are pixel coordinates; painted y-up, height y lands near row 100 - y. Time comes
 * from a manual clock, so a fade is exactly as far along as the test has advanced it. Layers and
 * the glyph cache keep pictures from one paint to the next, so in the tests about kept pictures
 * the order of paints, clears and changes is part of what is checked.
 */
#include "ui/layer/render.hpp"

#include <gtest/gtest.h>

#include <QPainter>

#include "ui/design/habitat.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/glyph_cache.hpp"
#include "ui/layer/gradient_layer.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::layer {
namespace {

// A 100 x 100 tree, painted at one point per pixel.
class Rendering : public testing::Test {
  protected:
    // The corner anchor and the bounds make the root cover the image exactly, so a child's frame
    // can be read as pixels.
    void SetUp() override {
        set_clock(clock_);
        root_->set_anchor({0, 0});
        root_->set_bounds({0, 0, 100, 100});
    }
    // Takes the test's clock out again, so that nothing after this test runs on a clock that
    // stands still.
    void TearDown() override { set_clock(nullptr); }
    // Renders afresh on every call, so a test can change a layer and paint again; what the layers
    // themselves keep carries over between calls.
    QImage paint(bool flipped = false) { return render_image(*root_, QSize(100, 100), 1, flipped); }
    static int alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }
    static QColor colour(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<Layer> root_ = Layer::make();
};

// The layer belongs to no tree until the caller adds it.
std::shared_ptr<Layer> square(QRectF frame, QColor colour) {
    auto l = Layer::make();
    l->set_frame(frame);
    l->set_background(colour);
    return l;
}

// The square covers heights 0 to 20: rows 80 to 99 when y runs up, rows 0 to 19 when flipped. Each
// paint also checks the opposite end, so a square drawn at both would fail.
TEST_F(Rendering, YUpPutsTheOriginAtTheBottomUnlessFlipped) {
    root_->add(square({0, 0, 20, 20}, Qt::red));
    const QImage up = paint();
    EXPECT_EQ(colour(up, 5, 95), QColor(Qt::red));
    EXPECT_EQ(alpha(up, 5, 5), 0);
    const QImage down = paint(true);
    EXPECT_EQ(colour(down, 5, 5), QColor(Qt::red));
    EXPECT_EQ(alpha(down, 5, 95), 0);
}

TEST_F(Rendering, ZOrderHiddenAndOpacity) {
    auto low = square({10, 10, 40, 40}, Qt::red);
    auto high = square({10, 10, 40, 40}, Qt::blue);
    high->set_z_position(1);
    // The blue square goes in first, so by order of adding alone the red one would cover it; only
    // the z position puts blue on top.
    root_->add(high);
    root_->add(low);
    EXPECT_EQ(colour(paint(true), 20, 20), QColor(Qt::blue));
    high->set_hidden(true);
    EXPECT_EQ(colour(paint(true), 20, 20), QColor(Qt::red));
    // Half of 255 is 127.5, hence 128 with a little room for rounding.
    low->set_opacity(0.5);
    EXPECT_NEAR(alpha(paint(true), 20, 20), 128, 2);
}

TEST_F(Rendering, GroupOpacityDoesNotShowOverlapsThrough) {
    auto group = Layer::make();
    group->set_frame({0, 0, 100, 100});
    group->add(square({0, 0, 60, 60}, Qt::red));
    group->add(square({30, 30, 60, 60}, Qt::red));
    group->set_opacity(0.5);
    root_->add(group);
    const QImage image = paint(true);
    // Pixel (45, 45) lies in both squares, (10, 10) in the first alone. Were the opacity applied
    // to each square, the overlap would reach 1 - 0.5 x 0.5 = 0.75, about 191 against 128; equal
    // alphas mean the group is faded as one picture.
    EXPECT_NEAR(alpha(image, 45, 45), alpha(image, 10, 10), 1);
}

TEST_F(Rendering, EvenOddShapesLeaveTheirHoleOpen) {
    auto ring = ShapeLayer::make();
    ring->set_frame({0, 0, 100, 100});
    QPainterPath path;
    path.addRect(10, 10, 80, 80);
    path.addRect(30, 30, 40, 40);
    ring->set_path(path);
    ring->set_fill(Qt::black);
    // The centre lies inside both rectangles: a count of two is even, so it stays open. Both are
    // wound the same way, so under the non-zero rule further down the same path fills it.
    ring->set_fill_rule(FillRule::even_odd);
    root_->add(ring);
    const QImage image = paint(true);
    EXPECT_EQ(alpha(image, 20, 20), 255);
    EXPECT_EQ(alpha(image, 50, 50), 0);
    ring->set_fill_rule(FillRule::non_zero);
    EXPECT_EQ(alpha(paint(true), 50, 50), 255);
}

TEST_F(Rendering, StrokeEndDrawsPartOfTheLine) {
    auto line = ShapeLayer::make();
    line->set_frame({0, 0, 100, 100});
    QPainterPath path;
    path.moveTo(0, 50);
    path.lineTo(100, 50);
    line->set_path(path);
    line->set_fill(Qt::transparent);
    line->set_stroke(Qt::black);
    line->set_line_width(4);
    // Half of the 100 point line ends at x = 50, so 25 is inked and 75 is bare.
    line->set_stroke_range(0, 0.5);
    root_->add(line);
    const QImage image = paint(true);
    EXPECT_EQ(alpha(image, 25, 50), 255);
    EXPECT_EQ(alpha(image, 75, 50), 0);
}

TEST_F(Rendering, MasksToBoundsAndMaskLayers) {
    auto clip = Layer::make();
    clip->set_frame({0, 0, 50, 50});
    clip->set_masks_to_bounds(true);
    clip->add(square({0, 0, 100, 100}, Qt::green));
    root_->add(clip);
    QImage image = paint(true);
    EXPECT_EQ(alpha(image, 25, 25), 255);
    EXPECT_EQ(alpha(image, 75, 75), 0);

    // The mask's frame is in the masked layer's own coordinates: its left 25 points are x 50 to 75
    // in the root, so the pixel at 60 shows and the one at 90 is cut away.
    auto masked = square({50, 50, 50, 50}, Qt::blue);
    auto mask = ShapeLayer::make();
    mask->set_frame({0, 0, 50, 50});
    QPainterPath left;
    left.addRect(0, 0, 25, 50);
    mask->set_path(left);
    masked->set_mask(mask);
    root_->add(masked);
    image = paint(true);
    EXPECT_EQ(alpha(image, 60, 75), 255);
    EXPECT_EQ(alpha(image, 90, 75), 0);
}

// A repaint of a small part of a masked group (the detail window's case
// in most habitats) draws there what a whole repaint draws, in a picture of
// that part alone; a cached picture inside the group stays whole.
TEST_F(Rendering, APartOfAMaskedGroupRepaintsAsTheWhole) {
    auto group = Layer::make();
    group->set_frame({0, 0, 100, 100});
    auto mask = ShapeLayer::make();
    mask->set_frame({0, 0, 100, 100});
    QPainterPath round;
    round.addEllipse(QRectF(4, 4, 92, 92));
    mask->set_path(round);
    group->set_mask(mask);
    auto backdrop = ShapeLayer::make();
    backdrop->set_frame({0, 0, 100, 100});
    QPainterPath hill;
    hill.moveTo(0, 100);
    hill.cubicTo(30, 10, 70, 90, 100, 20);
    hill.lineTo(100, 100);
    hill.closeSubpath();
    backdrop->set_path(hill);
    backdrop->set_fill(QColor(40, 120, 200));
    backdrop->set_cached(true);
    auto mover = square({60, 60, 10, 10}, QColor(220, 40, 40, 180));
    group->add(backdrop);
    group->add(mover);
    root_->add(group);
    const QImage before = paint(true);

    mover->set_frame({63, 61, 10, 10});
    // The part holds the mover's old and new places whole. The opaque hill covers all of it, and
    // its far corner (76, 76) is about 37 from the mask's centre, well inside the radius of 46.
    // Drawing over the old picture therefore replaces every pixel there, and nothing has to be
    // cleared first. A part reaching the mask's edge or bare ground would need clearing, or the
    // old ink would show through.
    const QRectF part(58, 58, 18, 18);
    QImage partial = before;
    {
        // The inner block ends the painter before the pixels are compared.
        QPainter painter(&partial);
        painter.setClipRect(part);
        RenderOptions options;
        options.flipped = true;
        options.height = 100;
        options.time = now();
        // The painter's clip already keeps the pixels outside unchanged; this gives render the
        // same part to work from.
        options.clip = part;
        render(painter, *root_, options);
    }
    const QImage whole = paint(true);
    // Counted over the whole image with no tolerance, so a stray change outside the part fails as
    // well.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differing += partial.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(backdrop->picture.device.contains(QRectF(0, 0, 100, 100)))
        << "the cached picture is not drawn again for the part";
}

TEST_F(Rendering, ShadowsFallOffsetFromTheirLayer) {
    auto card = square({30, 30, 20, 20}, Qt::white);
    Layer::Shadow shadow;
    shadow.opacity = 1;
    shadow.radius = 2;
    // In y-up space the card spans heights 30 to 50 and its shadow 20 to 40. Height 22 is shadow
    // alone, while at 40 the card must cover it.
    shadow.offset = {0, -10};
    card->set_shadow(shadow);
    root_->add(card);
    const QImage up = paint();
    // y-up: the shadow is cast 10 points down, below the card on screen.
    EXPECT_GT(alpha(up, 40, 100 - 22), 100);
    EXPECT_EQ(colour(up, 40, 100 - 40), QColor(Qt::white));
    QPainterPath outline;
    outline.addRect(0, 0, 20, 20);
    shadow.path = outline;
    card->set_shadow(shadow);
    EXPECT_GT(alpha(paint(), 40, 100 - 22), 100);
}

TEST_F(Rendering, ATiltedLayerTurnsItsKeptShadowInsteadOfBlurringItAgain) {
    auto card = square({25, 35, 50, 30}, Qt::white);
    Layer::Shadow shadow;
    shadow.opacity = 1;
    shadow.radius = 6;
    shadow.offset = {0, -6};
    QPainterPath outline;
    outline.addRoundedRect(0, 0, 50, 30, 6, 6);
    shadow.path = outline;
    card->set_shadow(shadow);
    root_->add(card);
    (void)paint();
    // Compared by identity after each paint: the same pointer means the kept shadow served,
    // another one that a new shadow was made.
    const auto kept = card->shadow_cache;
    ASSERT_NE(kept, nullptr);
    struct Case {
        Transform3D transform;
        bool turned;  // the kept shadow serves
    };
    // A turn, even with a slight even scaling, leaves the blur's shape alone; stretching only x by
    // 1.2 would distort it, so that case must make a new shadow.
    const std::vector<Case> cases{
        {Transform3D::rotation_z(0.06), true},
        {Transform3D::rotation_z(-0.03).then(Transform3D::scale(1.04, 1.04, 1)), true},
        {Transform3D::scale(1.2, 1, 1), false},
    };
    for (const Case& c : cases) {
        // The fresh paint at the end of a case leaves its own shadow in the cache. Without putting
        // the first one back, the next case would start from a shadow made for the previous
        // transform.
        card->shadow_cache = kept;
        card->set_transform(c.transform);
        const QImage turned = paint();
        EXPECT_EQ(card->shadow_cache == kept, c.turned);
        // The same as a shadow blurred afresh for that transform.
        card->shadow_cache = nullptr;
        const QImage fresh = paint();
        int worst = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                worst = std::max(worst, std::abs(alpha(turned, x, y) - alpha(fresh, x, y)));
            }
        }
        // A picture drawn at an angle is resampled and cannot match to the last bit; 24 of 255
        // allows a difference of under a tenth.
        EXPECT_LE(worst, 24);
    }
}

TEST_F(Rendering, TransformsTurnAroundTheAnchor) {
    auto bar = square({40, 0, 20, 100}, Qt::black);
    // The bar's centre is (50, 50), so a quarter turn takes it from x 40 to 60 to y 40 to 60.
    // Turned about a corner instead, it would miss the pixel at (10, 50).
    bar->set_transform(Transform3D::rotation_z(M_PI / 2));
    root_->add(bar);
    const QImage image = paint(true);
    EXPECT_EQ(alpha(image, 10, 50), 255);
    EXPECT_EQ(alpha(image, 50, 10), 0);
}

TEST_F(Rendering, GradientsRunBetweenTheirPoints) {
    auto g = GradientLayer::make();
    g->set_frame({0, 0, 100, 100});
    g->set_colors({Qt::black, Qt::white});
    // Points are fractions of the bounds, here left to right at mid height. Pixel 2 is 2.5% along,
    // about 6, and pixel 97 is 97.5% along, about 249.
    g->set_points({0, 0.5}, {1, 0.5});
    root_->add(g);
    const QImage image = paint(true);
    EXPECT_LT(colour(image, 2, 50).red(), 10);
    EXPECT_GT(colour(image, 97, 50).red(), 245);
    EXPECT_NEAR(colour(image, 50, 50).red(), 128, 6);
}

TEST_F(Rendering, RadialAndConicGradients) {
    auto g = GradientLayer::make();
    g->set_frame({0, 0, 100, 100});
    g->set_colors({Qt::black, Qt::white});
    g->set_kind(GradientKind::radial);
    // White is reached half a width from the centre, not at the corner's distance: pixel 98 is
    // 48.5 of 50 out, about 247, where a radius of 71 would give only about 175.
    g->set_points({0.5, 0.5}, {1, 1});
    root_->add(g);
    QImage image = paint(true);
    EXPECT_LT(colour(image, 50, 50).red(), 12);
    EXPECT_GT(colour(image, 98, 50).red(), 240);
    g->set_kind(GradientKind::conic);
    g->set_points({0.5, 0.5}, {1, 0.5});
    image = paint(true);
    // A full turn: dark on one side of the start direction, light on the other.
    EXPECT_GT(std::abs(colour(image, 90, 45).red() - colour(image, 90, 55).red()), 150);
}

TEST_F(Rendering, DashesLeaveGapsAlongTheStroke) {
    auto line = ShapeLayer::make();
    line->set_frame({0, 0, 100, 100});
    QPainterPath path;
    path.moveTo(0, 50);
    path.lineTo(100, 50);
    line->set_path(path);
    line->set_stroke(Qt::black);
    line->set_line_width(2);
    // Dash lengths are in points, whereas QPen counts them in pen widths. Passed on undivided with
    // this 2 point pen, the first dash would be 20 long and ink x = 15, which must be bare.
    line->set_dashes({10, 10});
    root_->add(line);
    const QImage image = paint(true);
    EXPECT_EQ(alpha(image, 5, 50), 255);
    EXPECT_EQ(alpha(image, 15, 50), 0);
    EXPECT_EQ(alpha(image, 25, 50), 255);
}

TEST_F(Rendering, ImagesStayUprightInEitherOrientation) {
    QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    // Only the top row is red; stretched tenfold it fills the image's first ten rows, so a picture
    // drawn upside down shows blue at row 3.
    for (int x = 0; x < 10; ++x) {
        picture.setPixelColor(x, 0, Qt::red);
    }
    auto image = ImageLayer::make();
    image->set_frame({0, 0, 100, 100});
    image->set_contents(picture);
    root_->add(image);
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const QImage out = paint(flipped);
        EXPECT_EQ(colour(out, 50, 3), QColor(Qt::red));
        EXPECT_EQ(colour(out, 50, 96), QColor(Qt::blue));
    }
}

TEST_F(Rendering, FadeTransitionsMixTheOldAndNewLooks) {
    auto card = square({0, 0, 100, 100}, Qt::red);
    root_->add(card);
    Transition fade;
    fade.duration = 1;
    card->add_transition(fade, "fade");
    // The transition is added while the card is still red, so that is the look it fades from.
    quietly([&] { card->set_background(Qt::blue); });
    clock_->advance(0.5);
    const QColor mid = colour(paint(true), 50, 50);
    EXPECT_NEAR(mid.red(), 128, 8);
    EXPECT_NEAR(mid.blue(), 128, 8);
    // This makes 1.1 seconds in all, past the fade's end; the tick then moves the layers on, and
    // no red may remain.
    clock_->advance(0.6);
    ticker::tick();
    EXPECT_EQ(colour(paint(true), 50, 50), QColor(Qt::blue));
}

TEST_F(Rendering, TextLayersDrawInsideTheirBounds) {
    auto text = TextLayer::make();
    text->set_frame({0, 50, 100, 40});
    typography::TextStyle style;
    style.size = 20;
    style.line_height = 24;
    text->set_style(style);
    text->set_text(QStringLiteral("HH"));
    text->set_color(Qt::black);
    root_->add(text);
    const QImage image = paint();
    // Counting only pixels over half inked leaves out faint edges. The halves are counted apart to
    // catch text placed from the wrong end of its frame.
    int inked_top = 0;
    int inked_bottom = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (alpha(image, x, y) > 128) {
                (y < 50 ? inked_top : inked_bottom) += 1;
            }
        }
    }
    // The frame's top is 90 in y-up space: 10 pixels from the image's top.
    EXPECT_GT(inked_top, 20);
    EXPECT_EQ(inked_bottom, 0);
    EXPECT_GT(text->measure().width(), 15);
}

TEST_F(Rendering, CachedGlyphsLookLikeTheirOutlines) {
    auto text = TextLayer::make();
    text->set_frame({4, 30, 96, 40});
    typography::TextStyle style;
    style.size = 18;
    text->set_style(style);
    text->set_text(QStringLiteral("Sample"));
    root_->add(text);
    // Totals the alpha over the image: it tells how much ink was laid, not where, so small
    // differences in how glyphs land do not matter.
    const auto ink = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                sum += qAlpha(image.pixel(x, y));
            }
        }
        return sum;
    };
    // Emptied first, so the size afterwards counts only this text's glyphs; the word has six
    // different letters.
    glyph_cache::clear();
    const double cached = ink(paint());
    EXPECT_GT(glyph_cache::size(), 3u);
    // A slight turn cannot use the upright images: the outlines are filled.
    glyph_cache::clear();
    // Across 100 points this turn moves the ink by about a hundredth of a point, so the totals
    // stay comparable while the other way of drawing is taken.
    text->set_transform(Transform3D::rotation_z(0.0001));
    const double filled = ink(paint());
    EXPECT_EQ(glyph_cache::size(), 0u);
    EXPECT_NEAR(cached, filled, filled * 0.03);
}

TEST_F(Rendering, TextFollowsAHabitatChange) {
    auto text = TextLayer::make();
    typography::TextStyle style;
    style.size = 20;
    text->set_style(style);
    text->set_text(QStringLiteral("Wandering"));
    // Measured under the habitat current at the start, which has to be jelly for the last
    // expectation to hold. The text is not touched between measurements, so a width kept from
    // before the change would fail.
    const double jelly = text->measure().width();
    design::habitat::set_current(design::habitat::of("zerov"));
    const double zerov = text->measure().width();
    // The current habitat outlives the test and TearDown does not reset it, so this also puts it
    // back for the tests that follow.
    design::habitat::set_current(design::habitat::of("jelly"));
    EXPECT_GT(std::abs(jelly - zerov), 1.0);
    EXPECT_DOUBLE_EQ(text->measure().width(), jelly);
}

}  // namespace
}  // namespace quenlo::ui::layer
