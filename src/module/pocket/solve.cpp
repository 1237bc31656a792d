/*
 * Works out what a profile shows in the room it gets, and which span a move in some direction
 * reaches. `solve` settles the grid, fits the slots into it, may fold the chat away, and sorts the
 * cards into placed, absent and left out. Only then does it fill the choice tiles, because they
 * take offered cards that have no slot of their own showing. `fit_to` applies the same grid and
 * reflow rules but returns a changed profile. Slot numbers in the results are indexes into the
 * profile's own slots, not into the fitted list.
 */
#include "module/pocket/solve.hpp"

#include <algorithm>
#include <cstdlib>

namespace quenlo::module::pocket::solve {

namespace {

// Clamped before the cast, which would otherwise turn 256 into 0.
std::uint8_t u8(int n) {
    return static_cast<std::uint8_t>(std::clamp(n, 0, 255));
}

// Rows compare before columns: column 1 of row 0 comes before column 0 of row 1.
bool before_in_reading(const At& a, const At& b) {
    return std::pair{a.row, a.column} < std::pair{b.row, b.column};
}

void sort_by_cell(std::vector<Placed>& list) {
    std::ranges::stable_sort(
        list, [](const Placed& a, const Placed& b) { return before_in_reading(a.at, b.at); });
}

// The far edges are outside: a span at column 1 of width 2 covers columns 1 and 2, not 3.
bool contains(const place::Span& s, int column, int row) {
    return column >= s.column && column < s.column + s.width && row >= s.row &&
           row < s.row + s.height;
}

place::Span span_of(At at, Size size) {
    return {at.column, at.row, size.columns, size.rows};
}

}  // namespace

Grid solved_grid(const Profile& profile, Grid room) {
    const int c0 = std::clamp<int>(profile.grid.columns, 1, MAX_COLUMNS);
    const int r0 = std::clamp<int>(profile.grid.rows, 1, MAX_ROWS);
    const int c = std::min<int>(room.columns, c0);
    int r = std::min<int>(room.rows, r0);
    // When columns are lost, rows are added to keep as many cells, as far as the room allows. A 3
    // x 2 grid in a room of 2 columns and 4 rows gets (6 + 1) / 2 = 3 rows. The test for zero
    // guards the division, since `c` is then 0.
    if (room.columns < c0 && room.columns != 0) {
        r = std::max(r, std::min<int>(room.rows, (r0 * c0 + c - 1) / c));
    }
    return Grid{u8(c), u8(r)};
}

// The grids are captured by value, so the rule does not depend on the caller's variables.
place::Rule reflowed(Grid old_grid, Grid new_grid) {
    return [old_grid, new_grid](const Slot& slot) {
        const At at = slot.at.value_or(At{});
        const bool sticks_out = at.column + slot.size.columns > new_grid.columns ||
                                at.row + slot.size.rows > new_grid.rows;
        // A slot that still fits keeps its cell, and so does one that sticks out when the column
        // count is unchanged. Otherwise the cell is counted in reading order and laid out again:
        // column 2, row 0 of a 3-column grid is number 2, which becomes column 0, row 1 with 2
        // columns.
        if (!sticks_out || new_grid.columns == old_grid.columns)
            return at;
        const int i = at.row * int{old_grid.columns} + at.column;
        const int d = std::max<int>(new_grid.columns, 1);
        return At{u8(i % d), u8(i / d)};
    };
}

Solved solve(const Profile& profile, std::uint8_t room_columns, std::uint8_t room_rows,
             std::span<const Offered> offered, bool talk, bool editing) {
    const Grid room{room_columns, room_rows};
    // Clamped just as in `solved_grid`, so that the reflow counts cells with the column number the
    // new grid was derived from.
    const Grid own{u8(std::clamp<int>(profile.grid.columns, 1, MAX_COLUMNS)),
                   u8(std::clamp<int>(profile.grid.rows, 1, MAX_ROWS))};
    Grid grid = solved_grid(profile, room);
    auto [fitted, left] =
        place::fit_with(profile.slots, grid.columns, grid.rows, reflowed(own, grid));

    // Folding the chat away may make space, so slots that found no place get a second try. The
    // chat itself is kept out of that list, or it could be put back.
    if (!talk && !editing && profile.chat()) {
        auto collapsed = place::collapse_chat(fitted, grid.columns, grid.rows, profile.mode);
        std::vector<Slot> extra;
        for (const Slot& s : left) {
            if (s.tile() != Tile::Chat)
                extra.push_back(s);
        }
        if (!extra.empty()) {
            const Grid most = place::limits(room);
            auto taken = place::take_room(collapsed.slots, collapsed.columns, collapsed.rows,
                                          grid.columns, grid.rows, most.columns, most.rows, extra);
            // The slots, the leftovers and the grid are replaced together, because the steps below
            // read all three as one result.
            fitted = std::move(taken.slots);
            left = std::move(taken.left);
            grid = Grid{taken.columns, taken.rows};
        } else {
            fitted = std::move(collapsed.slots);
            grid = Grid{collapsed.columns, collapsed.rows};
        }
    }

    Solved out;
    out.columns = grid.columns;
    out.rows = grid.rows;
    out.editing = editing;
    // Found by card, since fitting and sorting do not keep the profile's order. With a repeated
    // card the first slot would answer for both, so this counts on a tidied profile.
    const auto slot_index = [&](const CardId& card) { return profile.slot_of(card).value_or(0); };

    std::vector<Missing> no_room;
    for (const Slot& s : left) {
        if (s.tile() == Tile::Card)
            no_room.push_back({slot_index(s.card), s.card, LeftOut::NoRoom});
    }
    // Cards without room are listed first, in the profile's slot order; absent ones are added
    // behind them in reading order. Choice and chat tiles without room are not listed.
    std::ranges::stable_sort(no_room, {}, &Missing::slot);
    out.left_out = std::move(no_room);

    out.free = place::free_cells(fitted, grid);

    // Sorted before pointers into `fitted` are taken below; reordering or resizing it later would
    // upset them. The order also decides which choice tile is filled first. Each fitted slot must
    // have a cell here.
    std::ranges::stable_sort(
        fitted, [](const Slot& a, const Slot& b) { return before_in_reading(*a.at, *b.at); });
    std::vector<const Slot*> tiles;
    std::vector<bool> shown(offered.size(), false);
    const auto offered_index = [&](const CardId& card) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (offered[i].card == card)
                return i;
        }
        return std::nullopt;
    };
    for (const Slot& s : fitted) {
        switch (s.tile()) {
            case Tile::Choice:
                tiles.push_back(&s);
                break;
            case Tile::Chat:
                if (!out.chat)
                    out.chat = span_of(*s.at, s.size);
                break;
            case Tile::Card:
                // An offered card is marked as shown so that no choice tile repeats it. A card not
                // on offer goes into two lists: `left_out` gives the reason, `absent` its place.
                if (const auto i = offered_index(s.card)) {
                    out.placed.push_back({false, slot_index(s.card), s.card, s.size, *s.at});
                    shown[*i] = true;
                } else {
                    out.left_out.push_back({slot_index(s.card), s.card, LeftOut::Absent});
                    out.absent.push_back({false, slot_index(s.card), s.card, s.size, *s.at});
                }
                break;
        }
    }

    // Each tile's pick: an index into `offered`, or none.
    std::vector<std::optional<std::size_t>> picks(tiles.size());
    // Each call starts again from the shown cards and gives every tile, in reading order, the
    // first unused offer. With A, B and C offered and A shown, two tiles get B and C. A skipped
    // tile keeps its old pick until the caller replaces it.
    const auto fill = [&](std::optional<std::size_t> skip_tile,
                          std::optional<std::size_t> reserved) {
        std::vector<bool> used = shown;
        if (reserved)
            used[*reserved] = true;
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            if (skip_tile && *skip_tile == t)
                continue;
            picks[t].reset();
            // A tile for urgent cards only stays empty here and can be filled only by the urgent
            // step below.
            if (tiles[t]->only_urgent || offered.empty())
                continue;
            for (std::size_t i = 0; i < offered.size(); ++i) {
                if (!used[i]) {
                    picks[t] = i;
                    used[i] = true;
                    break;
                }
            }
        }
    };
    fill(std::nullopt, std::nullopt);

    const auto urgent_tile = std::ranges::find_if(tiles, [](const Slot* s) { return s->urgent; });
    if (urgent_tile != tiles.end()) {
        const auto t = static_cast<std::size_t>(urgent_tile - tiles.begin());
        const std::uint8_t threshold = std::max<std::uint8_t>(profile.urgency, 1);
        std::optional<std::size_t> best;
        // Only a card that is not visible yet can claim the urgent tile. On equal urgency the
        // earlier offer wins, and since the threshold is at least 1, a card of urgency 0 never
        // qualifies.
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (shown[i] || std::ranges::find(picks, std::optional{i}) != picks.end())
                continue;
            if (offered[i].urgency < threshold)
                continue;
            if (!best || offered[i].urgency > offered[*best].urgency)
                best = i;
        }
        if (best) {
            // The other tiles are filled again because the urgent tile gives up its ordinary card.
            // With urgencies 0, 0, 2 and the urgent tile first, the picks go from cards 0 and 1 to
            // cards 2 and 0.
            fill(t, best);
            picks[t] = best;
        }
    }

    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Slot& tile = *tiles[t];
        // The entry pairs the offered card with the slot index of the tile that shows it. An empty
        // tile is recorded only while editing.
        if (picks[t]) {
            out.placed.push_back(
                {true, slot_index(tile.card), offered[*picks[t]].card, tile.size, *tile.at});
        } else if (editing) {
            out.absent.push_back({true, slot_index(tile.card), tile.card, tile.size, *tile.at});
        }
    }
    sort_by_cell(out.placed);
    sort_by_cell(out.absent);

    // Outside editing, cells under an absent card or an empty choice tile count as open; while
    // editing, those tiles cover their cells.
    std::vector<place::Span> covering;
    for (const Placed& p : out.placed)
        covering.push_back(span_of(p.at, p.size));
    if (editing) {
        for (const Placed& p : out.absent)
            covering.push_back(span_of(p.at, p.size));
    }
    if (out.chat)
        covering.push_back(*out.chat);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const bool covered = std::ranges::any_of(
                covering, [&](const place::Span& s) { return contains(s, c, r); });
            if (!covered)
                out.open.push_back(At{u8(c), u8(r)});
        }
    }
    return out;
}

std::optional<Profile> fit_to(const Profile& profile, std::uint8_t room_columns,
                              std::uint8_t room_rows) {
    const Grid grid = solved_grid(profile, Grid{room_columns, room_rows});
    // Compared with the stored grid, so none means there is nothing to change. A larger room does
    // not enlarge the grid.
    if (grid == profile.grid)
        return std::nullopt;
    const Grid own{u8(std::clamp<int>(profile.grid.columns, 1, MAX_COLUMNS)),
                   u8(std::clamp<int>(profile.grid.rows, 1, MAX_ROWS))};
    Profile p = profile;
    p.grid = grid;
    p.slots = place::fit_keeping(profile.slots, grid.columns, grid.rows, reflowed(own, grid));
    return p;
}

std::vector<place::Span> Solved::spots() const {
    std::vector<place::Span> spans;
    spans.reserve(placed.size());
    for (const Placed& p : placed)
        spans.push_back(span_of(p.at, p.size));
    // From here on, a last 1 x 1 card alone in the left column may be widened over the cell beside
    // it. The spans follow the order of `placed`, which `solve` sorts by cell, so the back one is
    // last in reading order.
    if (editing || chat || spans.size() < 2 || columns != 2)
        return spans;
    place::Span& last = spans.back();
    if (last.width != 1 || last.height != 1 || last.column != 0)
        return spans;
    const bool beside_free = std::ranges::find(free, At{1, last.row}) != free.end();
    const auto in_row = std::ranges::count_if(placed, [&](const Placed& p) {
        return last.row >= p.at.row && last.row < p.at.row + p.size.rows;
    });
    // The count includes the card itself, so 1 means that nothing else placed reaches into its
    // row. If the cell beside it is in `free`, the card keeps its width.
    if (!beside_free && in_row == 1)
        last.width = 2;
    return spans;
}

std::optional<std::size_t> step_spans(std::span<const place::Span> spans, std::size_t from,
                                      Direction direction) {
    if (from >= spans.size())
        return std::nullopt;
    const place::Span& f = spans[from];
    const bool across_rows = direction == Direction::Left || direction == Direction::Right;
    // The default comparison goes through the fields in the order they are declared, so that order
    // is the ranking: spans sharing a row or column with the start, then the smallest gap, then
    // the closest centre, then the lowest index.
    struct Score {
        bool apart;
        int gap;
        int offset;
        std::size_t index;
        auto operator<=>(const Score&) const = default;
    };
    std::optional<Score> best;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (i == from)
            continue;
        const place::Span& s = spans[i];
        int gap = 0;
        // A candidate must lie wholly beyond the edge in the chosen direction; the `continue`
        // lines skip it in the outer loop.
        switch (direction) {
            case Direction::Left:
                if (s.column + s.width > f.column)
                    continue;
                gap = f.column - (s.column + s.width);
                break;
            case Direction::Right:
                if (s.column < f.column + f.width)
                    continue;
                gap = s.column - (f.column + f.width);
                break;
            case Direction::Up:
                if (s.row + s.height > f.row)
                    continue;
                gap = f.row - (s.row + s.height);
                break;
            case Direction::Down:
                if (s.row < f.row + f.height)
                    continue;
                gap = s.row - (f.row + f.height);
                break;
        }
        const int s0 = across_rows ? s.row : s.column;
        const int s1 = s0 + (across_rows ? s.height : s.width);
        const int f0 = across_rows ? f.row : f.column;
        const int f1 = f0 + (across_rows ? f.height : f.width);
        const bool overlap = s0 < f1 && f0 < s1;
        // Both ends are added instead of halved, which compares centres in whole numbers. Going
        // right from column 0, row 0, a span at column 2 in the same row beats one at column 1,
        // row 1, because sharing the row ranks above the gap.
        const Score score{!overlap, gap, std::abs((s0 + s1) - (f0 + f1)), i};
        if (!best || score < *best)
            best = score;
    }
    // Nothing lies that way: the step does not wrap round to the other side.
    if (!best)
        return std::nullopt;
    return best->index;
}

}  // namespace quenlo::module::pocket::solve
