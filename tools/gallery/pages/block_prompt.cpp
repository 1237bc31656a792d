// The prompt block: a dashed slot with a caret and pill buttons.

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::CardAction;

// Takes no icon, unlike the helpers of other pages, because the pills here carry words alone. The
// item completes the key after "idea", so pills in one prompt need different numbers.
CardAction act(std::string label, std::uint32_t item) {
    return {std::move(label), module::ui::menu::Press{}, {"idea", item}, true, {}};
}

// Typical has four pills of uneven length to show how they share the width of 320. The long cases
// put the same text in the slot and in a single pill, so both have to cope with it at once.
const Registration registration{
    "block-prompt", block_states({
                        {"empty", block::Prompt{}, 320, 50},
                        {"typical",
                         block::Prompt{"Tell me when…",
                                       {act("the battery is low", 0), act("a call starts", 1),
                                        act("the disk fills up", 2), act("I have been away", 3)}},
                         320, 130},
                        {"long-en", block::Prompt{LONG_EN, {act(LONG_EN, 0)}}, 320, 90},
                        {"long-fr", block::Prompt{LONG_FR, {act(LONG_FR, 0)}}, 320, 90},
                    })};

}  // namespace
}  // namespace quenlo::gallery
