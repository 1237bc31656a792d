#pragma once
// The behaviour's one random generator: SplitMix64.

#include <cstdint>

#include "creature/temperament.hpp"

namespace quenlo::behavior {

struct SplitMix64 {
    std::uint64_t state = 0x5EED;

    std::uint64_t next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double draw() { return double(next() >> 11) * 0x1.0p-53; }
    // lo + (hi - lo) x r.
    double in(const creature::temperament::Range& range) { return range.at(draw()); }
};

// The seed at start-up: nanoseconds since 1970, or 0x5EED before it.
std::uint64_t clock_seed();

}  // namespace quenlo::behavior
