/*
 * Turns the screen's visible rectangle and the creature's body into a side, a frame and a count of
 * cells for the pocket. room_for() measures the free space before the content's size is known,
 * holds() arranges cards against that measure, and place_content() puts the finished content on
 * the side that side_for() picks. Heights grow upwards here, so top() is the larger y. No state is
 * kept between calls, but the gaps come from the current habitat and can differ from one call to
 * the next.
 */
#include "ui/pocket/shell/room.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/design/habitat.hpp"
#include "ui/pocket/card/more_part.hpp"
#include "ui/pocket/card/rows.hpp"

namespace quenlo::ui::pocket {

namespace {

constexpr double EDGE = 8;  // kept free inside the visible frame

}  // namespace

double creature_gap() {
    return design::habitat::current().emergence.lift;
}

double side_gap() {
    return std::max(creature_gap(), SIDE_GAP);
}

// Gaps lie between cells only: three columns at normal density give 196 * 3 + 10 * 2 = 608. Zero
// columns count as one.
double card_width(const Cells& c, std::uint32_t columns) {
    const double n = std::max<std::uint32_t>(columns, 1);
    return c.width * n + c.gap * (n - 1);
}

// A fixed side gives way to the other side, then to above, if the content is too wide. Automatic
// prefers above, then tries just the roomier side, since what fails there fails on the other too.
// Content of 400 by 600 with 500 above, 300 left and 450 right goes right.
Side side_for(std::uint8_t position, layout::Size content, double above, double left,
              double right) {
    const double w = content.width;
    switch (position) {
        case 1:
            return w <= left ? Side::left : w <= right ? Side::right : Side::above;
        case 2:
            return w <= right ? Side::right : w <= left ? Side::left : Side::above;
        case 3:
            if (above >= content.height) {
                return Side::above;
            }
            if (left <= right) {
                return w <= right ? Side::right : Side::above;
            }
            return w <= left ? Side::left : Side::above;
        default:
            return Side::above;
    }
}

Measured room_for(const Look& look, const displays::Rect& visible, const displays::Rect& body,
                  double y, bool editing) {
    const bool compact = (look.compact & 1) != 0;
    const Cells c = cells(compact);
    const double cw = c.width + c.gap;
    const double ch = c.height + c.gap;
    // The ask bar and its gap come off the height when talk is 1: 62 at normal density, 60 when
    // compact.
    const double ask = look.talk == 1 ? c.gap + 52 : 0;
    const double narrower = editing ? 28 : 0;
    const double above = visible.top() - EDGE - y - creature_gap();
    const double left = body.x - visible.x - EDGE - side_gap() - narrower;
    const double right = visible.right() - EDGE - body.right() - side_gap() - narrower;
    const double full = visible.width - 16 - narrower;
    // Both edges (16) and the bottom row with its gap (c.gap + 28) come off first. A visible
    // height of 900 at normal density without the ask bar leaves 846.
    const double beside = (visible.height - 16) - (c.gap + 28) - ask;
    const double over = above - (c.gap + 28) - ask;
    const auto fits = [&](double v, double cell) {
        // `cell` includes a gap, but the last cell needs none, hence the gap added to v: 846 gives
        // (846 + 10) / 98 = 8.7, so 8 rows. The clamp comes before the cast because a negative or
        // too large double cannot be converted to uint8_t; it also means 1 is returned where not
        // even one cell fits.
        return static_cast<std::uint8_t>(std::clamp(std::floor((v + c.gap) / cell), 1.0, 255.0));
    };
    const auto columns = [&](double v) { return std::min<std::uint8_t>(fits(v, cw), 5); };
    const Measured up{std::max(over, 0.0), columns(full), fits(over, ch), compact};
    const Measured on_left{std::max(beside, 0.0), columns(left), fits(beside, ch), compact};
    const Measured on_right{std::max(beside, 0.0), columns(right), fits(beside, ch), compact};
    const auto cells_of = [](const Measured& m) { return m.columns * m.rows; };
    // A fixed side is taken if one column fits there, else the other side, else above. Automatic
    // takes the most cells; the strict comparisons let above win a tie, then left.
    switch (look.position) {
        case 1:
            return left >= c.width ? on_left : right >= c.width ? on_right : up;
        case 2:
            return right >= c.width ? on_right : left >= c.width ? on_left : up;
        case 3: {
            Measured chosen = up;
            if (cells_of(on_left) > cells_of(chosen)) {
                chosen = on_left;
            }
            if (cells_of(on_right) > cells_of(chosen)) {
                chosen = on_right;
            }
            return chosen;
        }
        default:
            return up;
    }
}

bool holds(const Measured& room, const Shown& shown) {
    const Cells c = cells(room.compact);
    // Cards without both a look and a spot are left out of the measure; without spots n is 0 and
    // just the chat counts.
    const std::size_t n = std::min({shown.cards.size(), shown.looks.size(),
                                    shown.spots ? shown.spots->size() : std::size_t{0}});
    std::vector<layout::Spot> spots;
    std::vector<double> heights;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& s = (*shown.spots)[i];
        spots.push_back({s.column, s.row, s.width, s.height});
        const std::vector<module::ui::Block> none;
        heights.push_back(card::height_with(shown.cards[i].second, shown.looks[i], room.compact,
                                            i < shown.blocks.size() ? shown.blocks[i] : none,
                                            card_width(c, s.width)));
    }
    if (shown.grid.chat) {
        const auto& s = *shown.grid.chat;
        spots.push_back({s.column, s.row, s.width, s.height});
        // The chat stands at least two rows high: 290 at normal density for a height of 1 or 2,
        // 435 for 3. lay_grid() uses the same formula, and the two must agree for the answer to
        // match what is drawn.
        heights.push_back(
            std::round((room.compact ? 125.0 : 145.0) * std::max<double>(s.height, 2)));
    }
    // No extra piece is passed for the bottom row, as room_for() has already taken it off the
    // height.
    const layout::Arrangement a = layout::arrange_grid(
        spots, heights, std::nullopt,
        {shown.grid.columns, shown.grid.rows, c.height, shown.grid.whole}, c.width, c.gap);
    // Half a point of tolerance: 400.4 fits a room of 400, 400.6 does not.
    return a.height <= room.height + 0.5;
}

layout::Rect content_frame(const displays::Rect& visible, const displays::Rect& body, double x,
                           double y, layout::Size content, std::uint8_t position) {
    return place_content(visible, body, x, y, content, position).content;
}

Placed place_content(const displays::Rect& visible, const displays::Rect& body, double x, double y,
                     layout::Size content, std::uint8_t position) {
    const double gap = creature_gap();
    const double beside = side_gap();
    const double above = visible.top() - EDGE - y - gap;
    const double left = body.x - visible.x - EDGE - beside;
    const double right = visible.right() - EDGE - body.right() - beside;
    double x0 = x - content.width / 2;
    double y0 = y + gap;
    double from_x = x;
    switch (side_for(position, content, above, left, right)) {
        case Side::left:
            x0 = body.x - beside - content.width;
            y0 = y - content.height / 2;
            from_x = body.x;
            break;
        case Side::right:
            x0 = body.right() + beside;
            y0 = y - content.height / 2;
            from_x = body.right();
            break;
        case Side::above:
            break;
    }
    // Inside the visible frame; the bottom left edge wins on a small screen.
    x0 = std::max(std::min(x0, visible.right() - EDGE - content.width), visible.x + EDGE);
    y0 = std::max(std::min(y0, visible.top() - EDGE - content.height), visible.y + EDGE);
    return {{std::round(x0), std::round(y0), content.width, content.height}, from_x, y};
}

}  // namespace quenlo::ui::pocket
