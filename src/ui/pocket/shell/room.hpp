#pragma once
// Where the pocket stands and how much room it has: the cell metrics by
// density, the side of the creature it takes, its frame on screen, the
// columns and rows of cells that fit beside the creature, and whether an
// arrangement's cards fit that room. Pure arithmetic on screen rectangles
// (y up).

#include <cstdint>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "ui/displays.hpp"
#include "ui/pocket/layout.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::pocket {

// Cell metrics by density.
struct Cells {
    double width;
    double gap;
    double height;  // the least height of a row
};
[[nodiscard]] constexpr Cells cells(bool compact) {
    return compact ? Cells{164, 8, 70} : Cells{196, 10, 88};
}

// The width of a card spanning `columns` cells.
[[nodiscard]] double card_width(const Cells& c, std::uint32_t columns);

// Points around the content inside the window, for the pebbles' casts.
inline constexpr double MARGIN = 16;
// Points the card layer reaches beyond the laid-out content on every side:
// a plain widget clips its children, and the views at the content's edges
// draw beyond their frames (focus rings, the hover lift, casts), so the top
// row's rings and corners would be cut flat at the layer's edge. The views'
// own spill.
inline constexpr double SPILL_ROOM = 8;
// The points between the creature's point and the pocket above it: the
// current habitat's, as far as its windows rise over the point they open
// from.
[[nodiscard]] double creature_gap();
// The least gap beside the creature's body.
inline constexpr double SIDE_GAP = 12;
[[nodiscard]] double side_gap();
inline constexpr double EMPTY_WIDTH = 300;

enum class Side : std::uint8_t { above, left, right };

// The side of the creature the pocket takes for a position (0 above, 1
// left, 2 right, 3 automatic), from the content's size and the rooms above
// and on either side.
[[nodiscard]] Side side_for(std::uint8_t position, layout::Size content, double above, double left,
                            double right);

// Where the content's bottom left goes on screen (y up): beside the
// creature's body on the chosen side, kept 8 points inside the visible frame.
[[nodiscard]] layout::Rect content_frame(const displays::Rect& visible, const displays::Rect& body,
                                         double x, double y, layout::Size content,
                                         std::uint8_t position);
// The content's frame and the point it grows out of: the creature's point
// above it, the body's near edge at the point's height beside it.
struct Placed {
    layout::Rect content;
    double from_x = 0;
    double from_y = 0;
    friend bool operator==(const Placed&, const Placed&) = default;
};
[[nodiscard]] Placed place_content(const displays::Rect& visible, const displays::Rect& body,
                                   double x, double y, layout::Size content, std::uint8_t position);

// The room beside the creature for a look: the height the grid may take
// and the columns (1 to 5) and rows (1 to 255) of cells that fit there.
struct Measured {
    double height = 0;
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;
    bool compact = false;
    friend bool operator==(const Measured&, const Measured&) = default;
};
[[nodiscard]] Measured room_for(const Look& look, const displays::Rect& visible,
                                const displays::Rect& body, double y, bool editing);
// Whether an arrangement's cards, measured as they would be drawn, fit the room's height.
[[nodiscard]] bool holds(const Measured& room, const Shown& shown);

}  // namespace quenlo::ui::pocket
