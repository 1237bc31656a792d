#pragma once
// What the block views share: their text styles, the colour rules of bars
// and traces, the entrance animations, and the glide of a history that
// moved on. Main thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/design/palette.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::pocket::blocks {

namespace palette = design::palette;
using design::Rgb;
using palette::Token;

// The current habitat's n-th numbered text weight (1 to 8).
[[nodiscard]] double weight(int n);

enum class Face : std::uint8_t { display = 0, text = 1, mono = 2 };
// A text style; an optical size of none follows the point size.
[[nodiscard]] typography::TextStyle text_style(Face face, double size, double line_height,
                                               double weight, std::optional<double> optical = {},
                                               double kern = 0, bool tabular = false,
                                               bool capitals = false);

// The styles most blocks use.
namespace styles {
// Mono 10.5 / 14, w6, kern 0.4, capitals: small labels above things.
[[nodiscard]] typography::TextStyle tag();
// The same without capitals.
[[nodiscard]] typography::TextStyle mono_label();
// Text 12.5 / 17, w5.
[[nodiscard]] typography::TextStyle small();
// Text 14.5 / 21 at optical size 14, in a weight (w3 for running text).
[[nodiscard]] typography::TextStyle line(int w = 3, bool tabular = false);
// Mono 11.5 / 15, w7, tabular digits.
[[nodiscard]] typography::TextStyle mono_figures();
// Display 26 / 30 at optical size 48, w1.
[[nodiscard]] typography::TextStyle big_figure(bool tabular = true);
}  // namespace styles

// Token 1 mixed 12 % toward token 2: the track under bars and rings.
[[nodiscard]] Rgb track_colour(const palette::Palette& p);
// Token 0 mixed 14 % toward token 2: hour lines and separators.
[[nodiscard]] Rgb rule_colour(const palette::Palette& p);
// The token's colour mixed toward the ink until it reaches contrast 3 against
// the paper.
[[nodiscard]] Rgb token_ink(Token token, const palette::Palette& p);
// The fill of a bar of a tone: 0 and 1 the accent, 2 the alert ink, higher
// tones the card tint inks.
[[nodiscard]] Rgb ink_of(std::uint8_t tone, const palette::Palette& p);
// The tint ink of max(tint, 1) at contrast 3, else the accent.
[[nodiscard]] Rgb tint_fill(std::uint8_t tint, const palette::Palette& p);

// Reduced motion: the app's override, else the desktop's setting.
[[nodiscard]] bool reduced();

// A delayed entrance: from a value to the model value (`to` none) or to a
// given one, ease-out, filling backwards, starting `delay` seconds from now.
// The model value is left alone.
void ease_in(layer::Layer& layer, std::string_view key_path, double from, std::optional<double> to,
             double duration, double delay);
// The same as a spring of that response and damping ratio; `frame_rate`
// the frames a second it needs (0 the display's).
void spring_in(layer::Layer& layer, std::string_view key_path, double from, double to,
               double response, double ratio, double delay, double frame_rate = 0);

// Frames a second that step a motion of `speed` points a second by about a
// point each: a slow slide of a few points repaints a few times, not on
// every frame of the display. At least MIN_PACE, at most the display's.
[[nodiscard]] double pixel_pace(double speed);
inline constexpr double MIN_PACE = 0.5;
// Points along a stroke below which a value's step is not seen: such a step
// is taken at once instead of drawn over frames.
inline constexpr double LEAST_VISIBLE = 0.5;
// The pace of a small dot sprung in from `from` times its size to its size:
// its rim's fastest speed, about the travel once per response.
[[nodiscard]] double dot_pace(double size, double from, double response);

// Whether a new series is the old one moved on by 1 to 4 samples, and by how
// many (the old newest value is never compared).
struct Moved {
    bool moved = false;
    std::size_t steps = 0;
    bool operator==(const Moved&) const = default;
};
[[nodiscard]] Moved moved_on(std::span<const float> old_series, std::span<const float> series);
// Slides the layer in from `distance` points to the right, linearly, over the
// duration held to 0.2 .. 6 seconds, stepped at the pace of its points.
void glide(layer::Layer& layer, double distance, double duration);
// A glide duration: at least 0.1 s, NaN counting as 0.1.
[[nodiscard]] double glide_seconds(double seconds);

}  // namespace quenlo::ui::pocket::blocks
