#pragma once
// The four phases of the day's sky. The detail window's sky sets the
// palette's phase from the local hour; until then it is Day.

#include <cstdint>

namespace quenlo::ui::design::sky {

enum class SkyPhase : std::uint8_t { Night = 0, Dawn = 1, Day = 2, Dusk = 3 };

inline constexpr std::size_t PHASE_COUNT = 4;

}  // namespace quenlo::ui::design::sky
