/*
 * Turns a block into the view that draws it. view_of picks the class from the type the variant
 * holds and builds it with the given container; make then passes the same block and the context to
 * the view's update before handing it out. A kind with no view here gives a null pointer, which
 * the caller must expect. Nothing here keeps or deletes the view.
 */
#include <variant>

#include "ui/pocket/blocks/bars.hpp"
#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/blocks/busiest.hpp"
#include "ui/pocket/blocks/capacity.hpp"
#include "ui/pocket/blocks/charge.hpp"
#include "ui/pocket/blocks/checks.hpp"
#include "ui/pocket/blocks/chips.hpp"
#include "ui/pocket/blocks/clips.hpp"
#include "ui/pocket/blocks/cup.hpp"
#include "ui/pocket/blocks/day.hpp"
#include "ui/pocket/blocks/dial.hpp"
#include "ui/pocket/blocks/flows.hpp"
#include "ui/pocket/blocks/graph.hpp"
#include "ui/pocket/blocks/meters.hpp"
#include "ui/pocket/blocks/pace.hpp"
#include "ui/pocket/blocks/prompt.hpp"
#include "ui/pocket/blocks/pulse.hpp"
#include "ui/pocket/blocks/sentences.hpp"
#include "ui/pocket/blocks/shares.hpp"
#include "ui/pocket/blocks/stall.hpp"

namespace quenlo::ui::pocket::blocks {

namespace block = module::ui::block;

namespace {

// The view of each kind drawn here, in the order of the block's kinds.
BlockView* view_of(QWidget* c, const module::ui::Block& b) {
    // The lambda names its return type because std::visit needs one result type for all kinds,
    // while the branches create objects of different classes.
    return std::visit(
        [c](const auto& payload) -> BlockView* {
            using T = std::decay_t<decltype(payload)>;
            // decay_t strips the const and the reference from the payload's type; without it no
            // comparison below would match and each kind would end in nullptr. Because the tests
            // are if constexpr, a branch's members, such as payload.graph, are compiled only for
            // the type that has them. A kind added to the variant without a branch still compiles
            // and falls through to the last one.
            if constexpr (std::is_same_v<T, block::Graph>) {
                return new GraphBlock(c, payload.graph);
            } else if constexpr (std::is_same_v<T, block::Meters>) {
                return new MetersBlock(c, payload.meters);
            } else if constexpr (std::is_same_v<T, block::Shares>) {
                return new SharesBlock(c, payload.shares);
            } else if constexpr (std::is_same_v<T, block::Cup>) {
                return new CupBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Sentences>) {
                return new SentencesBlock(c, payload.sentences);
            } else if constexpr (std::is_same_v<T, block::Prompt>) {
                return new PromptBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Pulse>) {
                return new PulseBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Bars>) {
                return new BarsBlock(c, payload.bars);
            } else if constexpr (std::is_same_v<T, block::Busiest>) {
                // This payload has a member called shares as well, so only its type tells it from
                // the Shares kind above.
                return new BusiestBlock(c, payload.shares);
            } else if constexpr (std::is_same_v<T, block::Charge>) {
                return new ChargeBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Chips>) {
                return new ChipsBlock(c, payload.facts);
            } else if constexpr (std::is_same_v<T, block::Flows>) {
                return new FlowsBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Capacity>) {
                return new CapacityBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Checks>) {
                return new ChecksBlock(c, payload.checks);
            } else if constexpr (std::is_same_v<T, block::Day>) {
                return new DayBlock(c, payload.day);
            } else if constexpr (std::is_same_v<T, block::Dial>) {
                return new DialBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Pace>) {
                return new PaceBlock(c, payload);
            } else if constexpr (std::is_same_v<T, block::Clips>) {
                return new ClipsView(c, payload);
            } else if constexpr (std::is_same_v<T, block::Stall>) {
                return new StallView(c, payload);
            } else {
                // The panel draws the text box, rows, facts, heading, figure,
                // actions, text, hint, choice, switch row and note itself.
                return nullptr;
            }
        },
        b);
}

}  // namespace

BlockView* make(QWidget* container, const module::ui::Block& b, const panel::Context& context) {
    BlockView* view = view_of(container, b);
    // A freshly built GraphBlock or MetersBlock has its layers but no texts yet, so the block is
    // passed on before anyone sees the view; a null view skips this and is returned as it is.
    if (view != nullptr) {
        view->update(b, context);
    }
    return view;
}

}  // namespace quenlo::ui::pocket::blocks
