#pragma once
// Keyframe animations through values computed ahead of time: a curve sampled
// 60 times a second over the duration, then played on a layer's key path.
// Also the curves of the toggle's slide (a spring and the knob's stretch).

#include <QRectF>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/layer/value.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::design::keyframes {

// Samples per second of animation.
inline constexpr double RATE = 60;

// Nothing for an empty list. Otherwise a keyframe animation of the values
// over the duration (at least 1/60 s, which is also what a duration that is
// not a number becomes), under the key path as its key. Repeating plays for
// ever and leaves the model value; otherwise the model value becomes the
// last value first, so the layer rests there. A slow motion asks for its
// frames a second (`layer::Animation::frame_rate`; 0 the display's).
void play(layer::Layer& layer, std::string_view key_path, std::vector<layer::Value> values,
          bool repeat, double duration, double frame_rate = 0);
void play_numbers(layer::Layer& layer, std::string_view key_path,
                  const std::vector<double>& numbers, double duration);
void play_rects(layer::Layer& layer, std::string_view key_path, const std::vector<QRectF>& rects,
                bool repeat, double duration);
void play_transforms(layer::Layer& layer, std::string_view key_path,
                     const std::vector<layer::Transform3D>& transforms, bool repeat,
                     double duration);

// n = ceil(duration * 60), at least 1 (1 for a duration of 0 or less, endless
// or not a number, sampled at 0); the n + 1 values curve(duration * i / n) for
// i = 0 ... n.
[[nodiscard]] std::vector<double> sample_with(double duration,
                                              const std::function<double(double)>& curve);

// A spring of stiffness k and damping c, from x0 at rest toward 1, after t
// seconds, stepped by semi-implicit Euler in steps of 1/240 s: (x, v).
[[nodiscard]] std::pair<double, double> spring_at(double k, double c, double x0, double t);

// The two springs of the toggle's slide.
struct SpringCurve {
    double k;
    double c;
};
// Response 0.36 s, damping fraction 0.7.
[[nodiscard]] SpringCurve slide_spring();
// Response 0.32 s, damping fraction 0.55.
[[nodiscard]] SpringCurve recovery_spring();

// The knob's (width scale, height scale) t seconds into a slide that began
// with the knob at scales (sx0, sy0).
[[nodiscard]] std::pair<double, double> knob_stretch(double sx0, double sy0, double t);
// The slide spring's settle time: first within 0.002 of 1 while slower than
// 0.02 per second, at most 1 s.
[[nodiscard]] double slide_settle_time();
// The five curves of the slide: 0 position from -> to, 1 and 2 the knob's
// width and height scales from (a, b), 3 and 4 the same from (1, 1).
[[nodiscard]] std::function<double(double)> slide_curve(int index, double from, double to, double a,
                                                        double b);

}  // namespace quenlo::ui::design::keyframes
