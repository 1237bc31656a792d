#pragma once
// Where a choice sheet stands and how it grows open, apart from its views:
// the card beside the row that opened it (below it, else above it, else
// near the top of the pane), its title and option rows inside, and the
// frames of its opening spring. Points, y down, in the covered view's
// coordinates.

#include <cstddef>
#include <vector>

#include "ui/design/views/option_list.hpp"
#include "ui/detail/settings/pane_layout.hpp"

namespace quenlo::ui::settings_page::sheet {

struct PlaceIn {
    layout::Rect covered;  // what the backdrop covers
    double left = 0;       // the card's wanted left edge
    double width = 0;      // the card's wanted width
    double row_top = 0;    // the opening row's span
    double row_bottom = 0;
    layout::Fit title;  // the title's height for a width
    std::vector<design::views::option_list::Opt> options;
};

struct Placement {
    layout::Rect backdrop;
    layout::Rect body;               // in the backdrop
    layout::Rect content;            // in the body, 12 pt inside
    layout::Rect title;              // in the content
    layout::Rect list;               // in the content, 8 pt under the title
    std::vector<layout::Rect> rows;  // in the list, 2 pt apart
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The card is at most 360 pt wide.
[[nodiscard]] Placement place(const PlaceIn& in);

// One moment of the opening: the body scaled about an anchor and shifted
// toward the row, and the content's opacity.
struct Grown {
    double scale = 1;
    double anchor_x = 0;  // in the body
    double anchor_y = 0;
    double shift_y = 0;  // negative: up
    double opacity = 1;
    friend bool operator==(const Grown&, const Grown&) = default;
};

// The opening spring's length (0.375 s), and the frames j = 0 ... n at
// duration × j / n, n = ceil(duration × 60). `from_x`, `from_y` is the point
// it grows from, in the backdrop.
[[nodiscard]] double grow_duration();
[[nodiscard]] Grown grown(double s, layout::Rect body, double from_x, double from_y);
[[nodiscard]] std::vector<Grown> grow_frames(layout::Rect body, double from_x, double from_y);

}  // namespace quenlo::ui::settings_page::sheet
