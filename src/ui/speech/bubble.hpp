#pragma once
// The creature's speech bubble, as the app core drives it.

#include <string>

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
};

}  // namespace quenlo::ui::speech
