/*
 * Turns the editor's model into the plain values the edit bar draws, reading the model without
 * changing it. Notices are filled in as whole sentences here, and one that does not apply stays
 * unset.
 */
#include "ui/pocket/edit/bar/bar_state.hpp"

#include <string>

#include "module/pocket/place.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit::bar {

BarState bar_state(const EditModel& model, const EditTexts& texts, const BarWords& words,
                   bool nudged, design::views::text_box::Capped capped) {
    const EditData& data = model.data();
    const module::pocket::Profile& profile = profile_of(data);
    BarState s;
    s.names = data.names;
    s.current = current_of(data);
    s.undo_depth = model.undo_steps();
    s.grid = grid_is(texts, profile.mode == module::pocket::GridMode::Fixed, profile.grid.columns,
                     profile.grid.rows);
    // An empty profile is ruled out first: its grid is all free, yet Tidy would have no card to
    // move.
    s.tidy = !profile.slots.empty() &&
             !module::pocket::place::free_cells(profile.slots, profile.grid).empty();
    const auto& start = model.session().start;
    // Compared by value with the session's start, so edits that cancel each other out leave
    // nothing to put back.
    s.reset = !(data.pocket.profiles == start.profiles && data.pocket.active == start.active);
    const module::pocket::Grid room = room_of(data);
    // One short side is enough: with a maximum of 5 × 4, room for 5 × 3 is reported.
    if (room.columns < module::pocket::MAX_COLUMNS || room.rows < module::pocket::MAX_ROWS) {
        s.room = fill(texts, words.room, {{"grid", times(room.columns, room.rows)}});
    }
    if (nudged) {
        s.still = words.still;
    }
    s.problem = data.problem;
    if (capped != design::views::text_box::Capped::No) {
        s.cut = design::views::text_box::said_of(capped, words.cut, words.full);
    }
    const std::vector<std::size_t> off = off_screen(data);
    if (!off.empty()) {
        std::vector<module::pocket::Slot> slots;
        // Indexes are checked against the slots before they are read.
        for (const std::size_t i : off) {
            if (i < profile.slots.size()) {
                slots.push_back(profile.slots[i]);
            }
        }
        const std::string n = std::to_string(off.size());
        const std::string names = names_of(data, slots, texts);
        s.off_screen = fill(texts, texts.off_screen, {{"n", n}, {"names", names}});
    }
    return s;
}

}  // namespace quenlo::ui::pocket::edit::bar
