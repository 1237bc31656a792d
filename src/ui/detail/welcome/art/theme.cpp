/*
 * Finds the illustration's palette and derives further colours from it by mixing. theme_for copies
 * a known kind's variant into a Theme or falls back on a built-in table, and shell_colours then
 * blends entries of that Theme with fixed tones for the egg. Both sources fill the eight palette
 * entries in one order and later code reads them by position, so that order must change everywhere
 * at once.
 */
#include "ui/detail/welcome/art/theme.hpp"

#include <algorithm>
#include <cmath>

#include "creature/kind.hpp"

namespace quenlo::ui::welcome::art {

namespace {

Rgb hex(std::uint32_t v) {
    return Rgb::from_hex(v);
}

const std::array<std::array<std::uint32_t, 8>, 4> FALLBACK{{
    {0x8c9bf2, 0x5560d0, 0xffc9a8, 0xff8fa3, 0x3d3a8c, 0xc8f06b, 0xf5b83d, 0xf5b83d},
    {0x9ccb8a, 0x4f8a5b, 0xffe6b8, 0xff9f9f, 0x2f4f3a, 0xffd36b, 0xc29152, 0xc29152},
    {0xf7b27a, 0xc8663a, 0xfff0d6, 0xff7f8a, 0x6a3550, 0x8fe3e0, 0x3e8fd8, 0x3e8fd8},
    {0x4a4e8f, 0x9aa4ff, 0xf2c7e8, 0xff8fb8, 0x1e1c3d, 0xffe08a, 0x8cf0c8, 0x8cf0c8},
}};

Rgb from(creature::palette::Rgb c) {
    return {c.r, c.g, c.b};
}

}  // namespace

Theme theme_for(std::string_view kind_key, std::size_t index) {
    Theme theme;
    if (const creature::kind::Kind* kind = creature::kind::of(kind_key)) {
        // An index past the last variant takes the last: with three variants, 7 gives variant 2.
        const auto& v = kind->variants[std::min(index, kind->variants.size() - 1)];
        const auto& p = v.palette;
        theme.p = {from(p.body), from(p.freckle), from(p.lining), from(p.cheek),
                   from(p.feet), from(p.loop_c),  from(p.iris_l), from(p.iris_r)};
        theme.x = {from(v.extra[0]), from(v.extra[1])};
        return theme;
    }
    const auto& row = FALLBACK[std::min<std::size_t>(index, 3)];
    std::ranges::transform(row, theme.p.begin(), hex);
    return theme;
}

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb::mix(a, b, t);
}
Rgb darken(Rgb c, double k) {
    return mix(c, BLACK, k);
}

bool too_close(Rgb colour, Rgb background) {
    return Rgb::contrast(colour, background) < 1.6;
}

Rgb edge_colour(Rgb background, Rgb colour) {
    // A luminance of exactly 0.5 counts as dark and moves the colour toward white.
    return mix(colour, Rgb::luminance(background) > 0.5 ? BLACK : WHITE, 0.3);
}

Shell shell_colours(Figure figure, const Theme& t) {
    const Rgb cream = hex(0xfff3dc);
    const Rgb sand = hex(0xe6d2ae);
    switch (figure) {
        case Figure::Stone:
            return {mix(t.p[0], WHITE, 0.18), mix(t.p[0], t.p[1], 0.6), t.p[1]};
        case Figure::Melon:
            return {cream, sand, mix(t.p[3], hex(0xe8603c), 0.4)};
        case Figure::Sprig: {
            // Rim and decoration are mixed from the finished shell, so a change to it shifts both.
            const Rgb shell = mix(hex(0xeeddbb), t.p[0], 0.08);
            return {shell, mix(shell, t.p[2], 0.35), mix(t.p[2], shell, 0.55)};
        }
        case Figure::Cub: {
            const Rgb shell = mix(t.x[1], t.p[0], 0.3);
            return {shell, mix(t.p[0], t.p[1], 0.35), mix(t.p[1], shell, 0.15)};
        }
        case Figure::Jelly:
            // Jelly takes the return below, with the melon's cream and sand but its own
            // decoration.
            break;
    }
    return {cream, sand, mix(t.p[5], cream, 0.25)};
}

}  // namespace quenlo::ui::welcome::art
