#pragma once
// The creature's speech bubble, as the app core drives it.

#include <string>

#include "ui/displays.hpp"

namespace quenlo::ui::speech {

class SpeechBubble {
  public:
    SpeechBubble() = default;
    SpeechBubble(const SpeechBubble&) = delete;
    SpeechBubble& operator=(const SpeechBubble&) = delete;
    virtual ~SpeechBubble() = default;

    // Shows words beside an anchor; true when the words changed.
    virtual bool set(const std::string& words) = 0;
    // Fades the bubble out; harmless when hidden.
    virtual void hide() = 0;
    virtual bool is_out() const = 0;
    // Moves an out bubble with the creature's head (screen points).
    virtual void follow(const displays::Rect& /*anchor*/) {}
};

}  // namespace quenlo::ui::speech
