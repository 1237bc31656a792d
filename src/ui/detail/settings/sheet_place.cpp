#include "ui/detail/settings/sheet_place.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/keyframes.hpp"

namespace quenlo::ui::settings_page::sheet {

namespace {
constexpr double MOST = 360;
constexpr double PAD = 12;
constexpr double MARGIN = 16;  // kept to the covered view's edges
constexpr double NEAR = 4;     // between the row and the card

// Response 0.34 s, damping fraction 0.62, from 0.9 toward 1.
constexpr double K = 341.50880280586006;
constexpr double C = 22.915146414419667;
constexpr double FROM = 0.9;
constexpr double STEP = 1.0 / 240;

double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}
}  // namespace

Placement place(const PlaceIn& in) {
    Placement out;
    out.backdrop = in.covered;
    const double w = std::clamp(in.width, 1.0, MOST);
    const double inner = std::max(w - 2 * PAD, 1.0);
    const double t = in.title ? in.title(inner) : 0;
    out.title = {0, 0, inner, t};
    double y = 0;
    for (const auto& opt : in.options) {
        const double h = layout::option_height(opt);
        out.rows.push_back({0, y, inner, h});
        y += h + 2;
    }
    const double list = layout::option_list_height(in.options);
    out.list = {0, t + 8, inner, list};
    const double h = t + 8 + list + 2 * PAD;

    // In the backdrop's own coordinates.
    const double room = in.covered.height;
    const double top = in.row_top - in.covered.y;
    const double bottom = in.row_bottom - in.covered.y;
    double body_y = 0;
    if (bottom + NEAR + h <= room - MARGIN) {
        body_y = bottom + NEAR;
    } else if (top - NEAR - h >= MARGIN) {
        body_y = top - NEAR - h;
    } else {
        // Fitting neither below nor above the row: 16 pt from the top, or
        // higher when the card is taller than the room left under that.
        body_y = std::clamp(room - h, 0.0, MARGIN);
    }
    const double left = in.left - in.covered.x;
    const double body_x = std::max(std::min(left, in.covered.width - w), 0.0);
    out.body = {body_x, body_y, w, h};
    // Never narrower than 1 pt, however narrow the card.
    out.content = {PAD, PAD, inner, h - 2 * PAD};
    return out;
}

double grow_duration() {
    double x = FROM;
    double v = 0;
    double elapsed = 0;
    while (elapsed < 1) {
        const double a = -K * (x - 1) - C * v;
        v += STEP * a;
        x += STEP * v;
        elapsed += STEP;
        if (std::abs(x - 1) < 0.002 && std::abs(v) < 0.02)
            break;
    }
    return std::max(std::min(elapsed, 1.0), 0.1);
}

Grown grown(double s, layout::Rect body, double from_x, double from_y) {
    const double scale = design::keyframes::spring_at(K, C, FROM, s).first;
    // The offset rides the same spring, from 6 toward 0.
    const double offset = 6 * (1 - scale) / (1 - FROM);
    const bool opened_below = from_y < body.y;
    Grown out;
    out.scale = scale;
    out.anchor_x = std::clamp(from_x - body.x, 0.0, body.width);
    out.anchor_y = opened_below ? 0 : body.height;
    out.shift_y = opened_below ? -offset : offset;
    out.opacity = smoothstep(s / 0.1);
    return out;
}

std::vector<Grown> grow_frames(layout::Rect body, double from_x, double from_y) {
    const double duration = grow_duration();
    const auto n = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(duration * 60)));
    std::vector<Grown> out;
    out.reserve(n + 1);
    for (std::size_t j = 0; j <= n; ++j)
        out.push_back(grown(duration * static_cast<double>(j) / static_cast<double>(n), body,
                            from_x, from_y));
    // The last frame is the rest state.
    out.back() = Grown{1, out.back().anchor_x, out.back().anchor_y, 0, 1};
    return out;
}

}  // namespace quenlo::ui::settings_page::sheet
