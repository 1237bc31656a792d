#pragma once
// The closed set of 46 pictograms every window draws. Each is a glyph of
// two command lists on the 24-unit grid: a fill list (small solid parts,
// filled non-zero) and a stroke list (outlines, stroked 2.4 units wide with
// round caps and joins), both in one colour the caller gives. Shown as a
// layer of two shape layers that recolours in place, or as an image drawn
// on demand (the status item). The glyphs are written in icon_table.cpp.

#include <QIcon>
#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/design/color.hpp"
#include "ui/design/icon_geometry.hpp"

class QPainter;

namespace quenlo::ui::design::icons {

enum class Icon : std::uint8_t {
    Ci = 0,
    Mail = 1,
    Calendar = 2,
    Todos = 3,
    Music = 4,
    Call = 5,
    Settings = 6,
    YourDay = 7,
    Chat = 8,
    Close = 9,
    Send = 10,
    Add = 11,
    Attach = 12,
    Done = 13,
    More = 14,
    MoreBelow = 15,
    OpensElsewhere = 16,
    Battery = 17,
    Charging = 18,
    Processor = 19,
    Timer = 20,
    Network = 21,
    Disk = 22,
    KeepAwake = 23,
    Less = 24,
    Back = 25,
    Note = 26,
    Clipboard = 27,
    Internet = 28,
    Reminders = 29,
    CodingAgent = 30,
    Code = 31,
    BatteryLow = 32,
    BatteryFull = 33,
    Heat = 34,
    Memory = 35,
    Pocket = 36,
    Privacy = 37,
    Services = 38,
    Watches = 39,
    // The five creature kinds: jelly (spoken as the product's name), then
    // caillou, tiggy, melow and sprig.
    Quenlo = 40,
    Verazuv = 41,
    Vuvev = 42,
    Zerov = 43,
    Zuvur = 44,
    Edit = 45,
};
inline constexpr std::size_t ICON_COUNT = 46;
// Fields that keep an optional icon use this for none.
inline constexpr std::uint8_t NO_ICON = 255;

// Every icon in order.
[[nodiscard]] std::vector<Icon> all();
// Its accessibility label ("Opens in another app").
[[nodiscard]] std::string_view spoken_name(Icon icon);
// Its code name ("OpensElsewhere").
[[nodiscard]] std::string_view name_of(Icon icon);

struct Glyph {
    std::vector<Cmd> fill;
    std::vector<Cmd> stroke;
};
// Built afresh on each call.
[[nodiscard]] Glyph glyph(Icon icon);

// The fill path and the stroke path at a size in points (y up, the box from
// (0, 0) to (size, size)).
[[nodiscard]] std::pair<QPainterPath, QPainterPath> paths(Icon icon, double size);
// The stroke's width at a size: size * 2.4 / 24.
[[nodiscard]] constexpr double stroke_width(double size) {
    return size * STROKE / GRID;
}

// A layer of bounds (0, 0, size, size) holding the fill shape layer and then
// the stroke shape layer, in the colour. Callers keep it and recolour it on
// palette changes.
[[nodiscard]] std::shared_ptr<layer::Layer> layer(Icon icon, Rgb colour, double size);
// The same layer for any drawing on the icons' grid (the creature menu's own
// pictures).
[[nodiscard]] std::shared_ptr<layer::Layer> layer(const Glyph& drawing, Rgb colour, double size);

// Draws the icon with its box's top left at the painter's origin, in the
// painter's y-down space: the fill, then the stroke. False (drawing nothing)
// without an active painter.
bool draw(QPainter* painter, Icon icon, Rgb colour, double size);

// An image of size x size points, drawn on demand at the resolution asked.
[[nodiscard]] QIcon image(Icon icon, Rgb colour, double size);

}  // namespace quenlo::ui::design::icons
