#pragma once
// The permissions the welcome may still have to ask for.

#include <cstdint>

namespace quenlo::app::welcome::plan {

enum class Need : std::uint8_t { Calendars = 0, Reminders = 1, Clipboard = 2 };

}  // namespace quenlo::app::welcome::plan
