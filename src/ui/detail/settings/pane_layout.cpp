/*
 * Works out the rectangles of a settings page by arithmetic alone, from the sizes and
 * text-measuring functions the caller passes in. A vertical position runs through it: the
 * functions for the header, tiles and cards take or start a y and give back where the next piece
 * begins, with the spacing after the piece already added. Header, tiles and card frames are placed
 * in document coordinates, while rows are placed inside a card's content, with x from 0 to b.
 * Controls are classified first, then sized and judged beside or under, and place_row combines
 * those answers.
 */
#include "ui/detail/settings/pane_layout.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::settings_page::layout {

namespace {
constexpr double EDGE = 20;     // the page's margin in the document
constexpr double INSET = 16;    // a card's content inside the card
constexpr double GAP = 8;       // between buttons, and under titles
constexpr double SHARE = 0.45;  // of the row a control may take beside the texts
constexpr double BOX = 200;     // a one-line text box beside its label
}  // namespace

Widths widths_for(double scroll_width) {
    // The floor of 1 keeps both widths positive in a very narrow window. A scroll width of 600
    // gives a page of 560 and a row of 528.
    const double w = std::max(scroll_width - 2 * EDGE, 1.0);
    return {w, std::max(w - 2 * INSET, 1.0)};
}

HeaderOut header(double w, const HeaderIn& in) {
    HeaderOut out;
    double y = EDGE;
    if (in.back) {
        out.back = Rect{EDGE, EDGE, in.back->width, in.back->height};
        y = EDGE + in.back->height + GAP;
    }
    const double lead = in.chip ? 40 : 0;
    const double title_width = std::max(w - lead, 1.0);
    const double title_height = in.title ? in.title(title_width) : 0;
    if (in.chip)
        out.chip = Rect{EDGE, y + std::round((title_height - 30) * 0.5), 30, 30};
    out.title = Rect{EDGE + lead, y, title_width, title_height};
    y += title_height;
    if (in.about) {
        const double h = in.about(w);
        out.about = Rect{EDGE, y + 4, w, h};
        y += 4 + h;
    }
    const double indented = std::max(w - 16, 1.0);
    // A status without a chip is not placed and takes no height.
    if (in.chip && in.status) {
        const double h = in.status(indented);
        out.status = Rect{EDGE + 16, y + 4, indented, h};
        out.dot = Rect{EDGE, y + 9, 8, 8};
        y += 4 + h;
    }
    y += 16;
    if (in.problems) {
        const double h = in.problems(indented);
        out.problems = Rect{EDGE + 16, y, indented, h};
        out.bullet = Rect{EDGE, y + 5, 8, 8};
        y += h + 16;
    }
    out.bottom = y;
    return out;
}

Grid tile_grid(double w) {
    // A column needs 250 plus a gap of 10, and adding 10 to w makes up for the last column having
    // no gap. At w = 510 there are two tiles of 250 with a step of 260; at 509 there is one tile
    // of 509. From 770 on the count stays at three and the tiles widen.
    const int columns = std::clamp(static_cast<int>(std::floor((w + 10) / 260)), 1, 3);
    const double tile = std::floor((w - (columns - 1) * 10) / columns);
    return {columns, tile, tile + 10};
}

double tile_row_height(bool any_split) {
    return any_split ? 104 : 87;
}

TilesOut place_tiles(double y, double w, const std::vector<ShelfIn>& shelves) {
    const Grid grid = tile_grid(w);
    const auto columns = static_cast<std::size_t>(grid.columns);
    TilesOut out;
    for (std::size_t s = 0; s < shelves.size(); ++s) {
        const ShelfIn& shelf = shelves[s];
        ShelfOut placed;
        const double top = s == 0 ? y : y + GAP;
        const double h = shelf.title ? shelf.title(w) : 0;
        placed.title = Rect{EDGE, top, w, h};
        y = top + h + GAP;
        for (std::size_t first = 0; first < shelf.splits.size(); first += columns) {
            // The last row may be short. Its height depends on its own tiles alone, so one split
            // tile raises its row and leaves the others at 87.
            const std::size_t end = std::min(first + columns, shelf.splits.size());
            bool split = false;
            for (std::size_t i = first; i < end; ++i)
                split = split || shelf.splits[i];
            const double row = tile_row_height(split);
            for (std::size_t i = first; i < end; ++i)
                placed.tiles.push_back(
                    Rect{EDGE + static_cast<double>(i - first) * grid.step, y, grid.tile, row});
            y += row + 10;
        }
        // With the 10 after the last row this leaves 16 below a shelf. A shelf without tiles still
        // takes its title, the gap and these 6.
        y += 6;
        out.shelves.push_back(std::move(placed));
    }
    out.bottom = y;
    return out;
}

std::pair<Rect, double> card_title(double y, double w, bool first, const Fit& fit) {
    const double top = first ? y : y + GAP;
    const double h = fit ? fit(w) : 0;
    return {Rect{EDGE, top, w, h}, top + h + GAP};
}

Live live_of(const Body& body) {
    // Indexed by the position of the alternative in Body, so the order here must follow the
    // variant's order. The assertion below compares only the counts and would not notice two
    // alternatives being swapped.
    static constexpr Live lives[] = {Live::None,     Live::Switch, Live::List,  Live::Choice,
                                     Live::Swatches, Live::List,   Live::Kinds, Live::TextBox,
                                     Live::Link,     Live::Action, Live::Fold,  Live::None,
                                     Live::None};
    static_assert(std::size(lives) == std::variant_size_v<Body>);
    return lives[body.index()];
}

// Tells whether a control goes under the texts. An empty result means this function has no rule
// for that kind, so a caller must check before dereferencing.
std::optional<bool> under(Live live, double b, double width, unsigned lines) {
    switch (live) {
        case Live::List:
        case Live::Kinds:
        case Live::Swatches:
            return true;
        case Live::Action:
            return width > SHARE * b;
        case Live::TextBox:
            // One line fits beside its label once 45 percent of b reaches 200: b = 445 allows
            // 200.25, b = 444 only 199.8. The width argument plays no part for text boxes.
            return SHARE * b < BOX || lines > 1;
        case Live::None:
        case Live::Switch:
        case Live::Choice:
        case Live::Link:
        case Live::Fold:
            break;
    }
    return std::nullopt;
}

Size text_box_size(double b, unsigned lines) {
    const unsigned n = std::max(lines, 1u);
    // Zero lines count as one. Three lines give 3 * 21 + 20 = 83.
    const double height = n == 1 ? 36 : n * 21.0 + 20;
    // Under its label the box takes the row's width; beside it, 200 pt.
    const bool below = *under(Live::TextBox, b, 0, n);
    return {below ? b : BOX, height};
}

double choice_width(double b, double width) {
    return std::min(width, std::max(SHARE * b, 1.0));
}

double option_height(const design::views::option_list::Opt& opt) {
    // A note decides the height before a portrait does, so an option with both gets 53.
    return opt.note ? 53 : opt.portrait ? 52 : 36;
}

double option_list_height(const std::vector<design::views::option_list::Opt>& options) {
    double h = 0;
    for (const auto& opt : options)
        h += option_height(opt);
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number. Three
    // plain options give 3 * 36 + 2 * 2 = 112.
    if (!options.empty())
        h += 2 * static_cast<double>(options.size() - 1);
    return h;
}

double buttons_total(const std::vector<Size>& buttons) {
    double total = 0;
    for (const Size& one : buttons)
        total += one.width;
    if (!buttons.empty())
        total += GAP * static_cast<double>(buttons.size() - 1);
    return total;
}

// Judges a group of rows together: one total that is too wide makes the answer false for all of
// them. An empty list gives true.
bool buttons_beside(const std::vector<double>& totals, double b) {
    return std::all_of(totals.begin(), totals.end(),
                       [b](double total) { return total <= SHARE * b; });
}

BesideOut beside(double top, double b, const Fit& paragraph, const std::vector<Size>& buttons) {
    // The 16 separates the paragraph from the buttons. With b = 528 and buttons of 80 and 100, the
    // total is 188, the paragraph gets 324, the buttons start at 340 and 428, and the last one
    // ends exactly at b.
    const double room = buttons_total(buttons) + 16;
    double tallest = 0;
    for (const Size& one : buttons)
        tallest = std::max(tallest, one.height);
    const double width = std::max(b - room, 1.0);
    const double h = paragraph ? paragraph(width) : 0;
    // The taller side sets the row's height, with 10 above and below it; the other side is centred
    // against it.
    const double a = std::max(tallest, h) + 20;
    BesideOut out;
    out.paragraph = Rect{0, top + std::round((a - h) * 0.5), width, h};
    double x = b - (room - 16);
    for (const Size& one : buttons) {
        out.buttons.push_back(
            Rect{x, top + std::round((a - one.height) * 0.5), one.width, one.height});
        x += one.width + GAP;
    }
    out.bottom = top + std::ceil(a);
    return out;
}

BesideOut alone(double top, double b, const Fit& paragraph) {
    const double h = paragraph ? paragraph(b) : 0;
    const double a = h + 20;
    return {Rect{0, top + std::round((a - h) * 0.5), b, h}, {}, top + std::ceil(a)};
}

FlowOut flow(double u, double b, const std::vector<Size>& buttons) {
    FlowOut out;
    if (buttons.empty()) {
        out.bottom = u;
        return out;
    }
    double x = 0;
    // The texts above end with 10 of padding, so starting 2 higher leaves a gap of 8.
    double line_top = u - 2;
    double tallest = 0;
    for (const Size& one : buttons) {
        // Only a button that is not the first of its line wraps.
        if (x > 0 && x + one.width > b) {
            line_top += tallest + GAP;
            x = 0;
            tallest = 0;
        }
        out.buttons.push_back(Rect{x, line_top, one.width, one.height});
        x += one.width + GAP;
        tallest = std::max(tallest, one.height);
    }
    out.bottom = line_top + tallest + 10;
    return out;
}

double text_box_bottom(double box_top, double box_height, double note_height) {
    return std::ceil(box_top + box_height + 4 + std::max(note_height, 17.0) + 10);
}

// The point is relative to the row's own top, 2 below a toggle centred in height at the right end.
// For b = 528, a row of 60 and a toggle of 40 by 24 it is (508, 44).
std::pair<double, double> bubble_point(double b, double row_height, Size toggle) {
    return {std::round(b - toggle.width * 0.5),
            std::round(row_height * 0.5 + toggle.height * 0.5 + 2)};
}

namespace {

// The head, and the controls and buttons standing beside a paragraph.
double place_head(double t, double b, const RowIn& in, RowOut& out, bool& buttons_placed) {
    switch (in.head) {
        case Head::Scene:
            out.head = Rect{0, t + 10, b, 133};
            return t + 153;
        case Head::Row: {
            const double h = in.fit ? in.fit(b) : 0;
            out.head = Rect{0, t, b, h};
            return t + h;
        }
        case Head::Paragraph:
            break;
    }
    // Scene and Row heads have returned by now with buttons_placed still false, so their buttons
    // flow underneath.
    std::vector<Size> side;
    if (in.buttons_beside)
        side = in.buttons;
    const bool lone = in.live != Live::None && !in.live_under;
    // The control is added last so that it lands at the right edge, and so that it can be taken
    // off the back again below, before the buttons are handed over.
    if (lone)
        side.push_back(in.live_size);
    if (side.empty()) {
        const BesideOut one = alone(t, b, in.fit);
        out.head = one.paragraph;
        return one.bottom;
    }
    BesideOut row = beside(t, b, in.fit, side);
    out.head = row.paragraph;
    if (lone) {
        out.live = row.buttons.back();
        row.buttons.pop_back();
    }
    out.buttons = std::move(row.buttons);
    buttons_placed = in.buttons_beside;
    return row.bottom;
}

}  // namespace

RowOut place_row(double t, double b, const RowIn& in) {
    RowOut out;
    bool buttons_placed = false;
    double u = place_head(t, b, in, out, buttons_placed);
    const double g = u - 2;
    // A control beside a paragraph was already placed by place_head; what remains is controls that
    // go under, and the note of a text box.
    if (in.live == Live::TextBox) {
        // Under the texts; beside them in a label-less row; or inside the
        // settings row at its right end.
        double top = t + in.box_top_in_row;
        // The note starts 12 inside the box's left edge in all three cases.
        double left = b - in.live_size.width + 12;
        if (in.live_under) {
            out.live = Rect{0, g, in.live_size.width, in.live_size.height};
            top = g;
            left = 12;
        } else if (out.live) {
            top = out.live->y;
            left = out.live->x + 12;
        }
        double note = 0;
        if (in.note) {
            const double width = std::max(b - left, 1.0);
            note = in.note(width);
            out.note = Rect{left, top + in.live_size.height + 4, width, note};
        }
        // A line's room stays under every text box, for its "Saved." note.
        u = std::max(u, text_box_bottom(top, in.live_size.height, note));
    } else if (in.live != Live::None && in.live_under) {
        out.live = Rect{0, g, in.live_size.width, in.live_size.height};
        u = g + in.live_size.height + 10;
    }
    // Taken before the buttons flow, so the bubble's area and its point leave out the height those
    // buttons add.
    if (in.bubble) {
        out.bubble = Rect{0, t, b, u - t};
        out.bubble_from = bubble_point(b, u - t, *in.bubble);
    }
    if (!buttons_placed && !in.buttons.empty()) {
        FlowOut flowed = flow(u, b, in.buttons);
        out.buttons = std::move(flowed.buttons);
        u = flowed.bottom;
    }
    out.bottom = u;
    return out;
}

// The frame is in document coordinates, the content relative to the frame. With y = 100 and t =
// 200 the frame is 232 high and the next card starts at 348.
CardOut card(double y, Widths widths, double t) {
    return {Rect{EDGE, y, widths.page, t + 2 * INSET}, Rect{INSET, INSET, widths.row, t},
            y + t + 2 * INSET + 16};
}

double document_height(double y) {
    // Swaps the 16 left after the last piece for a bottom margin of 24.
    return y - 16 + 24;
}

void toggle_fold(Folds& folds, std::size_t card, std::uint8_t number) {
    // The erase both tests and removes: a count of 0 means the fold was closed, so it is added.
    if (folds.erase({card, number}) == 0)
        folds.insert({card, number});
}

// The set holds the open folds, so a fold never toggled is closed. A row without a fold is always
// shown.
bool shown(const Folds& folds, std::size_t card, std::optional<std::uint8_t> fold) {
    return !fold || folds.contains({card, *fold});
}

}  // namespace quenlo::ui::settings_page::layout
