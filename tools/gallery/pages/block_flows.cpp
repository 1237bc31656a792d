// The flows block: what is received and sent, mirrored about a base line.

#include <cmath>
#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::Flow;
// Used both as a sample and as the top of the scale in the nan case, so neither can be relied on
// to be a number there.
const float NaN = std::numeric_limits<float>::quiet_NaN();

std::vector<float> wave(std::size_t n, float scale, float phase) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(scale * (0.5f + 0.4f * std::sin(static_cast<float>(i) * 0.4f + phase)));
    }
    return out;
}

// Fixes the "Down, up" text for each case and leaves top at 1 unless told otherwise; only the nan
// case passes its own.
block::Flows flows(Flow down, Flow up, std::string left, std::string right, float top = 1) {
    return {std::move(down), std::move(up), std::move(left), std::move(right), "Down, up", top};
}

// In extreme, the samples 40 and -3 fall outside the range from 0 to the top of 1. The long cases
// leave the second series empty, so a flow with texts but no samples is shown too.
const Registration registration{
    "block-flows",
    block_states({
        {"empty", block::Flows{}, 320, 200},
        {"typical",
         flows({"KB/s", "412", wave(30, 0.7f, 0)}, {"KB/s", "38", wave(30, 0.25f, 1)}, "Online",
               "The last minute"),
         320, 200},
        {"extreme", flows({"GB/s", "9", {0, 40, -3, 1}}, {"GB/s", "9", {40, 0, 40}}, "", ""), 320,
         200},
        {"nan", flows({"", "—", {NaN, 0.2f}}, {"", "—", {NaN}}, "Offline", "", NaN), 320, 200},
        {"long-en",
         flows({LONG_EN, LONG_EN, wave(8, 0.5f, 0)}, {LONG_EN, LONG_EN, {}}, LONG_EN, LONG_EN), 320,
         200},
        {"long-fr",
         flows({LONG_FR, LONG_FR, wave(8, 0.5f, 0)}, {LONG_FR, LONG_FR, {}}, LONG_FR, LONG_FR), 320,
         200},
    })};

}  // namespace
}  // namespace quenlo::gallery
