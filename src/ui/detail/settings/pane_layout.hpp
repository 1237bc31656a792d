#pragma once
// The arithmetic of the settings pane's layout, apart from its views: the
// widths for the scroll's width, the header's places, the tile grid, where a
// row's live control goes and how big it is, the rows of paragraphs with
// buttons, the flow of buttons under a row, the cards' frames, the open
// folds and the document's height. All in points, y down.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "ui/design/views/option_list.hpp"
#include "ui/detail/geometry.hpp"
#include "ui/detail/settings/rows.hpp"

namespace quenlo::ui::settings_page::layout {

using Rect = detail::geometry::Rect;
struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The page stands 20 pt from both edges; a card's content is inset 16 pt.
struct Widths {
    double page = 1;  // w
    double row = 1;   // b
    friend bool operator==(const Widths&, const Widths&) = default;
};
[[nodiscard]] Widths widths_for(double scroll_width);

// Gives a text's height when fitted to a width.
using Fit = std::function<double(double width)>;

// What the header shows; a missing fit is a part that is hidden.
struct HeaderIn {
    std::optional<Size> back;  // the back button, when shown
    Fit title;
    bool chip = false;  // a service pane's icon chip (and its state line)
    Fit about;          // none when the about text is empty
    Fit status;         // the state line, while the chip is shown
    Fit problems;       // none when there are no problems
};
struct HeaderOut {
    std::optional<Rect> back;
    Rect title;
    std::optional<Rect> chip;  // 30 x 30
    std::optional<Rect> about;
    std::optional<Rect> status;
    std::optional<Rect> dot;  // 8 x 8, before the state line
    std::optional<Rect> problems;
    std::optional<Rect> bullet;  // 8 x 8, before the problems
    double bottom = 0;           // where the tiles, the pocket pane or the cards start
};
[[nodiscard]] HeaderOut header(double w, const HeaderIn& in);

// The tile grid: 1 to 3 columns of tiles 10 pt apart.
struct Grid {
    int columns = 1;
    double tile = 0;  // a tile's width
    double step = 0;  // from one column to the next
    friend bool operator==(const Grid&, const Grid&) = default;
};
[[nodiscard]] Grid tile_grid(double w);
// A row of tiles is taller when one of them splits its text on two lines.
[[nodiscard]] double tile_row_height(bool any_split);

// The shelves of tiles from y: each shelf's title (8 pt lower for every
// shelf but the first), then its tiles in rows of the grid's columns, a row
// as tall as its tallest tile.
struct ShelfIn {
    Fit title;
    std::vector<bool> splits;  // per tile: whether its text takes two lines
};
struct ShelfOut {
    Rect title;
    std::vector<Rect> tiles;
    friend bool operator==(const ShelfOut&, const ShelfOut&) = default;
};
struct TilesOut {
    std::vector<ShelfOut> shelves;
    double bottom = 0;
};
[[nodiscard]] TilesOut place_tiles(double y, double w, const std::vector<ShelfIn>& shelves);

// A card's title above the card: right under what precedes the first card,
// 8 pt lower for the others. Gives its frame and where the card starts.
[[nodiscard]] std::pair<Rect, double> card_title(double y, double w, bool first, const Fit& fit);

// The live controls of rows, as placing them knows them.
enum class Live : std::uint8_t {
    None = 0,
    Switch = 1,
    List = 2,
    Kinds = 3,
    Choice = 4,
    Link = 5,
    Action = 6,
    Fold = 7,
    Swatches = 8,
    TextBox = 9,
};
// The live control a row's body needs.
[[nodiscard]] Live live_of(const Body& body);
// Where a live control goes at row width b: none (it stays in its row),
// false (beside the texts, inside the row) or true (under the texts, at the
// row's full width). `width` is an action button's, `lines` a text box's.
[[nodiscard]] std::optional<bool> under(Live live, double b, double width = 0, unsigned lines = 1);

// A text box's width: the row's width when it goes under its label, 200 pt
// beside it. Height: 36 pt for one line, lines x 21 + 20 for more.
[[nodiscard]] Size text_box_size(double b, unsigned lines);
// A choice button wider than 45 % of the row is narrowed to that.
[[nodiscard]] double choice_width(double b, double width);

// An option row: 36 pt for a title alone, 52 with a portrait, 53 with a
// note; the list stacks them 2 pt apart.
[[nodiscard]] double option_height(const design::views::option_list::Opt& opt);
[[nodiscard]] double option_list_height(
    const std::vector<design::views::option_list::Opt>& options);

// Buttons side by side, 8 pt apart.
[[nodiscard]] double buttons_total(const std::vector<Size>& buttons);
// One decision per card: the buttons of every paragraph row stand beside
// their texts only when each row's total fits 45 % of the row width.
[[nodiscard]] bool buttons_beside(const std::vector<double>& totals, double b);

// A paragraph with its buttons (or a lone live control) at the row's right
// end: the paragraph is fitted to what the buttons leave.
struct BesideOut {
    Rect paragraph;
    std::vector<Rect> buttons;
    double bottom = 0;  // u
};
[[nodiscard]] BesideOut beside(double top, double b, const Fit& paragraph,
                               const std::vector<Size>& buttons);
// A paragraph alone, 10 pt above and below.
[[nodiscard]] BesideOut alone(double top, double b, const Fit& paragraph);

// Buttons flowing under a row from (0, u − 2), wrapping at the row width.
struct FlowOut {
    std::vector<Rect> buttons;
    double bottom = 0;
};
[[nodiscard]] FlowOut flow(double u, double b, const std::vector<Size>& buttons);

// A text box's note 4 pt under the box; the row keeps a line's room for it.
[[nodiscard]] double text_box_bottom(double box_top, double box_height, double note_height);

// The point a switch row's bubble comes from: under the switch at the
// row's right end, in the row's coordinates.
[[nodiscard]] std::pair<double, double> bubble_point(double b, double row_height, Size toggle);

// One row of a card, top t, row width b: its head (a settings row holding
// its label, text and any control beside them; a paragraph; a scene), then
// what stands under it.
enum class Head : std::uint8_t { Row = 0, Paragraph = 1, Scene = 2 };
struct RowIn {
    Head head = Head::Paragraph;
    Fit fit;  // the head's height for a width
    Live live = Live::None;
    Size live_size;             // the control as sized for the row width
    bool live_under = false;    // under the texts (`under`), else beside them
    double box_top_in_row = 0;  // a text box beside its label: its top in the row
    Fit note;                   // a text box's note; none while it is empty
    std::vector<Size> buttons;
    bool buttons_beside = false;  // the card's one decision, for paragraph rows
    std::optional<Size> bubble;   // a switch row with a bubble: the switch's size
};
struct RowOut {
    Rect head;
    // The control, when it stands outside the head: under the texts, or at
    // the right end of a label-less row (a paragraph has no place of its own
    // for it: the fold button of an untitled group stands there).
    std::optional<Rect> live;
    std::optional<Rect> note;
    std::vector<Rect> buttons;
    std::optional<Rect> bubble;
    std::pair<double, double> bubble_from{0, 0};
    double bottom = 0;  // where the next row starts
};
[[nodiscard]] RowOut place_row(double t, double b, const RowIn& in);

// A card's frame and its content view for content height t at y.
struct CardOut {
    Rect card;
    Rect content;
    double next = 0;  // where the next card starts
};
[[nodiscard]] CardOut card(double y, Widths widths, double t);
// The document's height once the last card ends at y.
[[nodiscard]] double document_height(double y);

// The folds the user opened: (card index, fold number).
using Folds = std::set<std::pair<std::size_t, std::uint8_t>>;
void toggle_fold(Folds& folds, std::size_t card, std::uint8_t number);
// Whether a row is shown: outside any fold, or in an open one.
[[nodiscard]] bool shown(const Folds& folds, std::size_t card, std::optional<std::uint8_t> fold);

}  // namespace quenlo::ui::settings_page::layout
