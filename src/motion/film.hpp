#pragma once
// The soap film across the jelly kind's porthole: it forms, bulges, flashes
// and pops. The frame update asks for what it wants each frame and hands the
// output to the creature frame.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motion/spring.hpp"

namespace quenlo::motion::film {

// What the frame update asks of the film this frame.
struct FilmInput {
    bool flash = false;
    glm::vec3 flash_colour{1};
    float least_coverage = 0;
    float bulge_target = 0;
    float strength = 0;
    float bulge_impulse = 0;
    float bulge_damping = 1;  // damping scale, at least 1
    bool pop = false;
    bool hold_open = false;
    std::uint8_t mode = 0;  // 0 calm, 1 think, 2 sad, 3 muted, 4 glassy, 5 flash, 6 beat
};

struct FilmOutput {
    bool popping = false;
    glm::vec2 pop_origin{0.5f};
    float pop_age = 0;  // seconds
    bool flash = false;
    glm::vec3 tint{1};   // white when no flash plays
    float coverage = 0;  // 0..1
    float bulge = 0;     // -1..1
    std::uint8_t mode = 0;
    bool popped = false;  // a pop started this frame
};

struct Film {
    bool popping = false;
    glm::vec2 pop_origin{0.5f};
    float pop_age = 0;
    float pop_coverage = 0;  // the coverage the pop burst at
    bool flashing = false;
    glm::vec3 flash_colour{1};
    float flash_age = 0;
    bool forming = false;  // set with `forming_hold` by the body layers
    float forming_age = 0;
    spring::Spring<float> bulge{0, 0, 2.2f, 0.25f};
    float coverage = 0;      // the last settled coverage
    float forming_hold = 0;  // seconds a formed film stays
    float opening = 0;       // 0..1, how far the film is held open
    bool held_open = false;  // the last frame held it open

    FilmOutput update(const FilmInput& input, std::uint64_t& random, float dt);
};

}  // namespace quenlo::motion::film
