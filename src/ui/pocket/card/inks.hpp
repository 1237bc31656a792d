#pragma once
// The colours a card's tint gives: its ink at a minimum contrast against the
// paper, the four colours of its gauge and its state mark. The block views
// colour their bars and levels with the same rule.

#include <cstdint>
#include <optional>

#include "module/ui/card.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::ui::pocket::card {

// A card's tint: 0 plain, 1 accent, 2 loop, 3 moss, 4 and above soil.
using Tint = std::uint8_t;

// The tint's base colour mixed toward the ink in steps of 0.05 until its
// contrast against the paper reaches the minimum (the ink when none does);
// none for the plain tint.
[[nodiscard]] std::optional<design::Rgb> tint_ink(Tint tint, const design::palette::Palette& p,
                                                  double minimum_contrast);

struct GaugeInks {
    design::Rgb fill;
    design::Rgb track;
    design::Rgb background;
    design::Rgb soft;
    bool operator==(const GaugeInks&) const = default;
};
// The fill from the tint, else from the gauge tint, else the accent; the
// track is the paper mixed 12 % toward the ink.
[[nodiscard]] GaugeInks gauge_inks(Tint tint, Tint gauge_tint, const design::palette::Palette& p);

// A colour `from` mixed toward `to` in steps of 0.05 until it reaches the
// contrast against `ground`; `to` when it never does.
[[nodiscard]] design::Rgb toward_contrast(design::Rgb from, design::Rgb to, design::Rgb ground,
                                          double minimum_contrast);

// The small dot a card shows for its state: plain, ringed, or none.
enum class MarkForm : std::uint8_t { plain, ringed, hidden };
struct Mark {
    MarkForm form = MarkForm::hidden;
    design::Rgb ring;
    design::Rgb dot;
    bool operator==(const Mark&) const = default;
};
// A switch card shows none (its flood tells its state). Otherwise by the
// card's state mark: nothing pressing shows the tint's dot (none for a
// plain tint); urgent a highlight dot, ringed in the light appearance; a
// state that is on an accent dot.
[[nodiscard]] Mark base_mark(const module::ui::Card& card, Tint tint,
                             const design::palette::Palette& p);

}  // namespace quenlo::ui::pocket::card
