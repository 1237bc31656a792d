/*
 * Bends one shared hatching pose to suit the figure: adjusted first reshapes the figure's own
 * piece in figure_piece, then the lid, cup and eyes, and transform_value turns any resulting piece
 * into a layer matrix. Nothing is kept between calls, so the same pose gives the same result.
 */
#include "ui/detail/welcome/art/adjust.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::welcome::hatch {

namespace {

double smooth(double k) {
    return k * k * (3 - 2 * k);
}

PieceState figure_piece(art::Figure figure, const PieceState& p) {
    using art::Figure;
    // Scaling the distance from 1 keeps a resting piece at rest: a scale_x of 1.2 becomes 1.04 for
    // Stone.
    const double dx = p.scale_x - 1;
    const double dy = p.scale_y - 1;
    PieceState f = p;
    switch (figure) {
        case Figure::Jelly:
            break;
        case Figure::Stone:
            f.scale_x = 1 + 0.2 * dx;
            f.scale_y = 1 + 0.2 * dy;
            break;
        case Figure::Melon:
            f.y = 0.65 * p.y;
            f.angle = p.angle + 0.004 * std::max(p.y, 0.0);
            f.scale_x = 1 + 0.5 * dx;
            f.scale_y = 1 + 0.5 * dy;
            break;
        case Figure::Sprig:
            f.y = 0.7 * p.y;
            // Squash and stretch are weighted apart: a scale_y of 1.2 becomes 1.26, but 0.8
            // becomes 0.94.
            f.scale_x = dx < 0 ? 1 + 0.6 * dx : 1 + 0.25 * dx;
            f.scale_y = dy > 0 ? 1 + 1.3 * dy : 1 + 0.3 * dy;
            break;
        case Figure::Cub:
            f.y = 1.5 * p.y;
            f.angle = p.angle - 0.004 * std::max(p.y, 0.0);
            f.scale_x = 1 + 0.5 * dx;
            f.scale_y = 1 + 0.5 * dy;
            break;
    }
    return f;
}

}  // namespace

Adjusted adjusted(art::Figure figure, const Pose& pose) {
    Adjusted a{pose.lid, pose.cup, figure_piece(figure, pose.figure),
               std::max(1 - 0.92 * pose.blink, 0.04)};
    if (figure == art::Figure::Melon || figure == art::Figure::Sprig) {
        // Both fades read the pose's lid.x, before it is multiplied by 4: the cup is gone at 3.22,
        // the lid at 3.68.
        const double k1 = clamp01((pose.lid.x / 46 - 0.01) / 0.07);
        const double k2 = clamp01((pose.lid.x / 46) / 0.07);
        a.lid.x *= 4;
        a.lid.y *= 0.6;
        a.lid.angle *= 1.6;
        a.lid.opacity *= 1 - smooth(k1);
        a.cup.opacity *= 1 - smooth(k2);
    }
    if (figure == art::Figure::Melon) {
        a.eye_scale_y = 1;
    }
    return a;
}

layer::Transform3D transform_value(const PieceState& p, double scale) {
    layer::Transform3D t = layer::Transform3D::identity();
    t.m[0][0] = p.scale_x * std::cos(p.angle);
    t.m[0][1] = p.scale_x * std::sin(p.angle);
    t.m[1][0] = -p.scale_y * std::sin(p.angle);
    t.m[1][1] = p.scale_y * std::cos(p.angle);
    t.m[3][0] = p.x * scale;
    t.m[3][1] = p.y * scale;
    return t;
}

}  // namespace quenlo::ui::welcome::hatch
