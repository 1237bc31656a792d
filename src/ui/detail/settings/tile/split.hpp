#pragma once
// Where a service tile breaks its access text: the whole text on one line
// when it fits the tile's text column, else as many words as fit and the
// rest for a second line.

#include <functional>
#include <optional>
#include <string>

namespace quenlo::ui::settings_page::tile {

struct Split {
    std::string first;
    std::optional<std::string> rest;
    friend bool operator==(const Split&, const Split&) = default;
};

// The text column of a tile of that width: its width less the chip's
// column and both margins, never below 0.
[[nodiscard]] double text_column(double tile_width);

// `width_of` measures a text in points. A first word wider than the column
// keeps the whole text on one line (the line cuts it with "…"); a rest of
// nothing but spaces counts as none.
[[nodiscard]] Split split_text(const std::string& text, double column,
                               const std::function<double(const std::string&)>& width_of);

}  // namespace quenlo::ui::settings_page::tile
