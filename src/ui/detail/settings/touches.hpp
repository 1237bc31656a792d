#pragma once
// The settings page's small motions and marks: a portrait's blink, the
// portrait stage's breathing, the waiting dot's pulsing halo, the state
// dot's paint, the theme swatches' arrow keys, and the curves of the
// reaction-bubble and screen-sharing previews. Every motion is a keyframe
// animation of sampled values; all of them give way to reduced motion, and
// the looping ones follow its changes while they run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "module/ui/section.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::settings_page::touches {

// One key path's sampled values, played as one keyframe animation.
struct Track {
    std::string_view key_path;
    std::vector<double> values;
    friend bool operator==(const Track&, const Track&) = default;
};

// x clamped to 0 ... 1, then x² (3 − 2x).
[[nodiscard]] double smoothstep(double x);

// The blink, 0.32 s: the portrait widens to 1.06 and flattens to 0.9 at
// 40 % of it and comes back. (scale x, scale y) at t.
[[nodiscard]] std::pair<double, double> blink_at(double t);
// The halo's pulse, every 1.6 s: it grows from 1 to 2.4 and fades from 0.45
// during the first 0.96 s, then stays hidden. (scale, opacity) at t.
[[nodiscard]] std::pair<double, double> pulse_at(double t);
// The stage's breath, every 4 s: a scale from 1 to 1.02 and back.
[[nodiscard]] double breath_at(double t);
// The reaction bubble's preview, 1.2 s: (opacity, scale, y translation).
struct BubbleFrame {
    double opacity = 0;
    double scale = 0;
    double shift = 0;
    friend bool operator==(const BubbleFrame&, const BubbleFrame&) = default;
};
[[nodiscard]] BubbleFrame bubble_at(double t);
// The screen-sharing scene's scale 0.45 s into a change of its state byte.
[[nodiscard]] double scene_scale_at(double t, bool set);

inline constexpr double BLINK = 0.32;
inline constexpr double PULSE = 1.6;
inline constexpr double BREATH = 4;
// The breath's frames a second: its fastest point (the portrait's foot, at
// most 96 points below its anchor) moves 1.5 points a second, so a frame
// moves it at most 0.3 points, too little to see as a step; and 5 a second
// shares the scenery's frames (its motes are drawn 10 times a second).
inline constexpr double BREATH_RATE = 5;
inline constexpr double BUBBLE = 1.2;
inline constexpr double SCENE = 0.45;

[[nodiscard]] std::vector<Track> blink_tracks();
[[nodiscard]] std::vector<Track> pulse_tracks();
[[nodiscard]] std::vector<Track> breath_tracks();
[[nodiscard]] std::vector<Track> bubble_tracks();
[[nodiscard]] std::vector<Track> scene_tracks(bool set);

// Plays the blink once; nothing under reduced motion.
void blink_once(layer::Layer& layer);

// A looping touch, kept by the view that started it. `stop` clears the
// alive flag and removes the animations of its key paths.
struct Looping {
    std::shared_ptr<layer::Layer> layer;
    std::shared_ptr<bool> alive;
    std::vector<std::string_view> key_paths;
    void stop() const;
};

// Starts (or, under reduced motion, removes) the tracks, repeating over the
// period, now and at every later change of reduced motion while the layer
// lives and the loop is alive; a slow loop asks for fewer frames a second
// than the display's (0).
[[nodiscard]] Looping keep_looping(const std::shared_ptr<layer::Layer>& layer,
                                   std::vector<Track> tracks, double period, double frame_rate = 0);
void play(layer::Layer& layer, const std::vector<Track>& tracks, double period,
          double frame_rate = 0);
[[nodiscard]] Looping keep_pulsing(const std::shared_ptr<layer::Layer>& layer);
[[nodiscard]] Looping keep_breathing(const std::shared_ptr<layer::Layer>& layer);

// How the state dot (8 x 8, round) and its halo are painted.
struct DotPaint {
    bool ring = false;  // a 1.5 pt ring inside the outline instead of the full dot
    design::palette::Token fill = design::palette::Token::Accent;
    std::optional<design::palette::Token> stroke;
    design::palette::Token halo = design::palette::Token::Gold;
    friend bool operator==(const DotPaint&, const DotPaint&) = default;
};
[[nodiscard]] DotPaint dot_paint(module::ui::Status status, bool dark);

// The theme swatches' arrows: the previous or next swatch, none past
// either end (no wrap-around). `key` is Left (-1) or Right (+1).
[[nodiscard]] std::optional<std::size_t> swatch_step(std::size_t current, std::size_t count,
                                                     int key);

}  // namespace quenlo::ui::settings_page::touches
