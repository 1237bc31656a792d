#pragma once
// Creature-menu items and the kinds of press shared with card buttons.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "module/input.hpp"

namespace quenlo::module::ui {

namespace menu {
// A plain press.
struct Press {
    friend bool operator==(const Press&, const Press&) = default;
};
// A switch showing its state; pressing sends `Toggle` with the opposite.
struct Switch {
    bool on = false;
    friend bool operator==(const Switch&, const Switch&) = default;
};
// One option of a choice; pressing sends `Choose` with `index`.
struct Choose {
    bool selected = false;
    std::size_t index = 0;
    friend bool operator==(const Choose&, const Choose&) = default;
};
// The colour themes of a creature kind (`kind` is its key); `index` is the
// selected theme.
struct Swatches {
    std::string_view kind;
    std::size_t index = 0;
    friend bool operator==(const Swatches&, const Swatches&) = default;
};
// A line of text that cannot be pressed.
struct Note {
    friend bool operator==(const Note&, const Note&) = default;
};
// A separating line between groups of items; it has no label and no action.
struct Gap {
    friend bool operator==(const Gap&, const Gap&) = default;
};
}  // namespace menu

// How a press on a menu item or a button is meant.
using MenuKind =
    std::variant<menu::Press, menu::Switch, menu::Choose, menu::Swatches, menu::Note, menu::Gap>;

// A glyph code of the menu with its small payload, passed to the menu as it is.
struct Glyph {
    std::uint8_t code = 0;
    std::uint8_t payload = 0;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// One item of the creature menu (`Module::menu`).
struct MenuItem {
    std::string label;
    MenuKind kind;
    std::optional<Glyph> glyph;
    ControlKey key;
    std::uint8_t place = 0;  // where in the creature menu the item goes

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

}  // namespace quenlo::module::ui
