#pragma once
// What a big card's more part shows of its panel: the blocks that can be
// read without their controls, lists split into single items where several
// columns or a narrow column make that useful, and how a block counts and
// loses its lines when a column cuts it.

#include <cstddef>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::pocket::more {

// Points between columns and between the blocks of a column.
inline constexpr double GAP = 12;
// The narrowest column; narrower than NARROW a column splits its meters.
inline constexpr double COLUMN = 170;
inline constexpr double NARROW = 332;
// Between a heading and the block it heads.
inline constexpr double UNDER_HEADING = 4;

// The style running text takes in the more part (and in a panel's text block).
[[nodiscard]] typography::TextStyle text_style();

// The read-only list for columns of this width: controls left out, texts
// wrapped to the width (one line a line of the block), rows without their
// buttons, lists split, empty blocks dropped.
[[nodiscard]] std::vector<module::ui::Block> read_only(const std::vector<module::ui::Block>& blocks,
                                                       double width, bool narrow, bool several);

// How many lines a block has: a text's lines, a meter row of two tiles, a
// row, fact or share each; one for any other kind.
[[nodiscard]] std::size_t line_count(const module::ui::Block& block);
// The block with its first `lines` lines only.
[[nodiscard]] module::ui::Block cut(const module::ui::Block& block, std::size_t lines);

}  // namespace quenlo::ui::pocket::more
