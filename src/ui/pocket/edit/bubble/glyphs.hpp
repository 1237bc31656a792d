#pragma once
// The small pictures of the bubble's choices, as marks of a 30 x 20 box: a
// card size among free cells, the chat as a line under two cards, a tint.

#include <cstdint>
#include <vector>

#include "ui/design/schematic.hpp"

namespace quenlo::ui::pocket::edit::bubble {

using Marks = std::vector<design::schematic::Mark>;

// A card of width x height cells at the top left of a grid of columns x
// rows, the other cells free. Zero counts as one; the card stays inside.
[[nodiscard]] Marks size_in(std::uint8_t width, std::uint8_t height, std::uint8_t columns,
                            std::uint8_t rows);
// A card of that size in a grid just big enough, at least 2 x 2.
[[nodiscard]] Marks size_glyph(std::uint8_t width, std::uint8_t height);
[[nodiscard]] Marks line_glyph();
[[nodiscard]] Marks tint_glyph(std::uint8_t tint);

}  // namespace quenlo::ui::pocket::edit::bubble
