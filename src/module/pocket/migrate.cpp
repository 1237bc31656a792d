/*
 * Converts a stored profile of the older form, an arrangement word with a card grid, into a
 * Profile whose slots carry their own cells. JSON goes through read_old to from_old, while
 * before_profiles fills in an Old itself and joins there. from_old asks shape_of for the card
 * area, lets then lay out the cards in that area's own coordinates, and applies to_grid only when
 * it writes the slots. then calls pass for a plain layout and, when an urgent tile is wanted,
 * again with a cell held back for it. PlacedCard::slot indexes the filtered slot list, so that
 * list must keep its order once a layout exists.
 */
#include "module/pocket/migrate.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include "base/text.hpp"
#include "module/pocket/read.hpp"

namespace quenlo::module::pocket::migrate {

namespace {

using nlohmann::json;

// The position of a word is the numeric value of its Arrangement, since code and
// arrangement_from_code cast between the two. Reordering one without the other would change what
// stored records mean.
constexpr std::array<std::string_view, 8> ARRANGEMENT_WORDS{
    "cards_only", "chat_center_left", "chat_center_right",     "chat_center_both",
    "chat_top",   "chat_only",        "cards_left_chat_right", "chat_left_cards_right"};

// The layout an arrangement stands for.
struct Shape {
    // The room left for cards, counted from its own top left cell. Layout knows nothing of the
    // chat card; to_grid adds the offset afterwards.
    Area area;
    std::optional<At> chat_at;
    Size chat_size;
    std::function<At(At)> to_grid;  // a cell of the card area to its cell in the new grid
    Grid grid;
};

// Saturates instead of wrapping: 300 becomes 255, not 44.
std::uint8_t u8(unsigned n) {
    return static_cast<std::uint8_t>(std::min(n, 255u));
}

// Beside the cards, the chat card is at least two rows tall, so the grid grows with it. A 3 by 1
// record with ChatCenterLeft gives a card area of 1 by 1, a 2 by 2 chat at column 1 and a 3 by 2
// grid.
Shape shape_of(const Old& old) {
    const unsigned c = old.grid.first;
    const unsigned r = old.grid.second;
    const unsigned tall = std::max(r, 2u);
    const unsigned m = std::min(c, 2u);
    const auto same = [](At a) { return a; };
    const auto shift = [](unsigned dx, unsigned dy) {
        return [dx, dy](At a) { return At{u8(a.column + dx), u8(a.row + dy)}; };
    };
    switch (old.arrangement) {
        case Arrangement::CardsOnly:
            return {{u8(c), u8(r)}, std::nullopt, {}, same, {u8(c), u8(r)}};
        case Arrangement::ChatCenterLeft:
            return {{1, u8(r)}, At{1, 0}, {2, u8(tall)}, same, {3, u8(tall)}};
        case Arrangement::ChatCenterRight:
            return {{1, u8(r)}, At{0, 0}, {2, u8(tall)}, shift(2, 0), {3, u8(tall)}};
        case Arrangement::ChatCenterBoth:
            // The area's two columns lie on either side of the chat: column 0 stays and column 1
            // lands in grid column 3. They are not neighbours in the grid, so the area is marked
            // one_column to keep pass from making a card two wide.
            return {{2, u8(r), true},
                    At{1, 0},
                    {2, u8(tall)},
                    [](At a) {
                        return At{a.column == 0 ? std::uint8_t{0} : std::uint8_t{3}, a.row};
                    },
                    {4, u8(tall)}};
        case Arrangement::ChatTop:
            return {{u8(c), 1}, At{0, 0}, {u8(c), 2}, shift(0, 2), {u8(c), 3}};
        case Arrangement::ChatOnly:
            // An area without cells gives then a budget of 0, so no card or tile is placed.
            return {{0, 0}, At{0, 0}, {2, 2}, same, {2, 2}};
        case Arrangement::CardsLeftChatRight:
            return {{u8(m), u8(r)}, At{u8(m), 0}, {2, u8(tall)}, same, {u8(m + 2), u8(tall)}};
        case Arrangement::ChatLeftCardsRight:
            return {{u8(m), u8(r)}, At{0, 0}, {2, u8(tall)}, shift(2, 0), {u8(m + 2), u8(tall)}};
    }
    // Reached only by a value outside the enumerators; it is laid out like CardsOnly.
    return {{u8(c), u8(r)}, std::nullopt, {}, same, {u8(c), u8(r)}};
}

// Row by row numbering, undone by cell_of with the same column count: with 2 columns, column 1 of
// row 2 is index 5. cell_of divides by columns, which must not be 0.
std::size_t index_of(At a, unsigned columns) {
    return std::size_t{a.row} * columns + a.column;
}

At cell_of(std::size_t index, unsigned columns) {
    return At{u8(static_cast<unsigned>(index % columns)),
              u8(static_cast<unsigned>(index / columns))};
}

bool covers(const PlacedCard& card, At a) {
    return a.column >= card.at.column && a.column < card.at.column + card.size.columns &&
           a.row >= card.at.row && a.row < card.at.row + card.size.rows;
}

// Number 0 takes the plain choice id and later ones a numbered id such as "pocket/choice#1", so a
// profile's tiles differ as long as the caller never reuses a number. Without fill, an urgent tile
// is marked only_urgent.
Slot choice_tile(std::size_t number, bool urgent, bool fill) {
    Slot slot = Slot::of(number == 0 ? CardId::choice()
                                     : CardId(fmt::format("{}#{}", "pocket/choice", number)));
    slot.urgent = urgent;
    slot.only_urgent = urgent && !fill;
    return slot;
}

// A strict flag: missing keeps `into`, a value of another form fails.
bool strict_flag(const json& obj, const char* key, bool& into) {
    const auto it = obj.find(key);
    if (it == obj.end())
        return true;
    if (!it->is_boolean())
        return false;
    into = it->get<bool>();
    return true;
}

bool strict_text(const json& obj, const char* key, std::string& into) {
    const auto it = obj.find(key);
    if (it == obj.end())
        return true;
    if (!it->is_string())
        return false;
    into = it->get<std::string>();
    return true;
}

// A byte or null (none); another form fails.
bool strict_optional_byte(const json& v, std::optional<std::uint8_t>& into) {
    if (v.is_null()) {
        into.reset();
        return true;
    }
    // On failure this has already emptied the target, so a caller that gets false must drop the
    // record rather than keep the old value.
    into = byte_of(v);
    return into.has_value();
}

bool read_dynamic(const json& v, Dynamic& into) {
    constexpr std::array<std::string_view, 3> keys{"on", "cell", "urgency"};
    bool readable = true;
    // The callback's index is the position in keys, so the branches below depend on that order.
    // One unreadable field clears readable for good, and later good fields do not restore it.
    const bool shaped = each_field(v, keys, [&](std::size_t i, const json& field) {
        if (i == 0) {
            if (field.is_boolean()) {
                into.on = field.get<bool>();
            } else {
                readable = false;
            }
        } else if (i == 1) {
            readable = readable && strict_optional_byte(field, into.cell);
        } else {
            const auto n = byte_of(field);
            if (n) {
                into.urgency = *n;
            } else {
                readable = false;
            }
        }
    });
    return shaped && readable;
}

}  // namespace

std::string_view code(Arrangement arrangement) {
    const auto i = static_cast<std::size_t>(arrangement);
    // A value beyond the table gets the first word, which reads back as the first arrangement.
    return i < ARRANGEMENT_WORDS.size() ? ARRANGEMENT_WORDS[i] : ARRANGEMENT_WORDS[0];
}

std::optional<Arrangement> arrangement_from_code(std::string_view text) {
    const std::string_view t = base::trim(text);
    for (std::size_t i = 0; i < ARRANGEMENT_WORDS.size(); ++i) {
        if (base::equals_ignoring_ascii_case(t, ARRANGEMENT_WORDS[i])) {
            return static_cast<Arrangement>(i);
        }
    }
    return std::nullopt;
}

std::pair<std::uint8_t, std::uint8_t> old_grid(const json& value) {
    constexpr std::pair<std::uint8_t, std::uint8_t> fallback{2, 2};
    if (!value.is_string())
        return fallback;
    const auto span = span_of(value.get_ref<const std::string&>());
    if (!span)
        return fallback;
    // A span of 6 by 9 becomes 4 by 3. The lower bounds matter too: then divides by the column
    // count, which therefore must not be 0.
    const std::uint8_t columns = std::clamp<std::uint8_t>(span->first, 2, 4);
    const std::uint8_t rows = std::clamp<std::uint8_t>(span->second, 1, 3);
    return {columns, rows};
}

// Two degrees of strictness apply. A wrong form in the texts, flags, limit, dynamic, open, focus
// or the slots list refuses the whole record, while an unreadable arrangement or grid falls back.
// Missing fields keep the defaults of Old.
std::optional<Old> read_old(const json& value, std::vector<std::string>* troubles) {
    if (!value.is_object())
        return std::nullopt;
    Old old;
    if (!strict_text(value, "id", old.id) || !strict_text(value, "name", old.name)) {
        return std::nullopt;
    }
    if (!strict_flag(value, "fill", old.fill) || !strict_flag(value, "ask_field", old.ask_field)) {
        return std::nullopt;
    }
    if (const auto it = value.find("arrangement"); it != value.end() && it->is_string()) {
        // An unknown word means CardsOnly, whereas a value that is not a string leaves the default
        // of Old untouched.
        old.arrangement = arrangement_from_code(it->get_ref<const std::string&>())
                              .value_or(Arrangement::CardsOnly);
    }
    if (const auto it = value.find("grid"); it != value.end())
        old.grid = old_grid(*it);
    if (const auto it = value.find("density"); it != value.end()) {
        old.density = code_word<Density>(*it, Density::Comfortable);
    }
    if (const auto it = value.find("position"); it != value.end()) {
        old.position = code_word<Position>(*it);
    }
    if (const auto it = value.find("limit"); it != value.end()) {
        if (!strict_optional_byte(*it, old.limit))
            return std::nullopt;
    }
    if (const auto it = value.find("dynamic"); it != value.end()) {
        if (!read_dynamic(*it, old.dynamic))
            return std::nullopt;
    }
    if (const auto it = value.find("open"); it != value.end()) {
        if (it->is_string()) {
            old.open = CardId(it->get<std::string>());
        } else if (!it->is_null()) {
            return std::nullopt;
        }
    }
    if (const auto it = value.find("focus"); it != value.end()) {
        if (!it->is_array())
            return std::nullopt;
        for (const json& name : *it) {
            if (!name.is_string())
                return std::nullopt;
            old.focus.push_back(name.get<std::string>());
        }
    }
    if (const auto it = value.find("slots"); it != value.end()) {
        if (!it->is_array())
            return std::nullopt;
        // Counts the stored entries, dropped ones included, so the number in a trouble is the
        // position in the record. With troubles null, a bad slot is dropped silently.
        std::size_t index = 0;
        for (const json& stored : *it) {
            auto slot = slot_from_json(stored);
            if (slot) {
                old.slots.push_back(std::move(*slot));
            } else if (troubles) {
                troubles->push_back(fmt::format("slot {} of older profile \"{}\" was dropped: {}",
                                                index, old.id, slot.error()));
            }
            ++index;
        }
    }
    return old;
}

// Takes the first free rectangle, scanning left to right and then down, and marks its cells as
// taken. In an empty 2 by 2 grid, a 2 by 1 piece gets row 0 and a following 1 by 1 piece gets
// column 0 of row 1. A zero or oversized piece gives none and marks nothing.
std::optional<At> Cells::place(std::uint8_t width, std::uint8_t height) {
    if (width == 0 || height == 0 || width > columns || height > rows)
        return std::nullopt;
    for (unsigned r = 0; r + height <= rows; ++r) {
        for (unsigned c = 0; c + width <= columns; ++c) {
            bool free = true;
            for (unsigned y = r; y < r + height && free; ++y) {
                for (unsigned x = c; x < c + width && free; ++x) {
                    free = !taken[std::size_t{y} * columns + x];
                }
            }
            if (!free)
                continue;
            for (unsigned y = r; y < r + height; ++y) {
                for (unsigned x = c; x < c + width; ++x)
                    taken[std::size_t{y} * columns + x] = true;
            }
            return At{u8(c), u8(r)};
        }
    }
    return std::nullopt;
}

void Cells::take(At cell) {
    // A cell outside the grid is ignored; without the column test it would mark a cell in a later
    // row.
    if (cell.column < columns && cell.row < rows) {
        taken[std::size_t{cell.row} * columns + cell.column] = true;
    }
}

// Places cards in list order, then fillers in the cells left over when fill is on. The budget
// counts pieces, not cells, so a two-wide card uses one. A card that finds no room is skipped
// while later ones are still tried, so a smaller card can take a gap further on.
Then pass(const Old& old, const std::vector<Slot>& slots, Area area, std::size_t budget,
          std::optional<At> reserved) {
    Then out;
    Cells cells(area.columns, area.rows);
    if (reserved)
        cells.take(*reserved);
    const std::uint8_t widest = (area.one_column || area.columns < 2) ? 1 : 2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (out.cards.size() >= budget)
            break;
        const Size s = slots[i].size;
        // Only 2 by 1 and 1 by 2 survive; other sizes shrink to one cell. A 2 by 1 card also
        // shrinks in a one-column area, and a 1 by 2 card in a one-row area.
        Size size{1, 1};
        if (s == Size{2, 1}) {
            size = Size{widest, 1};
        } else if (s == Size{1, 2} && area.rows >= 2) {
            size = s;
        }
        if (const auto at = cells.place(size.columns, size.rows)) {
            out.cards.push_back({i, *at, size});
        }
    }
    if (old.fill) {
        while (out.cards.size() + out.fillers.size() < budget) {
            const auto at = cells.place(1, 1);
            if (!at)
                break;
            out.fillers.push_back(*at);
        }
    }
    return out;
}

// Lays out the cards and, with dynamic on, looks for a cell for the urgent tile that costs no card
// its place. The plain layout comes first because it shows which cards must survive. If no cell
// works, that layout is returned without an urgent tile.
Then then(const Old& old, const std::vector<Slot>& slots, Area area) {
    const std::size_t cells = std::size_t{area.columns} * area.rows;
    // A limit of 0 counts as no limit, and a limit above the cell count has no effect.
    const std::size_t budget =
        (old.limit && *old.limit != 0) ? std::min<std::size_t>(cells, *old.limit) : cells;
    Then first = pass(old, slots, area, budget, std::nullopt);
    // Must come before the arithmetic below: with a budget of 0, budget - 1 would wrap, and an
    // empty area would bring a division by zero columns.
    if (budget == 0 || !old.dynamic.on)
        return first;

    // One piece of the budget is set aside for the urgent tile. The same number is the highest
    // cell index it may take.
    const std::size_t rest = budget - 1;
    const std::size_t grid_cells = std::size_t{old.grid.first} * old.grid.second;
    std::size_t wanted = 0;
    // The stored cell counts through the record's own grid, so it is split into column and row
    // there and each is clamped to the area. Cell 5 of a 3 by 2 grid is column 2, row 1; in an
    // area of 1 by 2 it becomes column 0, row 1, index 1.
    if (old.dynamic.cell && *old.dynamic.cell < grid_cells) {
        const unsigned column =
            std::min<unsigned>(*old.dynamic.cell % old.grid.first, area.columns - 1u);
        const unsigned row = std::min<unsigned>(*old.dynamic.cell / old.grid.first, area.rows - 1u);
        wanted = std::min(rest, index_of(At{u8(column), u8(row)}, area.columns));
    } else if (old.fill) {
        wanted = rest;
    } else if (first.cards.empty()) {
        wanted = 0;
    } else {
        // Aims for the first uncovered cell after the card that starts last. In a 2 by 2 area
        // without a limit, a single small card at index 0 gives 1, but a two-wide card there also
        // covers 1 and gives 2. If nothing before rest is free, rest stays.
        std::size_t last = 0;
        for (const PlacedCard& card : first.cards) {
            last = std::max(last, index_of(card.at, area.columns));
        }
        wanted = rest;
        if (last < rest) {
            for (std::size_t i = last + 1; i < rest; ++i) {
                const At a = cell_of(i, area.columns);
                const bool covered = std::ranges::any_of(
                    first.cards, [&](const PlacedCard& card) { return covers(card, a); });
                if (!covered) {
                    wanted = i;
                    break;
                }
            }
        }
    }

    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i <= rest; ++i)
        candidates.push_back(i);
    const auto distance = [wanted](std::size_t i) { return i > wanted ? i - wanted : wanted - i; };
    // Nearest cells come first, and on a tie the later cell wins: with wanted 1 and rest 3 the
    // order is 1, 2, 0, 3.
    std::ranges::stable_sort(candidates, [&](std::size_t a, std::size_t b) {
        if (distance(a) != distance(b))
            return distance(a) < distance(b);
        return a >= wanted && b < wanted;
    });

    // With no card to push out, the wanted cell needs no trial.
    if (first.cards.empty()) {
        const At cell = cell_of(wanted, area.columns);
        Then out = pass(old, slots, area, rest, cell);
        out.urgent = cell;
        return out;
    }
    for (std::size_t candidate : candidates) {
        const At cell = cell_of(candidate, area.columns);
        Then out = pass(old, slots, area, rest, cell);
        // Cards may move to other cells but none may vanish, so the comparison is by slot and not
        // by position. Four small cards filling a 2 by 2 area fail for each candidate, as only
        // three fit the reduced budget.
        const bool keeps_all = std::ranges::all_of(first.cards, [&](const PlacedCard& card) {
            return std::ranges::any_of(out.cards,
                                       [&](const PlacedCard& c) { return c.slot == card.slot; });
        });
        if (keeps_all) {
            out.urgent = cell;
            return out;
        }
    }
    return first;
}

Profile from_old(Old old) {
    // No empty or repeated ids; the chat card and choice tiles are made anew.
    std::vector<Slot> slots;
    for (Slot& slot : old.slots) {
        if (slot.card.empty())
            continue;
        // The first slot with an id wins; later ones are dropped with their settings.
        if (std::ranges::any_of(slots, [&](const Slot& s) { return s.card == slot.card; })) {
            continue;
        }
        slots.push_back(std::move(slot));
    }
    // Has to happen before the layout, because PlacedCard::slot refers to positions in the
    // shortened list.
    std::erase_if(slots, [](const Slot& s) { return s.tile() != Tile::Card; });
    if (old.limit && *old.limit == 0)
        old.limit.reset();

    const Shape shape = shape_of(old);
    const Then placed = then(old, slots, shape.area);

    Profile p;
    p.slots.clear();
    if (shape.chat_at)
        p.slots.push_back(Slot::of(CardId::chat(), shape.chat_size, shape.chat_at));

    std::vector<PlacedCard> cards = placed.cards;
    std::ranges::sort(cards, {}, &PlacedCard::slot);
    for (const PlacedCard& card : cards) {
        // Copied, not moved: the second layout further down may still need this entry of slots.
        Slot slot = slots[card.slot];
        slot.size = card.size;
        slot.at = shape.to_grid(card.at);
        p.slots.push_back(std::move(slot));
    }

    // Hides the outer Tile for the rest of the function, so a test against Tile::Card, as in the
    // filter above, no longer compiles after this point.
    struct Tile {
        At cell;
        bool urgent;
    };
    std::vector<Tile> tiles;
    for (At cell : placed.fillers)
        tiles.push_back({cell, false});
    if (placed.urgent)
        tiles.push_back({*placed.urgent, true});
    // Sorting by cell before numbering makes the ids follow reading order, with the urgent tile
    // taking its turn among the fillers.
    std::ranges::stable_sort(tiles, {},
                             [&](const Tile& t) { return index_of(t.cell, shape.area.columns); });
    // Shared with add_tile below, so the unplaced tiles continue the numbering and no id repeats.
    std::size_t number = 0;
    for (const Tile& t : tiles) {
        Slot slot = choice_tile(number++, t.urgent, old.fill);
        slot.at = shape.to_grid(t.cell);
        p.slots.push_back(std::move(slot));
    }

    if (shape.chat_at) {
        // Cards and tiles the card area has no room for stay as unplaced slots
        // when the record's whole grid had room for them.
        const Area whole{old.grid.first, old.grid.second, false};
        // Lays out the same slots again as if the chat took no room; whatever appears here but not
        // in placed was lost to the chat.
        const Then before = then(old, slots, whole);
        struct Unseen {
            std::size_t sort;
            Slot slot;
        };
        std::vector<Unseen> unseen;
        for (const PlacedCard& card : before.cards) {
            const bool seen = std::ranges::any_of(
                placed.cards, [&](const PlacedCard& c) { return c.slot == card.slot; });
            if (seen)
                continue;
            Slot slot = slots[card.slot];
            slot.size = card.size;
            slot.at.reset();
            unseen.push_back({index_of(card.at, whole.columns), std::move(slot)});
        }
        const std::size_t now = placed.tile_count() + unseen.size();
        // Caps how many unplaced choice tiles are added. The comparison keeps the unsigned
        // subtraction from wrapping when nothing is missing.
        std::size_t extra = before.tile_count() > now ? before.tile_count() - now : 0;
        std::vector<Unseen> extras;
        const auto add_tile = [&](At cell, bool urgent) {
            if (extra == 0)
                return;
            --extra;
            extras.push_back(
                {index_of(cell, whole.columns), choice_tile(number++, urgent, old.fill)});
        };
        // Offered before the fillers so that it gets the first share of extra. If the visible
        // layout already has an urgent tile, no second one is made.
        if (before.urgent && !placed.urgent)
            add_tile(*before.urgent, true);
        for (At cell : before.fillers)
            add_tile(cell, false);
        for (Unseen& e : extras)
            unseen.push_back(std::move(e));
        // Merges cards and tiles by their cell in the record's grid, so the unplaced slots keep
        // the order they would have had there.
        std::ranges::stable_sort(unseen, {}, &Unseen::sort);
        for (Unseen& u : unseen)
            p.slots.push_back(std::move(u.slot));
    } else if (shape.grid.columns == 2 && p.slots.size() >= 2) {
        // A lone last card in a two-column grid fills its row.
        std::size_t last = 0;
        for (std::size_t i = 1; i < p.slots.size(); ++i) {
            // Reading the cells without a check holds because this branch has no chat card and no
            // unplaced slots: the loops above gave each slot a cell.
            const At a = *p.slots[i].at;
            const At b = *p.slots[last].at;
            if (a.row > b.row || (a.row == b.row && a.column > b.column))
                last = i;
        }
        Slot& slot = p.slots[last];
        const unsigned row = slot.at->row;
        // A taller card that starts higher up can still reach this row, so row spans are compared,
        // not just starting rows. Three small cards in a 2 by 2 grid leave the third alone, and it
        // becomes 2 by 1; beside a 1 by 2 card in column 1 it stays small.
        const bool alone = std::ranges::none_of(p.slots, [&](const Slot& other) {
            if (&other == &slot || !other.at)
                return false;
            return row >= other.at->row && row < unsigned{other.at->row} + other.size.rows;
        });
        if (slot.at->column == 0 && slot.size == Size{1, 1} && alone)
            slot.size = Size{2, 1};
    }

    p.id = std::move(old.id);
    p.name = std::move(old.name);
    p.focus = std::move(old.focus);
    p.open = std::move(old.open);
    p.grid = shape.grid;
    p.mode = GridMode::Free;
    p.density = old.density;
    p.ask_field = old.ask_field;
    p.position = old.position;
    p.ask_at = AskAt::Bottom;
    p.v = CONVERTED_FORM;
    // A stored urgency of 0 is raised to 1.
    p.urgency = std::max<std::uint8_t>(old.dynamic.urgency, 1);
    return p;
}

std::optional<Profile> profile(const json& value, std::vector<std::string>* troubles) {
    auto old = read_old(value, troubles);
    if (!old)
        return std::nullopt;
    return from_old(std::move(*old));
}

// Builds a record without slots from a card count and converts it by the usual path. The count is
// held to 2 to 6 and the rows round up: 5 gives a grid of 2 by 3 with a limit of 5, so one cell
// stays beyond the limit.
Profile before_profiles(unsigned cards, bool suggest) {
    const unsigned n = std::clamp(cards, 2u, 6u);
    Old old;
    old.dynamic = Dynamic{.on = suggest, .cell = std::nullopt, .urgency = 1};
    old.limit = u8(n);
    old.grid = {2, u8((n + 1) / 2)};
    return from_old(std::move(old));
}

}  // namespace quenlo::module::pocket::migrate
