// The card gauge: each kind's geometry for the sizes the face gives it, its
// values springing once drawn, the chart's glide, the range's dot and marker.

#include "ui/pocket/blocks/gauge.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

namespace gauge = module::ui::gauge;
const float NaN = std::numeric_limits<float>::quiet_NaN();

class Gauge : public test_support::ControlsTest {
  protected:
    card::GaugeInks inks() const { return card::gauge_inks(1, 1, design::palette::current()); }
    std::unique_ptr<GaugeLayers> made(const module::ui::Gauge& g, QSizeF size,
                                      bool compact = false) {
        auto layers = std::make_unique<GaugeLayers>(g, compact);
        layers->paint(g, inks());
        layers->place({{0, 0}, size});
        return layers;
    }
};

TEST_F(Gauge, TheBatteryTakesItsBodyLevelAndBoltFromItsSize) {
    const auto g = made(gauge::Ring{0.6f, true}, {37.6, 18});
    EXPECT_NEAR(g->track().model().path.boundingRect().width(), 32.2, 1e-9);
    EXPECT_NEAR(g->track().model().path.boundingRect().height(), 16.2, 1e-9);
    EXPECT_NEAR(g->value().model().line_width, 12.2, 1e-9);
    EXPECT_NEAR(g->value().model().path.elementAt(0).x, 3.8, 1e-9);
    EXPECT_NEAR(g->value().model().path.elementAt(1).x, 30.2, 1e-9);
    EXPECT_EQ(g->detail().frame(), QRectF(9, 1, 16, 16));
    // At 60 % the bolt takes the paper's colour over the level; at 40 % the fill.
    EXPECT_EQ(g->detail().model().fill_color, inks().background.qcolor());
    g->paint(gauge::Ring{0.4f, true}, inks());
    EXPECT_EQ(g->detail().model().fill_color, inks().fill.qcolor());
    g->paint(gauge::Ring{0.4f, false}, inks());
    EXPECT_EQ(g->detail().model().fill_color.alpha(), 0);
}

TEST_F(Gauge, ARingHidesItsValueAtNothingAndSpringsOnceDrawn) {
    const auto g = made(gauge::Labelled{"42", 0}, {30, 30});
    EXPECT_TRUE(g->value().model().hidden);
    g->paint(gauge::Labelled{"99", 1.3f}, inks());
    EXPECT_FALSE(g->value().model().hidden);
    EXPECT_EQ(g->value().model().stroke_end, 1);
    EXPECT_NE(g->value().animation("strokeEnd"), nullptr);
    EXPECT_EQ(g->text().shown(), QStringLiteral("99"));
    // A new size redraws at once, and values after it are set, not sprung.
    settle();
    g->place({0, 0, 40, 40});
    EXPECT_EQ(g->value().animation("strokeEnd"), nullptr);
    EXPECT_EQ(g->value().model().path.boundingRect().width(), 36);
    const auto nan = made(gauge::Labelled{"", NaN}, {30, 30});
    EXPECT_TRUE(nan->value().model().hidden);
    EXPECT_TRUE(nan->text().layer()->model().hidden);
}

TEST_F(Gauge, AChartGlidesOnlyWhenItMovedOnAndMotionIsFree) {
    const auto g = made(gauge::Line{{0.1f, 0.2f, 0.3f, 0.4f}}, {110, 28});
    EXPECT_TRUE(g->container()->model().masks_to_bounds);
    g->paint(gauge::Line{{0.2f, 0.3f, 0.4f, 0.9f}}, inks());
    ASSERT_NE(g->value().animation("transform.translation.x"), nullptr);
    EXPECT_EQ(g->value().animation("transform.translation.x")->duration, 5);
    EXPECT_NE(g->tip().animation("transform.scale"), nullptr);
    settle();
    design::motion::forced() = true;
    g->paint(gauge::Line{{0.3f, 0.4f, 0.9f, 0.1f}}, inks());
    EXPECT_EQ(g->value().animation("transform.translation.x"), nullptr);
    // One sample: no line, its dot at the start.
    const auto one = made(gauge::Line{{0.5f}}, {110, 28});
    EXPECT_TRUE(one->value().model().hidden);
    EXPECT_FALSE(one->tip().model().hidden);
    EXPECT_EQ(one->tip().model().position.x(), 0);
    EXPECT_TRUE(made(gauge::Line{}, {110, 28})->tip().model().hidden);
}

// Where a layer of the gauge stood each time the clock showed it.
class Shown final : public layer::Host {
  public:
    explicit Shown(const layer::Layer& watched) : watched_(watched) {}
    void layer_changed(layer::Layer& layer) override {
        if (&layer == &watched_) {
            at.push_back(layer.presentation_at(layer::now()).transform.parts().translate_x);
        }
    }
    std::vector<double> at;

  private:
    const layer::Layer& watched_;
};

TEST_F(Gauge, AGlideRepaintsOnlyWhenItsLineMovesAPoint) {
    struct Case {
        std::size_t samples;
        double width;
    };
    // A step of 36 points, and one of half a point.
    for (const Case c : {Case{4, 110}, Case{200, 110}}) {
        std::vector<float> before(c.samples);
        for (std::size_t i = 0; i < c.samples; ++i) {
            before[i] = static_cast<float>(i % 7) / 7;
        }
        const auto g = made(gauge::Line{before}, {c.width, 28});
        settle();
        Shown shown(g->value());
        g->container()->set_host(&shown);
        std::vector<float> after(before.begin() + 1, before.end());
        after.push_back(0.5f);
        g->paint(gauge::Line{after}, inks());
        shown.at.clear();  // what the paint itself set
        const double distance = (c.width - 2.25) / static_cast<double>(c.samples - 1);
        ASSERT_NE(g->value().animation("transform.translation.x"), nullptr) << c.samples;
        // Six seconds of the display's frames.
        for (int i = 0; i < 360; ++i) {
            advance(1.0 / 60);
        }
        // About a frame a point, never the display's 300 over the glide.
        EXPECT_LE(shown.at.size(), static_cast<std::size_t>(std::ceil(distance)) + 3) << c.samples;
        // Between its first frame and its end, each frame moved it a point
        // (a glide of less than one shows only a few frames).
        for (std::size_t i = 2; distance > 1 && i + 1 < shown.at.size(); ++i) {
            EXPECT_GE(shown.at[i - 1] - shown.at[i], 0.9) << c.samples << " frame " << i;
        }
        // The glide still ends in place.
        ASSERT_FALSE(shown.at.empty()) << c.samples;
        EXPECT_EQ(shown.at.back(), 0) << c.samples;
        EXPECT_EQ(g->value().animation("transform.translation.x"), nullptr) << c.samples;
        g->container()->set_host(nullptr);
    }
}

TEST_F(Gauge, ARangeDrawsItsSpanTicksAndMarker) {
    const auto g = made(gauge::Range{0.2f, 0.6f}, {110, 12});
    EXPECT_NEAR(g->value().model().path.elementAt(0).x, 25, 1e-4);
    EXPECT_NEAR(g->value().model().path.elementAt(1).x, 65, 1e-4);
    const QRectF ticks = g->detail().model().path.boundingRect();
    EXPECT_NEAR(ticks.left(), 30 - 1.3, 1e-9);
    EXPECT_NEAR(ticks.right(), 80 + 1.3, 1e-9);
    // The marker stands at the scale's start.
    EXPECT_FALSE(g->tip().model().hidden);
    EXPECT_EQ(g->tip().frame(), QRectF(4, 0, 2, 12));
    // An end before its start shows a dot at the start.
    const auto dot = made(gauge::Range{0.7f, 0.3f}, {110, 12});
    EXPECT_NEAR(dot->value().model().path.elementAt(0).x, 75, 1e-4);
    EXPECT_GT(dot->value().model().path.elementAt(1).x, 75);
}

TEST_F(Gauge, AnEqualPaintChangesNothing) {
    const auto g = made(gauge::Bar{0.5f}, {110, 10});
    settle();
    g->paint(gauge::Bar{0.5f}, inks());
    EXPECT_EQ(g->value().animation("strokeEnd"), nullptr);
    g->paint(gauge::Bar{0.7f}, inks());
    EXPECT_NE(g->value().animation("strokeEnd"), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
