/*
 * Puts layer animations on a clock moved by hand and compares what they show with values worked
 * out beforehand. Most tests go through a Layer: they add an animation under a key, advance the
 * clock, which also ticks once, and read the presentation value, the keys or the completions.
 * Others leave the layer out and ask a free-standing animation for a sample at an absolute time,
 * then turn that sample into a value. Springs are held against a separately written formula, and
 * colours against mixes beyond the range from 0 to 1.
 */
#include "ui/layer/animation.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::layer {
namespace {

class Animations : public testing::Test {
  protected:
    void SetUp() override { set_clock(clock_); }
    // Undone after each test, so nothing that runs later reads this fixture's clock.
    void TearDown() override { set_clock(nullptr); }
    // The clock has to move before the tick, which samples the new time. However long the step,
    // there is one tick, so an animation can go from its middle to past its end with no frame
    // between.
    void advance(double seconds) {
        clock_->advance(seconds);
        ticker::tick();
    }
    // The result of number is dereferenced unchecked, so the key path must hold a number.
    double x(const Layer& l) const { return *number(l.presentation_value("position.x")); }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
};

// The textbook damped oscillator from rest at 0 toward 1, written out apart
// from the code under test.
double oscillator(double stiffness, double damping, double t) {
    // With a mass of one, stiffness is the square of the undamped frequency and damping is 2 *
    // zeta * w0.
    const double w0 = std::sqrt(stiffness);
    const double zeta = damping / (2 * w0);
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        return 1 -
               std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
    }
    // The critical case needs its own form: as zeta nears 1, wd and r2 - r1 both go to zero, and
    // the other two forms divide by them.
    if (zeta == 1) {
        return 1 - std::exp(-w0 * t) * (1 + w0 * t);
    }
    const double s = std::sqrt(zeta * zeta - 1);
    // Both roots are negative, r1 being the slower one. At t = 0 the fraction is 1, so the curve
    // starts at 0.
    const double r1 = -w0 * (zeta - s);
    const double r2 = -w0 * (zeta + s);
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

TEST_F(Animations, SpringFollowsItsClosedFormAndSettles) {
    struct Case {
        double response, ratio;
    };
    // The ratios lie below, at and above 1, so each branch of oscillator is used.
    const Case cases[] = {{0.32, 0.55}, {0.45, 0.62}, {0.5, 1.0}, {0.3, 1.6}, {0.36, 0.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.response << " s, " << c.ratio);
        auto spring = SpringAnimation::make("opacity", 0.0, 1.0, c.response, c.ratio);
        // For a response of 0.5 and a ratio of 1 this is (2 * pi / 0.5) squared, about 157.9, with
        // a damping of about 25.1.
        EXPECT_NEAR(spring->stiffness, std::pow(2 * M_PI / c.response, 2), 1e-9);
        EXPECT_NEAR(spring->damping, c.ratio * 4 * M_PI / c.response, 1e-9);
        for (double t : {0.0, 0.05, 0.1, 0.2, 0.4, 0.8}) {
            EXPECT_NEAR(spring->position(t), oscillator(spring->stiffness, spring->damping, t),
                        1e-9)
                << "t=" << t;
        }
        const double settle = spring->settling_duration();
        EXPECT_DOUBLE_EQ(spring->duration, settle);
        // Settled from then on, and not just before.
        for (double t = settle; t < settle + 3; t += 0.01) {
            EXPECT_LE(std::abs(spring->position(t) - 1), SpringAnimation::SETTLED) << "t=" << t;
        }
        // Guards against a settling time that is far too long. Half the tolerance leaves room for
        // how far the curve moves in the last two milliseconds.
        EXPECT_GT(std::abs(spring->position(settle - 0.002) - 1), SpringAnimation::SETTLED * 0.5);
    }
    auto controls = SpringAnimation::make("opacity", 0.0, 1.0, 0.32, 0.55);
    // Fixed numbers, so a mistake repeated in the formulas above would still show: 2 * pi / 0.32
    // is about 19.63, and its square about 385.5.
    EXPECT_NEAR(controls->stiffness, 385.5, 0.05);
    EXPECT_NEAR(controls->damping, 21.6, 0.01);
}

TEST_F(Animations, PresentationMovesWhileTheModelHoldsTheTarget) {
    auto layer = Layer::make();
    quietly([&] { layer->set_position({0, 0}); });
    // The model jumps to 100 at once and the animation supplies the way there. When it is removed
    // the layer shows the model, and since both end at 100 nothing jumps.
    layer->set_position({100, 0});
    layer->add_animation(BasicAnimation::make("position.x", 0.0, 100.0, 1.0), "slide");
    advance(0.25);
    EXPECT_NEAR(x(*layer), 25, 1e-9);
    EXPECT_DOUBLE_EQ(layer->model().position.x(), 100);
    advance(0.5);
    EXPECT_NEAR(x(*layer), 75, 1e-9);
    // The clock is now at 1.25 s of a 1 s run, so this tick removes the animation and leaves the
    // ticker nothing to run.
    advance(0.5);
    EXPECT_TRUE(layer->animation_keys().empty());
    EXPECT_DOUBLE_EQ(x(*layer), 100);
    EXPECT_FALSE(ticker::running());
}

TEST_F(Animations, AnAnimationUnderATakenKeyReplacesTheRunningOne) {
    auto layer = Layer::make();
    std::vector<std::pair<int, bool>> ended;
    auto first = BasicAnimation::make("opacity", 0.0, 1.0, 1.0);
    first->completion = [&](bool finished) { ended.emplace_back(1, finished); };
    layer->add_animation(first, "fade");
    advance(0.5);
    auto second = BasicAnimation::make("opacity", 1.0, 0.0, 1.0);
    second->completion = [&](bool finished) { ended.emplace_back(2, finished); };
    // The first animation's completion runs inside this call, with false, which is why one entry
    // is expected before any further tick.
    layer->add_animation(second, "fade");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::make_pair(1, false));
    EXPECT_EQ(layer->animation_keys(), std::vector<std::string>{"fade"});
    advance(0.25);
    // The second run counts from its own start: 0.25 s from 1 toward 0 gives 0.75.
    EXPECT_NEAR(*number(layer->presentation_value("opacity")), 0.75, 1e-9);
    advance(1);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], std::make_pair(2, true));
}

TEST_F(Animations, TimingFillModesAndRepeats) {
    // The time in at counts from second 10, and an empty want means the animation gives no sample
    // then.
    struct Case {
        const char* name;
        double begin_delay, time_offset, repeat_count, speed;
        bool autoreverses;
        FillMode fill;
        double at;
        std::optional<double> want;
    };
    // The values follow from a 1 s run from 0 to 100. An offset of 0.5 plus 0.25 gives 75, 1.25 s
    // of two cycles is 0.25 into the second, 1.25 s with autoreverse is 0.25 back from 100, and
    // double speed turns 0.25 s into 50. A repeat count of 0 still plays once.
    const Case cases[] = {
        {"before start, no fill", 0.5, 0, 0, 1, false, FillMode::removed, 0.25, std::nullopt},
        {"before start, backwards", 0.5, 0, 0, 1, false, FillMode::backwards, 0.25, 0},
        {"time offset starts part-way", 0, 0.5, 0, 1, false, FillMode::removed, 0.25, 75},
        {"after end, no fill", 0, 0, 0, 1, false, FillMode::removed, 1.5, std::nullopt},
        {"after end, forwards", 0, 0, 0, 1, false, FillMode::forwards, 1.5, 100},
        {"second cycle", 0, 0, 2, 1, false, FillMode::removed, 1.25, 25},
        {"autoreverse on the way back", 0, 0, 0, 1, true, FillMode::removed, 1.25, 75},
        {"double speed", 0, 0, 0, 2, false, FillMode::removed, 0.25, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BasicAnimation a;
        a.key_path = "position.x";
        a.from = 0.0;
        a.to = 100.0;
        a.duration = 1;
        // Starting at 10 shows that sample takes absolute time: with a delay of 0.5, a sample at
        // 10.25 falls before the start.
        a.begin_time = 10 + c.begin_delay;
        a.time_offset = c.time_offset;
        a.repeat_count = c.repeat_count;
        a.speed = c.speed;
        a.autoreverses = c.autoreverses;
        a.fill_mode = c.fill;
        const auto s = a.sample(10 + c.at);
        ASSERT_EQ(s.has_value(), c.want.has_value());
        if (s) {
            EXPECT_NEAR(*number(a.value(*s, 0.0)), *c.want, 1e-9);
        }
    }
}

TEST_F(Animations, AdditiveAndCumulativeModes) {
    auto layer = Layer::make();
    quietly([&] { layer->set_position({40, 0}); });
    auto nudge = KeyframeAnimation::make("position.x", {0.0, 10.0, 0.0}, 1.0);
    nudge->additive = true;
    layer->add_animation(nudge, "nudge");
    // Half way the middle keyframe, 10, is added to the model's 40 instead of replacing it.
    advance(0.5);
    EXPECT_NEAR(x(*layer), 50, 1e-9);

    BasicAnimation steps;
    steps.key_path = "position.x";
    steps.from = 0.0;
    steps.to = 10.0;
    steps.duration = 1;
    steps.begin_time = 1;
    steps.repeat_count = 3;
    steps.cumulative = true;
    // At 3.5 the run is 2.5 s old: two whole cycles leave 20, and half of the third adds 5.
    EXPECT_NEAR(*number(steps.value(*steps.sample(3.5), 0.0)), 25, 1e-9);
}

TEST_F(Animations, KeyframesFollowKeyTimesAndPaths) {
    KeyframeAnimation k;
    k.key_path = "opacity";
    k.values = {0.0, 1.0, 0.5};
    k.key_times = {0, 0.8, 1};
    k.duration = 1;
    k.begin_time = 0;
    // 0.4 is half way to the key at 0.8, and 0.9 half way from there to 1, where the value falls
    // from 1 to 0.5.
    EXPECT_NEAR(*number(k.value(*k.sample(0.4), 0.0)), 0.5, 1e-9);
    EXPECT_NEAR(*number(k.value(*k.sample(0.9), 0.0)), 0.75, 1e-9);
    k.calculation = CalculationMode::discrete;
    k.key_times.clear();
    // Discrete values are held, not blended, and half way through it is the middle one's turn.
    EXPECT_DOUBLE_EQ(*number(k.value(*k.sample(0.5), 0.0)), 1.0);

    KeyframeAnimation along;
    along.key_path = "position";
    // Two legs of 100 in 2 s: the corner is reached at 1 s and the middle of the second leg at 1.5
    // s.
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(100, 0);
    path.lineTo(100, 100);
    along.path = path;
    along.rotation = RotationMode::automatic;
    along.duration = 2;
    const auto mid = along.sample(1);
    const auto p = std::get<QPointF>(along.value(*mid, QPointF()));
    EXPECT_NEAR(p.x(), 100, 1e-6);
    EXPECT_NEAR(p.y(), 0, 1e-6);
    const auto late = along.sample(1.5);
    EXPECT_NEAR(std::get<QPointF>(along.value(*late, QPointF())).y(), 50, 1e-6);
    // Up the second leg, in a y-up plane, is a quarter turn counter-clockwise.
    const double angle = *along.angle_at(*late);
    // Compared by cosine and sine, so an angle a whole turn away would do as well.
    EXPECT_NEAR(std::cos(angle), 0, 1e-6);
    EXPECT_NEAR(std::sin(angle), 1, 1e-6);
}

TEST_F(Animations, TransformKeyPathsAnimateOneComponent) {
    auto layer = Layer::make();
    // The translation has to survive, since animating the scale may change nothing else in the
    // transform.
    quietly([&] { layer->set_transform(Transform3D::translation(5, 7)); });
    layer->add_animation(BasicAnimation::make("transform.scale", 1.0, 2.0, 1.0), "grow");
    advance(0.5);
    const auto parts = layer->presentation().transform.parts();
    EXPECT_NEAR(parts.scale_x, 1.5, 1e-9);
    EXPECT_NEAR(parts.scale_y, 1.5, 1e-9);
    EXPECT_NEAR(parts.translate_x, 5, 1e-9);
    EXPECT_NEAR(parts.translate_y, 7, 1e-9);
}

TEST_F(Animations, ImplicitActionsOnlyWhereATransactionAllowsThem) {
    auto layer = Layer::make();
    layer->set_opacity(0.5);
    EXPECT_TRUE(layer->animation_keys().empty());
    {
        Transaction t;
        Transaction::set_disable_actions(false);
        layer->set_opacity(1.0);
    }
    ASSERT_EQ(layer->animation_keys(), std::vector<std::string>{"opacity"});
    const auto action = layer->animation("opacity");
    EXPECT_DOUBLE_EQ(action->duration, DEFAULT_DURATION);
    advance(0.125);
    const double shown = *number(layer->presentation_value("opacity"));
    // Only bounds are checked, which leaves the action's timing curve free.
    EXPECT_GT(shown, 0.5);
    EXPECT_LT(shown, 1.0);
    {
        Transaction outer;
        Transaction::set_disable_actions(false);
        // The inner quiet scope wins over the outer transaction, although that one allows actions.
        quietly([&] { layer->set_opacity(0.2); });
    }
    // A quiet change adds no action; the running one now heads for it.
    EXPECT_EQ(layer->animation_keys().size(), 1u);
    advance(0.125);
    // The action is 0.25 s old here and must be over for an exact match, so a longer
    // DEFAULT_DURATION would need a longer advance.
    EXPECT_DOUBLE_EQ(*number(layer->presentation_value("opacity")), 0.2);
}

TEST_F(Animations, TransactionCompletionWaitsForItsAnimations) {
    auto layer = Layer::make();
    int done = 0;
    {
        Transaction t;
        Transaction::set_completion([&] { ++done; });
        layer->add_animation(BasicAnimation::make("opacity", 0.0, 1.0, 0.5), "a");
        layer->add_animation(BasicAnimation::make("position.x", 0.0, 1.0, 1.0), "b");
    }
    EXPECT_EQ(done, 0);
    // At 0.6 s only the shorter animation is over; the completion waits for the second, which ends
    // at 1 s.
    advance(0.6);
    EXPECT_EQ(done, 0);
    advance(0.5);
    EXPECT_EQ(done, 1);
    {
        Transaction t;
        Transaction::set_completion([&] { ++done; });
    }
    // With no animation to wait for, the completion runs as the transaction closes, without a
    // tick.
    EXPECT_EQ(done, 2);
}

TEST_F(Animations, RemovingAllCompletesThemUnfinished) {
    auto layer = Layer::make();
    int unfinished = 0;
    // Two keys on one key path, so the second does not replace the first and both are still there
    // to be removed.
    for (const char* key : {"a", "b"}) {
        auto a = BasicAnimation::make("opacity", 0.0, 1.0, 1.0);
        a->completion = [&](bool finished) { unfinished += finished ? 0 : 1; };
        layer->add_animation(a, key);
    }
    layer->remove_all_animations();
    EXPECT_EQ(unfinished, 2);
    EXPECT_FALSE(layer->animating());
}

TEST_F(Animations, ACompletionMayAddTheNextAnimation) {
    auto layer = Layer::make();
    int chained = 0;
    auto first = BasicAnimation::make("opacity", 0.0, 1.0, 0.5);
    first->completion = [&](bool) {
        ++chained;
        // This runs inside the tick that ends the first animation, so the layer must accept a new
        // one under the same key at that moment.
        layer->add_animation(BasicAnimation::make("opacity", 1.0, 0.0, 0.5), "fade");
    };
    layer->add_animation(first, "fade");
    advance(0.6);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(layer->animating());
    advance(0.25);
    // The new animation starts at the tick at 0.6 s, not at the first one's end at 0.5 s: 0.25 of
    // 0.5 s leaves 0.5. Counted from 0.5 s it would be 0.3.
    EXPECT_NEAR(*number(layer->presentation_value("opacity")), 0.5, 1e-9);
}

}  // namespace
}  // namespace quenlo::ui::layer

namespace quenlo::ui::layer {
namespace {

TEST(Values, ColoursStayInRangeWhenASpringOvershoots) {
    const Value over = interpolate(QColor(0, 0, 0), QColor(255, 128, 0), 1.3);
    const QColor c = std::get<QColor>(over);
    // QColor turns invalid when a component lies outside 0 to 255. Red would reach 331 here and
    // green 166, so each has to be clamped before the colour is made.
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.red(), 255);
    EXPECT_NEAR(c.green(), 166, 1);
    const QColor under =
        std::get<QColor>(interpolate(QColor(10, 10, 10), QColor(200, 200, 200), -0.5));
    ASSERT_TRUE(under.isValid());
    // 10 + 190 * -0.5 is -85, held at 0.
    EXPECT_EQ(under.red(), 0);
}

}  // namespace
}  // namespace quenlo::ui::layer
