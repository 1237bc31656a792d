#pragma once
// Local clock times in the settings' sentences ("In a call since 09:05").

#include <cstdint>
#include <optional>
#include <string>

namespace quenlo::modules::sensing {

// The local hour and minute of a moment, two digits each joined by ":" on
// the 24-hour clock; none before 1970 or when the local time cannot be had.
[[nodiscard]] std::optional<std::string> hours_minutes(std::int64_t unix_secs);

}  // namespace quenlo::modules::sensing
