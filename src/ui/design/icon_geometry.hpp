#pragma once
// How icon glyphs become paths. A glyph is written as path commands on a
// 24-unit grid whose y axis points down; `build` scales the grid to a size in
// points and flips it into the layers' y-up space, expanding circles,
// rounded rectangles and arcs on the way.

#include <QPainterPath>
#include <array>
#include <cstdint>
#include <vector>

#include "ui/design/color.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::design::icons {

enum class CmdKind : std::uint8_t {
    Move = 0,       // x, y: starts a new subpath
    Line = 1,       // x, y
    Quad = 2,       // control x, y; end x, y
    Curve = 3,      // first control x, y; second control x, y; end x, y
    Close = 4,      // closes the subpath
    Circle = 5,     // centre x, y; radius: a closed circle
    RoundRect = 6,  // left, top, width, height, corner radius: closed
    Arc = 7,        // centre x, y; radius; start and end in degrees: open, its own subpath
};

// Angles turn from +x toward +y, so growing angles go clockwise on screen.
struct Cmd {
    CmdKind kind = CmdKind::Move;
    std::array<double, 6> v{};
    bool operator==(const Cmd&) const = default;
};

// Makers for glyph tables.
namespace cmd {
[[nodiscard]] constexpr Cmd move(double x, double y) {
    return {CmdKind::Move, {x, y}};
}
[[nodiscard]] constexpr Cmd line(double x, double y) {
    return {CmdKind::Line, {x, y}};
}
[[nodiscard]] constexpr Cmd quad(double cx, double cy, double x, double y) {
    return {CmdKind::Quad, {cx, cy, x, y}};
}
[[nodiscard]] constexpr Cmd curve(double c1x, double c1y, double c2x, double c2y, double x,
                                  double y) {
    return {CmdKind::Curve, {c1x, c1y, c2x, c2y, x, y}};
}
[[nodiscard]] constexpr Cmd close() {
    return {CmdKind::Close, {}};
}
[[nodiscard]] constexpr Cmd circle(double cx, double cy, double r) {
    return {CmdKind::Circle, {cx, cy, r}};
}
[[nodiscard]] constexpr Cmd round_rect(double x, double y, double w, double h, double r) {
    return {CmdKind::RoundRect, {x, y, w, h, r}};
}
[[nodiscard]] constexpr Cmd arc(double cx, double cy, double r, double from, double to) {
    return {CmdKind::Arc, {cx, cy, r, from, to}};
}
}  // namespace cmd

// Grid units of the stroke width.
inline constexpr double STROKE = 2.4;
inline constexpr double GRID = 24;

// A new path of the commands on the grid scaled by size / 24, grid point
// (x, y) landing on (x * size / 24, (24 - y) * size / 24); filled with the
// non-zero rule.
[[nodiscard]] QPainterPath build(const std::vector<Cmd>& commands, double size);

// The commands without circles, rounded rectangles and arcs: only moves,
// lines, quadratic and cubic curves and closes, still on the grid.
[[nodiscard]] std::vector<Cmd> expand(const std::vector<Cmd>& commands);

// Appends an arc: a move to its start, then max(1, ceil(|to - from| / 90))
// cubic parts of equal span, controls r * 4/3 * tan(span / 4) along the
// tangents.
void arc(std::vector<Cmd>& out, double cx, double cy, double r, double from, double to);

// Count rays about a centre from the inner to the outer radius, the first
// at `first` degrees, the others evenly round.
[[nodiscard]] std::vector<Cmd> rays(double cx, double cy, int count, double inner, double outer,
                                    double first);

// Colours an icon layer without animation: its first sublayer's fill and
// every later shape sublayer's stroke.
void recolor(layer::Layer& icon_layer, Rgb colour);

}  // namespace quenlo::ui::design::icons
