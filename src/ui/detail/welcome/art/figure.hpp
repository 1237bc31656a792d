#pragma once
// Which creature the illustration draws: one flat figure per kind.

#include <cstdint>
#include <string_view>

namespace quenlo::ui::welcome::art {

enum class Figure : std::uint8_t { Jelly = 0, Stone = 1, Melon = 2, Sprig = 3, Cub = 4 };

inline constexpr Figure FIGURES[] = {Figure::Jelly, Figure::Stone, Figure::Melon, Figure::Sprig,
                                     Figure::Cub};

// By kind key, without ASCII case; any other key draws the jelly.
[[nodiscard]] Figure figure_of(std::string_view key);
// The figure of the current habitat.
[[nodiscard]] Figure current_figure();

}  // namespace quenlo::ui::welcome::art
