#pragma once
// Spring motions sampled ahead of time, 60 frames a second, for the layers
// that play them as keyframes: a turn (the turn itself, a scale with a
// bounce and a late trailing value, five channels a frame), the small
// offset-and-fade of ink on a card after a turn, and where in a turn a
// card's cast shadow starts and reaches its full strength. Plain
// arithmetic; nothing here runs per display frame.

#include <cstddef>
#include <vector>

namespace quenlo::ui::design::flip {

// Frames a second of every sampled motion.
inline constexpr double RATE = 60;
// The springs are stepped in substeps of at most this, stable for every
// response used here.
inline constexpr double SUBSTEP = 1.0 / 240;
// Most frames sampled before the final resting one.
inline constexpr std::size_t MOST_FRAMES = 120;
// The trailing spring starts this late.
inline constexpr double TRAIL_DELAY = 0.07;

// A damped spring of unit mass: stiffness (2 pi / response)^2, damping
// ratio * 4 pi / response.
struct Spring {
    double response = 0;
    double ratio = 0;
    double position = 0;
    double velocity = 0;
    double target = 0;

    [[nodiscard]] double stiffness() const;
    [[nodiscard]] double damping() const;
    // Moves on by `span` seconds in substeps (semi-implicit Euler).
    void step(double span);
};

// One sample of a turn.
struct Frame {
    // The scale with its overshoot turned into a dip.
    double squash = 1;
    double scale = 1;
    // 0 at rest, 1 fully turned.
    double turn = 0;
    // The late value that trails the turn.
    double trail = 0;
    double fade = 1;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// The running state of a turn: the time gone, where it started, its three
// springs (the turn, the scale, the trail) and whether the trail runs.
struct Steps {
    double elapsed = 0;
    double start = 0;
    Spring turn;
    Spring scale;
    Spring trail;
    bool trailing = false;

    // Moves the springs on by dt seconds (at least 0), the trail only once
    // its delay has passed.
    void advance(double dt);
};

// A turn asked for: where it starts (0 at rest, 1 fully turned), the
// starting scale, and its way (toward 1 or back toward 0; each way has its
// own springs).
struct Turn {
    double amount = 0;
    double scale = 1;
    bool forward = true;

    // From the start until the springs settle (at most 120 frames), 1/60 s
    // apart, then one resting frame.
    [[nodiscard]] std::vector<Frame> frames() const;
};

// One sample of the ink motion: an offset in points and an opacity.
struct Ink {
    double offset = 0;
    double opacity = 0;
    friend bool operator==(const Ink&, const Ink&) = default;
};
// Ink settling from 8 points below (`on`) or 5 above into place while it
// fades in: 1/60 s apart, at most 121 entries, the last (0, 1).
[[nodiscard]] std::vector<Ink> ink_frames(bool on);

// Where in a turn's frames the cast changes, as fractions of their span:
// where it begins (the earlier of the two below), where it is full, and
// where it is first above nothing.
struct CastSpan {
    double begin = 1;
    double full = 1;
    double first = 1;
    friend bool operator==(const CastSpan&, const CastSpan&) = default;
};
// `on`: the cast grows as the turn passes 0.3 toward 1; otherwise as it
// passes 0.7 toward 0.
[[nodiscard]] CastSpan cast_span(bool on, const std::vector<Frame>& frames);

}  // namespace quenlo::ui::design::flip
