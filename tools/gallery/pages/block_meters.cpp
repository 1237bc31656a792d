// The meters block: tiles two to a row with bars and pips.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
// Stands for a reading that is missing; the nan case pairs it with a dash as the value text.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Typical has three tiles, so at two to a row the last one sits alone in the second. Extreme sets
// fills of 5, -1 and 1e9, beyond both ends of 0 to 1. The last number of a tile is 0 except for
// Battery with 5 and Pips with 12, which show pips.
const Registration registration{
    "block-meters",
    block_states({
        {"empty", block::Meters{}, 320, 20},
        {"typical",
         block::Meters{{{"Memory", "62 %", "of 16 GB", 0.62f, 1, 35, 0},
                        {"Heat", "Warm", "fans idle", 0.4f, 3, 34, 0},
                        {"Battery", "84 %", "charging", 0.84f, 4, 17, 5}}},
         320, 200},
        {"extreme",
         block::Meters{{{"Over", "500 %", "", 5, 2, 0, 0},
                        {"Under", "-1", "", -1, 1, 0, 0},
                        {"Pips", "all", "", 1e9f, 3, 0, 12}}},
         320, 200},
        {"nan", block::Meters{{{"Unknown", "—", "no reading", NaN, 1, 19, 0}}}, 320, 100},
        {"long-en",
         block::Meters{
             {{LONG_EN, LONG_EN, LONG_EN, 0.3f, 1, 35, 0}, {LONG_EN, "1", LONG_EN, 0.7f, 4, 0, 0}}},
         320, 140},
        {"long-fr",
         block::Meters{
             {{LONG_FR, LONG_FR, LONG_FR, 0.3f, 1, 35, 0}, {LONG_FR, "1", LONG_FR, 0.7f, 4, 0, 0}}},
         320, 140},
    })};

}  // namespace
}  // namespace quenlo::gallery
