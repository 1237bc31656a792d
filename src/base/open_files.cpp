/*
 * Raises the process's soft limit on open files towards the wanted number and reports the limit
 * then in force, or an error text when even the minimum isn't reached.
 */
#include "base/open_files.hpp"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

namespace quenlo::base {

std::expected<std::uint64_t, std::string> make_room_for_files() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return MIN_OPEN_FILES;  // nothing known: nothing to refuse
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < WANTED_OPEN_FILES) {
        rlimit raised = limit;
        // An unprivileged process may raise its soft limit only up to the hard one, so a hard
        // limit below the wanted number is taken as the target.
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY
                              ? WANTED_OPEN_FILES
                              : std::min<rlim_t>(limit.rlim_max, WANTED_OPEN_FILES);
        // If raising fails, `limit` keeps the old value, and the check below judges what really
        // applies.
        if (raised.rlim_cur > limit.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < MIN_OPEN_FILES) {
        return std::unexpected(
            fmt::format("only {} files may be open at once (ulimit -n); Quenlo needs at least {}",
                        static_cast<std::uint64_t>(limit.rlim_cur), MIN_OPEN_FILES));
    }
    return limit.rlim_cur == RLIM_INFINITY ? WANTED_OPEN_FILES
                                           : static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace quenlo::base
