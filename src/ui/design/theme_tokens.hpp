#pragma once
// A colour theme: its name and the light and dark sets of the palette's 44
// token colours, in token order.

#include <array>
#include <string_view>

#include "ui/design/color.hpp"

namespace quenlo::ui::design::palette {

inline constexpr std::size_t TOKEN_COUNT = 44;
using Tokens = std::array<Rgb, TOKEN_COUNT>;

struct ThemeTokens {
    std::string_view name;
    Tokens light{};
    Tokens dark{};

    bool operator==(const ThemeTokens&) const = default;
};

}  // namespace quenlo::ui::design::palette
