/*
 * Works out what a key or a pointer asks of the grid, as plain values: the profile is read and
 * never changed. act() is the entry for keys and chooses between the held card and the focused
 * place, handing movement to step_tile and sizes to grow_tile. landings and wanted_span serve the
 * pointer. Keyboard steps and landings both ask push_place whether a card may go to a cell, so the
 * two agree on what is allowed.
 */
#include "ui/pocket/edit/gesture.hpp"

#include <algorithm>
#include <cstdlib>

#include "module/pocket/solve.hpp"

namespace quenlo::ui::pocket::edit::gesture {

namespace {

using mp::place::Span;

// Clamps instead of wrapping: 256 becomes 255, not 0. A negative int cast to unsigned would also
// end as 255, so callers rule negatives out first.
std::uint8_t byte(unsigned n) {
    return static_cast<std::uint8_t>(std::min(n, 255U));
}

std::optional<std::size_t> place_of(std::span<const Place> all, const Focus& focus) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].focus.matches(focus)) {
            return i;
        }
    }
    return std::nullopt;
}

Act step_focus(std::span<const Place> all, std::size_t from, Dir dir) {
    std::vector<Span> rects;
    rects.reserve(all.size());
    for (const Place& p : all) {
        rects.push_back(p.rect);
    }
    // `rects` keeps the order of `all`, so the index that comes back is valid for both. The
    // direction is cast by value, so Dir and solve::Direction must number their members alike.
    const auto next = mp::solve::step_spans(rects, from, static_cast<mp::solve::Direction>(dir));
    if (!next) {
        return acts::Nothing{};
    }
    return acts::FocusOn{all[*next].focus};
}

// The first place by row, then column.
Act first_place(std::span<const Place> all) {
    // With no places, min_element would return the end, which must not be read.
    if (all.empty()) {
        return acts::Nothing{};
    }
    const auto first = std::ranges::min_element(all, [](const Place& a, const Place& b) {
        return std::pair(a.rect.row, a.rect.column) < std::pair(b.rect.row, b.rect.column);
    });
    return acts::FocusOn{first->focus};
}

bool fits_grid(int column, int row, mp::Size span, mp::Grid grid) {
    // The sums are made in int, so they cannot wrap. In a grid of 5 columns a card 2 wide fits at
    // column 3 (3 + 2 = 5) but not at column 4.
    return column >= 0 && row >= 0 && column + span.columns <= grid.columns &&
           row + span.rows <= grid.rows;
}

}  // namespace

bool Focus::matches(const Focus& other) const {
    if (slot() && other.slot()) {
        return *slot() == *other.slot();
    }
    if (target() && other.target()) {
        return target()->same_place(*other.target());
    }
    // A card and a "+" place never match, even where their numbers are equal.
    return false;
}

mp::Tile kind_of(const mp::CardId& card) {
    const std::string_view base = card.base();
    if (base == "pocket/choice") {
        return mp::Tile::Choice;
    }
    // Any other id counts as an ordinary card.
    return base == "pocket/chat" ? mp::Tile::Chat : mp::Tile::Card;
}

std::vector<Place> places(const mp::Profile& profile, mp::Grid grid,
                          std::span<const cells::Target> plus) {
    const bool top = std::ranges::any_of(
        plus, [](const cells::Target& t) { return t.kind == cells::Kind::Top; });
    // With a place above the grid, row 0 belongs to that edge and the grid's own first row becomes
    // row 1.
    const unsigned s = top ? 1 : 0;
    std::vector<Place> out;
    for (std::size_t i = 0; i < profile.slots.size(); ++i) {
        const mp::Slot& slot = profile.slots[i];
        // Slots without a cell are left out, so an index into the result is not a slot number; the
        // slot travels in the Focus.
        if (slot.at) {
            out.push_back(
                {Focus::card(i),
                 {slot.at->column, byte(slot.at->row + s), slot.size.columns, slot.size.rows}});
        }
    }
    for (const cells::Target& t : plus) {
        Span rect{t.first, byte(t.second + s), 1, 1};
        if (t.kind == cells::Kind::Top) {
            rect = {t.first, 0, 1, 1};
        } else if (t.kind == cells::Kind::Right) {
            // For a Right place `first` is the row, and the column is one past the last. In a
            // 4-column grid with a top place, `first` = 2 gives column 4, row 3.
            rect = {grid.columns, byte(t.first + s), 1, 1};
        }
        out.push_back({Focus::spot(t), rect});
    }
    return out;
}

Act act(Intent intent, Dir dir, const std::optional<Focus>& focus, std::optional<std::size_t> held,
        const mp::Profile& profile, mp::Grid grid, std::span<const cells::Target> plus) {
    // A held card takes every key, wherever focus is; each intent returns from this switch.
    if (held) {
        switch (intent) {
            case Intent::Lift:
                return acts::PutDown{*held};
            case Intent::TakeOut:
                return acts::TakeOut{*held};
            case Intent::Grow:
                return grow_tile(profile, *held, dir, grid);
            case Intent::Step:
                if (const auto cell = step_tile(profile, *held, dir, grid)) {
                    return acts::Move{*held, *cell};
                }
                return acts::Blocked{};
        }
    }
    const std::vector<Place> all = places(profile, grid, plus);
    const std::optional<std::size_t> at = focus ? place_of(all, *focus) : std::nullopt;
    // Nothing is focused, or the focused place is gone: a step starts again at the first place,
    // and other keys do nothing.
    if (!at) {
        return intent == Intent::Step ? first_place(all) : Act{acts::Nothing{}};
    }
    if (intent == Intent::Step) {
        return step_focus(all, *at, dir);
    }
    const std::size_t* slot = all[*at].focus.slot();
    // On a "+" place only a step means anything; the intents below need a card.
    if (slot == nullptr) {
        return acts::Nothing{};
    }
    switch (intent) {
        case Intent::Lift:
            return acts::Lift{*slot};
        case Intent::TakeOut:
            return acts::TakeOut{*slot};
        default:
            return grow_tile(profile, *slot, dir, grid);
    }
}

std::optional<mp::At> step_tile(const mp::Profile& profile, std::size_t slot, Dir dir,
                                mp::Grid grid) {
    if (slot >= profile.slots.size() || !profile.slots[slot].at) {
        return std::nullopt;
    }
    const mp::Slot& s = profile.slots[slot];
    // The longer side bounds the search, though the edge check normally ends it sooner.
    const int n = std::max(grid.columns, grid.rows);
    const int dx = dir == Dir::Left ? -1 : dir == Dir::Right ? 1 : 0;
    const int dy = dir == Dir::Up ? -1 : dir == Dir::Down ? 1 : 0;
    for (int i = 1; i <= n; ++i) {
        const int c = s.at->column + i * dx;
        const int r = s.at->row + i * dy;
        // This check also keeps negative cells away from the casts below.
        if (!fits_grid(c, r, s.size, grid)) {
            return std::nullopt;
        }
        const mp::At cell{byte(static_cast<unsigned>(c)), byte(static_cast<unsigned>(r))};
        // A refused cell is jumped, not final: moving right from column 1, a refusal at 2 leads to
        // a try at 3.
        if (mp::place::push_place(profile.slots, slot, cell, s.size, grid)) {
            return cell;
        }
    }
    return std::nullopt;
}

std::optional<mp::Size> next_size(mp::Tile kind, mp::Grid grid, mp::Size size, Dir dir) {
    const bool across = dir == Dir::Left || dir == Dir::Right;
    std::optional<mp::Size> best;
    std::pair<int, int> best_key;
    for (const mp::Size& c : mp::place::allowed(kind, grid.columns, grid.rows)) {
        const int dw = c.columns - size.columns;
        const int dh = c.rows - size.rows;
        const bool that_way = dir == Dir::Right  ? dw > 0
                              : dir == Dir::Left ? dw < 0
                              : dir == Dir::Down ? dh > 0
                                                 : dh < 0;
        if (!that_way) {
            continue;
        }
        // The least change on the other axis wins, then the shortest step the way asked. From 2x1
        // going right, 3x2 has key (1, 1) and 4x1 has (0, 2), so 4x1 is chosen. On equal keys the
        // first in the allowed list stays.
        const std::pair key =
            across ? std::pair(std::abs(dh), std::abs(dw)) : std::pair(std::abs(dw), std::abs(dh));
        if (!best || key < best_key) {
            best = c;
            best_key = key;
        }
    }
    return best;
}

Act grow_tile(const mp::Profile& profile, std::size_t slot, Dir dir, mp::Grid grid) {
    if (slot >= profile.slots.size()) {
        return acts::Nothing{};
    }
    const mp::Slot& s = profile.slots[slot];
    const mp::Tile kind = kind_of(s.card);
    auto size = next_size(kind, grid, s.size, dir);
    // Only when no size fits the present grid is a grid one line larger tried, and only down or
    // right, the sides where a line can be added without moving the cells already there.
    if (!size && profile.mode == mp::GridMode::Free) {
        if (dir == Dir::Down && grid.rows < mp::MAX_ROWS) {
            size = next_size(kind, {grid.columns, byte(grid.rows + 1U)}, s.size, dir);
        } else if (dir == Dir::Right && grid.columns < mp::MAX_COLUMNS) {
            size = next_size(kind, {byte(grid.columns + 1U), grid.rows}, s.size, dir);
        }
    }
    if (!size) {
        return acts::Blocked{};
    }
    return acts::Resize{slot, *size};
}

std::vector<mp::At> landings(const mp::Profile& profile, std::size_t slot, mp::Size span,
                             mp::Grid grid) {
    std::vector<mp::At> out;
    // A span of 2 rows in a grid of 3 may start at row 0 or 1. One larger than the grid still gets
    // a try at 0, and push_place decides.
    const int last_row = std::max(grid.rows - span.rows, 0);
    const int last_column = std::max(grid.columns - span.columns, 0);
    for (int r = 0; r <= last_row; ++r) {
        for (int c = 0; c <= last_column; ++c) {
            const mp::At cell{byte(static_cast<unsigned>(c)), byte(static_cast<unsigned>(r))};
            if (mp::place::push_place(profile.slots, slot, cell, span, grid)) {
                out.push_back(cell);
            }
        }
    }
    return out;
}

mp::Size wanted_span(const cells::Cells& cells, std::uint8_t column, std::uint8_t row, bool free,
                     mp::Grid room, double x, double y) {
    const unsigned C = cells.columns;
    const unsigned R = cells.rows;
    unsigned w = 1;
    // The span counts from the card's own cell, so it is at least 1. At column 3 of 5 it stops at
    // 2, and the min keeps the unsigned subtraction from wrapping when the column lies past the
    // grid.
    for (unsigned c = column + 1U; w < C - std::min<unsigned>(column, C); ++c) {
        const layout::Rect* cell = cells.at(c, 0);
        // A column counts once the pointer is 35% into it: a cell at x = 100, 80 wide, joins when
        // x passes 128.
        if (cell == nullptr || !(cell->x + 0.35 * cell->width < x)) {
            break;
        }
        ++w;
    }
    unsigned h = 1;
    for (unsigned r = row + 1U; h < R - std::min<unsigned>(row, R); ++r) {
        const layout::Rect* cell = cells.at(0, r);
        // Here y grows upward, so lower rows have smaller y, and 0.65 of the height is again 35%
        // in from the edge the pointer crosses first.
        if (cell == nullptr || !(cell->y + 0.65 * cell->height > y)) {
            break;
        }
        ++h;
    }
    const mp::Grid limits = mp::place::limits(room);
    // The extra column is offered only to a span that already reaches the last one. The mark lies
    // 35% into the cell that would follow: with the last cell ending at 500, a gap of 10 and a
    // width of 80, x must pass 538.
    if (free && C > 0 && C < limits.columns && column + w >= C) {
        if (const layout::Rect* last = cells.at(C - 1, 0);
            last != nullptr && x > last->right() + cells.gap + 0.35 * last->width) {
            ++w;
        }
    }
    if (free && R > 0 && R < limits.rows && row + h >= R) {
        if (const layout::Rect* last = cells.at(0, R - 1);
            last != nullptr && y < last->y - cells.gap - 0.35 * last->height) {
            ++h;
        }
    }
    return {byte(w), byte(h)};
}

}  // namespace quenlo::ui::pocket::edit::gesture
