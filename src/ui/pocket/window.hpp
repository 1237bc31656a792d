#pragma once
// The pocket window beside the creature, as the app core drives it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/i18n.hpp"
#include "module/input.hpp"

namespace quenlo::ui::pocket {

// The window's callbacks, in this order.
struct Handlers {
    std::function<void()> cancel;
    std::function<void()> key_changed;
    std::function<void()> settings;
    std::function<void(std::string_view module)> open_module;
    std::function<void(std::string)> ask;
    std::function<void(module::ControlKey)> talk_press;
    std::function<void()> conversation;
};

class PocketWindow {
  public:
    PocketWindow() = default;
    PocketWindow(const PocketWindow&) = delete;
    PocketWindow& operator=(const PocketWindow&) = delete;
    virtual ~PocketWindow() = default;

    virtual bool visible() const = 0;
    virtual bool closing() const = 0;
    virtual bool in_edit() const = 0;
    virtual bool is_key() const = 0;

    // Shows the window at a screen point above the creature.
    virtual void show(double x, double y) = 0;
    // Ends edit mode and gives the keyboard back; harmless when hidden.
    virtual void hide() = 0;
    // Escape in the pocket; false when nothing was open.
    virtual bool escape() = 0;
    // The id of the module whose card panel is open.
    virtual std::optional<std::string> open_panel() const = 0;
    virtual void follow_pointer() = 0;
    // In edit mode, reminds the user that the editor is open.
    virtual void nudge(bool from_focus) = 0;
    virtual void restring(const i18n::Tr& tr) = 0;
    virtual void layout() = 0;
    virtual void set_hide(std::function<void()> action) = 0;
    virtual void set_edit(std::function<void()> action) = 0;
    virtual void focus_card(std::size_t index) = 0;
    virtual void focus_ask() = 0;
    virtual void start_afresh() = 0;
};

}  // namespace quenlo::ui::pocket
