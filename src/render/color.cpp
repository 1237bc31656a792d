/*
 * Converts theme bytes to linear light and derives the remaining colours by shifting lightness,
 * chroma and hue in OKLCH. Derived values go back through Lch::to_linear, which brings them into
 * the gamut, so the shifts in Colors::make need not check for it. The extras come from a matching
 * creature variant when it defines them, and from the lining otherwise.
 */
#include "render/color.hpp"

#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "creature/kind.hpp"

namespace quenlo::render::color {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Goes from polar form to OKLab a and b, undoes the cube root by cubing, and applies the matrix to
// linear sRGB. The result may lie outside 0..1.
glm::vec3 raw_linear(const Lch& c) {
    const float a = c.c * std::cos(c.h);
    const float b = c.c * std::sin(c.h);
    float l = c.l + 0.39633778f * a + 0.21580376f * b;
    float m = c.l - 0.105561346f * a - 0.06385417f * b;
    float s = c.l - 0.08948418f * a - 1.2914855f * b;
    l = l * l * l;
    m = m * m * m;
    s = s * s * s;
    return {4.0767417f * l - 3.3077116f * m + 0.23096994f * s,
            -1.268438f * l + 2.6097574f * m - 0.34131938f * s,
            -0.0041960864f * l - 0.7034186f * m + 1.7076147f * s};
}

bool in_gamut(glm::vec3 v) {
    for (int i = 0; i < 3; ++i) {
        // The small tolerance keeps rounding at the gamut's edge from triggering a chroma search;
        // a NaN channel fails the test.
        if (!(v[i] >= -1e-4f && v[i] <= 1.0001f))
            return false;
    }
    return true;
}

}  // namespace

float linear(std::uint8_t byte) {
    const float c = float(byte) / 255.0f;
    // Byte 10 is 0.0392, on the straight part near black, and gives about 0.00304; byte 255 takes
    // the power branch and gives 1.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 linear(creature::palette::Rgb rgb) {
    return {linear(rgb.r), linear(rgb.g), linear(rgb.b)};
}

Lch Lch::of_linear(glm::vec3 rgb) {
    const float l =
        std::cbrt(0.4122214708f * rgb.r + 0.5363325363f * rgb.g + 0.0514459929f * rgb.b);
    const float m =
        std::cbrt(0.2119034982f * rgb.r + 0.6806995451f * rgb.g + 0.1073969566f * rgb.b);
    const float s =
        std::cbrt(0.0883024619f * rgb.r + 0.2817188376f * rgb.g + 0.6299787005f * rgb.b);
    const float L = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s;
    const float a = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s;
    const float b = 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s;
    // A grey's a and b are rounding noise: its hue is 0, not their angle.
    const float c = std::hypot(a, b);
    return {L, c, c < 1e-4f ? 0.0f : std::atan2(b, a)};
}

glm::vec3 Lch::to_linear() const {
    glm::vec3 v = raw_linear(*this);
    if (!in_gamut(v)) {
        float lo = 0.0f, hi = c;
        // Halves the chroma range 24 times. `lo` is either 0 or a chroma that passed the test, so
        // it is the end to keep; `hi` is the one known to fail.
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (in_gamut(raw_linear({l, mid, h})))
                lo = mid;
            else
                hi = mid;
        }
        v = raw_linear({l, lo, h});
    }
    // Removes what the tolerance let through, and bounds a lightness that is out of gamut even at
    // zero chroma.
    return glm::clamp(v, glm::vec3(0.0f), glm::vec3(1.0f));
}

Colors Colors::make(const creature::palette::Palette& p) {
    Colors out;
    out.body = linear(p.body);
    out.freckle = linear(p.freckle);
    out.lining = linear(p.lining);
    out.cheek = linear(p.cheek);
    out.feet = linear(p.feet);
    out.loop_c = linear(p.loop_c);
    out.iris_l = linear(p.iris_l);
    out.iris_r = linear(p.iris_r);
    const Lch c0 = Lch::of_linear(out.body);
    const Lch c1 = Lch::of_linear(out.freckle);
    const Lch c2 = Lch::of_linear(out.lining);
    // Turn 40 % of the way toward 20 degrees along the shorter arc.
    float arc = std::fmod(0.34906584f - c0.h + pi, 2.0f * pi);
    if (arc < 0.0f)
        arc += 2.0f * pi;
    const float sss_hue = c0.h + 0.4f * (arc - pi);
    // The chroma floor gives even a grey body a tinted result.
    out.sss = Lch{0.7f, std::max(c0.c + 0.06f, 0.16f), sss_hue}.to_linear();
    out.rim = Lch{std::min(c0.l + 0.15f, 0.98f), 0.6f * c0.c, c0.h}.to_linear();
    out.lid_line = Lch{std::max(c0.l - 0.25f, 0.05f), c0.c, c0.h}.to_linear();
    out.glow = Lch{std::min(c1.l + 0.25f, 0.97f), c1.c, c1.h}.to_linear();

    for (const auto* kind : creature::kind::KINDS) {
        for (const auto& variant : kind->variants) {
            const bool extras = variant.extra[0] != creature::palette::Rgb{} ||
                                variant.extra[1] != creature::palette::Rgb{};
            // The palette must match in full, and the first match in KINDS order wins. A variant
            // with both extras at their default counts as having none, so the search goes on.
            if (variant.palette == p && extras) {
                out.agate = linear(variant.extra[0]);
                out.bowl = linear(variant.extra[1]);
                return out;
            }
        }
    }
    // No variant supplied extras: a pale and a dark tone of the lining's hue take their place.
    out.agate = Lch{0.94f, 0.15f * c2.c, c2.h}.to_linear();
    out.bowl = Lch{0.34f, 0.6f * c2.c, c2.h}.to_linear();
    return out;
}

std::array<glm::vec3, 12> Colors::twelve() const {
    // The shaders depend on this order; agate and bowl are not part of it.
    return {body, freckle, lining, cheek, feet, loop_c, iris_l, iris_r, sss, rim, lid_line, glow};
}

}  // namespace quenlo::render::color
