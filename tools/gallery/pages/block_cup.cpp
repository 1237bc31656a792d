// The keep-awake cup: resting, keeping awake with time left or without end,
// and after the desktop refused to keep the computer awake.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::CardAction;
// Stands for a time left that is not known, beside a caption that is only a dash.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// `on` sets both the switch and the closing number, 1 or 0, so the two cannot disagree. `fill` is
// passed on as given, without limits.
block::Cup cup(std::string title, std::string caption, float fill, bool on,
               std::string spoken = "Keep awake") {
    return {std::move(title),
            std::move(caption),
            std::move(spoken),
            CardAction{"Keep awake", module::ui::menu::Switch{on}, {"awake", 0}, true, {}},
            fill,
            static_cast<std::uint8_t>(on ? 1 : 0)};
}

// "refused" leaves the switch off and gives the refusal both as the caption and as the spoken
// text, where the other states keep the default. "no-end" is a full cup, as there is no time to
// count down, and "typical" is 0.4 full. "extreme" passes 7, far beyond full.
const Registration registration{"block-cup",
                                block_states({
                                    {"empty", cup("", "", 0, false), 200, 132},
                                    {"resting", cup("", "Resting", 0, false), 200, 132},
                                    {"refused",
                                     cup("", "Could not keep the computer awake", 0, false,
                                         "Could not keep the computer awake"),
                                     200, 132},
                                    {"typical", cup("Time left", "42 min", 0.4f, true), 200, 132},
                                    {"no-end", cup("Awake", "until you stop", 1, true), 200, 132},
                                    {"extreme", cup("Time left", "9 h", 7, true), 200, 132},
                                    {"nan", cup("Time left", "—", NaN, true), 200, 132},
                                    {"long-en", cup(LONG_EN, LONG_EN, 0.7f, true), 200, 132},
                                    {"long-fr", cup(LONG_FR, LONG_FR, 0.7f, true), 200, 132},
                                })};

}  // namespace
}  // namespace quenlo::gallery
