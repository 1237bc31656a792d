#pragma once
// Safe boot (optional services off) and quiet mode (nothing that could make
// the desktop ask the user for a permission).
//
// A switch is on unless it is unset or, trimmed of white space and in any
// case, empty, "0", "no", "off" or "false"; "1", "yes", "2" and "nope" are all on.

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/env.hpp"

namespace quenlo::safe_boot {

// Judges a switch's raw value (none: unset). Bytes that are not UTF-8 count
// as characters of their own, so such a value is on.
bool is_on(std::optional<std::string_view> raw);

// QUENLO_SAFE_BOOT, read afresh at every call.
bool enabled(const env::Environment& environment = env::process());

// Quiet mode, decided at the first call and kept for the process: on when
// QUENLO_NO_PROMPTS or QUENLO_NO_CALENDAR is on, or when an entry named
// "no-prompts" or "no-calendar" (a file, a folder, anything) is in the support
// folder. The older names QUENLO_NO_EVENTKIT and "no-eventkit" still count.
// A marker that cannot be looked up counts as absent.
bool quiet();

// The same decision from given facts, for tests.
bool quiet_from(const env::Environment& environment,
                const std::optional<std::filesystem::path>& support_folder);

}  // namespace quenlo::safe_boot
