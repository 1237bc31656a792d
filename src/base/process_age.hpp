#pragma once
// How long the program has run: from the kernel's record of when the process
// started (/proc/self/stat) to now, on the clock that counts since boot.

#include <optional>
#include <string_view>

namespace quenlo::base {

// Seconds since the process started; none when /proc cannot tell.
[[nodiscard]] std::optional<double> process_age();

// The age a /proc/<pid>/stat line gives at `since_boot` seconds after the
// boot, with the kernel's `ticks_per_second`: none for a line that is cut
// short or not a number where the start time stands.
[[nodiscard]] std::optional<double> age_from_stat(std::string_view stat, double since_boot,
                                                  long ticks_per_second);

}  // namespace quenlo::base
