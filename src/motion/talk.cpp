/*
 * Opens and closes a mouth syllable by syllable: text length tops up a budget, a syllable that
 * starts takes one from it, and one already playing finishes after speech stops.
 */
#include "motion/talk.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/random.hpp"

namespace quenlo::motion::talk {

Syllables Talk::update(bool speaking, std::uint32_t characters, std::uint64_t& random, float dt) {
    if (speaking) {
        if (!(rate > 0))
            rate = 6 + 2 * draw(random);
        // At a rate of 6, 180 characters would add 40 syllables, but the cap is five seconds'
        // worth, 30.
        budget = std::min(budget + static_cast<float>(characters) / 4.5f, 5 * rate);
    } else {
        budget = 0;
        rate = 0;
    }
    Syllables out;
    if (shape) {
        age += dt;
        if (age >= length)
            shape.reset();
    }
    if (!shape) {
        if (budget < 1)
            return out;
        budget -= 1;
        float r = draw(random);
        shape = static_cast<std::uint8_t>(r < 0.45f ? 3 : r < 0.8f ? 1 : 0);
        length = (draw(random) < 0.18f ? 1.6f : 1.0f) / std::max(rate, 1.0f);
        loudness = 0.45f + 0.5f * draw(random);
        age = 0;
        out.started = true;
    }
    // The mouth is shut for the last fifth.
    float p = base::clamp(age / (0.8f * length), 0.0f, 1.0f);
    out.opening =
        loudness * std::max(std::sin(std::numbers::pi_v<float> * std::pow(p, 0.7f)), 0.0f);
    out.shape = *shape;
    return out;
}

}  // namespace quenlo::motion::talk
