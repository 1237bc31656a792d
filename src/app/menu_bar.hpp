#pragma once
// The status item's menu: which rows it holds for the creature's presence,
// and the rows bound to the signals they post.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/signals.hpp"
#include "base/i18n.hpp"
#include "module/input.hpp"
#include "ui/status_item.hpp"

namespace quenlo::app::menu_bar {

// Where the creature is, as the status item tells it.
enum class Presence : std::uint8_t {
    Present = 0,
    Hidden = 1,
    Away = 2,  // a welcome runs, or the creature is backstage or coming in
};

struct Entry {
    enum class Kind : std::uint8_t {
        Show,      // "Show {name}": calls the creature back
        Hide,      // "Hide {name}": hides it until called back
        Sleep,     // hides it for an hour
        Pocket,    // opens the pocket
        Welcome,   // back to the welcome (the pocket's signal brings it forward)
        Settings,  // opens the settings
        Module,    // the updates module's action
        Quit,
        Separator,
    };
    Kind kind = Kind::Separator;
    std::string text;
    module::ControlKey key;  // the module action's

    friend bool operator==(const Entry&, const Entry&) = default;
};

// The updates module's action in the status menu: its control key and label.
using Action = std::pair<module::ControlKey, std::string>;

// The rows for a presence; the module action between the settings and quit.
std::vector<Entry> entries(const i18n::Tr& tr, Presence state, const std::optional<Action>& action);

// Each entry as a row whose action posts its signal.
std::vector<ui::status_item::Row> rows(const std::vector<Entry>& entries,
                                       const signals::Sender& sender);

}  // namespace quenlo::app::menu_bar
