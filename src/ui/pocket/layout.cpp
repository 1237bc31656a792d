/*
 * Pure arithmetic for placing the cards: it turns grid spots and card heights into rectangles, and
 * answers which one a point is over or nearest to. Rows are worked out from the top down and the
 * finished rectangles are turned to y up at the end. Heights can be passed through a memory kept
 * by the caller first, so that cards do not shrink from one layout to the next.
 */
#include "ui/pocket/layout.hpp"

#include <algorithm>
#include <numeric>
#include <set>

namespace quenlo::ui::pocket::layout {

namespace {

// A span of 0 counts as 1, so a spot always takes up a cell.
std::uint32_t at_least_one(std::uint32_t span) {
    return std::max<std::uint32_t>(span, 1);
}

}  // namespace

Arrangement arrange_grid(std::span<const Spot> spots, std::span<const double> heights,
                         std::optional<Size> extra, const Grid& grid, double cell, double gap) {
    const std::size_t n = std::min(spots.size(), heights.size());
    std::size_t needed = 0;
    for (const Spot& spot : spots) {
        needed = std::max<std::size_t>(needed, std::size_t{spot.row} + at_least_one(spot.rows));
    }
    const std::size_t count = grid.fixed ? std::max<std::size_t>(needed, grid.rows) : needed;

    // Rows that take up room. A fixed grid keeps all of them; otherwise a row no card stands in
    // collapses, gap included.
    std::vector<bool> counts(count, grid.fixed);
    for (std::size_t i = 0; i < n; ++i) {
        const Spot& s = spots[i];
        for (std::size_t r = s.row; r < std::min(needed, std::size_t{s.row} + at_least_one(s.rows));
             ++r) {
            counts[r] = true;
        }
    }

    // Only cards one row high set a row's height directly; taller ones come after, once the rows
    // they span are known.
    std::vector<double> row_height(count, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (at_least_one(spots[i].rows) == 1 && spots[i].row < count) {
            row_height[spots[i].row] = std::max(row_height[spots[i].row], heights[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Spot& s = spots[i];
        if (at_least_one(s.rows) >= 2) {
            for (std::size_t r = s.row; r < std::min(count, std::size_t{s.row} + s.rows); ++r) {
                row_height[r] = std::max(row_height[r], grid.min_row);
            }
        }
    }
    if (grid.fixed) {
        for (double& h : row_height) {
            h = std::max(h, grid.min_row);
        }
    }
    // What a tall card lacks goes to its last row. Over two rows of 100 with a gap of 10 it has
    // 210; a card of 250 makes the second row 140. Later cards see the rows already grown.
    for (std::size_t i = 0; i < n; ++i) {
        const Spot& s = spots[i];
        if (at_least_one(s.rows) < 2) {
            continue;
        }
        const std::size_t last = std::min(count, std::size_t{s.row} + s.rows);
        double spanned = gap * static_cast<double>(s.rows - 1);
        for (std::size_t r = s.row; r < last; ++r) {
            spanned += row_height[r];
        }
        if (heights[i] > spanned && last > s.row) {
            row_height[last - 1] += heights[i] - spanned;
        }
    }

    // Rows of 100 and 140 start at 0 and 110, and the sum of 260 still has a gap after the last
    // row.
    std::vector<double> tops(count, 0.0);
    double sum = 0;
    for (std::size_t r = 0; r < count; ++r) {
        tops[r] = sum;
        if (counts[r]) {
            sum += row_height[r] + gap;
        }
    }

    Arrangement out;
    for (std::size_t i = 0; i < n; ++i) {
        const Spot& s = spots[i];
        const std::uint32_t columns = at_least_one(s.columns);
        // There is at least one row here, as each spot makes one needed, so count - 1 can't wrap.
        const std::size_t first = std::min<std::size_t>(s.row, count - 1);
        const std::size_t last = std::min(count, std::size_t{s.row} + at_least_one(s.rows)) - 1;
        const double top = tops[first];
        out.cards.push_back({(cell + gap) * s.column, top, cell * columns + gap * (columns - 1.0),
                             tops[last] + row_height[last] - top});
    }
    out.width =
        grid.fixed && grid.columns >= 1 ? cell * grid.columns + gap * (grid.columns - 1.0) : 0.0;
    for (const Rect& r : out.cards) {
        out.width = std::max(out.width, r.right());
    }
    if (extra) {
        out.width = std::max(out.width, extra->width);
    }
    const bool any = std::find(counts.begin(), counts.end(), true) != counts.end();
    const double total = any ? sum : 0.0;
    // The extra stands at the bottom right and the trailing gap parts it from the cards: 260 and
    // an extra of 40 make 300. Without one the gap comes off, leaving 250.
    if (extra) {
        out.height = total + extra->height;
        out.extra = Rect{out.width - extra->width, 0.0, extra->width, extra->height};
    } else {
        out.height = any ? total - gap : 0.0;
    }
    for (Rect& r : out.cards) {
        r.y = out.height - r.y - r.height;
    }
    return out;
}

// Two columns filled row by row. Of three cards the last spreads over both columns; a single card
// stays one column wide.
std::vector<Spot> flow(std::size_t count) {
    std::vector<Spot> spots;
    for (std::size_t i = 0; i < count; ++i) {
        spots.push_back(
            {static_cast<std::uint32_t>(i % 2), static_cast<std::uint32_t>(i / 2), 1, 1});
    }
    if (count > 1 && count % 2 == 1) {
        spots.back().columns = 2;
    }
    return spots;
}

// Edges count as inside, gaps between rectangles do not.
bool over(std::span<const Rect> rects, double x, double y) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        return x >= r.x && x <= r.right() && y >= r.y && y <= r.top();
    });
}

// Gives each rectangle its place by distance from its centre to the point, 0 being the nearest.
// Squared distances order the same way as real ones.
std::vector<std::size_t> ranks(std::span<const Rect> rects, double x, double y) {
    std::vector<double> distance;
    for (const Rect& r : rects) {
        const double dx = r.x + r.width / 2 - x;
        const double dy = r.y + r.height / 2 - y;
        distance.push_back(dx * dx + dy * dy);
    }
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal distances keep the given order, and strong_order ranks even a NaN, which plain `<`
    // would not sort consistently.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::strong_order(distance[a], distance[b]) < 0;
    });
    // Turns the order inside out: distances 9, 1, 4 give the order 1, 2, 0 and the ranks 2, 0, 1.
    std::vector<std::size_t> rank(rects.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = i;
    }
    return rank;
}

// Raises each height in place to the largest seen for its key: 120 and later 100 stays 120. A key
// left out once is forgotten and starts afresh. Returns the last height, or 0 for none.
double steady(std::span<double> heights, std::span<const HeightKey> keys, Heights& memory) {
    const std::set<HeightKey> given(keys.begin(), keys.end());
    std::erase_if(memory, [&](const auto& entry) { return !given.contains(entry.first); });
    double last = 0;
    for (std::size_t i = 0; i < std::min(heights.size(), keys.size()); ++i) {
        auto [it, fresh] = memory.try_emplace(keys[i], heights[i]);
        heights[i] = std::max(heights[i], it->second);
        it->second = heights[i];
        last = heights[i];
    }
    return last;
}

}  // namespace quenlo::ui::pocket::layout
