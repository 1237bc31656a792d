#pragma once
// How a settings control reaches its module: every control holds a sender
// (the page's sending closure, the module id and the control's key) and
// hands it its value; the sending closure commits an ongoing text edit
// before any other change goes out, so a typed text is never overtaken.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "module/input.hpp"

namespace quenlo::ui::settings_page {

// Posts one module's input (the app core's closure and the page's own).
using Send = std::function<void(std::string_view, module::Input)>;

// Wraps the core's closure: a press, a toggle or a choice first runs
// `end_edit` (which commits a text box being edited, sending its text);
// then the input goes to `send` unchanged.
[[nodiscard]] Send sending(std::function<void()> end_edit, Send send);

struct Sender {
    Send send;
    std::string module;
    module::ControlKey key;

    void press() const { post(module::Press{}); }
    void toggle(bool on) const { post(module::Toggle{on}); }
    void choose(std::size_t index) const { post(module::Choose{index}); }
    void text(std::string text) const { post(module::Text{std::move(text)}); }
    // A tile's "Turn on" button: the main switch set on.
    void turn_on() const { toggle(true); }

  private:
    void post(module::Value value) const {
        if (send)
            send(module, module::Input{key, std::move(value)});
    }
};

}  // namespace quenlo::ui::settings_page
