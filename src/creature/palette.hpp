#pragma once
// The eight colours of a creature's colour theme, as the renderer reads them.

#include <array>
#include <cstdint>

namespace quenlo::creature::palette {

// One 8-bit sRGB colour.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Builds a colour from its hexadecimal form 0xRRGGBB.
constexpr Rgb hex(std::uint32_t value) {
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

struct Palette {
    Rgb body;
    Rgb freckle;
    Rgb lining;
    Rgb cheek;
    Rgb feet;
    Rgb loop_c;
    Rgb iris_l;
    Rgb iris_r;

    friend constexpr bool operator==(const Palette&, const Palette&) = default;
};

}  // namespace quenlo::creature::palette
