#pragma once
// What the editor reads of its snapshot: the profile being edited, how a
// card and a module are called, the cards this screen cannot show, and the
// pockets' names after a local edit.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/pocket/profile.hpp"
#include "module/pocket/slot.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit {

// The refitted profile when there is one, else the active one (the last when
// the index runs past the list).
[[nodiscard]] const module::pocket::Profile& profile_of(const EditData& data);

// The index `profile_of` names in the pocket's list.
[[nodiscard]] std::size_t current_of(const EditData& data);

// The module's title from the catalogue, else the id itself.
[[nodiscard]] std::string module_name(const EditData& data, std::string_view module);

// The title the editor speaks of a card by.
[[nodiscard]] std::string title_of(const EditData& data, std::string_view card,
                                   const EditTexts& texts);

// The slots' titles joined with ", ".
[[nodiscard]] std::string names_of(const EditData& data,
                                   std::span<const module::pocket::Slot> slots,
                                   const EditTexts& texts);

// The edited profile's slots that have no cell, in slot order.
[[nodiscard]] std::vector<std::size_t> off_screen(const EditData& data);

// One display name per new profile: the old name when the profile kept its id
// and user name, else its user name, else the new pocket's name.
[[nodiscard]] std::vector<std::string> named(std::span<const module::pocket::Profile> now,
                                             std::span<const module::pocket::Profile> before,
                                             std::span<const std::string> before_names,
                                             std::string_view new_name);

}  // namespace quenlo::ui::pocket::edit
