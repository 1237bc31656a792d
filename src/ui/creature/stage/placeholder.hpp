#pragma once
// The flat figure drawn whenever no GL view can show the creature (no GL,
// shaders still compiling, a failed present), so the creature is always
// visible; and the small signs above its head.

#include <QColor>
#include <QPointF>
#include <initializer_list>
#include <memory>

#include "creature/footprint.hpp"
#include "creature/palette.hpp"
#include "ui/creature/stage/shown.hpp"

class QPainter;

namespace quenlo::ui::creature_view {

// The colours a panel draws in until the stage gives the creature's own.
inline constexpr creature::palette::Palette placeholder_palette{
    {0xC8, 0xB6, 0xF2}, {0xF6, 0xA8, 0xC8}, {0xFF, 0xF1, 0xE6}, {0xFF, 0x9E, 0xB5},
    {0x9A, 0x86, 0xD8}, {0xF6, 0xA8, 0xC8}, {0x5B, 0x4A, 0xA8}, {0x5B, 0x4A, 0xA8}};

// Where the overhead sign sits over the footprint and its unit (points).
[[nodiscard]] Point sign_at(const creature::footprint::Footprint& footprint);
[[nodiscard]] double sign_size(const creature::footprint::Footprint& footprint);

// What the figure shows in one tick, each value rounded to a step of about
// half a point: two ticks with equal figures paint the same, so a
// window repaints the figure only when it changes.
struct Figure {
    float lift = 0.0f;     // above the floor, units
    float swing = 0.0f;    // carried: radians about the top
    float stretch = 1.0f;  // breathing, nap and jumps: the height's scale
    float facing = 0.0f;   // -1 left to 1 right
    bool closed = false;   // both eyes
    float gaze_x = 0.0f;   // the pupils' direction, each -1 to 1
    float gaze_y = 0.0f;
    float excitement = 0.0f;
    creature::palette::Palette palette;
    Overhead overhead;
    std::shared_ptr<const design::thought::Badge> badge;

    friend bool operator==(const Figure&, const Figure&) = default;
};

[[nodiscard]] Figure figure(const Shown& shown, const creature::footprint::Footprint& footprint);

// Draws the figure and its overhead sign into a y-down painter of a view
// `view_height` points high whose drawing origin is at (offset_x, offset_y)
// points, y up: its body, then its face and the sign over it.
void draw(QPainter& painter, const Figure& figure, const creature::footprint::Footprint& footprint,
          double view_height, double offset_x, double offset_y);
void draw_body(QPainter& painter, const Figure& figure,
               const creature::footprint::Footprint& footprint, double view_height, double offset_x,
               double offset_y);
void draw_face(QPainter& painter, const Figure& figure,
               const creature::footprint::Footprint& footprint, double view_height, double offset_x,
               double offset_y);
// The figure without what only the face and the sign show: what the body's
// drawing depends on.
[[nodiscard]] Figure body_of(Figure figure);

// One overhead sign in a y-up painter.
void bubble(QPainter& painter, const Overhead& overhead,
            const std::shared_ptr<const design::thought::Badge>& badge, QColor a, QColor b,
            double x, double y, double unit);

// An open polyline with round caps.
void line(QPainter& painter, QColor colour, std::initializer_list<QPointF> points, double width);

// The body's outline points (34, a closed loop) and its closed spline.
[[nodiscard]] const std::array<QPointF, 34>& outline();
[[nodiscard]] QPainterPath body_path();

}  // namespace quenlo::ui::creature_view
