#pragma once
// What the pocket's two editors are given: the in-place editor over the
// pocket's cards and the pocket pane of the settings. Both get a copy of the
// pocket and the catalogue of cards; their hooks only post signals, and
// every change travels back as a pocket edit to the creature module.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/input.hpp"
#include "module/pocket/card_info.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/solve.hpp"
#include "module/ui/section.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::pocket::edit {

// A card the modules show now.
struct Offer {
    module::pocket::CardId card;
    std::string title;
    std::string value;
    std::uint8_t urgency = 0;
    friend bool operator==(const Offer&, const Offer&) = default;
};

// Everything the editors may put in a pocket.
struct Catalogue {
    std::vector<Offer> offers;  // in the pocket's order
    std::vector<module::pocket::Available> available;
    std::vector<std::pair<std::string, std::uint8_t>> icons;  // module id, icon number
    std::vector<std::pair<std::string, module::ui::Shelf>> shelves;
    std::vector<std::pair<std::string, std::string>> services;  // module id, service name
    friend bool operator==(const Catalogue&, const Catalogue&) = default;
};

// The in-place editor's data.
struct EditData {
    module::pocket::Pocket pocket;
    std::size_t active = 0;  // the active profile's index
    Catalogue catalogue;
    // The key that switches each module on and off, in registry order.
    std::vector<std::pair<std::string, module::ControlKey>> switches;
    std::vector<std::string> names;  // the profiles' display names
    module::pocket::solve::Solved solved;
    Room room;
    bool talk = false;  // a conversing module exists
    // The active profile refitted into the room, when it does not fit.
    std::optional<module::pocket::Profile> preview;
    // What the module keeping the pockets says is wrong with its settings (a
    // change that could not be saved), until it is mended.
    std::optional<std::string> problem;
    friend bool operator==(const EditData&, const EditData&) = default;
};

// The in-place editor's hooks, in this order.
struct EditHandlers {
    std::function<void(module::pocket::edit::PocketEdit)> edit;
    std::function<void()> done;
    std::function<void(std::string_view module)> open_module;
    std::function<void(std::string_view module, module::Input)> input;
};

// The pocket pane's data.
struct EditorData {
    module::pocket::Pocket pocket;
    Catalogue catalogue;
    std::vector<std::string> names;
    bool talk = false;              // a conversing module exists
    bool talk_shortcut = false;     // ... and its conversation's shortcut switch is on
    bool refused_shortcut = false;  // the pocket's shortcut keys were refused
    bool denied_shortcut = false;   // ... by the desktop, not by another program's hold
    friend bool operator==(const EditorData&, const EditorData&) = default;
};

// The pocket pane's hooks; the last only while a conversation names its
// shortcut switch.
struct EditorHooks {
    std::function<void(module::pocket::edit::PocketEdit)> edit;
    std::function<void()> edit_in_place;
    std::function<void(bool)> talk_shortcut;
};

}  // namespace quenlo::ui::pocket::edit
