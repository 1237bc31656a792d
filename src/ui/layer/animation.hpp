#pragma once
// Animations of one key path of a layer: basic (from, to, by with a timing
// function), spring (response and damping ratio, closed form) and keyframe
// (values, key times, a path as the motion), with begin times, time offsets,
// speed, repeats, autoreverse, fill modes, additive and cumulative modes.
// A layer holds its animations by key; adding under a key replaces the one
// running there.
//
// A spring lasts its settling duration: the time after which it stays within
// 0.1 % of its travel from the rest point (SpringAnimation::SETTLED).
// Slow ambient motion gives its frame_rate: a layer whose running animations
// all ask for fewer frames than the display's is shown only when the clock
// enters a new frame of that rate (floor(time * rate) changes), so layers of
// one pace repaint together, and the ticker runs no faster than the fastest
// rate a running layer asks.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/layer/timing_function.hpp"
#include "ui/layer/value.hpp"

namespace quenlo::ui::layer {

enum class FillMode { removed, forwards, backwards, both };

// Seconds an animation lasts when it does not say.
inline constexpr double DEFAULT_DURATION = 0.25;
inline constexpr double FOREVER = std::numeric_limits<double>::infinity();

namespace detail {
struct CompletionGroup;
}

class Animation {
  public:
    Animation() = default;
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;
    virtual ~Animation() = default;

    std::string key_path;
    // Clock seconds; 0 means "when added". Relative starts: now() + delay.
    double begin_time = 0;
    // Seconds added to the animation's local time (starts it part-way in).
    double time_offset = 0;
    double duration = 0;
    double speed = 1;
    // Cycles to play; 0 plays once, FOREVER never ends.
    double repeat_count = 0;
    // When positive, the animation repeats for this many seconds instead.
    double repeat_duration = 0;
    bool autoreverses = false;
    FillMode fill_mode = FillMode::removed;
    bool removed_on_completion = true;
    // The value is added to what the property shows without this animation.
    bool additive = false;
    // Each repeat starts where the previous one ended.
    bool cumulative = false;
    // The most frames a second this animation needs (slow ambient motion asks
    // fewer than the display gives); 0 is the display's rate.
    double frame_rate = 0;
    // Called once, true when the animation ran to its end, false when it was
    // removed or replaced first. Runs on the main thread from the ticker.
    std::function<void(bool finished)> completion;

    struct Sample {
        // Progress through the current cycle, 0 to 1, before any timing function.
        double fraction = 0;
        // Completed cycles before this one.
        double cycle = 0;
    };
    // Where the animation stands at a clock time; none when it does not apply
    // then (before its start without a backwards fill, after its end without a
    // forwards fill).
    [[nodiscard]] std::optional<Sample> sample(double now) const;
    [[nodiscard]] bool finished(double now) const;
    [[nodiscard]] double effective_duration() const {
        return duration > 0 ? duration : DEFAULT_DURATION;
    }

    // The value at a sample; `underlying` is what the property shows without
    // this animation (used by from/to-less basic animations and additive mode).
    [[nodiscard]] Value value(const Sample& sample, const Value& underlying) const;

    [[nodiscard]] virtual std::shared_ptr<Animation> copy() const = 0;

  protected:
    // The value for a fraction through one cycle.
    [[nodiscard]] virtual Value value_at(double fraction, const Value& underlying) const = 0;

  private:
    friend class Layer;
    std::vector<std::shared_ptr<detail::CompletionGroup>> groups_;
    bool done_ = false;
};

class BasicAnimation : public Animation {
  public:
    std::optional<Value> from;
    std::optional<Value> to;
    std::optional<Value> by;
    TimingFunction timing = TimingFunction::linear();

    static std::shared_ptr<BasicAnimation> make(std::string key_path, Value from, Value to,
                                                double duration,
                                                TimingFunction timing = TimingFunction::linear());
    [[nodiscard]] std::shared_ptr<Animation> copy() const override {
        return std::make_shared<BasicAnimation>(*this);
    }

  protected:
    [[nodiscard]] Value value_at(double fraction, const Value& underlying) const override;
    // Progress along from -> to for a fraction (springs replace this).
    [[nodiscard]] virtual double progress(double fraction) const { return timing(fraction); }
};

// A damped spring from `from` to `to`: mass, stiffness, damping and initial
// velocity (in travels per second) as a physical spring has them.
class SpringAnimation : public BasicAnimation {
  public:
    double mass = 1;
    double stiffness = 100;
    double damping = 10;
    double initial_velocity = 0;

    // A spring by response (seconds, the period of the undamped oscillation)
    // and damping ratio (1 critical, below 1 overshoots): stiffness
    // (2 pi / response)^2, damping ratio * 4 pi / response, mass 1; its
    // duration is its settling duration.
    static std::shared_ptr<SpringAnimation> make(std::string key_path, Value from, Value to,
                                                 double response, double ratio);

    // The spring's position after t seconds as a fraction of its travel
    // (0 at the start, 1 at rest), in closed form.
    [[nodiscard]] double position(double seconds) const;
    // The time after which the spring stays within SETTLED of its travel from
    // the rest point: the last moment it is farther, found on a 1 ms grid up to
    // the bound its decay envelope gives (at most 60 s).
    [[nodiscard]] double settling_duration() const;
    static constexpr double SETTLED = 0.001;

    [[nodiscard]] std::shared_ptr<Animation> copy() const override {
        return std::make_shared<SpringAnimation>(*this);
    }

  protected:
    [[nodiscard]] double progress(double fraction) const override {
        return position(fraction * effective_duration());
    }
};

enum class CalculationMode { linear, discrete, paced };
enum class RotationMode { none, automatic, automatic_reverse };

class KeyframeAnimation : public Animation {
  public:
    std::vector<Value> values;
    // Fractions of the duration, one per value, rising from 0 to 1; empty
    // spaces the values evenly.
    std::vector<double> key_times;
    // One curve per segment between values (or one for all); empty is linear.
    std::vector<TimingFunction> timing_functions;
    // The curve over the whole animation before the segments are found.
    TimingFunction timing = TimingFunction::linear();
    CalculationMode calculation = CalculationMode::linear;
    // A path for a point property ("position"): the values are ignored and the
    // point moves along the path at an even speed.
    std::optional<QPainterPath> path;
    // Along a path, also turns the layer to the path's direction.
    RotationMode rotation = RotationMode::none;

    static std::shared_ptr<KeyframeAnimation> make(std::string key_path, std::vector<Value> values,
                                                   double duration);
    [[nodiscard]] std::shared_ptr<Animation> copy() const override {
        return std::make_shared<KeyframeAnimation>(*this);
    }
    // The direction of the path at a fraction, radians, for automatic rotation.
    [[nodiscard]] std::optional<double> angle_at(const Sample& sample) const;

  protected:
    [[nodiscard]] Value value_at(double fraction, const Value& underlying) const override;
};

// A fade from what a layer showed when the transition was added to what it
// shows now (the crossfade of contents, the reduced-motion fade).
struct Transition {
    double duration = DEFAULT_DURATION;
    TimingFunction timing = TimingFunction::linear();
    double begin_time = 0;
    std::function<void(bool finished)> completion;
};

}  // namespace quenlo::ui::layer
