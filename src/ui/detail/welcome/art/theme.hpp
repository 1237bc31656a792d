#pragma once
// The colours the illustration is painted with: a colour theme's eight
// palette colours and two extras, and how the figure and egg derive theirs.

#include <array>
#include <optional>

#include "ui/design/color.hpp"
#include "ui/detail/welcome/art/figure.hpp"

namespace quenlo::ui::welcome::art {

using design::Rgb;

struct Theme {
    std::array<Rgb, 8> p{};
    std::array<Rgb, 2> x{};  // black for the fallback themes
};

// The current kind's theme min(index, last); the four fallback themes when
// the habitat's kind is unknown.
[[nodiscard]] Theme theme_for(std::string_view kind_key, std::size_t index);

inline constexpr Rgb BLACK{0, 0, 0};
inline constexpr Rgb WHITE{255, 255, 255};
[[nodiscard]] Rgb mix(Rgb a, Rgb b, double t);
[[nodiscard]] Rgb darken(Rgb c, double k);
// Too close to the background to stand out without an edge.
[[nodiscard]] bool too_close(Rgb colour, Rgb background);
// The sprig's edges: 30 % toward black on a light background, else white.
[[nodiscard]] Rgb edge_colour(Rgb background, Rgb colour);

// The egg's shell, rim and decoration colours.
struct Shell {
    Rgb shell;
    Rgb rim;
    Rgb decoration;
};
[[nodiscard]] Shell shell_colours(Figure figure, const Theme& theme);

}  // namespace quenlo::ui::welcome::art
