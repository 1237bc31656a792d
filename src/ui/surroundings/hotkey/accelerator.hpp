#pragma once
// The desktop's own shortcuts against the app's: GTK accelerator texts
// ("<Control><Alt>space", "<Super>l", "<Primary><Shift>3") read as keys.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "module/pocket/keys.hpp"

namespace quenlo::ui::hotkey {

// Control (also Ctrl and Primary), Alt (Mod1), Shift and Super (Mod4)
// before Space, a letter or a digit, without case; any other modifier or
// key gives none, since it cannot equal a shortcut of the app.
[[nodiscard]] std::optional<module::pocket::keys::Keys> accelerator(std::string_view text);

// Whether one of the bindings uses the same key and exactly the same four modifiers.
[[nodiscard]] bool held_by(std::span<const std::string> bindings,
                           const module::pocket::keys::Keys& keys);

}  // namespace quenlo::ui::hotkey
