#pragma once
// The app's global shortcuts on X11: each registration grabs its key on the
// root window, so a press anywhere on the desktop runs its action. The
// desktop's own bindings are read to tell when it keeps a combination;
// a combination another program grabbed is refused (BadAccess). Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/hotkey.hpp"

namespace quenlo::ui::hotkey {

class Grabs final : public Hotkeys {
  public:
    // The desktop's accelerator texts, asked at every check.
    using Bindings = std::function<std::vector<std::string>()>;
    explicit Grabs(Bindings bindings);
    Grabs();  // the desktop's GSettings bindings
    ~Grabs() override;
    Grabs(const Grabs&) = delete;
    Grabs& operator=(const Grabs&) = delete;

    bool system_holds(const module::pocket::keys::Keys& keys) override;
    // None when the keys are registered already here, when another program
    // holds them, or off X11.
    std::unique_ptr<Hotkey> register_as(const module::pocket::keys::Keys& keys, int number,
                                        std::function<void()> action) override;

    struct Entry;

  private:
    Bindings bindings_;
    std::shared_ptr<std::vector<Entry>> entries_;
    std::uint64_t serial_ = 0;
};

// The X key symbol of a shortcut's key, and the modifier mask of its flags.
[[nodiscard]] std::uint32_t keysym_of(const module::pocket::keys::Key& key);
[[nodiscard]] std::uint16_t modifiers_of(const module::pocket::keys::Keys& keys);

}  // namespace quenlo::ui::hotkey
