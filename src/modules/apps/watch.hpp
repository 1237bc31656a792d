#pragma once
// The apps module's memory of app switches: the creature looks up when the
// user comes to an app not seen in front for half an hour, at most every 3
// minutes, never for calls, slides or videos; the desktop's own surfaces
// (launchers, panels, the lock screen) come and go without being a switch.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::modules::apps {

// Whether the id is an app the creature never looks up for (exact).
[[nodiscard]] bool never_looked_up(std::string_view id);

namespace watch {

struct Watch {
    std::optional<std::uint64_t> looked_at;
    std::optional<std::string> last;
    std::map<std::string, std::uint64_t> seen;  // app id -> when last in front

    // The front app at `t` (whole Unix seconds): whether to look up now.
    [[nodiscard]] bool read(const std::string& id, std::uint64_t t);
};

}  // namespace watch

}  // namespace quenlo::modules::apps
