// The pace block: quota windows with what is used and the pace mark.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::PaceWindow;
const float NaN = std::numeric_limits<float>::quiet_NaN();

const Registration registration{
    "block-pace",
    block_states({
        {"empty", block::Pace{}, 320, 20},
        {"typical",
         block::Pace{"Quota",
                     {PaceWindow{"5 hours", "42 %", "resets in 2 h", 0.42f, 0.6f, 0},
                      PaceWindow{"Week", "71 %", "resets Monday", 0.71f, 0.5f, 1}},
                     "on pace"},
         320, 180},
        {"extreme", block::Pace{"", {PaceWindow{"Over", "300 %", "", 3, 2, 1}}, std::nullopt}, 320,
         80},
        {"nan", block::Pace{"Quota", {PaceWindow{"Unknown", "—", "", NaN, NaN, 0}}, std::nullopt},
         320, 90},
        // A legend that is a sentence takes lines of its own under the title.
        {"legend-sentence",
         block::Pace{"Codex",
                     {PaceWindow{"5 hours", "42 %", "resets in 2 h", 0.42f, 0.6f, 0},
                      PaceWindow{"Week", "71 %", "resets Monday", 0.71f, 0.5f, 1}},
                     "The mark shows how much of each window’s time has gone by."},
         370, 210},
        {"long-en",
         block::Pace{LONG_EN, {PaceWindow{LONG_EN, LONG_EN, LONG_EN, 0.5f, 0.5f, 0}}, LONG_EN}, 320,
         180},
        {"long-fr",
         block::Pace{LONG_FR, {PaceWindow{LONG_FR, LONG_FR, LONG_FR, 0.5f, 0.5f, 0}}, LONG_FR}, 320,
         180},
    })};

}  // namespace
}  // namespace quenlo::gallery
