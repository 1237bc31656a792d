/*
 * Turns the modules' cards, the fix-it cards and the active profile into what the pocket window
 * shows. pick_how orders the cards, has the solver place them in a room of given size and collects
 * content, spots and settings in lists matched by index. looks_of and blocks_of read those lists,
 * and shown_of joins the results for the window. room_held_how runs the same chain for falling row
 * counts until one holds. Ordered entries point into the caller's cards, so those must outlive
 * them.
 */
#include "app/pocket.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/tick.hpp"
#include "module/icon.hpp"
#include "module/pocket/card_info.hpp"

namespace quenlo::app::pocket {

namespace icon = module::icon;

// The module's place in the fixed order, lower first. A module not in the list gets the array's
// size, so "timer" gives 0, "watches" 11 and "music" 12, behind all listed ones.
unsigned rank(std::string_view module) {
    static constexpr std::array<std::string_view, 12> order{
        "timer",  "agenda", "reminders", "agents", "keep_awake", "battery",
        "system", "note",   "network",   "disk",   "clipboard",  "watches"};
    const auto at = std::find(order.begin(), order.end(), module);
    return static_cast<unsigned>(at - order.begin());
}

std::uint8_t icon_of(std::string_view module) {
    static constexpr std::pair<std::string_view, std::uint8_t> icons[] = {
        {"agenda", icon::CALENDAR},       {"agents", icon::CODING_AGENT},
        {"battery", icon::BATTERY},       {"calls", icon::CALL},
        {"clipboard", icon::CLIPBOARD},   {"disk", icon::DISK},
        {"keep_awake", icon::KEEP_AWAKE}, {"music", icon::MUSIC},
        {"network", icon::INTERNET},      {"note", icon::NOTE},
        {"reminders", icon::REMINDERS},   {"shelf", icon::ATTACH},
        {"system", icon::PROCESSOR},      {"timer", icon::TIMER},
        {"updates", icon::CHARGING},      {"watches", icon::WATCHES}};
    for (const auto& [id, number] : icons) {
        if (id == module) {
            return number;
        }
    }
    // A module without an entry of its own gets the general icon, so a card that asks for an icon
    // still has one.
    return icon::YOUR_DAY;
}

bool holds_chat(const module::pocket::Profile& profile) {
    return std::any_of(profile.slots.begin(), profile.slots.end(), [](const auto& slot) {
        return slot.card.tile() == module::pocket::Tile::Chat;
    });
}

// Translates a profile into the window's numbers. With talk on, a chat tile gives 2 and wins over
// the ask field, which gives 1; with talk off, the look keeps its default. pick_how works out its
// own talk value by the same rule, so the two must change together.
ui::pocket::Look look_of(const module::pocket::Profile& profile, bool talk) {
    using module::pocket::Density;
    ui::pocket::Look look;
    look.compact = profile.density == Density::Compact ? 1 : 0;
    look.ask_at = static_cast<std::uint8_t>(profile.ask_at);
    if (talk) {
        look.talk = holds_chat(profile) ? 2 : (profile.ask_field ? 1 : 0);
    }
    look.position = static_cast<std::uint8_t>(profile.position);
    return look;
}

// The id by which placed cards are matched to the modules' cards. Item 0 is left out: module
// "disk" with key id "main" gives "disk/main" for item 0 and "disk/main#3" for item 3. Another
// format would no longer match the ids held in profiles.
module::pocket::CardId card_id(std::string_view module, const module::ControlKey& key) {
    if (key.item == 0) {
        return module::pocket::CardId(fmt::format("{}/{}", module, key.id));
    }
    return module::pocket::CardId(fmt::format("{}/{}#{}", module, key.id, key.item));
}

// Lists the cards by module rank, then in each module's own order. Only pointers are sorted, and
// the result points into `cards`, which must stay alive and unchanged while it is used.
std::vector<Ordered> ordered(const ModuleCards& cards) {
    std::vector<const std::pair<std::string_view, std::vector<module::ui::Card>>*> modules;
    for (const auto& entry : cards) {
        modules.push_back(&entry);
    }
    // The stable sort keeps modules of equal rank, such as all those rank does not list, in the
    // order they came in.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const auto* a, const auto* b) { return rank(a->first) < rank(b->first); });
    std::vector<Ordered> out;
    for (const auto* entry : modules) {
        for (const module::ui::Card& card : entry->second) {
            module::pocket::CardId id = card_id(entry->first, card.key);
            const bool seen =
                std::any_of(out.begin(), out.end(), [&id](const Ordered& o) { return o.id == id; });
            // Of several cards with the same id only the first is kept, so an id stands for one
            // card in the list.
            if (!seen) {
                out.push_back(Ordered{std::move(id), entry->first, &card});
            }
        }
    }
    return out;
}

std::vector<ui::pocket::edit::Offer> offers(std::span<const Ordered> cards) {
    std::vector<ui::pocket::edit::Offer> out;
    for (const Ordered& o : cards) {
        out.push_back({o.id, o.card->title, o.card->value, o.card->urgency});
    }
    return out;
}

// Reads a module's state from its settings sections. Without a switch, `on` keeps its default. The
// first section with a note decides the other two flags, and later notes are not looked at.
State state_of(std::span<const module::ui::Section> sections) {
    State state;
    if (const auto found = tick::switch_of(sections)) {
        state.on = found->on;
    }
    for (const module::ui::Section& section : sections) {
        if (section.note) {
            state.needs_service = section.note->text.has_value();
            state.waiting = section.note->status == module::ui::Status::Waiting;
            break;
        }
    }
    return state;
}

// The card shown in place of a module's absent card: a sentence saying why and one button. It
// carries the key of the card it replaces. The order of the cases matters, as the first match
// wins: a module that is off is reported as off even if it is also waiting or has a case of its
// own further down.
module::ui::Card stand_in(std::string_view module, const std::string& title, module::ControlKey key,
                          State state, std::size_t slot, const i18n::Tr& tr) {
    struct Case {
        std::string_view sentence;
        std::string_view button;
        std::string_view control;
    };
    // The general case, kept when no branch below matches: nothing to show, with a button to the
    // settings.
    Case c{"core.pocket.missing.nothing", "core.pocket.fix.settings", "pocket_fix_settings"};
    std::uint32_t item = 0;
    if (!state.on && state.needs_service) {
        c = {"core.pocket.missing.allow", "core.pocket.fix.allow", "pocket_fix_on"};
    } else if (!state.on) {
        c = {"core.pocket.missing.off", "core.pocket.fix.on", "pocket_fix_on"};
    } else if (state.waiting) {
        c = {"core.pocket.missing.no_access", "core.pocket.fix.settings", "pocket_fix_settings"};
    } else if (module == "agents") {
        c = {"core.pocket.missing.no_account", "core.pocket.fix.connect", "pocket_fix_settings"};
    } else if (module == "shelf") {
        c = {"core.pocket.missing.no_file", "core.pocket.fix.settings", "pocket_fix_settings"};
    } else if (module == "battery") {
        c = {"core.pocket.missing.no_battery", "core.pocket.fix.remove", "pocket_fix_remove"};
        // The remove button must tell which slot to clear, so the slot's index travels as the
        // key's item; the other buttons leave it at 0.
        item = static_cast<std::uint32_t>(slot);
    }
    module::ui::Card card;
    card.title = title;
    card.value = tr.with(c.sentence);
    module::ui::CardAction button;
    button.label = std::string(tr.get(c.button));
    button.key = module::ControlKey{c.control, item};
    card.actions.push_back(std::move(button));
    card.key = key;
    return card;
}

// The card for a slot whose card cannot be found. There is no module key to reuse, so both card
// and button take the slot's index as their item: slots 2 and 5 get different keys, and a press on
// remove names its slot.
module::ui::Card not_found(const std::string& title, std::size_t slot, const i18n::Tr& tr) {
    module::ui::Card card;
    card.title = title;
    card.value = tr.with("core.pocket.missing.not_found");
    module::ui::CardAction button;
    button.label = std::string(tr.get("core.pocket.fix.remove"));
    button.key = module::ControlKey{"pocket_fix_remove", static_cast<std::uint32_t>(slot)};
    card.actions.push_back(std::move(button));
    card.key = module::ControlKey{"pocket_not_found", static_cast<std::uint32_t>(slot)};
    return card;
}

// The input that turns a module on by its switch. Nothing comes back if there is no switch or it
// is on already, so a caller cannot turn a module off by this.
std::optional<module::Input> switch_on(std::span<const module::ui::Section> sections) {
    const auto found = tick::switch_of(sections);
    if (!found || found->on) {
        return std::nullopt;
    }
    return module::Input{found->key, module::Toggle{true}};
}

namespace {

const module::pocket::Profile& shown_profile(const module::pocket::Pocket& pocket) {
    const module::pocket::Profile* profile = pocket.active_profile();
    // Stands in when no profile is active, so callers get a valid reference and work with a
    // default profile. Otherwise the reference points into `pocket`.
    static const module::pocket::Profile none;
    return profile != nullptr ? *profile : none;
}

// The far edges are exclusive: a card at column 1 that is two columns wide covers columns 1 and 2,
// not 3.
bool covers(const module::pocket::solve::Placed& p, const module::pocket::At& cell) {
    return cell.column >= p.at.column && cell.column < p.at.column + p.size.columns &&
           cell.row >= p.at.row && cell.row < p.at.row + p.size.rows;
}

const StandIn* fix_for(std::span<const StandIn> fixes, const module::pocket::CardId& id) {
    for (const StandIn& fix : fixes) {
        if (fix.slot == id) {
            return &fix;
        }
    }
    return nullptr;
}

}  // namespace

// Solves the active profile for a room of `columns` by `rows` and gathers what each placed card
// shows. In edit mode the fix-it cards are left out and the whole grid is shown.
Picked pick_how(const ModuleCards& cards, std::span<const StandIn> fixes,
                const module::pocket::Pocket& pocket, bool talk, bool editing, std::uint8_t columns,
                std::uint8_t rows, std::span<const module::pocket::CardId> unpicked) {
    namespace solve = module::pocket::solve;
    const module::pocket::Profile& profile = shown_profile(pocket);
    std::vector<Ordered> list = ordered(cards);
    std::vector<solve::Offered> present;
    for (const Ordered& o : list) {
        // Offered to no choice tile: no slot of the profile holds it.
        if (std::ranges::find(unpicked, o.id) == unpicked.end()) {
            present.push_back({o.id, o.card->urgency});
        }
    }
    Picked out;
    out.solved = solve::solve(profile, columns, rows, present, talk, editing);
    solve::Solved& solved = out.solved;
    const std::span<const StandIn> fixing = editing ? std::span<const StandIn>() : fixes;

    // Fix-it cards take the places of absent cards, out of edit mode.
    if (!fixing.empty()) {
        std::vector<solve::Placed> still;
        for (solve::Placed& absent : solved.absent) {
            // Only a slot's own card is replaced by a fix-it card; an absent card picked for a
            // choice tile stays absent.
            if (!absent.picked && fix_for(fixing, absent.card) != nullptr) {
                // The cells under the fix-it card are no longer free. They must leave the open
                // list, which is later handed on as the free cells.
                std::erase_if(solved.open, [&absent](const module::pocket::At& cell) {
                    return covers(absent, cell);
                });
                solved.placed.push_back(std::move(absent));
            } else {
                still.push_back(std::move(absent));
            }
        }
        solved.absent = std::move(still);
        // The fix-it cards were added at the end, so the list is put back in reading order: row 0,
        // column 2 comes before row 1, column 0. This must happen before the spots are read, since
        // they are matched to the placed cards by index.
        std::stable_sort(solved.placed.begin(), solved.placed.end(),
                         [](const solve::Placed& a, const solve::Placed& b) {
                             return std::pair(a.at.row, a.at.column) <
                                    std::pair(b.at.row, b.at.column);
                         });
        // Added behind the modules' cards, so the search below finds a real card first if both
        // have the same id.
        for (const StandIn& fix : fixing) {
            list.push_back(Ordered{fix.slot, fix.module, &fix.card});
        }
    }

    const std::vector<module::pocket::place::Span> spots = solved.spots();
    for (std::size_t i = 0; i < solved.placed.size(); ++i) {
        const solve::Placed& placed = solved.placed[i];
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&](const Ordered& o) { return o.id == placed.card; });
        // A placed card without content is passed over. Its spot is passed over with it, as spots
        // are read by the placed index and not by the count of cards taken.
        if (entry == list.end()) {
            continue;
        }
        // An id match is not enough, since a real card may have the same id; the address tells
        // whether the fix-it card itself was taken.
        const bool fixed = fix_for(fixing, placed.card) != nullptr &&
                           entry->card == &fix_for(fixing, placed.card)->card;
        out.cards.emplace_back(std::string(entry->module), *entry->card);
        if (i < spots.size()) {
            out.spots.push_back(spots[i]);
        }
        Shows shows;
        // A picked card has no slot settings of its own, so lead, icon, gauge and tint keep their
        // defaults.
        if (placed.picked) {
            shows.picked = true;
        } else if (placed.slot < profile.slots.size()) {
            const module::pocket::Slot& slot = profile.slots[placed.slot];
            shows.lead = static_cast<std::uint8_t>(slot.lead);
            shows.icon = slot.icon;
            shows.gauge = slot.gauge;
            // A fix-it card drops the slot's tint but keeps its lead, icon and gauge settings.
            shows.tint = fixed ? 0 : static_cast<std::uint8_t>(slot.tint);
        }
        shows.stand_in = fixed;
        shows.columns = placed.size.columns;
        shows.rows = placed.size.rows;
        out.shows.push_back(shows);
    }
    if (profile.open) {
        const bool fixed = !editing && fix_for(fixes, *profile.open) != nullptr;
        if (!fixed) {
            for (std::size_t i = 0; i < solved.placed.size(); ++i) {
                if (solved.placed[i].card == *profile.open) {
                    out.open = i;
                    break;
                }
            }
        }
    }
    out.free = solved.open;
    out.used_columns = solved.columns;
    out.used_rows = solved.rows;
    out.room_columns = columns;
    out.room_rows = rows;
    out.talk = talk ? (holds_chat(profile) ? 2 : (profile.ask_field ? 1 : 0)) : 0;
    // The chat's place is passed on only when talk is on and the profile has a chat tile.
    if (solved.chat && out.talk == 2) {
        out.chat = solved.chat;
    }
    out.whole_grid = editing || profile.mode == module::pocket::GridMode::Fixed;
    return out;
}

// One look for each card, in the same order; the shorter of the two lists sets the end.
std::vector<ui::pocket::CardLook> looks_of(const Picked& picked) {
    std::vector<ui::pocket::CardLook> out;
    for (std::size_t i = 0; i < picked.cards.size() && i < picked.shows.size(); ++i) {
        const auto& [module, card] = picked.cards[i];
        const Shows& s = picked.shows[i];
        ui::pocket::CardLook look;
        look.lead = s.lead;
        look.gauge_hidden = s.gauge ? 0 : 1;
        look.stand_in = s.stand_in ? 1 : 0;
        look.tint = s.tint;
        // The gauge style depends on the module alone, not on the slot's settings.
        look.gauge_style = (module == "agenda" || module == "battery")   ? 3
                           : (module == "disk" || module == "clipboard") ? 4
                                                                         : 1;
        // Asked first, because a picked card's icon setting is only a default. For a slot with its
        // icon on, the card's own icon wins over the module's.
        if (s.picked) {
            look.icon = module::icon::YOUR_DAY;
        } else if (s.icon) {
            look.icon = card.icon.value_or(icon_of(module));
        } else {
            look.icon = module::icon::NONE;
        }
        look.columns = s.columns;
        look.rows = s.rows;
        out.push_back(look);
    }
    return out;
}

// The further content of the cards large enough for it, asked for through `more`. Each card gets
// an entry, empty if there is nothing, so the result can be read by the card's index.
std::vector<std::vector<module::ui::Block>> blocks_of(const Picked& picked,
                                                      std::span<const ui::pocket::CardLook> looks,
                                                      const MoreOf& more) {
    std::vector<std::vector<module::ui::Block>> out;
    for (std::size_t i = 0; i < picked.cards.size(); ++i) {
        const ui::pocket::CardLook* look = i < looks.size() ? &looks[i] : nullptr;
        // Large means at least two by two, or a single row of three columns or more: 2 by 2 and 3
        // by 1 count, 2 by 1 and one column by three rows do not. Fix-it cards never count.
        const bool big =
            look != nullptr && look->stand_in == 0 &&
            ((look->columns >= 2 && look->rows >= 2) || (look->rows == 1 && look->columns >= 3));
        out.push_back(big && more ? more(picked.cards[i].first, picked.cards[i].second)
                                  : std::vector<module::ui::Block>{});
    }
    return out;
}

// The looks come first, because blocks_of judges a card's size by them.
ui::pocket::Shown shown_of(const Picked& picked, const MoreOf& more) {
    ui::pocket::Shown shown;
    shown.looks = looks_of(picked);
    shown.blocks = blocks_of(picked, shown.looks, more);
    shown.cards = picked.cards;
    for (std::size_t i = 0; i < shown.cards.size(); ++i) {
        const auto& blocks = shown.blocks[i];
        // Blocks that open with text take the place of the card's note. Only the copy in `shown`
        // loses it; `picked` stays as it was.
        if (!blocks.empty() && std::holds_alternative<module::ui::block::Text>(blocks.front())) {
            shown.cards[i].second.note.reset();
        }
    }
    // Spots are passed on only when there is one for each card; a shorter list could not be
    // matched by index.
    if (picked.spots.size() == picked.cards.size()) {
        shown.spots = picked.spots;
    }
    shown.grid = {picked.chat, picked.used_columns, picked.used_rows, picked.whole_grid};
    return shown;
}

std::vector<module::pocket::CardId> cards_of(const module::pocket::Profile& profile) {
    std::vector<module::pocket::CardId> out;
    for (const module::pocket::Slot& slot : profile.slots) {
        if (slot.tile() == module::pocket::Tile::Card) {
            out.push_back(slot.card);
        }
    }
    return out;
}

// The cards in `held` that the profile no longer has as card tiles, in the order of `held`.
std::vector<module::pocket::CardId> taken_out(std::span<const module::pocket::CardId> held,
                                              const module::pocket::Profile& now) {
    const std::vector<module::pocket::CardId> kept = cards_of(now);
    std::vector<module::pocket::CardId> out;
    for (const module::pocket::CardId& card : held) {
        if (std::ranges::find(kept, card) == kept.end()) {
            out.push_back(card);
        }
    }
    return out;
}

// Finds the largest number of rows, from a computed top down to 2, at which `holds` accepts the
// finished content, and gives 1 if none does. Each try runs the whole pick again, as the solver
// may place cards differently for another height.
std::uint8_t room_held_how(const ui::pocket::Room& room, const ModuleCards& cards,
                           std::span<const StandIn> fixes, const module::pocket::Pocket& pocket,
                           bool talk, bool editing,
                           const std::function<bool(const ui::pocket::Shown&)>& holds,
                           const MoreOf& more, std::span<const module::pocket::CardId> unpicked) {
    const std::uint8_t r = room.rows;
    if (r < 2) {
        return 1;
    }
    const module::pocket::Profile& profile = shown_profile(pocket);
    // At least 1, since the next step divides by it.
    const unsigned c = std::max<unsigned>(room.columns, 1);
    const unsigned cells = unsigned(profile.grid.columns) * profile.grid.rows;
    // Rows needed for all the grid's cells at this width, rounded up: a grid of 4 by 3 has 12
    // cells, and 5 columns need (12 + 4) / 5 = 3 rows.
    const unsigned needed = std::min<unsigned>((cells + c - 1) / c, 255);
    // Tries at least 4 rows but never more than the room has: 3 needed rows start at 4 in a room
    // of 6, and at 3 in a room of 3.
    const unsigned top = std::min<unsigned>(std::max<unsigned>(needed, 4), r);
    const auto fits = [&](const module::pocket::Pocket& p, std::uint8_t k) {
        return holds(
            shown_of(pick_how(cards, fixes, p, talk, editing, room.columns, k, unpicked), more));
    };
    for (unsigned k = top; k >= 2; --k) {
        const auto rows = static_cast<std::uint8_t>(k);
        if (!fits(pocket, rows)) {
            continue;
        }
        // A grid with fewer rows than the height tried must also hold once it is grown and filled
        // with choice tiles. This is tested on a copy, so the caller's pocket keeps its grid.
        if (profile.grid.rows < k) {
            module::pocket::Pocket filled = pocket;
            for (module::pocket::Profile& p : filled.profiles) {
                // The active profile is found by address within the copy; the other profiles stay
                // as they are.
                if (&p == filled.active_profile()) {
                    p.grid.columns = std::clamp<std::uint8_t>(p.grid.columns, 1, 5);
                    // The grid grows to at most 4 rows even if the room is taller: for k = 6 it
                    // gets 4, while the fit is still tested with 6.
                    p.grid.rows = static_cast<std::uint8_t>(std::min<unsigned>(k, 4));
                    module::pocket::place::fill_with_choices(p);
                }
            }
            if (!fits(filled, rows)) {
                continue;
            }
        }
        return rows;
    }
    return 1;
}

}  // namespace quenlo::app::pocket
