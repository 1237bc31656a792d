#pragma once
// What travels from windows, menus and the keyboard to a module: the key of
// the control that acted and the value it carries.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quenlo::module {

// Names one control of one module. `id` is a static text (a control's key
// inside its module: "on", "open", "pocket_add"); `item` is 0 for a control
// with one item, else the index or number of the item acted on.
struct ControlKey {
    std::string_view id;
    std::uint32_t item = 0;

    friend bool operator==(const ControlKey&, const ControlKey&) = default;
};

// A button, link or menu item was pressed.
struct Press {
    friend bool operator==(const Press&, const Press&) = default;
};
// A switch was set to the given state.
struct Toggle {
    bool on = false;
    friend bool operator==(const Toggle&, const Toggle&) = default;
};
// The index of the chosen option.
struct Choose {
    std::size_t index = 0;
    friend bool operator==(const Choose&, const Choose&) = default;
};
// Text typed in a field.
struct Text {
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};

using Value = std::variant<Press, Toggle, Choose, Text>;

// What reaches `Module::input`; owned and moved.
struct Input {
    ControlKey key;
    Value value;

    friend bool operator==(const Input&, const Input&) = default;
};

}  // namespace quenlo::module
