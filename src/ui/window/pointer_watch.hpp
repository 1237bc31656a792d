#pragma once
// What the program knows of the pointer between asks of the X server. Asking
// is a round trip, which a still creature paid for on every tick; the
// pointer's raw events (heard on the root window, whichever window the
// pointer is over) say when it moved, so the last answer is kept until then.
// A kept answer is trusted for a second at most: what no event tells (another
// program warping the pointer) is found by then. Main thread only.

#include <chrono>
#include <cstdint>
#include <optional>

namespace quenlo::ui::cursor {

// A position in Qt's global coordinates (top-left origin, logical pixels).
struct At {
    int x = 0;
    int y = 0;
    friend bool operator==(const At&, const At&) = default;
};

class Watch {
  public:
    using Instant = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds trusted{1000};

    // `hearing`: whether the pointer's events reach the watch; without them
    // every read asks the server.
    explicit Watch(bool hearing) : hearing_(hearing) {}

    // The kept position, when it need not be asked for again.
    [[nodiscard]] std::optional<At> kept(Instant now) const;
    // The server's answer.
    void asked(At at, Instant now);
    // Whether motion events are wanted: after one, the next ask answers
    // them all, so the rest of a move is not heard event by event.
    [[nodiscard]] bool wants_motion() const { return hearing_ && !stale_; }

    // An event said the pointer moved.
    void moved() { stale_ = true; }
    // The program moved the pointer itself, or the screens changed.
    void forget() { stale_ = true; }

    // A raw button's press and release (physical numbers, 1 to 32).
    void pressed(std::uint32_t button);
    void released(std::uint32_t button);
    // What the server answered of the buttons: whether any is down.
    void saw_buttons(bool any_down);
    // No button is down, for sure: every press heard was released, and the
    // buttons were seen up once since the watch began.
    [[nodiscard]] bool buttons_up() const { return hearing_ && !unsure_ && down_ == 0; }

    [[nodiscard]] bool hearing() const { return hearing_; }

  private:
    bool hearing_ = false;
    bool stale_ = true;
    std::optional<At> at_;
    Instant asked_at_{};
    std::uint32_t down_ = 0;  // bit b-1 for button b
    bool unsure_ = true;      // a button may have been down before the watch began
};

}  // namespace quenlo::ui::cursor
