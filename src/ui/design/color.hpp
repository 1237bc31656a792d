#pragma once
// The design system's one colour value: three 8-bit sRGB channels. Packed
// into one integer as 0xBBGGRR (red in the lowest byte) wherever a colour
// travels as a number. Views turn it into a QColor only when they paint.

#include <QColor>
#include <cstdint>

namespace quenlo::ui::design::color {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Rgb from_packed(std::uint32_t packed) {
        return {static_cast<std::uint8_t>(packed & 0xFF),
                static_cast<std::uint8_t>((packed >> 8) & 0xFF),
                static_cast<std::uint8_t>((packed >> 16) & 0xFF)};
    }
    // From the familiar 0xRRGGBB hexadecimal writing of a colour.
    static constexpr Rgb from_hex(std::uint32_t hex) {
        return {static_cast<std::uint8_t>((hex >> 16) & 0xFF),
                static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                static_cast<std::uint8_t>(hex & 0xFF)};
    }
    [[nodiscard]] constexpr std::uint32_t packed() const {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16);
    }

    // The sRGB colour with components channel / 255 and alpha 1 (the Qt form
    // of the platform colour constructors).
    [[nodiscard]] QColor qcolor() const { return QColor(r, g, b); }
    // The same with an alpha (0 to 1, passed through; Qt caps it to its range).
    [[nodiscard]] QColor qcolor_alpha(double alpha) const;

    // The colour a fraction t (clamped to 0..1) of the way from a to b; each
    // channel rounded half away from zero and capped at 255.
    [[nodiscard]] static Rgb mix(Rgb a, Rgb b, double t);
    // The WCAG 2.0 contrast ratio, 1 to 21, whichever comes first.
    [[nodiscard]] static double contrast(Rgb a, Rgb b);
    // WCAG relative luminance, 0 to 1.
    [[nodiscard]] static double luminance(Rgb c);

    constexpr bool operator==(const Rgb&) const = default;
};

}  // namespace quenlo::ui::design::color

namespace quenlo::ui::design {
using color::Rgb;
}
