#pragma once
// The animator's random numbers: xorshift64* states (never 0), whose
// output's top 24 bits give a number in [0, 1).

#include <cstdint>

namespace quenlo::motion {

// Advances the state once and returns a number in [0, 1).
inline float draw(std::uint64_t& s) {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return static_cast<float>((s * 0x2545F4914F6CDD1DULL) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace quenlo::motion
