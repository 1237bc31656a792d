#pragma once
// The permissions the welcome may still have to ask for, and the steps of a
// welcome with the names its stored progress keeps.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quenlo::app::welcome::plan {

enum class Need : std::uint8_t { Calendars = 0, Reminders = 1, Clipboard = 2 };

inline constexpr std::array<Need, 3> all_needs{Need::Calendars, Need::Reminders, Need::Clipboard};

// The module whose access the need is: "agenda", "reminders", "clipboard".
[[nodiscard]] std::string_view module_of(Need need);

// A need step is stored as its need's code; 10 is never used.
enum class Step : std::uint8_t {
    Calendars = 0,
    Reminders = 1,
    Clipboard = 2,
    Hello = 3,
    Kind = 4,
    Name = 5,
    Address = 6,
    Colour = 7,
    Pocket = 8,
    Brain = 9,
    Login = 11,
    Tips = 12,
};

[[nodiscard]] constexpr Step step_of(Need need) {
    return static_cast<Step>(need);
}
// The need a need step asks; none for any other step.
[[nodiscard]] constexpr std::optional<Need> need_of(Step step) {
    if (static_cast<std::uint8_t>(step) <= 2) {
        return static_cast<Need>(step);
    }
    return std::nullopt;
}

// The name the progress is saved under ("hello", "calendars", ...).
[[nodiscard]] std::string_view name_of(Step step);
// The step of a saved name, exactly as written; none for any other text.
[[nodiscard]] std::optional<Step> step_named(std::string_view name);

}  // namespace quenlo::app::welcome::plan
