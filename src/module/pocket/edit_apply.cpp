// What each edit does to the pocket. Every edit is forgiving: what points
// nowhere or finds no room leaves its part unchanged, and the pocket is
// tidied afterwards whatever happened.

#include <algorithm>

#include "module/pocket/edit.hpp"
#include "module/pocket/solve.hpp"
#include "module/pocket/words.hpp"

namespace quenlo::module::pocket::edit {

namespace {

using E = PocketEdit;

// The sizes `Place` and `Size` accept, by tile kind.
bool within_bounds(Tile kind, pocket::Size size) {
    // Sizes outside the range are refused, not clamped: `Place` and `Size` skip the edit. A choice
    // tile stops at two columns by one row, so 2x2 fails for it on rows (2 > 1), while other kinds
    // may grow to MAX_COLUMNS by MAX_ROWS.
    const pocket::Size least = minimum_size(kind);
    const pocket::Size most =
        kind == Tile::Choice ? pocket::Size{2, 1} : pocket::Size{MAX_COLUMNS, MAX_ROWS};
    return size.columns >= least.columns && size.rows >= least.rows &&
           size.columns <= most.columns && size.rows <= most.rows;
}

// The profile's slot `index`, when there is one.
Slot* slot_at(pocket::Profile& profile, std::size_t index) {
    // The pointer leads into `profile.slots`, so it must not be used once the slots are replaced,
    // grown or erased from.
    return index < profile.slots.size() ? &profile.slots[index] : nullptr;
}

// Slots and grid are taken over together, because the positions were worked out for that grid and
// may not fit the old one.
void take(pocket::Profile& profile, const place::Resized& resized) {
    profile.slots = resized.slots;
    profile.grid = resized.grid;
}

void take(pocket::Profile& profile, const place::PutResult& put) {
    profile.slots = put.slots;
    profile.grid = pocket::Grid{put.columns, put.rows};
}

// Lays the slots out by the template and takes its grid. The emptiness test has to come first,
// since the plan replaces the slots. Only a profile that had none is then filled with choices, and
// by that time the new grid is already set.
void template_step(pocket::Profile& profile, const templates::Template& layout) {
    const bool had_slots = !profile.slots.empty();
    profile.slots = templates::plan(profile, layout).first;
    profile.grid = pocket::Grid{layout.columns, layout.rows};
    if (!had_slots)
        place::fill_with_choices(profile);
}

// Keeps at most one urgent slot in the profile. Switching off touches the chosen slot alone and
// drops `only_urgent` too, even if the edit asked for it, because that flag is only kept alongside
// `urgent`.
void choice_step(pocket::Profile& profile, const E::Choice& e) {
    Slot* chosen = slot_at(profile, e.slot);
    if (!chosen || chosen->tile() != Tile::Choice)
        return;
    if (!e.urgent) {
        chosen->urgent = false;
        chosen->only_urgent = false;
        return;
    }
    // All slots are cleared before one is set: if slot 1 was urgent and the edit names slot 3,
    // slot 1 loses both flags and slot 3 gets them.
    for (Slot& slot : profile.slots) {
        slot.urgent = false;
        slot.only_urgent = false;
    }
    chosen->urgent = true;
    chosen->only_urgent = e.only_urgent;
}

// The step of an edit aimed at one profile.
void profile_step(pocket::Profile& p, const E::Variant& what) {
    // A kind of edit without a branch here compiles to nothing, with no error. A new one that has
    // a `profile` field is sent here by `target_profile`, so it needs a branch in this chain.
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, E::Rename>) {
                p.name = std::string(words::trim(e.name));
            } else if constexpr (std::is_same_v<T, E::Reset>) {
                // The name is moved out before the profile is overwritten and put back afterwards;
                // the id is handed to `first`. Everything else starts afresh.
                std::string name = std::move(p.name);
                p = pocket::Profile::first(p.id);
                p.name = std::move(name);
            } else if constexpr (std::is_same_v<T, E::Grid>) {
                // Both sides are clamped to at least 1, so a request for 0 columns gives 1. The
                // slots are fitted to the clamped size, not to the one asked for.
                const pocket::Grid grid{std::clamp<std::uint8_t>(e.grid.columns, 1, MAX_COLUMNS),
                                        std::clamp<std::uint8_t>(e.grid.rows, 1, MAX_ROWS)};
                p.slots = place::fit_into(p.slots, grid.columns, grid.rows).first;
                p.grid = grid;
            } else if constexpr (std::is_same_v<T, E::GridMode>) {
                p.mode = e.mode;
            } else if constexpr (std::is_same_v<T, E::Density>) {
                p.density = e.density;
            } else if constexpr (std::is_same_v<T, E::Position>) {
                p.position = e.position;
            } else if constexpr (std::is_same_v<T, E::AskField>) {
                p.ask_field = e.on;
            } else if constexpr (std::is_same_v<T, E::AskAt>) {
                p.ask_at = e.at;
            } else if constexpr (std::is_same_v<T, E::Urgency>) {
                p.urgency = e.level;
            } else if constexpr (std::is_same_v<T, E::Template>) {
                template_step(p, e.layout);
            } else if constexpr (std::is_same_v<T, E::BarForChat>) {
                // With the chat slot gone, an `open` that still named the chat would point at a
                // card the profile no longer shows, so it is reset as well.
                std::erase_if(p.slots, [](const Slot& s) { return s.card == CardId::chat(); });
                if (p.open == CardId::chat())
                    p.open.reset();
                p.ask_field = true;
            } else if constexpr (std::is_same_v<T, E::ChatAt>) {
                chat_at(p, e.size, e.room);
            } else if constexpr (std::is_same_v<T, E::Add>) {
                add_card(p, e.card, e.size);
            } else if constexpr (std::is_same_v<T, E::Put>) {
                if (auto put = place::put(p, e.card, e.at, e.grow, e.room))
                    take(p, *put);
            } else if constexpr (std::is_same_v<T, E::Remove>) {
                // The card is copied before the erase, since a reference into the slots would no
                // longer name it afterwards. The copy then tells whether `open` has to be reset.
                if (e.slot < p.slots.size()) {
                    const CardId card = p.slots[e.slot].card;
                    p.slots.erase(p.slots.begin() + static_cast<std::ptrdiff_t>(e.slot));
                    if (p.open == card)
                        p.open.reset();
                }
            } else if constexpr (std::is_same_v<T, E::Place>) {
                // Moves and sizes a slot within the present grid, which stays as it is. `Size`
                // below differs: its result can bring a new grid along, hence `take`.
                const Slot* slot = slot_at(p, e.slot);
                if (slot && within_bounds(slot->tile(), e.size)) {
                    if (auto slots = place::push_place(p.slots, e.slot, e.at, e.size, p.grid)) {
                        p.slots = std::move(*slots);
                    }
                }
            } else if constexpr (std::is_same_v<T, E::Size>) {
                const Slot* slot = slot_at(p, e.slot);
                if (slot && within_bounds(slot->tile(), e.size)) {
                    if (auto resized = place::resize(p, e.slot, e.size, e.room))
                        take(p, *resized);
                }
            } else if constexpr (std::is_same_v<T, E::Lead>) {
                if (Slot* slot = slot_at(p, e.slot))
                    slot->lead = e.lead;
            } else if constexpr (std::is_same_v<T, E::Icon>) {
                if (Slot* slot = slot_at(p, e.slot))
                    slot->icon = e.on;
            } else if constexpr (std::is_same_v<T, E::Tint>) {
                if (Slot* slot = slot_at(p, e.slot))
                    slot->tint = e.tint;
            } else if constexpr (std::is_same_v<T, E::Gauge>) {
                if (Slot* slot = slot_at(p, e.slot))
                    slot->gauge = e.on;
            } else if constexpr (std::is_same_v<T, E::Choice>) {
                choice_step(p, e);
            } else if constexpr (std::is_same_v<T, E::Tidy>) {
                place::compact(p);
            } else if constexpr (std::is_same_v<T, E::Trim>) {
                place::trim_all(p);
            } else if constexpr (std::is_same_v<T, E::Fold>) {
                place::fold(p, e.grown);
            } else if constexpr (std::is_same_v<T, E::Fit>) {
                // The solver hands back a whole profile, not just slots, and without a result `p`
                // is not assigned.
                if (auto fitted = solve::fit_to(p, e.room.columns, e.room.rows))
                    p = std::move(*fitted);
            } else if constexpr (std::is_same_v<T, E::Open>) {
                p.open = e.card;
            } else if constexpr (std::is_same_v<T, E::Focus>) {
                p.focus = e.names;
            }
        },
        what);
}

// The profile an edit aims at, or none for an edit on the whole pocket.
std::optional<std::size_t> target_profile(const E::Variant& what) {
    // Any edit with a `profile` member counts as aimed at a profile, so a new edit is sorted by
    // its fields alone. `RemoveProfile` is the exception: it erases from the list of profiles,
    // which a step holding a reference to one of them cannot do.
    return std::visit(
        [](const auto& e) -> std::optional<std::size_t> {
            using T = std::decay_t<decltype(e)>;
            if constexpr (requires { e.profile; } && !std::is_same_v<T, E::RemoveProfile>) {
                return e.profile;
            } else {
                return std::nullopt;
            }
        },
        what);
}

// Handles the edits for which `target_profile` gives none: those that change the list of profiles,
// the active one or settings of the whole pocket.
void pocket_step(Pocket& pocket, const E::Variant& what) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, E::Profile>) {
                // The active profile is kept by id, not by index, so it stays the same one when
                // profiles before it are removed.
                if (e.index < pocket.profiles.size())
                    pocket.active = pocket.profiles[e.index].id;
            } else if constexpr (std::is_same_v<T, E::AddProfile>) {
                // A pocket without profiles does not reach here after tidying;
                // should one come, there is nothing to copy and nothing is added.
                if (pocket.profiles.empty())
                    return;
                // The new profile is a copy of the active one, or of the first when no profile has
                // the active id. The copy does not become active.
                const auto it =
                    std::ranges::find(pocket.profiles, pocket.active, &pocket::Profile::id);
                pocket::Profile copy = it != pocket.profiles.end() ? *it : pocket.profiles.front();
                // The id must be replaced before the copy joins the list: lookups go by id and
                // would otherwise stop at the original. The focus names are not inherited either.
                copy.id = pocket.fresh_id();
                copy.name = std::string(words::trim(e.name));
                copy.focus.clear();
                pocket.profiles.push_back(std::move(copy));
            } else if constexpr (std::is_same_v<T, E::RemoveProfile>) {
                // The last profile cannot be removed. `active` is not touched here, even when its
                // own profile goes; tidying follows in `apply`.
                if (pocket.profiles.size() >= 2 && e.profile < pocket.profiles.size()) {
                    pocket.profiles.erase(pocket.profiles.begin() +
                                          static_cast<std::ptrdiff_t>(e.profile));
                }
            } else if constexpr (std::is_same_v<T, E::Restore>) {
                // An empty list is ignored, so a restore cannot leave the pocket without profiles.
                // The active id belongs to the restored list, so both are replaced together.
                if (!e.profiles.empty()) {
                    pocket.profiles = e.profiles;
                    pocket.active = e.active;
                }
            } else if constexpr (std::is_same_v<T, E::Pin>) {
                pocket = pocket.pinned(e.cards);
            } else if constexpr (std::is_same_v<T, E::FollowFocus>) {
                pocket.follow_focus = e.on;
            } else if constexpr (std::is_same_v<T, E::Shortcut>) {
                pocket.shortcut.on = e.on;
            } else if constexpr (std::is_same_v<T, E::ShortcutKeys>) {
                // Keys that are not valid leave the old ones in place, and the on/off switch is
                // separate from them.
                if (e.keys.valid())
                    pocket.shortcut.keys = e.keys;
            }
        },
        what);
}

}  // namespace

// Fits the slots to the profile's grid before the step runs, so the slot indices of an edit count
// in the fitted list. An index past the end returns without calling the step. The step must not
// add or remove profiles, since `p` refers into that vector.
void change_profile(Pocket& pocket, std::size_t index,
                    const std::function<void(pocket::Profile&)>& step) {
    if (index >= pocket.profiles.size())
        return;
    pocket::Profile& p = pocket.profiles[index];
    p.slots = place::fit_keeping(p.slots, p.grid.columns, p.grid.rows, place::own_cell);
    step(p);
}

// Tries four ways in turn: the wanted size cut to the grid, a single cell, the place of a choice
// tile, and a new row at the bottom. If all fail, the card is not added. A card already in the
// profile is not added twice.
void add_card(pocket::Profile& p, const CardId& card, pocket::Size size) {
    if (card.tile() != Tile::Card || p.slot_of(card))
        return;
    // Without the cut, a size wider or taller than the grid could find no room at all: 4x2 in a
    // grid of three columns is tried as 3x2.
    const pocket::Size clamped{std::min(size.columns, p.grid.columns),
                               std::min(size.rows, p.grid.rows)};
    if (const auto at = place::first_free(p.slots, clamped, p.grid)) {
        p.slots.push_back(Slot::of(card, clamped, at));
        return;
    }
    if (const auto at = place::first_free(p.slots, pocket::Size{1, 1}, p.grid)) {
        p.slots.push_back(Slot::of(card, pocket::Size{1, 1}, at));
        return;
    }
    // Picks the topmost, then leftmost choice tile to give up its place, comparing row before
    // column: (row 0, column 2) comes before (row 1, column 0). The urgent one is spared, and
    // slots without a position are passed over because the comparison reads `at`.
    Slot* tile = nullptr;
    for (Slot& s : p.slots) {
        if (s.tile() != Tile::Choice || !s.at || s.urgent)
            continue;
        if (!tile ||
            std::pair{s.at->row, s.at->column} < std::pair{tile->at->row, tile->at->column}) {
            tile = &s;
        }
    }
    // The card takes over the choice's size and position, not the size asked for, and keeps its
    // index in the list.
    if (tile) {
        *tile = Slot::of(card, tile->size, tile->at);
        return;
    }
    // Rows count from 0, so the old row count is the index of the new row: with 3 rows the grid
    // becomes 4 and the card sits at column 0, row 3. A grid of four rows or more is not extended
    // here.
    if (p.grid.rows <= 3 && p.mode == pocket::GridMode::Free) {
        const std::uint8_t row = p.grid.rows;
        p.grid.rows = static_cast<std::uint8_t>(row + 1);
        p.slots.push_back(Slot::of(card, pocket::Size{1, 1}, At{0, row}));
    }
}

// Works in two stages: places the chat if the profile lacks it, then brings it to the wanted size.
// The second may fail on its own, leaving the chat placed at the size it got.
void chat_at(pocket::Profile& p, pocket::Size size, pocket::Grid room) {
    if (!p.slot_of(CardId::chat())) {
        std::optional<place::PutResult> put;
        if (const auto at = place::first_free(p.slots, pocket::Size{2, 2}, p.grid)) {
            put = place::put(p, CardId::chat(), *at, place::Grow::None, room);
        } else if (p.mode == pocket::GridMode::Free) {
            // With no free 2x2 area, a free grid first tries to grow at the top, and only if that
            // fails does the chat go to the corner without growing. Other modes go straight to the
            // latter.
            put = place::put(p, CardId::chat(), At{0, 0}, place::Grow::Top, room);
            if (!put)
                put = place::put(p, CardId::chat(), At{0, 0}, place::Grow::None, room);
        } else {
            put = place::put(p, CardId::chat(), At{0, 0}, place::Grow::None, room);
        }
        if (!put)
            return;
        take(p, *put);
    }
    // Looked up only now, since `take` may just have replaced the slots.
    const auto index = p.slot_of(CardId::chat());
    if (!index || p.slots[*index].size == size)
        return;
    // The chat needs at least 2x2. A size out of range is skipped, not clamped, so the chat stays
    // as it is.
    if (size.columns < 2 || size.columns > MAX_COLUMNS || size.rows < 2 || size.rows > MAX_ROWS) {
        return;
    }
    if (auto resized = place::resize(p, *index, size, room))
        take(p, *resized);
}

// Returns whether the pocket differs from before, judged by comparing copies and not by whether a
// step succeeded. A change made by tidying alone therefore counts too.
bool PocketEdit::apply(Pocket& pocket) const {
    const std::vector<pocket::Profile> profiles = pocket.profiles;
    const std::string active = pocket.active;
    const bool follow_focus = pocket.follow_focus;
    const pocket::Shortcut shortcut = pocket.shortcut;

    if (const auto index = target_profile(what)) {
        change_profile(pocket, *index, [this](pocket::Profile& p) { profile_step(p, what); });
    } else {
        pocket_step(pocket, what);
    }
    // Tidying has to come before the comparison, so that a change it takes back is not reported as
    // one.
    pocket = pocket.tidied();
    // Only these four fields are compared. An edit that sets another field of the pocket would
    // return false until that field is added here and copied above.
    return pocket.profiles != profiles || pocket.active != active ||
           pocket.follow_focus != follow_focus || pocket.shortcut != shortcut;
}

}  // namespace quenlo::module::pocket::edit
