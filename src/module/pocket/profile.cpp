/*
 * Holds the built-in profiles, turns lists of card names into slots, and derives changed copies of
 * a profile. Names become slots in `tiles`, which both the built-ins and `holding` go through. The
 * form mark `v` ties two steps together: `tidied` reduces it to one of two values, and `pinned`
 * acts only on the converted one, then marks the result current so that the filling happens once.
 * A slot is identified by its card, so tidying removes repeats and new choice tiles need ids of
 * their own.
 */
#include "module/pocket/profile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/i18n.hpp"
#include "base/outside_text.hpp"
#include "module/pocket/words.hpp"

namespace quenlo::module::pocket {

namespace {

struct Builtin {
    std::string_view id;
    std::string_view name_key;
    Grid grid;
    Density density;
    std::initializer_list<std::string_view> cards;
    std::initializer_list<std::string_view> focus;
};

// The order of the rows matters: `builtin_profiles` keeps it, and the first row is the content
// given to an unknown id. Each grid has one cell for each listed card, such as six cards in 3 x 2;
// nothing checks this, and a longer list would put slots below the grid.
const std::array<Builtin, 4>& builtins() {
    static const std::array<Builtin, 4> table{{
        {"everyday",
         "core.pocket.profile.everyday",
         {2, 2},
         Density::Comfortable,
         {"battery/battery", "timer/timer", "note/note", "urgent"},
         {}},
        {"work",
         "core.pocket.profile.work",
         {3, 2},
         Density::Comfortable,
         {"agenda/agenda", "reminders/reminders", "timer/timer", "agents/claude", "note/note",
          "urgent"},
         {"Work", "Travail"}},
        {"evening",
         "core.pocket.profile.evening",
         {2, 2},
         Density::Comfortable,
         {"note/note", "battery/battery", "keep_awake/keep_awake", "urgent"},
         {"Personal", "Personnel"}},
        {"minimal",
         "core.pocket.profile.minimal",
         {2, 1},
         Density::Compact,
         {"battery/battery", "urgent"},
         {"Sleep", "Sommeil"}},
    }};
    return table;
}

// The id is passed apart from the row so that an unknown id can take a built-in's content. The
// name stays empty, which lets `display_name` choose the localised one.
Profile from_builtin(const Builtin& b, std::string_view id) {
    Profile p;
    p.id = std::string(id);
    p.grid = b.grid;
    p.density = b.density;
    const std::vector<std::string> cards(b.cards.begin(), b.cards.end());
    p.slots = tiles(cards, b.grid.columns);
    p.focus.assign(b.focus.begin(), b.focus.end());
    return p;
}

// Zero becomes 1 and anything above `most` becomes `most`, so a grid line count is never empty.
std::uint8_t clamp_line(std::uint8_t n, std::uint8_t most) {
    return n == 0 ? std::uint8_t{1} : std::min(n, most);
}

}  // namespace

std::vector<Profile> builtin_profiles() {
    std::vector<Profile> out;
    for (const Builtin& b : builtins())
        out.push_back(from_builtin(b, b.id));
    return out;
}

std::string_view builtin_name_key(std::string_view id) {
    for (const Builtin& b : builtins()) {
        if (b.id == id)
            return b.name_key;
    }
    return {};
}

Profile Profile::first(std::string_view id) {
    for (const Builtin& b : builtins()) {
        if (b.id == id)
            return from_builtin(b, id);
    }
    return from_builtin(builtins()[0], id);
}

std::vector<Slot> tiles(std::span<const std::string> names, std::uint8_t columns) {
    // A zero here would divide by zero in the cell sums below.
    const std::size_t cols = columns == 0 ? 1 : columns;
    std::vector<Slot> slots;
    slots.reserve(names.size());
    std::size_t choices = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const bool urgent = name == "urgent";
        CardId card(name);
        // Plain and urgent choice tiles share one counter, because two slots with the same card
        // would be cut to one by `tidied`. The names "choice", "urgent", "choice" give
        // "pocket/choice", "pocket/choice#1" and "pocket/choice#2".
        if (urgent || name == "choice") {
            card =
                choices == 0 ? CardId::choice() : CardId(fmt::format("pocket/choice#{}", choices));
            ++choices;
        }
        // With 3 columns the fifth name (index 4) lands in column 1, row 1. The cap at 255 keeps a
        // very long list from wrapping round to the top rows when the number is cut to a byte.
        Slot slot = Slot::of(std::move(card), Size{1, 1},
                             At{static_cast<std::uint8_t>(std::min<std::size_t>(i % cols, 255)),
                                static_cast<std::uint8_t>(std::min<std::size_t>(i / cols, 255))});
        slot.urgent = urgent;
        slots.push_back(std::move(slot));
    }
    return slots;
}

Profile Profile::holding(std::span<const std::string> names) const {
    const std::size_t n = names.size();
    // Seven names give 3 columns and (7 + 2) / 3 = 3 rows; a single name still gets 2 x 2. The
    // rows are not held to MAX_ROWS here; that is left to `tidied`.
    const std::size_t columns = n < 5 ? 2 : n < 10 ? 3 : n < 17 ? 4 : 5;
    const std::size_t rows = std::max<std::size_t>(2, (n + columns - 1) / columns);
    Profile p = *this;
    p.slots = tiles(names, static_cast<std::uint8_t>(columns));
    p.grid = Grid{static_cast<std::uint8_t>(columns),
                  static_cast<std::uint8_t>(std::min<std::size_t>(rows, 255))};
    // The opening card may not be among the new slots, so the choice is cleared.
    p.open.reset();
    return p;
}

Profile Profile::tidied() const {
    Profile p = *this;
    // Every road a name comes in by (the editor, the settings file, a
    // restored history) ends here: a long name is cut, never refused.
    p.name = base::tidy_name(name, NAME_LIMIT);
    // Any mark below the current one, 0 and 1 included, becomes the converted form, so `pinned`
    // will still fill that profile's choice tiles.
    p.v = v >= CURRENT_FORM ? CURRENT_FORM : CONVERTED_FORM;
    p.grid = Grid{clamp_line(grid.columns, MAX_COLUMNS), clamp_line(grid.rows, MAX_ROWS)};
    if (p.urgency == 0)
        p.urgency = 1;

    p.slots.clear();
    for (const Slot& slot : slots) {
        if (slot.card.empty())
            continue;
        // The first slot with a card wins, along with its place and looks.
        const bool seen =
            std::ranges::any_of(p.slots, [&](const Slot& kept) { return kept.card == slot.card; });
        if (seen)
            continue;
        p.slots.push_back(slot);
    }
    bool urgent_kept = false;
    for (Slot& slot : p.slots) {
        // The lower bound depends on the kind of tile: a chat slot stored as 1 x 1 grows to 2 x 2,
        // while another slot keeps 1 x 1.
        const Size least = slot.minimum();
        slot.size.columns = std::clamp(slot.size.columns, least.columns, MAX_COLUMNS);
        slot.size.rows = std::clamp(slot.size.rows, least.rows, MAX_ROWS);
        // A slot marked urgent that is not a choice tile loses the mark without using up the one
        // place. `only_urgent` goes with it, since `solve` gives a tile with that flag no ordinary
        // card and it would stay empty.
        const bool keeps = slot.urgent && !urgent_kept && slot.tile() == Tile::Choice;
        if (keeps) {
            urgent_kept = true;
        } else {
            slot.urgent = false;
            slot.only_urgent = false;
        }
    }

    p.focus.clear();
    for (const std::string& name : focus) {
        const std::string_view t = words::trim(name);
        if (!t.empty())
            p.focus.emplace_back(t);
    }
    return p;
}

Profile Profile::pinned(std::span<const CardId> cards) const {
    if (v >= CURRENT_FORM)
        return *this;
    // Collected from all the slots before any tile is filled, so that an early tile does not take
    // a card that a later slot already holds.
    std::vector<CardId> held;
    for (const Slot& slot : slots) {
        if (slot.tile() != Tile::Choice)
            held.push_back(slot.card);
    }
    const auto is_held = [&](const CardId& card) {
        return std::ranges::find(held, card) != held.end();
    };
    Profile p = *this;
    p.slots.clear();
    std::size_t cursor = 0;
    for (const Slot& slot : slots) {
        if (slot.tile() != Tile::Choice || slot.urgent) {
            p.slots.push_back(slot);
            continue;
        }
        // The cursor only moves forward, and each card used joins `held`, so a repeated entry in
        // `cards` is passed over too. With A, B, C on offer and B held, two tiles receive A and C.
        while (cursor < cards.size() && is_held(cards[cursor]))
            ++cursor;
        if (cursor >= cards.size())
            continue;  // nothing left: the tile goes
        // The copy keeps the tile's place, size and looks; the card changes and the urgent flags
        // are cleared.
        Slot filled = slot;
        filled.card = cards[cursor];
        filled.urgent = false;
        filled.only_urgent = false;
        held.push_back(cards[cursor]);
        ++cursor;
        p.slots.push_back(std::move(filled));
    }
    // Set even when there was nothing to fill, so choice tiles added later are left as they are by
    // another call.
    p.v = CURRENT_FORM;
    return p;
}

bool Profile::follows(std::string_view focus_name) const {
    const std::string_view wanted = words::trim(focus_name);
    if (wanted.empty())
        return false;
    const std::string lowered = words::lower(wanted);
    return std::ranges::any_of(
        focus, [&](const std::string& name) { return words::lower(words::trim(name)) == lowered; });
}

std::string Profile::display_name(const i18n::Tr& tr) const {
    const std::string_view own = words::trim(name);
    if (!own.empty())
        return std::string(own);
    // Looked up by id, so a built-in whose own name is blank shows its localised name again.
    const std::string_view key = builtin_name_key(id);
    if (!key.empty())
        return tr.with(key);
    return id;
}

std::optional<std::size_t> Profile::chat() const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].tile() == Tile::Chat)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> Profile::slot_of(const CardId& card) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].card == card)
            return i;
    }
    return std::nullopt;
}

CardId Profile::fresh_choice() const {
    // Ends because the slots are finite in number. With "pocket/choice" and "pocket/choice#2" in
    // use, the result is "pocket/choice#1".
    const auto used = [this](const CardId& card) { return slot_of(card).has_value(); };
    CardId card = CardId::choice();
    for (std::size_t k = 1; used(card); ++k)
        card = CardId(fmt::format("pocket/choice#{}", k));
    return card;
}

}  // namespace quenlo::module::pocket
