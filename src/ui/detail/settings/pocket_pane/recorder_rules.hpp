#pragma once
// What a key combination typed into the shortcut recorder means: the new
// keys, a refusal, or the end of the recording. The rules keep the
// combinations a Linux desktop keeps for itself away from the pocket:
// Super with anything (the desktop's own key), and among Control + Alt
// combinations the terminal's T; Delete, Tab, the arrows, the function keys
// and Print are no keys a shortcut can take, so Control+Alt+Delete,
// Alt+Tab, Alt+F4 and Print are refused too.

#include <optional>
#include <variant>

#include "module/pocket/keys.hpp"

namespace quenlo::ui::pocket_editor::recorder {

// One key press as the window reports it: its Qt key and the modifiers held.
struct Pressed {
    int key = 0;  // a `Qt::Key`
    bool control = false;
    bool alt = false;
    bool super = false;
    bool shift = false;
};

struct Cancelled {
    friend bool operator==(const Cancelled&, const Cancelled&) = default;
};
struct Refused {
    friend bool operator==(const Refused&, const Refused&) = default;
};
using Typed = std::variant<module::pocket::keys::Keys, Refused, Cancelled>;

// The shortcut key of a Qt key: Space, a letter or a digit (Shift's symbols
// over the digits of a US keyboard count as their digits); none for any
// other key.
[[nodiscard]] std::optional<module::pocket::keys::Key> key_of(int qt_key);

// In order: Escape alone (Shift aside) cancels; a key `key_of` does not
// know is refused; Super held is refused; Control and Alt must both be held;
// Control+Alt+T is refused; anything else is the new keys.
[[nodiscard]] Typed judge(const Pressed& pressed);

}  // namespace quenlo::ui::pocket_editor::recorder
