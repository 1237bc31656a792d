/*
 * Plays lists of precomputed values on layers and computes the values for the toggle's slide. The
 * typed play functions convert their lists and hand them to play, which sets the resting value and
 * adds the animation. The curves are functions of time built on spring_at, which integrates from
 * time 0 on each call and keeps no state, so they can be sampled in any order, for instance by
 * sample_with. The knob's stretch joins two springs: the slide's speed decides how far it is
 * stretched, while the recovery spring brings its starting scales back to 1.
 */
#include "ui/design/keyframes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::keyframes {

namespace {
// Four integration steps fit in one sample at 60 a second.
constexpr double STEP = 1.0 / 240;

// For a unit mass with w = 2 * pi / response, stiffness is w squared and damping is 2 * fraction *
// w. A response of 0.36 and a fraction of 0.7 give w of about 17.45, k of about 305 and c of about
// 24.4.
SpringCurve spring_of(double response, double fraction) {
    return {std::pow(2 * M_PI / response, 2), 4 * M_PI * fraction / response};
}
}  // namespace

void play(layer::Layer& layer, std::string_view key_path, std::vector<layer::Value> values,
          bool repeat, double duration, double frame_rate) {
    if (values.empty()) {
        return;
    }
    // Written as a negated comparison so that a duration that is not a number fails it too and is
    // raised to the minimum.
    if (!(duration >= 1.0 / RATE)) {
        duration = 1.0 / RATE;
    }
    layer::Transaction transaction;
    // Setting the model value below should not set off an implicit animation of its own beside the
    // keyframes.
    layer::Transaction::set_disable_actions(true);
    // Copied before the list is moved into the animation, after which values can no longer be
    // read.
    const layer::Value last = values.back();
    auto animation =
        layer::KeyframeAnimation::make(std::string(key_path), std::move(values), duration);
    animation->frame_rate = frame_rate;
    if (repeat) {
        animation->repeat_count = layer::FOREVER;
    } else {
        layer.set_value(key_path, last);
    }
    layer.add_animation(animation, std::string(key_path));
}

void play_numbers(layer::Layer& layer, std::string_view key_path,
                  const std::vector<double>& numbers, double duration) {
    play(layer, key_path, std::vector<layer::Value>(numbers.begin(), numbers.end()), false,
         duration);
}

void play_rects(layer::Layer& layer, std::string_view key_path, const std::vector<QRectF>& rects,
                bool repeat, double duration) {
    play(layer, key_path, std::vector<layer::Value>(rects.begin(), rects.end()), repeat, duration);
}

void play_transforms(layer::Layer& layer, std::string_view key_path,
                     const std::vector<layer::Transform3D>& transforms, bool repeat,
                     double duration) {
    play(layer, key_path, std::vector<layer::Value>(transforms.begin(), transforms.end()), repeat,
         duration);
}

std::vector<double> sample_with(double duration, const std::function<double(double)>& curve) {
    // Rounding up keeps the spacing at 1/60 s or less: 0.36 s gives n = 22, so 23 values about
    // 0.0164 s apart, with both ends included.
    double n = std::ceil(duration * RATE);
    if (!(n >= 1) || !std::isfinite(n)) {
        n = 1;
    }
    if (!(duration > 0) || !std::isfinite(duration)) {
        // No time to sample: the curve's start, twice.
        duration = 0;
    }
    const auto count = static_cast<std::size_t>(n);
    std::vector<double> out;
    out.reserve(count + 1);
    for (std::size_t i = 0; i <= count; ++i) {
        out.push_back(curve(duration * static_cast<double>(i) / n));
    }
    return out;
}

std::pair<double, double> spring_at(double k, double c, double x0, double t) {
    double x = x0;
    double v = 0;
    double remaining = t;
    while (remaining > 0) {
        // The last step is cut to what is left: t = 0.01 takes two steps of 1/240 s and one of
        // about 0.0017 s. With t at 0 or below no step runs and the result is (x0, 0).
        const double h = std::min(STEP, remaining);
        const double a = -k * (x - 1) - c * v;
        // Velocity goes first and the position then uses the new velocity; swapping the two lines
        // would make this explicit Euler, which is less stable for springs.
        v += h * a;
        x += h * v;
        remaining -= h;
    }
    return {x, v};
}

SpringCurve slide_spring() {
    return spring_of(0.36, 0.7);
}
SpringCurve recovery_spring() {
    return spring_of(0.32, 0.55);
}

namespace {
double slide_top_speed() {
    // Worked out once, on the first call, because knob_stretch needs it for every sample.
    static const double top = [] {
        const auto s = slide_spring();
        double x = 0;
        double v = 0;
        double elapsed = 0;
        double best = 0;
        while (elapsed < 1) {
            const double a = -s.k * (x - 1) - s.c * v;
            v += STEP * a;
            x += STEP * v;
            elapsed += STEP;
            best = std::max(best, std::abs(v));
        }
        return best;
    }();
    return top;
}
}  // namespace

std::pair<double, double> knob_stretch(double sx0, double sy0, double t) {
    const auto slide = slide_spring();
    const double v = spring_at(slide.k, slide.c, 0, t).second;
    const double ratio = std::abs(v / slide_top_speed());
    // The stretch follows the speed: none at rest, and at top speed s = 0.16, which makes the knob
    // 1.16 times as wide and 0.928 times as high.
    const double s = std::isnan(ratio) ? 0.16 : 0.16 * std::min(ratio, 1.0);
    double sx = sx0;
    double sy = sy0;
    if (t > 0) {
        const auto rec = recovery_spring();
        sx = spring_at(rec.k, rec.c, sx0, t).first;
        sy = spring_at(rec.k, rec.c, sy0, t).first;
    }
    return {sx * (1 + s), sy * (1 - 0.45 * s)};
}

double slide_settle_time() {
    const auto s = slide_spring();
    double x = 0;
    double v = 0;
    double elapsed = 0;
    while (elapsed < 1) {
        const double a = -s.k * (x - 1) - s.c * v;
        v += STEP * a;
        x += STEP * v;
        elapsed += STEP;
        // Both tests are needed: this spring overshoots, so it passes through 1 while still moving
        // fast.
        if (std::abs(x - 1) < 0.002 && std::abs(v) < 0.02) {
            return elapsed;
        }
    }
    return 1;
}

// The returned functions capture their numbers by value and so may outlive this call. An index
// other than 0 to 3 gets the height curve from (1, 1).
std::function<double(double)> slide_curve(int index, double from, double to, double a, double b) {
    switch (index) {
        case 0:
            return [from, to](double t) {
                const auto s = slide_spring();
                return from + (to - from) * spring_at(s.k, s.c, 0, t).first;
            };
        case 1:
            return [a, b](double t) { return knob_stretch(a, b, t).first; };
        case 2:
            return [a, b](double t) { return knob_stretch(a, b, t).second; };
        case 3:
            return [](double t) { return knob_stretch(1, 1, t).first; };
        default:
            return [](double t) { return knob_stretch(1, 1, t).second; };
    }
}

}  // namespace quenlo::ui::design::keyframes
