/*
 * Turns a choice of pocket cards into tiles, permissions to ask and modules to switch. A Pick
 * starts from a chip, from kept ids or empty; the toggles change it and mark it touched, and
 * needs_but, switches and tiles_held read the result. kept and toggle admit only ids in the
 * `offered` table, and `wants` links a card to its module by the id's text before the slash.
 * needs_but and switches divide the modules between them, so a module isn't both asked for and
 * switched.
 */
#include "app/welcome/pick.hpp"

#include <algorithm>

namespace quenlo::app::welcome::plan {

namespace {

// Must stay in the order of Chip's values: word_of indexes by the value and chip_named casts the
// index back.
constexpr std::array<std::string_view, chip_count> chip_words{"creature", "sidekick", "everything"};

// The offered card of an id, as the table spells it.
const Offered* offered_card(std::string_view id) {
    // The pointer leads into the constant table, so it stays valid after the call; null means the
    // id isn't offered.
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [id](const Offered& o) { return o.tile == id; });
    return found != offered.end() ? &*found : nullptr;
}

// The module a card id belongs to: its text before the first "/".
std::string_view module_part(std::string_view id) {
    // "agents/claude" gives "agents"; an id without a slash comes back whole, since substr takes
    // everything when find fails.
    return id.substr(0, id.find('/'));
}

// The sidekick chip's first card, so that preset has three cards with or without a battery.
std::string_view battery_card(bool battery) {
    return battery ? "battery/battery" : "keep_awake/keep_awake";
}

bool holds(const std::vector<std::string>& cards, std::string_view id) {
    return std::find(cards.begin(), cards.end(), id) != cards.end();
}

}  // namespace

std::vector<Offered> listed(bool battery) {
    std::vector<Offered> out;
    for (const Offered& o : offered) {
        // Leaves eleven cards with a battery and ten without.
        if (battery || o.module != "battery") {
            out.push_back(o);
        }
    }
    return out;
}

std::string_view word_of(Chip chip) {
    return chip_words[static_cast<std::size_t>(chip)];
}

std::optional<Chip> chip_named(std::string_view word) {
    for (std::size_t i = 0; i < chip_words.size(); ++i) {
        if (chip_words[i] == word) {
            return static_cast<Chip>(i);
        }
    }
    return std::nullopt;
}

// The field names must match those in serialize, or a stored pick won't read back.
std::expected<SavedPick, std::string> SavedPick::deserialize(const json::Value& value) {
    SavedPick pick;
    json::Record record(value, "SavedPick");
    record.field("cards", pick.cards)
        .field("urgent", pick.urgent)
        .field("every", pick.every)
        .field("touched", pick.touched);
    if (auto done = record.finish(); !done) {
        return std::unexpected(done.error());
    }
    return pick;
}

json::Value SavedPick::serialize() const {
    return json::Value{
        {"cards", cards}, {"urgent", urgent}, {"every", every}, {"touched", touched}};
}

Pick Pick::chip(Chip chip, bool battery) {
    Pick pick;
    pick.touched = true;
    switch (chip) {
        // The creature chip is an empty pick, yet still touched, which sets it apart from a
        // default Pick.
        case Chip::Creature:
            break;
        case Chip::Sidekick:
            pick.cards = {std::string(battery_card(battery)), "timer/timer", "note/note"};
            pick.urgent = true;
            break;
        case Chip::Everything:
            for (const Offered& o : listed(battery)) {
                pick.cards.emplace_back(o.tile);
            }
            pick.urgent = true;
            pick.every = true;
            break;
    }
    return pick;
}

Pick Pick::kept(std::span<const std::string> ids, bool urgent) {
    Pick pick;
    pick.urgent = urgent;
    // The urgent tile takes one place: 19 cards fit beside it, 20 without it.
    const std::size_t room = urgent ? max_tiles - 1 : max_tiles;
    std::string_view before;
    for (const std::string& id : ids) {
        // An id that isn't offered is skipped without touching `before`, so the same card on both
        // sides of it still counts as a repeat. Only neighbours are compared: timer, note, timer
        // keeps both timers.
        if (offered_card(id) == nullptr) {
            continue;
        }
        if (id != before && pick.cards.size() < room) {
            pick.cards.push_back(id);
        }
        before = id;
    }
    return pick;
}

std::optional<Chip> Pick::chip_of(bool battery) const {
    if (cards.empty() && !urgent && !every) {
        return Chip::Creature;
    }
    // Checks presence, not order. The presets hold no repeats, so the same size with every wanted
    // card present means the same set.
    const auto all_in = [this](const std::vector<std::string>& wanted) {
        return std::all_of(wanted.begin(), wanted.end(),
                           [this](const std::string& id) { return holds(cards, id); });
    };
    if (urgent && !every && cards.size() == 3 &&
        all_in(Pick::chip(Chip::Sidekick, battery).cards)) {
        return Chip::Sidekick;
    }
    const Pick everything = Pick::chip(Chip::Everything, battery);
    if (urgent && every && cards.size() == everything.cards.size() && all_in(everything.cards)) {
        return Chip::Everything;
    }
    return std::nullopt;
}

bool Pick::toggle(std::string_view id) {
    // Removal comes first, so it works on a full pick too. If an id is held twice, only the first
    // one goes.
    if (const auto at = std::find(cards.begin(), cards.end(), id); at != cards.end()) {
        cards.erase(at);
        touched = true;
        return true;
    }
    const Offered* card = offered_card(id);
    // The urgent tile counts here: with it and 19 cards, another card is refused.
    if (card == nullptr || cards.size() + (urgent ? 1 : 0) >= max_tiles) {
        return false;
    }
    cards.emplace_back(card->tile);
    touched = true;
    return true;
}

bool Pick::toggle_urgent() {
    // Room matters only when adding; the tile can be removed from a full pick.
    if (!urgent && cards.size() >= max_tiles) {
        return false;
    }
    urgent = !urgent;
    touched = true;
    return true;
}

std::vector<std::string> Pick::tiles_held() const {
    std::vector<std::string> tiles = cards;
    if (urgent) {
        tiles.emplace_back("urgent");
    }
    return tiles;
}

std::vector<Need> Pick::needs_but(std::span<const std::string_view> left_out) const {
    std::vector<Need> needs;
    for (const Need need : all_needs) {
        const std::string_view module = module_of(need);
        // `left_out` holds module ids such as "agenda", not card ids.
        if (std::find(left_out.begin(), left_out.end(), module) != left_out.end()) {
            continue;
        }
        if (wants(module)) {
            needs.push_back(need);
        }
    }
    return needs;
}

bool Pick::wants(std::string_view module) const {
    // With `every` set the answer is true for any module, even one with no card in the pick.
    return every || std::any_of(cards.begin(), cards.end(), [module](const std::string& id) {
               return module_part(id) == module;
           });
}

bool Pick::same_tiles(const Pick& other) const {
    // Vector equality minds the order, so the same cards picked in another order differ here,
    // though chip_of would treat them alike.
    return cards == other.cards && urgent == other.urgent && every == other.every;
}

std::vector<std::pair<std::string_view, bool>> Pick::switches() const {
    // Modules whose permission this pick asks for are left to their steps. With only
    // "agenda/agenda" picked, agenda is missing and the other ten come out as off, clipboard and
    // reminders among them.
    std::vector<std::string_view> decided;
    for (const Need need : needs_but({})) {
        decided.push_back(module_of(need));
    }
    std::vector<std::pair<std::string_view, bool>> out;
    for (const std::string_view module : switchable) {
        if (std::find(decided.begin(), decided.end(), module) == decided.end()) {
            out.emplace_back(module, wants(module));
        }
    }
    return out;
}

std::vector<std::pair<std::string_view, bool>> Pick::switches_since(const Pick& before) const {
    std::vector<std::pair<std::string_view, bool>> out = switches();
    // Going from only the timer card to only the note card leaves timer off and note on; a module
    // wanted equally before and now is dropped.
    std::erase_if(out,
                  [&before](const auto& pair) { return before.wants(pair.first) == pair.second; });
    return out;
}

SavedPick Pick::saved() const {
    return SavedPick{cards, urgent, every, touched};
}

}  // namespace quenlo::app::welcome::plan

namespace quenlo::app::welcome {

plan::Pick kept_pick(const module::pocket::Pocket& pocket) {
    if (pocket.profiles.empty()) {
        return {};
    }
    const auto active =
        std::find_if(pocket.profiles.begin(), pocket.profiles.end(),
                     [&pocket](const module::pocket::Profile& p) { return p.id == pocket.active; });
    // An active id that matches no profile falls back to the first one, which exists because the
    // empty case has returned.
    const module::pocket::Profile& profile =
        active != pocket.profiles.end() ? *active : pocket.profiles.front();
    std::vector<const module::pocket::Slot*> slots;
    for (const module::pocket::Slot& slot : profile.slots) {
        slots.push_back(&slot);
    }
    // Row first, then column; slots without a place come first.
    const auto key = [](const module::pocket::Slot* s) {
        // The pair -1, -1 sorts ahead of row 0, and the stable sort keeps unplaced slots in their
        // profile order.
        return s->at ? std::pair<int, int>{s->at->row, s->at->column} : std::pair<int, int>{-1, -1};
    };
    std::stable_sort(slots.begin(), slots.end(),
                     [&key](const auto* a, const auto* b) { return key(a) < key(b); });
    std::vector<std::string> ids;
    bool urgent = false;
    for (const module::pocket::Slot* slot : slots) {
        // Ids go in unfiltered, since kept drops those not offered. One urgent slot is enough to
        // set the flag, however many there are.
        ids.push_back(slot->card.text);
        urgent = urgent || slot->urgent;
    }
    return plan::Pick::kept(ids, urgent);
}

}  // namespace quenlo::app::welcome
