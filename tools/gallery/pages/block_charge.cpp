// The charge block: the battery with its level, bolt and sheen.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The level is a fraction, so 84 % is passed as 0.84. "extreme" gives 3, to match its 300 %, and a
// last number well above the 2 and 3 used elsewhere. The long texts get 130 points of height
// instead of 110.
const Registration registration{
    "block-charge",
    block_states({
        {"empty", block::Charge{}, 320, 110},
        {"typical",
         block::Charge{"84 %", "charging, full in 40 min", "84 %, charging", 0.84f, true, 3}, 320,
         110},
        {"low", block::Charge{"12 %", "about 30 min left", "12 %", 0.12f, false, 2}, 320, 110},
        {"extreme", block::Charge{"300 %", "", "", 3, true, 9}, 320, 110},
        {"nan", block::Charge{"—", "no reading", "", NaN, false, 3}, 320, 110},
        {"long-en", block::Charge{LONG_EN, LONG_EN, "", 0.5f, false, 3}, 320, 130},
        {"long-fr", block::Charge{LONG_FR, LONG_FR, "", 0.5f, false, 3}, 320, 130},
    })};

}  // namespace
}  // namespace quenlo::gallery
