#pragma once
// The pocket pane's texts, looked up once per language, form of address and
// creature name; the pane never reads the text tables itself and rebuilds
// its controls only when a text changed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "platform/idle.hpp"

namespace quenlo::ui::pocket_editor::words {

struct Words {
    std::string name;
    std::string name_hint;
    std::string cut;       // under the name box: a pasted name was cut to fit
    std::string full;      // under the name box: typing stopped at the name's room
    std::string new_name;  // "Pocket {n}": the number is the pane's to fill
    std::string reset;
    std::string delete_;
    std::string layout;
    std::string edit_pocket;
    std::string edit_pocket_title;
    std::string needs_brain;
    std::string density;
    std::string position;
    std::string ask_field;
    std::string opening;
    std::string opens_on;
    std::string opens_on_cards;
    std::string shortcut;
    std::string shortcut_cards;
    std::string shortcut_taken;
    std::string shortcut_denied;
    std::string shortcut_keys;
    std::string shortcut_listening;
    std::string shortcut_refused;
    std::string shortcut_change;
    std::string space;
    std::vector<std::string> densities;  // by `module::pocket::Density`
    std::vector<std::string> positions;  // by `module::pocket::Position`
    std::string rename;
    std::string new_pocket;
    std::string ask_opens;
    std::string ask_opens_about;
    // The sheets that ask before a pocket is deleted or reset ("{pocket}"
    // left in place), their two answers and what deleting loses.
    std::string delete_ask;
    std::string delete_yes;
    std::string delete_about;
    std::string reset_ask;
    std::string reset_yes;
    std::string reset_about;
    std::string keep;

    // The texts in the lookup's language, form of address and creature name;
    // in a Wayland session, where keys grabbed on the X display reach the
    // program only while an X11 program has the focus, the shortcut's
    // explanation names the command to bind in the desktop's settings.
    static Words make(const i18n::Tr& tr, bool wayland = platform::idle::wayland_session());

    friend bool operator==(const Words&, const Words&) = default;
};

// The text with each "{name}" of the pairs replaced by its value, pair by
// pair in order (a value holding "{other}" is filled by a later pair named
// other); placeholders without a pair stay.
[[nodiscard]] std::string fill(std::string_view text,
                               const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace quenlo::ui::pocket_editor::words
