/*
 * Drives one Skin on a bare layer tree and checks its stacking, geometry, colours and motion. The
 * fixture shapes the skin under a clock moved by hand; a test then shows a state, paints or eases
 * a colour, advances the time and reads the result. Model values hold the target as soon as a
 * state is set, while presentation values hold what is on screen at the clock's time, so most
 * motion checks read the latter. The clock and the forced motion setting are shared by the whole
 * process and are put back after each test.
 */
#include "ui/design/views/skin.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/desktop_fixture.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::design::views::skin {
namespace {

using palette::Token;

class SkinTest : public testing::Test {
  protected:
    // The clock goes in before any layer is made, so whatever the skin animates is timed by it
    // from the start.
    void SetUp() override {
        layer::set_clock(clock_);
        root_ = layer::Layer::make();
        skin_ = std::make_unique<Skin>(*root_);
        skin_->shape({0, 0, 100, 40}, {0, 4, 100, 32}, pebble::uniform(10), CAST, NO_RIM);
    }
    // The skin goes first, while the root it was made on still stands. The reset of the forced
    // motion setting is the only one: a test that sets it relies on this, even when an assertion
    // ends it early.
    void TearDown() override {
        skin_.reset();
        motion::forced().reset();
        layer::set_clock(nullptr);
    }
    // Time moves before the tick, so the tick sees the new time. However long the jump, it is a
    // single tick.
    void advance(double seconds) {
        clock_->advance(seconds);
        layer::ticker::tick();
    }
    // A missing value becomes NaN, which fails each comparison, where a default of 0 could pass
    // for a state at rest.
    double shown(const layer::Layer& l, const char* key) const {
        return layer::number(l.presentation_value(key)).value_or(NAN);
    }

    // The turn is in radians. The two flags mean visible, the reverse of the layers' hidden.
    struct Pose {
        double scale_x, scale_y, lift, turn, cast_opacity, opacity;
        bool ring, outline;
    };
    // The numbers are what is on screen now, part-way through an animation too; the ring and the
    // outline are read from the model, as they are either there or not.
    Pose pose() const {
        const auto& body = skin_->body();
        return {shown(body, "transform.scale.x"),       shown(body, "transform.scale.y"),
                shown(body, "transform.translation.y"), shown(body, "transform.rotation.z"),
                shown(skin_->cast(), "opacity"),        shown(body, "opacity"),
                !skin_->ring().model().hidden,          !skin_->outline().model().hidden};
    }

    static constexpr Cast CAST{3, Token::Cast, CastStyle::Shown};
    // The 2 comes back as the lift under the pointer and the 1 as a tilt of one degree, pi / 180
    // in the expected poses.
    static constexpr Motion PRESS_STYLE{2, 1, true};
    inline static const Rim NO_RIM{};

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    std::shared_ptr<layer::Layer> root_;
    std::unique_ptr<Skin> skin_;
};

// A new skin goes beneath all that its parent already holds, an earlier skin included, and takes
// its layers along when it is destroyed.
TEST_F(SkinTest, TheLayersStackBeneathTheView) {
    auto other = layer::Layer::make();
    root_->add(other);
    auto second = std::make_unique<Skin>(*root_);
    EXPECT_EQ(root_->sublayers().front().get(), &second->root());
    const auto& body = skin_->body().sublayers();
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[0].get(), &skin_->fill());
    EXPECT_EQ(body[1].get(), &skin_->rim());
    // With even-odd filling, a path of two nested outlines fills only the band between them.
    EXPECT_EQ(skin_->rim().model().fill_rule, layer::FillRule::even_odd);
    EXPECT_TRUE(skin_->ring().model().hidden);
    EXPECT_TRUE(skin_->outline().model().hidden);
    second.reset();
    EXPECT_EQ(root_->sublayers().front().get(), &skin_->root());
}

TEST_F(SkinTest, ShapingPlacesBodyCastAndRings) {
    const auto& body = skin_->body().model();
    EXPECT_EQ(body.bounds, QRectF(0, 0, 100, 32));
    // The position is the body's centre: 100 / 2 = 50 across and 4 + 32 / 2 = 20 down its frame.
    EXPECT_EQ(body.position, QPointF(50, 20));
    // The cast has the body's size, moved by its offset of 3: 4 - 3 = 1.
    EXPECT_EQ(skin_->cast().model().frame(), QRectF(0, 1, 100, 32));
    EXPECT_FALSE(skin_->cast().model().hidden);
    EXPECT_TRUE(skin_->rim().model().hidden);
    // The focus ring covers the band 2 to 4 points outside the body.
    const QPainterPath ring = skin_->ring().model().path;
    // The points are in the body's own coordinates at half its height, clear of the rounded
    // corners: 3 outside lies in the band, 1 outside in the gap before it.
    EXPECT_TRUE(ring.contains(QPointF(-3, 16)));
    EXPECT_FALSE(ring.contains(QPointF(-1, 16)));
    EXPECT_FALSE(ring.contains(QPointF(50, 16)));
    // No cast, and a rim inside the outline.
    skin_->shape({0, 0, 100, 40}, {0, 4, 100, 32}, pebble::uniform(10),
                 {3, Token::Cast, CastStyle::None}, {-2, 2, Token::InkSoft});
    EXPECT_TRUE(skin_->cast().model().hidden);
    EXPECT_FALSE(skin_->rim().model().hidden);
    EXPECT_TRUE(skin_->rim().model().path.contains(QPointF(1, 16)));
}

// The fill, the cast and the rim take the tokens given in the call; the ring and the outline have
// fixed ones.
TEST_F(SkinTest, PaintingTakesThePalettesTokens) {
    test_support::FixedDesktop desktop;
    const palette::Palette light = palette::current();
    skin_->paint(light, Token::Surface, CAST, {0, 1, Token::Outline});
    EXPECT_EQ(skin_->fill().model().fill_color, light.color(Token::Surface));
    EXPECT_EQ(skin_->cast().model().fill_color, light.color(Token::Cast));
    EXPECT_EQ(skin_->rim().model().fill_color, light.color(Token::Outline));
    EXPECT_EQ(skin_->ring().model().fill_color, light.color(Token::Highlight));
    EXPECT_EQ(skin_->outline().model().fill_color, light.color(Token::OnHighlight));
}

TEST_F(SkinTest, StatesSettleWhereTheyShould) {
    const double tilt = std::numbers::pi / 180;
    struct Case {
        const char* name;
        Flags flags;
        bool dark;
        Pose want;
    };
    // The order of precedence shows in the combined flags: a press cancels the hover's lift and
    // tilt, and disabled overrides the other three.
    const Case cases[] = {
        {"rest", {}, false, {1, 1, 0, 0, 1, 1, false, false}},
        {"hover lifts and tilts", {.hovered = 1}, false, {1, 1, 2, tilt, 1, 1, false, false}},
        {"press squashes, without lift or cast",
         {.hovered = 1, .pressed = 1},
         false,
         {1.06, 0.9, 0, 0, 0, 1, false, false}},
        {"focus rings", {.focused = 1}, false, {1, 1, 0, 0, 1, 1, true, true}},
        {"dark focus has no outline", {.focused = 1}, true, {1, 1, 0, 0, 1, 1, true, false}},
        {"disabled is half there, without cast or ring",
         {.hovered = 1, .pressed = 1, .focused = 1, .disabled = 1},
         false,
         {1, 1, 0, 0, 0, 0.5, false, false}},
    };
    // One skin goes through all the cases without a reset, so each state must also undo what the
    // one before it left.
    for (bool animated : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (animated ? " (animated)" : ""));
            skin_->show(c.flags, PRESS_STYLE, c.dark, animated);
            // Three seconds outlast the springs, so the animated round must meet the same poses as
            // the immediate one.
            advance(3);
            const Pose p = pose();
            EXPECT_NEAR(p.scale_x, c.want.scale_x, 1e-6);
            EXPECT_NEAR(p.scale_y, c.want.scale_y, 1e-6);
            EXPECT_NEAR(p.lift, c.want.lift, 1e-6);
            EXPECT_NEAR(p.turn, c.want.turn, 1e-6);
            EXPECT_NEAR(p.cast_opacity, c.want.cast_opacity, 1e-6);
            EXPECT_NEAR(p.opacity, c.want.opacity, 1e-6);
            EXPECT_EQ(p.ring, c.want.ring);
            EXPECT_EQ(p.outline, c.want.outline);
        }
    }
}

TEST_F(SkinTest, AReleasedPressSpringsBack) {
    skin_->show({.hovered = 1, .pressed = 1}, PRESS_STYLE, false, false);
    skin_->show({.hovered = 1}, PRESS_STYLE, false, true);
    // The models are the target at once; what is shown starts from the squash.
    EXPECT_NEAR(layer::number(skin_->body().value("transform.scale.x")).value(), 1, 1e-9);
    EXPECT_NEAR(pose().scale_x, 1.06, 1e-6);
    const auto spring = std::dynamic_pointer_cast<const layer::SpringAnimation>(
        skin_->body().animation("transform.scale.x"));
    ASSERT_TRUE(spring);
    // For a unit mass, damping is 2 * ratio * frequency, and the frequency is 2 pi / response,
    // which gives the 4 pi.
    EXPECT_NEAR(spring->damping, DAMPING * 4 * std::numbers::pi / RESPONSE, 1e-9);
    advance(0.08);
    const Pose mid = pose();
    EXPECT_GT(mid.lift, 0);
    EXPECT_LT(mid.scale_x, 1.06);
    EXPECT_GT(mid.cast_opacity, 0);
    advance(spring->settling_duration());
    // The scale had 0.06 to travel, and at the settling time a share of up to SETTLED of that may
    // remain.
    EXPECT_NEAR(pose().scale_x, 1, 0.06 * layer::SpringAnimation::SETTLED + 1e-9);
    EXPECT_NEAR(pose().lift, 2, 1e-3);
}

// The lift is at its target with no time passed, because a fade of the whole body replaces the
// movement.
TEST_F(SkinTest, UnderReducedMotionStatesFade) {
    motion::forced() = true;
    skin_->show({.hovered = 1}, PRESS_STYLE, false, true);
    EXPECT_TRUE(skin_->body().animation("transform.translation.y") == nullptr);
    EXPECT_TRUE(skin_->body().has_transition(std::string(spring::FADE_KEY)));
    EXPECT_NEAR(pose().lift, 2, 1e-9);
}

TEST_F(SkinTest, FillEasesHoldThenTurn) {
    // The model holds the end colour before the ease starts, so blue is what remains once the ease
    // is over.
    skin::quietly([&] { skin_->fill().set_fill(QColor(0, 0, 255)); });
    skin_->ease_fill(Rgb{255, 0, 0}, Rgb{0, 0, 255}, 0.5, 0.75, 1.0);
    EXPECT_TRUE(skin_->shown_fill_color().easing);
    advance(0.25);
    EXPECT_EQ(skin_->shown_fill_color().colour, QColor(255, 0, 0));
    // 0.25 + 0.375 = 0.625 seconds in, red and blue cross at about 255 / 2.
    advance(0.375);  // half-way through the turn
    const QColor mid = *skin_->shown_fill_color().colour;
    EXPECT_NEAR(mid.red(), 128, 2);
    EXPECT_NEAR(mid.blue(), 128, 2);
    advance(1);
    EXPECT_FALSE(skin_->shown_fill_color().easing);
    EXPECT_EQ(skin_->shown_fill_color().colour, QColor(0, 0, 255));
    // The cast's ease reaches its rim too.
    skin_->ease_cast(Rgb{1, 2, 3}, Rgb{4, 5, 6}, 0.2, 0.1, 0.5);
    EXPECT_TRUE(skin_->cast().animation("fillColor"));
    EXPECT_TRUE(skin_->rim().animation("fillColor"));
}

TEST(SkinFlags, PackHoveredLowest) {
    // Four different values show a swapped pair of bytes, which four ones would not.
    const Flags f{.hovered = 1, .pressed = 2, .focused = 3, .disabled = 4};
    EXPECT_EQ(f.packed(), 0x04030201u);
    EXPECT_EQ(Flags::from_packed(0x04030201u), f);
}

}  // namespace
}  // namespace quenlo::ui::design::views::skin
