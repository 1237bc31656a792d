/*
 * Checks the small motions of the settings page and the painting of its status dot. Each motion is
 * a plain function of time, sampled into tracks of values that a layer can play, so the curves are
 * tested first, without any layer or clock. The loops come next: they play such tracks on a live
 * layer and listen for changes of the reduced motion setting, which are sent by hand here. The dot
 * is tested twice, first as a choice of colour tokens and then as the colours and path that end up
 * on its layers.
 */
#include "ui/detail/settings/touches.hpp"

#include <gtest/gtest.h>

#include <QPainterPath>

#include "ui/design/motion.hpp"
#include "ui/detail/settings/tile/dot.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::touches {
namespace {

using design::palette::Token;

// The blink widens x to 1.06 while it flattens y to 0.9, deepest at 0.4 * 0.32 = 0.128 s. After
// its end it rests at 1, so a late time such as 5 s is harmless.
TEST(SettingsTouchesCurves, TheBlinkFlattensAtFortyPercentAndComesBack) {
    EXPECT_EQ(blink_at(0), (std::pair<double, double>{1, 1}));
    const auto [x, y] = blink_at(0.4 * BLINK);
    EXPECT_DOUBLE_EQ(x, 1.06);
    EXPECT_DOUBLE_EQ(y, 0.9);
    EXPECT_EQ(blink_at(BLINK), (std::pair<double, double>{1, 1}));
    EXPECT_EQ(blink_at(5), (std::pair<double, double>{1, 1}));
    const auto tracks = blink_tracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].key_path, "transform.scale.x");
    EXPECT_EQ(tracks[1].key_path, "transform.scale.y");
    // A track holds both ends, so it has one value more than it has frames; with 20 equal steps,
    // index 8 falls exactly on the 40 % point.
    EXPECT_EQ(tracks[0].values.size(), 21u);     // 20 frames over 0.32 s
    EXPECT_DOUBLE_EQ(tracks[1].values[8], 0.9);  // frame 8 of 20 is 40 %
}

TEST(SettingsTouchesCurves, ThePulseGrowsAndFadesThenHides) {
    struct Case {
        double t;
        double scale;
        double opacity;
    };
    // Half way through the 0.96 s of growth, 0.5 cubed = 0.125 of the way is left: the scale is 1
    // + 1.4 * 0.875 = 2.225 and the opacity 0.45 * 0.125 = 0.05625. From 0.96 to 1.6 s the halo
    // waits at scale 1 with opacity 0, so its jump back in size is not seen.
    const Case cases[] = {
        {0, 1, 0.45},  {0.48, 1 + 1.4 * (1 - 0.125), 0.45 * 0.125},  // half way through the grow
        {0.96, 1, 0},  {1.2, 1, 0},
        {1.599, 1, 0}, {1.6, 1, 0.45},  // the next period
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const auto [scale, opacity] = pulse_at(c.t);
        EXPECT_NEAR(scale, c.scale, 1e-9);
        EXPECT_NEAR(opacity, c.opacity, 1e-9);
    }
    const auto tracks = pulse_tracks();
    ASSERT_EQ(tracks.size(), 2u);
    // The 96 frames cover the whole period of 1.6 s, the hidden wait included, so a repeated track
    // keeps the pause between two pulses.
    EXPECT_EQ(tracks[0].values.size(), 97u);  // 96 frames
    EXPECT_EQ(tracks[1].key_path, "opacity");
    EXPECT_DOUBLE_EQ(tracks[1].values.front(), 0.45);
}

TEST(SettingsTouchesCurves, TheBreathAndThePreviews) {
    EXPECT_DOUBLE_EQ(breath_at(0), 1);
    EXPECT_DOUBLE_EQ(breath_at(2), 1.02);
    // Compared with a tolerance, as the computed end of the curve need not be exactly 1; 4 s at 60
    // frames a second give the 241 values below.
    EXPECT_NEAR(breath_at(4), 1, 1e-12);
    EXPECT_EQ(breath_tracks()[0].values.size(), 241u);

    EXPECT_EQ(bubble_at(0), (BubbleFrame{0, 0.4, -6}));
    // The bubble is the same at 0.3 and at 0.6 s: it arrives, holds still, then leaves until 1.2
    // s, which makes 72 frames and 73 values.
    EXPECT_EQ(bubble_at(0.3), (BubbleFrame{1, 1, 4}));
    EXPECT_EQ(bubble_at(0.6), (BubbleFrame{1, 1, 4}));
    EXPECT_EQ(bubble_at(1.2), (BubbleFrame{0, 0.9, 10}));
    const auto bubble = bubble_tracks();
    ASSERT_EQ(bubble.size(), 3u);
    EXPECT_EQ(bubble[2].key_path, "transform.translation.y");
    EXPECT_EQ(bubble[0].values.size(), 73u);

    // The flag picks the direction: true shrinks from 1 to 0.7 and false grows from 0.7 to 1, so
    // one ends where the other starts.
    EXPECT_DOUBLE_EQ(scene_scale_at(0, true), 1);
    EXPECT_DOUBLE_EQ(scene_scale_at(SCENE, true), 0.7);
    EXPECT_DOUBLE_EQ(scene_scale_at(0, false), 0.7);
    EXPECT_DOUBLE_EQ(scene_scale_at(SCENE, false), 1);
    EXPECT_EQ(scene_tracks(true)[0].values.size(), 28u);
}

TEST(SettingsTouchesDot, PaintsEachStatus) {
    // The parts are ring, fill, stroke and halo. The halo is gold in every status, even though
    // only a waiting dot pulses.
    EXPECT_EQ(dot_paint(module::ui::Status::Off, false),
              (DotPaint{true, Token::Muted, std::nullopt, Token::Gold}));
    EXPECT_EQ(dot_paint(module::ui::Status::On, true),
              (DotPaint{false, Token::Accent, std::nullopt, Token::Gold}));
    EXPECT_EQ(dot_paint(module::ui::Status::Waiting, false).stroke, Token::OnGold);
    // A dark appearance paints the waiting dot without its stroke.
    EXPECT_EQ(dot_paint(module::ui::Status::Waiting, true).stroke, std::nullopt);
}

TEST(SettingsTouchesSwatches, ArrowsStopAtEitherEnd) {
    // The arguments are the index, the count and the step. There is no wrapping round: from 0 a
    // step back gives nothing, not 3.
    EXPECT_EQ(swatch_step(0, 4, -1), std::nullopt);
    EXPECT_EQ(swatch_step(3, 4, +1), std::nullopt);
    EXPECT_EQ(swatch_step(1, 4, -1), 0u);
    EXPECT_EQ(swatch_step(1, 4, +1), 2u);
    // An empty row has no last index to compare with; count - 1 would wrap round on an unsigned
    // zero.
    EXPECT_EQ(swatch_step(0, 0, +1), std::nullopt);
    EXPECT_EQ(swatch_step(9, 4, -1), std::nullopt);  // out of range: nothing
}

// The loops follow reduced motion while their layer lives and they run.
class SettingsTouchesLoops : public ::testing::Test {
  protected:
    // The listeners and the forced setting are shared by the whole process. Starting with none
    // lets a test expect an exact count, and forcing false keeps the machine's own setting out.
    void SetUp() override {
        design::motion::reset_listeners();
        design::motion::forced() = false;
    }
    // reset() takes the override away altogether, which is not the same as leaving it at false.
    void TearDown() override {
        design::motion::forced().reset();
        design::motion::reset_listeners();
    }
    static bool animates(const layer::Layer& layer, const char* key) {
        return layer.animation(key) != nullptr;
    }
    // Changing the forced value tells no one; running loops react only to notify(), so the two
    // always go together here.
    static void set_reduced(bool on) {
        design::motion::forced() = on;
        design::motion::notify();
    }
};

TEST_F(SettingsTouchesLoops, APulseStopsUnderReducedMotionAndComesBack) {
    const auto halo = layer::Layer::make();
    const Looping loop = keep_pulsing(halo);
    EXPECT_TRUE(animates(*halo, "transform.scale"));
    EXPECT_TRUE(animates(*halo, "opacity"));
    set_reduced(true);
    EXPECT_FALSE(animates(*halo, "transform.scale"));
    EXPECT_FALSE(animates(*halo, "opacity"));
    set_reduced(false);
    EXPECT_TRUE(animates(*halo, "transform.scale"));
    // Stopped, it is never restarted and leaves the watchers.
    loop.stop();
    EXPECT_FALSE(animates(*halo, "opacity"));
    // Counted after stop() but before the next change: a stopped loop is still on the list and is
    // dropped only when a change is sent, hence before - 1 at the end.
    const std::size_t before = design::motion::listener_count();
    set_reduced(true);
    // Motion coming back is what would restart a loop that had lost its animation but still
    // counted as running.
    set_reduced(false);
    EXPECT_FALSE(animates(*halo, "opacity"));
    EXPECT_EQ(design::motion::listener_count(), before - 1);
}

TEST_F(SettingsTouchesLoops, ALoopStartedUnderReducedMotionStartsWhenItEnds) {
    // Set without notify(), as no loop exists yet; the loop has to read the setting itself when it
    // starts.
    design::motion::forced() = true;
    const auto stage = layer::Layer::make();
    const Looping loop = keep_breathing(stage);
    EXPECT_FALSE(animates(*stage, "transform.scale"));
    // A blink plays once and is no loop, so under reduced motion it adds nothing. It is asked for
    // again below, and its own keys for x and y let it play beside the breath.
    blink_once(*stage);
    EXPECT_FALSE(animates(*stage, "transform.scale.x"));
    set_reduced(false);
    EXPECT_TRUE(animates(*stage, "transform.scale"));
    blink_once(*stage);
    EXPECT_TRUE(animates(*stage, "transform.scale.x"));
}

TEST_F(SettingsTouchesLoops, AReleasedLayerLeavesTheWatchersAtTheNextChange) {
    auto layer = layer::Layer::make();
    Looping loop = keep_pulsing(layer);
    EXPECT_EQ(design::motion::listener_count(), 1u);
    // The loop is never stopped here: the handle and the test's own pointer are both let go, so
    // nothing in the test keeps the layer alive.
    loop = Looping{};
    layer.reset();
    // The list is tidied while a change is sent, so the dead layer's entry goes now and must not
    // be used on the way.
    set_reduced(true);
    EXPECT_EQ(design::motion::listener_count(), 0u);
}

}  // namespace
}  // namespace quenlo::ui::settings_page::touches

namespace quenlo::ui::settings_page::tile {
namespace {

using design::palette::Token;

// The same two layers are painted over and over, so each step also shows that nothing is left from
// the status before.
TEST(SettingsStateDot, PaintsARingWhileOffAndAStrokeOnlyInTheLight) {
    const auto dot = layer::ShapeLayer::make();
    const auto halo = layer::ShapeLayer::make();
    design::palette::Palette light;
    design::palette::Palette dark;
    dark.mode = design::palette::Mode::Dark;
    // Reads the layer afresh at each call, so it gives the path of the latest paint; std::get
    // throws if the value is of another type.
    const auto path = [&] { return std::get<QPainterPath>(dot->value("path")); };
    const auto colour = [](const layer::ShapeLayer& l, const char* key) {
        return std::get<QColor>(l.value(key));
    };

    paint_dot(*dot, *halo, module::ui::Status::Off, light);
    EXPECT_FALSE(path().contains(QPointF(4, 4)));  // a ring: its middle is empty
    // The point is 3.3 from the centre (4, 4), inside the band of the ring near its outer edge.
    EXPECT_TRUE(path().contains(QPointF(4, 0.7)));
    EXPECT_EQ(colour(*dot, "fillColor"), light.color(Token::Muted));
    // No stroke is written as a fully transparent colour, so the alpha is what tells.
    EXPECT_EQ(colour(*dot, "strokeColor").alpha(), 0);
    EXPECT_EQ(colour(*halo, "fillColor"), light.color(Token::Gold));

    paint_dot(*dot, *halo, module::ui::Status::On, light);
    EXPECT_TRUE(path().contains(QPointF(4, 4)));
    EXPECT_EQ(colour(*dot, "fillColor"), light.color(Token::Accent));

    paint_dot(*dot, *halo, module::ui::Status::Waiting, light);
    EXPECT_EQ(colour(*dot, "fillColor"), light.color(Token::Gold));
    EXPECT_EQ(colour(*dot, "strokeColor"), light.color(Token::OnGold));
    // Comes right after the light paint on purpose: the stroke set there has to be cleared, not
    // merely left unset.
    paint_dot(*dot, *halo, module::ui::Status::Waiting, dark);
    EXPECT_EQ(colour(*dot, "strokeColor").alpha(), 0);
    EXPECT_EQ(colour(*halo, "fillColor"), dark.color(Token::Gold));
}

}  // namespace
}  // namespace quenlo::ui::settings_page::tile
