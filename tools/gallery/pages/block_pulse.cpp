// The pulse block: a big figure over a trace with its dashed guide.

#include <cmath>
#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
// The nan case uses it for two samples and for the number after them, leaving 0.5 as the one
// usable sample.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// A slow cosine changes the height of a faster sine, so the peaks differ as in a real trace. The
// product stays within 1 either way, which keeps samples between 0.15 and 0.75; the first is 0.45,
// as the sine of 0 is 0.
std::vector<float> beat(std::size_t n) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(0.45f + 0.3f * std::sin(static_cast<float>(i) * 0.7f) *
                                  std::cos(static_cast<float>(i) * 0.13f));
    }
    return out;
}

// Extreme mixes 9 and -4 with samples between 0 and 1, so the trace has to deal with both sides of
// its range.
const Registration registration{
    "block-pulse",
    block_states({
        {"empty", block::Pulse{}, 320, 140},
        {"typical",
         block::Pulse{"Processor", "23 %", "busy", "Processor 23 %, busy", beat(40), 1, 1}, 320,
         140},
        {"extreme", block::Pulse{"Spikes", "100 %", "", "", {0, 9, -4, 1, 0, 1}, 1, 2}, 320, 140},
        {"nan", block::Pulse{"Unknown", "—", "", "", {NaN, NaN, 0.5f}, NaN, 3}, 320, 140},
        {"long-en", block::Pulse{LONG_EN, LONG_EN, LONG_EN, "", beat(10), 1, 1}, 320, 180},
        {"long-fr", block::Pulse{LONG_FR, LONG_FR, LONG_FR, "", beat(10), 1, 1}, 320, 180},
    })};

}  // namespace
}  // namespace quenlo::gallery
