#pragma once
// The creature renderer's quality. It lives in the base library because the
// global setup and the creature module hold it while the renderer sits above
// them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenlo::render {

// In this order: spend as little as possible, the usual look, every effect.
enum class Quality : std::uint8_t { Battery, Balanced, Effects };

// Code words: "battery", "balanced", "effects" (the settings file and the
// problem report write these).
std::string_view code(Quality quality);

// Display names: "Battery", "Balanced", "Effects".
std::string_view name(Quality quality);

// Trims white space, compares without ASCII case; anything else gives none.
std::optional<Quality> from_code(std::string_view text);

}  // namespace quenlo::render
