#pragma once
// A developer's switch for measuring the program in one known state:
// QUENLO_PICK "walk" makes every next activity a stroll with no rest
// between, "rest" makes it a rest in place, "nap" a nap. Unset or anything
// else leaves the creature to its temperament.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenlo::behavior {

enum class OnlyPick : std::uint8_t { Any, Walk, Rest, Nap };

// The switch's value, compared exactly ("walk", "rest", "nap").
[[nodiscard]] OnlyPick only_pick_from(std::optional<std::string_view> value);

}  // namespace quenlo::behavior
