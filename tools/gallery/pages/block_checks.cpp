// The checks block: lines to tick off, with their texts.

#include "block_page.hpp"
#include "ui/pocket/blocks/checks.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::CardAction;
using module::ui::Check;

// Every line's action has the same name, "done"; the item number is what tells the lines apart, so
// it follows the line's place in the list.
CardAction tick(std::uint32_t item, bool enabled = true) {
    return {"Done", module::ui::menu::Press{}, {"done", item}, enabled, {}};
}

// The last typical line has its action disabled, so both kinds show in one picture.
const Registration registration{
    "block-checks",
    block_states({
        {"empty", block::Checks{}, 320, 20},
        {"typical",
         block::Checks{{Check{"Water the plants", "Home", "overdue", tick(0), 0},
                        Check{"Send the invoice", "Work", std::nullopt, tick(1), 0},
                        Check{"Call Léa", std::nullopt, std::nullopt, tick(2, false), 0}}},
         320, 170},
        {"ticked",
         block::Checks{{Check{"Water the plants", "Home", "overdue", tick(0), 0},
                        Check{"Send the invoice", "Work", std::nullopt, tick(1), 0}}},
         320,
         120,
         {},
         [](ui::pocket::blocks::BlockView& view) {
             // This is the view's own tick, not the helper above, and it acts on the first line.
             // The cast is to a reference, so a view of another type throws instead of being
             // passed over.
             dynamic_cast<ui::pocket::blocks::ChecksBlock&>(view).tick(0);
         }},
        {"long-en", block::Checks{{Check{LONG_EN, LONG_EN, LONG_EN, tick(0), 0}}}, 320, 60},
        {"long-fr", block::Checks{{Check{LONG_FR, LONG_FR, LONG_FR, tick(0), 0}}}, 320, 60},
    })};

}  // namespace
}  // namespace quenlo::gallery
