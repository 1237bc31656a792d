#pragma once
// The pocket's card grid as pure arithmetic: the cells the solver chose for
// each card and the heights the cards want become rectangles and a content
// size; a two-column flow stands in when no cells are known; hit tests,
// nearest-first ranks for the staggered opening, and heights kept steady
// between layouts. Rectangles are y up from the content's bottom left.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "ui/displays.hpp"

namespace quenlo::ui::pocket::layout {

using Rect = displays::Rect;

// A card's place on the grid; a span of 0 counts as 1.
struct Spot {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    friend bool operator==(const Spot&, const Spot&) = default;
};

struct Grid {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    double min_row = 0;  // the least height of a row that counts
    bool fixed = false;  // keeps every row, empty ones too
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Arrangement {
    std::optional<Rect> extra;  // right-aligned under the grid
    std::vector<Rect> cards;    // one per arranged card
    double width = 0;
    double height = 0;
};

// The first min(spots, heights) cards on a grid of cells `cell` wide and
// `gap` apart, with an optional element (the See all row) under it.
[[nodiscard]] Arrangement arrange_grid(std::span<const Spot> spots, std::span<const double> heights,
                                       std::optional<Size> extra, const Grid& grid, double cell,
                                       double gap);

// Two columns in reading order; an odd last item (of more than one) spans both.
[[nodiscard]] std::vector<Spot> flow(std::size_t count);

// Whether some rectangle holds the point, edges included.
[[nodiscard]] bool over(std::span<const Rect> rects, double x, double y);

// Each rectangle's rank by its centre's distance from the point, nearest 0;
// equal distances keep their order.
[[nodiscard]] std::vector<std::size_t> ranks(std::span<const Rect> rects, double x, double y);

// A card's key: module id, its control key's text, its width in whole points.
using HeightKey = std::tuple<std::string, std::string, long>;
using Heights = std::map<HeightKey, double>;

// Forgets keys no longer given, then raises each height to the largest one
// measured for its key, so a card never shrinks while it stays at one width.
// Gives the last height written (0 with none).
double steady(std::span<double> heights, std::span<const HeightKey> keys, Heights& memory);

}  // namespace quenlo::ui::pocket::layout
