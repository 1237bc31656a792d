#pragma once
// The free space of the user's disk and how a byte count is written.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quenlo::modules::disk::read {

// One measurement; `total` is never 0 in a reading.
struct Space {
    std::uint64_t available = 0;  // bytes
    std::uint64_t total = 0;      // bytes
    friend bool operator==(const Space&, const Space&) = default;
};

enum class Unit : std::uint8_t { MB, GB, TB };

// Decimal units: megabytes below 1 GB, gigabytes below 1 TB, then
// terabytes; gigabytes and terabytes below 10 keep one decimal ("4.5"),
// everything else is whole. French writes a decimal comma.
[[nodiscard]] std::pair<std::string, Unit> size(std::uint64_t bytes, bool french);

}  // namespace quenlo::modules::disk::read
