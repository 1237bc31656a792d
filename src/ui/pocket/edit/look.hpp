#pragma once
// The editor's feedback: the stock effects that draw the eye (a flash, a
// pulse, a hop, a shiver), the shake of a grip that finds no room, the squash
// of a card let go, the lifted look of the card in hand, and the plan by
// which the cards that make way slide there, nearest first. The curves are
// sampled once per effect at 60 samples a second; none of these checks
// reduced motion: the callers do.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "ui/layer/transform3d.hpp"
#include "ui/pocket/layout.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::pocket::edit::look {

// Opacity at t seconds: up in the first fifth of 0.5 s, then down to nothing.
[[nodiscard]] double flash(double t);
// Scale at t seconds: 1 -> 1.12 -> 0.97 -> 1 over 0.5 s.
[[nodiscard]] double pulse(double t);
// Height of the hop at x (0..1 of its 0.45 s).
[[nodiscard]] double hop(double x);
// The shiver's angle in radians at x (0..1 of its 0.4 s).
[[nodiscard]] double shiver(double x);
// The shake's offset in points at x (0..1 of its 0.32 s).
[[nodiscard]] double shake(double x);
// The squash's scale factors at x (0..1 of its 0.42 s).
[[nodiscard]] std::pair<double, double> squash(double x);

// `t` applied about a point of the layer's bounds (rather than its anchor).
[[nodiscard]] layer::Transform3D about(const layer::Layer& layer, QPointF point,
                                       const layer::Transform3D& t);
// Turned by `angle` and scaled by 1.04 about the centre, 2 pt up.
[[nodiscard]] layer::Transform3D lifted(const layer::Layer& layer, double angle);

void play_flash(layer::Layer& layer);
void play_pulse(layer::Layer& layer);
void play_nudge(layer::Layer& layer);
// Under the key "edit-shiver", so that a new shiver replaces a running one.
void play_shiver_about(layer::Layer& layer, double fx, double fy, double delay);
void play_shake(layer::Layer& layer);
void play_squash(layer::Layer& layer);
// The card in hand: level at once, or turned and easing out to level.
void play_lifted(layer::Layer& layer, double angle);

// The tilt of a dragged card at a horizontal speed (points per second).
[[nodiscard]] double tilt_of(double velocity);

// One card laid anew, and where it was.
struct Laid {
    module::pocket::CardId card;
    layout::Rect now;
};
struct Slide {
    std::size_t index = 0;  // into the cards laid
    double dx = 0;          // from the old place to the new
    double dy = 0;
    double delay = 0;
    double response = 0.34;
    double ratio = 0.8;
    bool squash = false;  // the card just let go
    friend bool operator==(const Slide&, const Slide&) = default;
};
// Which cards slide, from where, in which order: nearest the moving card's
// place first, 0.04 s apart while a gesture runs; the card let go at once,
// with a squash.
[[nodiscard]] std::vector<Slide> plan_moves(std::span<const Laid> laid,
                                            std::span<const Laid> before,
                                            const std::optional<module::pocket::CardId>& dragged,
                                            const std::optional<module::pocket::CardId>& settling,
                                            std::optional<QPointF> reference, bool gesture);

// Plays a slide on a layer: its springs on each axis that moved 0.25 pt or
// more, or, under reduced motion, a 0.12 s fade.
void play_slide(layer::Layer& layer, const Slide& slide, bool reduced, double now);

}  // namespace quenlo::ui::pocket::edit::look
