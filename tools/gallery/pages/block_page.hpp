#pragma once
// The pages of the pocket's block views: one state per value of a block's
// table (empty, typical, extreme, NaN, long English and French texts), each
// the block laid out in a column of the stage with its name above it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gallery.hpp"
#include "module/ui/block.hpp"

namespace quenlo::ui::pocket::blocks {
class BlockView;
}

namespace quenlo::gallery {

struct BlockCase {
    std::string state;
    module::ui::Block block;
    // Points; the stage is this plus margins.
    double width = 320;
    double height = 200;
    // Run before the block is made (to write a file it shows).
    std::function<void()> prepare;
    // Run once the view is placed (to show it hovered or pressed).
    std::function<void(ui::pocket::blocks::BlockView&)> then;
};

// The states of a block page.
[[nodiscard]] std::vector<State> block_states(std::vector<BlockCase> cases);

// Texts that run long, in both languages.
inline constexpr const char* LONG_EN =
    "A remarkably long piece of text that keeps going well past the room it was given";
inline constexpr const char* LONG_FR =
    "Un texte particulièrement long qui continue bien au-delà de la place qu’on lui a donnée";

}  // namespace quenlo::gallery
