#pragma once
// The welcome page's arithmetic, in points in the page's top-down space:
// the button row, where the illustration and the text column stand on a
// wide or a narrow page, and how the column's rows, flowing buttons, the
// permission state row and the more-below button are placed. Plain numbers,
// no views: the page's layout reads them.

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/detail/welcome/screen.hpp"

namespace quenlo::ui::welcome::layout {

// The pages, in the order of the screen's variants.
enum class Which : std::uint8_t {
    Hello,
    Kind,
    Name,
    Address,
    Colour,
    Pocket,
    Brain,
    Need,
    Login,
    Tips,
};
[[nodiscard]] Which which(const screen::Page& page);

// A page at least this wide puts the illustration beside the column.
inline constexpr double WIDE = 600;
// The page's margin and the button row's height.
inline constexpr double MARGIN = 28;
inline constexpr double ROW_HEIGHT = 36;

// The top of the button row.
[[nodiscard]] double row_top(double height);
// The height the illustration and the column share: at least 40.
[[nodiscard]] double room(double height);

// Where the illustration and the column stand.
struct Frames {
    QRectF art;
    QRectF column;
};
[[nodiscard]] Frames frames(Which page, QSizeF size);

// The buttons of the bottom row, given their fitting widths and own
// heights: back and keys at the left, skip then next at the right.
struct ButtonSizes {
    QSizeF back, keys, skip, next;
    bool back_hidden = false;
};
struct ButtonFrames {
    QRectF back, keys, skip, next;
};
[[nodiscard]] ButtonFrames buttons(const ButtonSizes& sizes, QSizeF page);

// The width the column's content is laid to: at least 60.
[[nodiscard]] double content_width(double column_width, double viewport_width);

// An option row's height, and the rows of a list stacked 2 apart.
[[nodiscard]] double option_height(bool has_note);
[[nodiscard]] double options_height(const std::vector<bool>& notes);

// Buttons flowing in rows over a width, 8 apart; `y` is the first row's top.
struct Flow {
    std::vector<QRectF> frames;
    double bottom = 0;  // the last row's top
};
[[nodiscard]] Flow flow(const std::vector<QSizeF>& sizes, double width, double y);

// The permission state row and its buttons, from the row's top.
struct StateRow {
    QRectF row;
    QPointF text;  // the sentence's origin in the row
    QRectF dot;    // the state dot's circle in the row
    std::optional<QRectF> allow;
    std::optional<QRectF> open;
    double bottom = 0;  // y after them
};
struct StateSizes {
    double text_height = 0;  // the sentence fitted to `state_text_width`
    std::optional<double> allow_width;
    std::optional<QSizeF> open;  // fitting width and own height
};
[[nodiscard]] double state_text_width(double width);
[[nodiscard]] StateRow state_row(const StateSizes& sizes, double width, double y);

// The more-below button: s by s under the middle of the column, in the
// button row; shown only where it keeps 12 from its neighbours.
[[nodiscard]] QRectF more_frame(double side, const QRectF& column, const QRectF& next);
[[nodiscard]] bool more_fits(const QRectF& more, const QRectF& keys, double right_neighbour_x);

// The name tag under the figure, given the tag text's width and height, the
// art's frame, origin and scale, and the scene's anchor height.
[[nodiscard]] QRectF tag_frame(double text_width, double text_height, const QRectF& art,
                               QPointF origin, double scale, double anchor_height);

// The key help card's width for a page width.
[[nodiscard]] double help_width(double page_width);

// How far one page down the column goes from `top`.
[[nodiscard]] double page_down(double top, double visible, double document);

}  // namespace quenlo::ui::welcome::layout
