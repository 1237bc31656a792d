#pragma once
// Local clock times in the settings' sentences ("In a call since 9:05 AM").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::modules::sensing {

// The local hour and minute of a moment in `locale`'s clock (an ICU locale
// id, base/dates.hpp); none before 1970 or when the local time cannot be had.
[[nodiscard]] std::optional<std::string> hours_minutes(std::int64_t unix_secs,
                                                       std::string_view locale);

}  // namespace quenlo::modules::sensing
