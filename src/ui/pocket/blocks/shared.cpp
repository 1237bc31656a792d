/*
 * Builds text styles, mixes bar and line colours from a palette, and adds entrance and slide
 * animations to layers for the block views. The style functions go through text_style() and read
 * weights from the current habitat at the moment of the call, so a stored style keeps the weight
 * it was made with. pixel_pace() turns a speed into a frame rate, for glide() directly and for
 * callers through dot_pace(). Nothing is remembered between calls.
 */
#include "ui/pocket/blocks/shared.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/pocket/card/inks.hpp"

namespace quenlo::ui::pocket::blocks {

// Held to 1 to 8 before it becomes an index: 0 gives the first weight and 9 the eighth.
double weight(int n) {
    return design::habitat::current()
        .fonts.weights[static_cast<std::size_t>(std::clamp(n, 1, 8) - 1)];
}

typography::TextStyle text_style(Face face, double size, double line_height, double weight_value,
                                 std::optional<double> optical, double kern, bool tabular,
                                 bool capitals) {
    typography::TextStyle s;
    // Face's numeric value goes into the style, so renumbering the enum changes which face a style
    // names.
    s.face = static_cast<std::uint8_t>(face);
    s.size = size;
    s.line_height = line_height;
    s.weight = weight_value;
    s.optical_size = optical;
    s.tracking = kern;
    s.tabular = tabular;
    s.capitals = capitals;
    return s;
}

namespace styles {
typography::TextStyle tag() {
    return text_style(Face::mono, 10.5, 14, weight(6), {}, 0.4, false, true);
}
typography::TextStyle mono_label() {
    return text_style(Face::mono, 10.5, 14, weight(6), {}, 0.4);
}
typography::TextStyle small() {
    return text_style(Face::text, 12.5, 17, weight(5));
}
typography::TextStyle line(int w, bool tabular) {
    return text_style(Face::text, 14.5, 21, weight(w), 14, 0, tabular);
}
typography::TextStyle mono_figures() {
    return text_style(Face::mono, 11.5, 15, weight(7), {}, 0, true);
}
typography::TextStyle big_figure(bool tabular) {
    return text_style(Face::display, 26, 30, weight(1), 48, 0, tabular);
}
}  // namespace styles

Rgb track_colour(const palette::Palette& p) {
    return Rgb::mix(p.rgb(Token::Surface), p.rgb(Token::Ink), 0.12);
}

Rgb rule_colour(const palette::Palette& p) {
    return Rgb::mix(p.rgb(Token::Paper), p.rgb(Token::Ink), 0.14);
}

Rgb token_ink(Token token, const palette::Palette& p) {
    return card::toward_contrast(p.rgb(token), p.rgb(Token::Ink), p.rgb(Token::Paper), 3);
}

Rgb ink_of(std::uint8_t tone, const palette::Palette& p) {
    // Tone 2 is measured against the surface, where token_ink() measures against the paper.
    if (tone == 2) {
        return card::toward_contrast(p.rgb(Token::Alert), p.rgb(Token::Ink), p.rgb(Token::Surface),
                                     3);
    }
    return card::tint_ink(std::max<std::uint8_t>(tone, 1), p, 3).value_or(p.rgb(Token::Accent));
}

Rgb tint_fill(std::uint8_t tint, const palette::Palette& p) {
    return card::tint_ink(std::max<std::uint8_t>(tint, 1), p, 3).value_or(p.rgb(Token::Accent));
}

bool reduced() {
    return design::motion::reduced();
}

void ease_in(layer::Layer& layer, std::string_view key_path, double from, std::optional<double> to,
             double duration, double delay) {
    auto a = std::make_shared<layer::BasicAnimation>();
    a->key_path = std::string(key_path);
    a->from = from;
    if (to) {
        a->to = *to;
    }
    a->duration = duration;
    a->timing = layer::TimingFunction::ease_out();
    // Shows `from` during the delay; without it the model value would be seen first and then jump
    // back.
    a->fill_mode = layer::FillMode::backwards;
    a->begin_time = layer::now() + delay;
    layer.add_animation(std::move(a), std::string(key_path));
}

void spring_in(layer::Layer& layer, std::string_view key_path, double from, double to,
               double response, double ratio, double delay, double frame_rate) {
    auto a = design::spring::Spring::animation(key_path, response, ratio, from, to);
    a->fill_mode = layer::FillMode::backwards;
    a->frame_rate = frame_rate;
    a->begin_time = layer::now() + delay;
    layer.add_animation(std::move(a), std::string(key_path));
}

Moved moved_on(std::span<const float> old_series, std::span<const float> series) {
    const std::size_t n = old_series.size();
    if (n < 3 || series.size() != n) {
        return {};
    }
    // The bound n - 2 leaves at least one pair to compare for every k. Old {1, 2, 3, 4} and new
    // {2, 3, 9, 5} match at k = 1: 2 and 3 agree, and the old 4 is left out. The smallest shift
    // wins, so a flat series counts as moved by 1. A NaN in a compared pair never matches.
    for (std::size_t k = 1; k <= std::min<std::size_t>(4, n - 2); ++k) {
        bool same = true;
        for (std::size_t j = 0; j + k + 1 < n && same; ++j) {
            same = std::abs(old_series[k + j] - series[j]) < 1e-4f;
        }
        if (same) {
            return {true, k};
        }
    }
    return {};
}

double pixel_pace(double speed) {
    // Past the display's rate the pace asks for every frame (0).
    constexpr double DISPLAY = 60;
    // The sign does not matter: -12 gives 12. NaN and infinity end here too, as 0, and a speed of
    // 0 goes on to MIN_PACE.
    if (!std::isfinite(speed) || std::abs(speed) >= DISPLAY) {
        return 0;
    }
    return std::max(std::abs(speed), MIN_PACE);
}

double dot_pace(double size, double from, double response) {
    // The rim moves by half the change in size. A dot of 8 from 0.5 travels 2 points; with a
    // response of 0.4 that is about 31 frames a second. A response of 0 or less becomes infinity,
    // which pixel_pace() turns into 0.
    const double travel = std::abs(from - 1) * size / 2;
    return pixel_pace(response > 0 ? 2 * std::numbers::pi * travel / response : INFINITY);
}

void glide(layer::Layer& layer, double distance, double duration) {
    // The speed below uses the held duration, not the one asked for: 12 points over 10 seconds run
    // in 6, at 2 frames a second.
    const double seconds = std::clamp(duration, 0.2, 6.0);
    auto a = layer::BasicAnimation::make("transform.translation.x", distance, 0.0, seconds,
                                         layer::TimingFunction::linear());
    // A linear slide moves at one speed: a point a frame is as smooth as it
    // can look.
    a->frame_rate = pixel_pace(distance / seconds);
    layer.add_animation(std::move(a), "transform.translation.x");
}

double glide_seconds(double seconds) {
    // NaN fails the comparison and takes the 0.1 branch; std::max(seconds, 0.1) would let it
    // through.
    return seconds > 0.1 ? seconds : 0.1;
}

}  // namespace quenlo::ui::pocket::blocks
