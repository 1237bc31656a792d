#pragma once
// What the edit bar shows, worked out from the editor's state: the pockets'
// names and which is edited, the grid's words, a change that could not be
// saved, what this screen cannot hold,
// the nudge's hint, the undo depth and whether Tidy and Put it all back have
// anything to do. Two states are equal when the bar would look the same.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "ui/design/views/text_box.hpp"
#include "ui/pocket/edit/bar/bar_words.hpp"
#include "ui/pocket/edit/model.hpp"
#include "ui/pocket/edit/texts.hpp"

namespace quenlo::ui::pocket::edit::bar {

struct BarState {
    std::vector<std::string> names;
    std::string grid;                       // "fixed 4 × 3" or "free 4 × 3"
    std::optional<std::string> room;        // while the room is under 5 × 4
    std::optional<std::string> off_screen;  // while cards have no cell here
    std::optional<std::string> still;       // while the editor is nudged
    std::size_t current = 0;
    std::size_t undo_depth = 0;
    bool tidy = false;                   // the profile has cards and holes between them
    bool reset = false;                  // the pocket differs from the one editing began with
    std::optional<std::string> problem;  // while a change is not saved
    std::optional<std::string> cut;      // after a name was cut, or stopped, at its room
    friend bool operator==(const BarState&, const BarState&) = default;
};

// `nudged`: the user tried to leave while editing, a moment ago. `capped`:
// a name pasted into the rename box was cut to fit, or typing in it stopped
// at its room, since it was last typed in or opened.
[[nodiscard]] BarState bar_state(
    const EditModel& model, const EditTexts& texts, const BarWords& words, bool nudged,
    design::views::text_box::Capped capped = design::views::text_box::Capped::No);

}  // namespace quenlo::ui::pocket::edit::bar
