// The graph block: a history chart with its title, value and caption.

#include <cmath>
#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Graph;
namespace block = module::ui::block;

// Samples stay between 0.15 and 0.85 times scale: a scale of 2 gives 0.3 to 1.7, and 0.8 gives
// 0.12 to 0.68. A cycle takes about 14 samples, so 30 show two.
std::vector<float> wave(std::size_t n, float scale) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(scale * (0.5f + 0.35f * std::sin(static_cast<float>(i) * 0.45f)));
    }
    return out;
}

// Lets a case list the chart's fields in one pair of braces; empty braces give a Graph with its
// default values.
block::Graph graph(Graph g) {
    return block::Graph{std::move(g)};
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

// No case gives a size, so each takes the 320 by 200 of BlockCase and gets a stage of 360 by 254.
// In two-series the number after the samples is 2, matching the first wave's scale.
const Registration registration{
    "block-graph",
    block_states({
        {"empty", graph({})},
        {"typical",
         graph({"Processor", "23 %", "last minute", "Processor 23 %", wave(30, 1), {}, 1, 1, 19})},
        {"two-series", graph({"Network", "1.2 MB/s", "down, up", "Network", wave(30, 2),
                              wave(30, 0.8), 2, 3, 21})},
        {"extreme",
         graph({"Heat", "100 %", "", "", {0, 5, -3, 1, 1, 1e9f, 0}, {}, 1, 2, std::nullopt})},
        {"nan", graph({"Memory", "—", "", "", {NaN, 0.4f, NaN, 0.7f}, {}, NaN, 4, std::nullopt})},
        {"long-en", graph({LONG_EN, LONG_EN, LONG_EN, "", wave(12, 1), {}, 1, 1, 35})},
        {"long-fr", graph({LONG_FR, LONG_FR, LONG_FR, "", wave(12, 1), {}, 1, 1, 35})},
    })};

}  // namespace
}  // namespace quenlo::gallery
