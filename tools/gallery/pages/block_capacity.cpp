// The capacity block: a big figure over a bar with up to two marks.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The typical fill is the used share: 182 of 512 GB free leaves 330 used, about 0.64. "extreme"
// hands over three marks, one more than the bar takes, two of them outside 0 to 1, with a fill of
// 3; "nan" has neither a usable mark nor fill.
const Registration registration{
    "block-capacity",
    block_states({
        {"empty", block::Capacity{}, 320, 130},
        {"typical",
         block::Capacity{
             "182 GB free", "of 512 GB", {0.55f, 0.7f}, "Used", "Free", "182 GB free", 0.64f, 1},
         320, 130},
        {"extreme", block::Capacity{"Full", "", {-2, 9, 0.5f}, "", "", "", 3, 2}, 320, 130},
        {"nan", block::Capacity{"—", "", {NaN}, "", "", "", NaN, 1}, 320, 130},
        {"long-en", block::Capacity{LONG_EN, LONG_EN, {0.5f}, LONG_EN, LONG_EN, "", 0.5f, 4}, 320,
         130},
        {"long-fr", block::Capacity{LONG_FR, LONG_FR, {0.5f}, LONG_FR, LONG_FR, "", 0.5f, 4}, 320,
         130},
    })};

}  // namespace
}  // namespace quenlo::gallery
