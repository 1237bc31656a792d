#pragma once
// The state dot of a service: a round 8 pt dot painted by its status (a ring
// while off, full while on or waiting) and the halo that pulses behind it
// while the service waits for a permission.

#include "module/ui/section.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::settings_page::tile {

inline constexpr double DOT = 8;

// Sets both layers' paths and colours; run it quietly (no implicit motion).
void paint_dot(layer::ShapeLayer& dot, layer::ShapeLayer& halo, module::ui::Status status,
               const design::palette::Palette& palette);

}  // namespace quenlo::ui::settings_page::tile
