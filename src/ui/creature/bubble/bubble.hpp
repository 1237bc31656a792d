#pragma once
// The creature's speech bubble, as the app core drives it: words beside an
// anchor above the creature's head, a question or an alert with answer
// buttons, or the typing line while a reply is written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/displays.hpp"

namespace quenlo::ui::speech {

// One answer button under the words.
struct Button {
    std::string label;
    std::function<void()> action;
};

// Whether a text is too long for the bubble: it holds a code fence, two or
// more table lines, or more lines than the bubble shows when laid out
// `per_line` characters wide.
[[nodiscard]] bool too_long_at(std::string_view text, std::size_t per_line);

class SpeechBubble {
  public:
    SpeechBubble() = default;
    SpeechBubble(const SpeechBubble&) = delete;
    SpeechBubble& operator=(const SpeechBubble&) = delete;
    virtual ~SpeechBubble() = default;

    // Shows words beside an anchor (screen points); true when the words changed.
    virtual bool set(const std::string& words, const displays::Rect& anchor) = 0;
    // Shows words with answer buttons; true when the words changed.
    virtual bool set_asking(const std::string& words, const displays::Rect& anchor,
                            std::vector<Button> buttons) = 0;
    // Shows the typing line: a label and an optional second text.
    virtual void set_typing(const std::string& label, const std::optional<std::string>& second,
                            const displays::Rect& anchor) = 0;
    // Brings the bubble up (a fade and a small spring unless motion is reduced).
    virtual void come_out() = 0;
    // Fades the bubble out; harmless when hidden.
    virtual void hide() = 0;
    virtual bool is_out() const = 0;
    // Moves an out bubble with the creature's head (screen points).
    virtual void follow(const displays::Rect& /*anchor*/) {}
    // Posts the words shown as an announcement to assistive technologies.
    virtual void announce() {}
    // Clicks pass through the bubble while set (the typing line).
    virtual void set_ignores_mouse(bool /*ignore*/) {}
    virtual bool ignores_mouse() const { return false; }
    // Whether a text is too long for this bubble; the bubble lays it out.
    virtual bool too_long(const std::string& text) const { return too_long_at(text, 36); }
};

}  // namespace quenlo::ui::speech
