#pragma once
// The time stamps the coding agents write: ISO 8601 in UTC or with an
// offset, "2025-06-01T12:34:56.789Z", "2025-06-01T14:34:56+02:00".

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenlo::modules::agents::scan {

// Whole seconds since 1970 (fractions dropped); none for anything else,
// a date before 1970 included.
std::optional<std::uint64_t> unix_of(std::string_view text);

}  // namespace quenlo::modules::agents::scan
