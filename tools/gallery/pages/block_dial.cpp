// The timer's dial: its ring, the time inside, the buttons below.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::CardAction;
// A constant initialiser, so it is set before registration below is built at startup. NaN compares
// unequal even to itself, which is why it needs a case of its own.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Each action is keyed by the pair of "timer" and item, so the buttons of one dial need different
// items. Without an icon argument the optional stays empty.
CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {"timer", item}, true, icon};
}

// The float runs through 0.75, 1, 1.2 and NaN to cover a ring within, at and past one, and one
// with no number. The empty optionals in third-only hold the first two places, so Start stays
// third. Cases with buttons are 250 high, those without 190.
const Registration registration{
    "block-dial",
    block_states({
        {"empty", block::Dial{}, 320, 190},
        {"typical",
         block::Dial{"18:42",
                     "18 minutes 42 left",
                     "focus",
                     {act("Less", 0, 24), act("More", 1, 11), act("Pause", 2)},
                     0.75f,
                     1},
         320, 250},
        {"third-only",
         block::Dial{"25:00", "", "ready", {std::nullopt, std::nullopt, act("Start", 2)}, 1, 0},
         320, 250},
        {"extreme", block::Dial{"99:59", "", "", {}, 1.2f, 0}, 320, 190},
        {"nan", block::Dial{"—", "", "", {}, NaN, 1}, 320, 190},
        {"long-en", block::Dial{LONG_EN, "", LONG_EN, {}, 0.3f, 0}, 320, 190},
        {"long-fr", block::Dial{LONG_FR, "", LONG_FR, {}, 0.3f, 0}, 320, 190},
    })};

}  // namespace
}  // namespace quenlo::gallery
