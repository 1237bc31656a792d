#pragma once
// The creature's fourteen linear colours, made from its eight-colour theme:
// the eight themselves, four derived in OKLCH and two extras.

#include <array>
#include <glm/vec3.hpp>

#include "creature/palette.hpp"

namespace quenlo::render::color {

// sRGB byte to linear light.
float linear(std::uint8_t byte);
glm::vec3 linear(creature::palette::Rgb rgb);

// A colour in OKLCH: lightness, chroma, hue in radians.
struct Lch {
    float l = 0.0f;
    float c = 0.0f;
    float h = 0.0f;

    static Lch of_linear(glm::vec3 rgb);
    // The linear sRGB colour, its chroma reduced at the same lightness and
    // hue until it lies inside the gamut; each channel clamped to 0..1.
    glm::vec3 to_linear() const;
};

struct Colors {
    glm::vec3 body{0}, freckle{0}, lining{0}, cheek{0}, feet{0}, loop_c{0}, iris_l{0}, iris_r{0};
    glm::vec3 sss{0}, rim{0}, lid_line{0}, glow{0};
    glm::vec3 agate{0}, bowl{0};

    static Colors make(const creature::palette::Palette& palette);
    // The twelve in the order the shaders read them (body .. glow).
    std::array<glm::vec3, 12> twelve() const;
};

}  // namespace quenlo::render::color
