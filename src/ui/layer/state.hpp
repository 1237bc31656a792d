#pragma once
// Every property a layer has, as one plain record, and access to it by the
// key paths animations name ("position.x", "transform.scale", "strokeEnd").
// The transform.* paths read and write one part of the transform (its
// translation, its rotation about z or its scale) and keep the others. The
// table in state.cpp lists every key path.

#include <optional>
#include <string_view>

#include "ui/layer/transform3d.hpp"
#include "ui/layer/value.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {

enum class FillRule { non_zero, even_odd };
enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };
enum class GradientKind { axial, radial, conic };
// How an image fills the bounds.
enum class Gravity { resize, resize_aspect, resize_aspect_fill, center };
enum class TextAlignment { left, center, right };

struct State {
    // Geometry: bounds in the layer's own space, position of the anchor point
    // in the parent's space, anchor in unit coordinates of the bounds.
    QRectF bounds;
    QPointF position;
    QPointF anchor{0.5, 0.5};
    // Drawing order among siblings (higher draws later); ties keep tree order.
    double z_position = 0;
    Transform3D transform;
    double opacity = 1;
    bool hidden = false;
    // The children of this layer use y-down geometry when the parent is y-up
    // (and y-up when it is y-down).
    bool geometry_flipped = false;
    double corner_radius = 0;
    bool masks_to_bounds = false;
    QColor background_color = Qt::transparent;
    QColor border_color = Qt::black;
    double border_width = 0;
    QColor shadow_color = Qt::black;
    double shadow_opacity = 0;
    // In the layer's parent space; y-up hosts cast downwards with (0, -3).
    QPointF shadow_offset{0, -3};
    double shadow_radius = 3;
    std::optional<QPainterPath> shadow_path;

    // Shape layers.
    QPainterPath path;
    QColor fill_color = Qt::black;
    QColor stroke_color = Qt::transparent;
    double line_width = 1;
    double stroke_start = 0;
    double stroke_end = 1;
    LineCap line_cap = LineCap::butt;
    LineJoin line_join = LineJoin::miter;
    double miter_limit = 10;
    Numbers dash_pattern;
    double dash_phase = 0;
    FillRule fill_rule = FillRule::non_zero;

    // Gradient layers: colours at locations (even spacing when empty), between
    // two points in unit coordinates of the bounds.
    Colors colors;
    Numbers locations;
    QPointF start_point{0.5, 0};
    QPointF end_point{0.5, 1};
    GradientKind gradient_kind = GradientKind::axial;

    // Image layers.
    QImage contents;
    Gravity gravity = Gravity::resize;

    // Text layers: lines split at "\n", the first at the top of the bounds.
    QString text;
    typography::TextStyle text_style;
    QColor foreground_color = Qt::black;
    TextAlignment alignment = TextAlignment::left;

    // The frame: the bounds placed around the position, in the parent's space
    // (before the transform).
    [[nodiscard]] QRectF frame() const;
};

// The properties by key path. Unknown key paths give an empty value and
// cannot be set.
[[nodiscard]] Value get(const State& state, std::string_view key_path);
bool put(State& state, std::string_view key_path, const Value& value);
[[nodiscard]] bool known_key_path(std::string_view key_path);

// A key path looked up once, to be read and written again and again (a
// running animation's, at every time it is shown). Null for an unknown one.
struct Access;
[[nodiscard]] const Access* access_of(std::string_view key_path);
[[nodiscard]] Value get(const State& state, const Access& access);
bool put(State& state, const Access& access, const Value& value);

}  // namespace quenlo::ui::layer
