#pragma once
// A clamp that tolerates crossed bounds: std::clamp with low above high is
// undefined; here the low bound wins. NaN passes through unchanged.

namespace quenlo::base {

template <class T>
constexpr T clamp(T value, T low, T high) {
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return value;
}

}  // namespace quenlo::base
