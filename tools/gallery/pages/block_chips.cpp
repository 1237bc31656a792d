// The chips block: a row of equal chips, each a label above a figure.

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::Fact;

const Registration registration{
    "block-chips",
    block_states({
        {"empty", block::Chips{}, 320, 20},
        {"typical",
         block::Chips{{Fact{"Cycles", "412"}, Fact{"Health", "91 %"}, Fact{"Power", "8.2 W"}}}, 320,
         70},
        {"five",
         block::Chips{{Fact{"A", "1"}, Fact{"B", "22"}, Fact{"C", "333"}, Fact{"D", "4444"},
                       Fact{"E", "55555"}}},
         320, 70},
        {"long-en", block::Chips{{Fact{LONG_EN, LONG_EN}, Fact{LONG_EN, "1"}}}, 320, 70},
        {"long-fr", block::Chips{{Fact{LONG_FR, LONG_FR}, Fact{LONG_FR, "1"}}}, 320, 70},
    })};

}  // namespace
}  // namespace quenlo::gallery
