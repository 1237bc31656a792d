// A layer keeps what it shows for the last clock times asked: whatever
// changes the model or the animations, or a new time, must show at once.
#include <gtest/gtest.h>

#include <functional>

#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

class KeptLayerPresentation : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        ticker::tick();
    }
    void TearDown() override {
        set_clock(nullptr);
        ticker::tick();
    }
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
};

// A shape sliding along x from 0 to 100 in a second, and fading out over
// its first half second, holding the faded end until a step drops it.
std::shared_ptr<ShapeLayer> sliding_shape(double begin) {
    auto shape = make<ShapeLayer>();
    shape->set_frame({10, 0, 20, 20});
    QPainterPath path;
    path.addRect(0, 0, 20, 20);
    shape->set_path(path);
    auto slide = BasicAnimation::make("position.x", 0.0, 100.0, 1);
    slide->begin_time = begin;
    shape->add_animation(slide, "slide");
    auto fade = BasicAnimation::make("opacity", 1.0, 0.0, 0.5);
    fade->begin_time = begin;
    fade->fill_mode = FillMode::forwards;
    shape->add_animation(fade, "fade");
    return shape;
}

TEST_F(KeptLayerPresentation, EveryChangeAndEveryOtherTimeShowsAtOnce) {
    const double begin = now();
    const double t = begin + 0.5;
    struct Case {
        const char* what;
        std::function<void(ShapeLayer&)> change;
        std::function<double(const State&)> read;
        double expected;
        double at = 0.5;
    };
    const auto x = [](const State& s) { return s.position.x(); };
    const auto opacity = [](const State& s) { return s.opacity; };
    const std::vector<Case> cases{
        {"nothing", [](ShapeLayer&) {}, x, 50},
        {"a model change", [](ShapeLayer& l) { l.set_z_position(4); },
         [](const State& s) { return s.z_position; }, 4},
        {"a change of a never animated property",
         [](ShapeLayer& l) { l.set_masks_to_bounds(true); },
         [](const State& s) { return s.masks_to_bounds ? 1.0 : 0.0; }, 1},
        {"a subclass's own property",
         [](ShapeLayer& l) {
             QPainterPath wide;
             wide.addRect(0, 0, 60, 20);
             l.set_path(wide);
         },
         [](const State& s) { return s.path.boundingRect().width(); }, 60},
        {"an animation added",
         [begin](ShapeLayer& l) {
             auto grow = BasicAnimation::make("zPosition", 0.0, 8.0, 1);
             grow->begin_time = begin;
             l.add_animation(grow, "grow");
         },
         [](const State& s) { return s.z_position; }, 4},
        {"an animation replaced under its key",
         [begin](ShapeLayer& l) {
             auto slide = BasicAnimation::make("position.x", 0.0, 10.0, 1);
             slide->begin_time = begin;
             l.add_animation(slide, "slide");
         },
         x, 5},
        {"an animation removed", [](ShapeLayer& l) { l.remove_animation("slide"); }, x, 20},
        {"all removed", [](ShapeLayer& l) { l.remove_all_animations(); }, opacity, 1},
        {"a step dropping an ended animation", [t](ShapeLayer& l) { l.step(t); }, opacity, 1},
        {"a step that only moves on", [t](ShapeLayer& l) { l.step(t); }, x, 50},
        {"a new clock time", [](ShapeLayer&) {}, x, 75, 0.75},
        {"two other times asked meanwhile",
         [t](ShapeLayer& l) {
             (void)l.presented_at(t + 0.1);
             (void)l.presented_at(t + 0.2);
         },
         x, 50},
        {"one other time asked meanwhile", [t](ShapeLayer& l) { (void)l.presented_at(t + 0.1); }, x,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = sliding_shape(begin);
        // What it shows before the change, at the time asked after it.
        EXPECT_DOUBLE_EQ(shape->presented_at(t).opacity, 0.0);
        EXPECT_DOUBLE_EQ(shape->presented_at(t).position.x(), 50);
        c.change(*shape);
        const double at = begin + c.at;
        EXPECT_DOUBLE_EQ(c.read(shape->presented_at(at)), c.expected);
        EXPECT_DOUBLE_EQ(c.read(shape->presentation_at(at)), c.expected);
    }
}

TEST_F(KeptLayerPresentation, ALayerWithoutAnimationsShowsItsModel) {
    auto layer = Layer::make();
    layer->set_frame({5, 5, 10, 10});
    EXPECT_EQ(&layer->presented_at(now()), &layer->model());
    auto fade = BasicAnimation::make("opacity", 1.0, 0.0, 1);
    layer->add_animation(fade, "fade");
    clock_->advance(0.5);
    EXPECT_NE(&layer->presented_at(now()), &layer->model());
    EXPECT_DOUBLE_EQ(layer->presented_at(now()).opacity, 0.5);
}

// The rectangles a parent keeps by time follow a sublayer the ticker moves
// on, and one whose held end a step drops.
TEST_F(KeptLayerPresentation, KeptRectanglesFollowTheTickersSteps) {
    auto parent = Layer::make();
    parent->set_anchor({0, 0});
    parent->set_frame({0, 0, 10, 10});
    auto child = Layer::make();
    child->set_frame({0, 0, 10, 10});
    parent->add(child);
    auto slide = BasicAnimation::make("position.x", 5.0, 105.0, 1);
    child->add_animation(slide, "slide");
    auto hold = BasicAnimation::make("position.y", 5.0, 45.0, 0.5);
    hold->fill_mode = FillMode::forwards;
    child->add_animation(hold, "hold");
    const double begin = now();
    struct Step {
        double after;
        // Asked before the step at that time, and after it.
        QRectF before;
        QRectF expected;
    };
    const std::vector<Step> steps{
        {0.25, {0, 0, 35, 30}, {0, 0, 35, 30}},
        // The held end, until the step at its end drops it.
        {0.5, {0, 0, 60, 50}, {0, 0, 60, 10}},
        {0.75, {0, 0, 85, 10}, {0, 0, 85, 10}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        clock_->set(begin + s.after);
        EXPECT_EQ(visual_rect(*parent, now()), s.before);
        ticker::tick();
        EXPECT_EQ(visual_rect(*parent, now()), s.expected);
    }
}

// Completions run inside a step: a layer they start animating joins the
// ticker's list and stays, one they drop leaves it, and a finished one goes.
TEST_F(KeptLayerPresentation, ATickKeepsLayersJoiningDuringItAndDropsFinishedOnes) {
    const std::size_t before = ticker::watched();
    auto joining = Layer::make();
    auto running = Layer::make();
    running->add_animation(BasicAnimation::make("opacity", 1.0, 0.0, 1), "fade");
    auto dropped = std::make_shared<std::shared_ptr<Layer>>(Layer::make());
    (*dropped)->add_animation(BasicAnimation::make("opacity", 1.0, 0.0, 1), "fade");
    auto first = Layer::make();
    auto quick = BasicAnimation::make("opacity", 1.0, 0.0, 0.1);
    quick->completion = [joining, dropped](bool) {
        joining->add_animation(BasicAnimation::make("position.x", 0.0, 10.0, 0.1), "slide");
        dropped->reset();
    };
    first->add_animation(quick, "quick");
    EXPECT_EQ(ticker::watched(), before + 3);
    clock_->advance(0.1);
    ticker::tick();
    // The quick one finished and the dropped one is gone; the joining one stays.
    EXPECT_EQ(ticker::watched(), before + 2);
    EXPECT_TRUE(joining->animating());
    clock_->advance(0.05);
    ticker::tick();
    EXPECT_NEAR(joining->presented_at(now()).position.x(), 5, 1e-6);
    clock_->advance(0.1);
    ticker::tick();
    EXPECT_FALSE(joining->animating());
    EXPECT_EQ(ticker::watched(), before + 1);
    EXPECT_DOUBLE_EQ(joining->presented_at(now()).position.x(), 0);
}

}  // namespace
}  // namespace quenlo::ui::layer
