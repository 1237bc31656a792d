/*
 * Works out the process's age as the time since boot less its start time, which the kernel gives
 * in clock ticks since boot. One function gathers the stat line, the clock and the tick rate; the
 * other parses and calculates from its arguments alone.
 */
#include "base/process_age.hpp"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace quenlo::base {

std::optional<double> age_from_stat(std::string_view stat, double since_boot,
                                    long ticks_per_second) {
    // The command name may hold spaces and parentheses: fields count from
    // the last ")". The start time is field 22, the 20th after the name.
    const auto close = stat.rfind(')');
    // Also stops a division by zero, and the -1 that sysconf returns on failure.
    if (close == std::string_view::npos || ticks_per_second <= 0) {
        return std::nullopt;
    }
    std::string_view rest = stat.substr(close + 1);
    // Nineteen turns skip a field each; the last skips only the spaces before the start time.
    for (int field = 0; field < 20; ++field) {
        // With nothing but spaces left the search gives npos, so the cut is held to the size.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        if (field < 19) {
            const auto end = rest.find(' ');
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            rest.remove_prefix(end);
        }
    }
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
    if (error != std::errc{} || end == rest.data()) {
        return std::nullopt;
    }
    // 250000 ticks at 100 a second is a start at 2500 s; at 2600.5 s the age is 100.5.
    const double age =
        since_boot - static_cast<double>(ticks) / static_cast<double>(ticks_per_second);
    return age >= 0.0 ? std::optional<double>(age) : std::nullopt;
}

std::optional<double> process_age() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This clock also counts time spent suspended, as the start time does.
    timespec now{};
    if (stat.empty() || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    return age_from_stat(stat, static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9,
                         ::sysconf(_SC_CLK_TCK));
}

}  // namespace quenlo::base
