#pragma once
// The speech bubble the app core drives: it lays out what it is given,
// keeps its window beside the creature's head, grows a new shape out of the
// typing one, comes out with a fade and a small spring out of its tail, and
// fades away. A hide's fade orders the window out only if no come-out
// followed it (the show generation).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/creature/bubble/bubble.hpp"
#include "ui/creature/bubble/speech_view.hpp"
#include "ui/displays.hpp"

namespace quenlo::ui::speech {

class Bubble final : public SpeechBubble {
  public:
    using Screens = std::function<std::vector<displays::Display>()>;
    // `press`: a click on the words (the app core hushes the bubble).
    explicit Bubble(std::function<void()> press, Screens screens = displays::current);
    ~Bubble() override;

    bool set(const std::string& words, const displays::Rect& anchor) override;
    bool set_asking(const std::string& words, const displays::Rect& anchor,
                    std::vector<Button> buttons) override;
    // The label is spoken; the second text is the hint shown beside the dots.
    void set_typing(const std::string& label, const std::optional<std::string>& second,
                    const displays::Rect& anchor) override;
    void come_out() override;
    void hide() override;
    [[nodiscard]] bool is_out() const override { return shown_; }
    void follow(const displays::Rect& anchor) override;
    void announce() override;
    void set_ignores_mouse(bool ignore) override;
    [[nodiscard]] bool ignores_mouse() const override { return view_->ignores_mouse(); }
    [[nodiscard]] bool too_long(const std::string& text) const override;

    [[nodiscard]] SpeechView& view() const { return *view_; }
    // The window's frame on screen (points, y up).
    [[nodiscard]] const displays::Rect& frame() const { return frame_; }
    [[nodiscard]] std::uint64_t generation() const { return *generation_; }
    [[nodiscard]] const std::string& words() const { return words_; }

  private:
    // The old shape in screen points, to grow the new one from.
    struct Was {
        QRectF body;
        QPointF tip;
    };
    [[nodiscard]] std::optional<Was> remember() const;
    [[nodiscard]] std::optional<Grow> grow_from(const std::optional<Was>& was) const;
    // Moves the window for the anchor; whether the drawing must follow.
    bool place(const displays::Rect& anchor);
    void speak(const std::string& text);

    std::unique_ptr<SpeechView> view_;
    Screens screens_;
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
    std::string words_;
    bool shown_ = false;
    displays::Rect frame_;
    std::optional<displays::Rect> anchor_;
    std::optional<Aim> aim_;
};

}  // namespace quenlo::ui::speech
