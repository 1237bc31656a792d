/*
 * Advances the film by one frame: it works out the coverage wanted, bursts or follows it, then
 * sets the flash tint and the bulge. The last coverage is compared with the wanted one, so a
 * sudden fall, as when forming runs out or the hold ends, starts a pop. While a pop runs, the
 * coverage it burst at is reported and the wanted one waits.
 */
#include "motion/film.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "motion/body.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion::film {

namespace {

constexpr float formed_at = 0.7f;    // seconds to form
constexpr float pop_length = 0.14f;  // seconds a pop lasts
constexpr float flash_length = 29.0f / frame_rate;

}  // namespace

FilmOutput Film::update(const FilmInput& input, std::uint64_t& random, float dt) {
    float formed = 0;
    if (forming) {
        forming_age += dt;
        // True on the frame that crosses 0.7 s: with dt 0.016, an age of 0.706 lies below 0.716
        // and the next, 0.722, does not.
        if (forming_age >= formed_at && forming_age < formed_at + std::max(dt, 0.001f)) {
            bulge.velocity -= 2;
        }
        if (forming_age < formed_at) {
            formed = 0.9f * body::smoothstep(forming_age / formed_at);
        } else if (forming_age < forming_hold) {
            formed = 0.9f;
        } else {
            forming = false;
        }
    }

    if (input.hold_open) {
        if (!held_open)
            bulge.velocity -= 1.6f;
        opening = std::min(opening + dt / 0.35f, 1.0f);
    } else {
        opening = 0;
    }
    held_open = input.hold_open;
    float held = 0.9f * body::smoothstep(opening);
    float wanted =
        base::clamp(std::max({formed * std::max(input.strength, 0.5f), input.least_coverage, held}),
                    0.0f, 1.0f);

    FilmOutput out;
    if (popping) {
        pop_age += dt;
        if (pop_age >= pop_length) {
            popping = false;
            // Taken over before the burst test below; with the old coverage kept, the same fall
            // could start a second pop at once.
            coverage = wanted;
        }
    }
    if (!popping) {
        // A fall from 0.9 to 0 bursts, while 0.9 to 0.86 is followed quietly. A pop that is asked
        // for needs less film.
        bool burst = input.pop ? coverage >= 0.15f : coverage >= 0.3f && wanted < coverage - 0.05f;
        if (burst) {
            float angle = two_pi * draw(random);
            float reach = 0.15f + 0.25f * draw(random);
            pop_origin = {0.5f + reach * std::cos(angle), 0.5f + reach * std::sin(angle)};
            pop_age = 0;
            pop_coverage = coverage;
            popping = true;
            forming = false;
            out.popped = true;
        } else {
            coverage = wanted;
        }
    }

    if (input.flash) {
        flashing = true;
        flash_colour = input.flash_colour;
        flash_age = 0;
    } else if (flashing) {
        flash_age += dt;
        if (flash_age > flash_length)
            flashing = false;
    }
    if (flashing) {
        // Rises over four frames, then from frame 14 falls to nothing in half a second. At age 0
        // the tint is still white.
        float up = base::clamp(flash_age / (4.0f / frame_rate), 0.0f, 1.0f);
        float down =
            1 - base::clamp(2 * (flash_age - 4.0f / frame_rate - 10.0f / frame_rate), 0.0f, 1.0f);
        float strength = std::min(up, down);
        out.tint = glm::vec3(1) * (1 - strength) + flash_colour * strength;
        out.mode = 5;
        out.flash = true;
    } else {
        out.mode = input.mode;
        out.flash = input.mode == 5;
    }

    bulge.velocity += input.strength * input.bulge_impulse;
    bulge.follow(input.bulge_target, input.bulge_target, 0, std::max(input.bulge_damping, 1.0f), dt,
                 spring::max_step);
    out.bulge = base::clamp(bulge.value, -1.0f, 1.0f);
    out.popping = popping;
    out.pop_origin = pop_origin;
    out.pop_age = pop_age;
    out.coverage = popping ? pop_coverage : coverage;
    return out;
}

}  // namespace quenlo::motion::film
