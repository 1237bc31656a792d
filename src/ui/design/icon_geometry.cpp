/*
 * Turns glyph command lists into Qt paths in two passes, and recolours finished icon layers. The
 * first pass rewrites circles, rounded rectangles and arcs as moves, lines, curves and closes
 * while still on the y-down grid. The second scales and flips the points of what remains, so
 * angles and corner order are settled before the flip and need no y-up variant.
 */
#include "ui/design/icon_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::icons {

namespace {

constexpr double DEGREES = std::numbers::pi / 180.0;

// The radius is cut to half the shorter side, so opposite corners can't overlap. Each corner is
// one quadratic whose control is the sharp corner itself.
void round_rect(std::vector<Cmd>& out, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    out.push_back(cmd::move(x + r, y));
    out.push_back(cmd::line(x + w - r, y));
    out.push_back(cmd::quad(x + w, y, x + w, y + r));
    out.push_back(cmd::line(x + w, y + h - r));
    out.push_back(cmd::quad(x + w, y + h, x + w - r, y + h));
    out.push_back(cmd::line(x + r, y + h));
    out.push_back(cmd::quad(x, y + h, x, y + h - r));
    out.push_back(cmd::line(x, y + r));
    out.push_back(cmd::quad(x, y, x + r, y));
    out.push_back(cmd::close());
}

}  // namespace

void arc(std::vector<Cmd>& out, double cx, double cy, double r, double from, double to) {
    const double sweep = to - from;
    // At least one part, so an empty sweep doesn't divide by zero. A 268 degree sweep gives three
    // parts of about 89.3 degrees.
    const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0)));
    const double span = sweep / parts * DEGREES;
    // Takes the sign of the span, so a falling arc gets its controls on the right side too. For 90
    // degrees it is about 0.552.
    const double k = 4.0 / 3.0 * std::tan(span / 4);
    double a0 = from * DEGREES;
    out.push_back(cmd::move(cx + r * std::cos(a0), cy + r * std::sin(a0)));
    for (int i = 0; i < parts; ++i) {
        const double a1 = a0 + span;
        out.push_back(cmd::curve(cx + r * std::cos(a0) - k * r * std::sin(a0),
                                 cy + r * std::sin(a0) + k * r * std::cos(a0),
                                 cx + r * std::cos(a1) + k * r * std::sin(a1),
                                 cy + r * std::sin(a1) - k * r * std::cos(a1),
                                 cx + r * std::cos(a1), cy + r * std::sin(a1)));
        a0 = a1;
    }
}

std::vector<Cmd> rays(double cx, double cy, int count, double inner, double outer, double first) {
    std::vector<Cmd> out;
    for (int i = 0; i < count; ++i) {
        const double a = (first + i * 360.0 / count) * DEGREES;
        out.push_back(cmd::move(cx + inner * std::cos(a), cy + inner * std::sin(a)));
        out.push_back(cmd::line(cx + outer * std::cos(a), cy + outer * std::sin(a)));
    }
    return out;
}

std::vector<Cmd> expand(const std::vector<Cmd>& commands) {
    std::vector<Cmd> out;
    out.reserve(commands.size() * 2);
    for (const Cmd& c : commands) {
        const auto& v = c.v;
        switch (c.kind) {
            case CmdKind::Circle:
                // The close joins the last cubic to the start, so a stroked circle has no end
                // caps.
                arc(out, v[0], v[1], v[2], 0, 360);
                out.push_back(cmd::close());
                break;
            case CmdKind::RoundRect:
                round_rect(out, v[0], v[1], v[2], v[3], v[4]);
                break;
            case CmdKind::Arc:
                arc(out, v[0], v[1], v[2], v[3], v[4]);
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

QPainterPath build(const std::vector<Cmd>& commands, double size) {
    const double s = size / GRID;
    // At size 48 the scale is 2, and grid point (12, 5) lands on (24, 38).
    const auto at = [s](double x, double y) { return QPointF(x * s, (GRID - y) * s); };
    QPainterPath path;
    // Qt's default is odd-even, which would punch holes where filled pieces overlap. Circles and
    // rounded rectangles both run clockwise on screen, so their overlaps add up.
    path.setFillRule(Qt::WindingFill);
    for (const Cmd& c : expand(commands)) {
        const auto& v = c.v;
        switch (c.kind) {
            case CmdKind::Move:
                path.moveTo(at(v[0], v[1]));
                break;
            case CmdKind::Line:
                path.lineTo(at(v[0], v[1]));
                break;
            case CmdKind::Quad:
                path.quadTo(at(v[0], v[1]), at(v[2], v[3]));
                break;
            case CmdKind::Curve:
                path.cubicTo(at(v[0], v[1]), at(v[2], v[3]), at(v[4], v[5]));
                break;
            case CmdKind::Close:
                path.closeSubpath();
                break;
            default:
                break;
        }
    }
    return path;
}

void recolor(layer::Layer& icon_layer, Rgb colour) {
    layer::quietly([&] {
        bool first = true;
        for (const auto& sub : icon_layer.sublayers()) {
            auto* shape = dynamic_cast<layer::ShapeLayer*>(sub.get());
            if (shape) {
                if (first) {
                    shape->set_fill(colour.qcolor());
                } else {
                    shape->set_stroke(colour.qcolor());
                }
            }
            // Cleared even when the first sublayer is no shape layer, so a later one is never
            // filled by mistake.
            first = false;
        }
    });
}

}  // namespace quenlo::ui::design::icons
