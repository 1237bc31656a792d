// The bars block: flat tiles with a bar or a mirrored sketch of two series.

#include <cmath>
#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::FlatBar;
using module::ui::Series;
// Stands for a reading that is not there; the "nan" state uses it for a level and inside the
// series.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// A smooth made-up series of n points that stays between 0.05 and 0.55. Twenty points half a
// radian apart make about one and a half waves; phase 0 starts at 0.3 and phase 2 near 0.53.
std::vector<float> hill(std::size_t n, float phase) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(0.3f + 0.25f * std::sin(static_cast<float>(i) * 0.5f + phase));
    }
    return out;
}

// "extreme" passes a level of 4 and a series whose second side is empty; "nan" has gaps between
// real points.
const Registration registration{
    "block-bars",
    block_states({
        {"empty", block::Bars{}, 320, 20},
        {"typical",
         block::Bars{{FlatBar{"Memory", "9.8 of 16 GB", std::nullopt, 0.61f, 1},
                      FlatBar{"Cores", "4 busy", std::nullopt, 0.5f, 3},
                      FlatBar{"Disk", "12 MB/s", Series{hill(20, 0), hill(20, 2), "Disk"}, 0, 1}}},
         320, 130},
        {"extreme",
         block::Bars{{FlatBar{"Over", "", std::nullopt, 4, 2},
                      FlatBar{"One-sided", "", Series{{0, 1, 5, 0.5f}, {}, ""}, 0, 4}}},
         320, 70},
        {"nan",
         block::Bars{{FlatBar{"Unknown", "—", std::nullopt, NaN, 1},
                      FlatBar{"Gaps", "", Series{{NaN, 0.5f, NaN}, {NaN}, ""}, 0, 1}}},
         320, 70},
        {"long-en", block::Bars{{FlatBar{LONG_EN, LONG_EN, std::nullopt, 0.4f, 1}}}, 320, 60},
        {"long-fr", block::Bars{{FlatBar{LONG_FR, LONG_FR, std::nullopt, 0.4f, 1}}}, 320, 60},
    })};

}  // namespace
}  // namespace quenlo::gallery
