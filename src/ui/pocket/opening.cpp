/*
 * Turns each piece's rank from layout::ranks into a wait in seconds, rising with the rank for
 * opening and falling with it for closing.
 */
#include "ui/pocket/opening.hpp"

#include <algorithm>

namespace quenlo::ui::pocket::opening {

std::vector<double> delays(std::span<const layout::Rect> pieces, double x, double y) {
    std::vector<double> out;
    for (const std::size_t rank : layout::ranks(pieces, x, y)) {
        out.push_back(static_cast<double>(rank) * STEP);
    }
    return out;
}

std::vector<double> closing_delays(std::span<const layout::Rect> pieces, double x, double y) {
    const std::vector<std::size_t> ranks = layout::ranks(pieces, x, y);
    const std::size_t farthest = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
    // With a farthest rank of 3 the step stays 0.018 and rank 0 waits 0.054; with 9 it shrinks to
    // 0.01 and rank 0 waits 0.09.
    const double step =
        farthest == 0 ? 0.0
                      : std::min(CLOSING_SPREAD / static_cast<double>(farthest), CLOSING_STEP);
    std::vector<double> out;
    for (const std::size_t rank : ranks) {
        out.push_back(step * static_cast<double>(farthest - rank));
    }
    return out;
}

}  // namespace quenlo::ui::pocket::opening
