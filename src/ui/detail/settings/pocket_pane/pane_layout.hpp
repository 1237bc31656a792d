#pragma once
// The pocket pane's arithmetic: the vignettes flowing in rows, the buttons
// under them, the name box, and a card of rows and choices. Points, y down
// from the pane's top. No views.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "ui/detail/geometry.hpp"

namespace quenlo::ui::pocket_editor::layout {

using Rect = detail::geometry::Rect;

inline constexpr double VIGNETTE_W = 104;
inline constexpr double VIGNETTE_H = 95;
inline constexpr double NAME_BOX_W = 320;

struct Flow {
    std::vector<Rect> frames;
    double height = 0;  // the last row's bottom; 0 for none
};
// The vignettes left to right, 112 apart; one that would pass the width
// (and is not first on its row) starts a new row 103 lower.
[[nodiscard]] Flow vignettes(std::size_t count, double width);

struct Size {
    double width = 0;
    double height = 0;
};
// Buttons on a line from (0, top), 8 apart, wrapping as the vignettes do,
// each line 8 below the tallest button of the one before.
[[nodiscard]] Flow buttons(const std::vector<Size>& sizes, double top, double width);

struct PocketsOut {
    Rect list;
    std::vector<Rect> vignettes;
    std::vector<Rect> buttons;
    std::optional<Rect> name_box;
    std::optional<Rect> note;
    double height = 0;
};
// The pockets part: the list, the three buttons 16 below it, while
// renaming the name box 12 below them (36 high for one line), and a note
// of that height (none when 0) 8 below the last of them.
[[nodiscard]] PocketsOut pockets(std::size_t vignettes, const std::vector<Size>& buttons,
                                 double width, bool renaming, double name_box_height = 36,
                                 double note_height = 0);

// One piece of a card: a row fitted to a width, or a choice (a row with a
// button of its own size); a piece not shown takes no room.
struct PieceIn {
    std::function<double(double width)> fit;  // the row's height at a width
    std::optional<Size> button;               // a choice's button
    bool shown = true;
};
struct PieceOut {
    Rect row;                    // in the card's content
    std::optional<Rect> button;  // a choice's button, in the content
    double height = 0;
};
struct BlockOut {
    std::vector<PieceOut> pieces;
    Rect card;     // in the pane
    Rect content;  // in the card
    double height = 0;
};
// The pieces stacked in a card 16 in from its edges: a choice whose button
// fits in two thirds of the content keeps it beside its row, centred;
// otherwise the button goes under the row's title, 4 into its margin.
[[nodiscard]] BlockOut block(const std::vector<PieceIn>& pieces, double width);

}  // namespace quenlo::ui::pocket_editor::layout
