#pragma once
// The motion of a sheet that grows out of a card into its panel and shrinks
// back: the spring's progress from the phase's start time, the step the
// panel shows at that progress, and the turn from opening to closing. Pure
// arithmetic; the shell steps it 60 times a second (src/ui/pocket/hosting.cpp).

#include <QRectF>
#include <cstdint>

namespace quenlo::ui::pocket::sheet {

enum class Phase : std::uint8_t { settled = 0, opening = 1, closing = 2 };

// The reduced-motion fade.
inline constexpr double FADE = 0.12;
// Steps of the spring.
inline constexpr double STEP = 1.0 / 240;
// The veil's darkness when fully shown.
inline constexpr double VEIL = 0.32;

// Where the phase is: the progress (0 the card, 1 the panel) and whether
// the motion has come to rest.
struct Progress {
    double p = 1;
    bool done = true;
    friend bool operator==(const Progress&, const Progress&) = default;
};

// The settle threshold for a travel between two rectangles: 0.1 / travel
// beyond a point of travel, else 0.1, and at most 0.002.
[[nodiscard]] double threshold(const QRectF& from, const QRectF& to);
// How long the phase's spring takes to come within the threshold of its
// rest (stepped for at most 2 s), plus one step; 0.12 s under reduced motion.
[[nodiscard]] double settle_time(Phase phase, double threshold, bool reduced);
// The progress `elapsed` seconds into the phase.
[[nodiscard]] Progress progress(Phase phase, double elapsed, const QRectF& from, const QRectF& to,
                                bool reduced);

// What the panel shows at a progress.
struct Step {
    QRectF frame;        // the sheet, in its container's coordinates
    double content = 1;  // the panel's content opacity and outline blend
    double ghost = 0;    // the card's picture's opacity
    double opacity = 1;  // the panel's opacity
    double veil = 1;     // the veil's amount, 0 to 1
    friend bool operator==(const Step&, const Step&) = default;
};
// u^2 (3 - 2u) for u clamped to 0..1.
[[nodiscard]] double smooth(double t);
[[nodiscard]] Step step_at(double p, const QRectF& from, const QRectF& to, bool reduced);
// The frame snapped to device pixels of the scale (at least 1): each edge
// rounded, the size at least one pixel.
[[nodiscard]] QRectF snap(const QRectF& frame, double scale);

// Turns a sheet to closing: from rest it starts now; while opening its start
// is moved back so that it closes from where it stands. False when it was
// closing already.
struct Timing {
    Phase phase = Phase::opening;
    double start = 0;
};
[[nodiscard]] bool closing_from_now(Timing& timing, double now, const QRectF& from,
                                    const QRectF& to, bool reduced);

}  // namespace quenlo::ui::pocket::sheet
