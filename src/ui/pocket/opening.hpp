#pragma once
// The timing of the pocket's opening and closing: the pieces grow out of the
// creature's point one after the other, nearest first, and shrink back
// farthest first, the whole closing spread within 0.09 s.

#include <span>
#include <vector>

#include "ui/pocket/layout.hpp"

namespace quenlo::ui::pocket::opening {

inline constexpr double STEP = 0.035;           // between two pieces opening
inline constexpr double CLOSING_SPREAD = 0.09;  // the most a closing staggers
inline constexpr double CLOSING_STEP = 0.018;
inline constexpr double FADE = 0.12;  // the whole window's fade

// Seconds each piece waits before it opens: its rank from the origin x 0.035.
[[nodiscard]] std::vector<double> delays(std::span<const layout::Rect> pieces, double x, double y);
// Seconds each piece waits before it closes: the farthest at once, the
// nearest last.
[[nodiscard]] std::vector<double> closing_delays(std::span<const layout::Rect> pieces, double x,
                                                 double y);

}  // namespace quenlo::ui::pocket::opening
