// The busiest block: lines with a bar against the busiest item.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Each typical bar gets its printed share as a fraction, 38 % as 0.38, not one already scaled to
// the first line. In "extreme" both lines are 0 and share a name, so the largest value is 0 and
// names do not tell lines apart. In "nan" the missing reading comes before an ordinary one.
const Registration registration{
    "block-busiest",
    block_states({
        {"empty", block::Busiest{}, 320, 20},
        {"typical",
         block::Busiest{{{"Firefox", "38 %", std::nullopt, 0.38f},
                         {"Builder", "21 %", std::nullopt, 0.21f},
                         {"Music", "3 %", std::nullopt, 0.03f}}},
         320, 80},
        {"extreme",
         block::Busiest{{{"Idle", "0 %", std::nullopt, 0}, {"Idle", "0 %", std::nullopt, 0}}}, 320,
         50},
        {"nan",
         block::Busiest{
             {{"Unknown", "—", std::nullopt, NaN}, {"Half", "50 %", std::nullopt, 0.5f}}},
         320, 50},
        {"long-en", block::Busiest{{{LONG_EN, LONG_EN, std::nullopt, 0.5f}}}, 320, 30},
        {"long-fr", block::Busiest{{{LONG_FR, LONG_FR, std::nullopt, 0.5f}}}, 320, 30},
    })};

}  // namespace
}  // namespace quenlo::gallery
