/*
 * Tests cards as rectangles against the slots that have a cell; a slot without a cell takes up no
 * room in any test here. Two ways of placing build on the cell searches: `push_place`, which `put`
 * and `resize` use to set one card down and push others aside, and `fit_places`, which seats a
 * whole list again. `put`, `resize` and the fitting functions work on copies, so a failed try
 * leaves the caller's data as it was. `fold`, `compact`, `trim_all` and `fill_with_choices` change
 * the profile they are given.
 */
#include "module/pocket/place.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "module/pocket/words.hpp"

namespace quenlo::module::pocket::place {

namespace {

// Values outside 0..255 stop at the nearer end instead of wrapping, so -1 gives 0, not 255.
std::uint8_t u8(int n) {
    return static_cast<std::uint8_t>(std::clamp(n, 0, 255));
}

// A slot's rectangle, in ints so that sums never wrap.
struct Rect {
    int c, r, w, h;
};

Rect rect(At at, Size size) {
    return {at.column, at.row, size.columns, size.rows};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.c < b.c + b.w && b.c < a.c + a.w && a.r < b.r + b.h && b.r < a.r + a.h;
}

// Only the right and bottom edges need a test, because a rectangle made from an `At` cannot start
// below 0.
bool inside(const Rect& a, Grid grid) {
    return a.c + a.w <= grid.columns && a.r + a.h <= grid.rows;
}

// `ignore` is an index into `slots`; it lets a card be tested against all the others without being
// blocked by its own present place.
bool blocked(std::span<const Slot> slots, const Rect& a,
             std::optional<std::size_t> ignore = std::nullopt) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (ignore && *ignore == i)
            continue;
        if (slots[i].at && overlap(a, rect(*slots[i].at, slots[i].size)))
            return true;
    }
    return false;
}

bool covers_row(const Slot& s, int row) {
    return s.at && row >= s.at->row && row < s.at->row + s.size.rows;
}
bool covers_column(const Slot& s, int column) {
    return s.at && column >= s.at->column && column < s.at->column + s.size.columns;
}

bool any_placed(std::span<const Slot> slots) {
    return std::ranges::any_of(slots, [](const Slot& s) { return s.at.has_value(); });
}

void shift_all(std::vector<Slot>& slots, int dc, int dr) {
    for (Slot& s : slots) {
        if (s.at)
            s.at = At{u8(s.at->column + dc), u8(s.at->row + dr)};
    }
}

}  // namespace

Grow grow_from_code(std::string_view text) {
    const std::string_view t = words::trim(text);
    if (t == "top")
        return Grow::Top;
    if (t == "right")
        return Grow::Right;
    return Grow::None;
}

std::string_view code(Grow grow) {
    switch (grow) {
        case Grow::Top:
            return "top";
        case Grow::Right:
            return "right";
        case Grow::None:
            break;
    }
    return "";
}

// Reads the numbers in the order `code()` writes them, so "1 0 2" is top 1, bottom 0, right 2. One
// unreadable number makes the whole text unreadable.
std::optional<Grown> Grown::from_code(std::string_view text) {
    const auto parts = words::split(text);
    if (parts.size() < 3)
        return std::nullopt;
    const auto top = small_number(parts[0]);
    const auto bottom = small_number(parts[1]);
    const auto right = small_number(parts[2]);
    if (!top || !bottom || !right)
        return std::nullopt;
    return Grown{*top, *bottom, *right};
}

std::string Grown::code() const {
    return fmt::format("{} {} {}", top, bottom, right);
}

Grid limits(Grid room) {
    return Grid{std::min(room.columns, MAX_COLUMNS), std::min(room.rows, MAX_ROWS)};
}

bool free_at(std::span<const Slot> slots, At cell, Size size, Grid grid,
             std::optional<std::size_t> ignore) {
    const Rect a = rect(cell, size);
    return inside(a, grid) && !blocked(slots, a, ignore);
}

// The loop bounds keep the block inside the grid; for a size larger than the grid the loops never
// run and the result is none.
std::optional<At> first_free(std::span<const Slot> slots, Size size, Grid grid) {
    for (int r = 0; r + size.rows <= grid.rows; ++r) {
        for (int c = 0; c + size.columns <= grid.columns; ++c) {
            if (!blocked(slots, Rect{c, r, size.columns, size.rows}))
                return At{u8(c), u8(r)};
        }
    }
    return std::nullopt;
}

// `start` is only used to measure distance, so it may lie outside the grid or on a taken cell.
std::optional<At> nearest_free(std::span<const Slot> slots, At start, Size size, Grid grid) {
    std::optional<At> best;
    double best_score = 0;
    for (int r = 0; r + size.rows <= grid.rows; ++r) {
        for (int c = 0; c + size.columns <= grid.columns; ++c) {
            if (blocked(slots, Rect{c, r, size.columns, size.rows}))
                continue;
            // The last term only breaks ties: on a 5 x 4 grid it is at most 0.019, below the 0.05
            // that separates a row step from a column step. From column 1, row 1 of a 3-column
            // grid, the left neighbour scores 1.003 and the cell above 1.051, so the left one
            // wins.
            const double score = 1.05 * std::abs(r - int{start.row}) +
                                 std::abs(c - int{start.column}) + 0.001 * (r * grid.columns + c);
            if (!best || score < best_score) {
                best = At{u8(c), u8(r)};
                best_score = score;
            }
        }
    }
    return best;
}

std::vector<At> free_cells(std::span<const Slot> slots, Grid grid) {
    std::vector<At> cells;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            if (!blocked(slots, Rect{c, r, 1, 1}))
                cells.push_back(At{u8(c), u8(r)});
        }
    }
    return cells;
}

std::vector<Size> allowed(Tile kind, std::uint8_t columns, std::uint8_t rows) {
    std::vector<Size> candidates;
    switch (kind) {
        case Tile::Card:
            // The last entry is a card across the full width. With 1 or 2 columns it equals an
            // earlier entry, which the search in `sizes` below drops.
            candidates = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {columns, 1}};
            break;
        case Tile::Chat:
            // Chat needs at least 2 x 2, so a grid with a single row or column gives an empty
            // list.
            for (int w = 2; w <= columns; ++w) {
                for (int h = 2; h <= rows; ++h)
                    candidates.push_back(Size{u8(w), u8(h)});
            }
            break;
        case Tile::Choice:
            candidates = {{1, 1}, {2, 1}};
            break;
    }
    std::vector<Size> sizes;
    for (const Size& s : candidates) {
        if (s.columns > columns || s.rows > rows)
            continue;
        if (std::ranges::find(sizes, s) == sizes.end())
            sizes.push_back(s);
    }
    return sizes;
}

// Distance is the difference in columns plus that in rows, and a tie goes to the size listed first
// in `allowed`. A card wanted at 3 x 1 in 4 x 4 is 1 away from both 2 x 1 and 4 x 1 and becomes 2
// x 1.
Size snap(Tile kind, std::uint8_t columns, std::uint8_t rows, Size wanted) {
    const auto sizes = allowed(kind, columns, rows);
    // `min_element` on an empty list would give an end iterator that must not be dereferenced.
    if (sizes.empty())
        return wanted;
    const auto distance = [&](const Size& s) {
        return std::abs(int{s.columns} - wanted.columns) + std::abs(int{s.rows} - wanted.rows);
    };
    return *std::ranges::min_element(sizes, {}, distance);
}

// The moved card's old cells count as free for the cards it pushes. In a 2 x 1 grid with two 1 x 1
// cards, putting the first on the second therefore swaps them.
std::optional<std::vector<Slot>> push_place(std::span<const Slot> slots, std::size_t index, At cell,
                                            Size size, Grid grid) {
    if (index >= slots.size())
        return std::nullopt;
    if (!inside(rect(cell, size), grid))
        return std::nullopt;
    std::vector<Slot> out(slots.begin(), slots.end());
    out[index].at = cell;
    out[index].size = size;
    const Rect moved = rect(cell, size);

    std::vector<std::size_t> displaced;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i != index && out[i].at && overlap(moved, rect(*out[i].at, out[i].size))) {
            displaced.push_back(i);
        }
    }
    // Large cards are the hardest to seat, so they choose while most cells are still free. The
    // stable sort keeps list order among cards of equal area.
    std::ranges::stable_sort(displaced, std::greater<>{}, [&](std::size_t i) {
        return int{out[i].size.columns} * out[i].size.rows;
    });

    // Holds the moved card and the cards it does not touch. A pushed card joins only once it has
    // its new cell, so old places of pushed cards block nobody.
    std::vector<Slot> taken;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::ranges::find(displaced, i) == displaced.end())
            taken.push_back(out[i]);
    }
    for (std::size_t i : displaced) {
        Slot& slot = out[i];
        auto to = nearest_free(taken, *slot.at, slot.size, grid);
        if (!to) {
            const Size least = slot.minimum();
            // A card already at its minimum would only repeat the search that just failed.
            if (slot.size == least)
                return std::nullopt;
            to = nearest_free(taken, *slot.at, least, grid);
            if (!to)
                return std::nullopt;
            slot.size = least;
        }
        slot.at = to;
        taken.push_back(slot);
    }
    return out;
}

// A slot without a cell is resized as if it stood at column 0, row 0. The present grid is tried
// before any growth, and a grid that is not free ends there.
std::optional<Resized> resize(const Profile& profile, std::size_t index, Size size, Grid room) {
    if (index >= profile.slots.size())
        return std::nullopt;
    const At cell = profile.slots[index].at.value_or(At{});
    const int c = cell.column, r = cell.row, w = size.columns, h = size.rows;
    const int C = profile.grid.columns, R = profile.grid.rows;
    const Grid most = limits(room);
    const int CM = most.columns, RM = most.rows;

    // Without this test `C - w` or `R - h` could be negative. A card at column 2 of 3 made 2 wide
    // is drawn back to column 1.
    if (w <= C && h <= R) {
        const At back{u8(std::min(c, C - w)), u8(std::min(r, R - h))};
        if (auto slots = push_place(profile.slots, index, back, size, profile.grid)) {
            return Resized{std::move(*slots), profile.grid};
        }
    }
    if (profile.mode != GridMode::Free)
        return std::nullopt;
    // How far the new size sticks out at the right and the bottom when the card keeps its own
    // cell; `wide` is the same as `C + x`.
    const int x = std::max(0, c + w - C);
    const int y = std::max(0, r + h - R);
    const int wide = std::max(c + w, C);
    const auto attempt = [&](int columns, int rows) -> std::optional<Resized> {
        const Grid grid{u8(columns), u8(rows)};
        if (auto slots = push_place(profile.slots, index, cell, size, grid)) {
            return Resized{std::move(*slots), grid};
        }
        return std::nullopt;
    };
    // Growth goes from just enough, to one more row, to one more column. A card at column 1, row 0
    // made 3 x 2 in a 2 x 2 grid tries 4 x 2, then 4 x 3, then 5 x 2, as far as the limits allow.
    // With no overhang the first step is skipped, since that grid was already tried above.
    if ((x != 0 || y != 0) && wide <= CM && R + y <= RM) {
        if (auto done = attempt(wide, R + y))
            return done;
    }
    if (wide <= CM && R + y + 1 <= RM) {
        if (auto done = attempt(wide, R + y + 1))
            return done;
    }
    if (C + x + 1 <= CM && R + y <= RM) {
        if (auto done = attempt(C + x + 1, R + y))
            return done;
    }
    return std::nullopt;
}

// Tries in order: the growth asked for, the cells around the pointed one without moving other
// cards, further growth of a free grid, and last pushing others aside. `cell` is read in the grid
// after the asked growth, so with `Grow::Top` row 0 is the new row.
std::optional<PutResult> put(const Profile& profile, const CardId& card, At cell, Grow grow,
                             Grid room) {
    Profile p = profile;
    const Grid most = limits(room);
    const int CM = most.columns, RM = most.rows;
    const bool free_grid = p.mode == GridMode::Free;
    const auto columns = [&] { return int{p.grid.columns}; };
    const auto rows = [&] { return int{p.grid.rows}; };
    int top = 0;
    // The cards move down with the new row, so they keep their places relative to each other, and
    // `top` counts the rows for the caller.
    const auto add_top_row = [&] {
        p.grid.rows = u8(rows() + 1);
        shift_all(p.slots, 0, 1);
        ++top;
    };

    if (free_grid && grow == Grow::Right) {
        // A grid already at the limit refuses the put rather than placing the card elsewhere.
        if (!(rows() <= RM && columns() + 1 <= CM))
            return std::nullopt;
        p.grid.columns = u8(columns() + 1);
    } else if (free_grid && grow == Grow::Top) {
        if (!(columns() <= CM && rows() + 1 <= RM))
            return std::nullopt;
        add_top_row();
    }

    const bool choice = card.tile() == Tile::Choice;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < p.slots.size() && !found; ++i) {
        const Slot& s = p.slots[i];
        // A choice tile reuses a waiting choice slot without a cell, if there is one; other cards
        // are found by their id.
        if (choice ? (s.tile() == Tile::Choice && !s.at) : s.card == card)
            found = i;
    }

    // One row was added above, but the card may be taller. A new chat card needs 2, so a second
    // row is added if the limits allow it.
    if (free_grid && grow == Grow::Top) {
        const int needed = found ? p.slots[*found].size.rows : (card.tile() == Tile::Chat ? 2 : 1);
        while (top < needed && columns() <= CM && rows() + 1 <= RM)
            add_top_row();
    }

    if (!found) {
        const CardId id = choice ? p.fresh_choice() : card;
        p.slots.push_back(Slot::of(id, minimum_size(card.tile())));
        found = p.slots.size() - 1;
    }
    const std::size_t index = *found;
    const int c = cell.column, r = cell.row;
    const int w = p.slots[index].size.columns, h = p.slots[index].size.rows;

    // The grid is read from `p` at the time of the call, so growth done until then is included.
    // New slots are appended, so an index within the original list means the card was already
    // there.
    const auto result = [&](std::vector<Slot> slots) {
        return PutResult{std::move(slots), p.grid.columns, p.grid.rows,
                         index < profile.slots.size() && !choice, u8(top)};
    };
    // The pointed cell may be any part of the card, not just its upper left corner, so starts one
    // to the left, one above and both are tried too. The first that fits is written into the slot.
    const auto try_candidates = [&]() -> bool {
        const auto holds = [&](int cc, int rr) {
            if (cc < 0 || rr < 0 || cc > 255 || rr > 255)
                return false;
            const At at{u8(cc), u8(rr)};
            // The card's own index is ignored so that it can move by less than its own size.
            if (!free_at(p.slots, at, p.slots[index].size, p.grid, index))
                return false;
            p.slots[index].at = at;
            return true;
        };
        if (holds(c, r))
            return true;
        if (c >= 1 && holds(c - 1, r))
            return true;
        if (r >= 1 && holds(c, r - 1))
            return true;
        if (c >= 1 && r >= 1 && holds(c - 1, r - 1))
            return true;
        // Takes the pointed cell as the card's lower right corner, which matters for cards wider
        // or taller than 2. A 3 x 2 card pointed at column 3, row 2 of a 4 x 3 grid starts at
        // column 1, row 1.
        const int ec = c - w + 1, er = r - h + 1;
        return ec >= 0 && er >= 0 && c < columns() && r < rows() && holds(ec, er);
    };
    if (try_candidates())
        return result(p.slots);

    if (free_grid) {
        const Grid before = p.grid;
        // Grows one line at a time and tries again, so the grid gets no larger than needed. A
        // column is added while the card would stick out at the right, otherwise a row at the
        // bottom.
        for (int step = 0; step < 4; ++step) {
            if (c + w > columns() && columns() + 1 <= CM && rows() <= RM) {
                p.grid.columns = u8(columns() + 1);
            } else if (columns() <= CM && rows() + 1 <= RM) {
                p.grid.rows = u8(rows() + 1);
            } else {
                break;
            }
            if (try_candidates())
                return result(p.slots);
        }
        // Drops the lines this loop added without success, but keeps those asked for by `grow`,
        // before cards are pushed.
        p.grid = before;
    }
    if (w > columns() || h > rows())
        return std::nullopt;
    const At back{u8(std::min(c, columns() - w)), u8(std::min(r, rows() - h))};
    auto slots = push_place(p.slots, index, back, p.slots[index].size, p.grid);
    if (!slots)
        return std::nullopt;
    return result(std::move(*slots));
}

// With no placed card every line would look empty, so nothing is taken back then. The counts limit
// the removal to lines a put added, unlike `trim_all`, and one row and one column always remain.
Grown fold(Profile& profile, Grown grown) {
    if (profile.mode == GridMode::Fixed || !any_placed(profile.slots))
        return grown;
    const auto covered_row = [&](int row) {
        return std::ranges::any_of(profile.slots,
                                   [&](const Slot& s) { return covers_row(s, row); });
    };
    const auto covered_column = [&](int column) {
        return std::ranges::any_of(profile.slots,
                                   [&](const Slot& s) { return covers_column(s, column); });
    };
    // The cards move up with each removed row, so the next test of row 0 sees the row that was
    // below. With `top` 2, row 0 empty and row 1 covered, one row goes and 1 stays in the result.
    while (grown.top > 0 && profile.grid.rows >= 2 && !covered_row(0)) {
        shift_all(profile.slots, 0, -1);
        profile.grid.rows = u8(profile.grid.rows - 1);
        --grown.top;
    }
    while (grown.bottom > 0 && profile.grid.rows >= 2 && !covered_row(profile.grid.rows - 1)) {
        profile.grid.rows = u8(profile.grid.rows - 1);
        --grown.bottom;
    }
    while (grown.right > 0 && profile.grid.columns >= 2 &&
           !covered_column(profile.grid.columns - 1)) {
        profile.grid.columns = u8(profile.grid.columns - 1);
        --grown.right;
    }
    return grown;
}

At own_cell(const Slot& slot) {
    return slot.at.value_or(At{});
}

// The result has one entry per input slot at the same index. A slot keeps its size as long as some
// place for it exists, and falls back to its minimum only when none does.
std::vector<std::optional<Slot>> fit_places(std::span<const Slot> slots, std::uint8_t columns,
                                            std::uint8_t rows, const Rule& rule) {
    const Grid grid{columns, rows};
    std::vector<std::optional<Slot>> out(slots.size());
    std::vector<Slot> kept;
    kept.reserve(slots.size());
    const auto settle = [&](std::size_t i) {
        Slot slot = slots[i];
        const Size least = slot.minimum();
        std::optional<At> at;
        if (slot.at) {
            const Rect own = rect(*slot.at, slot.size);
            if (inside(own, grid) && !blocked(kept, own)) {
                at = slot.at;
            } else {
                const At start = rule(slot);
                at = nearest_free(kept, start, slot.size, grid);
                // The assignment inside the condition is intended: the size shrinks only if the
                // smaller search found a cell.
                if (!at && (at = nearest_free(kept, start, least, grid)))
                    slot.size = least;
            }
        } else {
            at = first_free(kept, slot.size, grid);
            if (!at && (at = first_free(kept, least, grid)))
                slot.size = least;
        }
        if (!at)
            return;
        slot.at = at;
        kept.push_back(slot);
        out[i] = std::move(slot);
    };
    // Slots with a cell go first so that the others cannot take their cells. In a 2 x 1 grid with
    // a cell-less card listed before one at column 0, the second keeps column 0 and the first gets
    // column 1. Within this pass a moved card may still take the cell of a later one, which then
    // moves as well.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].at)
            settle(i);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].at)
            settle(i);
    }
    return out;
}

std::pair<std::vector<Slot>, std::vector<Slot>> fit_with(std::span<const Slot> slots,
                                                         std::uint8_t columns, std::uint8_t rows,
                                                         const Rule& rule) {
    auto places = fit_places(slots, columns, rows, rule);
    std::pair<std::vector<Slot>, std::vector<Slot>> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (places[i]) {
            out.first.push_back(std::move(*places[i]));
        } else {
            // The slot goes out as it came in, with its old cell and size.
            out.second.push_back(slots[i]);
        }
    }
    return out;
}

// Length and order match the input, so an index into `slots` is still valid for the result.
std::vector<Slot> fit_keeping(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                              const Rule& rule) {
    auto places = fit_places(slots, columns, rows, rule);
    std::vector<Slot> out;
    out.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (places[i]) {
            out.push_back(std::move(*places[i]));
        } else {
            out.push_back(slots[i]);
            out.back().at.reset();
        }
    }
    return out;
}

std::pair<std::vector<Slot>, std::vector<Slot>> fit_into(std::span<const Slot> slots,
                                                         std::uint8_t columns, std::uint8_t rows) {
    return fit_with(slots, columns, rows, own_cell);
}

// Each card moves to the first cell that the cards before it leave free; the order of
// `profile.slots` does not change. Cards at columns 0 and 2 of a 3 x 1 grid end at 0 and 1, and a
// free grid then loses its third column.
void compact(Profile& profile) {
    std::vector<std::size_t> order(profile.slots.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        const auto& x = profile.slots[a].at;
        const auto& y = profile.slots[b].at;
        // Slots without a cell sort last, so they get only the room the placed ones leave.
        if (!x || !y)
            return x.has_value() && !y.has_value();
        return std::pair{x->row, x->column} < std::pair{y->row, y->column};
    });
    std::vector<Slot> handled;
    handled.reserve(order.size());
    for (std::size_t i : order) {
        Slot& slot = profile.slots[i];
        // A card that finds no room keeps the cell value it had, and still counts for those after
        // it.
        if (auto at = first_free(handled, slot.size, profile.grid))
            slot.at = at;
        handled.push_back(slot);
    }
    trim_all(profile);
}

void trim_all(Profile& profile) {
    // With no placed card every line counts as empty and the grid would shrink to 1 x 1.
    if (profile.mode == GridMode::Fixed || !any_placed(profile.slots))
        return;
    const auto row_empty = [&](int row) {
        return std::ranges::none_of(profile.slots,
                                    [&](const Slot& s) { return covers_row(s, row); });
    };
    const auto column_empty = [&](int column) {
        return std::ranges::none_of(profile.slots,
                                    [&](const Slot& s) { return covers_column(s, column); });
    };
    // One round takes at most one line from each edge, so rounds repeat until nothing changes.
    // Removing row 0 or column 0 must also shift the cards, while the far edges only need a
    // smaller grid.
    for (bool changed = true; changed;) {
        changed = false;
        if (profile.grid.rows >= 2 && row_empty(0)) {
            shift_all(profile.slots, 0, -1);
            profile.grid.rows = u8(profile.grid.rows - 1);
            changed = true;
        }
        if (profile.grid.rows >= 2 && row_empty(profile.grid.rows - 1)) {
            profile.grid.rows = u8(profile.grid.rows - 1);
            changed = true;
        }
        if (profile.grid.columns >= 2 && column_empty(0)) {
            shift_all(profile.slots, -1, 0);
            profile.grid.columns = u8(profile.grid.columns - 1);
            changed = true;
        }
        if (profile.grid.columns >= 2 && column_empty(profile.grid.columns - 1)) {
            profile.grid.columns = u8(profile.grid.columns - 1);
            changed = true;
        }
    }
}

void fill_with_choices(Profile& profile) {
    // The free cells are listed once before the first tile is added; as they are distinct single
    // cells, the new tiles cannot overlap.
    for (const At cell : free_cells(profile.slots, profile.grid)) {
        profile.slots.push_back(Slot::of(profile.fresh_choice(), Size{1, 1}, cell));
    }
}

// A chat card without a cell takes no lines, so the input is then returned unchanged. With no
// other placed card the result is an empty list and a grid cut to at most 2 x 2.
Collapsed collapse_chat(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                        GridMode mode) {
    const auto chat = std::ranges::find(slots, Tile::Chat, &Slot::tile);
    if (chat == slots.end() || !chat->at) {
        return Collapsed{std::vector<Slot>(slots.begin(), slots.end()), columns, rows};
    }
    std::vector<Slot> others;
    for (const Slot& s : slots) {
        if (s.tile() != Tile::Chat)
            others.push_back(s);
    }
    if (!any_placed(others)) {
        return Collapsed{{}, std::min<std::uint8_t>(columns, 2), std::min<std::uint8_t>(rows, 2)};
    }
    const Rect ch = rect(*chat->at, chat->size);
    // Lines outside the chat card stay even when empty; lines through it stay only if another card
    // covers them. So no remaining card loses a line it covers, and the sizes can stay as they
    // are.
    std::vector<bool> keep_column(columns), keep_row(rows);
    for (int k = 0; k < columns; ++k) {
        keep_column[k] =
            k < ch.c || k >= ch.c + ch.w ||
            std::ranges::any_of(others, [&](const Slot& s) { return covers_column(s, k); });
    }
    for (int k = 0; k < rows; ++k) {
        keep_row[k] = k < ch.r || k >= ch.r + ch.h ||
                      std::ranges::any_of(others, [&](const Slot& s) { return covers_row(s, k); });
    }
    // The number of kept lines before a line is its new index. With columns kept, dropped, kept,
    // kept, old column 3 becomes 2, and counting over the whole grid gives the new width of 3.
    const auto kept_before = [](const std::vector<bool>& keep, int k) {
        int n = 0;
        for (int i = 0; i < k && i < static_cast<int>(keep.size()); ++i)
            n += keep[i] ? 1 : 0;
        return n;
    };
    for (Slot& s : others) {
        if (s.at)
            s.at = At{u8(kept_before(keep_column, s.at->column)),
                      u8(kept_before(keep_row, s.at->row))};
    }
    Profile p;
    p.slots = std::move(others);
    p.grid = Grid{u8(kept_before(keep_column, columns)), u8(kept_before(keep_row, rows))};
    p.mode = mode;

    // Looks for a cell of the chat card's rectangle that is still in the grid but now uncovered.
    // Such a gap calls for closing up with `compact`; otherwise the cards stay where they are and
    // only empty edges go.
    bool hole = false;
    for (int row = ch.r; row < ch.r + ch.h && row < rows && !hole; ++row) {
        if (!keep_row[row])
            continue;
        for (int column = ch.c; column < ch.c + ch.w && column < columns && !hole; ++column) {
            if (!keep_column[column])
                continue;
            const Rect cell{kept_before(keep_column, column), kept_before(keep_row, row), 1, 1};
            hole = inside(cell, p.grid) && !blocked(p.slots, cell);
        }
    }
    if (hole) {
        compact(p);
    } else {
        trim_all(p);
    }
    return Collapsed{std::move(p.slots), p.grid.columns, p.grid.rows};
}

// The cells that extra slots bring with them are not used; each goes to the first free block in
// reading order.
Taken take_room(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                std::uint8_t fitted_columns, std::uint8_t /*fitted_rows*/,
                std::uint8_t limit_columns, std::uint8_t limit_rows, std::span<const Slot> extra) {
    Taken out{std::vector<Slot>(slots.begin(), slots.end()), {}, columns, rows};
    const int grow_to = std::min(fitted_columns, limit_columns);
    for (const Slot& slot : extra) {
        for (;;) {
            const Grid grid{out.columns, out.rows};
            // A grid with no columns or no rows has no cell to search, so it goes straight to
            // growing.
            if (grid.columns >= 1 && grid.rows >= 1) {
                Slot placed = slot;
                auto at = first_free(out.slots, slot.size, grid);
                // Shrinking to 1 x 1 comes before growing: a 2 x 1 card facing a single free cell
                // takes that cell and leaves the grid as it is.
                if (!at && (at = first_free(out.slots, Size{1, 1}, grid)))
                    placed.size = Size{1, 1};
                if (at) {
                    placed.at = at;
                    out.slots.push_back(std::move(placed));
                    break;
                }
            }
            // One line is added per turn, then the search runs again. A full 2 x 2 grid with
            // `fitted_columns` 3 and limits 4 x 3 grows to 3 x 2, 3 x 3 and 4 x 3 as cards keep
            // coming; after that the slot goes to `left` in its original size.
            if (out.columns < grow_to) {
                ++out.columns;
            } else if (out.rows < limit_rows) {
                ++out.rows;
            } else if (out.columns < limit_columns) {
                ++out.columns;
            } else {
                out.left.push_back(slot);
                break;
            }
        }
    }
    return out;
}

}  // namespace quenlo::module::pocket::place
