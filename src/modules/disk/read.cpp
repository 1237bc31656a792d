/*
 * Turns a byte count into a short number and a decimal unit, leaving the unit's name to the
 * caller.
 */
#include "modules/disk/read.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quenlo::modules::disk::read {

std::pair<std::string, Unit> size(std::uint64_t bytes, bool french) {
    const double b = static_cast<double>(bytes);
    const Unit unit = bytes < 1'000'000'000ull       ? Unit::MB
                      : bytes < 1'000'000'000'000ull ? Unit::GB
                                                     : Unit::TB;
    const double x = b / (unit == Unit::MB ? 1e6 : unit == Unit::GB ? 1e9 : 1e12);
    const double r = std::round(x * 10) / 10;
    // Tests the rounded r, not x: 9.96 GB rounds to 10 and is written "10", not "10.0", and 4.02
    // GB becomes "4".
    std::string text = unit != Unit::MB && r < 10 && r != std::floor(r)
                           ? fmt::format("{:.1f}", r)
                           : fmt::format("{:.0f}", std::round(x));
    if (french)
        std::replace(text.begin(), text.end(), '.', ',');
    return {std::move(text), unit};
}

}  // namespace quenlo::modules::disk::read
