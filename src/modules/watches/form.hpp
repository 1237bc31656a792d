#pragma once
// The rule composer of the watches panel: the rule a kind starts from, and
// how each control moves it. Every function gives a changed copy and leaves
// the other parameters alone.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "module/watch.hpp"

namespace quenlo::modules::watches::form {

// The minutes offered by the choices of the agent_quiet and cpu_busy kinds.
inline constexpr std::array<std::uint8_t, 4> QUIET_MINUTES{1, 2, 5, 10};
inline constexpr std::array<std::uint8_t, 6> BUSY_MINUTES{1, 2, 5, 10, 15, 30};

// The rule a kind starts from in the composer (repeating once); a clock rule
// is set at the next full hour after `minute_now`. A quota rule names
// `quota_tool`, the tool that gives quota readings (Claude Code when none
// does yet), so that the watch offered first can fire.
module::watch::Rule starting(module::watch::Kind kind, std::uint16_t minute_now,
                             std::optional<module::watch::Tool> quota_tool = std::nullopt);

// A clock rule's minute moved an hour later or earlier, wrapping around the
// day; other kinds unchanged.
module::watch::Rule hour_moved(module::watch::Rule rule, bool later);

// Slot 0 the tool (choices 0 and 1), slot 1 the window (0 to 2), slot 2 the
// minutes from the kind's list. A choice beyond its list, or a slot the
// kind does not have, changes nothing.
module::watch::Rule chosen(module::watch::Rule rule, unsigned slot, unsigned choice);

// The Less and More buttons: the rule's number one step down or up within
// the kind's range (the same rule at a bound).
module::watch::Rule stepped(module::watch::Rule rule, bool up);

}  // namespace quenlo::modules::watches::form
