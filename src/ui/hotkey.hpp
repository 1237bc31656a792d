#pragma once
// Global keyboard shortcuts.

#include <functional>
#include <memory>

#include "module/pocket/keys.hpp"

namespace quenlo::ui::hotkey {

// A registered shortcut; dropping it unregisters it.
class Hotkey {
  public:
    Hotkey() = default;
    Hotkey(const Hotkey&) = delete;
    Hotkey& operator=(const Hotkey&) = delete;
    virtual ~Hotkey() = default;
    // Whether the desktop refused the keys after they were registered (a
    // portal answers later); they never fire then.
    [[nodiscard]] virtual bool refused() const { return false; }
};

class Hotkeys {
  public:
    virtual ~Hotkeys() = default;
    // Whether the desktop's own enabled shortcuts use these keys.
    virtual bool system_holds(const module::pocket::keys::Keys& keys) = 0;
    // Registers the keys as hot key `number`; none when another program holds them.
    virtual std::unique_ptr<Hotkey> register_as(const module::pocket::keys::Keys& keys, int number,
                                                std::function<void()> action) = 0;
};

}  // namespace quenlo::ui::hotkey
