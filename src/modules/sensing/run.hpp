#pragma once
// Short child programs, run with a time limit: the arguments are passed
// separately (never through a shell), the child runs in a process group of
// its own, and the whole group is killed at the limit, at the output cap and
// once the child has ended (so a grandchild holding the pipes cannot keep
// the caller waiting). Both pipes are read on the calling thread; no thread
// is left behind. The caller runs this on a worker thread of its own.

#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::modules::sensing {

// What the runner keeps of each of standard output and standard error.
inline constexpr std::size_t OUTPUT_CAP = 1u << 20;

struct RunLimits {
    std::chrono::milliseconds time{std::chrono::seconds(5)};
    std::size_t cap = OUTPUT_CAP;  // bytes per stream; more ends the child
};

// Runs `program` (a path; no search) with `arguments`, standard input from
// the null device. Gives its standard output trimmed of white space, or:
// "could not run {}: {}", "{} took more than {}s", "{} wrote more than {} bytes",
// "{} failed: {}" (standard error trimmed, else how it ended).
[[nodiscard]] std::expected<std::string, std::string> run(const std::string& program,
                                                          const std::vector<std::string>& arguments,
                                                          RunLimits limits = {});

// There is no AppleScript on Linux: always the error below, and nothing runs.
inline constexpr std::string_view NO_APPLESCRIPT =
    "osascript: there is no AppleScript on this computer";
[[nodiscard]] std::expected<std::string, std::string> osascript(std::string_view script,
                                                                std::chrono::milliseconds limit);

}  // namespace quenlo::modules::sensing
