#pragma once
// What one pose means for one figure's layers: the melon's and the sprig's
// halves vanish at once, each figure pops out in its own way, and the melon,
// wearing goggles, never blinks.

#include "ui/detail/welcome/art/figure.hpp"
#include "ui/detail/welcome/art/pose.hpp"
#include "ui/layer/transform3d.hpp"

namespace quenlo::ui::welcome::hatch {

struct Adjusted {
    PieceState lid;
    PieceState cup;
    PieceState figure;
    double eye_scale_y = 1;
};

[[nodiscard]] Adjusted adjusted(art::Figure figure, const Pose& pose);

// The piece as a transform: scaled, then turned, then moved by its offset
// times the scale (points per canvas unit).
[[nodiscard]] layer::Transform3D transform_value(const PieceState& piece, double scale);

}  // namespace quenlo::ui::welcome::hatch
