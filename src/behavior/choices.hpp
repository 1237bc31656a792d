#pragma once
// The user's choices the behaviour follows, as the creature module's setup
// hands them over: one byte each, in the order of the settings' rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quenlo::behavior {

// What the creature does with the pointer.
enum class PointerPlay : std::uint8_t { Off = 0, Chase = 1, Catch = 2 };

// How often antics come.
enum class Liveliness : std::uint8_t { Calm = 0, Lively = 1, VeryLively = 2 };

// The setup's byte; a value past the last row is the last row.
[[nodiscard]] constexpr PointerPlay pointer_play_of(std::uint8_t value) {
    return static_cast<PointerPlay>(std::min<std::uint8_t>(value, 2));
}
[[nodiscard]] constexpr Liveliness liveliness_of(std::uint8_t value) {
    return static_cast<Liveliness>(std::min<std::uint8_t>(value, 2));
}

// The row of a liveliness, for the tables indexed by it.
[[nodiscard]] constexpr std::size_t level(Liveliness liveliness) {
    return static_cast<std::size_t>(liveliness);
}

}  // namespace quenlo::behavior
