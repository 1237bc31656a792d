#pragma once
// The total order of floats (negative zero before zero, NaNs at the ends),
// for sorts that must not depend on how NaN compares.

#include <cstdint>
#include <cstring>

namespace quenlo::render {

inline std::int32_t total_key(float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? bits ^ 0x7fffffff : bits;
}

inline bool total_less(float a, float b) {
    return total_key(a) < total_key(b);
}

}  // namespace quenlo::render
