#pragma once
// Where a big card keeps its more part: a card of two columns and two rows
// or more shows it under its face in one column; a card three columns wide
// and one row high beside its face, in up to one column fewer than its own.
// The card's height grows for it by at most MOST points.

#include <QRectF>
#include <cstddef>
#include <vector>

#include "module/ui/block.hpp"
#include "module/ui/card.hpp"

namespace quenlo::ui::pocket {
struct CardLook;
}

namespace quenlo::ui::pocket::card {

enum class MoreShape : std::uint8_t { none, below, beside };

// The most a more part adds to a card's height.
inline constexpr double MOST = 300;

[[nodiscard]] MoreShape more_shape(const CardLook& look);

// A card's height with its more part's. `face` is the face's width, `plain`
// the height without the more part.
[[nodiscard]] double grown_for_more(MoreShape shape, const std::vector<module::ui::Block>& blocks,
                                    const CardLook& look, bool compact, double width, double face,
                                    double plain);

// The more part's frame in a pebble of w x h (top-left points) and its
// largest column count. `content` is the face's height without buttons,
// `button_rows` the rows of buttons under it.
struct MoreFrame {
    QRectF frame;
    std::size_t columns = 1;
};
[[nodiscard]] MoreFrame more_frame(MoreShape shape, const CardLook& look, bool compact, double w,
                                   double h, double face, double content, int button_rows);

// The height of a card that has no view yet, with its more blocks.
[[nodiscard]] double height_with(const module::ui::Card& card, const CardLook& look, bool compact,
                                 const std::vector<module::ui::Block>& blocks, double width);

}  // namespace quenlo::ui::pocket::card
